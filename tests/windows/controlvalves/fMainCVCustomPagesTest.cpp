#include "windows/controlvalves/fMainCVCustom.h"

#include "tests/windows/controlvalves/CVWindowTestWindow.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/CalcControlGrid.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ExtCalcControlsIconEdit.h"
#include "core/controls/StdCalcControls.h"
#include "core/windows/CalculationList.h"
#include "core/windows/UFQMainFormPageList.h"
#include "windows/controlvalves/fVDMA89.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStringList>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>

#include <functional>

#include <map>
#include <memory>
#include <vector>

namespace {

class CVWindowPages : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<TCVTestWindow>();
        window->EnterLiquidCase();
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Texts << Content.Text;
            return mrOk;
        });
    }
    void TearDown() override { YRKComCtrls::SetMessageDlgHook(nullptr); }

    void SetSwitch(const char* Name, int32_t Status) {
        window->Document->BeginSetValues();
        if (auto* multi = qobject_cast<TCustomCalcMultiSwitch*>(window->Item(Name)))
            multi->SetSwitchStatus(Status);
        else if (auto* on = qobject_cast<TCalcSwitch*>(window->Item(Name)))
            on->SetChecked(Status != 0);
        else
            ADD_FAILURE() << Name;
        window->Document->EndSetValues();
    }
    void SetValue(const char* Name, Extended Value) {
        window->Document->BeginSetValues();
        auto* param = qobject_cast<TCalcParameter*>(window->Item(Name));
        ASSERT_NE(param, nullptr) << Name;
        param->SetValue(Value);
        window->Document->EndSetValues();
    }
    bool PageVisible(const QWidget* Page) { return window->PageList()->GetPageVisible(Page); }
    // Which noise page shows: "79", "89", "IEC", or "" for none; more than one fails.
    QString NoisePage() {
        QStringList shown;
        if (PageVisible(window->cxTabSheetNNVDMA79)) shown << QStringLiteral("79");
        if (PageVisible(window->cxTabSheetNNVDMA89)) shown << QStringLiteral("89");
        if (PageVisible(window->cxTabSheetNNIEC)) shown << QStringLiteral("IEC");
        EXPECT_LE(shown.size(), 1);
        return shown.join(u',');
    }

    std::unique_ptr<TCVTestWindow> window;
    QStringList Texts;
};

TEST_F(CVWindowPages, TheWindowHasItsNinePagesBoundToTheDocument) {
    const QStringList sheets{"cxTabSheetMain",      "cxTabSheetInjectionValve", "cxTabSheetPipelines",
                             "cxTabSheetValve",     "cxTabSheetNNVDMA89",       "cxTabSheetNNIEC",
                             "cxTabSheetNNVDMA79",  "cxTabSheetResistances",
                             "cxTabSheetOptimization"};
    ASSERT_EQ(window->PageControlDialog->count(), sheets.size());
    for (int i = 0; i < sheets.size(); ++i)
        EXPECT_EQ(window->PageControlDialog->widget(i)->objectName(), sheets[i]);
    EXPECT_EQ(window->ActiveTabSheet(), window->cxTabSheetMain);
    // The grid of the operating data holds a cell for each point of p1.
    for (const char* name : {"p1", "p1_2", "p1_3"})
        EXPECT_NE(window->GridOperatingData->findChild<QWidget*>(
                      window->GridOperatingData->GenControlName(QStringLiteral("CalcNumContainer"),
                                                                QLatin1String(name))),
                  nullptr)
            << name;
    window->PageControlDialog->setCurrentWidget(window->cxTabSheetValve);
    window->GotoFirstPage();
    EXPECT_EQ(window->PageControlDialog->currentWidget(), window->cxTabSheetMain);
}

// A window that is only created (as the automation server creates the
// window of a dialog) stays hidden until it is shown, its first field
// chosen for the focus meanwhile.
TEST(CVWindowCreation, ANewWindowStaysHiddenWithItsFirstFieldChosen) {
    TCVTestWindow window;
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.testAttribute(Qt::WA_WState_Created));
    QWidget* first = window.focusWidget();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(window.cxTabSheetMain->isAncestorOf(first));
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(window.focusWidget(), first);
}

