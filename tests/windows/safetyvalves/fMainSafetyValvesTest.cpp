// The safety-valve window: made from its calculation kind, its document
// bound before the base steps, the one- and two-fluid layouts of the medium,
// the lift dialog offered only with a suggestion, the fire case, the valve
// selection action and which parts of the outlet-section grid print.
#include "windows/safetyvalves/fMainSafetyValves.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/ClassRegistry.h"
#include "base/units/CalcTypes.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/CalcControlGrid.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/StdCalcControls.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/windows/UFQMainFormPageList.h"
#include "core/windows/UModuleWindowPages.h"
#include "core/windows/YRKNavBar.h"
#include "modules/safetyvalves/SCMSafetyValves.h"
#include "shared/dialogs/FQDialogs.h"
#include "tests/XvfbDisplay.h"
#include "tests/windows/ModuleWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// The window as the kind table makes it, recording the order of the
// binding and the base steps, and keeping the valve selection from showing.
class TProbeWindow : public ModuleWindowChecks::TStepProbe<TFormFluvonMainSafetyValves> {
public:
    using TStepProbe::TStepProbe;
    // Hands an item straight to the window's change handler, so that a test can report a change
    // without altering the document.
    void DataChanged(TCalcItem* Item) { CalcSourceAfterDataChange(Item); }

    // Called in place of the valve selection. Left empty, the selection does nothing.
    std::function<void(QObject*)> OnSelectValve;

protected:
    // The base method is never called, so no selection dialog can open and block a test. The
    // action's own handling around this call still runs, and that is what the tests look at.
    void ExecuteSelectValve(QObject* Sender) override {
        if (OnSelectValve) OnSelectValve(Sender);
    }
};

// Tests drive the window in two ways. Either they set a value in the inactive document and
// announce the end of a calculation by hand, or they activate the document, let it calculate by
// itself and deactivate it again at the end.
class SafetyValveWindow
    : public ModuleWindowFixture::TModuleWindowTest<TProbeWindow, TSCMSafetyValves> {
protected:
    // The tests set the values the handlers read; nothing recalculates.
    SafetyValveWindow() : TModuleWindowTest(ModuleWindowFixture::TStart::Inactive) {}

    // The end of a calculation as the document announces it.
    void AfterCalculation() {
        // The window applies its layout from this callback, so it must be set before it is called.
        // A failure here leaves only this helper, not the test.
        ASSERT_TRUE(bool(Doc->AfterLastCalculate));
        Doc->AfterLastCalculate(Doc);
    }
    // With the document inactive, setting the switch doesn't bring a calculation, so its end is
    // announced by hand for the window to take up the new state.
    void SetFluidState(TEFluidState State) {
        Doc->FluidState()->SetSwitchStatus(State);
        AfterCalculation();
    }
    // The layout groups and the medium's temperature, hidden or not.
    QList<bool> Layout() const {
        // True means hidden. The order is single phase, constants, liquid, gas, temperature, and
        // OneFluid and TwoFluids list their values in the same order.
        return {Window->AutoAlignGroupBoxSinglePhaseOp->Invisible(),
                Window->AutoAlignGroupBoxPropConst->Invisible(),
                Window->AutoAlignGroupBoxLiqPhaseOp->Invisible(),
                Window->AutoAlignGroupBoxGasPhaseOp->Invisible(),
                Window->CalcNumContainerT1TwoPhase->Invisible()};
    }
    // The two layouts are exact opposites: each of the five parts is shown in one of them and
    // hidden in the other.
    static QList<bool> OneFluid() { return {false, false, true, true, true}; }
    static QList<bool> TwoFluids() { return {true, true, false, false, false}; }
};

} // namespace

// Ties the registered class name, the calculation kind and the document class together.
TEST(SafetyValveWindowClass, IsRegisteredAndMadeFromItsKind) {
    ModuleWindowFixture::ExpectMadeFromKind<TFormFluvonMainSafetyValves, TSCMSafetyValves>(
        "TFormFluvonMainSafetyValves", ckSafetyValves);
}

