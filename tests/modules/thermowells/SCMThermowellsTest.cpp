// The thermowell document: its identity and registration, the defaults of a
// new document, the wiring of the material, step, lookup and flow modules,
// the reactions of the main module, the repairs of older files and a
// standardised DIN 43772 form run through the check.
#include "modules/thermowells/SCMThermowells.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Translate.h"
#include "base/units/CalcTypes.h"
#include "core/framework/CompCalcLinkConnectors.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/substances/CCMSubstances.h"
#include "core/substances/CMSubstances.h"
#include "modulebase/CCMAlphaLin.h"
#include "modules/thermowells/CMDIN43772DB.h"
#include "modules/thermowells/CMThermowells.h"
#include "modules/thermowells/UThermowells.h"
#include "modules/thermowells/uThermowellFrequency.h"

#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

struct TDoc {
    TDoc() : Doc(std::make_unique<TSCMThermowells>()) {
        Doc->SetCalcMessages(&Container);
        Doc->SetActive(true);
    }
    ~TDoc() {
        Doc->SetActive(false);
        Doc->SetCalcMessages(nullptr);
    }
    TMCMThermowells* M() const { return Doc->MCMThermowells(); }
    // A message of that number attached to Item.
    bool Has(int32_t No, const TCalcItem* Item) const {
        for (int32_t i = 0; i < Container.GetMessageCount(); ++i)
            if (const TCalcMessage* m = Container.GetMessageItem(i);
                m->GetNo() == No && m->GetCalcItem() == Item)
                return true;
        return false;
    }
    // Loaded as the framework calls it after a read, for a file of Build.
    void LoadedAs(const char* Build) const {
        Doc->SetFLUVONBuild(QLatin1String(Build));
        Doc->Loaded();
    }
    static void Choose(TLookUpMultiSwitch* Switch, const char* Key) {
        const int32_t i = Switch->IndexOfValueKey(QLatin1String(Key));
        ASSERT_GE(i, 0) << Key;
        Switch->SetSwitchStatus(i);
    }

    TCalcMessageContainer Container;
    std::unique_ptr<TSCMThermowells> Doc;
};

constexpr int32_t cMissing = 101;
constexpr int32_t cNotCalculated = 103;

TEST(SCMThermowells, NamesItsModuleAndIsFoundThroughTheKindTable) {
    TSCMThermowells doc;
    EXPECT_EQ(doc.GetModuleId(), u"Thermowells");
    EXPECT_EQ(doc.FileExtension(), u"FTW");
    EXPECT_EQ(doc.HelpFileName(), u"Thermowells.chm");
    EXPECT_EQ(doc.ModuleDescription(), u"Berechnung von Thermowells nach ASME PTC 19.3");
    const TECalcKind kind = CalcTypes::CalcKindOfFileExt(QStringLiteral("FTW"));
    const TClassInfo* info = CalcTypes::CalcSCM(kind);
    ASSERT_NE(info, nullptr);
    std::unique_ptr<QObject> created(info->Create());
    EXPECT_NE(qobject_cast<TSCMThermowells*>(created.get()), nullptr);
}

TEST(SCMThermowells, ANewDocumentStartsWithTheDefaults) {
    TDoc f;
    TMCMThermowells* m = f.M();
    EXPECT_EQ(m->Norm()->GetSwitchStatus(), twASME193_2016);
    EXPECT_EQ(m->SZWhatToCalc()->GetSwitchStatus(), euQmDi);
    EXPECT_EQ(m->TWType()->GetSwitchStatus(), twtTapered);
    EXPECT_EQ(m->TWMetalStateatLoMS()->GetText(), u"Eingeschweisst");
    EXPECT_EQ(m->dSize()->GetSwitchStatus(), ds025);
    EXPECT_EQ(m->TWSource()->GetSwitchStatus(), twsVariable);
    EXPECT_TRUE(m->SFF()->GetChecked());
    EXPECT_FALSE(m->MeetASME2016()->GetChecked());
    EXPECT_FALSE(f.Doc->CalcConnectorCMDIN43772DBout()->GetEnabled());
    EXPECT_FALSE(f.Doc->CCMSubstances1()->CMSubstancesX()->Getpv1Check());
    // The published items are the main module's.
    EXPECT_EQ(f.Doc->U(), m->U());
    EXPECT_EQ(f.Doc->d4Connection(), m->d4Connection());
}