TEST_F(CVWindowPages, OneNoisePageFitsThePhaseAndTheStandard) {
    struct TCase {
        int32_t Phase, Liquid, Gas;
        bool Analysis;
        const char* Page;
        bool IECSpectrum;
    };
    const TCase cases[] = {
        {phLiquid, 0, 0, true, "79", false},     {phLiquid, 1, 0, true, "89", false},
        {phLiquid, 2, 4, true, "89", false},     {phLiquid, 3, 0, true, "89", false},
        {phGas, 0, 0, true, "79", false},        {phGas, 0, 1, true, "89", false},
        {phGas, 0, 2, true, "IEC", false},       {phGas, 0, 3, true, "IEC", false},
        {phGas, 0, 4, true, "IEC", true},        {phGas, 0, 4, false, "IEC", false},
        {phVapour, 0, 4, true, "IEC", true},     {phMixPhaseV, 0, 4, true, "", false},
        {phMixPhaseG, 1, 1, true, "", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << c.Phase << " liquid " << c.Liquid
                                        << " gas " << c.Gas << " analysis " << c.Analysis);
        SetSwitch("NoiseAnalysis", c.Analysis);
        SetSwitch("NoiseNormLiquid", c.Liquid);
        SetSwitch("NoiseNormGas", c.Gas);
        SetSwitch("Phase", c.Phase);
        window->HandleSoundTabPages();
        EXPECT_EQ(NoisePage(), QString::fromLatin1(c.Page));
        EXPECT_EQ(!window->AutoAlignGroupBoxLaRampIsa->Invisible(), c.IECSpectrum);
        if (QString::fromLatin1(c.Page) == QStringLiteral("89")) {
            EXPECT_FALSE(window->AutoAlignGroupBoxLaRamp->Invisible());
        }
        if (c.Page[0] == 0) {
            EXPECT_TRUE(window->AutoAlignGroupBoxLaRamp->Invisible());
        }
    }
}

TEST_F(CVWindowPages, TheSpectrumButtonsShowTheDocumentsSpectrumInOneWindow) {
    for (const char* grid : {"CalcControlGridVDMA89", "CalcControlGridSpectrumIEC"}) {
        SCOPED_TRACE(grid);
        auto* button = window->findChild<QPushButton*>(QStringLiteral("SpeedButtonSpectren") +
                                                       QString::fromLatin1(grid));
        ASSERT_NE(button, nullptr);
        button->click();
        TFormVDMA89* spectrum = window->FormVDMA89();
        ASSERT_NE(spectrum, nullptr);
        EXPECT_TRUE(spectrum->isVisible());
        EXPECT_EQ(spectrum->CalcSourceRuler()->GetLinkedCalcModule(), window->Document);
        EXPECT_EQ(window->findChildren<TFormVDMA89*>(Qt::FindDirectChildrenOnly).size(), 1);
        spectrum->close();
    }
}

TEST_F(CVWindowPages, AHiddenActiveNoisePagePassesToTheVisibleOne) {
    SetSwitch("NoiseNormLiquid", 0);
    window->HandleSoundTabPages();
    window->PageControlDialog->setCurrentWidget(window->cxTabSheetNNVDMA79);
    SetSwitch("NoiseNormLiquid", 1);
    window->HandleSoundTabPages();
    EXPECT_EQ(window->PageControlDialog->currentWidget(), window->cxTabSheetNNVDMA89);
    // Another active page stays.
    window->PageControlDialog->setCurrentWidget(window->cxTabSheetValve);
    SetSwitch("NoiseNormLiquid", 0);
    window->HandleSoundTabPages();
    EXPECT_EQ(window->PageControlDialog->currentWidget(), window->cxTabSheetValve);
}

TEST_F(CVWindowPages, TheInletPressureActionFollowsWhatIsCalculated) {
    EXPECT_FALSE(window->ActionCalculateP1->isVisible());
    SetSwitch("WhatToCalculate", 2);
    SetValue("kv", 20);
    EXPECT_TRUE(window->ActionCalculateP1->isVisible());
    EXPECT_TRUE(window->ActionCalculateP1->isEnabled());
    SetValue("qm", MathUtil::NA());
    EXPECT_TRUE(window->ActionCalculateP1->isVisible());
    EXPECT_FALSE(window->ActionCalculateP1->isEnabled());
}

TEST_F(CVWindowPages, ThePointActionsFollowThePointsInUse) {
    EXPECT_FALSE(window->ActionSortAps->isVisible());
    EXPECT_FALSE(window->ActionClearOp2->isVisible());
    EXPECT_FALSE(window->ActionClearOp3->isVisible());
    SetSwitch("Use3rdOp", 1);
    EXPECT_TRUE(window->ActionSortAps->isEnabled());
    EXPECT_TRUE(window->ActionClearOp3->isVisible());
    EXPECT_FALSE(window->ActionClearOp2->isVisible());
    EXPECT_FALSE(window->ActionOp1ToOp3->isVisible());
    SetSwitch("Use2ndOp", 1);
    EXPECT_TRUE(window->ActionClearOp2->isEnabled());
    EXPECT_TRUE(window->ActionOp1ToOp3->isEnabled());
    EXPECT_TRUE(window->ActionOp1ToOp2->isVisible());
}

