#include "core/windows/Count.h"

namespace Count {

std::array<int32_t, cCounterCount> gc{};

namespace {
std::array<QString, cCounterCount> InitialNames() {
    std::array<QString, cCounterCount> names;
    names[0] = QStringLiteral("CalcNumContainer.Create");
    names[1] = QStringLiteral("TInfoIcon.Resize");
    names[2] = QStringLiteral("CalcNumEdit.CreateWnd");
    names[3] = QStringLiteral("CalcNumEdit.UpdateData");
    names[4] = QStringLiteral("TInfoIcon.Create");
    return names;
}
} // namespace

std::array<QString, cCounterCount> gcn = InitialNames();

} // namespace Count