TEST_F(SafetyValveWindow, BindsItsDocumentFirstAndShowsItsPagesAndCommands) {
    // The list must hold something before its first entry is read.
    ASSERT_FALSE(Window->Steps.isEmpty());
    EXPECT_EQ(Window->Steps.first(), "bind");
    // indexOf gives -1 for a missing entry. As "bind" is at 0, this also fails when the base steps
    // were never recorded.
    EXPECT_LT(Window->Steps.indexOf("bind"), Window->Steps.indexOf("base"));
    EXPECT_EQ(Window->SuperCalcModule(), Window->SCMSafetyValves1);
    // A window constructed directly, outside the fixture, so the title is the one it has from its
    // own constructor.
    EXPECT_EQ(TFormFluvonMainSafetyValves().windowTitle(), "Sicherheitsventile");

    QTabWidget* pages = Window->PageControlDialog;
    ASSERT_EQ(pages->count(), 4);
    QStringList captions;
    for (int i = 0; i < pages->count(); ++i)
        captions << pages->tabText(i);
    EXPECT_EQ(captions, (QStringList{"Medium", "Brandfall", "Sicherheitsventil", "Rohrleitungen"}));
    EXPECT_EQ(pages->currentWidget(), Window->cxTabSheet1);
    EXPECT_TRUE(Window->ActionFireCase->isCheckable());
    EXPECT_EQ(Window->ActionSelectValve->text(), "Ventil waehlen");
    // The second substance's dialog offers no solutions.
    EXPECT_TRUE(Window->DSubstances2->HideSol());
    // Both commands sit in the calculation menu right after the characteristics.
    const QList<QAction*> menu = Window->SubMenu(QStringLiteral("Berechnen"))->actions();
    // A missing action would give -1, so at least 1 means that it is in the menu and that another
    // entry stands before it.
    const qsizetype valve = menu.indexOf(Window->ActionSelectValve);
    ASSERT_GE(valve, 1);
    EXPECT_EQ(menu.value(valve + 1), Window->ActionFireCase);
    EXPECT_TRUE(menu.value(valve + 2)->isSeparator());
}

TEST_F(SafetyValveWindow, TheFluidStateSwitchesBetweenTheOneAndTheTwoFluidLayout) {
    EXPECT_FALSE(Window->ShowTwoFluids());
    EXPECT_EQ(Layout(), OneFluid()) << "at creation";
    struct TStep {
        TEFluidState State;
        QList<bool> Expected;
    };
    // The two-fluid state comes twice in a row, because applying it again must not flip the layout
    // back. Two phases alone don't bring the two-fluid layout: fsTwoPhaseOneFluid keeps that of
    // one fluid.
    const TStep steps[] = {{fsTwoPhaseTwoFluid, TwoFluids()},
                           {fsTwoPhaseTwoFluid, TwoFluids()},
                           {fsSinglePhase, OneFluid()},
                           {fsTwoPhaseTwoFluid, TwoFluids()},
                           {fsTwoPhaseOneFluid, OneFluid()}};
    for (const TStep& s : steps) {
        SetFluidState(s.State);
        EXPECT_EQ(Layout(), s.Expected) << int(s.State);
        EXPECT_EQ(Window->ShowTwoFluids(), s.State == fsTwoPhaseTwoFluid);
    }
    // A calculation of the live document applies the layout by itself.
    Doc->SetActive(true);
    // The switch is set between Begin and End and nothing is announced by hand here, so the layout
    // can only change through the document's own calculation.
    Doc->BeginSetValues();
    Doc->FluidState()->SetSwitchStatus(fsTwoPhaseTwoFluid);
    Doc->EndSetValues();
    EXPECT_EQ(Layout(), TwoFluids()) << "after a calculation";
    Doc->BeginSetValues();
    Doc->FluidState()->SetSwitchStatus(fsSinglePhase);
    Doc->EndSetValues();
    EXPECT_EQ(Layout(), OneFluid()) << "after a calculation";
    Doc->SetActive(false);
    // The group captions the user reads.
    EXPECT_EQ(Window->AutoAlignGroupBoxSinglePhaseOp->Caption(),
              "Stoffdaten bei Abblasebedingungen");
    EXPECT_EQ(Window->AutoAlignGroupBoxPropConst->Caption(), "Stoffkonstanten");
    EXPECT_EQ(Window->AutoAlignGroupBoxLiqPhaseOp->Caption(), "Stoffdaten der Fluessigkeit");
    EXPECT_EQ(Window->AutoAlignGroupBoxGasPhaseOp->Caption(), "Stoffdaten des Gases");
    // Compared in lower case, so the spelling of the item name in the window doesn't matter.
    EXPECT_EQ(Window->CalcNumContainerT1TwoPhase->CalcItemName().toLower(), "t1");
}

