// The pressure-curves window edits the document behind its curves: its
// editors with their undo step and restore, the marks of a valve, medium or
// plant system that no longer matches the curves, the recompute question,
// the control parameters handed to the curves' documents, smoothing, the
// printout of the four charts and the picture export.
#include "windows/controlvalves/fPressureCurves.h"

#include "tests/windows/controlvalves/CVWindowTestWindow.h"
#include "windows/controlvalves/UPQCharacteristics.h"
#include "windows/controlvalves/fCharAsTable.h"
#include "windows/controlvalves/fEditCVCurves.h"
#include "windows/controlvalves/fEditCVCurvesValveData.h"

#include "base/controls/YRKExtCtrlsChart.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/UPrintables.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Exceptions.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/windows/CalculationList.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsRectItem>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtCharts/QChart>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The pressure-curves window with its dialogs answered by the test.
class TEditedCurves : public TFormPressureCurves {
public:
    using TFormPressureCurves::TFormPressureCurves;
    // Stands in for running a dialog: it gets the dialog and returns its result code. While it is
    // empty, ExecuteDialog answers Rejected, so a test that sets nothing behaves as if the user
    // cancelled.
    std::function<int(QDialog&)> OnDialog;
    // Called for each chart while it prints.
    std::function<void(TYRKChart*, const QRect&)> OnPrintChart;
    // Counts the calls of Hook and keeps the argument of the last one, so a test can tell that
    // Launch ran its callback once or not at all.
    int Hooks = 0;
    bool HookOutDated = false;
    void Hook(bool OutDated) {
        ++Hooks;
        HookOutDated = OutDated;
    }

protected:
    // No dialog ever becomes modal here, so the tests run without a user. The page is still a real
    // object that the callback can edit and click.
    int ExecuteDialog(QDialog& Dialog) override {
        return OnDialog ? OnDialog(Dialog) : int(QDialog::Rejected);
    }
    // The callback runs before the chart is drawn. It therefore sees the titles and axes exactly
    // as they go to paper, and an exception thrown from it skips the drawing of that chart.
    void PrintChart(TYRKChart* Chart, QPainter& Canvas, const QRect& Rect) override {
        if (OnPrintChart) OnPrintChart(Chart, Rect);
        TFormPressureCurves::PrintChart(Chart, Canvas, Rect);
    }
};

// The test window with its curves form exchanged for the one above, so that everything reached
// through the window uses the replaced dialog and print functions.
class TEditWindow : public TCVTestWindow {
public:
    // The form that the member already points to is deleted before the new one is assigned,
    // because assigning alone would leave the old form alive beside it. The new form has this
    // window as its parent.
    TEditWindow() {
        delete fFormCurves.data();
        fFormCurves = new TEditedCurves(this);
    }
    // The unchecked cast relies on the constructor having put a TEditedCurves into the member. It
    // would be wrong if the form were exchanged again for another type.
    TEditedCurves* Curves() const { return static_cast<TEditedCurves*>(FormPressureCurves()); }
};

