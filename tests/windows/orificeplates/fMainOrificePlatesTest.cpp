// The restriction-orifice window: made from its calculation kind, its
// document bound before the base steps, its pages, the switch between the
// single-stage and the multi-stage page, the resistor actions and the two
// printable resistor lists.
#include "windows/orificeplates/fMainOrificePlates.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ClassRegistry.h"
#include "base/units/CalcTypes.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/graphs/FShowGraphics.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/throttling/MCMOrificePlates.h"
#include "modules/throttling/SCMOrificePlates.h"
#include "modules/throttling/SCMOrificePlatesTables.h"
#include "modules/throttling/uResistor.h"
#include "windows/orificeplates/fResistorDetailsOP.h"

#include <QAction>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The window as the kind table makes it, recording the order of the
// binding and the base steps, and keeping the stage table and the graph
// window from showing.
class TProbeWindow : public TFormFluvonMainOrificePlates {
public:
    using TFormFluvonMainOrificePlates::TFormFluvonMainOrificePlates;

    void SetSuperCalcModule(TAncestorCalcModule* Value) override {
        Steps << QStringLiteral("bind");
        TFormFluvonMainOrificePlates::SetSuperCalcModule(Value);
    }
    // The base FormCreate reads the window's settings.
    void DoLoadFromRegistry() override {
        Steps << QStringLiteral("base");
        TFormFluvonMainOrificePlates::DoLoadFromRegistry();
    }
    // Runs the window's handler by hand. The fixture switches the document off, so the tests set
    // their values and then call this to bring pages, actions and lists up to date.
    void AfterCalculate() { CalcSourceAfterCalculate(); }

    QStringList Steps;
    int Tables = 0;
    // Neither pointer is owned through this class: TableView points to one of the window's own
    // lists, while Graph has to be deleted by the test.
    tDescriptionListViewResistor* TableView = nullptr;
    TFormShowGraphics* Graph = nullptr;

protected:
    // Does not call the base, so no table is run. The form is only read during the call; what is
    // kept is the list it was opened with.
    int ExecuteResistorDetails(TFormResistorDetailsOP& Form) override {
        ++Tables;
        TableView = Form.DescriptionListView();
        return 0;
    }
    void ShowOptimizationGraph(TFormShowGraphics& Form) override { Graph = &Form; }
};

// Made once for the whole program run and shared by the tests. Its Create yields a TProbeWindow,
// on which the cast in SetUp relies.
const TClassInfo cProbeInfo =
    UModuleWindowPages::WindowClassInfo<TProbeWindow>(QStringLiteral("TProbeOrificeWindow"));

class OrificeWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Installed before the window is made and removed after it is destroyed, so messages from
        // both ends of its life are caught.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Messages << Content.Text;
            return mrOk;
        });
        Window.reset(static_cast<TProbeWindow*>(cProbeInfo.Create(nullptr)));
        Doc = Window->GetMySCM();
        ASSERT_NE(Doc, nullptr);
        // The tests set the values the handlers read; nothing recalculates.
        Doc->SetActive(false);
    }
    void TearDown() override {
        // Deleted while the window that opened it still exists. Null is fine here; a test that
        // deletes the graph itself must set the pointer to null.
        delete Window->Graph;
        Window.reset();
        YRKComCtrls::SetMessageDlgHook({});
    }
    TMCMOrificePlates* M() const { return Doc->MCMOrificePlates1(); }
    TCalcParameter* Item(const char* Name) const {
        return Doc->CalcParameterByName(QLatin1String(Name));
    }
    // A value as a calculation leaves it.
    static void Calculated(TCalcParameter* P, Extended Value) {
        P->SetInputState(isCalculated);
        P->SetValue(Value);
    }
    static void Clear(TCalcParameter* P) { P->SetValue(MathUtil::NA()); }
    // The stages are default-made, as only their number counts for these tests. Zero gives an
    // empty list; a negative count would turn into a huge size in the cast.
    void SetStages(int Count) {
        M()->La()->SetResistorList(std::vector<tAResistor>(std::size_t(Count)));
    }
    // The user's choice of a multi-stage orifice switches the resistors on.
    void UseResistors(bool Value) {
        M()->OPPackage()->SetSwitchStatus(Value ? opMultiStage : opSingleStage);
        ASSERT_EQ(M()->UseResistors()->GetChecked(), Value);
    }
    bool Shown(QWidget* Sheet) { return Window->PageList()->GetPageVisible(Sheet); }

    std::unique_ptr<TProbeWindow> Window;
    TSCMOrificePlates* Doc = nullptr;
    QStringList Messages;
};

} // namespace