TEST_F(SafetyValveWindow, TheLiftOffersTheSuggestionOnlyWhenOneWasCalculated) {
    TCalcParameter* suggested = Doc->hSugg();
    struct TCase {
        bool Utilized;
        bool Available;
        bool Offered;
    };
    // All four combinations of utilized and available; only both together offer the dialog. The
    // first one is repeated at the end to show that the dialog comes back after it was taken away.
    const TCase cases[] = {
        {true, true, true},    {true, false, false}, {false, true, false},
        {false, false, false}, {true, true, true},
    };
    for (const TCase& c : cases) {
        suggested->SetUtilized(c.Utilized);
        // Marks the value as a calculated one, as opposed to isUser for a value typed in.
        suggested->SetInputState(isCalculated);
        // 4.5 is just some available number; the offer depends on there being a value, not on its
        // size.
        suggested->SetValue(c.Available ? Extended(4.5) : MathUtil::NA());
        AfterCalculation();
        // Without an offer the field has no dialog at all, so a null pointer is expected.
        EXPECT_EQ(Window->CalcNumContainerhMaxValve->Dialog(),
                  c.Offered ? static_cast<TCalcValueDialog*>(Window->DUseHOpt1) : nullptr)
            << c.Utilized << c.Available;
    }
    // The dialog refers to the suggestion and to the lift by these item names.
    EXPECT_EQ(Window->DUseHOpt1->HSuggName(), "HSugg");
    EXPECT_EQ(Window->DUseHOpt1->hMaxValveName(), "hMaxValve");
}

TEST_F(SafetyValveWindow, TheFireCaseActionFollowsTheDocumentAndSwitchesIt) {
    // First direction, from the document to the action. The loop ends with true, and the next part
    // needs that: a trigger toggles the action, so it has to start checked in order to end
    // unchecked.
    for (const bool on : {true, false, true}) {
        Doc->ShowFireCase()->SetChecked(on);
        AfterCalculation();
        EXPECT_EQ(Window->ActionFireCase->isChecked(), on);
    }

    // Unchecked while its page is shown: back to the medium.
    QTabWidget* pages = Window->PageControlDialog;
    pages->setCurrentWidget(Window->cxTabSheetPageFireCase);
    Window->ActionFireCase->trigger();
    EXPECT_FALSE(Window->ActionFireCase->isChecked());
    // Second direction: triggering the action has also changed the document's switch.
    EXPECT_FALSE(Doc->ShowFireCase()->GetChecked());
    EXPECT_EQ(pages->currentWidget(), Window->cxTabSheet1);
    // Unchecked on another page: that page stays.
    Window->ActionFireCase->setChecked(true);
    pages->setCurrentWidget(Window->cxTabSheetPage3);
    // setChecked doesn't emit triggered, so the action's handler is called by hand in the next
    // line. The page was changed beforehand, so the handler finds the action unchecked while a
    // page other than the fire case is shown.
    Window->ActionFireCase->setChecked(false);
    Window->ActionFireCaseExecute();
    EXPECT_EQ(pages->currentWidget(), Window->cxTabSheetPage3);
    // Checked: the fire case is on and its page shows the vessel's shape.
    Window->ActionFireCase->trigger();
    // The action was unchecked before, so this trigger checked it.
    EXPECT_TRUE(Window->ActionFireCase->isChecked());
    EXPECT_TRUE(Doc->ShowFireCase()->GetChecked());
    EXPECT_EQ(pages->currentWidget(), Window->cxTabSheetPageFireCase);
    // The field has to sit on the fire-case page and not be hidden itself; either alone wouldn't
    // show it to the user.
    EXPECT_TRUE(Window->cxTabSheetPageFireCase->isAncestorOf(Window->CalcNumContainerTankshape));
    EXPECT_FALSE(Window->CalcNumContainerTankshape->Invisible());
}

