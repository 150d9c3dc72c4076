// The gradient control: a control that paints a gradient over a row of
// colours (TColorCollection), kept apart from the gradient routines so that
// the calculation units using those stay free of widgets.
#pragma once

#include "base/forms/GraphicProc.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TColorCollection;

// One colour of a colour collection.
class TColorCollectionItem {
public:
    explicit TColorCollectionItem(TColorCollection* Collection,
                                  TColor Color = GraphicProc::clWhite);

    TColor AColor() const { return fColor; }
    // Stores the colour and tells the collection.
    void SetAColor(TColor Value);
    // "Item %d" with the item's index.
    QString DisplayName() const;
    int32_t Index() const;
    // Copies the colour of Source.
    void Assign(const TColorCollectionItem& Source);

private:
    TColorCollection* fCollection;
    TColor fColor;
};

// The colours of a gradient control in order; every change of an item or of
// the list calls OnChange.
class TColorCollection {
public:
    TColorCollection() = default;
    TColorCollection(const TColorCollection&) = delete;
    TColorCollection& operator=(const TColorCollection&) = delete;

    int32_t Count() const { return int32_t(fItems.size()); }
    // nullptr for an index outside the collection.
    TColorCollectionItem* Items(int32_t Index) const;
    TColorCollectionItem& Add(TColor Color = GraphicProc::clWhite);
    void Delete(int32_t Index);
    void Clear();
    int32_t IndexOf(const TColorCollectionItem* Item) const;
    // The colours in order.
    std::vector<TColor> Colors() const;
    // Copies the colours of Source (as many items as it has).
    void Assign(const TColorCollection& Source);

    // The item that changed; none when the list itself changed.
    std::function<void(TColorCollectionItem*)> OnChange;

private:
    friend class TColorCollectionItem;
    void Changed(TColorCollectionItem* Item);

    std::vector<std::unique_ptr<TColorCollectionItem>> fItems;
};

// Paints the gradient over Colors (initially white, then black) with
// AStepCount bands per pair of colours and the colour-curve exponent Midth
// (1 linear); every setter repaints. IsVertical and ControlWidth are handed
// to the row-of-colours gradient, which lays its parts horizontally.
class TYRKGradient : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool IsVertical READ IsVertical WRITE SetIsVertical)
    Q_PROPERTY(int AStepCount READ AStepCount WRITE SetAStepCount)
    Q_PROPERTY(double Midth READ Midth WRITE SetMidth)
    Q_PROPERTY(int ControlWidth READ ControlWidth WRITE SetControlWidth)

public:
    explicit TYRKGradient(QWidget* AOwner = nullptr);
    ~TYRKGradient() override;

    TColorCollection& Colors() { return *fColors; }
    const TColorCollection& Colors() const { return *fColors; }
    void SetColors(const TColorCollection& Value);
    bool IsVertical() const { return fIsVertical; }
    void SetIsVertical(bool Value);
    int32_t AStepCount() const { return fStepCount; }
    void SetAStepCount(int32_t Value);
    double Midth() const { return fMidth; }
    void SetMidth(double Value);
    int32_t ControlWidth() const { return fControlWidth; }
    void SetControlWidth(int32_t Value);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    std::unique_ptr<TColorCollection> fColors;
    bool fIsVertical = false;
    int32_t fStepCount = 100;
    double fMidth = 1.0;
    int32_t fControlWidth = 0;
};
