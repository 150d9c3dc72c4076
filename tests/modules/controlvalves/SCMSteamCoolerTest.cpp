// The steam cooler: identity and defaults of a new document, the nozzle
// switch, the outlet pressure the nozzle gives and the pressure checks of
// steam and valve, the water-injection links of the points, the computations
// without water injection, the published parameters and its files.
#include "modules/controlvalves/SCMSteamCooler.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ClassRegistry.h"
#include "core/document/UFQFile.h"
#include "core/framework/CompCalcLink.h"
#include "modules/controlvalves/MCMSteamCooler.h"
#include "modules/throttling/CMWaterInjection.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace SCMSteamCoolerTest {

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// For its lifetime message dialogs are answered with mrOk instead of being shown, so a test cannot
// stop and wait for a click. The destructor clears the hook rather than putting an earlier one
// back, so two scopes must not overlap: the first to end would leave the other without its hook.
struct TDlgScope {
    TDlgScope() {
        YRKComCtrls::SetMessageDlgHook([](YRKComCtrls::TMessageDlgContent&) { return mrOk; });
    }
    ~TDlgScope() { YRKComCtrls::SetMessageDlgHook(nullptr); }
};

// A steam cooler that records what the main module's flow search sees when
// it asks whether the characteristic is possible, and may fail there.
class TObservedCooler : public TSCMSteamCooler {
public:
    // The state is noted before the possible throw, so a failing run leaves its observations
    // behind too. If the search asks several times, the last call counts. The fields written here
    // are mutable because the overridden method is const.
    bool GetCharIsPossible() const override {
        ++fAsked;
        fSteamCoolerDuring = GetSteamCooler()->GetChecked();
        fNonGUIDuring = GetNonGUI()->GetChecked();
        fHistoryDuring = GetUseHistory();
        if (fFail) throw std::runtime_error("search failed");
        return false;
    }
    bool fFail = false;
    mutable int fAsked = 0;
    // These three start out as the opposite of what the search test expects, so a value that was
    // not recorded cannot pass for a good one.
    mutable bool fSteamCoolerDuring = true;
    mutable bool fNonGUIDuring = false;
    mutable bool fHistoryDuring = true;
};

// A live document with its message container attached. TDoc lets a test put in an observing
// subclass; the helpers below work on the main module and reach the items by name.
template <class TDoc = TSCMSteamCooler> struct TFixture {
    // The container is attached before the document becomes active, so it is in place for whatever
    // activation posts. The destructor takes the same two steps back in reverse order.
    TFixture() : Doc(std::make_unique<TDoc>()) {
        Doc->SetCalcMessages(&Container);
        Doc->SetActive(true);
    }
    ~TFixture() {
        Doc->SetActive(false);
        Doc->SetCalcMessages(nullptr);
    }
    TCustomMCMSteamCooler* M() const { return Doc->MCMSteamCooler1(); }
    // A missing name is reported as a test failure, but null is still returned. A caller that
    // dereferences the result without an ASSERT of its own then crashes.
    TCalcItem* Item(const QString& Name) const {
        TCalcItem* item = M()->CalcItemByName(Name);
        EXPECT_NE(item, nullptr) << Name.toStdString();
        return item;
    }
    TCalcItem* Item(const char* Name) const { return Item(QLatin1String(Name)); }
    // Null also when the item exists but is not a TCalcParameter, as with a switch; those are cast
    // from Item() instead.
    TCalcParameter* P(const char* Name) const { return qobject_cast<TCalcParameter*>(Item(Name)); }
    // The item lists of the messages of that number.
    std::vector<std::vector<TCalcItem*>> Lists(int32_t No) const {
        std::vector<std::vector<TCalcItem*>> lists;
        for (int32_t i = 0; i < Container.GetMessageCount(); ++i)
            if (const TCalcMessage* m = Container.GetMessageItem(i); m->GetNo() == No)
                lists.push_back(m->GetCalcItems());
        return lists;
    }
    // The whole list has to match, with its order and repeated items: a message with {p2S, p1S}
    // does not satisfy a search for {p2S, p2S, p1S}.
    bool Has(int32_t No, const std::vector<TCalcItem*>& Items) const {
        for (const auto& l : Lists(No))
            if (l == Items) return true;
        return false;
    }

    // Water through a globe valve DN 50 at point 1, with the optimisation
    // on: the maximum-flow search then has a system curve to follow. With
    // the water injection on, the valve's flow is the injection water flow,
    // which needs water tables this program has not; so the valve's flow is
    // entered with the water injection off, switched off after the nozzle,
    // whose change switches it on.
    void ReadyForSearch() const {
        // The container is not attached again at the end, so after this call Lists and Has are of
        // no use for the messages of the document.
        Doc->SetCalcMessages(nullptr);
        Doc->SetNoOptimization(true);
        Doc->BeginSetValues();
        // Choosing the valve type resets the document.
        qobject_cast<TCustomCalcMultiSwitch*>(Item("ValveType"))->SetSwitchStatus(vtGlobe);
        M()->UseNozzle()->SetChecked(false);
        M()->SteamCooler()->SetChecked(false);
        P("t1")->SetValue(20);
        P("P1")->SetValue(10);
        P("p2")->SetValue(9);
        P("qm")->SetValue(36000);
        // The density and vapour pressure that go with water at t1 = 20 are put in directly, as
        // there are no water tables to take them from.
        P("Rho1")->OverruleValue(998.2L, false);
        P("Pv1")->OverruleValue(0.02339L, false);
        TCMControlValves* step = Doc->CMControlValves(1);
        // Looks a name up without the expectation in Item(), so that probing for an item that may
        // be absent does not count as a failure. If the main module has no Pc or Eta1, the value
        // goes to the item of sizing step 1.
        const auto has = [&](const char* Name) { return M()->CalcItemByName(QLatin1String(Name)); };
        (has("Pc") ? P("Pc") : step->pc())->SetValue(220.64L);
        (has("Eta1") ? P("Eta1") : step->eta1())->SetValue(1.002E-3L);
        P("DNV")->SetValue(50);
        P("fl2_75")->SetValue(0.81L);
        P("fd_75")->SetValue(0.46L);
        // The step gets the same 0.81 and 0.46 that were just entered in the fl2_75 and fd_75
        // items of the main module.
        step->fl2()->OverruleValue(0.81L, false);
        step->fd()->OverruleValue(0.46L, false);
        Doc->EndSetValues();
        qobject_cast<TCalcSwitch*>(Item("Optimization"))->SetChecked(true);
        // Checks that exactly one operating point is usable before a search is tried. A failed
        // ASSERT leaves only this helper, not the test that called it, so the caller carries on.
        // It also requires the helper to return void.
        ASSERT_EQ(P("NoOfValidOps")->GetValue(), 1);
    }

    // The order of these members matters: they are built from top to bottom and destroyed from
    // bottom to top. The dialog hook and the container therefore exist before the document is made
    // and are still there while it is destroyed.
    TDlgScope Dialogs;
    TCalcMessageContainer Container;
    std::unique_ptr<TDoc> Doc;
};

