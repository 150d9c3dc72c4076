// The pages of the curve editor on the water case of the control-valve
// window: what OK gives, when it is offered, the snapshot the caller
// restores, the height limit and the pages' own fields.
#include "windows/controlvalves/fCustomEditCVCurves.h"
#include "windows/controlvalves/fEditCVCurves.h"
#include "windows/controlvalves/fEditCVCurvesValveData.h"

#include "tests/modules/controlvalves/AirInWaterDocument.h"
#include "tests/windows/controlvalves/CVWindowTestWindow.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Exceptions.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/CalcControlGrid.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "modules/controlvalves/SCMCVMixPhase.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Opens the curve editor's pages on a live control-valve document and checks what a page and the
// document do to each other. Initialize links a page to the document; a test then changes items
// through Param and Switch, behind the page's back, and reads the page's buttons, size and result.
// Restore puts back the values the page started from, so pages can follow one another on the same
// document. The fixture answers message boxes itself, and the last two tests also show pages, to
// take pictures and to type into the grid.
class CurveEditorPages : public ::testing::Test {
protected:
    // The hook goes in before the window is built, so a message raised while the window is created
    // or the case is entered is answered at once instead of waiting for a user.
    void SetUp() override {
        YRKComCtrls::SetMessageDlgHook([](YRKComCtrls::TMessageDlgContent&) { return mrOk; });
        window = std::make_unique<TCVTestWindow>();
        window->EnterLiquidCase();
    }
    // The window goes first, while boxes are still answered. The hook is static and would outlast
    // this test, so an empty function takes it out again.
    void TearDown() override {
        window.reset();
        YRKComCtrls::SetMessageDlgHook({});
    }
    // Gives null for an item of another class. The callers use the result at once, so the name
    // must be that of a parameter.
    TCalcParameter* Param(const char* Name) const {
        return qobject_cast<TCalcParameter*>(window->Item(Name));
    }
    TCalcSwitch* Switch(const char* Name) const {
        return qobject_cast<TCalcSwitch*>(window->Item(Name));
    }
    // The modal result the page's OK gives.
    static int OkResult(TFormCustomEditCVCurves& Page) {
        // -1 is neither Rejected (0) nor Accepted (1), so a result other than -1 must come from
        // the click. A disabled button ignores click() and leaves the -1.
        Page.setResult(-1);
        Page.ButtonOk->click();
        return Page.result();
    }

    // Pages are locals of the test bodies, so they are gone before TearDown destroys the document
    // they were linked to.
    std::unique_ptr<TCVTestWindow> window;
};

TEST_F(CurveEditorPages, OkWithoutACalculationGivesCancelExceptOnTheMediumAndValvePages) {
    const struct {
        // Builds the page only when its turn comes, after the page before it has been restored and
        // destroyed. The raw pointer is taken over by the unique_ptr in the loop.
        std::function<TFormCustomEditCVCurves*()> Make;
        bool Accepts;
    } pages[] = {
        {[] { return new TFormEditCVCurves1; }, false},
        {[] { return new TFormEditCVCurvesMedium; }, true},
        {[] { return new TFormEditCVCurvesValveData; }, true},
        {[] { return new TFormEditCVCurvesControl; }, false},
        {[] { return new TFormEditCVCurvesNoise; }, false},
        {[] { return new TFormEditCVCurvesResistor; }, false},
    };
    // The control and resistor pages switch their task on: with it on
    // already, opening them calculates nothing.
    Switch("RecommendChar")->SetChecked(true);
    Switch("UseResistors")->SetChecked(true);
    for (const auto& p : pages) {
        std::unique_ptr<TFormCustomEditCVCurves> page(p.Make());
        page->Initialize(window->Document, QStringLiteral("Kennlinie 1"));
        EXPECT_TRUE(page->InitOk());
        EXPECT_EQ(page->windowTitle(), QStringLiteral("Kennlinie 1"));
        // Flag and result are opposites: a page that reports its characteristic as calculated has
        // nothing to hand over and ends with Rejected, while the medium and valve pages report
        // false from the start and end with Accepted.
        EXPECT_EQ(page->CharIsCalculated(), !p.Accepts) << page->objectName().toStdString();
        EXPECT_EQ(OkResult(*page), p.Accepts ? QDialog::Accepted : QDialog::Rejected)
            << page->objectName().toStdString();
        // Undoes what opening this page changed, so the next page starts from the same document.
        page->Restore();
    }
    Switch("UseResistors")->SetChecked(false);
    // An entry calculates the document: OK then hands it over.
    TFormEditCVCurves1 points;
    points.Initialize(window->Document, QString());
    // The points page was in the loop's Rejected group. This one entry turns CharIsCalculated to
    // false and with it the result of OK to Accepted.
    Param("p2")->SetValue(5.5L);
    EXPECT_FALSE(points.CharIsCalculated());
    EXPECT_EQ(double(Param("NoOfValidOps")->GetCalcValue()), 1);
    EXPECT_EQ(OkResult(points), QDialog::Accepted);
}

