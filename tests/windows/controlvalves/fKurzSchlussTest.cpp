// The plant-system window: the plant curves through the operating points
// checked by hand with the hydraulic law dp ~ q² (p = c + k·q²), the
// corrections and messages of the inputs, the drawing, dragging with the
// mouse, the valve change, the undo step of OK and the printout.
#include "windows/controlvalves/fKurzSchluss.h"

#include "tests/windows/controlvalves/CVWindowTestWindow.h"
#include "tests/XvfbDisplay.h"

#include "base/controls/NumEdit.h"
#include "base/controls/YRKExtCtrlsChart.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/UPrintables.h"
#include "windows/controlvalves/fEditCVCurvesValveData.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using MathUtil::IsAvail;
using MathUtil::NA;

// The window with its dialogs, web mode and chart printout in the test's hands.
class TTestPlantWindow : public TFormKurzSchluss {
public:
    std::function<int(QDialog&)> OnDialog;
    int Dialogs = 0;
    bool WebMode = false;
    // What the chart printout saw.
    int Printouts = 0;
    QSize PrintedChartSize;
    QPageLayout::Orientation PrintedOrientation = QPageLayout::Portrait;
    QPrinter* CurrentPrinter = nullptr;

protected:
    int ExecuteDialog(QDialog& Dialog) override {
        ++Dialogs;
        return OnDialog ? OnDialog(Dialog) : int(QDialog::Rejected);
    }
    bool IsWebMode() const override { return WebMode; }
    void PrintChart(TFQPrintableMeta& Meta) override {
        ++Printouts;
        PrintedChartSize = YRKChart1->size();
        if (CurrentPrinter) PrintedOrientation = CurrentPrinter->pageLayout().orientation();
        TFormKurzSchluss::PrintChart(Meta);
    }
};

class PlantSystem : public ::testing::Test {
protected:
    void SetUp() override {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Texts << Content.Text;
            return Answer;
        });
        window = std::make_unique<TCVTestWindow>();
        window->EnterLiquidCase();
        plant = std::make_unique<TTestPlantWindow>();
    }
    void TearDown() override {
        plant.reset();
        window.reset();
        YRKComCtrls::SetMessageDlgHook(nullptr);
    }

    TCalcParameter* Param(const char* Name) const {
        return qobject_cast<TCalcParameter*>(window->Item(Name));
    }
    // The window on the document with its checks run, without writing the
    // document: the boxes keep their handling away while they are set.
    void Attach() {
        plant->SetSCM(window->Document);
        SetHidden(true, true);
    }
    void SetHidden(bool Hide2, bool Hide3) {
        for (auto [box, hide] : {std::pair{plant->CheckBoxHide2, Hide2},
                                 std::pair{plant->CheckBoxHide3, Hide3}}) {
            box->blockSignals(true);
            box->setChecked(hide);
            box->blockSignals(false);
        }
    }
    // The worked example: p1 through (10, 8) and (5, 11), p2 through (10, 3)
    // and (5, 2); so p1 = 12 − 0.04·q², p2 = 5/3 + q²/75.
    void EnterExample(Extended a = 1.1L) {
        Attach();
        SetHidden(false, true);
        plant->Setq1(10);
        plant->Setp11(8);
        plant->Setp21(3);
        plant->Setq2(5);
        plant->Setp12(11);
        plant->Setp22(2);
        plant->Setpv1(0.5L);
        plant->Seta(a);
        plant->CheckInputs();
    }
    static std::vector<double> Ys(const QXYSeries* Series) {
        std::vector<double> ys;
        for (const QPointF& p : Series->points()) ys.push_back(p.y());
        return ys;
    }

    QStringList Texts;
    TModalResult Answer = mrCancel;
    std::unique_ptr<TCVTestWindow> window;
    std::unique_ptr<TTestPlantWindow> plant;
};

