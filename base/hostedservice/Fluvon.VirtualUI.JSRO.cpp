#include "base/hostedservice/Fluvon.VirtualUI.JSRO.h"

void TFluvonJSRO::SetCalculationExport(const QString& Text) {
    FCalculation = Text;
    if (OnCalculationExport) OnCalculationExport(Text);
}

namespace Fluvon::VirtualUI::JSRO {

TFluvonJSRO& FluvonJSRO() {
    static TFluvonJSRO bridge;
    return bridge;
}

} // namespace Fluvon::VirtualUI::JSRO

TJSROModuleData* TFluvonJSRO::GetModuleData(int32_t Kind) {
    auto it = FModuleData.find(Kind);
    if (it == FModuleData.end()) it = FModuleData.insert(Kind, std::make_shared<TJSROModuleData>());
    return it->get();
}

void TFluvonJSRO::SetModuleData(int32_t Kind, std::unique_ptr<TJSROModuleData> Data) {
    FModuleData.insert(Kind, std::shared_ptr<TJSROModuleData>(std::move(Data)));
}
