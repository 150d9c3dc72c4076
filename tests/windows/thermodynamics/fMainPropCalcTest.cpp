// The thermodynamics module window: made from its kind, "Diagramme"
// following the substance, the envelope of a GERG-2004 gas opened without
// the dialog, a cancelled dialog leaving nothing behind, the quantities of
// the unit settings offered while a window exists, and the range stepping.
#include "tests/windows/thermodynamics/ThermoWindowFixture.h"

#include "base/declarations/BasicDecl.h"
#include "base/rtl/DB.h"
#include "base/rtl/DBClient.h"
#include "base/units/CalcUnit.h"
#include "core/graphs/fStartValueTable.h"
#include "tests/modules/thermodynamics/FakeEngines.h"
#include "tests/windows/ModuleWindowFixture.h"
#include "windows/thermodynamics/fSelectParameter.h"

#include <QAction>
#include <QApplication>

#include <cmath>

TEST_F(ThermoWindow, TheKindsMakeTheWindowWithItsDocument) {
    ModuleWindowFixture::ExpectMadeFromKind<TFormFluvonMainPropCalc, TSCMRUB>(
        "TFormFluvonMainPropCalc", ckRUB);
    // A second kind of calculation, ckRUBWater, must lead to the same window class, so here only
    // the class record is compared.
    EXPECT_EQ(CalcTypes::CalcFormClass(ckRUBWater), TFormFluvonMainPropCalc::ClassInfo());
}

TEST_F(ThermoWindow, DiagramsNeedASubstanceThatCanDrawAndNoAGA8Gas) {
    QAction* chars = Window->ActionChars();
    ASSERT_NE(chars, nullptr);
    EXPECT_EQ(chars->text(), QStringLiteral("Diagramme"));
    EXPECT_EQ(chars->iconText(), QStringLiteral("Diagramme"));
    EXPECT_TRUE(chars->isVisible());
    EXPECT_FALSE(Window->ActionIsoLines->isVisible());
    // The action follows the document's EnableIsoLines switch. Both ends are checked here and
    // after the unknown name below, so a failure shows which of the two did not follow.
    Fluid(20, 10);
    EXPECT_TRUE(Doc->EnableIsoLines()->GetChecked());
    EXPECT_TRUE(chars->isEnabled());
    // No engine: no diagrams.
    Doc->Fluidname()->SetText(QStringLiteral("Kein Stoff dieses Namens"));
    EXPECT_FALSE(Doc->EnableIsoLines()->GetChecked());
    EXPECT_FALSE(chars->isEnabled());
    // A natural gas after AGA8-92 whose composition the store knows still has none.
    CDSSubstances::CDSSubstance()->AddExtSubstance(QStringLiteral("Erdgas AGA"),
                                                   new TFakeTwoPhaseEngine(nullptr, stAGA));
    CDSSubstances::CDSSubstance()->FillNamesList();
    Doc->Fluidname()->SetText(QStringLiteral("Erdgas AGA"));
    // This has to hold before the last check means anything: if the name were not found, the
    // action would be disabled as in the case above and the AGA rule would not be tested.
    ASSERT_EQ(Doc->SubstanceType()->GetSwitchStatus(), stAGA);
    EXPECT_FALSE(chars->isEnabled());
}

// With a substance of type stGERG, ShowGraphics goes past ExecuteSelectDiagram straight to
// NewEnvelopeWindow. The test window overrides both and counts the calls, which gives 0 dialogs
// and 1 envelope.
TEST_F(ThermoWindow, AGERGGasOpensTheEnvelopeWithoutTheDialog) {
    CDSSubstances::CDSSubstance()->AddExtSubstance(QStringLiteral("Erdgas GERG"),
                                                   new TFakeTwoPhaseEngine(nullptr, stGERG));
    CDSSubstances::CDSSubstance()->FillNamesList();
    Doc->Fluidname()->SetText(QStringLiteral("Erdgas GERG"));
    ASSERT_EQ(Doc->SubstanceType()->GetSwitchStatus(), stGERG);
    Window->ShowGraphics(false);
    EXPECT_EQ(Window->DialogsShown, 0);
    EXPECT_EQ(Window->EnvelopesMade, 1);
    // This engine has no envelope: the user is told, and no window stays.
    ASSERT_EQ(Boxes.size(), 1);
    // Only the first line of the text is fixed, up to and including the line break; whatever
    // detail follows is left open.
    EXPECT_TRUE(Boxes[0].startsWith(
        QStringLiteral("Die gewaehlte Funktion kann nicht berechnet werden.\n")))
        << Boxes[0].toStdString();
    // An object given to deleteLater lives until its DeferredDelete event is delivered. No event
    // loop runs in this test, so the event is sent by hand; otherwise a discarded window could
    // still be found among the children.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Window->findChildren<TFormShowGraphicsGERG*>().isEmpty());
}