TEST_F(PlantSystem, TheWorkedExampleGivesTheShortCircuitFlowTheValveAuthorityAndTheReserveFlow) {
    EnterExample();
    ASSERT_TRUE(plant->SystemOk()) << plant->ErrorText().toStdString();
    // p1 = p2 at q² = (12 − 5/3) / (0.04 + 1/75) = 193.75.
    EXPECT_NEAR(double(plant->Getqmax()), 13.919, 0.0005);
    EXPECT_NEAR(double(plant->Getax()), 1.392, 0.0005);
    EXPECT_NEAR(double(plant->Getq100()), 11.0, 1e-9);
    // vDyn = (7.16 − 3.28) / (12 − 5/3) = 3.88 / 10.333.
    EXPECT_NEAR(double(plant->GetvDyn()), 0.3755, 0.00005);
    EXPECT_NEAR(double(plant->GetP1(11)), 7.16, 1e-9);
    EXPECT_NEAR(double(plant->GetP2(11)), 3.28, 1e-9);
    // A minimum reserve of 10 % asks for q+ = q1 / 0.9.
    Param("aMin")->SetValue(10);
    plant->ShowCurves();
    EXPECT_NEAR(double(plant->QPlus()), 11.11, 0.005);
    EXPECT_TRUE(plant->SeriesQPlus->isVisible());
}

TEST_F(PlantSystem, InvertedInputsAreCorrected) {
    EnterExample();
    plant->Setp21(9);
    plant->CheckInputs();
    EXPECT_NEAR(double(plant->Getp11()), 9.09, 1e-9) << "p11 := 1.01 · p21";
    plant->Setq2(plant->Getq1());
    plant->CheckInputs();
    EXPECT_NEAR(double(plant->Getq1()), 10.1, 1e-9) << "q1 := 1.01 · q2";
    // Negative outlet pressures and flows become 0.
    plant->Setp22(-1);
    plant->Setq2(-3);
    plant->CheckInputs();
    EXPECT_EQ(double(plant->Getp22()), 0.0);
    EXPECT_EQ(double(plant->Getq2()), 0.0);
}

TEST_F(PlantSystem, EachConflictShowsItsTextAndBlocksOkAndApply) {
    const struct {
        const char* Text;
        std::function<void(TFormKurzSchluss&)> Enter;
    } cases[] = {
        {"Fehler: q100 > q(ax)", [](TFormKurzSchluss& W) { W.Seta(1.5L); }},
        {"Warnung: q100 < q(Ap1)", [](TFormKurzSchluss& W) { W.Seta(0.9L); }},
        // Point 1 drops less pressure over the valve than point 2 at a lower flow.
        {"Fehler: dp(Ap1) > dp(Ap2)", [](TFormKurzSchluss& W) { W.Setp12(6); }},
        // The correction of q2 above q3 lifts q2 over q1.
        {"Fehler: q2 > q1",
         [](TFormKurzSchluss& W) {
             W.Setq2(9.95L);
             W.Setq3(9.95L);
             W.Setp13(11.5L);
             W.Setp23(1);
         }},
        {"Fehler: dp(Ap2) > dp(Ap3)",
         [](TFormKurzSchluss& W) {
             W.Setq3(2);
             W.Setp13(11.5L);
             W.Setp23(3);
         }},
    };
    for (const auto& c : cases) {
        plant = std::make_unique<TTestPlantWindow>();
        EnterExample();
        SetHidden(false, false);
        plant->Setq3(2);
        plant->Setp13(11.8L);
        plant->Setp23(1.8L);
        plant->CheckInputs();
        ASSERT_TRUE(plant->SystemOk()) << plant->ErrorText().toStdString();
        ASSERT_TRUE(plant->ButtonOk->isEnabled());
        c.Enter(*plant);
        plant->CheckInputs();
        EXPECT_EQ(plant->ErrorText(), QString::fromUtf8(c.Text)) << c.Text;
        EXPECT_FALSE(plant->SystemOk()) << c.Text;
        EXPECT_FALSE(plant->ButtonOk->isEnabled()) << c.Text;
        EXPECT_FALSE(plant->ButtonApply->isEnabled()) << c.Text;
    }
}

TEST_F(PlantSystem, WithPointTwoHiddenTheLinesAreFlatAndTheShortCircuitFlowFallsBack) {
    EnterExample();
    SetHidden(true, true);
    plant->CheckInputs();
    plant->ShowCurves();
    EXPECT_TRUE(plant->ErrorText().isEmpty()) << "no q100 text with point 2 hidden";
    // No crossing of flat lines: q(ax) = max(q1, q100).
    EXPECT_NEAR(double(plant->Getqmax()), 11.0, 1e-9);
    EXPECT_FALSE(IsAvail(plant->Getax()));
    for (const auto& [series, value] : {std::pair{plant->SeriesP1, 8.0},
                                        std::pair{plant->SeriesP2, 3.0},
                                        std::pair{plant->SeriesPv, 0.5}}) {
        ASSERT_EQ(series->count(), 51) << series->name().toStdString();
        for (double y : Ys(series)) EXPECT_NEAR(y, value, 1e-6) << series->name().toStdString();
    }
    EXPECT_FALSE(plant->SeriesAp2->isVisible());
    // Without q100 the first point's flow is the largest.
    plant->Seta(NA());
    plant->CheckInputs();
    EXPECT_NEAR(double(plant->Getqmax()), 10.0, 1e-9);
}