TEST(OrificeWindowClass, IsRegisteredOnceAndMadeFromItsKind) {
    const TClassInfo* info = TFormFluvonMainOrificePlates::ClassInfo();
    EXPECT_EQ(ClassRegistry::GetClass(QStringLiteral("TFormFluvonMainOrificePlates")), info);
    EXPECT_EQ(CalcTypes::CalcFormClass(ckOrificePlates), info);
    // A second initialisation of the unit counts only; the class stays
    // registered until the last one is undone.
    {
        UModuleWindowPages::TWindowClassUnit unit(info);
        unit.Initialize();
        EXPECT_EQ(unit.Count(), 2);
        unit.Finalize();
        // The count of 2 less one Finalize leaves 1, so the class must still be found.
        EXPECT_EQ(ClassRegistry::GetClass(QStringLiteral("TFormFluvonMainOrificePlates")), info);
    }
    // This test's own unit took the class out as it ended; the program's
    // unit holds it again for the tests that follow (a repeated run too).
    ClassRegistry::RegisterClass(info);

    // Declared before the window pointer and so destroyed after it: the window leaves its parent's
    // child list first and is not deleted a second time by the parent.
    QWidget owner;
    std::unique_ptr<TFormFluvonMain> window(FFluvon::CreateModuleWindow(ckOrificePlates, &owner));
    ASSERT_NE(qobject_cast<TFormFluvonMainOrificePlates*>(window.get()), nullptr);
    EXPECT_EQ(window->parent(), &owner);
    EXPECT_EQ(window->SuperCalcModule(), window->findChild<TSCMOrificePlates*>());
}

TEST_F(OrificeWindow, BindsItsDocumentBeforeTheBaseStepsAndShowsItsPages) {
    ASSERT_FALSE(Window->Steps.isEmpty());
    EXPECT_EQ(Window->Steps.first(), "bind");
    // indexOf gives -1 for a missing entry. With "bind" at 0, a missing "base" would make this 0 <
    // -1 and fail, so the line also proves that the base steps ran.
    EXPECT_LT(Window->Steps.indexOf("bind"), Window->Steps.indexOf("base"));
    EXPECT_EQ(Window->SuperCalcModule(), Window->SCMOrificePlates1);
    EXPECT_EQ(Window->CalcSource->GetLinkedCalcModule(), Window->SCMOrificePlates1);
    // The form's own caption, until the base names the calculation.
    EXPECT_EQ(TFormFluvonMainOrificePlates().windowTitle(), "Lochscheiben");

    QTabWidget* pages = Window->PageControlDialog;
    ASSERT_EQ(pages->count(), 3);
    EXPECT_EQ(pages->tabText(0), "Medium und Rohrleitung");
    EXPECT_EQ(pages->tabText(1), "Lochscheibe");
    EXPECT_EQ(pages->tabText(2), "Lochscheibe");
    EXPECT_EQ(pages->currentWidget(), Window->cxTabSheetMedium);
    // One "Lochscheibe" page is offered at a time.
    Window->HandleTabPages();
    EXPECT_TRUE(Shown(Window->cxTabSheetMedium));
    // Unequal flags mean that exactly one of the two pages is offered, whichever it is.
    EXPECT_NE(Shown(Window->cxTabSheetOrifice), Shown(Window->cxTabSheetMultiStage));

    // The headed groups of the first page, in order, with their help contexts.
    const auto* main = qobject_cast<TCustomAutoAlignGroupBox*>(
        Window->PageList()->GetPage(0)->MainAAGB());
    ASSERT_NE(main, nullptr);
    QStringList captions;
    // Direct children only; the cast passes over layouts and other widgets. Caption and help
    // context go into one string, so a single comparison covers text, number and order.
    for (QObject* child : main->children())
        if (auto* box = qobject_cast<TCustomAutoAlignGroupBox*>(child))
            captions << QStringLiteral("%1 %2").arg(box->Caption()).arg(
                box->property("HelpContext").toInt());
    EXPECT_EQ(captions, (QStringList{"Berechnungskopf 2002", "Auswahl und Zustand des Mediums 2003",
                                     "Stoffdaten im Eingang 2004", "Rohrleitung 12007"}));
}

