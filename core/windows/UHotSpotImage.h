// The info image of a module window: a picture with rectangular hot spots,
// each naming the calculation items it stands for. The hot spots are kept
// beside the picture in a text file (".ihs"): a first line "FLUVON-IHS 1",
// then one line per hot spot "left;top;width;height;item1,item2,...".
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <QRect>
#include <QString>

#include <functional>
#include <vector>

struct THotSpot {
    QRect Rect;
    // Comma-separated item names.
    QString Items;
    QString Hint;
    QPixmap HoverPicture;
    QPixmap SelectionPicture;
    bool Selected = false;

    QStringList ItemList() const;
};

class THotSpotImage : public QLabel {
    Q_OBJECT

public:
    explicit THotSpotImage(QWidget* AParent = nullptr);

    // False (and an empty picture) when the file cannot be read.
    bool LoadPicture(const QString& AFileName);
    void ClearPicture();
    bool HasPicture() const { return !FPicture.isNull(); }
    QSize PictureSize() const { return FPicture.size(); }

    std::vector<THotSpot>& HotSpots() { return FHotSpots; }
    const std::vector<THotSpot>& HotSpots() const { return FHotSpots; }
    // A file that cannot be read or parsed leaves no hot spots; false then.
    bool LoadHotSpots(const QString& AFileName);
    bool SaveHotSpots(const QString& AFileName) const;
    // The hot spot at a point of the widget; -1 when none.
    int32_t HotSpotAt(const QPoint& APos) const;
    // Clicks: on a hot spot its index, elsewhere -1.
    std::function<void(int32_t)> OnClick;

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    bool event(QEvent* Event) override;

private:
    // Where the picture's top-left corner is drawn: centred.
    QPoint Origin() const;

    QPixmap FPicture;
    std::vector<THotSpot> FHotSpots;
    int32_t FHover = -1;
};

class QTableWidget;

// The hot-spot editor of the info image: one row per hot spot with its
// rectangle and item list; rows with an empty or invalid rectangle are dropped.
class THotSpotEditor : public QDialog {
    Q_OBJECT

public:
    explicit THotSpotEditor(QWidget* AOwner = nullptr);

    void LoadFrom(const std::vector<THotSpot>& ASpots);
    std::vector<THotSpot> HotSpots() const;
    QTableWidget* Table() const { return FTable; }
    void AddRow();

private:
    QTableWidget* FTable = nullptr;
};