TEST_F(CVWindowPages, TheNumberOfResistorsNeedsAnAutomaticDesignOfAKnownType) {
    SetSwitch("UseResistors", 1);
    SetSwitch("ResistorCalcKind", 0);
    SetValue("p2Res", 3);
    struct TCase {
        int32_t Type;
        bool Enabled;
    };
    for (const TCase c : {TCase{1, true}, TCase{0, false}, TCase{6, false}, TCase{2, true}}) {
        SCOPED_TRACE(c.Type);
        SetSwitch("ResistorType", c.Type);
        EXPECT_EQ(window->ActionCalcNRes->isEnabled(), c.Enabled);
        EXPECT_FALSE(window->AutoAlignGroupBoxResistorMain->Invisible());
    }
    SetSwitch("ResistorType", 1);
    SetSwitch("ResistorCalcKind", 1);
    EXPECT_FALSE(window->ActionCalcNRes->isEnabled());
    SetSwitch("ResistorCalcKind", 0);
    SetSwitch("UseResistors", 0);
    EXPECT_FALSE(window->ActionCalcNRes->isEnabled());
    EXPECT_FALSE(window->ActionResOptimization->isEnabled());
    EXPECT_TRUE(window->AutoAlignGroupBoxResistorMain->Invisible());
    EXPECT_TRUE(window->AutoAlignGroupBoxResistorDetails->Invisible());
    EXPECT_TRUE(window->AutoAlignGroupBoxOrificeMaterial->Invisible());
}

TEST_F(CVWindowPages, CharacteristicsNeedValidPointsAStrokeAndASize) {
    EXPECT_TRUE(window->ActionChars()->isEnabled());
    SetValue("DNV", MathUtil::NA());
    EXPECT_FALSE(window->ActionChars()->isEnabled());
}

TEST(CVWindowRights, WithoutTheRightsTheirActionsAndThePageAreGoneAndDoNothing) {
    TCVTestWindow window(nullptr, {crsCVCharacteristics, crsCVDownStreamResistances});
    window.EnterLiquidCase();
    EXPECT_FALSE(window.ActionChars()->isVisible());
    EXPECT_FALSE(window.ActionResOptimization->isVisible());
    EXPECT_FALSE(window.ActionPressureSystem->isVisible());
    EXPECT_FALSE(window.ActionShowResistors->isVisible());
    EXPECT_FALSE(window.ActionCalcNRes->isVisible());
    EXPECT_FALSE(window.PageList()->GetPageVisible(window.cxTabSheetOptimization));
    // Called all the same, as printing does, nothing is computed.
    window.HandleGraphics(false, true, true);
    EXPECT_EQ(window.GetCharacteristics(), nullptr);

    TCVTestWindow granted;
    EXPECT_TRUE(granted.ActionChars()->isVisible());
    EXPECT_TRUE(granted.ActionCalcNRes->isVisible());
    EXPECT_TRUE(granted.PageList()->GetPageVisible(granted.cxTabSheetOptimization));
}

TEST_F(CVWindowPages, PointHeadersShowTheCaptionsOrTheDefaultsInTheLanguage) {
    EXPECT_EQ(window->LabelOp1->text(), QStringLiteral("Groesste Menge"));
    EXPECT_EQ(window->LabelOp2->text(), QStringLiteral("Mittlere Menge"));
    EXPECT_EQ(window->LabelOp3e->text(), QStringLiteral("Kleinste Menge"));
    window->Document->BeginSetValues();
    window->Item("OpCaptionAp2")->SetText(QStringLiteral("Anfahren"));
    window->Document->EndSetValues();
    EXPECT_EQ(window->LabelOp2->text(), QStringLiteral("Anfahren"));
    EXPECT_EQ(window->LabelOp2e->text(), QStringLiteral("Anfahren"));

    Rtl::SetTranslator([](const QString& Text) {
        return Text == QStringLiteral("Groesste Menge") ? QStringLiteral("Largest flow") : Text;
    });
    window->RefreshCalculation();
    Rtl::SetTranslator(nullptr);
    EXPECT_EQ(window->LabelOp1->text(), QStringLiteral("Largest flow"));
    EXPECT_EQ(window->LabelOp1e->text(), QStringLiteral("Largest flow"));
    EXPECT_EQ(window->LabelOp2->text(), QStringLiteral("Anfahren"));
}

// The noise pages fail while refreshing.
class TFailingCVWindow : public TCVTestWindow {
public:
    void HandleSoundTabPages() override {
        if (Fail) throw Exception(QStringLiteral("Seite fehlt"));
        TCVTestWindow::HandleSoundTabPages();
    }
    bool Fail = false;
};

