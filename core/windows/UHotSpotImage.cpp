#include "core/windows/UHotSpotImage.h"

#include "base/rtl/Translate.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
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

THotSpotEditor::THotSpotEditor(QWidget* AOwner) : QDialog(AOwner) {
    setObjectName(QStringLiteral("HotSpotEditorInfoImage"));
    setWindowTitle(Rtl::Translate(QStringLiteral("Hotspots bearbeiten")));
    auto* layout = new QVBoxLayout(this);
    FTable = new QTableWidget(0, 5, this);
    FTable->setHorizontalHeaderLabels({Rtl::Translate(QStringLiteral("Links")),
                                       Rtl::Translate(QStringLiteral("Oben")),
                                       Rtl::Translate(QStringLiteral("Breite")),
                                       Rtl::Translate(QStringLiteral("Hoehe")),
                                       Rtl::Translate(QStringLiteral("Parameter"))});
    FTable->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(FTable);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* add = buttons->addButton(Rtl::Translate(QStringLiteral("Neu")),
                                          QDialogButtonBox::ActionRole);
    connect(add, &QPushButton::clicked, this, [this] { AddRow(); });
    QPushButton* remove = buttons->addButton(Rtl::Translate(QStringLiteral("Loeschen")),
                                             QDialogButtonBox::ActionRole);
    connect(remove, &QPushButton::clicked, this, [this] {
        if (FTable->currentRow() >= 0) FTable->removeRow(FTable->currentRow());
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void THotSpotEditor::AddRow() {
    const int row = FTable->rowCount();
    FTable->insertRow(row);
    for (int column = 0; column < 5; ++column)
        FTable->setItem(row, column, new QTableWidgetItem(column < 4 ? QStringLiteral("0") : QString()));
}

void THotSpotEditor::LoadFrom(const std::vector<THotSpot>& ASpots) {
    FTable->setRowCount(0);
    for (const THotSpot& spot : ASpots) {
        AddRow();
        const int row = FTable->rowCount() - 1;
        const int values[] = {spot.Rect.left(), spot.Rect.top(), spot.Rect.width(), spot.Rect.height()};
        for (int column = 0; column < 4; ++column)
            FTable->item(row, column)->setText(QString::number(values[column]));
        FTable->item(row, 4)->setText(spot.ItemList().join(u','));
    }
}

std::vector<THotSpot> THotSpotEditor::HotSpots() const {
    std::vector<THotSpot> spots;
    for (int row = 0; row < FTable->rowCount(); ++row) {
        int values[4];
        bool valid = true;
        for (int column = 0; column < 4 && valid; ++column) {
            const QTableWidgetItem* item = FTable->item(row, column);
            values[column] = item ? item->text().trimmed().toInt(&valid) : 0;
            valid = valid && item;
        }
        if (!valid || values[2] <= 0 || values[3] <= 0) continue;
        THotSpot spot;
        spot.Rect = QRect(values[0], values[1], values[2], values[3]);
        const QTableWidgetItem* items = FTable->item(row, 4);
        spot.Items = items ? items->text().trimmed() : QString();
        spots.push_back(spot);
    }
    return spots;
}