// Brings names into one order so that two lists can be compared whatever order they were filled
// in. Only the sorting ignores case; the comparison afterwards still tells upper from lower case.
QStringList Sorted(const TStringList& List) {
    QStringList r;
    for (int i = 0; i < List.Count(); ++i)
        r << List[i];
    r.sort(Qt::CaseInsensitive);
    return r;
}

QStringList Sorted(QStringList List) {
    List.sort(Qt::CaseInsensitive);
    return List;
}

} // namespace

// ---- identity and a new document ---------------------------------------------------------

TEST(SCMSteamCooler, TheDocumentNamesItsModuleFileKindHelpAndDescription) {
    // No fixture here: the document is looked at as constructed, without a container and without
    // being activated. The scope comes first so that it outlives the document.
    TDlgScope dialogs;
    TSCMSteamCooler doc;
    EXPECT_EQ(doc.GetModuleId(), u"SteamCooler");
    EXPECT_EQ(doc.FileExtension(), u"FVC");
    EXPECT_EQ(doc.HelpFileName(), u"SteamCooler.CHM");
    EXPECT_EQ(doc.ModuleDescription(),
              u"Berechnung und Optimierung des Einspritzventils mit der benoetigten "
              u"Kuehlwassermenge");
    // Its own main module and sizing steps.
    EXPECT_NE(qobject_cast<TMCMSteamCooler*>(doc.MCMControlValves1()), nullptr);
    // Points count from 1. The fourth is the X-th point, whose items end in ApX.
    for (int op = 1; op <= 4; ++op)
        EXPECT_NE(qobject_cast<TCMSteamCooler*>(doc.CMControlValves(op)), nullptr) << op;
    // The class record creates the document by its name.
    const TClassInfo* info = TSCMSteamCooler::ClassInfo();
    EXPECT_EQ(info->Name, u"TSCMSteamCooler");
    // Create hands over a raw pointer, which the unique_ptr takes so that the object is deleted at
    // the end of the test.
    std::unique_ptr<QObject> created(info->Create());
    EXPECT_NE(qobject_cast<TSCMSteamCooler*>(created.get()), nullptr);
}

