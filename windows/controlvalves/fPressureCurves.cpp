#include "windows/controlvalves/fPressureCurves.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/UCheckComServer.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "windows/controlvalves/fCharAsTable.h"

#include <QChart>
#include <QChartView>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QImage>
#include <QImageWriter>
#include <QLineSeries>
#include <QPainter>
#include <QSaveFile>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

using MathUtil::IsAvail;

namespace {

const char* const cChartTitles[4] = {"Statischer Druck", "Dynamischer Druck", "Kennlinie",
                                     "Modifikatoren"};

QValueAxis* BottomAxis(QChart* Chart) {
    const QList<QAbstractAxis*> axes = Chart->axes(Qt::Horizontal);
    return axes.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(axes.first());
}

} // namespace

TFormPressureCurves::TFormPressureCurves(QWidget* AOwner) : TFormCustomCurves(AOwner) {
    setObjectName(QStringLiteral("FormPressureCurves"));
    QWidget* charts = PanelClient();
    auto* layout = new QVBoxLayout(charts);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        auto* chart = new QChart;
        chart->setTitle(Rtl::Translate(QString::fromLatin1(cChartTitles[i])));
        chart->legend()->hide();
        chart->setBackgroundRoundness(0);
        auto* view = new QChartView(chart, charts);
        view->setRenderHint(QPainter::Antialiasing);
        layout->addWidget(view);
        FViews[std::size_t(i)] = view;
    }
    // Room for the value labels of all four charts below the tool bars.
    resize(Scale(900), Scale(820));
    fFormCharAsTable = new TFormCharAsTable(this);
    FormCreate();
}

TFormPressureCurves::~TFormPressureCurves() {
    fRuler.SetCharacteristics(nullptr);
}

QString TFormPressureCurves::GetTitle() const {
    return QStringLiteral("Betriebskennlinien");
}

const QStringList& TFormPressureCurves::RulerItemNames() {
    static const QStringList names{
        QStringLiteral("T1"),     QStringLiteral("P1"),        QStringLiteral("p2"),
        QStringLiteral("kv"),     QStringLiteral("Qm"),        QStringLiteral("Qv"),
        QStringLiteral("Qn"),     QStringLiteral("h"),         QStringLiteral("LpAa"),
        QStringLiteral("MaDN"),   QStringLiteral("fr"),        QStringLiteral("fp"),
        QStringLiteral("xt"),     QStringLiteral("fd"),        QStringLiteral("fl2"),
        QStringLiteral("zy"),     QStringLiteral("FlowState"), QStringLiteral("FlowType"),
        QStringLiteral("dpc"),    QStringLiteral("PVer"),      QStringLiteral("Pv1"),
        QStringLiteral("Rho1"),   QStringLiteral("QQ100"),     QStringLiteral("DQDH"),
        QStringLiteral("p2Res"),  QStringLiteral("LARes"),     QStringLiteral("u"),
        QStringLiteral("cf2"),    QStringLiteral("LaTot"),     QStringLiteral("dq2dh"),
        QStringLiteral("dp1dh"),  QStringLiteral("dp2dh"),     QStringLiteral("ddpdh"),
        QStringLiteral("x"),      QStringLiteral("Kappa1"),    QStringLiteral("t2"),
        QStringLiteral("qmwi"),   QStringLiteral("rho2"),      QStringLiteral("u2"),
        QStringLiteral("xFG2L"),  QStringLiteral("VdynX"),     QStringLiteral("kvkvs"),
        QStringLiteral("xFG"),    QStringLiteral("Kc"),        QStringLiteral("PhiRel"),
        QStringLiteral("SigmaP"), QStringLiteral("QnF"),       QStringLiteral("QnTr"),
        QStringLiteral("Pv2"),    QStringLiteral("Relii"),     QStringLiteral("dpXc")};
    return names;
}

tPQCharacteristics* TFormPressureCurves::PQCharacteristics() const {
    return dynamic_cast<tPQCharacteristics*>(Characteristic());
}

TCustomSCM3ControlValves* TFormPressureCurves::GetCharSCMClone() const {
    tPQCharacteristics* chars = PQCharacteristics();
    return chars ? chars->SCMClone() : nullptr;
}

Extended TFormPressureCurves::GetMaxH() const {
    tPQCharacteristics* chars = PQCharacteristics();
    return chars ? chars->Maxh() : MathUtil::NA();
}

void TFormPressureCurves::SetRulerH(Extended Stroke) {
    const Extended maxH = GetMaxH();
    if (!IsAvail(maxH)) return;
    fRuler.SetH(std::clamp<Extended>(Stroke, 0, maxH));
    fRuler.DoActualizeValues();
    TFormCustomCurves::SetRulerH(Stroke);
}

