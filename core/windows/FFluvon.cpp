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

int32_t TFormFluvonBasic::GetHelpContext(QWidget* /*AControl*/) const {
    return 0;
}

TFormFluvon::TFormFluvon(QWidget* AOwner) : TFormFluvonBasic(AOwner) {}

void TFormFluvon::ShowControlInfos(QWidget* AControl) {
    if (const FFluvon::TShowItemInfoHook& hook = ItemInfoHook())
        hook(ItemControls::ItemOfControl(AControl), AControl);
}

TFormFluvonMain::TFormFluvonMain(QWidget* AOwner) : TFormFluvon(AOwner) {}

namespace FFluvon {

void SetShowItemInfoHook(TShowItemInfoHook Hook) {
    ItemInfoHook() = std::move(Hook);
}

} // namespace FFluvon
