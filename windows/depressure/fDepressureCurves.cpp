#include "windows/depressure/fDepressureCurves.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/UPrintables.h"
#include "core/framework/PointSeries.h"
#include "modules/depressure/SCMDepressure.h"
#include "windows/depressure/UDPCharacteristics.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>

TFormDepressureCurves::TFormDepressureCurves(QWidget* AOwner) : TFormCustomCurves(AOwner) {
    setObjectName(QStringLiteral("FormDepressureCurves"));
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    resize(Scale(640), Scale(420));
    PanelClient()->installEventFilter(this);
    FormCreate();
}

TFormDepressureCurves::~TFormDepressureCurves() = default;

QString TFormDepressureCurves::GetTitle() const {
    return QStringLiteral("Simulation");
}

void TFormDepressureCurves::SetShowRuler(bool Value) {
    TFormCustomCurves::SetShowRuler(Value);
    PanelClient()->update();
}

void TFormDepressureCurves::SetShowTable(bool Value) {
    TFormCustomCurves::SetShowTable(Value);
    PanelClient()->update();
}

TSuperCalcModule* TFormDepressureCurves::SCMOfSelectedCharacteristic() const {
    auto* chars = dynamic_cast<tDPCharacteristics*>(GetSelectedCharacteristic());
    return chars ? chars->SCMClone() : nullptr;
}

void TFormDepressureCurves::Clear() {
    PanelClient()->update();
}

void TFormDepressureCurves::SetChartCursor() {
    PanelClient()->setCursor(NewCursor());
}

void TFormDepressureCurves::Print(TFQPrintableMeta& Target) {
    ++fPrintCount;
    HardCopy(Target);
}

void TFormDepressureCurves::HardCopy(TFQPrintableMeta& Target) {
    if (!Target.Canvas) return;
    DrawCurves(*Target.Canvas,
               QRect(Target.Rect.Left, Target.Rect.Top, Target.Rect.Right - Target.Rect.Left,
                     Target.Rect.Bottom - Target.Rect.Top));
}

bool TFormDepressureCurves::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == PanelClient() && Event->type() == QEvent::Paint) {
        QPainter painter(PanelClient());
        DrawCurves(painter, PanelClient()->rect().adjusted(50, 24, -20, -30));
        return false;
    }
    return TFormCustomCurves::eventFilter(Watched, Event);
}

void TFormDepressureCurves::DrawCurves(QPainter& Painter, const QRect& Rect) const {
    // The pressure curves share the left axis; the other curves are drawn
    // over the same time axis, each scaled to its own largest value.
    const std::array<const TDPCurveSeries*, 8> all{&Seriesp1,  &Seriesp2, &Seriesp1v, &Seriesp2v,
                                                   &SeriesDpc, &SeriesMa, &Seriesqm,  &SeriesLpAa};
    double maxX = 0;
    for (const TDPCurveSeries* s : all)
        if (s->DataSource && !s->DataSource->IsEmpty())
            maxX = std::max(maxX, double(s->DataSource->MaxXValue()));
    Painter.save();
    Painter.setPen(Qt::black);
    Painter.drawRect(Rect);
    Painter.drawText(Rect.left(), Rect.top() - 6, LeftAxis.Title);
    const std::array<QColor, 8> colours{Qt::blue,      Qt::darkBlue, Qt::red,      Qt::darkRed,
                                        Qt::darkGreen, Qt::magenta,  Qt::darkCyan, Qt::darkYellow};
    for (size_t i = 0; i < all.size(); ++i) {
        const TPointSeries* data = all[i]->DataSource;
        if (!data || data->IsEmpty()) continue;
        const double maxY = std::max(1e-12, double(data->MaxYValue()));
        const double minY =
            LeftAxis.AutomaticMinimum ? double(data->MinYValue()) : LeftAxis.Minimum;
        const double spanY = std::max(1e-12, maxY - std::min(minY, maxY));
        const double spanX = maxX > 0 ? maxX : 1;
        QPainterPath path;
        for (int32_t k = 0; k < data->Count(); ++k) {
            if (MathUtil::IsNA(data->YValue(k)) || MathUtil::IsNA(data->XValue(k))) continue;
            const QPointF point(Rect.left() + Rect.width() * double(data->XValue(k)) / spanX,
                                Rect.bottom() -
                                    Rect.height() * (double(data->YValue(k)) - minY) / spanY);
            if (path.elementCount() == 0) {
                path.moveTo(point);
                path.addEllipse(point, 2, 2);
                path.moveTo(point);
            } else {
                path.lineTo(point);
            }
        }
        Painter.setPen(QPen(colours[i], 2));
        Painter.drawPath(path);
        Painter.drawText(Rect.right() - 60, Rect.top() + 14 * int(i + 1), all[i]->Title);
    }
    Painter.restore();
}