void TFormPressureCurves::SetRulerQ(Extended Fraction) {
    if (!PQCharacteristics()) return;
    fRuler.SetHViaQ(Fraction);
    fRuler.DoActualizeValues();
}

QString TFormPressureCurves::PanelValue(const TCalcItem* Item) const {
    return Item ? Item->GetText() : QString();
}

void TFormPressureCurves::SetShowTable(bool Value) {
    TFormCustomCurves::SetShowTable(Value);
    if (!fFormCharAsTable) return;
    if (Value) {
        fFormCharAsTable->FillTable(GetCharSCMClone(), false);
        fFormCharAsTable->show();
    } else {
        fFormCharAsTable->hide();
    }
}

void TFormPressureCurves::SetCharacteristic(tCharacteristics* Characteristic) {
    TFormCustomCurves::SetCharacteristic(Characteristic);
    fRuler.SetCharacteristics(PQCharacteristics());
    // The table follows the characteristic; it recalculates when it is asked to.
    if (fFormCharAsTable) fFormCharAsTable->LinkDocument(GetCharSCMClone());
    RefreshCharts();
}

TSuperCalcModule* TFormPressureCurves::SCMOfSelectedCharacteristic() const {
    tPQCharacteristics* chars = PQCharacteristics();
    return chars ? chars->SCMCopy() : nullptr;
}

void TFormPressureCurves::SetChartCursor() {
    for (QChartView* view : FViews)
        if (view) view->viewport()->setCursor(NewCursor());
}

void TFormPressureCurves::Clear() {
    for (QChartView* view : FViews)
        if (view) view->chart()->removeAllSeries();
}

void TFormPressureCurves::ExportGraphics() {
    SaveGraphicsToFile(QString(), -1, width(), height());
}

void TFormPressureCurves::HardCopy(TFQPrintableMeta& Meta) {
    if (!Meta.Canvas) return;
    const QRect target = Meta.Rect.ToQRect();
    const std::array<QRect, 4> rects = GraphicsLayout(-1, target.width(), target.height());
    for (int g = 0; g < 4; ++g) {
        QChartView* view = FViews[std::size_t(g)];
        const QRect rect = rects[std::size_t(g)].translated(target.topLeft());
        if (!view || rect.isEmpty()) continue;
        view->chart()->scene()->render(Meta.Canvas, rect, view->chart()->sceneBoundingRect());
    }
}

void TFormPressureCurves::Print(TFQPrintableMeta& Meta) {
    HardCopy(Meta);
}

QChart* TFormPressureCurves::Chart(TEGraph Graph) const {
    return FViews[std::size_t(Graph)]->chart();
}

void TFormPressureCurves::RefreshCharts() {
    tPQCharacteristics* chars = PQCharacteristics();
    for (int g = 0; g < 4; ++g) {
        QChart* chart = Chart(TEGraph(g));
        chart->removeAllSeries();
        for (QAbstractAxis* axis : chart->axes())
            chart->removeAxis(axis);
        auto* x = new QValueAxis;
        x->setRange(0, 100);
        auto* y = new QValueAxis;
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        if (!chars || !chars->Valid()) continue;
        const auto add = [&](const std::function<Extended(const tAStrokePos&)>& Value) {
            auto* series = new QLineSeries;
            for (const tAStrokePos& pos : chars->Positions()) {
                const Extended v = pos.Valid ? Value(pos) : MathUtil::NA();
                if (pos.Valid && IsAvail(v) && IsAvail(pos.qq100))
                    series->append(double(pos.qq100), double(v));
            }
            chart->addSeries(series);
            series->attachAxis(x);
            series->attachAxis(y);
        };
        switch (TEGraph(g)) {
        case grStaticPressure: {
            Extended top = 0;
            for (const tAStrokePos& pos : chars->Positions())
                if (pos.Valid && IsAvail(pos.p1)) top = std::max(top, pos.p1);
            add([](const tAStrokePos& P) { return P.p1; });
            add([](const tAStrokePos& P) { return P.p2; });
            y->setRange(0, double(top) * 1.1);
            break;
        }
        case grDynamicPressure: {
            Extended top = 0;
            for (const tAStrokePos& pos : chars->Positions())
                if (pos.Valid && IsAvail(pos.p1) && IsAvail(pos.p2))
                    top = std::max(top, pos.p1 - pos.p2);
            add([](const tAStrokePos& P) {
                return IsAvail(P.p1) && IsAvail(P.p2) ? P.p1 - P.p2 : MathUtil::NA();
            });
            y->setRange(0, double(top) * 1.1 + 1e-9);
            break;
        }
        case grCharacteristic:
            add([](const tAStrokePos& P) { return P.h; });
            y->setRange(0, 100);
            break;
        case grModifiers: {
            const Extended kv100 =
                chars->Positions()[std::size_t(chars->IndexOfH(chars->Maxh()))].kv;
            add([kv100](const tAStrokePos& P) { return P.kv / kv100 * 100; });
            y->setRange(0, 100);
            break;
        }
        }
    }
}