TEST(SCMThermowells, TheMaterialFillsTheThermowellItems) {
    TDoc f;
    const QStringList out =
        f.Doc->CCMALphaLin1()->CalcConnectorAlphaLin1()->OutConnections()->ConnectionList();
    for (const char* entry : {"EM|ER", "Em_20|ER20", "RhoM|RhoM", "StMax|S", "Rp02|Rp02",
                              "RpSrtt|RpSrtt", "TWMatClass|TWMatClass"})
        EXPECT_TRUE(out.contains(QLatin1String(entry))) << entry;
    EXPECT_FALSE(out.contains(QStringLiteral("PMaxPN|PMaxPN"), Qt::CaseInsensitive));
    const QStringList in =
        f.Doc->CCMALphaLin1()->CalcConnectorAlphaLin1()->InConnections()->ConnectionList();
    EXPECT_FALSE(in.contains(QStringLiteral("PNClass|PNClass"), Qt::CaseInsensitive));
}

TEST(SCMThermowells, TheVelocityEntryShowsOrHidesThePipeAndFlow) {
    TDoc f;
    TMCMThermowells* m = f.M();
    const std::vector<TCalcItem*> pipe{m->EnterDi(), m->QmOrQv(), m->QmOrQvMoist(), m->Qm(),
                                       m->Qv(),      m->Qn(),     m->QnTr(),        m->QnF(),
                                       m->DiP(),     m->DNV(),    m->DaP(),         m->tp(),
                                       m->PipeClass(), m->DN(),   m->PN()};
    m->SZWhatToCalc()->SetSwitchStatus(euU);
    for (TCalcItem* item : pipe) EXPECT_EQ(item->GetDetailLevel(), dlInvisible) << item->Name().toStdString();
    EXPECT_TRUE(f.Has(cMissing, m->U()));
    EXPECT_FALSE(f.Doc->CalculateU());
    EXPECT_TRUE(f.Doc->CalcConnectorU()->GetEnabled());
    EXPECT_FALSE(f.Doc->CalcConnectorQmDi()->GetEnabled());
    m->SZWhatToCalc()->SetSwitchStatus(euQmDi);
    for (TCalcItem* item : pipe) EXPECT_EQ(item->GetDetailLevel(), dlLow) << item->Name().toStdString();
    // The pipe bore follows from the nominal size, which cannot be found yet:
    // the inputs it waits for are listed, not its failure.
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{m->Qm(), m->DaP(), m->tp()})
        EXPECT_TRUE(f.Has(cMissing, item)) << item->Name().toStdString();
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{m->DN(), m->PN()})
        EXPECT_FALSE(f.Has(cNotCalculated, item)) << item->Name().toStdString();
    EXPECT_FALSE(f.Has(cMissing, m->U()));
    EXPECT_TRUE(f.Doc->CalculateU());
    EXPECT_TRUE(f.Doc->CalcConnectorQmDi()->GetEnabled());
}

TEST(SCMThermowells, ASensorDensityWithdrawsAnOverruledCorrection) {
    TDoc f;
    TMCMThermowells* m = f.M();
    ASSERT_TRUE(m->Has()->GetCanBeOverruled());
    m->Has()->SetOverruled(true);
    m->Has()->SetValue(0.5L);
    ASSERT_TRUE(m->Has()->GetOverruled());
    // Typed over the step module's default density.
    m->RhoS()->ModifyValue(8000);
    EXPECT_FALSE(m->Has()->GetOverruled());
    EXPECT_FALSE(m->Has()->GetCanBeOverruled());
    EXPECT_EQ(m->Has()->GetDetailLevel(), dlHigh);
}

