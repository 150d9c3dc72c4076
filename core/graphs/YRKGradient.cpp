#include "core/graphs/YRKGradient.h"

#include "core/graphs/UDrawGradient.h"

#include <QPainter>

#include <algorithm>

TColorCollectionItem::TColorCollectionItem(TColorCollection* Collection, TColor Color)
    : fCollection(Collection), fColor(Color) {}

void TColorCollectionItem::SetAColor(TColor Value) {
    fColor = Value;
    if (fCollection) fCollection->Changed(this);
}

QString TColorCollectionItem::DisplayName() const {
    return QStringLiteral("Item %1").arg(Index());
}

int32_t TColorCollectionItem::Index() const {
    return fCollection ? fCollection->IndexOf(this) : -1;
}

void TColorCollectionItem::Assign(const TColorCollectionItem& Source) {
    SetAColor(Source.fColor);
}

TColorCollectionItem* TColorCollection::Items(int32_t Index) const {
    return Index >= 0 && Index < Count() ? fItems[size_t(Index)].get() : nullptr;
}

TColorCollectionItem& TColorCollection::Add(TColor Color) {
    fItems.push_back(std::make_unique<TColorCollectionItem>(this, Color));
    Changed(nullptr);
    return *fItems.back();
}

void TColorCollection::Delete(int32_t Index) {
    if (Index < 0 || Index >= Count()) return;
    fItems.erase(fItems.begin() + Index);
    Changed(nullptr);
}

void TColorCollection::Clear() {
    fItems.clear();
    Changed(nullptr);
}

int32_t TColorCollection::IndexOf(const TColorCollectionItem* Item) const {
    const auto it = std::find_if(fItems.begin(), fItems.end(),
                                 [Item](const auto& I) { return I.get() == Item; });
    return it == fItems.end() ? -1 : int32_t(it - fItems.begin());
}

std::vector<TColor> TColorCollection::Colors() const {
    std::vector<TColor> colors;
    colors.reserve(fItems.size());
    for (const auto& item : fItems)
        colors.push_back(item->AColor());
    return colors;
}

void TColorCollection::Assign(const TColorCollection& Source) {
    if (&Source == this) return;
    fItems.clear();
    for (const auto& item : Source.fItems)
        fItems.push_back(std::make_unique<TColorCollectionItem>(this, item->AColor()));
    Changed(nullptr);
}

void TColorCollection::Changed(TColorCollectionItem* Item) {
    if (OnChange) OnChange(Item);
}

TYRKGradient::TYRKGradient(QWidget* AOwner)
    : QWidget(AOwner), fColors(std::make_unique<TColorCollection>()) {
    fColors->Add(GraphicProc::clWhite);
    fColors->Add(GraphicProc::clBlack);
    fColors->OnChange = [this](TColorCollectionItem*) { update(); };
    resize(250, 21);
}

TYRKGradient::~TYRKGradient() {
    fColors->OnChange = nullptr;
}

void TYRKGradient::SetColors(const TColorCollection& Value) {
    fColors->Assign(Value);
}

void TYRKGradient::SetIsVertical(bool Value) {
    fIsVertical = Value;
    update();
}

void TYRKGradient::SetAStepCount(int32_t Value) {
    fStepCount = Value;
    update();
}

void TYRKGradient::SetMidth(double Value) {
    fMidth = Value;
    update();
}

void TYRKGradient::SetControlWidth(int32_t Value) {
    fControlWidth = Value;
    update();
}

QSize TYRKGradient::sizeHint() const {
    return QSize(250, 21);
}

void TYRKGradient::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The whole client area, so no unpainted strip is left at the right and
    // bottom edges.
    UDrawGradient::ExtDrawGradient(painter, TRect{0, 0, width(), height()}, fColors->Colors(),
                                   fStepCount, fIsVertical, fControlWidth, fMidth);
}