TEST(CVWindowRefresh, AFailingRefreshIsShownAsAWarning) {
    TFailingCVWindow window;
    QStringList texts;
    YRKComCtrls::SetMessageDlgHook([&texts](YRKComCtrls::TMessageDlgContent& Content) {
        texts << Content.Text;
        return mrOk;
    });
    window.Fail = true;
    window.EnterLiquidCase();
    YRKComCtrls::SetMessageDlgHook(nullptr);
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.last(),
              QStringLiteral("TFormFluvonMainCVCustom.CalcSourceAfterCalculate, Error: Seite fehlt"));
}

// The window with three operating points as a picture in the temporary
// folder, to be looked at; the test only checks that it shows something.
TEST_F(CVWindowPages, AScreenshotShowsTheThreePointsSideBySide) {
    SetSwitch("Use2ndOp", 1);
    SetSwitch("Use3rdOp", 1);
    SetValue("qmAP2", 24000);
    SetValue("qmAP3", 12000);
    window->resize(1400, 1000);
    window->show();
    QApplication::processEvents();
    const QImage shot = window->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QDir::temp().filePath(QStringLiteral("fluvon-cv-window.png"))));
    EXPECT_TRUE(window->ActionClearOp3->isVisible());
    EXPECT_EQ(window->LabelOp3->text(), QStringLiteral("Kleinste Menge"));
}