TEST_F(SafetyValveWindow, TheFireGroupsHeatAndFlowFollowTheSwitchWhenItChanges) {
    // Hidden at creation whatever the document says.
    EXPECT_TRUE(Window->CalcNumContainerdHvT->Invisible());
    EXPECT_TRUE(Window->CalcNumContainerQm->Invisible());
    // The switch's change reaches the window through its calculation source.
    for (const bool on : {true, false, true}) {
        // No end of a calculation is announced here, unlike in the test before: the change of the
        // switch alone must show or hide both fields.
        Doc->ShowFireCase()->SetChecked(on);
        EXPECT_EQ(Window->CalcNumContainerdHvT->Invisible(), !on);
        EXPECT_EQ(Window->CalcNumContainerQm->Invisible(), !on);
    }
    // Another item's change leaves them alone.
    Window->CalcNumContainerQm->SetInvisible(true);
    // The loop left the switch on, so a handler that reacted to this item would show the flow
    // field again. It was hidden by hand just before, and its staying hidden proves that it wasn't
    // touched.
    Window->DataChanged(Doc->UsePipe());
    EXPECT_TRUE(Window->CalcNumContainerQm->Invisible());
    EXPECT_FALSE(Window->CalcNumContainerdHvT->Invisible());
    // The field's name and its item differ: CalcNumContainerdHvT shows the item dhvp.
    EXPECT_EQ(Window->CalcNumContainerdHvT->CalcItemName().toLower(), "dhvp");
    EXPECT_EQ(Window->CalcNumContainerQm->CalcItemName().toLower(), "qm");
}

TEST_F(SafetyValveWindow, TheSectionGridPrintsTheSectionsInUse) {
    TCalcControlGrid* grid = Window->CalcControlGrid1;
    ASSERT_EQ(grid->GetColCount(), 4);
    ASSERT_GT(grid->Rows().Count(), 1);
    // The cells follow the naming of the sections.
    EXPECT_EQ(grid->GetCalcItemNames(0, 0), "UsePipe");
    // The arguments are column and row. Each column is one section, and the number in the item
    // name is one more than the column index: column 3 holds the P4 items, column 1 those of P2.
    EXPECT_EQ(grid->GetCalcItemNames(3, 0), "UsePipeP4");
    EXPECT_EQ(grid->GetCalcItemNames(1, 7), "ZetaiP2");
    EXPECT_FALSE(grid->WantPrintRow(0)) << "the section switches never print";

    struct TCase {
        bool UsePipeP3, UsePipeP4;
        QList<bool> Columns;
        TEPrintLabelStyle Labels;
    };
    // The first two columns print in every case, the third follows UsePipeP3 and the fourth
    // UsePipeP4. The label style depends on UsePipeP3 alone, so the last case has plsBoth although
    // its fourth column prints.
    const TCase cases[] = {
        {false, false, {true, true, false, false}, plsBoth},
        {true, false, {true, true, true, false}, plsDefault},
        {true, true, {true, true, true, true}, plsDefault},
        {false, true, {true, true, false, true}, plsBoth},
    };
    for (const TCase& c : cases) {
        Doc->UsePipeP3()->SetChecked(c.UsePipeP3);
        Doc->UsePipeP4()->SetChecked(c.UsePipeP4);
        QList<bool> columns;
        for (int col = 0; col < 4; ++col)
            columns << grid->WantPrintCol(col);
        EXPECT_EQ(columns, c.Columns) << c.UsePipeP3 << c.UsePipeP4;
        // None of the cases expects plsInherited, so the style found afterwards must have been set
        // by BeforePrintElements and can't be left over from the case before.
        grid->PrintOptions().PrintLabelStyle = plsInherited;
        EXPECT_TRUE(Window->BeforePrintElements(true));
        EXPECT_EQ(grid->PrintOptions().PrintLabelStyle, c.Labels) << c.UsePipeP3;
    }
}

TEST_F(SafetyValveWindow, TheValveActionIsEnabledAgainAfterTheSelection) {
    // Starts as true, so that false afterwards proves both that the hook ran and that the action
    // was disabled meanwhile.
    bool enabledWhileOpen = true;
    QObject* sender = nullptr;
    Window->OnSelectValve = [&](QObject* Sender) {
        enabledWhileOpen = Window->ActionSelectValve->isEnabled();
        sender = Sender;
    };
    Window->ActionSelectValve->trigger();
    EXPECT_FALSE(enabledWhileOpen);
    EXPECT_EQ(sender, Window->ActionSelectValve);
    EXPECT_TRUE(Window->ActionSelectValve->isEnabled());

    // A selection that fails still leaves the action usable.
    Window->OnSelectValve = [](QObject*) { throw std::runtime_error("database gone"); };
    // Called directly and not by a trigger, because Qt doesn't support exceptions thrown through
    // its signals and slots. The exception must reach the caller, and the action must be enabled
    // again on the way out.
    EXPECT_THROW(Window->ActionSelectValveExecute(), std::runtime_error);
    EXPECT_TRUE(Window->ActionSelectValve->isEnabled());
}

