#include "shared/dialogs/fLaDetails.h"

#include "DialogTestSupport.h"

#include "base/controls/DBGridModel.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "shared/dialogs/FQDialogs.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

// A noise document calculated once with a spectrum per row: the internal
// levels from 80 dB upwards, the transmission loss 30 dB, the external
// levels the difference.
struct TNoiseDocument : TDialogBinding<TDialogTestDocumentNoise> {
    TNoiseDocument() {
        TDialogTestMainNoise* main = document->Noise();
        for (std::size_t band = 0; band < BasicDecl::cfi.size(); ++band) {
            main->Lpi[band] = 80.0L + Extended(band) * 0.25L;
            main->TL[band] = 30.0L;
            main->Lpe[band] = main->Lpi[band] - 30.0L;
        }
        document->Calculate();
    }
};

// Counts the message boxes and keeps the last text.
struct TBoxes {
    TBoxes() {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            ++Count;
            Text = Content.Text;
            return mrOk;
        });
    }
    ~TBoxes() { YRKComCtrls::SetMessageDlgHook({}); }
    int Count = 0;
    QString Text;
};

QString Cell(const TFormLaDetails& Form, int Row, int Column) {
    const TDBGridModel* model = Form.GridModel();
    return model->data(model->index(Row, Column)).toString();
}

} // namespace

TEST(NoiseDetails, TheBandsAreNamedByTheirRoundedFrequencyAndCaptionedInHertz) {
    TFormLaDetails form;
    const TDBGridModel* model = form.GridModel();
    ASSERT_EQ(model->ColumnCount(), 34);
    EXPECT_EQ(model->ColumnFieldName(0), QStringLiteral("Name"));
    const struct {
        int Band;
        const char* Field;
        const char* Caption;
    } cases[] = {{0, "f12", "12.5 Hz"},   {1, "f16", "16 Hz"},       {4, "f32", "31.5 Hz"},
                 {7, "f63", "63 Hz"},     {14, "f315", "315 Hz"},    {19, "f1000", "1000 Hz"},
                 {26, "f5000", "5000 Hz"}, {30, "f12500", "12500 Hz"}, {32, "f20000", "20000 Hz"}};
    for (const auto& c : cases) {
        EXPECT_EQ(TFormLaDetails::BandFieldName(c.Band), QLatin1String(c.Field));
        EXPECT_EQ(model->ColumnFieldName(c.Band + 1), QLatin1String(c.Field));
        EXPECT_EQ(model->ColumnCaption(c.Band + 1), QLatin1String(c.Caption));
        EXPECT_NE(form.Table->FindField(QLatin1String(c.Field)), nullptr) << c.Field;
    }
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Schalldetails"));
    EXPECT_EQ(form.HelpContext(), 5038);
}