// The grid of the operating data follows the point headers and the point
// switches at once; the point headers stand over the point columns; a radio
// button of a row keeps left of the cells and shows the state it stands for.
TEST_F(CVWindowPages, TheOperatingDataStandUnderTheirHeadersWithoutAGap) {
    SetSwitch("Use2ndOp", 1);
    SetSwitch("Use3rdOp", 1);
    window->resize(1400, 1000);
    window->show();
    QApplication::processEvents();
    TCalcControlGrid* grid = window->GridOperatingData;
    QWidget* group = grid->parentWidget();
    int above = window->PanelOpDataHeader->geometry().bottom();
    for (QWidget* sibling : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (sibling != grid && sibling->isVisible() && sibling->y() < grid->y())
            above = std::max(above, sibling->geometry().bottom());
    EXPECT_GE(grid->y(), above);
    EXPECT_LE(grid->y() - above, 8);

    // A column widened for the flow-state text of its point takes its header along.
    QScrollArea* cells = grid->ScrollBox();
    ASSERT_NE(cells, nullptr);
    const QLabel* labels[] = {window->LabelOp1, window->LabelOp2, window->LabelOp3};
    int column = 0;
    for (int i = 0; i < 3; ++i) {
        const int left = labels[i]->mapTo(window.get(), QPoint(0, 0)).x() -
                         cells->mapTo(window.get(), QPoint(0, 0)).x();
        EXPECT_NEAR(left, column, 4) << i;
        EXPECT_EQ(grid->ColumnLeft(i), column) << i;
        column += grid->ColumnWidth(i);
    }
    EXPECT_EQ(cells->width(), column);

    const auto radio = [grid](const char* Name) {
        return grid->findChild<TCalcRadioButton*>(
            grid->GenControlName(QStringLiteral("CalcRadioButton"), QLatin1String(Name)));
    };
    for (const char* name : {"P2OrDp0", "P2OrDp1", "QmOrQv0", "QmOrQv1"}) {
        TCalcRadioButton* button = radio(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->isVisible()) << name;
        EXPECT_LE(button->geometry().right(), cells->x()) << name;
    }
    EXPECT_TRUE(radio("QmOrQv0")->Checked());
    EXPECT_FALSE(radio("QmOrQv1")->Checked());
    EXPECT_TRUE(radio("P2OrDp0")->Checked());
}

// The flow states of the liquid case in the operating-data grid, whose point
// columns widen for the longest state text their points can show.
class CVWindowFlowState : public CVWindowPages {
protected:
    static QString Longest() { return QStringLiteral("Kavitation >> Herstellerempfehlung"); }
    TCalcNumContainer* Cell(TCalcControlGrid* Grid, const QString& Name) const {
        return Grid->findChild<TCalcNumContainer*>(
            Grid->GenControlName(QStringLiteral("CalcNumContainer"), Name));
    }
    // The first point's state reads as the longest one, as another
    // language brings it where the case's own state stands.
    void ShowLongestState() {
        Rtl::SetTranslator([](const QString& Text) {
            return Text == QStringLiteral("Partielle Kavitation") ? Longest() : Text;
        });
        window->RefreshCalculation();
        Rtl::SetTranslator(nullptr);
        QApplication::processEvents();
        ASSERT_EQ(StateEdit(0)->text(), Longest());
    }
    TCalcTextEdit* StateEdit(int Point) {
        TCalcNumContainer* cell =
            Cell(window->GridOperatingData,
                 Point == 0 ? QStringLiteral("FlowState")
                            : QStringLiteral("FlowState_%1").arg(Point + 1));
        return cell ? cell->CalcTextEdit() : nullptr;
    }
    // The room the edit paints its text in, beside its info icons.
    static int TextRoom(const TCalcTextEdit* Edit) {
        const QMargins m = Edit->textMargins();
        return Edit->contentsRect().width() - m.left() - m.right() - 2;
    }
    static int TextWidth(const TCalcTextEdit* Edit) {
        return Edit->fontMetrics().horizontalAdvance(Edit->text());
    }
    // The point headers stand over the columns, each as wide as its column.
    void ExpectHeadersOverColumns() {
        TCalcControlGrid* grid = window->GridOperatingData;
        const QLabel* labels[] = {window->LabelOp1, window->LabelOp2, window->LabelOp3};
        const int cells = grid->ScrollBox()->mapTo(window.get(), QPoint(0, 0)).x();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(labels[i]->width(), grid->ColumnWidth(i)) << i;
            EXPECT_NEAR(labels[i]->mapTo(window.get(), QPoint(0, 0)).x() - cells,
                        grid->ColumnLeft(i), 4)
                << i;
        }
    }
    // The cells of each point of the material data stand under those of the
    // operating data: the same left edge and width in the window.
    void ExpectMaterialUnderPoints() {
        TCalcControlGrid* points = window->GridOperatingData;
        TCalcControlGrid* material = window->GridFluidData;
        ASSERT_TRUE(material->isVisible());
        for (int c = 0; c < 3; ++c) {
            const QString suffix = c == 0 ? QString() : QStringLiteral("_%1").arg(c + 1);
            const QWidget* above = Cell(points, QStringLiteral("p1") + suffix);
            const QWidget* below = Cell(material, QStringLiteral("rho1") + suffix);
            ASSERT_NE(above, nullptr) << c;
            ASSERT_NE(below, nullptr) << c;
            EXPECT_EQ(material->ColumnWidth(c), points->ColumnWidth(c)) << c;
            EXPECT_EQ(below->mapTo(window.get(), QPoint(0, 0)).x(),
                      above->mapTo(window.get(), QPoint(0, 0)).x())
                << c;
            EXPECT_EQ(below->width(), above->width()) << c;
        }
    }
    // Where each shown control of the main page stands on the page; the info
    // icons inside the fields aside, which come and go with their values.
    std::map<const QWidget*, QString> Geometries() const {
        std::map<const QWidget*, QString> geometries;
        QWidget* page = window->AutoAlignGroupBoxMainPage;
        for (const QWidget* w : page->findChildren<QWidget*>()) {
            if (!w->isVisible() || qobject_cast<const TInfoIcon*>(w)) continue;
            const QRect r(w->mapTo(page, QPoint(0, 0)), w->size());
            geometries[w] = QStringLiteral("%1 %2: %3,%4 %5x%6")
                                .arg(QLatin1String(w->metaObject()->className()), w->objectName())
                                .arg(r.x())
                                .arg(r.y())
                                .arg(r.width())
                                .arg(r.height());
        }
        return geometries;
    }
    std::vector<int> ColumnWidths(TCalcControlGrid* Grid) const {
        return {Grid->ColumnWidth(0), Grid->ColumnWidth(1), Grid->ColumnWidth(2)};
    }
    // Types Text into the first point's field of Item and ends it with Return.
    void Type(const char* Item, const QString& Text) {
        TCalcNumContainer* cell = Cell(window->GridOperatingData, QLatin1String(Item));
        ASSERT_NE(cell, nullptr) << Item;
        auto* edit = cell->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr) << Item;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, Text);
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
    }
};