TEST(SCMSteamCooler, ANewDocumentIsAWaterInjectionThroughTheNozzle) {
    TFixture<> f;
    auto* m = f.M();
    EXPECT_TRUE(m->UseNozzle()->GetChecked());
    // The resistor switch and its type are set by the nozzle and locked, so the user cannot choose
    // a combination that contradicts it. Unchecking the nozzle unlocks them again.
    EXPECT_TRUE(m->UseResistors()->GetChecked());
    EXPECT_TRUE(m->UseResistors()->GetReadOnly());
    EXPECT_EQ(m->UseResistors()->GetDetailLevel(), dlInvisible);
    EXPECT_EQ(m->ResistorType()->GetSwitchStatus(), rtInjectionNozzle);
    EXPECT_EQ(m->ResistorType()->GetVisibleIndexes(), TVisibleSwitchIndexes({rtInjectionNozzle}));
    EXPECT_TRUE(m->ResistorType()->GetReadOnly());
    EXPECT_TRUE(m->dpowi()->GetUtilized());
    EXPECT_EQ(m->CalcT2S()->GetSwitchStatus(), wiT2);
    EXPECT_EQ(m->Phase()->GetSwitchStatus(), phLiquid);
    EXPECT_TRUE(m->Phase()->GetReadOnly());
    EXPECT_EQ(m->FluidName()->GetText(), u"*Wasser/Wasserdampf");
    EXPECT_FALSE(m->FluidName()->GetReadOnly());
    EXPECT_EQ(m->QmOrQv()->GetSwitchStatus(), qoqQm);
    EXPECT_TRUE(m->QmOrQv()->GetReadOnly());
    EXPECT_TRUE(m->SteamCooler()->GetChecked());
    EXPECT_TRUE(m->SteamCooler()->GetReadOnly());
    const TCalcItem* change = f.Item("ChangePhase");
    EXPECT_EQ(qobject_cast<const TCalcSwitch*>(change)->GetChecked(), false);
    EXPECT_TRUE(change->GetReadOnly());
    EXPECT_FALSE(change->GetUtilized());
    EXPECT_EQ(change->GetDetailLevel(), dlInvisible);
    EXPECT_EQ(f.Item("WhatToCalculate")->GetDetailLevel(), dlInvisible);
    EXPECT_FALSE(f.Item("Corrosive")->GetUtilized());
    EXPECT_FALSE(f.Item("Abrasive")->GetUtilized());
    EXPECT_FALSE(qobject_cast<TCalcSwitch*>(f.Item("CanHandlePulp"))->GetChecked());
    // The water-injection links of the steam are on.
    for (int op = 1; op <= 4; ++op)
        EXPECT_TRUE(f.Doc->CalcConnectorWaterInjectionSC(op)->GetEnabled()) << op;

    // A reset of a changed document brings the same state back.
    m->UseNozzle()->SetChecked(false);
    m->CalcT2S()->SetSwitchStatus(wiDh);
    m->SteamCooler()->SetChecked(false);
    // The reset starts with the nozzle off, the water injection off and another input kind chosen,
    // so each of these has to be brought back actively.
    f.Doc->Storno();
    EXPECT_TRUE(m->UseNozzle()->GetChecked());
    EXPECT_TRUE(m->UseResistors()->GetChecked());
    EXPECT_EQ(m->ResistorType()->GetSwitchStatus(), rtInjectionNozzle);
    EXPECT_EQ(m->CalcT2S()->GetSwitchStatus(), wiT2);
    EXPECT_TRUE(m->SteamCooler()->GetChecked());
    // Also one with the nozzle left on.
    f.Doc->Storno();
    // The first reset began with the nozzle off, this one begins with it on. The resistor settings
    // must come out right in both cases, not only when the nozzle switch has to change.
    EXPECT_TRUE(m->UseNozzle()->GetChecked());
    EXPECT_TRUE(m->UseResistors()->GetChecked());
    EXPECT_TRUE(m->UseResistors()->GetReadOnly());
    EXPECT_EQ(m->ResistorType()->GetSwitchStatus(), rtInjectionNozzle);
}

TEST(SCMSteamCooler, TheSteamItemsCarryTheirCaptionsAndThePointSuffixes) {
    TFixture<> f;
    EXPECT_EQ(f.Item("UseNozzle")->GetCaption(), u"Einspritzduese");
    EXPECT_EQ(f.Item("CalcT2S")->GetCaption(), u"Eingabe");
    EXPECT_EQ(f.Item("CalcT2S")->GetShortCaption(), u"t2,Δtv,h");
    EXPECT_EQ(f.M()->CalcT2S()->GetValueList()->Count(), 3);
    const struct {
        const char* Name;
        const char16_t* Caption;
        const char16_t* Short;
        const char* Class;
        TQuantity Quantity;
    } rows[] = {
        {"t1S", u"Temperatur (Dampf)", u"t1,s", "TInputParameter", qTemperature},
        {"t2S", u"Temperatur (Dampf)", u"t2,s", "TInOutParameter", qTemperature},
        {"dtS", u"Temperaturdifferenz zum Siedepunkt", u"Δtv", "TInOutParameter",
         qTemperatureDifference},
        {"dhS", u"Enthalpie", u"h2", "TInOutParameter", qEnthalpy},
        {"p1S", u"Betriebsdruck (Dampf)", u"p1,s", "TInputParameter", qPressureBar},
        {"p2S", u"Betriebsdruck (Dampf)", u"p2,s", "TInputParameter", qPressureBar},
        {"qmS", u"Massendurchfluss (Dampf)", u"qm,s", "TInputParameter", qMassFlowrate},
    };
    // Names and short captions use different suffixes for the same point: t1S at point 2 is called
    // t1SAp2, but its short caption reads "t1,s,Bp2". The long caption is the same at all four
    // points.
    const struct {
        const char* Suffix;
        const char16_t* Short;
    } points[] = {{"", u""}, {"Ap2", u",Bp2"}, {"Ap3", u",Bp3"}, {"ApX", u",x"}};
    for (const auto& p : points)
        for (const auto& r : rows) {
            const QString name = QLatin1String(r.Name) + QLatin1String(p.Suffix);
            SCOPED_TRACE(name.toStdString());
            TCalcItem* item = f.Item(name);
            // Item() has already reported a missing name; this stops the test before the pointer
            // is used.
            ASSERT_NE(item, nullptr);
            // inherits() goes by the class name in Qt's meta-object and also accepts classes
            // derived from it.
            EXPECT_TRUE(item->inherits(r.Class));
            EXPECT_EQ(qobject_cast<TCalcParameter*>(item)->GetCalcQuantity(), r.Quantity);
            EXPECT_EQ(item->GetCaption(), QString::fromUtf16(r.Caption));
            EXPECT_EQ(item->GetShortCaption(),
                      QString::fromUtf16(r.Short) + QString::fromUtf16(p.Short));
        }
}