// Each test starts with a fresh window holding a liquid case and valid, computed curves. Messages
// are collected in Texts and questions are answered from Answer, so a test sets Answer before the
// step that may ask.
class PressureCurvesEdit : public ::testing::Test {
protected:
    void SetUp() override {
        // Only a message that offers Yes counts as a question and gets Answer; all others are
        // confirmed with OK. The hook is set before the window exists, so messages during its
        // construction are caught too.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& C) {
            Texts.append(C.Text);
            return C.Buttons.Contains(mbYes) ? Answer : int(mrOk);
        });
        window = std::make_unique<TEditWindow>();
        // In the list of calculations, as the shell opens it: a change of
        // the document leaves its curves behind.
        if (window->CalculationList()->Count() == 0)
            window->InsertInWindowsList(QString(), cNoFileHandle, false, false, true);
        window->EnterLiquidCase();
        // Recomputing asks the document whether it can: with the valve's
        // own factors it can.
        ASSERT_TRUE(window->UseValveFactors());
        curves = window->Curves();
        Compute();
    }
    // The window goes first, while the hook can still take a message raised during its
    // destruction. The hook captures this fixture and must be cleared before the fixture is gone.
    // After the reset, curves is no longer valid.
    void TearDown() override {
        window.reset();
        YRKComCtrls::SetMessageDlgHook({});
    }
    // Also called by tests in mid-course to bring the curves up to the changed document.
    void Compute() {
        window->CalcGraphics(false, true);
        ASSERT_NE(curves->PQCharacteristics(), nullptr);
        ASSERT_TRUE(curves->PQCharacteristics()->Valid());
    }
    // The result is null when the name is unknown or belongs to an item of another type.
    TCalcParameter* Param(const char* Name) const {
        return qobject_cast<TCalcParameter*>(window->Item(Name));
    }
    // Takes the document as an argument, because the tests read the same switch both from the
    // window's document and from the copy that belongs to the curves.
    TCalcSwitch* Switch(TSuperCalcModule* Document, const char* Name) const {
        return qobject_cast<TCalcSwitch*>(Document->CalcItemByName(QLatin1String(Name)));
    }
    // An italic label is the visible mark that the valve, medium or plant system no longer matches
    // the curves.
    static bool Italic(const QLabel* Label) { return Label->font().italic(); }
    // The page OK: an entry, then OK as the user gives it.
    std::function<int(QDialog&)> EnterAndOk(std::function<void()> Entry) {
        // Entry is captured by value because the returned function outlives this call. What Entry
        // itself captures by reference must live until the dialog has been answered.
        return [Entry](QDialog& Dialog) {
            auto* page = dynamic_cast<TFormCustomEditCVCurves*>(&Dialog);
            EXPECT_NE(page, nullptr);
            if (!page) return int(QDialog::Rejected);
            Entry();
            // -1 is neither Accepted nor Rejected. The value returned below can thus only be
            // Accepted if the click on OK really closed the page that way; a page that refuses the
            // entry returns -1.
            page->setResult(-1);
            page->ButtonOk->click();
            return page->result();
        };
    }

    int Answer = mrNo;
    QStringList Texts;
    // Owns the window and with it the form; curves below is only a borrowed pointer into it.
    std::unique_ptr<TEditWindow> window;
    TEditedCurves* curves = nullptr;
};

// Compared as a whole against the collected messages, so Texts.count gives how often exactly this
// question was asked.
const QString cActualize =
    QStringLiteral("Moechten Sie die Kennlinien mit den geaenderten Daten aktualisieren?");

TEST_F(PressureCurvesEdit, OkRunsTheHookAndAddsOneUndoStepCancelRestoresDocumentAndState) {
    TCustomSCM3ControlValves* d = window->Document;
    // With the history on and one state stored, the step count read next is a firm base: OK must
    // raise it by exactly one, Cancel by none.
    d->SetUseHistory(true);
    d->AddToHistory();
    int32_t steps = d->HistoryCount();
    // Read before the edit, because Launch is expected to return the calculated state as it was
    // when the page opened, not the state after the entry.
    const bool calculated = window->GetCharIsCalculated();
    const Extended p2 = Param("p2")->GetValue();
    bool historyInDialog = true;
    curves->OnDialog = EnterAndOk([&] {
        historyInDialog = d->GetUseHistory();
        Param("p2")->SetValue(p2 - 0.5L);
    });
    TFormEditCVCurves1 page;
    // A pointer to a member of the derived class is cast to the callback type of the base form.
    // This is valid because the object it is called on is a TEditedCurves.
    const auto hook = static_cast<TFormPressureCurves::TAfterEdit>(&TEditedCurves::Hook);
    EXPECT_EQ(curves->Launch(page, hook), calculated);
    EXPECT_FALSE(historyInDialog) << "the history is off while the page edits";
    EXPECT_EQ(curves->Hooks, 1);
    EXPECT_TRUE(d->GetUseHistory());
    EXPECT_EQ(d->HistoryCount(), steps + 1);
    EXPECT_EQ(double(Param("p2")->GetValue()), double(p2 - 0.5L));
    // The entry left the curves behind: Cancel restores the document and the state.
    window->SetCharIsCalculated(true);
    // The accepted edit has added a step, so the base is read anew for the cancelled one.
    steps = d->HistoryCount();
    // Changes both the document and the calculated flag before cancelling, so the checks below
    // show that each of them is put back.
    curves->OnDialog = [&](QDialog&) {
        Param("p2")->SetValue(p2 - 1);
        window->SetCharIsCalculated(false);
        return int(QDialog::Rejected);
    };
    TFormEditCVCurves1 again;
    EXPECT_TRUE(curves->Launch(again, hook));
    EXPECT_EQ(curves->Hooks, 1);
    EXPECT_EQ(d->HistoryCount(), steps);
    // Cancel goes back to the state at the opening of this page, p2 - 0.5 from the accepted edit,
    // and neither to the entry p2 - 1 nor to the first value p2.
    EXPECT_EQ(double(Param("p2")->GetValue()), double(p2 - 0.5L));
    EXPECT_TRUE(window->GetCharIsCalculated());
    EXPECT_TRUE(d->GetUseHistory());
}

