// The actuated-valve window: made from its calculation kind with the torque
// chart window as the program's one, the chart fed after each calculation,
// the data-sheet groups of the drive medium, the break-away fields of the
// fail-safe direction, the data-sheet page, Return on the first page, the
// selection commands, the correction settings dialog and the torque grids.
#include "windows/actvalve/fMainActValve.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/UPrintables.h"
#include "base/rtl/ClassRegistry.h"
#include "base/units/CalcTypes.h"
#include "base/units/CalcUnit.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/CalcControlGrid.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/StdCalcControls.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/FEditODCOptions.h"
#include "core/framework/uODCF.h"
#include "core/windows/UFQMainFormPageList.h"
#include "core/windows/UModuleWindowPages.h"
#include "core/windows/YRKNavBar.h"
#include "modules/actuatedvalves/SCMActValve.h"
#include "modules/actuatedvalves/UDBActValveInterface.h"
#include "modules/actuatedvalves/fAVChart.h"
#include "windows/actvalve/DSelActValve.h"
#include "windows/actvalve/fSelAVValve.h"
#include "windows/actvalve/fSelActValve.h"
#include "windows/actvalve/fSelEActValve.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolBar>
#include <QtCharts/QLineSeries>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

using MathUtil::IsNA;

namespace {

// The window as the kind table makes it, recording the order of the
// binding and the base steps, with the settings dialog answered by a hook.
class TProbeWindow : public TFormFluvonMainActValve {
public:
    using TFormFluvonMainActValve::TFormFluvonMainActValve;

    // The step is noted before the base call, so Steps shows the order in which the methods were
    // entered, even where the base binding leads on to other recorded steps.
    void SetSuperCalcModule(TAncestorCalcModule* Value) override {
        Steps << QStringLiteral("bind");
        TFormFluvonMainActValve::SetSuperCalcModule(Value);
    }
    void DoLoadFromRegistry() override {
        Steps << QStringLiteral("base");
        TFormFluvonMainActValve::DoLoadFromRegistry();
    }

    // Grows with every binding and base step for the life of the window. A later
    // SetSuperCalcModule appends another "bind", so order checks look at the first occurrence.
    QStringList Steps;
    // Its return value becomes the result of the dialog: QDialog::Accepted takes the settings
    // over, QDialog::Rejected drops them. Left empty, the dialog counts as cancelled.
    std::function<int(TFormEditODCOptions&)> OnODCOptions;

protected:
    // Takes the place of the modal run: the dialog arrives filled by the window and goes back to
    // it with this result, so no test waits for a person.
    int ExecuteODCOptions(TFormEditODCOptions& Dialog) override {
        return OnODCOptions ? OnODCOptions(Dialog) : QDialog::Rejected;
    }
};

// Makes the probe the way the program makes its windows. The pointer from Create is cast down to
// TProbeWindow without a check, so this info has to stay the one of the probe class.
const TClassInfo cProbeInfo =
    UModuleWindowPages::WindowClassInfo<TProbeWindow>(QStringLiteral("TProbeActValveWindow"));

// Gives each test a window of its own with the document switched off. A test sets the values by
// hand, calls the window's handler itself and then reads the fields or the chart.
class ActValveWindow : public ::testing::Test {
protected:
    // Create(nullptr) gives the window no parent, so the unique_ptr is its sole owner. A missing
    // document ends the set-up with a fatal failure, and GoogleTest then skips the test body.
    void SetUp() override {
        Window.reset(static_cast<TProbeWindow*>(cProbeInfo.Create(nullptr)));
        Doc = Window->GetSCM();
        ASSERT_NE(Doc, nullptr);
        // The tests set the values the handlers read; nothing recalculates.
        Doc->SetActive(false);
    }
    // A test may already have destroyed the window itself; resetting the empty pointer again does
    // nothing.
    void TearDown() override { Window.reset(); }

    // Marks the parameter as user input and stores the number. With the document inactive nothing
    // else follows: the window and the chart learn of it when the test calls a handler.
    static void Set(TCalcParameter* P, Extended Value) {
        P->SetInputState(isUser);
        P->SetValue(Value);
    }
    // Reads the program-wide pointer anew at each call, so it yields null once the chart has gone.
    // With two windows open a single pointer cannot name both charts; that test asks each window
    // for its AVChart().
    TFormAVChart* Chart() const { return fAVChart::fFormAVChart; }
    // The navigation offers the page.
    bool Offered(QWidget* Page) const {
        // A page without a group in the navigation yields null here and counts as not offered, the
        // same as a group that is hidden.
        const TNavBarGroup* group = Window->dxNavBarGroups->GroupOfPage(Page);
        return group && group->Visible;
    }

    // Owns the window and through it the document, which is a child object of the window. Doc
    // below is only borrowed and must not be used after Window.reset().
    std::unique_ptr<TProbeWindow> Window;
    TSCMActValve* Doc = nullptr;
};

} // namespace

// The registry, the table of calculation kinds and the class itself have to hand out the same
// TClassInfo object; the comparison is by address, so an equal copy would not do.
TEST(ActValveWindowClass, IsRegisteredAndMadeFromItsKind) {
    const TClassInfo* info = TFormFluvonMainActValve::ClassInfo();
    EXPECT_EQ(ClassRegistry::GetClass(QStringLiteral("TFormFluvonMainActValve")), info);
    EXPECT_EQ(CalcTypes::CalcFormClass(ckActValve), info);
    QWidget owner;
    // The window has two owners here, the pointer and its Qt parent. It is declared after owner
    // and so destroyed first, which takes it off the parent's list of children before the parent
    // deletes what is left.
    std::unique_ptr<TFormFluvonMain> window(FFluvon::CreateModuleWindow(ckActValve, &owner));
    ASSERT_NE(qobject_cast<TFormFluvonMainActValve*>(window.get()), nullptr);
    EXPECT_EQ(window->parent(), &owner);
    EXPECT_EQ(window->SuperCalcModule(), window->findChild<TSCMActValve*>());
}