// Only DIN 43772 knows standardised forms.
TEST(SCMThermowells, TheStandardAndTheFormSource) {
    for (TeTWNorm norm : {twASME193_2016, twASME193_1974}) {
        SCOPED_TRACE(int(norm));
        TDoc f;
        TMCMThermowells* m = f.M();
        m->Norm()->SetSwitchStatus(twDIN43772_2000);
        m->TWSource()->SetSwitchStatus(twsDIN43772);
        EXPECT_TRUE(f.Doc->CalcConnectorCMDIN43772DBout()->GetEnabled());
        EXPECT_TRUE(m->d4Form()->GetIsUsed());
        EXPECT_EQ(m->L1()->GetDetailLevel(), dlHigh);
        m->Norm()->SetSwitchStatus(norm);
        EXPECT_EQ(m->TWSource()->GetSwitchStatus(), twsVariable);
        EXPECT_FALSE(f.Doc->CalcConnectorCMDIN43772DBout()->GetEnabled());
        EXPECT_EQ(m->L1()->GetDetailLevel(), dlLow);
    }
}

TEST(SCMThermowells, OlderFilesSwapTheMountingsThreeAndFour) {
    struct TCase {
        const char* Build;
        int32_t Stored, Read;
    };
    for (const TCase& c : {TCase{"10.0.5", twmsVanStone, twmsSocket},
                           TCase{"10.0.5", twmsSocket, twmsVanStone},
                           TCase{"10.0.12", twmsVanStone, twmsVanStone},
                           TCase{"9.5.0", twmsSocket, twmsSocket},
                           TCase{"10.0.5", twmsThreaded, twmsThreaded}}) {
        SCOPED_TRACE(std::string(c.Build) + " " + std::to_string(c.Stored));
        TDoc f;
        f.M()->TWMetalStateatLoMS()->SetSwitchStatus(c.Stored);
        f.LoadedAs(c.Build);
        EXPECT_EQ(f.M()->TWMetalStateatLoMS()->GetSwitchStatus(), c.Read);
    }
}

TEST(SCMThermowells, AFlangedWellWithoutShieldedLengthGetsOne) {
    TDoc f;
    TMCMThermowells* m = f.M();
    m->TWMetalStateatLoMS()->SetSwitchStatus(twmsWelded);
    m->SFF()->SetChecked(false);
    f.LoadedAs("11.0.0");
    EXPECT_TRUE(m->SFF()->GetChecked());
    EXPECT_DOUBLE_EQ(double(m->L0()->GetValue()), 0);
}

// Material values given by the user instead of a material of the database.
void Geometry(TMCMThermowells* m) {
    for (auto [item, value] : {std::pair{m->ER(), 195000.0L}, std::pair{m->ER20(), 200000.0L},
                               std::pair{m->RhoM(), 7900.0L}, std::pair{m->S(), 138.0L}}) {
        item->SetOverruled(true);
        item->SetValue(value);
    }
    m->A()->SetValue(25);
    m->B()->SetValue(19);
    m->d()->SetValue(6.6L);
    m->L()->SetValue(150);
    m->t()->SetValue(6);
}

TEST(SCMThermowells, AFileSavedAndReadGivesTheSameItems) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("well.FTW"));
    TDoc source;
    Geometry(source.M());
    source.M()->SZWhatToCalc()->SetSwitchStatus(euU);
    source.M()->U()->SetValue(2);
    source.M()->TWMetalStateatLoMS()->SetSwitchStatus(twmsThreaded);
    ASSERT_TRUE(source.Doc->SaveToFile(name, true));
    TDoc read;
    ASSERT_TRUE(read.Doc->ReadFromFile(name, true));
    for (const char* item : {"A", "B", "d", "L", "t", "U", "ER", "RhoM", "frnc", "frs", "r"}) {
        auto* a = qobject_cast<TCalcParameter*>(source.M()->CalcItemByName(QLatin1String(item)));
        auto* b = qobject_cast<TCalcParameter*>(read.M()->CalcItemByName(QLatin1String(item)));
        ASSERT_TRUE(a && b) << item;
        EXPECT_EQ(a->GetText(), b->GetText()) << item;
    }
    EXPECT_TRUE(IsAvail(read.M()->fra()->GetValue()));
    EXPECT_EQ(read.M()->SZWhatToCalc()->GetSwitchStatus(), euU);
    EXPECT_EQ(read.M()->TWMetalStateatLoMS()->GetSwitchStatus(), twmsThreaded);
}

