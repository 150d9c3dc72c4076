// The steam-converter and steam-cooler windows as the shell makes them from
// their calculation kinds: the water-injection page and switch of the
// converter, the steam data and headers of the cooler, their substance
// selection, and which window classes the library registers by name.
#include "windows/controlvalves/fMainSteamConverter.h"
#include "windows/controlvalves/fMainSteamCooler.h"

#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Exceptions.h"
#include "core/windows/UModuleWindowPages.h"
#include "base/units/CalcTypes.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/CalcControlGrid.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/controlvalves/ControlValvesLibrary.h"
#include "modules/controlvalves/SCMSteamConverter.h"
#include "modules/controlvalves/SCMSteamCooler.h"
#include "shared/dialogs/FQDialogs.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds the steam-converter and steam-cooler windows through the module-window factory, drives
// their calculation documents and checks what the windows then show. Most tests take a window from
// Make, which also activates its document, change switches, captions or fields, run Calculate
// where a result matters, and read widgets, pages or grid rows. SetUp installs a message hook for
// each test, so a message is answered with mrOk and its text lands in Texts, which tests search
// for failure reports. Windows get the fixture's owner widget as parent but are held by unique_ptr
// locals, so they are gone before the fixture is.
class SteamWindows : public ::testing::Test {
protected:
    void SetUp() override {
        // The hook captures this, so it must not outlive the fixture; TearDown replaces it with an
        // empty one.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& C) {
            Texts.append(C.Text);
            return int(mrOk);
        });
        // Runs before each test of the fixture, so the call has to bear being repeated within one
        // process.
        ControlValvesLibrary::Initialize();
    }
    void TearDown() override { YRKComCtrls::SetMessageDlgHook({}); }
    // Returns null, after a recorded failure, when the factory made a window of another class;
    // callers therefore assert the result before using it.
    template <class T> std::unique_ptr<T> Make(TECalcKind Kind) {
        std::unique_ptr<TFormFluvonMain> window(FFluvon::CreateModuleWindow(Kind, &owner));
        auto* typed = qobject_cast<T*>(window.get());
        EXPECT_NE(typed, nullptr);
        if (!typed) return nullptr;
        // Ownership passes on only after the cast has succeeded. On the early return above, the
        // first unique_ptr still deletes the window.
        window.release();
        std::unique_ptr<T> result(typed);
        EXPECT_NE(typed->SuperCalcModule(), nullptr);
        if (TAncestorCalcModule* d = typed->SuperCalcModule()) d->SetActive(true);
        return result;
    }
    // Yields null when the named item is not a switch, so tests assert the pointer first. The
    // window's document itself must be a TSuperCalcModule, because that cast is dereferenced
    // directly.
    static TCalcSwitch* Switch(TFormFluvonMain& Window, const char* Name) {
        return qobject_cast<TCalcSwitch*>(
            qobject_cast<TSuperCalcModule*>(Window.SuperCalcModule())
                ->CalcItemByName(QLatin1String(Name)));
    }
    // Tests read switches, pages and actions directly after this call, without running the event
    // loop in between.
    static void Calculate(TFormFluvonMain& Window) {
        qobject_cast<TSuperCalcModule*>(Window.SuperCalcModule())->Calculate();
    }

    // Parent of the windows from Make. Deleting a child first takes it off its parent's list; a
    // window still alive when this widget dies would be deleted a second time by its unique_ptr.
    QWidget owner;
    QStringList Texts;
};

TEST_F(SteamWindows, TheLibraryRegistersTheSteamWindowsByNameAndNotTheBase) {
    EXPECT_EQ(ClassRegistry::GetClass(QStringLiteral("TFormFluvonMainSteamConverter")),
              TFormFluvonMainSteamConverter::ClassInfo());
    EXPECT_EQ(ClassRegistry::GetClass(QStringLiteral("TFormFluvonMainSteamCooler")),
              TFormFluvonMainSteamCooler::ClassInfo());
    // The base class must stay unknown by name, so a lookup gives null rather than its class info.
    EXPECT_EQ(ClassRegistry::GetClass(QStringLiteral("TFormFluvonMainCVCustom")), nullptr);
    EXPECT_EQ(CalcTypes::CalcFormClass(ckSteamConverter), TFormFluvonMainSteamConverter::ClassInfo());
    EXPECT_EQ(CalcTypes::CalcFormClass(ckSteamCooler), TFormFluvonMainSteamCooler::ClassInfo());
}