TEST(NoiseDetails, BandValuesKeepOneDecimalWithHalvesToEven) {
    const struct {
        Extended Value;
        double Shown;
    } cases[] = {{87.25L, 87.2}, {87.75L, 87.8}, {87.24L, 87.2}, {87.26L, 87.3},
                 {-3.25L, -3.2}, {0.05L, 0.0},   {100.0L, 100.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(TFormLaDetails::RoundBand(c.Value), c.Shown) << double(c.Value);
}

TEST(NoiseDetails, TheThreeSpectraFillTheTableAndFollowEachCalculation) {
    TNoiseDocument doc;
    TFormLaDetails form;
    form.SetLinkedCalcModule(doc.document);
    form.SetLaName(QStringLiteral("LpAa"));
    form.Refresh();
    ASSERT_EQ(form.GridModel()->rowCount(), 3);
    EXPECT_EQ(Cell(form, 0, 0), QStringLiteral("Lpi [dB]"));
    EXPECT_EQ(Cell(form, 1, 0), QStringLiteral("TL [dB]"));
    EXPECT_EQ(Cell(form, 2, 0), QStringLiteral("Lpe [dB]"));
    // Band 1 is 80.25, band 3 80.75: halves to even.
    EXPECT_EQ(Cell(form, 0, 1), QStringLiteral("80"));
    EXPECT_EQ(Cell(form, 0, 2), QStringLiteral("80.2"));
    EXPECT_EQ(Cell(form, 0, 4), QStringLiteral("80.8"));
    EXPECT_EQ(Cell(form, 1, 33), QStringLiteral("30"));
    EXPECT_EQ(Cell(form, 2, 33), QStringLiteral("58"));
    EXPECT_EQ(form.BandsCaption(), QStringLiteral("Schalldruckpegel"));
    EXPECT_EQ(form.BandsLabel->text(), QStringLiteral("Schalldruckpegel"));

    // A new calculation refills the table by itself.
    doc.document->Noise()->Lpi[0] = 91.26L;
    doc.document->Calculate();
    EXPECT_EQ(form.GridModel()->rowCount(), 3);
    EXPECT_EQ(Cell(form, 0, 1), QStringLiteral("91.3"));

    // Without a level the table stays as it was.
    doc.document->Noise()->Lpi[0] = 70.0L;
    doc.document->Noise()->Level = MathUtil::NA();
    doc.document->Calculate();
    EXPECT_EQ(Cell(form, 0, 1), QStringLiteral("91.3"));

    // The text of the table, with the band captions, goes to the clipboard.
    form.ActionCopyExecute();
    const QString text = QApplication::clipboard()->text();
    EXPECT_TRUE(text.contains(QStringLiteral("12.5 Hz\t16 Hz"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Lpe [dB]"))) << text.toStdString();
}

TEST(NoiseDetails, ADialogOpensTheWindowOnlyForAnItemWithASpectrum) {
    TNoiseDocument doc;
    TDLaDetails dialog;
    dialog.SetCalcSource(&doc.source);
    TBoxes boxes;

    int shown = 0;
    WhenShown<TFormLaDetails>([&](TFormLaDetails& form) {
        ++shown;
        EXPECT_EQ(form.LaName(), QStringLiteral("LpAa"));
        EXPECT_EQ(form.LinkedCalcModule(), doc.document);
        EXPECT_EQ(form.GridModel()->rowCount(), 3);
        EXPECT_EQ(Cell(form, 0, 0), QStringLiteral("Lpi [dB]"));
        form.ButtonOK->click();
    });
    dialog.Execute(nullptr);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(boxes.Count, 0);

    // No level at 12.5 Hz: an information and no window.
    doc.document->Noise()->Lpi[0] = 0;
    doc.document->Calculate();
    dialog.Execute(nullptr);
    EXPECT_EQ(boxes.Count, 1);
    EXPECT_EQ(boxes.Text,
              QStringLiteral(
                  "Es stehen keine Detailinformationen zur Frequenzverteilung zur Verfuegung."));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // An item the document does not have: nothing at all.
    dialog.SetLaName(QStringLiteral("LpAx"));
    dialog.Execute(nullptr);
    EXPECT_EQ(boxes.Count, 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(NoiseDetails, TheBandHeadersAndTheRowNamesAreNotCut) {
    TNoiseDocument doc;
    TFormLaDetails form;
    form.SetLinkedCalcModule(doc.document);
    form.SetLaName(QStringLiteral("LpAa"));
    form.Refresh();
    form.show();
    QHeaderView* header = form.Grid->horizontalHeader();
    const QFontMetrics metrics(header->font());
    for (int column = 1; column < 34; ++column) {
        const QString caption = form.GridModel()->ColumnCaption(column);
        EXPECT_GE(header->sectionSize(column), metrics.horizontalAdvance(caption))
            << caption.toStdString();
    }
    EXPECT_GE(form.Grid->columnWidth(0),
              QFontMetrics(form.Grid->font()).horizontalAdvance(QStringLiteral("Lpe [dB]")));
    form.grab().save(ArtefactFile(QStringLiteral("FormLaDetails.png")));
}