TEST_F(CurveEditorPages, OkIsOfferedForOneToThreeValidPointsOnly) {
    TFormEditCVCurves1 page;
    page.Initialize(window->Document, QString());
    Param("qm")->SetValue(30000);
    ASSERT_EQ(double(Param("NoOfValidOps")->GetCalcValue()), 1);
    EXPECT_TRUE(page.ButtonOk->isEnabled());
    // No valid point: the outlet pressure above the inlet pressure.
    Param("p2")->SetValue(12);
    // The case has an inlet pressure of 10, so an outlet of 12 leaves no valid point and the open
    // page withdraws OK. Going back to 6 offers it again without a new Initialize.
    EXPECT_EQ(double(Param("NoOfValidOps")->GetCalcValue()), 0);
    EXPECT_FALSE(page.ButtonOk->isEnabled());
    Param("p2")->SetValue(6);
    EXPECT_TRUE(page.ButtonOk->isEnabled());
    // Three points of one plant.
    window->Document->BeginSetValues();
    for (const char* name : {"Use2ndOp", "Use3rdOp"}) Switch(name)->SetChecked(true);
    // Together with the first point (10 to 6) these give pressure drops of 4, 6 and 7.8 while the
    // flow falls from 30000 over 27000 to 15000. In each the outlet stays below the inlet, so all
    // three count as valid.
    const struct {
        const char* Name;
        Extended Value;
    } values[] = {{"P1Ap2", 10.6L}, {"p2Ap2", 4.6L}, {"QmAp2", 27000}, {"t1Ap2", 20},
                  {"P1Ap3", 11.2L}, {"p2Ap3", 3.4L}, {"QmAp3", 15000}, {"t1Ap3", 20}};
    for (const auto& v : values) Param(v.Name)->SetValue(v.Value);
    for (const char* name : {"Pv1Ap2", "Pv1Ap3"}) Param(name)->OverruleValue(0.02339L, false);
    window->Document->EndSetValues();
    ASSERT_EQ(double(Param("NoOfValidOps")->GetCalcValue()), 3);
    EXPECT_TRUE(page.ButtonOk->isEnabled());
    // Clearing the third point works through its switch: the count drops from 3 to 2, which is
    // still in the range that offers OK.
    page.ActionClearOp3->trigger();
    EXPECT_FALSE(Switch("Use3rdOp")->GetChecked());
    EXPECT_EQ(double(Param("NoOfValidOps")->GetCalcValue()), 2);
    EXPECT_TRUE(page.ButtonOk->isEnabled());
}