TEST_F(SteamWindows, AConverterSwitchedOffComesBackOnUnlessItIsTheInjectionValve) {
    auto window = Make<TFormFluvonMainSteamConverter>(ckSteamConverter);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->SuperCalcModule(), window->SCMSteamConverter1);
    TCalcSwitch* converter = Switch(*window, "SteamConverter");
    TCalcSwitch* injection = Switch(*window, "InjectionValve");
    ASSERT_NE(converter, nullptr);
    ASSERT_NE(injection, nullptr);
    // The test clears the switch and the calculation sets it again; the value is read only after
    // Calculate.
    converter->SetChecked(false);
    Calculate(*window);
    EXPECT_TRUE(converter->GetChecked());
    // The water-injection valve made from a converter stays one.
    injection->SetChecked(true);
    // The injection switch is already set at this point, so the calculation sees both states
    // together and leaves the converter off.
    converter->SetChecked(false);
    Calculate(*window);
    EXPECT_FALSE(converter->GetChecked());
    // The hidden page is still expected in the tab widget: indexOf would give -1 for a removed
    // page, and tabText(-1) is empty, which would fail the next check.
    const int page = window->PageControlDialog->indexOf(window->cxTabSheetInjectionValve);
    EXPECT_EQ(window->PageControlDialog->tabText(page), QStringLiteral("Einspritzventil"));
    EXPECT_FALSE(window->PageList()->GetPageVisible(window->cxTabSheetInjectionValve));
    EXPECT_FALSE(window->ActionWaterInjection->isEnabled());
    // Only the injection switch is changed here. The converter switch, still off from before, has
    // to be turned on by the calculation.
    injection->SetChecked(false);
    Calculate(*window);
    EXPECT_TRUE(converter->GetChecked());
    EXPECT_TRUE(window->PageList()->GetPageVisible(window->cxTabSheetInjectionValve));
    // Offered where the document shows the switch.
    if (converter->GetUtilized()) EXPECT_TRUE(window->ActionWaterInjection->isEnabled());
    // Only reports naming this handler count as failures; other messages collected by the hook are
    // tolerated.
    EXPECT_TRUE(Texts.filter(QStringLiteral("CalcSourceAfterCalculate")).isEmpty());
}

TEST_F(SteamWindows, TheConvertersOutletStateIsChosenAmongTemperatureDifferenceAndEnthalpy) {
    auto window = Make<TFormFluvonMainSteamConverter>(ckSteamConverter);
    ASSERT_TRUE(window);
    QStringList rows;
    // Rows that share the switch name T2orDtv form one choice, and the state number tells which
    // value selects the row: state 1 picks dt. The comparison also fixes order and count, so a
    // fourth row would fail it.
    for (const TCitRow& row : window->GridOperatingData->CalcItemTable()->Rows())
        if (row.RadioSwitchName == QLatin1String("T2orDtv"))
            rows << QStringLiteral("%1:%2").arg(row.RowName).arg(row.RadioSwitchState);
    EXPECT_EQ(rows, (QStringList{QStringLiteral("t2r:0"), QStringLiteral("dt:1"),
                                 QStringLiteral("ds:2")}));
}

TEST_F(SteamWindows, TheSubstanceSelectionOffersNoSuspensionsAndOnlyTheEnginesSubstances) {
    auto converter = Make<TFormFluvonMainSteamConverter>(ckSteamConverter);
    auto cooler = Make<TFormFluvonMainSteamCooler>(ckSteamCooler);
    ASSERT_TRUE(converter);
    ASSERT_TRUE(cooler);
    for (TDSubstances* dialog : {converter->DSubstances1, cooler->DSubstances1}) {
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->ShowPulp());
        EXPECT_TRUE(dialog->OnlyRUB());
        EXPECT_TRUE(dialog->CalcItems().contains(QStringLiteral("Fluidname")));
    }
}