TEST_F(PressureCurvesEdit, WithoutASelectedCharacteristicNoEditorIsShown) {
    curves->SelectCharacteristic(nullptr, true);
    int shown = 0;
    // Would accept and count any page that came up, so the zero below proves that Launch gave up
    // before the dialog.
    curves->OnDialog = [&](QDialog&) { return ++shown, int(QDialog::Accepted); };
    TFormEditCVCurvesNoise page;
    curves->Launch(page, nullptr);
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(page.InitOk());
}

TEST_F(PressureCurvesEdit, AValveChangeAnsweredNoStaysItalicUntilTheCurvesAreRecomputed) {
    TCustomSCM3ControlValves* d = window->Document;
    EXPECT_FALSE(Italic(curves->dxBarStaticValve));
    const bool straight = Switch(d, "StraightUpstream")->GetChecked();
    // Inverts whatever the switch holds, so the entry is a real change whatever the case starts
    // with.
    curves->OnDialog = EnterAndOk([&] { Switch(d, "StraightUpstream")->SetChecked(!straight); });
    Answer = mrNo;
    curves->ActionEditValveData->trigger();
    // Exactly one question is expected; on failure all collected messages are printed.
    ASSERT_EQ(Texts.count(cActualize), 1) << Texts.join(u'\n').toStdString();
    EXPECT_TRUE(Italic(curves->dxBarStaticValve));
    EXPECT_FALSE(curves->CheckValveIsUpToDate());
    EXPECT_TRUE(Italic(curves->dxBarStaticValve)) << "a check keeps the mark";
    // The marks are separate: a changed valve leaves the medium's label upright.
    EXPECT_FALSE(Italic(curves->dxBarStaticFluid));
    Compute();
    EXPECT_FALSE(Italic(curves->dxBarStaticValve));
    EXPECT_TRUE(curves->CheckValveIsUpToDate());
}

TEST_F(PressureCurvesEdit, YesRecomputesTheCurvesWithTheChangedValve) {
    TCustomSCM3ControlValves* d = window->Document;
    const bool straight = Switch(d, "StraightUpstream")->GetChecked();
    curves->OnDialog = EnterAndOk([&] { Switch(d, "StraightUpstream")->SetChecked(!straight); });
    Answer = mrYes;
    curves->ActionEditValveData->trigger();
    EXPECT_EQ(Texts.count(cActualize), 1) << Texts.join(u'|').toStdString();

    // The copy must exist before it is read. It carries the changed switch only after the
    // recomputation, which is why its value shows that Yes had an effect.
    ASSERT_NE(curves->GetCharSCMCopy(), nullptr);
    EXPECT_EQ(Switch(curves->GetCharSCMCopy(), "StraightUpstream")->GetChecked(), !straight);
    EXPECT_FALSE(Italic(curves->dxBarStaticValve));
}

