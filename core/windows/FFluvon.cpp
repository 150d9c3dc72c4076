#include "core/windows/FFluvon.h"

#include "core/controls/ItemControls.h"

namespace {

FFluvon::TShowItemInfoHook& ItemInfoHook() {
    static FFluvon::TShowItemInfoHook hook;
    return hook;
}

} // namespace

TFormFluvonBasic::TFormFluvonBasic(QWidget* AOwner) : TFormMinMax(AOwner) {}

void TFormFluvonBasic::Loaded() {
    ItemControls::ConnectFQDialogs(this, nullptr);
}

TFormFluvon::TFormFluvon(QWidget* AOwner) : TFormFluvonBasic(AOwner) {}

void TFormFluvon::ShowControlInfos(QWidget* AControl) {
    if (const FFluvon::TShowItemInfoHook& hook = ItemInfoHook())
        hook(ItemControls::ItemOfControl(AControl), AControl);
}

namespace FFluvon {

void SetShowItemInfoHook(TShowItemInfoHook Hook) {
    ItemInfoHook() = std::move(Hook);
}

} // namespace FFluvon