// A standardised form 5 row: the geometry and the length allowance come from
// the table, and the natural frequency is that of the straight well 1 mm longer.
TEST(SCMThermowells, AStandardisedFormIsCheckedAfterDIN43772) {
    TDoc f;
    // The results are written where a window shows them.
    f.Doc->SetNoOptimization(true);
    TMCMThermowells* m = f.M();
    Geometry(m);
    m->Norm()->SetSwitchStatus(twDIN43772_2000);
    m->TWSource()->SetSwitchStatus(twsDIN43772);
    f.Choose(m->d4Form(), "5");
    f.Choose(m->d4d(), "9");
    f.Choose(m->d4LGes(), "170");
    EXPECT_DOUBLE_EQ(double(m->d()->GetValue()), 9);
    EXPECT_DOUBLE_EQ(double(m->A()->GetValue()), 14);
    EXPECT_DOUBLE_EQ(double(m->L()->GetValue()), 142);
    EXPECT_DOUBLE_EQ(double(m->t()->GetValue()), 3);
    EXPECT_DOUBLE_EQ(double(m->d4dPU()->GetValue()), 1);
    EXPECT_EQ(m->TWType()->GetSwitchStatus(), twtStraight);
    EXPECT_EQ(m->d4Connection()->GetText(), u"zum Einschrauben");
    // The allowance lengthens the well the frequency scales with.
    const Extended u = NA();
    const Extended expected = uThermowellFrequency::CalculateFEigen(
        195000, 7900, 9, 142, 3, u, u, 14, u, u, 14, u, u, 1);
    const Extended withoutAllowance = uThermowellFrequency::CalculateFEigen(
        195000, 7900, 9, 142, 3, u, u, 14, u, u, 14, u, u, u);
    ASSERT_TRUE(IsAvail(expected));
    EXPECT_NEAR(double(m->frnc()->GetValue()), double(expected), 1e-9 * double(expected));
    EXPECT_NEAR(double(expected / withoutAllowance), std::pow(142.0 / 143.0, 2), 1e-12);
    // Back to a free geometry: the user's again, without allowances.
    m->TWSource()->SetSwitchStatus(twsVariable);
    for (TCalcParameter* p : {static_cast<TCalcParameter*>(m->d()), static_cast<TCalcParameter*>(m->A()),
                              static_cast<TCalcParameter*>(m->L()), static_cast<TCalcParameter*>(m->t())})
        EXPECT_EQ(p->GetInputState(), isUser) << p->Name().toStdString();
    EXPECT_EQ(m->TWType()->GetInputState(), isUser);
    EXPECT_FALSE(IsAvail(m->d4dPU()->GetValue()));
    EXPECT_FALSE(f.Doc->CalcConnectorCMDIN43772DBout()->GetEnabled());
}

// A language change shows the installation text in the new language.
TEST(SCMThermowells, TheInstallationTextFollowsTheLanguage) {
    TDoc f;
    TMCMThermowells* m = f.M();
    m->Norm()->SetSwitchStatus(twDIN43772_2000);
    m->TWSource()->SetSwitchStatus(twsDIN43772);
    f.Choose(m->d4Form(), "5");
    ASSERT_EQ(m->d4Connection()->GetText(), u"zum Einschrauben");
    Rtl::SetTranslator([](const QString& Text) {
        return Text == u"zum Einschrauben" ? QStringLiteral("screwed in") : Text;
    });
    const auto restore = qScopeGuard([] { Rtl::SetTranslator(nullptr); });
    f.Doc->DoBeforeTranslate();
    f.Doc->DoAfterTranslate();
    EXPECT_EQ(m->d4Connection()->GetText(), u"screwed in");
}

} // namespace