TEST_F(ActValveWindow, AfterCreationTheChartIsTheProgramsOneAndGoesWithTheWindow) {
    ASSERT_FALSE(Window->Steps.isEmpty());
    EXPECT_EQ(Window->Steps.first(), "bind");
    // indexOf gives -1 for a missing entry. As "bind" stands at 0, the comparison also fails if
    // the base step was not run at all.
    EXPECT_LT(Window->Steps.indexOf("bind"), Window->Steps.indexOf("base"));
    EXPECT_EQ(Window->SuperCalcModule(), Window->SCMActValve);

    EXPECT_DOUBLE_EQ(Window->GetPrintGraphicsScaleFactor(), 2.82);
    EXPECT_FALSE(Window->ActualizeDisabled());
    // Switched on when made, the document has calculated once: the window
    // shows the layout of the drive medium it starts with.
    EXPECT_EQ(Window->SelectedDriveMedium(), drPneumatic);
    // Nothing was set by the test yet: the pneumatic layout comes from the calculation made during
    // creation, before SetUp switched the document off.
    EXPECT_FALSE(Window->AutoAlignGroupBoxActuatorDataSheet->Invisible());
    EXPECT_TRUE(Window->AutoAlignGroupBoxEActuator->Invisible());
    EXPECT_EQ(Window->AutoAlignGroupBoxEActuator->Caption(), "Elektrischer Antrieb");
    ASSERT_NE(Chart(), nullptr);
    // The parent makes the chart go with the window. A child widget would normally be drawn inside
    // its parent, so the next check makes sure it is still a top-level window.
    EXPECT_EQ(Chart()->parent(), Window.get());
    EXPECT_TRUE(Chart()->isWindow()) << "the chart is a window of its own";
    EXPECT_EQ(Chart()->HelpFileName(), Window->HelpFileName());
    EXPECT_EQ(Window->HelpFileName(), "ActuatedValve.chm");
    // A document bound anew hands the chart its help file again.
    Chart()->SetHelpFileName(QStringLiteral("Other.chm"));
    // Binds the same document a second time. The chart was given another help file just before, so
    // the right name can only come from this call.
    Window->SetSuperCalcModule(Doc);
    EXPECT_EQ(Chart()->HelpFileName(), "ActuatedValve.chm");
    // The characteristics command shows the chart.
    Window->ShowGraphics(false);
    EXPECT_TRUE(Chart()->isVisible());

    // QPointer turns null when the object is deleted, which shows the destruction without touching
    // freed memory. The program-wide pointer is checked apart, because it has to be cleared by the
    // code itself.
    QPointer<TFormAVChart> chart = Chart();
    Window.reset();
    EXPECT_TRUE(chart.isNull());
    EXPECT_EQ(fAVChart::fFormAVChart, nullptr);
}

// Two windows at once: each feeds a chart of its own, and the first one
// closing leaves the second one's chart in place.
TEST_F(ActValveWindow, EachWindowFeedsItsOwnChartWhichGoesWithIt) {
    QPointer<TFormAVChart> first = Window->AVChart();
    ASSERT_FALSE(first.isNull());
    std::unique_ptr<TProbeWindow> second(static_cast<TProbeWindow*>(cProbeInfo.Create(nullptr)));
    QPointer<TFormAVChart> secondChart = second->AVChart();
    ASSERT_FALSE(secondChart.isNull());
    EXPECT_NE(first, secondChart);
    EXPECT_EQ(secondChart->parent(), second.get());

    // The second window does not pass through SetUp, so its document has to be switched off here
    // for the values to stay as they are set.
    TSCMActValve* doc2 = second->GetSCM();
    doc2->SetActive(false);
    // Both documents are filled before either window refreshes. If the windows shared one chart,
    // the second refresh would leave 400 in it and the check for 250 would fail.
    Set(doc2->MAST(), 400);
    Set(Doc->MAST(), 250);
    Window->SCMActValveAfterLastCalculate();
    second->SCMActValveAfterLastCalculate();
    EXPECT_EQ(double(first->MAST()), 250.0);
    EXPECT_EQ(double(secondChart->MAST()), 400.0);

    // Takes the first document along, so from here on only doc2 may be used.
    Window.reset();
    EXPECT_TRUE(first.isNull());
    ASSERT_FALSE(secondChart.isNull()) << "the second window's chart stays";
    // A value other than the earlier 400, so the check below shows that the second window still
    // feeds its chart and does not merely find the old number there.
    Set(doc2->MAST(), 410);
    second->SCMActValveAfterLastCalculate();
    EXPECT_EQ(double(secondChart->MAST()), 410.0);
    second->ShowGraphics(false);
    EXPECT_TRUE(secondChart->isVisible());
    second.reset();
    EXPECT_TRUE(secondChart.isNull());
}