TEST_F(OrificeWindow, TheResistorSwitchChoosesTheOrificePage) {
    struct TStep {
        QWidget* Active;
        bool UseResistors;
        QWidget* Expected;
    };
    // The two orifice pages replace each other when the switch changes, while the medium page
    // stays current either way. The second row starts on the page that the first row has brought
    // into view, so the order of the rows matters.
    const TStep steps[] = {
        {Window->cxTabSheetOrifice, true, Window->cxTabSheetMultiStage},
        {Window->cxTabSheetMultiStage, false, Window->cxTabSheetOrifice},
        {Window->cxTabSheetMedium, true, Window->cxTabSheetMedium},
        {Window->cxTabSheetMedium, false, Window->cxTabSheetMedium},
    };
    for (const TStep& s : steps) {
        Window->PageControlDialog->setCurrentWidget(s.Active);
        UseResistors(s.UseResistors);
        Window->AfterCalculate();
        EXPECT_EQ(Window->PageControlDialog->currentWidget(), s.Expected)
            << s.Active->objectName().toStdString() << " " << s.UseResistors;
        EXPECT_EQ(Shown(Window->cxTabSheetMultiStage), s.UseResistors);
        EXPECT_EQ(Shown(Window->cxTabSheetOrifice), !s.UseResistors);
    }
}

TEST_F(OrificeWindow, ResistorActionsFollowTheDesignState) {
    UseResistors(true);
    // The base state with everything available: automatic design, a pressure drop from 10 to 2 and
    // a sound level of 80. With no stages there is nothing to show yet.
    M()->ResistorCalcKind()->SetSwitchStatus(rkDesignAuto);
    Calculated(M()->P1(), 10);
    Calculated(Item("p2"), 2);
    Calculated(M()->La(), 80);
    SetStages(0);
    Window->AfterCalculate();
    EXPECT_TRUE(Window->ActionCalcNRes->isEnabled());
    EXPECT_TRUE(Window->ActionResOptimization->isEnabled());
    EXPECT_FALSE(Window->ActionShowResistors->isEnabled()) << "no stages, no design wanted";

    struct TCase {
        const char* What;
        std::function<void()> Change;
        bool CalcNRes;
        bool Optimization;
    };
    // Each row takes away one thing. The sound level is needed only by the optimisation, so its
    // loss leaves the stage count available; the other three switch both actions off.
    const TCase cases[] = {
        {"no sound level", [&] { Clear(M()->La()); }, true, false},
        {"no outlet pressure", [&] { Clear(Item("p2")); }, false, false},
        {"no resistors", [&] { UseResistors(false); }, false, false},
        {"design by pressures", [&] { M()->ResistorCalcKind()->SetSwitchStatus(rkDesignP1); },
         false, false},
    };
    for (const TCase& c : cases) {
        // Restores the base state, because a change outlives its row: "no resistors" would
        // otherwise still hold when the design by pressures is tried. P1 is not set again, as no
        // row touches it.
        UseResistors(true);
        M()->ResistorCalcKind()->SetSwitchStatus(rkDesignAuto);
        Calculated(Item("p2"), 2);
        Calculated(M()->La(), 80);
        c.Change();
        Window->AfterCalculate();
        EXPECT_EQ(Window->ActionCalcNRes->isEnabled(), c.CalcNRes) << c.What;
        EXPECT_EQ(Window->ActionResOptimization->isEnabled(), c.Optimization) << c.What;
    }
}

