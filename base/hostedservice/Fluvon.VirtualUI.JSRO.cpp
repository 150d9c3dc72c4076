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