TEST_F(ActValveWindow, PagesActionsAndMenus) {
    QTabWidget* pages = Window->PageControlDialog;
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(0), "Auslegung und Auswahl");
    EXPECT_EQ(pages->tabText(1), "Datenblatt");
    EXPECT_EQ(pages->currentWidget(), Window->cxTabSheetSizing);
    EXPECT_EQ(Window->ActionSelectValve->text(), "Ventil auswaehlen");
    EXPECT_EQ(Window->ActionSelectActuator->text(), "Antrieb auswaehlen");
    EXPECT_EQ(Window->ActionEditODCOptions->text(), "ODC-Einstellungen...");
    QAction* chars = Window->FrameAction(QStringLiteral("ActionCharacteristics"));
    ASSERT_NE(chars, nullptr);
    EXPECT_TRUE(chars->isVisible());
    // Valve, actuator and characteristics, then the settings in a group of
    // their own, in the tool bar and in "Berechnen".
    const QList<QAction*> bar = Window->Bar(QStringLiteral("Standard"))->actions();
    const qsizetype valve = bar.indexOf(Window->ActionSelectValve);
    // Covers two cases at once: -1 when the command is missing from the bar, and 0 when nothing
    // stands before it. Either would make the index valve - 1 invalid.
    ASSERT_GE(valve, 1);
    EXPECT_TRUE(bar.at(valve - 1)->isSeparator());
    // value() gives null past the end of the list, so a bar that ends too early fails this
    // comparison instead of reading out of range.
    EXPECT_EQ(bar.value(valve + 1), Window->ActionSelectActuator);
    EXPECT_EQ(bar.value(valve + 2), chars);
    EXPECT_TRUE(bar.value(valve + 3)->isSeparator());
    EXPECT_EQ(bar.value(valve + 4), Window->ActionEditODCOptions);
    const QList<QAction*> menu = Window->SubMenu(QStringLiteral("Berechnen"))->actions();
    // The checks below read the entries 0 to 5 with at(), which needs the index to exist.
    ASSERT_GE(menu.size(), 6);
    EXPECT_EQ(menu.at(0), Window->ActionSelectValve);
    EXPECT_EQ(menu.at(1), Window->ActionSelectActuator);
    EXPECT_EQ(menu.at(2), chars);
    EXPECT_TRUE(menu.at(3)->isSeparator());
    EXPECT_EQ(menu.at(4), Window->ActionEditODCOptions);
    EXPECT_TRUE(menu.at(5)->isSeparator());
}

TEST_F(ActValveWindow, TheDataSheetShowsTheGroupOfTheRequestedDriveMedium) {
    // After creation the window has shown no medium: drNA hides both
    // groups at once.
    struct TStep {
        // Actuator and Electric tell which data-sheet group has to be visible; at most one of them
        // is true in a step.
        teavDrive Medium;
        bool Actuator, Electric;
    };
    // The order matters, since the window may react to a change only. Hydraulic comes twice to
    // show that an unchanged medium keeps its group, and the last two steps go through drNA to
    // electric to show a group coming back after both were hidden.
    const TStep steps[] = {
        {drNA, false, false},       {drPneumatic, true, false}, {drElectric, false, true},
        {drHydraulic, true, false}, {drHydraulic, true, false}, {drNA, false, false},
        {drElectric, false, true},
    };
    // s has to stay a reference into the array: the distance of its address from steps is the
    // index printed with a failure. A copy would make that number meaningless.
    for (const TStep& s : steps) {
        Doc->DesDriveMedium()->SetSwitchStatus(s.Medium);
        Window->SCMActValveAfterLastCalculate();
        const int line = int(&s - steps);
        EXPECT_EQ(Window->SelectedDriveMedium(), s.Medium) << line;
        EXPECT_EQ(!Window->AutoAlignGroupBoxActuatorDataSheet->Invisible(), s.Actuator) << line;
        EXPECT_EQ(!Window->AutoAlignGroupBoxEActuator->Invisible(), s.Electric) << line;
        EXPECT_EQ(Chart()->DesDriveMedium(), s.Medium) << line;
    }
}

TEST_F(ActValveWindow, ACalculationOfTheDocumentReachesTheWindow) {
    // Set while the document is still off, so that the later switch to electric is a real change
    // whatever the starting medium was.
    Doc->DesDriveMedium()->SetSwitchStatus(drPneumatic);
    Doc->SetActive(true);
    // No handler is called by hand here. The change makes the active document calculate, and the
    // end of that calculation has to reach the window and its chart.
    Doc->DesDriveMedium()->SetSwitchStatus(drElectric);
    EXPECT_EQ(Window->SelectedDriveMedium(), drElectric);
    EXPECT_FALSE(Window->AutoAlignGroupBoxEActuator->Invisible());
    EXPECT_TRUE(Window->AutoAlignGroupBoxActuatorDataSheet->Invisible());
    EXPECT_EQ(Chart()->DesDriveMedium(), drElectric);
    Doc->SetActive(false);
}

TEST_F(ActValveWindow, TheFailSafeDirectionChoosesTheBreakAwayFields) {
    // The entries of open, close and items belong together by index: open[2] and close[2] are both
    // fields of "STRbaEnd".
    const TCalcNumContainer* const open[] = {
        Window->CalcNumContainerSTRbaFO, Window->CalcNumContainerATRbaFO,
        Window->CalcNumContainerSTRbaEndFO, Window->CalcNumContainerATRbaEndFO};
    const TCalcNumContainer* const close[] = {
        Window->CalcNumContainerSTRbaFC, Window->CalcNumContainerATRbaFC,
        Window->CalcNumContainerSTRbaEndFC, Window->CalcNumContainerATRbaEndFC};
    const char* const items[] = {"STRba", "ATRba", "STRbaEnd", "ATRbaEnd"};
    for (int i = 0; i < 4; ++i) {
        // Two different fields stand for one and the same item of the document, one for each
        // direction. The direction decides which of them is seen; the item does not change.
        EXPECT_EQ(open[i]->CalcItemName(), items[i]);
        EXPECT_EQ(close[i]->CalcItemName(), items[i]);
        EXPECT_NE(open[i], close[i]);
    }
    struct TCase {
        int32_t FailSafe;
        bool Open;
    };
    // fsFO and fsDARight show the open fields. The other states, including fsUndef and -1, fall to
    // the close fields, so one set is in view in every case. For fsDARight, open[i] has
    // Invisible() false and close[i] true. fsFO is repeated after fsUndef to show the way back.
    for (const TCase c :
         {TCase{fsFO, true}, TCase{fsFC, false}, TCase{fsDARight, true}, TCase{fsDALeft, false},
          TCase{fsUndef, false}, TCase{fsFO, true}, TCase{-1, false}}) {
        Doc->FailSafe()->SetSwitchStatus(c.FailSafe);
        Window->SCMActValveAfterLastCalculate();
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(open[i]->Invisible(), !c.Open) << c.FailSafe << " " << items[i];
            EXPECT_EQ(close[i]->Invisible(), c.Open) << c.FailSafe << " " << items[i];
        }
    }
}