// The valve check has two modes. Unsynchronised, it compares the curves' copy with the values
// stored for it and does not notice a changed document; synchronised, it compares the document
// with the copy.
TEST_F(PressureCurvesEdit, SynchronisedMarksCompareTheDocumentWithTheCopyAndVDynTo5Digits) {
    TCustomSCM3ControlValves* d = window->Document;
    tPQCharacteristics* chars = curves->PQCharacteristics();
    // The document changes; the copy and its stored values still agree.
    const int32_t hard = qobject_cast<TCustomCalcMultiSwitch*>(d->CalcItemByName(
                                                                   QStringLiteral("HardClass")))
                             ->GetSwitchStatus();
    // Picks a status that surely differs: 0 becomes 1, and anything else becomes 0.
    qobject_cast<TCustomCalcMultiSwitch*>(d->CalcItemByName(QStringLiteral("HardClass")))
        ->SetSwitchStatus(hard == 0 ? 1 : 0);
    curves->SetSynchronized(false);
    EXPECT_TRUE(curves->CheckValveIsUpToDate());
    EXPECT_FALSE(Italic(curves->dxBarStaticValve));
    curves->SetSynchronized(true);
    EXPECT_FALSE(curves->CheckValveIsUpToDate());
    EXPECT_TRUE(Italic(curves->dxBarStaticValve));
    // Switching back makes the check pass again without a recomputation, so its result depends on
    // the current mode and not on an earlier mark.
    curves->SetSynchronized(false);
    EXPECT_TRUE(curves->CheckValveIsUpToDate());

    auto* vDyn = qobject_cast<TCalcParameter*>(
        UPQCharacteristics::ItemOf(chars->SCMCopy(), "vDyn"));
    ASSERT_NE(vDyn, nullptr);
    const Extended v = vDyn->GetCalcValue();
    // The cases below scale this value, which needs a real number to start from.
    ASSERT_TRUE(MathUtil::IsAvail(v));
    // Five digits decide. With a value of 2, a factor of 1 + 1E-7 gives 2.0000002, still 2.0000 to
    // five digits, while 1 + 1E-3 gives 2.002 and counts as changed. A stored value that is not
    // available never matches an available one.
    const struct {
        Extended Stored;
        bool UpToDate;
    } cases[] = {{v, true}, {v * (1 + 1E-7L), true}, {v * (1 + 1E-3L), false},
                 {MathUtil::NA(), false}};
    for (const auto& c : cases) {
        // Writes straight into the store of the characteristic, so the original value has to be
        // put back after the loop.
        chars->OriginalStore().vDyn = c.Stored;
        EXPECT_EQ(curves->CheckVDynIsUpToDate(), c.UpToDate) << double(c.Stored);
        EXPECT_EQ(Italic(curves->dxBarStaticSystem), !c.UpToDate);
    }
    chars->OriginalStore().vDyn = v;
    // Without a characteristic every check is up to date.
    curves->SelectCharacteristic(nullptr, true);
    // With nothing selected there is nothing to compare, and the checks must neither fail nor
    // touch a missing characteristic.
    EXPECT_TRUE(curves->CheckValveIsUpToDate());
    EXPECT_TRUE(curves->CheckFluidIsUpToDate());
    EXPECT_TRUE(curves->CheckVDynIsUpToDate());
}