// ---- the nozzle switch ---------------------------------------------------------------------

TEST(SCMSteamCooler, UncheckingTheNozzleInAReadyDocumentSwitchesTheResistorsOff) {
    // With an active document that is not loading, unchecking the nozzle puts the resistor
    // settings back to their ordinary defaults and unlocks them. The loading case is tested
    // separately below, because there the settings must survive.
    TFixture<> f;
    auto* m = f.M();
    m->UseNozzle()->SetChecked(false);
    EXPECT_FALSE(m->UseResistors()->GetChecked());
    EXPECT_FALSE(m->UseResistors()->GetReadOnly());
    EXPECT_EQ(m->UseResistors()->GetDetailLevel(), dlLow);
    EXPECT_EQ(m->ResistorType()->GetSwitchStatus(), rtPerforatedPlug);
    // All six resistor types are offered again, where the nozzle had left only its own.
    EXPECT_EQ(m->ResistorType()->GetVisibleIndexes(), TVisibleSwitchIndexes({0, 1, 2, 3, 4, 5}));
    EXPECT_FALSE(m->ResistorType()->GetReadOnly());
    // The pressure drop of the nozzle has a use only while there is a nozzle.
    EXPECT_FALSE(m->dpowi()->GetUtilized());

    // Checking it again brings the nozzle back.
    m->UseNozzle()->SetChecked(true);
    EXPECT_TRUE(m->UseResistors()->GetChecked());
    EXPECT_TRUE(m->UseResistors()->GetReadOnly());
    EXPECT_EQ(m->ResistorType()->GetSwitchStatus(), rtInjectionNozzle);
    EXPECT_TRUE(m->dpowi()->GetUtilized());
}

TEST(SCMSteamCooler, WhileLoadingUncheckingTheNozzleKeepsTheResistorSettings) {
    TFixture<> f;
    auto* m = f.M();
    // While this flag is set, the change of the nozzle must not touch UseResistors and
    // ResistorType. Otherwise values already read from the file would be replaced by the defaults
    // that a user's click brings.
    f.Doc->SetIsFileLoading(true);
    m->UseNozzle()->SetChecked(false);
    f.Doc->SetIsFileLoading(false);
    EXPECT_TRUE(m->UseResistors()->GetChecked());
    EXPECT_EQ(m->ResistorType()->GetSwitchStatus(), rtInjectionNozzle);
    // The choice is given back all the same.
    EXPECT_FALSE(m->UseResistors()->GetReadOnly());
    EXPECT_FALSE(m->ResistorType()->GetReadOnly());
}

TEST(SCMSteamCooler, FilesOfBuildsBefore113LoadWithoutTheNozzle) {
    const struct {
        const char* Build;
        bool Nozzle;
    } cases[] = {{"11.2.9.0", false}, {"10.0.0.0", false}, {"11.3.0.0", true},
                 {"12.0.0.0", true},  {"", true},          {"unbekannt", true}};
    for (const auto& c : cases) {
        TFixture<> f;
        // The build has to be known before Loaded() runs, since Loaded() decides by it. Each case
        // takes a new document because the call may leave the nozzle unchecked.
        f.Doc->SetFLUVONBuild(QLatin1String(c.Build));
        f.Doc->Loaded();
        EXPECT_EQ(f.M()->UseNozzle()->GetChecked(), c.Nozzle) << c.Build;
        // Their resistor settings stay as they were stored.
        EXPECT_TRUE(f.M()->UseResistors()->GetChecked()) << c.Build;
        EXPECT_EQ(f.M()->ResistorType()->GetSwitchStatus(), rtInjectionNozzle) << c.Build;
    }
}

TEST(SCMSteamCooler, ReadingAFileOfABuildBefore113UnchecksTheNozzleAndKeepsTheResistors) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("old.FVC"));
    {
        // The block ends the source fixture before the target is made. Both use the one dialog
        // hook, and a later end of the source would clear the hook of the target.
        TFixture<> source;
        ASSERT_TRUE(source.Doc->SaveToFile(name, true));
    }
    TFQFile file;
    file.Load(name);
    // Marks the file just written as coming from an older build. It was saved with the nozzle on,
    // so the unchecked nozzle after reading is due to the build number alone.
    file.AddStrAttr(file.CalculationInfoTag(), QStringLiteral("FLUVONBuild"),
                    QStringLiteral("11.2.0.0"));
    file.Save(name, false);

    TFixture<> target;
    ASSERT_TRUE(target.Doc->ReadFromFile(name, true));
    auto* m = target.M();
    EXPECT_FALSE(m->UseNozzle()->GetChecked());
    EXPECT_TRUE(m->UseResistors()->GetChecked());
    EXPECT_FALSE(m->UseResistors()->GetReadOnly());
    EXPECT_EQ(m->ResistorType()->GetSwitchStatus(), rtInjectionNozzle);
}

// ---- the calculation ------------------------------------------------------------------------

TEST(SCMSteamCooler, TheNozzleGivesTheValveOutletPressureFromItsPressureDrop) {
    TFixture<> f;
    auto* m = f.M();
    f.Doc->SetNoOptimization(true);
    // With kind 0 the resistor outlet pressure is given and the valve outlet follows from it: p2 =
    // p2res + dpowi = 20 + 5 = 25. The pressure drop remains the user's input, while p2 is marked
    // as calculated.
    m->ResistorCalcKind()->SetSwitchStatus(0);
    m->p2res()->SetValue(20);
    m->dpowi()->SetValue(5);
    m->Calculate();
    EXPECT_EQ(m->p2()->GetValue(), 25);
    EXPECT_EQ(m->p2()->GetInputState(), isCalculated);
    EXPECT_EQ(m->dpowi()->GetInputState(), isUser);
}