TEST_F(ActValveWindow, ShowDataSheetTakesThePageInAndOut) {
    QWidget* sheet = Window->cxTabSheetData;
    Window->SCMActValveAfterLastCalculate();
    ASSERT_TRUE(Offered(sheet));
    EXPECT_EQ(Window->CalcCheckBoxShowDataSheet->objectName(), "CalcCheckBoxShowDataSheet");
    // The page is offered at the start, so beginning with false makes every pass a real change.
    // The last pass leaves the page in view, which the check after the loop relies on.
    for (bool on : {false, true, false, true}) {
        Doc->ShowDataSheet()->SetChecked(on);
        // The handler reads the state from the document, not from the check box, so the document
        // has to be set first.
        Window->CalcCheckBoxShowDataSheetSwitchChanged();
        EXPECT_EQ(Window->PageList()->GetPageVisible(sheet), on);
        // The sizing page stays in the count: 2 pages with the data sheet, 1 without it.
        EXPECT_EQ(Window->PageList()->GetVisiblePageCount(), on ? 2 : 1);
        EXPECT_EQ(Offered(sheet), on);
        EXPECT_TRUE(Offered(Window->cxTabSheetSizing));
    }
    // The check box reports its switch to the window.
    Doc->ShowDataSheet()->SetChecked(false);
    // The callback is called as the check box would call it. The page was still offered after the
    // loop, so its disappearance shows that the callback leads to the window's handler.
    ASSERT_TRUE(Window->CalcCheckBoxShowDataSheet->OnSwitchChanged);
    Window->CalcCheckBoxShowDataSheet->OnSwitchChanged(Window->CalcCheckBoxShowDataSheet);
    EXPECT_FALSE(Offered(sheet));
}

TEST_F(ActValveWindow, ReturnDoesNotLeaveTheFirstPage) {
    struct TCase {
        TEJumpAction Action;
        int32_t Source;
        bool Wanted;
    };
    // Among these cases Return is refused on page 0 alone; Tab, the page keys and the mouse wheel
    // may leave that page, and Return may leave page 1.
    const TCase cases[] = {
        {jaReturn, 0, false},       {jaTab, 0, true},        {jaNextPage, 0, true},
        {jaNextImportant, 0, true}, {jaMouseWheel, 0, true}, {jaReturn, 1, true},
        {jaTab, 1, true},
    };
    for (const TCase& c : cases) {
        // With two pages the target is the other one: 1 - 0 gives 1 and 1 - 1 gives 0.
        EXPECT_EQ(Window->WantChangePage(c.Action, c.Source, 1 - c.Source), c.Wanted)
            << int(c.Action) << " " << c.Source;
        // The window's page list asks the window.
        EXPECT_EQ(Window->PageList()->WantChangePage(c.Action, c.Source, 1 - c.Source), c.Wanted);
    }
}

