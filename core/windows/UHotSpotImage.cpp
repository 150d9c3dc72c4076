#include "core/windows/UHotSpotImage.h"

#include <QFile>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextStream>
#include <QToolTip>

namespace {
constexpr char cIhsHeader[] = "FLUVON-IHS 1";
}

QStringList THotSpot::ItemList() const {
    QStringList list;
    for (const QString& item : Items.split(u',', Qt::SkipEmptyParts))
        if (!item.trimmed().isEmpty()) list << item.trimmed();
    return list;
}

THotSpotImage::THotSpotImage(QWidget* AParent) : QLabel(AParent) {
    setMouseTracking(true);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

bool THotSpotImage::LoadPicture(const QString& AFileName) {
    FPicture = QPixmap();
    if (!FPicture.load(AFileName)) {
        ClearPicture();
        return false;
    }
    setMinimumSize(FPicture.size());
    update();
    return true;
}

void THotSpotImage::ClearPicture() {
    FPicture = QPixmap();
    FHover = -1;
    setMinimumSize(0, 0);
    update();
}

bool THotSpotImage::LoadHotSpots(const QString& AFileName) {
    FHotSpots.clear();
    FHover = -1;
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    QTextStream stream(&file);
    if (stream.readLine().trimmed() != QLatin1String(cIhsHeader)) return false;
    std::vector<THotSpot> spots;
    while (!stream.atEnd()) {
        const QString line = stream.readLine().trimmed();
        if (line.isEmpty()) continue;
        const QStringList parts = line.split(u';');
        if (parts.size() != 5) return false;
        bool ok[4];
        THotSpot spot;
        spot.Rect = QRect(parts[0].toInt(&ok[0]), parts[1].toInt(&ok[1]), parts[2].toInt(&ok[2]),
                          parts[3].toInt(&ok[3]));
        if (!ok[0] || !ok[1] || !ok[2] || !ok[3] || spot.Rect.width() <= 0 ||
            spot.Rect.height() <= 0)
            return false;
        spot.Items = parts[4].trimmed();
        spots.push_back(spot);
    }
    FHotSpots = std::move(spots);
    update();
    return true;
}

bool THotSpotImage::SaveHotSpots(const QString& AFileName) const {
    QFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate)) return false;
    QTextStream stream(&file);
    stream << cIhsHeader << '\n';
    for (const THotSpot& spot : FHotSpots)
        stream << spot.Rect.left() << ';' << spot.Rect.top() << ';' << spot.Rect.width() << ';'
               << spot.Rect.height() << ';' << spot.ItemList().join(u',') << '\n';
    return stream.status() == QTextStream::Ok;
}

QPoint THotSpotImage::Origin() const {
    return {qMax(0, (width() - FPicture.width()) / 2), 0};
}

int32_t THotSpotImage::HotSpotAt(const QPoint& APos) const {
    const QPoint p = APos - Origin();
    for (size_t i = 0; i < FHotSpots.size(); ++i)
        if (FHotSpots[i].Rect.contains(p)) return static_cast<int32_t>(i);
    return -1;
}

void THotSpotImage::mousePressEvent(QMouseEvent* Event) {
    if (Event->button() == Qt::LeftButton && OnClick) {
        OnClick(HotSpotAt(Event->position().toPoint()));
        Event->accept();
        return;
    }
    QLabel::mousePressEvent(Event);
}

void THotSpotImage::mouseMoveEvent(QMouseEvent* Event) {
    const int32_t hover = HotSpotAt(Event->position().toPoint());
    if (hover != FHover) {
        FHover = hover;
        setCursor(hover >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
    QLabel::mouseMoveEvent(Event);
}

void THotSpotImage::leaveEvent(QEvent* Event) {
    FHover = -1;
    update();
    QLabel::leaveEvent(Event);
}

bool THotSpotImage::event(QEvent* Event) {
    if (Event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(Event);
        const int32_t spot = HotSpotAt(help->pos());
        if (spot >= 0 && !FHotSpots[spot].Hint.isEmpty()) {
            QToolTip::showText(help->globalPos(), FHotSpots[spot].Hint, this);
            return true;
        }
    }
    return QLabel::event(Event);
}

void THotSpotImage::paintEvent(QPaintEvent* /*Event*/) {
    QPainter painter(this);
    if (FPicture.isNull()) return;
    const QPoint origin = Origin();
    painter.drawPixmap(origin, FPicture);
    for (size_t i = 0; i < FHotSpots.size(); ++i) {
        const THotSpot& spot = FHotSpots[i];
        const QPixmap& marker = spot.Selected                         ? spot.SelectionPicture
                                : static_cast<int32_t>(i) == FHover ? spot.HoverPicture
                                                                      : QPixmap();
        if (marker.isNull()) {
            if (spot.Selected || static_cast<int32_t>(i) == FHover) {
                painter.setPen(QPen(spot.Selected ? Qt::red : Qt::blue, 2));
                painter.drawRect(spot.Rect.translated(origin));
            }
            continue;
        }
        painter.drawPixmap(spot.Rect.translated(origin).center() -
                               QPoint(marker.width() / 2, marker.height() / 2),
                           marker);
    }
}