TEST_F(CurveEditorPages, ShowingAPageBeforeItsInitialisationRaises) {
    TFormEditCVCurvesNoise page;
    // Caught by hand because the text is checked too. It names the base class although the page is
    // the noise page. ADD_FAILURE reports the case where show() returns normally.
    try {
        page.show();
        ADD_FAILURE() << "shown without Initialize";
    } catch (const EAbort& E) {
        EXPECT_EQ(E.Message(), QStringLiteral("Init not performed (TFormCustomEditCVCurves)"));
    }
    EXPECT_FALSE(page.isVisible());
    // exec() shows the dialog as well and must raise before its event loop starts, or the test
    // would wait there for a user.
    EXPECT_THROW(page.exec(), EAbort);
    // The refused attempts leave the page usable: after Initialize the same object shows and
    // closes normally.
    page.Initialize(window->Document, QString());
    page.show();
    EXPECT_TRUE(page.isVisible());
    page.ButtonCancel->click();
    EXPECT_FALSE(page.isVisible());
    EXPECT_EQ(page.result(), QDialog::Rejected);
}

TEST_F(CurveEditorPages, RestoreReturnsToThePageStartAndLeavesAnOuterSnapshot) {
    TCustomSCM3ControlValves* d = window->Document;
    // An outer dialog (the plant system) holds its snapshot at p2 = 6.
    d->TakeSnapShot();
    // The way of p2 in this test: 6 in the outer snapshot, 5 when the page starts, 4 in the value
    // dialog's snapshot, 3.5 at the end. Restore must give 5 and the document's own snapshot 4.
    Param("p2")->SetValue(5);
    {
        TFormEditCVCurves1 page;
        page.Initialize(d, QString());
        Param("p2")->SetValue(4);
        // A value dialog opened from the page takes a snapshot of its own.
        d->TakeSnapShot();
        Param("p2")->SetValue(3.5L);
        // Goes back to the state at Initialize, not to the latest document snapshot, so the page
        // has to keep its starting values apart from the one the document holds.
        page.Restore();
        EXPECT_EQ(double(Param("p2")->GetValue()), 5);
    }
    // What the outer dialog holds is the value dialog's: the page did not
    // replace it.
    ASSERT_TRUE(d->RestoreFromSnapShot());
    EXPECT_EQ(double(Param("p2")->GetValue()), 4);
}

TEST_F(CurveEditorPages, TheHeightIsLimitedAndTheWidthTakesTheScrollBar) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // The offscreen screen is 800 x 600: three quarters are below the floor.
    if (screen->availableGeometry().height() == 600)
        EXPECT_EQ(TFormCustomEditCVCurves::HeightLimit(screen), 480);
    // With no screen the floor itself is the answer. It is the same 480 that wins over 450, three
    // quarters of 600.
    EXPECT_EQ(TFormCustomEditCVCurves::HeightLimit(nullptr), 480);
    TFormEditCVCurves1 points;
    points.Initialize(window->Document, QString());
    // The order matters: the group must be opened to its full height first, because the page
    // derives its own size from the group's. The alignment step is called directly, so no event
    // loop is needed.
    points.AutoAlignGroupBox->MoreDetails();
    points.AutoAlignGroupBoxAfterAlign();
    const int limit = TFormCustomEditCVCurves::HeightLimit(points.screen());
    ASSERT_GT(points.AutoAlignGroupBox->height(), limit) << "the grid needs more than the limit";
    EXPECT_EQ(points.height(), limit);
    const QMargins m = points.PanelGroup->layout()->contentsMargins();
    // The width the contents need: the group, a scaled allowance of 10 and the side margins. A
    // page cut at the limit adds the scroll bar's extent, or the bar would take its room from the
    // contents.
    const int bare = points.AutoAlignGroupBox->width() + points.Scale(10) + m.left() + m.right();
    EXPECT_EQ(points.width(), bare + points.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    // A small page keeps its own height and no scroll-bar room.
    TFormEditCVCurvesNoise noise;
    noise.Initialize(window->Document, QString());
    noise.AutoAlignGroupBoxAfterAlign();
    const QMargins n = noise.PanelGroup->layout()->contentsMargins();
    EXPECT_LT(noise.height(), limit);
    // Below the limit the height is the plain sum of allowance, button row, margins and group, and
    // the width carries no scroll bar extent.
    EXPECT_EQ(noise.height(), noise.Scale(10) + noise.PanelButtons->height() + n.top() + n.bottom() +
                                  noise.AutoAlignGroupBox->height());
    EXPECT_EQ(noise.width(),
              noise.AutoAlignGroupBox->width() + noise.Scale(10) + n.left() + n.right());
}