TEST_F(PressureCurvesEdit, CopyingControlParametersMarksTheValueTableByWhatDiffered) {
    TCustomSCM3ControlValves* source = window->Document;
    TCustomSCM3ControlValves* target = curves->GetCharSCMCopy();
    ASSERT_NE(target, nullptr);
    const auto control = [](TCustomSCM3ControlValves* D) {
        return qobject_cast<TCustomCalcMultiSwitch*>(
            UPQCharacteristics::ItemOf(D, "Control"));
    };
    ASSERT_NE(control(source), nullptr);
    // Equal values are the precondition for the first step; otherwise the copy would find a
    // difference in value as well as in the in-use state.
    ASSERT_EQ(control(source)->GetSwitchStatus(), control(target)->GetSwitchStatus());
    // Only the in-use state differs (the copy calculates it anew once its
    // values are set).
    target->BeginSetValues();
    control(target)->SetUtilized(!control(source)->GetUtilized());
    // Set to false first, so that the true expected below can only come from the copying.
    curves->fFormCharAsTable->SetUpToDate(false);
    curves->CopyControlParameters(source, target);
    EXPECT_TRUE(curves->fFormCharAsTable->UpToDate());
    EXPECT_EQ(control(target)->GetUtilized(), control(source)->GetUtilized());
    // Closed only after the in-use state has been read, as the copy may calculate it anew from
    // here on.
    target->EndSetValues();
    // The value differs.
    const int32_t other = control(source)->GetSwitchStatus() == 0 ? 1 : 0;
    control(target)->SetSwitchStatus(other);
    curves->CopyControlParameters(source, target);
    // A different value makes the table out of date, although the copying itself has already
    // brought the target in line with the source.
    EXPECT_FALSE(curves->fFormCharAsTable->UpToDate());
    EXPECT_EQ(control(target)->GetSwitchStatus(), control(source)->GetSwitchStatus());
    // Nothing differs: the table keeps its mark.
    curves->fFormCharAsTable->SetUpToDate(true);
    curves->CopyControlParameters(source, target);
    EXPECT_TRUE(curves->fFormCharAsTable->UpToDate());
}

TEST_F(PressureCurvesEdit, SmoothingWritesTheCheckMarkIntoTheDocumentAndRecomputes) {
    TCalcSwitch* smooth = Switch(window->Document, "UseSmoothCurves");
    ASSERT_NE(smooth, nullptr);
    const bool before = smooth->GetChecked();
    // Brings the action in line with the document first. setChecked does not emit triggered, so
    // this does not start the smoothing yet.
    curves->ActionSmoothCurves->setChecked(before);
    // One point: the theoretical curve of constant pressures, as offered.
    Answer = mrYes;
    // Triggering a checkable action flips its check mark before the signal is sent, so the handler
    // already sees the inverted state and has to write that one into the document.
    curves->ActionSmoothCurves->trigger();
    EXPECT_EQ(smooth->GetChecked(), !before);
    ASSERT_NE(curves->PQCharacteristics(), nullptr);
    EXPECT_EQ(curves->PQCharacteristics()->UseSmoothCurves(), !before);
    EXPECT_EQ(curves->ActionSmoothCurves->isChecked(), !before);
    EXPECT_TRUE(window->GetCharIsCalculated());
}

TEST_F(PressureCurvesEdit, TheEditActionsFollowTheirSwitch) {
    // The actions that open an editor; smoothing and export are not among them.
    const QList<QAction*> edits{curves->ActionEditOp1,         curves->ActionEditFluid,
                                curves->ActionEditValveData,   curves->ActionEditOptimization,
                                curves->ActionEditResistor,    curves->ActionEditNoise,
                                curves->ActionPlantSystem};
    curves->SetEditFormsEnabled(false);
    for (QAction* a : edits) EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    curves->SetEditFormsEnabled(true);
    for (QAction* a : edits) EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
}