std::array<QRect, 4> TFormPressureCurves::GraphicsLayout(int32_t GraphIndex, int32_t Width,
                                                         int32_t Height) {
    std::array<QRect, 4> rects{};
    if (GraphIndex >= 0 && GraphIndex <= 3) {
        rects[std::size_t(GraphIndex)] = QRect(0, 0, Width, Height);
        return rects;
    }
    const int w = int(std::lround(Width / 2.05));
    const int h = int(std::lround(Height / 2.05));
    const int right = int(std::lround(Width - Width / 2.05));
    const int bottom = int(std::lround(Height - Height / 2.05));
    rects[grStaticPressure] = QRect(0, 0, w, h);
    rects[grDynamicPressure] = QRect(right, 0, w, h);
    rects[grCharacteristic] = QRect(right, bottom, w, h);
    rects[grModifiers] = QRect(0, bottom, w, h);
    return rects;
}

QString TFormPressureCurves::GraphicsFileName(const QString& FileName) {
    const QString suffix = QFileInfo(FileName).suffix().toLower();
    if (suffix == QStringLiteral("jpg") || suffix == QStringLiteral("png")) return FileName;
    const int dot = FileName.lastIndexOf(u'.');
    const int slash = std::max(FileName.lastIndexOf(u'/'), FileName.lastIndexOf(u'\\'));
    const QString base = dot > slash ? FileName.left(dot) : FileName;
    return base + QStringLiteral(".bmp");
}

QString TFormPressureCurves::AskGraphicsFileName(const QString& Proposal) {
    return QFileDialog::getSaveFileName(
        this, Rtl::Translate(QStringLiteral("Grafik speichern")), Proposal,
        QStringLiteral("Bitmap (*.bmp);;JPG-Dokument (*.jpg);;PNG-Dokument (*.png)"));
}

bool TFormPressureCurves::SaveGraphicsToFile(const QString& FileName, int32_t GraphIndex,
                                             int32_t Width, int32_t Height) {
    if (Width <= 0 || Height <= 0)
        throw Exception(Rtl::Translate(QStringLiteral("Ungueltige Bildgroesse %1 x %2."))
                            .arg(Width)
                            .arg(Height));
    // The picture and the charts' grabs are held in memory at once: a size
    // beyond them would exhaust the memory or the disk before it failed.
    if (Width > cMaxGraphicSide || Height > cMaxGraphicSide ||
        int64_t(Width) * Height > cMaxGraphicPixels)
        throw Exception(Rtl::Translate(QStringLiteral("Die Bildgroesse %1 x %2 ist zu gross: "
                                                      "hoechstens %3 Pixel je Seite und %4 "
                                                      "Pixel insgesamt."))
                            .arg(Width)
                            .arg(Height)
                            .arg(cMaxGraphicSide)
                            .arg(cMaxGraphicPixels));
    QString name = FileName;
    if (name.isEmpty()) {
        UCheckComServer::RequireSomeoneToAsk();
        name = AskGraphicsFileName(windowTitle() + QStringLiteral(".bmp"));
        if (name.isEmpty()) return false;
    }
    name = GraphicsFileName(name);
    const QString suffix = QFileInfo(name).suffix().toLower();
    const QByteArray format = suffix == QStringLiteral("jpg")   ? QByteArray("JPEG")
                              : suffix == QStringLiteral("png") ? QByteArray("PNG")
                                                                : QByteArray("BMP");
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        const std::array<QRect, 4> rects = GraphicsLayout(GraphIndex, Width, Height);
        const QString caption = Rtl::Translate(QStringLiteral("q/q100 [%]"));
        for (int g = 0; g < 4; ++g) {
            const QRect& rect = rects[std::size_t(g)];
            if (rect.isEmpty()) continue;
            QChartView* view = FViews[std::size_t(g)];
            QValueAxis* axis = BottomAxis(view->chart());
            if (axis) axis->setTitleText(caption);
            view->resize(rect.size());
            painter.drawPixmap(rect.topLeft(), view->grab());
            if (axis) axis->setTitleText(QString());
        }
    }
    // Written beside the old file and swapped in at the end: a failed export
    // leaves an existing file as it was.
    const auto notWritten = [&name](const QString& Reason) {
        return Exception(
            Rtl::Translate(QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2"))
                .arg(name, Reason));
    };
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly)) throw notWritten(file.errorString());
    QImageWriter writer(&file, format);
    if (!writer.write(image)) {
        file.cancelWriting();
        throw notWritten(writer.errorString());
    }
    if (!file.commit()) throw notWritten(file.errorString());
    return true;
}