TEST_F(CurveEditorPages, TheResistorPageFollowsTheResistorSwitch) {
    TFormEditCVCurvesResistor page;
    page.Initialize(window->Document, QString());
    EXPECT_TRUE(Switch("UseResistors")->GetChecked()) << "the page switches the resistors on";
    // The page is never shown here, so isVisible() would be false in any case. isHidden() tells
    // whether the group itself was hidden.
    EXPECT_FALSE(page.GroupDetails->isHidden());
    Switch("UseResistors")->SetChecked(false);
    EXPECT_TRUE(page.GroupDetails->isHidden());
    EXPECT_FALSE(page.ActionCalcNRes->isEnabled());
    EXPECT_FALSE(page.ActionResOptimization->isEnabled());
    for (const QPushButton* button : page.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Widerstandszahl") ||
            button->text() == QStringLiteral("Grafische Optimierung"))
            EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
    Switch("UseResistors")->SetChecked(true);
    EXPECT_FALSE(page.GroupDetails->isHidden());
    // The switch was turned on by Initialize, yet Restore leaves it off. The starting values must
    // therefore be taken before the page touches the switch.
    page.Restore();
    EXPECT_FALSE(Switch("UseResistors")->GetChecked());
}

TEST_F(CurveEditorPages, TheControlPageSwitchesTheOptimisationOn) {
    // Off first, so that the state found after Initialize can only come from the page.
    Switch("RecommendChar")->SetChecked(false);
    TFormEditCVCurvesControl page;
    page.Initialize(window->Document, QString());
    EXPECT_TRUE(Switch("RecommendChar")->GetChecked());
    for (const char* name : {"LoopGainRatio", "RecommendChar", "Control", "ControlRange", "vDyn"})
        EXPECT_NE(page.ControlOf(QLatin1String(name)), nullptr) << name;
}

TEST_F(CurveEditorPages, TheTwoPhaseMediumPageShowsTheSecondFluid) {
    // Declared before the model that keeps a pointer to it, so it is destroyed after the model.
    TCalcMessageContainer container;
    TSCMCVMixPhase mix;
    mix.SetCalcMessages(&container);
    mix.SetActive(true);
    ASSERT_TRUE(ControlValveTest::SetAirInWater(mix));
    TFormEditCVCurves2Medium two;
    two.Initialize(&mix, QString());
    for (const char* name : {"Fluidname", "FluidnameV", "GasMixtureV", "ConcentrationV"})
        EXPECT_NE(two.ControlOf(QLatin1String(name)), nullptr) << name;
    // Closing unlinks the page, so this comes before the model is deactivated and loses its
    // message container.
    two.done(QDialog::Rejected);
    mix.SetActive(false);
    mix.SetCalcMessages(nullptr);
    TFormEditCVCurvesMedium one;
    one.Initialize(window->Document, QString());
    EXPECT_NE(one.ControlOf(QStringLiteral("Fluidname")), nullptr);
    // The one-phase page has a control for the first fluid only, which shows that the V items
    // above belong to the two-phase page.
    EXPECT_EQ(one.ControlOf(QStringLiteral("FluidnameV")), nullptr);
}

TEST_F(CurveEditorPages, TheValveDataPageHoldsItsFourGroups) {
    TFormEditCVCurvesValveData page;
    page.Initialize(window->Document, QString());
    for (TCustomAutoAlignGroupBox* group :
         {page.GroupUpstream, page.GroupDownstream, page.GroupValve, page.GroupSelection})
        ASSERT_NE(group, nullptr);
    for (const char* name : {"StraightUpstream", "NoDownstreamPipe", "kvs", "DNV", "ValveClass",
                             "HardClass", "VManufacturer", "ValveFromDatabase"})
        EXPECT_NE(page.ControlOf(QLatin1String(name)), nullptr) << name;
    // Closing unlinks the page: later changes of the document do not reach it.
    page.done(QDialog::Accepted);
    EXPECT_EQ(page.CalcSource1->GetLinkedCalcModule(), nullptr);
}

} // namespace