TEST_F(SteamWindows, TheCoolerOffersNoInjectionValveAndItsSteamHeadersFollowThePoints) {
    auto window = Make<TFormFluvonMainSteamCooler>(ckSteamCooler);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->GetMySteamCooler(), window->SCMSteamCooler1);
    Calculate(*window);
    EXPECT_FALSE(window->ActionWaterInjection->isVisible());
    EXPECT_FALSE(window->ActionWaterInjection->isEnabled());
    ASSERT_NE(window->AutoAlignGroupBoxInjection, nullptr);
    // This test never shows the window, so isVisible on a widget would say nothing; the group
    // box's own flag is read instead.
    EXPECT_TRUE(window->AutoAlignGroupBoxInjection->Invisible());
    const int page = window->PageControlDialog->indexOf(window->cxTabSheetInjectionValve);
    EXPECT_EQ(window->PageControlDialog->tabText(page), QStringLiteral("Einspritzventil"));
    ASSERT_NE(window->CalcControlGridSteamData, nullptr);
    ASSERT_NE(window->LabelOp1d, nullptr);
    // One call has to reach two labels, the operating-data header and its counterpart above the
    // steam grid.
    window->SetOp1Header(QStringLiteral("Anfahren"));
    EXPECT_EQ(window->LabelOp1->text(), QStringLiteral("Anfahren"));
    EXPECT_EQ(window->LabelOp1d->text(), window->LabelOp1->text());
    window->SetOp3Header(QStringLiteral("Teillast"));
    EXPECT_EQ(window->LabelOp3d->text(), window->LabelOp3->text());
    QStringList rows;
    for (const TCitRow& row : window->CalcControlGridSteamData->CalcItemTable()->Rows())
        rows << row.RowName;
    EXPECT_EQ(rows, (QStringList{"qmS", "p1S", "p2S", "t1S", "t2S", "dtS", "dhS"}));
    EXPECT_TRUE(Texts.filter(QStringLiteral("CalcSourceAfterCalculate")).isEmpty());
}

// The steam data's point headers stand over the grid's point columns, as
// those of the operating data do, and close above it.
TEST_F(SteamWindows, TheCoolersSteamHeadersStandOverTheirColumns) {
    auto window = Make<TFormFluvonMainSteamCooler>(ckSteamCooler);
    ASSERT_TRUE(window);
    window->SetDetailLevel(dlHigh);
    window->resize(1400, 1000);
    window->show();
    // Label and grid positions are settled only once the show and layout events have been handled.
    QApplication::processEvents();
    TCalcControlGrid* grid = window->CalcControlGridSteamData;
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->isVisible());
    QScrollArea* cells = grid->ScrollBox();
    ASSERT_NE(cells, nullptr);
    const QLabel* labels[] = {window->LabelOp1d, window->LabelOp2d, window->LabelOp3d};
    // Three equal columns are assumed: with a width of 900 the labels are expected at 0, 300 and
    // 600, each within 4 pixels.
    const int column = cells->width() / 3;
    for (int i = 0; i < 3; ++i) {
        // Both positions are mapped to the window, so labels and cells may have different parents.
        const int left = labels[i]->mapTo(window.get(), QPoint(0, 0)).x() -
                         cells->mapTo(window.get(), QPoint(0, 0)).x();
        EXPECT_NEAR(left, i * column, 4) << i;
    }
    // Only the point switches stand between the headers and the grid.
    const int headerBottom = window->PanelOpDataHeaderD->geometry().bottom();
    // QRect::bottom is the last row inside the panel, so a grid starting directly below still
    // passes. Both values are relative to the widget's parent, so the comparison needs the two to
    // share one.
    EXPECT_LT(headerBottom, grid->y());
    EXPECT_LT(grid->y() - headerBottom, YRKProcs::Scale(60));
}

} // namespace