TEST_F(ActValveWindow, TheChartReceivesTheDocumentsValuesAfterEachCalculation) {
    const int32_t kNm = TCalcUnits(qTorque).UnitNoByName(QStringLiteral("kN·m"));
    // A number above 0 is required so that the later check of the chart's TorqueUnitNo cannot be
    // met by a plain zero.
    ASSERT_GT(kNm, 0);
    // The chart has one unit for its torques, and the window takes it from STS. Changing it here
    // has to show up as TorqueUnitNo after the refresh.
    Doc->STS()->ChangeUnit(kNm, false);
    Doc->DesDriveMedium()->SetSwitchStatus(drHydraulic);
    Doc->DesDutyClass()->SetSwitchStatus(dcModulating);
    Doc->FailSafe()->SetSwitchStatus(fsDALeft);
    Doc->AType()->SetSwitchStatus(atScotchYoke);
    Doc->ConsiderStallTorque()->SetChecked(false);
    // Ties a parameter of the document to the getter and the setter of the chart that belong to
    // it, so the loops below can fill, clear and compare every pair alike.
    struct TValue {
        TCalcParameter* Item;
        Extended (TFormAVChart::*Read)() const;
        void (TFormAVChart::*Write)(Extended);
        Extended Value;
    };
    // The numbers all differ, so two values handed over crosswise would be noticed. Some names
    // differ between the two sides: MaxFlangeTorque goes to MaxFL, Theta to ThetaO and ThetaEnd to
    // ThetaC. 8 and 82 lie within the bounds of the angles, otherwise they would arrive as none.
    const TValue values[] = {
        {Doc->ETorqueMin(), &TFormAVChart::ETorqueMin, &TFormAVChart::SetETorqueMin, 11},
        {Doc->ETorqueMax(), &TFormAVChart::ETorqueMax, &TFormAVChart::SetETorqueMax, 12},
        {Doc->ETorqueRun(), &TFormAVChart::ETorqueRun, &TFormAVChart::SetETorqueRun, 13},
        {Doc->ETorqueStall(), &TFormAVChart::ETorqueStall, &TFormAVChart::SetETorqueStall, 14},
        {Doc->ETorquePreSet(), &TFormAVChart::ETorquePreSet, &TFormAVChart::SetETorquePreSet, 15},
        {Doc->STS(), &TFormAVChart::STS, &TFormAVChart::SetSTS, 100},
        {Doc->STR(), &TFormAVChart::STR, &TFormAVChart::SetSTR, 60},
        {Doc->STE(), &TFormAVChart::STE, &TFormAVChart::SetSTE, 50},
        {Doc->STSmax(), &TFormAVChart::STSmax, &TFormAVChart::SetSTSmax, 101},
        {Doc->STRmax(), &TFormAVChart::STRmax, &TFormAVChart::SetSTRmax, 81},
        {Doc->STEmax(), &TFormAVChart::STEmax, &TFormAVChart::SetSTEmax, 71},
        {Doc->ATS(), &TFormAVChart::ATS, &TFormAVChart::SetATS, 90},
        {Doc->ATR(), &TFormAVChart::ATR, &TFormAVChart::SetATR, 70},
        {Doc->ATE(), &TFormAVChart::ATE, &TFormAVChart::SetATE, 80},
        {Doc->ATSmax(), &TFormAVChart::ATSmax, &TFormAVChart::SetATSmax, 95},
        {Doc->ATRmax(), &TFormAVChart::ATRmax, &TFormAVChart::SetATRmax, 75},
        {Doc->ATEmax(), &TFormAVChart::ATEmax, &TFormAVChart::SetATEmax, 85},
        {Doc->STSReq(), &TFormAVChart::STSReq, &TFormAVChart::SetSTSReq, 40},
        {Doc->STRReq(), &TFormAVChart::STRReq, &TFormAVChart::SetSTRReq, 20},
        {Doc->STEReq(), &TFormAVChart::STEReq, &TFormAVChart::SetSTEReq, 30},
        {Doc->ATSReq(), &TFormAVChart::ATSReq, &TFormAVChart::SetATSReq, 45},
        {Doc->ATRReq(), &TFormAVChart::ATRReq, &TFormAVChart::SetATRReq, 25},
        {Doc->ATEReq(), &TFormAVChart::ATEReq, &TFormAVChart::SetATEReq, 35},
        {Doc->MAST(), &TFormAVChart::MAST, &TFormAVChart::SetMAST, 400},
        {Doc->MaxFlangeTorque(), &TFormAVChart::MaxFL, &TFormAVChart::SetMaxFL, 300},
        {Doc->Theta(), &TFormAVChart::ThetaO, &TFormAVChart::SetThetaO, 8},
        {Doc->ThetaEnd(), &TFormAVChart::ThetaC, &TFormAVChart::SetThetaC, 82},
    };
    for (const TValue& v : values)
        Set(v.Item, v.Value);
    // The chart was given other values meanwhile.
    TFormAVChart* chart = Chart();
    // Clears the chart so that nothing left from the calculation at creation can pass for a value
    // handed over now.
    for (const TValue& v : values)
        (chart->*v.Write)(0);
    // Draws the zeros, so that the points kept in before belong to the cleared chart. Without this
    // step the later comparison would be made against an older curve.
    chart->ActualizeValues();
    const QList<QPointF> before = chart->SeriesTopVT()->points();
    Window->SCMActValveAfterLastCalculate();
    for (const TValue& v : values)
        EXPECT_EQ(double((chart->*v.Read)()), double(v.Value)) << v.Item->Name().toStdString();
    EXPECT_EQ(chart->DesDriveMedium(), drHydraulic);
    EXPECT_EQ(chart->DesDutyClass(), dcModulating);
    EXPECT_EQ(chart->FailSafe(), fsDALeft);
    EXPECT_EQ(chart->AType(), atScotchYoke);
    EXPECT_FALSE(chart->ConsiderStall());
    EXPECT_EQ(chart->TorqueUnitNo(), kNm);
    // The chart redrew the valve's required torques from the values.
    EXPECT_GT(chart->SeriesTopVT()->count(), 0);
    EXPECT_NE(chart->SeriesTopVT()->points(), before);

    // Angles outside their bounds, or none, reach the chart as none; the
    // stored torques as they stand.
    struct TAngles {
        Extended Theta, ThetaEnd;
        bool ThetaShown, ThetaEndShown;
    };
    // The two angles are judged independently: a missing Theta does not keep the 60 of ThetaEnd
    // from the chart, and 30 passes beside a missing ThetaEnd. In the first case 0.5 is too small
    // and 95 too large, so neither arrives.
    for (const TAngles& a :
         {TAngles{0.5, 95, false, false}, TAngles{MathUtil::NA(), 60, false, true},
          TAngles{30, MathUtil::NA(), true, false}}) {
        Set(Doc->Theta(), a.Theta);
        Set(Doc->ThetaEnd(), a.ThetaEnd);
        Window->SCMActValveAfterLastCalculate();
        EXPECT_EQ(IsNA(chart->ThetaO()), !a.ThetaShown) << double(a.Theta);
        EXPECT_EQ(IsNA(chart->ThetaC()), !a.ThetaEndShown) << double(a.ThetaEnd);
        if (a.ThetaShown) {
            EXPECT_EQ(double(chart->ThetaO()), double(a.Theta));
        }
    }
    // The switch was off in the refresh before. Here ActualizeCharts is called directly, which
    // shows that it carries the switch without the handler of the calculation.
    Doc->ConsiderStallTorque()->SetChecked(true);
    Window->ActualizeCharts();
    EXPECT_TRUE(chart->ConsiderStall());
}

TEST_F(ActValveWindow, WhileActualizeIsDisabledTheChartIsLeftAlone) {
    TFormAVChart* chart = Chart();
    Set(Doc->MAST(), 100);
    Window->ActualizeCharts();
    // Makes sure that the chart follows while the flag is clear; otherwise the 100 expected below
    // would prove nothing about the disabled state.
    ASSERT_EQ(double(chart->MAST()), 100);

    Window->SetActualizeDisabled(true);
    EXPECT_TRUE(Window->ActualizeDisabled());
    Set(Doc->MAST(), 200);
    // Both ways to the chart are tried, the handler of the calculation and the direct call, since
    // both have to respect the flag.
    Window->SCMActValveAfterLastCalculate();
    Window->ActualizeCharts();
    EXPECT_EQ(double(chart->MAST()), 100) << "nothing while disabled";
    // Clearing the flag refills once.
    Window->SetActualizeDisabled(false);
    EXPECT_EQ(double(chart->MAST()), 200);
    // Only the change from disabled refills: a value the chart was given by
    // someone else stays.
    chart->SetMAST(1);
    // The flag is already clear, so this call changes nothing. The document still holds 200; had
    // the call refilled the chart, the 1 would be gone.
    Window->SetActualizeDisabled(false);
    EXPECT_EQ(double(chart->MAST()), 1);
    // Setting the flag does not refill either. Only clearing it afterwards brings the 200 of the
    // document back.
    Window->SetActualizeDisabled(true);
    EXPECT_EQ(double(chart->MAST()), 1);
    Window->SetActualizeDisabled(false);
    EXPECT_EQ(double(chart->MAST()), 200);
}