TEST_F(OrificeWindow, TheTableAsksForAnAutomaticDesignFirst) {
    UseResistors(true);
    M()->ResistorCalcKind()->SetSwitchStatus(rkDesignP1);
    Clear(Item("p2"));
    Calculated(M()->P1(), 10);
    Calculated(M()->T1(), 20);
    Calculated(M()->Qm(), 5000);
    Calculated(M()->Rho1(), 11.9L);
    SetStages(0);
    EXPECT_TRUE(Window->DesignAutoRequired());
    Window->AfterCalculate();
    // The action is enabled here even without stages, unlike in the automatic design: the user has
    // to be able to trigger it to get the message.
    ASSERT_TRUE(Window->ActionShowResistors->isEnabled());
    Window->ActionShowResistors->trigger();
    EXPECT_EQ(Messages, QStringList{"Fuehren Sie bitte zuerst eine Widerstandsberechnung im Modus "
                                    "\"Auslegung (Automatik)\" durch"});
    EXPECT_EQ(Window->Tables, 0);
    EXPECT_TRUE(Window->ActionShowResistors->isEnabled()) << "enabled again";

    // An automatic design never asks.
    M()->ResistorCalcKind()->SetSwitchStatus(rkDesignAuto);
    EXPECT_FALSE(Window->DesignAutoRequired());
    Messages.clear();
    SetStages(2);
    Window->ActionShowResistorsExecute();
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(Window->Tables, 1);
}

TEST_F(OrificeWindow, ThePhaseChoosesTheResistorList) {
    // Liquid and Gas say which list is active for printing; TableShowsGas says which one the stage
    // table is opened with. The two can differ.
    struct TCase {
        TEPhase Phase;
        bool Liquid, Gas;
        bool TableShowsGas;
    };
    // Mixed and undefined phases activate neither list, yet the table still opens with the gas
    // list; of these phases only phLiquid leads to the liquid one.
    const TCase cases[] = {
        {phLiquid, true, false, false},  {phVapour, false, true, true},
        {phGas, false, true, true},      {phGasOp, false, true, true},
        {phMixPhaseV, false, false, true}, {phMixPhaseG, false, false, true},
        {phUndef, false, false, true},
    };
    SetStages(2);
    for (const TCase& c : cases) {
        M()->Phase()->SetSwitchStatus(c.Phase);
        Window->AfterCalculate();
        EXPECT_EQ(Window->DescriptionListViewLiquid1->Active(), c.Liquid) << int(c.Phase);
        EXPECT_EQ(Window->DescriptionListViewGas1->Active(), c.Gas) << int(c.Phase);
        Window->ActionShowResistorsExecute();
        EXPECT_EQ(Window->TableView,
                  c.TableShowsGas
                      ? static_cast<tDescriptionListViewResistor*>(Window->DescriptionListViewGas1)
                      : static_cast<tDescriptionListViewResistor*>(
                            Window->DescriptionListViewLiquid1))
            << int(c.Phase);
    }
    // Without stages neither list prints.
    SetStages(0);
    // The phase has to be set back: the loop ended on phUndef, which leaves the gas list inactive
    // anyway, and the check would say nothing about the stages.
    M()->Phase()->SetSwitchStatus(phGas);
    Window->AfterCalculate();
    EXPECT_FALSE(Window->DescriptionListViewGas1->Active());
}