TEST_F(PressureCurvesEdit, PrintingPutsTheFourChartsIntoQuartersTitlesBlackOnWhite) {
    QImage image(400, 300, QImage::Format_RGB32);
    // A colour that the printout is not expected to use, so a pixel that still has it was never
    // painted.
    const QRgb marker = qRgb(255, 0, 255);
    image.fill(marker);
    // A snapshot taken while each chart prints. Print puts the window's look back before it
    // returns, so these colours and titles could not be read afterwards.
    struct tSeen {
        TYRKChart* Chart;
        QRect Rect;
        QColor Title;
        QColor Band;
        QString AxisTitle;
    };
    QList<tSeen> seen;
    curves->OnPrintChart = [&](TYRKChart* Chart, const QRect& Rect) {
        seen.append({Chart, Rect, Chart->chart()->titleBrush().color(),
                     curves->TitleBand(Chart)->brush().color(), Chart->BottomAxis()->titleText()});
    };
    // Taken before printing, to compare with the look after it.
    const auto before = curves->ChartTitleColors(curves->YRKChartStaticPressure);
    {
        // The inner block ends the painter before the pixels of the image are read.
        QPainter painter(&image);
        TFQPrintableMeta meta;
        meta.Canvas = &painter;
        meta.Rect = TRect{0, 0, 400, 300};
        curves->Print(meta);
    }
    ASSERT_EQ(seen.size(), 4);
    EXPECT_EQ(seen[0].Chart, curves->YRKChartStaticPressure);
    // The gap is 10 wide and 8 high: (400 - 10) / 2 = 195 and (300 - 8) / 2 = 146, so the right
    // column starts at 205 and the lower row at 154. The charts run clockwise from the top left.
    EXPECT_EQ(seen[0].Rect, QRect(0, 0, 195, 146));
    EXPECT_EQ(seen[1].Chart, curves->YRKChartDynamicPressure);
    EXPECT_EQ(seen[1].Rect, QRect(205, 0, 195, 146));
    EXPECT_EQ(seen[2].Chart, curves->YRKChartCharacteristics);
    EXPECT_EQ(seen[2].Rect, QRect(205, 154, 195, 146));
    EXPECT_EQ(seen[3].Chart, curves->YRKChartModifiers);
    EXPECT_EQ(seen[3].Rect, QRect(0, 154, 195, 146));
    for (const tSeen& s : seen) {
        EXPECT_EQ(s.Title, QColor(Qt::black));
        EXPECT_EQ(s.Band, QColor(Qt::white));
    }
    // The bottom axes get their titles only for the printout; in the window they are empty, as
    // checked at the end.
    EXPECT_EQ(seen[0].AxisTitle, QStringLiteral("q/q100"));
    EXPECT_EQ(seen[2].AxisTitle, QStringLiteral("h/h100"));
    // The gaps between the quarters stay unprinted.
    EXPECT_EQ(image.pixel(200, 50), marker);
    // Row 150 lies in the gap between 146 and 154, just as column 200 above lies between 195 and
    // 205. The next two points lie inside the top left and the bottom right quarter.
    EXPECT_EQ(image.pixel(100, 150), marker);
    EXPECT_NE(image.pixel(100, 60), marker);
    EXPECT_NE(image.pixel(300, 220), marker);
    // The window's look is back.
    const auto after = curves->ChartTitleColors(curves->YRKChartStaticPressure);
    EXPECT_EQ(after.Font, before.Font);
    EXPECT_EQ(after.Color, before.Color);
    EXPECT_TRUE(curves->YRKChartStaticPressure->BottomAxis()->titleText().isEmpty());
}

TEST_F(PressureCurvesEdit, AFailingChartStillRestoresTheTitlesAndAxisTitles) {
    const auto before = curves->ChartTitleColors(curves->YRKChartCharacteristics);
    int printed = 0;
    curves->OnPrintChart = [&](TYRKChart*, const QRect&) {
        // Fails at the second chart, when one is already printed and two are still to come, so the
        // restoring has to cover charts in each of these states.
        if (++printed == 2) throw Exception(QStringLiteral("Drucker nicht bereit"));
    };
    QImage image(400, 300, QImage::Format_RGB32);
    QPainter painter(&image);
    TFQPrintableMeta meta;
    meta.Canvas = &painter;
    meta.Rect = TRect{0, 0, 400, 300};
    // The exception must reach the caller; restoring the look may not swallow it.
    EXPECT_THROW(curves->Print(meta), Exception);
    const auto after = curves->ChartTitleColors(curves->YRKChartCharacteristics);
    EXPECT_EQ(after.Font, before.Font);
    EXPECT_EQ(after.GradientStart, before.GradientStart);
    // The first chart in the print order was finished and the last was never reached; both must
    // have lost their axis title.
    for (TFormPressureCurves::TEGraph g :
         {TFormPressureCurves::grStaticPressure, TFormPressureCurves::grModifiers})
        EXPECT_TRUE(curves->YRKChart(g)->BottomAxis()->titleText().isEmpty());
}