// At the size the window takes on a desktop that holds it (the tests'
// offscreen screen is smaller), the longest flow-state text shows whole in
// the column of the point in use; the points not in use keep the design
// pitch. The column is that wide before the state shows: the longest state
// and the case's own one leave every control where it stands.
TEST_F(CVWindowFlowState, TheLongestFlowStateShowsWholeAtTheDefaultSize) {
    window->resize(1000, 960);
    window->show();
    QApplication::processEvents();
    TCalcControlGrid* grid = window->GridOperatingData;
    const int pitch = YRKProcs::Scale(grid->DesignProperties().DefaultColumnWidth);
    TCalcTextEdit* edit = StateEdit(0);
    ASSERT_NE(edit, nullptr);
    ASSERT_EQ(edit->text(), QStringLiteral("Partielle Kavitation"));
    EXPECT_GE(TextRoom(edit), TextWidth(edit));
    const auto before = Geometries();
    const std::vector<int> widths = ColumnWidths(grid);

    ShowLongestState();
    EXPECT_GE(TextRoom(edit), TextWidth(edit));
    EXPECT_GE(grid->ColumnWidth(0), TextWidth(edit));
    EXPECT_EQ(grid->ColumnWidth(1), pitch);
    EXPECT_EQ(grid->ColumnWidth(2), pitch);
    EXPECT_EQ(StateEdit(1)->parentWidget()->x(), grid->ColumnLeft(1));
    ExpectHeadersOverColumns();
    ExpectMaterialUnderPoints();
    QWidget* group = grid->parentWidget();
    EXPECT_LE(grid->x() + grid->width(), group->width() - grid->x());
    EXPECT_EQ(ColumnWidths(grid), widths);
    EXPECT_EQ(Geometries(), before);

    window->RefreshCalculation();
    QApplication::processEvents();
    ASSERT_EQ(edit->text(), QStringLiteral("Partielle Kavitation"));
    EXPECT_EQ(ColumnWidths(grid), widths);
    EXPECT_EQ(Geometries(), before);
}

// Where the group has less room than the texts need (the window at the
// tests' small screen), the grid grows up to its group's margin and no
// further: the page keeps its width, the unit buttons theirs, and the column
// cuts the text; a wider window gives the column the room to show it whole.
TEST_F(CVWindowFlowState, TheGridGrowsNoFurtherThanItsGroup) {
    window->resize(784, 760);
    window->show();
    QApplication::processEvents();
    TCalcControlGrid* grid = window->GridOperatingData;
    QWidget* group = grid->parentWidget();
    QWidget* page = window->AutoAlignGroupBoxMainPage;
    const int pageWidth = page->width();
    const int pitch = YRKProcs::Scale(grid->DesignProperties().DefaultColumnWidth);
    ShowLongestState();
    TCalcTextEdit* edit = StateEdit(0);
    ASSERT_NE(edit, nullptr);

    EXPECT_EQ(page->width(), pageWidth);
    EXPECT_LE(grid->x() + grid->width(), group->width() - grid->x());
    EXPECT_GT(grid->ColumnWidth(0), pitch);
    EXPECT_EQ(grid->ColumnWidth(1), pitch);
    int buttons = 0;
    for (int r = 0; r < grid->Rows().Count(); ++r) {
        const TCcgRow* row = grid->Rows().Items(r);
        if (!row->Visible || !row->UnitButton || !row->UnitButton->isVisible()) continue;
        ++buttons;
        EXPECT_EQ(row->UnitButton->width(),
                  YRKProcs::Scale(grid->DesignProperties().UnitButtonWidth) - 1)
            << r;
        EXPECT_LE(row->UnitButton->geometry().right(), grid->width()) << r;
    }
    EXPECT_GT(buttons, 0);
    ExpectHeadersOverColumns();
    ExpectMaterialUnderPoints();
    if (TextRoom(edit) < TextWidth(edit))
        EXPECT_EQ(grid->x() + grid->width(), group->width() - grid->x());

    window->resize(1000, 960);
    QApplication::processEvents();
    EXPECT_GE(TextRoom(edit), TextWidth(edit));
    EXPECT_LE(grid->x() + grid->width(), group->width() - grid->x());
    ExpectHeadersOverColumns();
    ExpectMaterialUnderPoints();
}