namespace {

// Both windows as the user sees them (artefacts).
TEST_F(SteamWindows, PicturesOfTheSteamWindows) {
    const QString folder = qEnvironmentVariableIsEmpty("FLUVON_ARTEFACT_DIR")
                               ? QDir::temp().filePath(QStringLiteral("fluvon-artefacts"))
                               : qEnvironmentVariable("FLUVON_ARTEFACT_DIR");
    // mkpath also succeeds when the folder already exists, so repeated runs write to the same
    // place.
    ASSERT_TRUE(QDir().mkpath(folder));
    auto converter = Make<TFormFluvonMainSteamConverter>(ckSteamConverter);
    auto cooler = Make<TFormFluvonMainSteamCooler>(ckSteamCooler);
    ASSERT_TRUE(converter);
    ASSERT_TRUE(cooler);
    // The table only borrows the windows; the two unique_ptrs above keep them alive through the
    // loop.
    const struct {
        TFormFluvonMain* Window;
        const char* File;
    } shots[] = {{converter.get(), "SteamConverter.png"}, {cooler.get(), "SteamCooler.png"}};
    for (const auto& shot : shots) {
        // Without a parent the window is top-level, and the unique_ptr is its sole owner.
        shot.Window->setParent(nullptr);
        shot.Window->resize(1100, 900);
        shot.Window->show();
        QApplication::processEvents();
        const QImage image = shot.Window->grab().toImage();
        // Compared with the actual size, since a minimum size may override the requested one. The
        // equality presumes a device pixel ratio of 1; at 2 the image would be twice as wide and
        // high.
        EXPECT_EQ(image.size(), shot.Window->size());
        EXPECT_TRUE(image.save(QDir(folder).filePath(QLatin1String(shot.File))));
        shot.Window->hide();
    }
}

} // namespace

namespace {

// Typing into the steam cooler's steam grid reaches its document.
TEST_F(SteamWindows, TypingIntoTheSteamGridChangesTheDocument) {
    auto window = Make<TFormFluvonMainSteamCooler>(ckSteamCooler);
    ASSERT_TRUE(window);
    window->setParent(nullptr);
    window->resize(1100, 900);
    window->show();
    QApplication::processEvents();
    QLineEdit* edit = nullptr;
    for (TCalcNumContainer* cell :
         window->CalcControlGridSteamData->findChildren<TCalcNumContainer*>())
        if (cell->CalcItemName() == QLatin1String("p1S")) edit = cell->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    // With the old text selected, the typed digits replace it instead of being inserted into it.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("40"));
    // Return completes the entry before the document is read.
    QTest::keyClick(edit, Qt::Key_Return);
    auto* p1S = qobject_cast<TCalcParameter*>(window->SCMSteamCooler1->CalcItemByName(
        QStringLiteral("p1S")));
    ASSERT_NE(p1S, nullptr);
    // The display value is read because the text was typed in the unit shown.
    EXPECT_EQ(double(p1S->GetDisplayValue()), 40.0);
}

} // namespace