TEST(SCMSteamCooler, ACalculatedResistorGivesTheNozzleItsPressureDrop) {
    TFixture<> f;
    auto* m = f.M();
    f.Doc->SetNoOptimization(true);
    // With kind 1 the calculation goes the other way and the nozzle's pressure drop is the result.
    m->ResistorCalcKind()->SetSwitchStatus(1);
    // The resistor outlet first: without it the resistor step empties the
    // valve outlet pressure it calculates.
    m->p2res()->SetValue(22);
    m->p2()->SetValue(30);
    m->Calculate();
    EXPECT_EQ(m->p2()->GetInputState(), isCalculated);
    // The drop is what lies between valve outlet and resistor outlet: 30 - 22 = 8.
    EXPECT_EQ(m->dpowi()->GetValue(), 8);
}

TEST(SCMSteamCooler, SteamAndValvePressuresAreChecked) {
    TFixture<> f;
    auto* m = f.M();
    f.Doc->SetNoOptimization(true);
    // A steam outlet pressure above the steam inlet pressure.
    m->p1S()->SetValue(10);
    m->p2S()->SetValue(12);
    m->Calculate();
    EXPECT_TRUE(f.Has(904, {m->p2S(), m->p2S(), m->p1S()}));

    // Without resistors: a valve outlet below the steam's outlet pressure.
    m->UseNozzle()->SetChecked(false);
    // The valve outlet p2 is compared with the steam only when no resistors follow it. The nozzle
    // brings resistors with it, so it has to be off for this part.
    ASSERT_FALSE(m->UseResistors()->GetChecked());
    m->p1S()->SetValue(15);
    m->p2S()->SetValue(12);
    // 8 lies below the steam outlet pressure of 12, which gives 903. The steam's own pressures are
    // now in order, 12 below 15, so the 904 of the first run must be gone: a new Calculate may not
    // leave old messages standing.
    m->p2()->SetValue(8);
    m->Calculate();
    EXPECT_TRUE(f.Has(903, {m->p2(), m->p2(), m->p2S()}));
    EXPECT_TRUE(f.Lists(904).empty());

    // Sound pressures post nothing.
    m->p2()->SetValue(13);
    // Now p2 = 13 lies above the steam outlet pressure of 12 and below both the steam inlet
    // pressure of 15 and the valve inlet pressure of 16.
    m->P1()->SetValue(16);
    m->Calculate();
    EXPECT_TRUE(f.Lists(903).empty());
    EXPECT_TRUE(f.Lists(904).empty());
}

TEST(SCMSteamCooler, WithResistorsTheirOutletPressureIsChecked) {
    TFixture<> f;
    auto* m = f.M();
    f.Doc->SetNoOptimization(true);
    m->p1S()->SetValue(15);
    m->p2S()->SetValue(12);
    // With the nozzle on, p2res takes the place of p2 in the checks. 16 lies above the steam inlet
    // pressure of 15 and gives 904; the 11 set further down lies below the steam outlet pressure
    // of 12 and gives 903.
    m->p2res()->SetValue(16);
    m->Calculate();
    EXPECT_TRUE(f.Has(904, {m->p2res(), m->p2res(), m->p1S()}));
    m->p2res()->SetValue(11);
    m->Calculate();
    EXPECT_TRUE(f.Has(903, {m->p2res(), m->p2res(), m->p2S()}));
}

TEST(SCMSteamCooler, WithoutResistorsTheSizingStepDerivesTheOutletValueNotEntered) {
    TFixture<> f;
    f.M()->UseNozzle()->SetChecked(false);
    TCMControlValves* step = f.Doc->CMControlValves(1);
    ASSERT_FALSE(step->UseResistors()->GetChecked());
    // From here on the values are set on the sizing step itself and its check is called directly,
    // without a Calculate of the main module.
    f.Doc->SetActive(false);
    step->P1()->SetValue(10);
    step->p2OrDp()->SetSwitchStatus(inDP);
    step->dpin()->SetValue(3);
    // The switch says which of the two was entered; the other is derived from P1. Here p2 = 10 - 3
    // = 7, and with inP2 below dpin = 10 - 6 = 4.
    step->CheckP2UserInput();
    EXPECT_EQ(step->p2()->GetValue(), 7);
    EXPECT_EQ(step->p2()->GetInputState(), isCalculated);

    step->p2OrDp()->SetSwitchStatus(inP2);
    step->p2()->SetValue(6);
    step->CheckP2UserInput();
    EXPECT_EQ(step->dpin()->GetValue(), 4);
    EXPECT_EQ(step->dpin()->GetInputState(), isCalculated);

    // With resistors in use the step leaves both alone.
    step->UseResistors()->SetChecked(true);
    step->p2()->SetValue(5);
    step->CheckP2UserInput();
    // Had the step derived it again, the value would be 10 - 5 = 5; the 4 shows that it was left
    // alone.
    EXPECT_EQ(step->dpin()->GetValue(), 4);
}

// ---- links and switches ---------------------------------------------------------------------