TEST_F(ActValveWindow, TheSelectCommandsRunTheirComponentByDriveMedium) {
    struct TCase {
        teavDrive Medium;
        int Actuator, Electric;
    };
    // Runs() counts over the life of a component, so the expected numbers are running sums.
    // Through the four media they go 0/0, 1/0, 2/0 and 2/1 for actuator and electric.
    int actuator = 0, electric = 0;
    int shown = 0;
    // Stands in for the modal display and returns its result. The hook refers to local counters of
    // this test, so it must not be called once the body has ended.
    Window->DSelActValve1->OnShowModal = [&](TFormSelActValve& Form) {
        ++shown;
        EXPECT_EQ(Form.SuperCalcModule(), Doc);
        return int(QDialog::Rejected);
    };
    int electricShown = 0;
    Window->DSelEActValve1->OnShowModal = [&](TFormSelEActValve& Form) {
        ++electricShown;
        EXPECT_EQ(Form.SuperCalcModule(), Doc);
        // The component gives access to its form while it is shown; after the run the same getter
        // has to return null.
        EXPECT_EQ(Window->DSelEActValve1->FormSelEActValve(), &Form);
        return int(QDialog::Rejected);
    };
    int valveShown = 0;
    Window->DSelAVValve1->OnShowModal = [&](TFormSelAVValve& Form) {
        ++valveShown;
        EXPECT_EQ(Form.SuperCalcModule(), Doc);
        EXPECT_TRUE(Form.Initialized());
        return int(QDialog::Rejected);
    };
    for (const TCase c : {TCase{drNA, 0, 0}, TCase{drPneumatic, 1, 0}, TCase{drHydraulic, 1, 0},
                          TCase{drElectric, 0, 1}}) {
        Doc->DesDriveMedium()->SetSwitchStatus(c.Medium);
        Window->ActionSelectActuator->trigger();
        actuator += c.Actuator;
        electric += c.Electric;
        EXPECT_EQ(Window->DSelActValve1->Runs(), actuator) << int(c.Medium);
        EXPECT_EQ(Window->DSelEActValve1->Runs(), electric) << int(c.Medium);
        EXPECT_TRUE(Window->ActionSelectActuator->isEnabled());
    }
    // None of the four runs of the actuator command, drNA included, may have touched the valve
    // selection.
    EXPECT_EQ(Window->DSelAVValve1->Runs(), 0);
    Window->ActionSelectValve->trigger();
    EXPECT_EQ(Window->DSelAVValve1->Runs(), 1);
    EXPECT_EQ(Window->DSelActValve1->Runs(), 2);
    // The pneumatic and hydraulic runs opened the selection form, the valve
    // command the valve selection.
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(electricShown, 1);
    EXPECT_EQ(valveShown, 1);
    // Each form lived for its run only.
    EXPECT_EQ(Window->DSelEActValve1->FormSelEActValve(), nullptr);
    EXPECT_EQ(Window->DSelActValve1->FormSelActValve(), nullptr);
    EXPECT_EQ(Window->DSelAVValve1->FormSelAVValve(), nullptr);
    // The components of the fields: captions and items.
    EXPECT_EQ(Window->DSelAVValve1->GetCaption(), "Ventilauswahl");
    EXPECT_EQ(Window->DSelActValve1->GetCaption(), "Antriebauswahl");
    EXPECT_EQ(Window->DSelEActValve1->CalcItems(),
              (QStringList{"EAManufacturer", "EASeries", "EAModelName", "EAModel"}));
    EXPECT_EQ(Window->DSelActValve1->CalcItems(), (QStringList{"AManufacturer", "AModel"}));
    EXPECT_EQ(Window->DSelAVValve1->CalcItems(), QStringList{"VManufacturer"});
    // The three components are of different classes. The casts to their common base give the list
    // a single type to loop over.
    for (TCustomDSelActValve* d : {static_cast<TCustomDSelActValve*>(Window->DSelAVValve1),
                                   static_cast<TCustomDSelActValve*>(Window->DSelActValve1),
                                   static_cast<TCustomDSelActValve*>(Window->DSelEActValve1)}) {
        EXPECT_TRUE(d->ForceDropDownButton());
        EXPECT_EQ(d->SuperCalcModule(), Doc);
    }
}

TEST_F(ActValveWindow, TheSelectCommandsAreDisabledDuringTheRunAndComeBackAfterAFailure) {
    struct TCase {
        const char* Name;
        QAction* Action;
        TCustomDSelActValve* Dialog;
        teavDrive Medium;
        // Whether the window keeps the chart from refreshing during the run. The two actuator
        // selections do so, the valve selection does not.
        bool HoldsChart;
    };
    // The same actuator command stands here twice; the drive medium set before the trigger decides
    // which of the two components runs.
    const TCase cases[] = {
        {"valve", Window->ActionSelectValve, Window->DSelAVValve1, drPneumatic, false},
        {"actuator", Window->ActionSelectActuator, Window->DSelActValve1, drPneumatic, true},
        {"electric", Window->ActionSelectActuator, Window->DSelEActValve1, drElectric, true},
    };
    TFormAVChart* chart = Chart();
    for (const TCase& c : cases) {
        for (bool fails : {false, true}) {
            Doc->DesDriveMedium()->SetSwitchStatus(c.Medium);
            // Puts 100 into the document and the chart before every run, so the 250 found
            // afterwards must stem from the refresh belonging to this run.
            Set(Doc->MAST(), 100);
            Window->ActualizeCharts();
            bool ran = false;
            c.Dialog->OnRun = [&](QObject* Sender) {
                ran = true;
                EXPECT_EQ(Sender, c.Action) << c.Name;
                EXPECT_FALSE(c.Action->isEnabled()) << c.Name;
                EXPECT_EQ(Window->ActualizeDisabled(), c.HoldsChart) << c.Name;
                // The selection writes the document meanwhile.
                Set(Doc->MAST(), 250);
                if (fails) throw std::runtime_error("selection failed");
            };
            // The failure has to pass through the command to the caller, not be swallowed, and
            // still leave the command enabled and the chart released.
            if (fails) {
                EXPECT_THROW(c.Action->trigger(), std::runtime_error) << c.Name;
            } else {
                c.Action->trigger();
            }
            // The hook holds references to ran and fails of this pass and must be taken off before
            // they go out of scope.
            c.Dialog->OnRun = nullptr;
            EXPECT_TRUE(ran) << c.Name;
            EXPECT_TRUE(c.Action->isEnabled()) << c.Name << fails;
            EXPECT_FALSE(Window->ActualizeDisabled()) << c.Name << fails;
            // The document is inactive, so writing 250 alone would not reach the chart. The
            // command itself has to refresh it at the end, for the valve selection and after a
            // failure too.
            EXPECT_EQ(double(chart->MAST()), 250) << c.Name << " refreshed, failing " << fails;
        }
    }
}