// A value typed into the operating data that changes the flow state of its
// point (a low outlet pressure chokes the flow, a high one leaves it below
// the critical pressure ratio) leaves the columns of both grids and every
// control of the page where they were, at a size where the column has room
// for the longest state and at one where it cuts it.
TEST_F(CVWindowFlowState, ATypedValueThatChangesTheFlowStateMovesNothing) {
    struct TCase {
        QSize Size;
        const char* P2;
        const char* State;
    };
    const TCase cases[] = {
        {{1000, 960}, "1", "Maximale Kavitation"},
        {{1000, 960}, "9.5", "Unterkritisch*"},
        {{784, 760}, "1", "Maximale Kavitation"},
        {{784, 760}, "9.5", "Unterkritisch*"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Size.width() << " p2 " << c.P2);
        window = std::make_unique<TCVTestWindow>();
        window->EnterLiquidCase();
        window->resize(c.Size);
        window->show();
        QApplication::processEvents();
        TCalcTextEdit* edit = StateEdit(0);
        ASSERT_NE(edit, nullptr);
        ASSERT_EQ(edit->text(), QStringLiteral("Partielle Kavitation"));
        // The field focused first: focus alone may scroll or mark.
        Cell(window->GridOperatingData, QStringLiteral("p2"))->findChild<QLineEdit*>()->setFocus();
        QApplication::processEvents();
        const auto before = Geometries();
        const std::vector<int> points = ColumnWidths(window->GridOperatingData);
        const std::vector<int> material = ColumnWidths(window->GridFluidData);

        Type("p2", QLatin1String(c.P2));
        EXPECT_EQ(window->Value("p2"), QString::fromLatin1(c.P2).toDouble());
        EXPECT_EQ(edit->text().toStdString(), c.State);
        EXPECT_EQ(ColumnWidths(window->GridOperatingData), points);
        EXPECT_EQ(ColumnWidths(window->GridFluidData), material);
        const auto after = Geometries();
        EXPECT_EQ(after.size(), before.size());
        for (const auto& [widget, where] : before) {
            const auto at = after.find(widget);
            EXPECT_EQ(at == after.end() ? QStringLiteral("hidden") : at->second, where)
                << where.toStdString();
        }
        ExpectMaterialUnderPoints();
        window->hide();
    }
}

// The material grid takes the point columns of the operating data, with one
// point in use and with three, whose columns then share the group's room.
TEST_F(CVWindowFlowState, TheMaterialGridStandsInThePointColumns) {
    window->resize(1000, 960);
    window->show();
    QApplication::processEvents();
    ExpectMaterialUnderPoints();
    const std::vector<int> one = ColumnWidths(window->GridOperatingData);
    SetSwitch("Use2ndOp", 1);
    SetSwitch("Use3rdOp", 1);
    QApplication::processEvents();
    const std::vector<int> three = ColumnWidths(window->GridOperatingData);
    EXPECT_NE(three, one);
    EXPECT_EQ(three[1], three[2]);
    ExpectMaterialUnderPoints();
    ExpectHeadersOverColumns();
    SetSwitch("Use3rdOp", 0);
    SetSwitch("Use2ndOp", 0);
    QApplication::processEvents();
    EXPECT_EQ(ColumnWidths(window->GridOperatingData), one);
    ExpectMaterialUnderPoints();
}

// A calculation passes through the inherited steps of its module, each with
// its own before and after; the window hears of the calculation as a whole,
// once it is done, and refreshes with the finished results.
TEST_F(CVWindowPages, ACalculationReachesTheWindowOnceItIsDone) {
    QString heard;
    QList<bool> results;
    TCalcSource* source = window->CalcSource;
    const auto before = source->OnBeforeCalculate;
    const auto after = source->OnAfterCalculate;
    source->OnBeforeCalculate = [&heard, before](QObject* Sender) {
        heard += u'B';
        before(Sender);
    };
    source->OnAfterCalculate = [&, after](QObject* Sender) {
        heard += u'A';
        results << MathUtil::IsAvail(window->Value("kv"));
        after(Sender);
    };
    const int32_t refreshes = window->AfterCalculationRefreshes();
    SetValue("qm", 30000);
    source->OnBeforeCalculate = before;
    source->OnAfterCalculate = after;
    ASSERT_FALSE(heard.isEmpty());
    // No calculation is heard of inside another.
    EXPECT_FALSE(heard.contains(QStringLiteral("BB"))) << heard.toStdString();
    EXPECT_TRUE(heard.endsWith(u'A'));
    EXPECT_EQ(window->AfterCalculationRefreshes() - refreshes, results.size());
    EXPECT_FALSE(results.contains(false));
}

// Each change refreshes the window once, whatever steps, pages and group
// boxes the calculation passes through: the new window with the water case
// (its activation, the case typed in and the optimisation switched on), and
// then each value set, alone or several in one bracket.
TEST(CVWindowRefresh, EachChangeRefreshesTheWindowOnce) {
    TCVTestWindow window;
    const int32_t activated = window.AfterCalculationRefreshes();
    EXPECT_LE(activated, 1);
    window.EnterLiquidCase();
    EXPECT_EQ(window.AfterCalculationRefreshes() - activated, 2);
    auto* qm = qobject_cast<TCalcParameter*>(window.Item("qm"));
    auto* p2 = qobject_cast<TCalcParameter*>(window.Item("p2"));
    ASSERT_NE(qm, nullptr);
    ASSERT_NE(p2, nullptr);
    const struct {
        const char* What;
        std::function<void()> Change;
    } changes[] = {
        {"one value", [qm] { qm->SetValue(30000); }},
        {"one value in a bracket",
         [&] {
             window.Document->BeginSetValues();
             qm->SetValue(32000);
             window.Document->EndSetValues();
         }},
        {"two values in a bracket",
         [&] {
             window.Document->BeginSetValues();
             qm->SetValue(34000);
             p2->SetValue(5.5L);
             window.Document->EndSetValues();
         }},
    };
    for (const auto& change : changes) {
        const int32_t before = window.AfterCalculationRefreshes();
        change.Change();
        EXPECT_EQ(window.AfterCalculationRefreshes() - before, 1) << change.What;
        EXPECT_TRUE(MathUtil::IsAvail(window.Value("kv"))) << change.What;
    }
    window.SetClosing(true);
}