TEST(SCMSteamCooler, EachPointFeedsItsSteamToItsWaterInjectionAndTakesTheWaterFlow) {
    TFixture<> f;
    // The first entry only fills index 0, so that the point number can be used as the index.
    const char* const suffixes[] = {"", "", "Ap2", "Ap3", "ApX"};
    for (int op = 1; op <= 4; ++op) {
        SCOPED_TRACE(op);
        const QString s = QLatin1String(suffixes[op]);
        TCalcConnector* link = f.Doc->CalcConnectorWaterInjectionSC(op);
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->GetCalcSource(), f.Doc->CalcSourceCustomMCM1());
        ASSERT_NE(link->GetCalcTarget(), nullptr);
        EXPECT_EQ(link->GetCalcTarget()->GetCalcModule(), f.Doc->CMWaterInjectionSC(op));
        // A connection reads main module item, then water injection item, also for this outgoing
        // link: the calculated water flow qmwi arrives in qm of the same point, for instance qmAp2
        // at point 2.
        EXPECT_EQ(link->OutConnections()->ConnectionList(), QStringList{"qmwi|qm" + s});
        // The fluid and the switches carry no suffix because the points share them. The steam
        // outlet pressure of the point feeds two items of the water injection, p2 and p2v.
        EXPECT_EQ(link->InDataPump()->ConnectionList(),
                  (QStringList{"FluidName|FluidName", "SubstanceType|SubstanceType",
                               "SteamCooler|SteamCooler", "CalcT2S|T2orDtv", "p2S" + s + "|p2",
                               "p2S" + s + "|p2v"}));
        // Besides the steam values, the valve's inlet pressure and temperature go across as the
        // state of the injected water: p1 to pwi and t1 to twi.
        EXPECT_EQ(link->InConnections()->ConnectionList(),
                  (QStringList{"dtS" + s + "|dt", "dhS" + s + "|ds", "p1S" + s + "|p1",
                               "t1S" + s + "|t1", "qmS" + s + "|qm", "p1" + s + "|pwi",
                               "t1" + s + "|twi", "t2S" + s + "|t2"}));
    }
    // The components go by their stems.
    EXPECT_NE(f.Doc->findChild<QObject*>(QStringLiteral("fCMWaterInjectionSC")), nullptr);
    // The first of the four connectors has no number and the others count from 1 to 3, so the
    // number in a component name is not the point number, which runs from 1 to 4.
    EXPECT_NE(f.Doc->findChild<QObject*>(QStringLiteral("fCalcConnectorWaterInjectionSC3")),
              nullptr);
    EXPECT_NE(f.Doc->findChild<QObject*>(QStringLiteral("fCalcSourceWaterInjectionSC2")), nullptr);
}

TEST(SCMSteamCooler, TheSwitchesSteerTheLinksAndSteamItems) {
    TFixture<> f;
    auto* m = f.M();
    // The wanted outlet state: input fields at points 1, 2 and 3, not at X.
    for (const char* s : {"", "Ap2", "Ap3"}) {
        const QString suffix = QLatin1String(s);
        // The number is the position of CalcT2S that the item belongs to. It is the same at the
        // three points, so a single choice decides between temperature, temperature difference and
        // enthalpy for all of them.
        EXPECT_EQ(m->CalcT2S()->StateOfRadioItem("t2S" + suffix), 0) << s;
        EXPECT_EQ(m->CalcT2S()->StateOfRadioItem("dtS" + suffix), 1) << s;
        EXPECT_EQ(m->CalcT2S()->StateOfRadioItem("dhS" + suffix), 2) << s;
    }
    for (const char* name : {"t2SApX", "dtSApX", "dhSApX"})
        EXPECT_FALSE(m->CalcT2S()->HasRadioItem(QLatin1String(name))) << name;

    // The water injection switch carries the four links.
    EXPECT_EQ(Sorted(*m->SteamCooler()->ConnectorNameList()),
              Sorted({"fCalcConnectorWaterInjectionSC", "fCalcConnectorWaterInjectionSC1",
                      "fCalcConnectorWaterInjectionSC2", "fCalcConnectorWaterInjectionSC3"}));
    // One switch turns off the links of all four points together. It is checked again afterwards
    // so that the rest of the test runs with the water injection on.
    m->SteamCooler()->SetChecked(false);
    for (int op = 1; op <= 4; ++op)
        EXPECT_FALSE(f.Doc->CalcConnectorWaterInjectionSC(op)->GetEnabled()) << op;
    m->SteamCooler()->SetChecked(true);

    // The point switches carry the point's steam items.
    const struct {
        TCalcSwitch* Use;
        const char* Suffix;
    } points[] = {{m->Use2ndOp(), "Ap2"}, {m->Use3rdOp(), "Ap3"}, {m->UseXthOp(), "ApX"}};
    for (const auto& p : points) {
        // The list may hold other items of the point as well, so only the presence of the seven
        // steam items is asked for.
        const QStringList names = Sorted(*p.Use->ParameterNameList());
        for (const char* stem : {"t1S", "t2S", "p1S", "p2S", "qmS", "dhS", "dtS"})
            EXPECT_TRUE(names.contains(QLatin1String(stem) + QLatin1String(p.Suffix)))
                << stem << p.Suffix;
    }
    // Shows that being listed has an effect: the item follows the switch in both directions.
    m->Use2ndOp()->SetChecked(false);
    EXPECT_FALSE(m->t1SAp2()->GetEnabled());
    m->Use2ndOp()->SetChecked(true);
    EXPECT_TRUE(m->t1SAp2()->GetEnabled());
}