TEST_F(ActValveWindow, TheCorrectionSettingsDialog) {
    TODCFSettings* settings = Doc->SSF()->GetODCFDescription();
    ASSERT_NE(settings, nullptr);
    // The document's settings hold 1.3 and the record of the seat material 1.7, so the dialog's
    // contents tell which of the two sources they came from.
    settings->SetFluidMethod(avcmSum);
    settings->FluidItem(tomSlurries)->SetFactor(1.3L);
    tActValveDescription* record = Doc->SeatMaterial()->GetActValveDescription();
    record->GetODCFSettings()->FluidItem(tomSlurries)->SetFactor(1.7L);

    for (bool found : {false, true}) {
        // The flag decides whether the dialog is given defaults from the record. The settings to
        // be edited come from the document in both passes.
        record->SetODCFFound(found);
        bool shown = false;
        Window->OnODCOptions = [&](TFormEditODCOptions& Dialog) {
            shown = true;
            EXPECT_EQ(Dialog.HelpFileName(), "ActuatedValve.chm");
            EXPECT_EQ(Dialog.parent(), nullptr);
            EXPECT_EQ(Dialog.ODCFFromDatabase(), found);
            EXPECT_EQ(double(Dialog.ODCFSettings()->FluidItem(tomSlurries)->Factor()), 1.3);
            if (found) {
                EXPECT_EQ(double(Dialog.DefaultODCFSettings()->FluidItem(tomSlurries)->Factor()),
                          1.7);
            }
            // The dialog has to edit a copy. If 2.5 reached the document in spite of the cancel,
            // the checks after the trigger would fail, and so would the 1.3 expected at the start
            // of the second pass.
            Dialog.ODCFSettings()->FluidItem(tomSlurries)->SetFactor(2.5L);
            Dialog.ODCFSettings()->SetFluidMethod(avcmMax);
            return QDialog::Rejected;
        };
        Window->ActionEditODCOptions->trigger();
        EXPECT_TRUE(shown);
        EXPECT_TRUE(Window->ActionEditODCOptions->isEnabled());
        // Cancel changes nothing.
        EXPECT_EQ(double(settings->FluidItem(tomSlurries)->Factor()), 1.3);
        EXPECT_EQ(settings->FluidMethod(), avcmSum);
    }

    // OK takes the dialog's settings into the document, which reloads them:
    // the document's factor of slurries follows.
    record->SetODCFFound(false);
    Doc->UseODCCorrection()->SetChecked(true);
    Doc->ODC_Slurries()->SetChecked(true);
    // Unlike the cancelled runs this part needs a calculating document: the value of ODCF_Slurries
    // is not set by the test and has to come out of the reload after OK.
    Doc->SetActive(true);
    Window->OnODCOptions = [](TFormEditODCOptions& Dialog) {
        Dialog.ODCFSettings()->FluidItem(tomSlurries)->SetFactor(2.5L);
        Dialog.ODCFSettings()->SetFluidMethod(avcmMax);
        return QDialog::Accepted;
    };
    Window->ActionEditODCOptions->trigger();
    EXPECT_EQ(double(settings->FluidItem(tomSlurries)->Factor()), 2.5);
    EXPECT_EQ(settings->FluidMethod(), avcmMax);
    EXPECT_EQ(double(Doc->ODCF_Slurries()->GetValue()), 2.5);
    Doc->SetActive(false);
}