TEST_F(PlantSystem, ValuesThatCannotBeDrawnAreLeftOut) {
    EnterExample(1.5L);
    // Beyond q(ax) the valve has a negative pressure drop: no vDyn.
    EXPECT_FALSE(IsAvail(plant->GetvDyn()));
    // Pressures never fall below absolute zero + 0.0001 (p1 is below 0 at q = 20).
    EXPECT_NEAR(double(plant->GetP1(20)), double(plant->Origin() + 0.0001L), 1e-12);
    plant->Seta(1.1L);
    plant->CheckInputs();
    plant->ShowCurves();
    for (QXYSeries* s : {static_cast<QXYSeries*>(plant->SeriesP1), static_cast<QXYSeries*>(
                                                                        plant->SeriesP2)})
        for (double y : Ys(s)) EXPECT_GE(y, double(plant->Origin() + 0.0001L));
    // The q100 markers: on the axis and at both pressures below q(ax) ...
    EXPECT_EQ(plant->SeriesQ100->count(), 3);
    // ... only on the axis above it.
    plant->Seta(1.5L);
    plant->CheckInputs();
    plant->ShowCurves();
    EXPECT_EQ(plant->SeriesQ100->count(), 1);
    // pv is drawn only below the inlet pressure at zero flow (12).
    EXPECT_EQ(plant->SeriesPv->count(), 51);
    plant->Setpv1(12.5L);
    plant->ShowCurves();
    EXPECT_EQ(plant->SeriesPv->count(), 0);
    // q+ is hidden above q(ax): 50 % reserve asks for 20.
    plant->Seta(1.1L);
    plant->CheckInputs();
    Param("aMin")->SetValue(50);
    plant->ShowCurves();
    EXPECT_NEAR(double(plant->QPlus()), 20.0, 1e-9);
    EXPECT_FALSE(plant->SeriesQPlus->isVisible());
}

// Dragging on the chart as the user does it, on the document's own points.
class PlantSystemDrag : public PlantSystem {
protected:
    void Show() {
        plant->SetSCM(window->Document);
        plant->resize(1000, 700);
        plant->show();
        QApplication::processEvents();
        ASSERT_GE(plant->GetNoOfAps(), 1);
    }
    QPoint At(QXYSeries* Series, int Index) const {
        QChart* chart = plant->YRKChart1->chart();
        const QPointF scene = chart->mapToScene(chart->mapToPosition(Series->at(Index), Series));
        return plant->YRKChart1->mapFromScene(scene);
    }
    void Drag(const QPoint& From, const QPoint& To) {
        QWidget* viewport = plant->YRKChart1->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, From);
        QTest::mouseMove(viewport, To);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, To);
    }
};

TEST_F(PlantSystemDrag, ADragWithoutMovingChangesNothingAndAMoveSetsThePressure) {
    Show();
    const Extended p1 = window->Value("P1");
    const QPoint marker = At(plant->SeriesAp1, 1);
    Drag(marker, marker);
    EXPECT_FALSE(plant->Moving());
    EXPECT_EQ(double(window->Value("P1")), double(p1));
    EXPECT_EQ(double(plant->Getp11()), double(Param("P1")->GetDisplayValue()));
    // Upwards: a higher inlet pressure reaches the document.
    Drag(marker, marker - QPoint(0, 40));
    EXPECT_FALSE(plant->Moving());
    EXPECT_GT(double(window->Value("P1")), double(p1));
    EXPECT_NEAR(double(plant->Getp11()), double(Param("P1")->GetDisplayValue()), 1e-3);
}