// A window whose new calculation cannot be made.
class TNoNewCVWindow : public TCVTestWindow {
public:
    void NewCalculation(const QString& FileName) override {
        if (Fail) throw Exception(QStringLiteral("Keine Vorlage"));
        TCVTestWindow::NewCalculation(FileName);
    }
    bool Fail = false;
};

class CVWindowWaterInjection : public ::testing::Test {
protected:
    void SetUp() override {
        if (window.CalculationList()->Count() == 0)
            window.InsertInWindowsList(QString(), cNoFileHandle, false, false, true);
        window.EnterLiquidCase();
        window.Document->BeginSetValues();
        window.Item("Identifier")->SetText(QStringLiteral("Dampf 1"));
        qobject_cast<TCustomCalcMultiSwitch*>(window.Item("WIType"))->SetSwitchStatus(0);
        window.Document->EndSetValues();
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Texts << Content.Text;
            Types << Content.DlgType;
            return mrOk;
        });
    }
    void TearDown() override { YRKComCtrls::SetMessageDlgHook(nullptr); }
    Extended Value(const char* Name) {
        auto* p = qobject_cast<TCalcParameter*>(window.GetMySCM()->CalcItemByName(
            QLatin1String(Name)));
        return p ? p->GetValue() : MathUtil::NA();
    }

    TNoNewCVWindow window;
    QStringList Texts;
    QList<TMsgDlgType> Types;
};

TEST_F(CVWindowWaterInjection, ASteamValveGetsItsInjectionValveOnceAndThenOverwritesIt) {
    const int32_t before = window.CalculationList()->Count();
    window.ActionWaterInjection->trigger();
    EXPECT_EQ(window.CalculationList()->Count(), before + 1);
    EXPECT_EQ(window.GetMySCM()->CalcItemByName(QStringLiteral("Identifier"))->GetText(),
              QStringLiteral("Einspritzventil (Dampf 1)"));
    // Without a type of its own the valve takes 85 % of the steam valve's inlet pressure.
    EXPECT_NEAR(static_cast<double>(Value("p2")), 8.5, 1E-9);
    EXPECT_TRUE(window.ActionWaterInjection->isEnabled());
    EXPECT_EQ(window.PageControlDialog->currentWidget(), window.cxTabSheetMain);
    ASSERT_EQ(Texts.size(), 1);
    EXPECT_TRUE(Texts[0].startsWith(
        QStringLiteral("Es wird eine neue Berechnung fuer das Einspritzventil angelegt.")));

    // From the steam valve again: the same calculation is overwritten.
    const int32_t injection = window.GetIndexOfTitle(QStringLiteral("Einspritzventil (Dampf 1)"));
    ASSERT_GE(injection, 0);
    window.SelectInWindowsList(injection == 0 ? 1 : 0);
    ASSERT_EQ(window.GetMySCM()->CalcItemByName(QStringLiteral("Identifier"))->GetText(),
              QStringLiteral("Dampf 1"));
    window.ActionWaterInjection->trigger();
    EXPECT_EQ(window.CalculationList()->Count(), before + 1);
    EXPECT_EQ(window.GetMySCM()->CalcItemByName(QStringLiteral("Identifier"))->GetText(),
              QStringLiteral("Einspritzventil (Dampf 1)"));
    EXPECT_EQ(Texts.size(), 1);
}

TEST_F(CVWindowWaterInjection, AFailureIsShownAsAnErrorWithTheWindowInOrder) {
    window.Fail = true;
    window.PageControlDialog->setCurrentWidget(window.cxTabSheetValve);
    window.ActionWaterInjection->trigger();
    ASSERT_FALSE(Texts.isEmpty());
    EXPECT_EQ(Texts.last(), QStringLiteral("Keine Vorlage"));
    EXPECT_EQ(Types.last(), mtError);
    EXPECT_TRUE(window.ActionWaterInjection->isEnabled());
    EXPECT_EQ(window.PageControlDialog->currentWidget(), window.cxTabSheetMain);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