TEST(SCMSteamCooler, CopyAndClearOfAPointTakeTheSteamItems) {
    TFixture<> f;
    auto* m = f.M();
    m->t1S()->SetValue(300);
    m->p1S()->SetValue(40);
    m->p2SAp2()->SetValue(7);
    // Copies point 1 into the empty items of point 2 and switches point 2 on as well.
    f.Doc->CopyOp2();
    EXPECT_TRUE(m->Use2ndOp()->GetChecked());
    EXPECT_EQ(m->t1SAp2()->GetValue(), 300);
    EXPECT_EQ(m->p1SAp2()->GetValue(), 40);
    // A filled item keeps its value.
    EXPECT_EQ(m->p2SAp2()->GetValue(), 7);

    // The reverse: point 2 is switched off and its items are emptied, including the 7 that was
    // entered there by hand. Point 1 keeps its values.
    f.Doc->StornoOp2();
    EXPECT_FALSE(m->Use2ndOp()->GetChecked());
    EXPECT_FALSE(IsAvail(m->t1SAp2()->GetValue()));
    EXPECT_FALSE(IsAvail(m->p2SAp2()->GetValue()));
    EXPECT_EQ(m->t1S()->GetValue(), 300);
}

// ---- the computations without water injection -----------------------------------------------

TEST(SCMSteamCooler, TheFlowSearchesRunWithoutWaterInjectionAndRestoreTheStateAlsoOnFailure) {
    using TRun = void (*)(TObservedCooler&);
    const TRun qMax = [](TObservedCooler& d) { d.CalculateQMax(false); };
    const TRun qMin = [](TObservedCooler& d) { d.CalculateQmin(); };
    // During a search NonGUI has to be on and the history off. Both methods are started once from
    // the opposite state and once from that very state, so putting back fixed values instead of
    // the earlier ones would be noticed. A failing search must restore the state just the same.
    const struct {
        const char* Name;
        TRun Run;
        bool NonGUI, History, Fail;
    } cases[] = {{"CalculateQMax", qMax, false, true, false},
                 {"CalculateQMax", qMax, false, true, true},
                 {"CalculateQMax", qMax, true, false, true},
                 {"CalculateQmin", qMin, false, true, false},
                 {"CalculateQmin", qMin, true, false, true}};
    for (const auto& c : cases) {
        TFixture<TObservedCooler> f;
        f.ReadyForSearch();
        TObservedCooler& d = *f.Doc;
        d.GetNonGUI()->SetChecked(c.NonGUI);
        d.SetUseHistory(c.History);
        // Set only now, since a question asked while ReadyForSearch prepares the document must not
        // throw. The counter is reset for the same reason: only calls made by the run itself
        // should count.
        d.fFail = c.Fail;
        d.fAsked = 0;
        bool failed = false;
        try {
            c.Run(d);
        } catch (const std::runtime_error&) {
            // The search may restore its state on the way out, but it must let the exception
            // through; it is compared with Fail below.
            failed = true;
        }
        ASSERT_GT(d.fAsked, 0) << c.Name;
        EXPECT_EQ(failed, c.Fail) << c.Name;
        EXPECT_FALSE(d.fSteamCoolerDuring) << c.Name;
        EXPECT_TRUE(d.fNonGUIDuring) << c.Name;
        EXPECT_FALSE(d.fHistoryDuring) << c.Name;
        // ReadyForSearch unchecks this switch, yet it is expected on after the run. The two checks
        // below compare with what the case itself has set.
        EXPECT_TRUE(d.GetSteamCooler()->GetChecked()) << c.Name;
        EXPECT_EQ(d.GetNonGUI()->GetChecked(), c.NonGUI) << c.Name;
        EXPECT_EQ(d.GetUseHistory(), c.History) << c.Name;
    }
}

// ---- published parameters and files ---------------------------------------------------------

namespace {

// The document with the inherited items only.
class TPlainCooler : public TCustomSCMSteamCooler {
public:
    // Called here and not in a base constructor, because virtual calls made there would not reach
    // the overrides of this class.
    TPlainCooler() {
        Init();
        AfterCreate();
    }
    QString GetModuleId() const override { return QStringLiteral("PlainCooler"); }
    QString FileExtension() const override { return QStringLiteral("FVC"); }
    QString ModuleDescription() const override { return QString(); }
};

// Lists the parameter names in the order of the rows in the header. Both macros turn a row into a
// push_back of its name and ignore the other columns. Both includes are compiled and the argument
// picks one at run time; CVD_STEAM_COOLER, defined around the first only, selects the shorter
// table. The header must therefore stay free of an include guard, and both row macros must be
// defined before it is included.
std::vector<QString> ControlValveRows(bool SteamCooler) {
    std::vector<QString> rows;
#define CVD_OWN(Name, Class, Stored, MainName) rows.push_back(QStringLiteral(#Name));
#define CVD_BASE(Name, Class, Accessor) rows.push_back(QStringLiteral(#Name));
    if (SteamCooler) {
#define CVD_STEAM_COOLER
#include "modules/controlvalves/SCMControlValvesParams.h"
#undef CVD_STEAM_COOLER
    } else {
#include "modules/controlvalves/SCMControlValvesParams.h"
    }
#undef CVD_OWN
#undef CVD_BASE
    return rows;
}

} // namespace