namespace {

// A point renamed in the document (as the captions dialog does) renames the
// steam grid's header too, and a printout names the steam grid's columns.
TEST_F(SteamWindows, TheCoolerNamesTheSteamColumnsAfterThePointsOnScreenAndInPrint) {
    auto window = Make<TFormFluvonMainSteamCooler>(ckSteamCooler);
    ASSERT_TRUE(window);
    TSCMSteamCooler* d = window->SCMSteamCooler1;
    // The caption is changed inside a Begin/End pair, and the header is read right after the pair
    // closes.
    d->BeginSetValues();
    d->CalcItemByName(QStringLiteral("OpCaption"))->SetText(QStringLiteral("Anfahren"));
    d->EndSetValues();
    EXPECT_EQ(window->LabelOp1d->text(), QStringLiteral("Anfahren"));
    EXPECT_EQ(window->LabelOp2d->text(), window->LabelOp2->text());
    TCalcSwitch* third = Switch(*window, "Use3rdOp");
    ASSERT_NE(third, nullptr);
    // With two points the smallest quantity sits in the second column and the third caption is
    // empty; with three, the middle quantity takes the second column and the smallest moves to the
    // third.
    const struct {
        bool Three;
        QStringList Captions;
    } cases[] = {{false, {"Anfahren", "Kleinste Menge", ""}},
                 {true, {"Anfahren", "Mittlere Menge", "Kleinste Menge"}}};
    for (const auto& c : cases) {
        d->BeginSetValues();
        third->SetChecked(c.Three);
        d->EndSetValues();
        // The captions and label style are read between the before-print and after-print calls,
        // and each pass closes its own pair before the switch changes again.
        window->BeforePrintElements(false);
        QStringList captions;
        for (const TCitColumn& column : window->CalcControlGridSteamData->CalcItemTable()->Columns())
            captions << column.Caption;
        EXPECT_EQ(captions, c.Captions) << c.Three;
        EXPECT_EQ(window->CalcControlGridSteamData->PrintOptions().PrintLabelStyle,
                  c.Three ? plsDefault : plsBoth);
        window->AfterPrintElements(false);
    }
}

// A steam window whose noise refresh fails on request.
template <class TWindow> class TFailingRefresh : public TWindow {
public:
    using TWindow::TWindow;
    // Throws before the inherited refresh starts; with Fail unset the window behaves like its
    // base.
    void HandleSoundTabPages() override {
        if (Fail) throw Exception(QStringLiteral("kaputt"));
        TWindow::HandleSoundTabPages();
    }
    // Stays false through construction and activation, so that only the calculation under test
    // meets the failure.
    bool Fail = false;
};

// The inherited refresh reports its own failure; a failure that leaves it
// (here the report itself fails) is reported under the window's own name.
template <class TWindow> QStringList FailureTexts() {
    // The factory hands back a base pointer; the static cast is valid because the template
    // argument names the very class being created.
    std::unique_ptr<TFailingRefresh<TWindow>> window(static_cast<TFailingRefresh<TWindow>*>(
        UModuleWindowPages::NewModuleWindow<TFailingRefresh<TWindow>>(nullptr)));
    QStringList texts;
    bool thrown = false;
    // Replaces the fixture's hook, so these messages go to the local list and not to Texts. It
    // holds references to locals and must be removed before the function returns.
    YRKComCtrls::SetMessageDlgHook([&](YRKComCtrls::TMessageDlgContent& C) {
        texts << C.Text;
        // The text is recorded before the throw, so the base report appears in the result too. The
        // flag limits the throw to the first such report; later ones, including the window's own,
        // are answered normally.
        if (!thrown && C.Text.startsWith(QLatin1String("TFormFluvonMainCVCustom."))) {
            thrown = true;
            throw Exception(QStringLiteral("kaputt"));
        }
        return int(mrOk);
    });
    auto* d = qobject_cast<TSuperCalcModule*>(window->SuperCalcModule());
    d->SetActive(true);
    window->Fail = true;
    d->Calculate();
    // Cleared before deactivation, so a refresh during SetActive(false) or destruction cannot
    // throw.
    window->Fail = false;
    d->SetActive(false);
    YRKComCtrls::SetMessageDlgHook({});
    return texts;
}

// The chain is: the refresh throws, the inherited handler reports it under the base name, the hook
// throws out of that report, and the window's handler reports the second exception under its own
// name.
TEST_F(SteamWindows, FailuresAfterACalculationNameTheirWindow) {
    const QString cooler = FailureTexts<TFormFluvonMainSteamCooler>().join(u'|');
    EXPECT_TRUE(cooler.contains(QStringLiteral(
        "TFormFluvonMainCVCustom.CalcSourceAfterCalculate, Error: kaputt")))
        << cooler.toStdString();
    EXPECT_TRUE(cooler.contains(QStringLiteral(
        "TFormFluvonMainSteamCooler.CalcSourceAfterCalculate, Error: kaputt")))
        << cooler.toStdString();
    const QString converter = FailureTexts<TFormFluvonMainSteamConverter>().join(u'|');
    EXPECT_TRUE(converter.contains(QStringLiteral(
        "TFormFluvonMainSteamConverter.CalcSourceAfterCalculate, Error: kaputt")))
        << converter.toStdString();
}

} // namespace