TEST_F(SafetyValveWindow, PictureOfTheTwoFluidLayout) {
    // A liquid with the gas of a second substance, values typed in.
    Doc->SetActive(true);
    // Everything up to EndSetValues is taken as one change, so the window sees the finished set of
    // inputs and no half-filled state.
    Doc->BeginSetValues();
    Doc->FluidState()->SetSwitchStatus(fsTwoPhaseTwoFluid);
    // The pipe sections are switched on so that their page is in use; the navigation check below
    // relies on it.
    Doc->UsePipe1()->SetChecked(true);
    Doc->UsePipe()->SetChecked(true);
    Doc->UsePipeP2()->SetChecked(true);
    for (const auto& [name, value] : {std::pair{"psp", 10.0L}, {"t1", 20.0L}, {"Qm", 5000.0L}}) {
        TCalcParameter* p = Doc->CalcParameterByName(QLatin1String(name));
        ASSERT_NE(p, nullptr) << name;
        // The state marks the value as typed in by the user, which sets it apart from a result of
        // the calculation.
        p->SetInputState(isUser);
        p->SetValue(value);
    }
    Doc->EndSetValues();
    // The pictures and the navigation checks below are about the two-fluid layout, so they make no
    // sense without it.
    ASSERT_TRUE(Window->ShowTwoFluids());
    Window->resize(1200, 1100);
    Window->PageControlDialog->setCurrentWidget(Window->cxTabSheet1);
    ExtCalcControls::MakeControlVisible(Window->AutoAlignGroupBoxLiqPhaseOp, false, true);
    // Lets pending layout and paint events run, so that the navigation and the picture show the
    // new state.
    QApplication::processEvents();
    // The pipe page, in use now, is offered in the navigation.
    const IFQNavBarGroups* nav = Window->NavBar();
    ASSERT_NE(nav, nullptr);
    QStringList offered;
    // Collects the pages of the visible groups only; a group without a page is passed over.
    for (int32_t i = 0; i < nav->GroupCount(); ++i)
        if (nav->GroupVisible(i) && nav->GroupTabSheet(i))
            offered << nav->GroupTabSheet(i)->objectName();
    EXPECT_TRUE(offered.contains("cxTabSheetPage3")) << offered.join(' ').toStdString();
    // The navigation names the groups of the two-fluid layout only.
    QStringList links;
    const TNavBarGroup* medium = Window->dxNavBarGroups->GroupOfPage(Window->cxTabSheet1);
    ASSERT_NE(medium, nullptr);
    // The links carry the captions of the group boxes, so a box hidden in this layout must not
    // turn up among them.
    for (int32_t i = 0; i < medium->LinkCount(); ++i)
        links << medium->Link(i)->Item->Caption;
    EXPECT_TRUE(links.contains("Stoffdaten der Fluessigkeit")) << links.join('|').toStdString();
    EXPECT_FALSE(links.contains("Stoffkonstanten")) << links.join('|').toStdString();
    // The picture isn't compared with anything. The test only asks that it can be taken and saved,
    // for someone to look at.
    const QImage picture = Window->grab().toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(QDir(XvfbDisplay::ArtefactFolder())
                                 .filePath(QStringLiteral("safetyvalve-two-fluids.png"))));
    // The second picture shows the pipe page, with the section grid brought into view first.
    Window->PageControlDialog->setCurrentWidget(Window->cxTabSheetPage3);
    ExtCalcControls::MakeControlVisible(Window->CalcControlGrid1, false, true);
    QApplication::processEvents();
    EXPECT_TRUE(Window->grab().save(
        QDir(XvfbDisplay::ArtefactFolder()).filePath(QStringLiteral("safetyvalve-pipes.png"))));
    Doc->SetActive(false);
}