TEST_F(OrificeWindow, TheOptimisationGraphSpansTheStructure) {
    UseResistors(true);
    Calculated(M()->La(), 80);
    // 40 bar let down to 1 bar: 5.3 halvings of the pressure, 4 stages guessed.
    Calculated(M()->P1(), 40);
    Calculated(Item("p2"), 1);
    const int32_t guess = Doc->GuessNRes();
    ASSERT_EQ(guess, 4);

    M()->OPType()->SetSwitchStatus(otSilencer);
    TResOptimizationGraph plan = Window->ResOptimizationGraph();
    EXPECT_TRUE(plan.UseZAxis);
    EXPECT_EQ(plan.XParameter, "D");
    EXPECT_EQ(plan.ZParameter, "NRes");
    // One curve for each number of stages: 4, 5, 6 and 7. Likewise 18 points match the whole
    // numbers from 3 to 20, both ends included.
    EXPECT_EQ(plan.MaxCurves, 4);
    EXPECT_EQ(plan.MaxPoints, 18);
    EXPECT_EQ(plan.XMin, 3);
    EXPECT_EQ(plan.XMax, 20);
    EXPECT_EQ(plan.ZMin, guess);
    EXPECT_EQ(plan.ZMax, guess + 3);
    // The graph window opens on the sound level with the counts asked for.
    Window->ActionResOptimizationExecute();
    ASSERT_NE(Window->Graph, nullptr);
    EXPECT_FALSE(Window->Graph->Automatic());
    EXPECT_TRUE(Window->Graph->UseZAxis());
    EXPECT_EQ(Window->Graph->YParameterName(), M()->La()->Name());
    EXPECT_EQ(Window->Graph->MaxNoOfCurves(), 4);
    EXPECT_EQ(Window->Graph->MaxNoOfPoints(), 18);
    EXPECT_TRUE(Window->ActionResOptimization->isEnabled());
    // Null afterwards for two reasons: TearDown would delete the graph again, and the ASSERT after
    // the second run has to see a new one.
    delete Window->Graph;
    Window->Graph = nullptr;

    M()->OPType()->SetSwitchStatus(otSingleHole);
    plan = Window->ResOptimizationGraph();
    // With a single hole there is no bore axis; the number of stages moves from the Z axis to the
    // X axis and runs from 1 to 4 + 3 = 7.
    EXPECT_FALSE(plan.UseZAxis);
    EXPECT_EQ(plan.XParameter, "NRes");
    EXPECT_EQ(plan.MaxPoints, 35);
    EXPECT_EQ(plan.XMin, 1);
    EXPECT_EQ(plan.XMax, guess + 3);
    Window->ActionResOptimizationExecute();
    ASSERT_NE(Window->Graph, nullptr);
    EXPECT_FALSE(Window->Graph->UseZAxis());
    EXPECT_EQ(Window->Graph->MaxNoOfPoints(), 35);
}

TEST_F(OrificeWindow, TheResistorListsPrintWithTheDocumentsCaptions) {
    M()->ResistorType()->SetSwitchStatus(rtSilencerDirect);
    EXPECT_EQ(Window->DescriptionListViewGas1->Index(), 0);
    // Called by hand in place of a printout. The list has to take over the resistor type that was
    // set in the document above.
    Window->DescriptionListViewGas1->DoBeforePrint();
    EXPECT_EQ(Window->DescriptionListViewGas1->ResistorType(), rtSilencerDirect);
    EXPECT_EQ(Window->DescriptionListViewGas1->ColumnCaption(cigKv), M()->Kv()->GetShortCaption());
    // Another sender is ignored.
    QObject other;
    // No expectation follows: the test passes if the call returns for a sender that is neither of
    // the two lists.
    Window->DLVOnBeforePrint(&other);
}