TEST(SCMSteamCooler, ItPublishesTheControlValveParametersLessFifteenPlusItsSteamItems) {
    TDlgScope dialogs;
    TPlainCooler plain;
    TSCMSteamCooler doc;
    const auto& items = doc.GetCalcItemsUnsorted();
    // The inherited items stand first in the unsorted list. Their number, taken from a document
    // that has nothing else, is the offset at which the published ones begin.
    const std::size_t inherited = plain.GetCalcItemsUnsorted().size();

    const std::vector<QString> all = ControlValveRows(false);
    std::vector<QString> expected = ControlValveRows(true);
    ASSERT_EQ(all.size(), 722u);
    ASSERT_EQ(expected.size(), 722u - 15u);
    const QStringList dropped = {"DNVBody", "SafetyRelevant", "dtAp2",    "dtAp3",    "dtApX",
                                 "dsAp2",   "dsAp3",          "dsApX",    "t2v",      "t2vAp2",
                                 "t2vAp3",  "t2vApX",         "xConcAp2", "xConcAp3", "xConcApX"};
    // Filtering keeps the order of the full table, so the comparison below checks the sequence of
    // the remaining 707 names as well as which ones they are.
    std::vector<QString> kept;
    for (const QString& name : all)
        if (!dropped.contains(name)) kept.push_back(name);
    EXPECT_EQ(expected, kept);

    // The document's own items follow the table: three switches, then the seven steam items point
    // by point. That makes 707 + 3 + 28 = 738 published items.
    for (const char* name : {"SteamCooler", "UseNozzle", "CalcT2S"})
        expected.push_back(QLatin1String(name));
    for (const char* suffix : {"", "Ap2", "Ap3", "ApX"})
        for (const char* stem : {"t1S", "t2S", "dtS", "dhS", "p1S", "p2S", "qmS"})
            expected.push_back(QLatin1String(stem) + QLatin1String(suffix));
    // Has to stop the test on a mismatch, since the loop below indexes items up to this size.
    ASSERT_EQ(items.size(), inherited + expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(items[inherited + i]->Name(), expected[i]) << i;
    // The names left out must not come in by another way either, for instance through the
    // inherited items.
    for (const QString& name : dropped)
        EXPECT_FALSE(doc.HasCalcItem(name)) << name.toStdString();
    // Each published item is the main module's item of that name.
    for (const char* name : {"UseNozzle", "qmSApX", "SteamCooler", "NonGUI"})
        EXPECT_EQ(doc.CalcItemByName(QLatin1String(name)),
                  doc.MCMControlValves1()->CalcItemByName(QLatin1String(name)))
            << name;
}

TEST(SCMSteamCooler, AnFVCFileReadsBackIntoASteamCooler) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("cooler.FVC"));
    {
        // The values are chosen to differ from those of a new document, so that finding them in
        // the target proves they came from the file.
        TFixture<> source;
        auto* m = source.M();
        m->t1S()->SetValue(350);
        m->p1SAp2()->SetValue(42);
        m->CalcT2S()->SetSwitchStatus(wiDh);
        m->UseNozzle()->SetChecked(false);
        ASSERT_TRUE(source.Doc->SaveToFile(name, true));
    }
    TFQFile file;
    // Looks into the file itself: qmSApX was given no value and still has its tag, so empty steam
    // items are written too.
    file.Load(name);
    EXPECT_NE(file.ItemsTag()->FindFirstTag(QStringLiteral("qmSApX"), nullptr, false, true),
              nullptr);

    TFixture<> target;
    ASSERT_TRUE(target.Doc->ReadFromFile(name, true));
    auto* m = target.M();
    EXPECT_EQ(m->t1S()->GetValue(), 350);
    EXPECT_EQ(m->p1SAp2()->GetValue(), 42);
    EXPECT_EQ(m->CalcT2S()->GetSwitchStatus(), wiDh);
    EXPECT_FALSE(m->UseNozzle()->GetChecked());
    // Unchecking the nozzle in the source chose this type before saving. The target starts with
    // the injection nozzle and must end with what the file says.
    EXPECT_EQ(m->ResistorType()->GetSwitchStatus(), rtPerforatedPlug);
}

TEST(SCMSteamCooler, AClonedSteamCoolerKeepsItsSteamItems) {
    TFixture<> f;
    f.M()->t1SApX()->SetValue(280);
    f.M()->UseNozzle()->SetChecked(false);
    // Clone returns the new document through this reference. It belongs to the caller, so the
    // unique_ptr takes it at once, before an ASSERT can leave the test.
    TAncestorCalcModule* clone = nullptr;
    f.Doc->Clone(nullptr, clone, nullptr);
    std::unique_ptr<TAncestorCalcModule> owned(clone);
    auto* copy = qobject_cast<TSCMSteamCooler*>(clone);
    ASSERT_NE(copy, nullptr);
    // Read through the accessors of the document, while the value was set on the main module of
    // the original: the clone must have its published items tied to its own main module.
    EXPECT_EQ(copy->Gett1SApX()->GetValue(), 280);
    EXPECT_FALSE(copy->GetUseNozzle()->GetChecked());
    EXPECT_EQ(copy->MCMSteamCooler1()->ResistorType()->GetSwitchStatus(), rtPerforatedPlug);
}

} // namespace SCMSteamCoolerTest