TEST_F(ThermoWindow, ACancelledDialogLeavesNoDiagramWindowAndOkKeepsOne) {
    Fluid(20, 10);
    // Answer is still empty here, so the overridden ExecuteSelectDiagram returns Rejected, which
    // stands for a cancelled dialog.
    Window->ShowGraphics(false);
    EXPECT_EQ(Window->DialogsShown, 1);
    EXPECT_TRUE(Window->findChildren<TFormShowGraphicsRUB*>().isEmpty());
    // The dialog is never shown: its OK handler runs directly, and the result it leaves becomes
    // the return value of ExecuteSelectDiagram.
    Window->Answer = [](TfSelectDiagramTypeRUB& Dialog) {
        Dialog.ButtonOkClick();
        return Dialog.result();
    };
    Window->ShowGraphics(false);
    const auto windows = Window->findChildren<TFormShowGraphicsRUB*>();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_NE(windows[0]->Settings(), nullptr);
    EXPECT_TRUE(windows[0]->ThreadFinished());
    // A deleted QObject takes itself off its parent's list of children, so the module window does
    // not delete it a second time in TearDown.
    delete windows[0];
}

// Whether a quantity is hidden is state shared by all windows of this kind: closing one of two
// changes nothing, closing the last one hides it.
TEST_F(ThermoWindow, TheQuantitiesStayOfferedUntilTheLastWindowCloses) {
    const TQuantity quantity = qMolarMass;
    EXPECT_FALSE(TQuantityArray::GetHide(quantity));
    std::unique_ptr<TFormFluvonMainPropCalc> second(static_cast<TFormFluvonMainPropCalc*>(
        UModuleWindowPages::NewModuleWindow<TFormFluvonMainPropCalc>(nullptr)));
    EXPECT_EQ(TFormFluvonMainPropCalc::WindowCount(), 2);
    second.reset();
    EXPECT_FALSE(TQuantityArray::GetHide(quantity)) << "the fixture's window is still open";
    EXPECT_FALSE(TQuantityArray::GetHide(qMolarQuotPRho));
    // Doc points into the window, so it is switched off and cleared before the window goes.
    // TearDown calls SetActive on a Doc that is not null and would otherwise reach a destroyed
    // document.
    Doc->SetActive(false);
    Doc = nullptr;
    Window.reset();
    EXPECT_EQ(TFormFluvonMainPropCalc::WindowCount(), 0);
    EXPECT_TRUE(TQuantityArray::GetHide(quantity));
    EXPECT_TRUE(TQuantityArray::GetHide(qQuotPT));
}

TEST_F(ThermoWindow, RangeSteppingWritesARowPerStepUpToBeyondTheUpperLimit) {
    Fluid(150, 10);
    // The stepped quantity is the document's second input. The bounds below are pressures only as
    // long as that input is P.
    ASSERT_EQ(Doc->InputParameter2(), Doc->P());
    TClientDataSet table;
    for (const char* name : {"P", "T", "H", "S", "Rho"})
        table.FieldDefs().Add(QLatin1String(name), ftFloat);
    table.CreateDataSet();
    TFormSelectionRUB dialog;
    dialog.InitSCM(Doc);
    dialog.SetCDS(&table);
    auto* range = dialog.CMDummy();
    ASSERT_NE(range, nullptr);
    EXPECT_NEAR(double(range->LowerBound()->GetValue()), 10, 1e-9) << "the current pressure";
    range->LowerBound()->SetValue(10);
    range->UpperBound()->SetValue(11);
    // The L suffix keeps 0.3 from being rounded to double first.
    range->Step()->SetValue(0.3L);
    EXPECT_TRUE(dialog.ButtonOk->isEnabled());
    dialog.ButtonOkClick();
    // 10, 10.3, 10.6, 10.9 and 11.2, the last below 11 + 0.3.
    ASSERT_EQ(table.RecordCount(), 5);
    table.First();
    // The next step would be 11.5, beyond 11.3, so there is no sixth row. T is the input that is
    // not stepped and stays at 150 in each row.
    const double expected[] = {10, 10.3, 10.6, 10.9, 11.2};
    for (double p : expected) {
        EXPECT_NEAR(table.FieldByName(QStringLiteral("P"))->AsFloat(), p, 1e-9);
        EXPECT_NEAR(table.FieldByName(QStringLiteral("T"))->AsFloat(), 150, 1e-9);
        table.Next();
    }
    // The stepping runs on the dialog's own document, which takes over the upper bound, while Doc
    // keeps its pressure of 10.
    EXPECT_NEAR(double(dialog.SCMRUB()->UpperBound()), 11, 1e-12);
    EXPECT_NEAR(double(Doc->P()->GetValue()), 10, 1e-12) << "the user's document is left alone";
}

TEST_F(ThermoWindow, RangeSteppingOnlyStartsWithAConsistentRange) {
    Fluid(150, 10);
    TFormSelectionRUB dialog;
    dialog.InitSCM(Doc);
    auto* range = dialog.CMDummy();
    // The range need not be a whole number of steps: 10 to 11 by 0.3 is accepted as well as 10 to
    // 12 by 0.5. Reversed bounds are refused, and the third case shows that the same dialog
    // accepts a good range again afterwards.
    const struct {
        Extended Lower, Upper, Step;
        bool Ok;
    } cases[] = {{10, 11, 0.3L, true}, {11, 10, 0.3L, false}, {10, 12, 0.5L, true}};
    for (const auto& c : cases) {
        range->LowerBound()->SetValue(c.Lower);
        range->UpperBound()->SetValue(c.Upper);
        range->Step()->SetValue(c.Step);
        EXPECT_EQ(dialog.CheckInputs(), c.Ok) << double(c.Lower) << " " << double(c.Upper);
    }
}