TEST_F(PlantSystemDrag, ANewQ100AsksForAnotherValveAndKvsChangesOnlyAfterTheConfirmation) {
    Show();
    ASSERT_EQ(Param("kvs")->GetInputState(), isUser);
    const Extended kvs = window->Value("kvs");
    ASSERT_EQ(plant->SeriesQ100->count() >= 1, true);
    const QPoint marker = At(plant->SeriesQ100, 0);
    // Far to the left: a much smaller Kv.
    Drag(marker, QPoint(marker.x() - (marker.x() - At(plant->SeriesAp1, 0).x()) / 2, marker.y()));
    ASSERT_FALSE(Texts.isEmpty());
    EXPECT_TRUE(Texts.last().contains(QStringLiteral("Um die gewaehlte Menge fuer Q100 zu erreichen, muss der")));
    EXPECT_TRUE(Texts.last().contains(QStringLiteral("Waehlen Sie bitte ein entsprechendes Ventil mit einem")));
    EXPECT_EQ(double(window->Value("kvs")), double(kvs)) << "a declined change leaves Kvs";
    EXPECT_EQ(plant->Dialogs, 0);
    // The window shows the valve's own q100 again, and OK keeps that valve.
    EXPECT_NEAR(double(plant->Getq100()), double(Param("qmax")->GetDisplayValue()), 1e-6);
    plant->ButtonOk->click();
    EXPECT_EQ(double(window->Value("kvs")), double(kvs));
    EXPECT_FALSE(plant->isVisible());
}

TEST_F(PlantSystemDrag, AConfirmedValveChangeSetsTheNeededKvs) {
    Show();
    const Extended kvs = window->Value("kvs");
    const QPoint marker = At(plant->SeriesQ100, 0);
    Answer = mrOk;
    Drag(marker, QPoint(marker.x() - (marker.x() - At(plant->SeriesAp1, 0).x()) / 2, marker.y()));
    ASSERT_EQ(Texts.size(), 1);
    EXPECT_LT(double(window->Value("kvs")), double(kvs));
    EXPECT_EQ(plant->Dialogs, 0) << "a Kvs of the user's is taken without the page";
    // The new Kvs gives the dragged flow: OK asks nothing more.
    plant->ButtonOk->click();
    EXPECT_EQ(Texts.size(), 1);
    EXPECT_FALSE(plant->isVisible());
}

TEST_F(PlantSystem, TheValveActionOpensTheValveDataPage) {
    Attach();
    const Extended kvs = window->Value("kvs");
    plant->OnDialog = [](QDialog& Dialog) {
        auto* page = qobject_cast<TFormEditCVCurvesValveData*>(&Dialog);
        EXPECT_NE(page, nullptr);
        if (!page) return int(QDialog::Rejected);
        // The page's fields are bound to the document: an entry changes it at once.
        EXPECT_NE(page->ControlOf(QStringLiteral("kvs")), nullptr);
        qobject_cast<TCalcParameter*>(page->SCM()->CalcItemByName(QStringLiteral("kvs")))
            ->SetValue(40);
        page->ButtonOk->click();
        return page->result();
    };
    plant->ActionValve->trigger();
    EXPECT_EQ(plant->Dialogs, 1);
    EXPECT_TRUE(Texts.isEmpty()) << "no question without a needed Kv";
    EXPECT_NEAR(double(window->Value("kvs")), 40.0, 1e-9);
    plant->Restore();
    EXPECT_EQ(double(window->Value("kvs")), double(kvs));
}

TEST_F(PlantSystem, OkAddsOneUndoStepApplyMovesTheSnapshotAndEveryCloseRestoresTheHistory) {
    TCustomSCM3ControlValves* d = window->Document;
    d->SetUseHistory(true);
    d->AddToHistory();
    const Extended p2 = window->Value("p2");
    for (const bool ok : {false, true}) {
        plant = std::make_unique<TTestPlantWindow>();
        const int32_t before = d->HistoryCount();
        Attach();
        EXPECT_FALSE(d->GetUseHistory());
        plant->Setp21(p2 - 0.5L);
        plant->ApplyChanges(true, false);
        EXPECT_EQ(d->HistoryCount(), before) << "no steps while it is open";
        (ok ? plant->ButtonOk : plant->ButtonCancel)->click();
        EXPECT_EQ(d->HistoryCount(), before + (ok ? 1 : 0));
        EXPECT_TRUE(d->GetUseHistory());
        if (!ok) {
            plant->Restore();
            EXPECT_EQ(double(window->Value("p2")), double(p2));
        }
    }
    // "Uebernehmen": one step, and a later cancel returns to that state.
    plant = std::make_unique<TTestPlantWindow>();
    Attach();
    const int32_t before = d->HistoryCount();
    plant->Setp21(p2 - 1);
    plant->ApplyChanges(true, false);
    plant->ButtonApply->click();
    EXPECT_EQ(d->HistoryCount(), before + 1);
    EXPECT_FALSE(d->GetUseHistory());
    plant->Setp21(p2 - 2);
    plant->ApplyChanges(true, false);
    plant->ButtonCancel->click();
    plant->Restore();
    EXPECT_NEAR(double(window->Value("p2")), double(p2 - 1), 1e-9);
    EXPECT_TRUE(d->GetUseHistory());
}