TEST_F(PressureCurvesEdit, PicturesTakeTheirFormatFromTheExtension) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Asks the image reader what it can read the file as, and gives an empty text if it cannot. A
    // right extension on wrong content would therefore not pass.
    const auto format = [](const QString& File) {
        return QString::fromLatin1(QImageReader(File).format());
    };
    // The extension is matched whatever its case, and the name is kept as given. The -1 asks for
    // all four charts in one picture.
    EXPECT_TRUE(curves->SaveGraphicsToFile(dir.filePath(QStringLiteral("x.JPG")), -1, 400, 300));
    EXPECT_EQ(format(dir.filePath(QStringLiteral("x.JPG"))), QStringLiteral("jpeg"));
    // An extension that is not offered falls back to a bitmap, and the extension is replaced:
    // x.gif is written as x.bmp and the call still succeeds. The 2 picks a single chart.
    EXPECT_TRUE(curves->SaveGraphicsToFile(dir.filePath(QStringLiteral("x.gif")), 2, 400, 300));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("x.gif"))));
    EXPECT_EQ(format(dir.filePath(QStringLiteral("x.bmp"))), QStringLiteral("bmp"));
    EXPECT_EQ(QImage(dir.filePath(QStringLiteral("x.bmp"))).size(), QSize(400, 300));
    // One chart over the whole picture: no gap in the middle.
    const QImage one(dir.filePath(QStringLiteral("x.bmp")));
    EXPECT_TRUE(curves->SaveGraphicsToFile(dir.filePath(QStringLiteral("all.png")), -1, 400, 300));
    const QImage all(dir.filePath(QStringLiteral("all.png")));
    EXPECT_EQ(format(dir.filePath(QStringLiteral("all.png"))), QStringLiteral("png"));
    // The same point as in the printout: column 200 lies in the gap from 195 to 205. The picture's
    // background there is white.
    EXPECT_EQ(all.pixel(200, 50), qRgb(255, 255, 255)) << "the gap between the quarters";
    EXPECT_NE(one, all);
    // The export also leaves the window without the axis titles used for output.
    EXPECT_TRUE(curves->YRKChartCharacteristics->BottomAxis()->titleText().isEmpty());
}

TEST_F(PressureCurvesEdit, TheSaveDialogOffersTheThreeFormatsAndItsCancelWritesNothing) {
    QStringList filters;
    QString suffix;
    int asked = 0;
    // Reads the dialog's settings while it exists and then cancels; the outer variables keep them
    // for the checks below.
    curves->OnDialog = [&](QDialog& Dialog) {
        ++asked;
        auto* files = qobject_cast<QFileDialog*>(&Dialog);
        EXPECT_NE(files, nullptr);
        if (files) {
            filters = files->nameFilters();
            suffix = files->defaultSuffix();
        }
        return int(QDialog::Rejected);
    };
    // Without a file name the function has to ask, and a cancelled dialog makes it return false.
    EXPECT_FALSE(curves->SaveGraphicsToFile(QString(), -1, 400, 300));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(filters, (QStringList{QStringLiteral("Windows Bitmap (*.bmp)"),
                                    QStringLiteral("JPEG (*.jpg)"),
                                    QStringLiteral("Portable Network Graphics (*.png)")}));
    EXPECT_EQ(suffix, QStringLiteral("bmp"));
    // A dialog that fails leaves no name either.
    curves->OnDialog = [](QDialog&) -> int { throw Exception(QStringLiteral("kein Dialog")); };
    // The exception is expected to end inside the function and become false, unlike in Print,
    // which lets it through to the caller.
    EXPECT_FALSE(curves->SaveGraphicsToFile(QString(), -1, 400, 300));
}

TEST_F(PressureCurvesEdit, TheExportActionWrites800By600) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("Betriebskennlinien.png"));
    curves->OnDialog = [&](QDialog& Dialog) {
        auto* files = qobject_cast<QFileDialog*>(&Dialog);
        if (!files) return int(QDialog::Rejected);
        // The name is set on the dialog without showing it, so the export takes it from there as
        // if the user had chosen it.
        files->selectFile(file);
        return int(QDialog::Accepted);
    };
    curves->ActionExportAsImage->trigger();
    ASSERT_TRUE(QFileInfo::exists(file));
    // The action passes no size of its own from the test, so the file itself has to show the fixed
    // dimensions.
    EXPECT_EQ(QImage(file).size(), QSize(800, 600));
}

} // namespace