TEST_F(ActValveWindow, TheTorqueGridsBindNetAndCorrectedTorques) {
    // In the order of the grid rows. Row 0 of a grid is the header, so rows[r] belongs to grid row
    // r + 1 and six items make seven rows.
    const char* const rows[] = {"BTO", "RTO", "ETO", "BTC", "RTC", "ETC"};
    for (TCalcControlGrid* grid : {Window->CalcControlGrid1, Window->CalcControlGrid2}) {
        const std::string name = grid->objectName().toStdString();
        EXPECT_EQ(grid->CalcItemTable(), Window->CalcItemTable1);
        ASSERT_EQ(grid->Rows().Count(), 7) << name;
        const TCcgRow* header = grid->Rows().Items(0);
        ASSERT_EQ(header->GetControlCount(), 2) << name;
        EXPECT_EQ(header->GetCalcControls(0)->property("Caption").toString(), "netto");
        EXPECT_EQ(header->GetCalcControls(1)->property("Caption").toString(), "ODCF-korrigiert");
        for (int r = 0; r < 6; ++r) {
            const QString item = QLatin1String(rows[r]);
            // The column comes first, then the row. For r = 0 this means "BTOnet" in column 0 and
            // "BTO" in column 1 of grid row 1.
            EXPECT_EQ(grid->GetCalcItemNames(0, r + 1), item + "net") << name;
            EXPECT_EQ(grid->GetCalcItemNames(1, r + 1), item) << name;
            // Besides the names, the binding itself is checked: the grid must have resolved each
            // name to the very item of this window's document.
            EXPECT_EQ(grid->GetCalcItems(0, r + 1), Doc->CalcItemByName(item + "net")) << name;
            EXPECT_EQ(grid->GetCalcItems(1, r + 1), Doc->CalcItemByName(item)) << name;
            const TCcgRow* row = grid->Rows().Items(r + 1);
            ASSERT_NE(row->ShortLabel, nullptr);
            EXPECT_EQ(row->ShortLabel->UserCaption(), item);
            for (int c = 0; c < 2; ++c) {
                // The cast gives null if the cell holds some other kind of control, which ends the
                // test before the cell is used.
                auto* cell = qobject_cast<TCalcNumContainer*>(row->GetCalcControls(c));
                ASSERT_NE(cell, nullptr) << name << " " << rows[r] << c;
                EXPECT_EQ(cell->CalcItemName(), c == 0 ? item + "net" : item);
            }
        }
    }
    const std::vector<TCitColumn>& columns = Window->CalcItemTable1->Columns();
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0].ColName, "NET");
    EXPECT_EQ(columns[1].ColName, "ODCF");
    EXPECT_EQ(columns[0].HeaderAlignment, ptiaRight);
    EXPECT_EQ(columns[1].HeaderAlignment, ptiaRight);
    // The data-sheet grid stands on the data sheet, the other on the sizing page.
    EXPECT_TRUE(Window->cxTabSheetData->isAncestorOf(Window->CalcControlGrid1));
    EXPECT_TRUE(Window->cxTabSheetSizing->isAncestorOf(Window->CalcControlGrid2));
}

TEST_F(ActValveWindow, ThePrintoutDrawsTheTorqueChartsIntoTheirRectangle) {
    Set(Doc->MAST(), 300);
    Set(Doc->STSReq(), 40);
    Set(Doc->ATSReq(), 45);
    Window->ActualizeCharts();
    // The rectangle the print engine reserves at the window's ratio.
    const int height = 1000;
    // At the ratio of 2.82 the image is about 2820 pixels wide for a height of 1000.
    const int width = int(height * Window->GetPrintGraphicsScaleFactor());
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage has undefined contents. The white ground is also what painted() compares with,
    // so without it every area could seem drawn on.
    image.fill(Qt::white);
    QPainter painter(&image);
    TFQPrintableMeta meta;
    meta.Rect = {0, 0, width, height};
    meta.Canvas = &painter;
    meta.PageWidth = width;
    meta.RealPageWidthMm = 400;
    EXPECT_TRUE(Window->PrintGraphics(&meta));
    // Ends the drawing on the image before its pixels are read.
    painter.end();
    // Both charts, side by side.
    auto painted = [&image](int From, int To) {
        // Looks at every third pixel in both directions and stops at the first one that is not
        // white; one drawn pixel is enough.
        for (int x = From; x < To; x += 3)
            for (int y = 0; y < image.height(); y += 3)
                if (image.pixel(x, y) != qRgb(255, 255, 255)) return true;
        return false;
    };
    // Ten pixels are left out at the outer edges and on both sides of the middle, so something
    // drawn there does not count. With a width of 2820 the halves are searched from 10 to 1400 and
    // from 1420 to 2810.
    EXPECT_TRUE(painted(10, width / 2 - 10));
    EXPECT_TRUE(painted(width / 2 + 10, width - 10));
    EXPECT_FALSE(Window->PrintGraphics(nullptr));
}

TEST_F(ActValveWindow, TheElectricSelectionHoldsTheChartForItsRunAlsoWhenItFails) {
    YRKComCtrls::SetMessageDlgHook([](YRKComCtrls::TMessageDlgContent&) { return mrOk; });
    // The message hook is shared by the whole program. The guard takes it off on every way out of
    // the test, a failed assertion included.
    const auto unhook = qScopeGuard([] { YRKComCtrls::SetMessageDlgHook({}); });
    TFormAVChart* chart = Chart();
    for (bool fails : {false, true}) {
        // The actuator command leads to the electric selection only for this medium.
        Doc->DesDriveMedium()->SetSwitchStatus(drElectric);
        Set(Doc->MAST(), 100);
        Window->ActualizeCharts();
        int shown = 0;
        Window->DSelEActValve1->OnShowModal = [&](TFormSelEActValve& Form) -> int {
            ++shown;
            EXPECT_EQ(Window->DSelEActValve1->FormSelEActValve(), &Form);
            EXPECT_TRUE(Window->ActualizeDisabled());
            // Two flags are held during the run, that of the window and that of the selection
            // component.
            EXPECT_TRUE(Window->DSelEActValve1->ActualizeDisabled());
            // The document changes; the window leaves the chart to the selection.
            Set(Doc->MAST(), 250);
            // Even a direct refresh must not get through: the document already holds 250 while the
            // chart keeps the 100 from before the run.
            Window->ActualizeCharts();
            EXPECT_EQ(double(chart->MAST()), 100) << fails;
            if (fails) throw std::runtime_error("selection failed");
            return int(QDialog::Rejected);
        };
        if (fails)
            EXPECT_THROW(Window->ActionSelectActuator->trigger(), std::runtime_error);
        else
            Window->ActionSelectActuator->trigger();
        EXPECT_EQ(shown, 1);
        // The form has to be gone after a failure as well, or the component would keep pointing to
        // it.
        EXPECT_EQ(Window->DSelEActValve1->FormSelEActValve(), nullptr) << fails;
        EXPECT_FALSE(Window->ActualizeDisabled()) << fails;
        // The end of the run refills the chart from the document.
        EXPECT_EQ(double(chart->MAST()), 250) << fails;
        // The hook refers to shown and fails of this pass, so it is removed before the next one
        // sets its own.
        Window->DSelEActValve1->OnShowModal = nullptr;
    }
}