TEST_F(PlantSystem, PrintingIsLandscapeWithTheChartAt600By425AndFailsWhenThePrinterDoes) {
    Attach();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setOutputFileName(folder.filePath(QStringLiteral("plant.pdf")));
    plant->CurrentPrinter = &printer;
    EXPECT_TRUE(plant->PrintAsPDF(printer));
    EXPECT_EQ(plant->Printouts, 1);
    EXPECT_EQ(plant->PrintedOrientation, QPageLayout::Landscape);
    EXPECT_EQ(plant->PrintedChartSize,
              QSize(TFormKurzSchluss::cPrintWidth, TFormKurzSchluss::cPrintHeight));
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait) << "restored";
    EXPECT_GT(QFileInfo(printer.outputFileName()).size(), 0);
    // A file that cannot be written: the job does not start.
    printer.setOutputFileName(folder.filePath(QStringLiteral("missing/folder/plant.pdf")));
    EXPECT_FALSE(plant->PrintAsPDF(printer));
    EXPECT_EQ(plant->Printouts, 1);
}

TEST_F(PlantSystem, TheWebModeHidesThePreview) {
    Attach();
    for (const bool web : {false, true}) {
        plant->WebMode = web;
        plant->show();
        EXPECT_EQ(plant->ActionPreview->isVisible(), !web);
        plant->hide();
    }
}

TEST_F(PlantSystem, HelpOnlyWithAHelpFile) {
    EXPECT_TRUE(plant->ButtonHelp->isHidden());
    plant->SetHelpFileName(QStringLiteral("fluvon.chm"));
    EXPECT_FALSE(plant->ButtonHelp->isHidden());
    EXPECT_EQ(TFormKurzSchluss::cHelpContext, 5004);
}

TEST_F(PlantSystemDrag, PictureOfThePlantSystemWithThreePoints) {
    FLUVON_RUN_ON_X_DISPLAY();
    window->Document->BeginSetValues();
    for (const auto& [name, value] : {std::pair{"qmAP2", 24000.0}, std::pair{"P1AP2", 10.5},
                                      std::pair{"p2AP2", 5.5}, std::pair{"qmAP3", 12000.0},
                                      std::pair{"P1AP3", 11.0}, std::pair{"p2AP3", 5.0}})
        qobject_cast<TCalcParameter*>(window->Item(name))->SetValue(value);
    for (const char* name : {"Use2ndOp", "Use3rdOp"})
        qobject_cast<TCalcSwitch*>(window->Item(name))->SetChecked(true);
    window->Document->EndSetValues();
    plant->SetHelpFileName(QStringLiteral("fluvon.chm"));
    Show();
    ASSERT_EQ(plant->GetNoOfAps(), 3);
    EXPECT_TRUE(plant->SeriesAp2->isVisible());
    EXPECT_TRUE(plant->SeriesAp3->isVisible());
    EXPECT_EQ(plant->SeriesP1->count(), 51);
    // Every field shows its value whole, every label its text.
    for (TScienceNumEdit* e : plant->findChildren<TScienceNumEdit*>()) {
        if (!e->isVisible()) continue;
        EXPECT_GE(e->width(), e->fontMetrics().horizontalAdvance(e->text()) + 4)
            << e->objectName().toStdString();
    }
    for (QLabel* label : plant->findChildren<QLabel*>())
        if (label->isVisible() && !label->wordWrap())
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    // Typing reaches a field.
    plant->ScienceNumEditq1->setFocus();
    plant->ScienceNumEditq1->selectAll();
    QTest::keyClicks(plant->ScienceNumEditq1, QStringLiteral("40000"));
    EXPECT_EQ(plant->ScienceNumEditq1->text(), QStringLiteral("40000"));
    const QImage picture = plant->grab().toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(
        QDir(XvfbDisplay::ArtefactFolder()).filePath(QStringLiteral("fKurzSchlussThreePoints.png"))));
    plant->ButtonCancel->click();
    plant->Restore();
}

} // namespace