namespace {

// Each page as the user sees it; the operating points also as a picture.
TEST_F(CurveEditorPages, PictureOfTheOperatingPointsPage) {
    // An unset and an empty variable both count as empty and lead to the folder under the
    // temporary directory. mkpath also succeeds when the folder already exists.
    const QString folder = qEnvironmentVariableIsEmpty("FLUVON_ARTEFACT_DIR")
                               ? QDir::temp().filePath(QStringLiteral("fluvon-artefacts"))
                               : qEnvironmentVariable("FLUVON_ARTEFACT_DIR");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Only empty or not empty matters: any text gives all six pages, and it is not compared with a
    // file name.
    const QString only = qEnvironmentVariable("FLUVON_EDIT_PAGE");
    const struct {
        const char* File;
        std::function<TFormCustomEditCVCurves*()> Make;
    } pages[] = {
        {"EditCVCurves1.png", [] { return new TFormEditCVCurves1; }},
        {"EditCVCurvesMedium.png", [] { return new TFormEditCVCurvesMedium; }},
        {"EditCVCurvesValveData.png", [] { return new TFormEditCVCurvesValveData; }},
        {"EditCVCurvesControl.png", [] { return new TFormEditCVCurvesControl; }},
        {"EditCVCurvesNoise.png", [] { return new TFormEditCVCurvesNoise; }},
        {"EditCVCurvesResistor.png", [] { return new TFormEditCVCurvesResistor; }},
    };
    for (const auto& p : pages) {
        // Only the operating points unless all pages are asked for.
        if (only.isEmpty() && QLatin1String(p.File) != QLatin1String("EditCVCurves1.png")) continue;
        std::unique_ptr<TFormCustomEditCVCurves> page(p.Make());
        page->Initialize(window->Document, QStringLiteral("Kennlinie 1"));
        page->show();
        QApplication::processEvents();
        // Events are handled before the alignment, so the page is laid out, and again after it, so
        // a size changed by it has settled before the picture is taken.
        page->AutoAlignGroupBox->DefaultAlign();
        QApplication::processEvents();
        const QImage image = page->grab().toImage();
        // The picture counts device pixels and the page logical ones, so the two agree at a device
        // pixel ratio of 1.
        EXPECT_EQ(image.size(), page->size());
        EXPECT_TRUE(image.save(QDir(folder).filePath(QLatin1String(p.File))));
        page->ButtonCancel->click();
        page->Restore();
    }
}

// Typing into a cell of the point grid reaches the document.
TEST_F(CurveEditorPages, TypingIntoTheGridChangesTheDocument) {
    TFormEditCVCurves1 page;
    page.Initialize(window->Document, QString());
    page.show();
    QApplication::processEvents();
    QLineEdit* edit = nullptr;
    for (TCalcNumContainer* cell : page.GridOperatingPoints->findChildren<TCalcNumContainer*>())
        if (cell->CalcItemName() == QLatin1String("p1")) edit = cell->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    // Selecting the old text makes the typed digits replace it instead of adding to it. The Return
    // key then commits the entry to the document.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("9.5"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(double(Param("p1")->GetValue()), 9.5);
    EXPECT_FALSE(page.CharIsCalculated());
    page.ButtonOk->click();
    EXPECT_EQ(page.result(), QDialog::Accepted);
    // Restore still works after an accepted OK: p1 goes from 9.5 back to the 10 it had at
    // Initialize.
    page.Restore();
    EXPECT_EQ(double(Param("p1")->GetValue()), 10);
}

} // namespace
