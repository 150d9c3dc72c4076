#include "base/units/URecentUnits.h"

#include "base/declarations/FQExceptions.h"
#include "base/rtl/TryFinally.h"
#include "base/settings/Fluvon.Options.Base.h"
#include "base/settings/uRegisterOptions.h"
#include "base/units/CalcUnit.h"
#include "base/units/uCalcUnitTable.h"

#include <QScopeGuard>

#include <exception>
#include <memory>

using uCalcUnitTable::cQuantityCount;

namespace {

TFQUnitOptions* gInstance = nullptr;

std::unique_ptr<TFQUnitOptions>& Holder() {
    static std::unique_ptr<TFQUnitOptions> holder;
    return holder;
}

QString Section() {
    return QString::fromUtf16(URecentUnits::cRecentUnitsSection);
}

} // namespace

TFQUnitOptions::TFQUnitOptions() {
    if (gInstance) throw ESingletonException(QStringLiteral("TFQUnitOptions"));
    gInstance = this;
}

TFQUnitOptions::~TFQUnitOptions() {
    if (gInstance == this) gInstance = nullptr;
}

void TFQUnitOptions::LoadFromReg() {
    const QString section = Section();
    const QString noUnits = QStringLiteral("-1,").repeated(9);
    FLoading = true;
    const auto restore = qScopeGuard([&] { FLoading = false; });
    for (int q = 0; q < cQuantityCount; ++q) {
        const QString text =
            uRegisterOptions::RegReadStr(section, URecentUnits::RecentUnitsValueName(q), noUnits);
        try {
            TQuantityArray::SetTop5(static_cast<TQuantity>(q), text);
        } catch (const std::exception&) {
            for (int32_t& t : uCalcUnitTable::CConvert[q].Top5)
                t = -1;
        }
    }
}

// One value per quantity, written back to the store once for all of them.
static void WriteAllQuantities(const std::function<QString(int)>& ValueOf) {
    const QString section = Section();
    TSettingsManager& manager = uRegisterOptions::SettingsManagerFor(false);
    manager.BeginUpdate();
    Rtl::TryFinally(
        [&] {
            for (int q = 0; q < cQuantityCount; ++q)
                uRegisterOptions::RegWriteStr(section, URecentUnits::RecentUnitsValueName(q),
                                              ValueOf(q));
        },
        [&] { manager.EndUpdate(); });
}

void TFQUnitOptions::SaveToReg() {
    if (FLoading) return;
    WriteAllQuantities([](int q) { return TQuantityArray::GetTop5(static_cast<TQuantity>(q)); });
}

void TFQUnitOptions::ResetAllRecentUnits() {
    const QString empty = QStringLiteral("-1,-1,-1,-1,-1,-1,-1");
    WriteAllQuantities([&](int) { return empty; });
}

namespace URecentUnits {

QString RecentUnitsValueName(int quantity) {
    return QStringLiteral("Quantity") + QString::number(quantity);
}

TFQUnitOptions* FQUnitOptions() {
    std::unique_ptr<TFQUnitOptions>& holder = Holder();
    if (!holder) {
        // Kept before loading: restoring the lists asks for the store again.
        holder = std::make_unique<TFQUnitOptions>();
        holder->LoadFromReg();
    }
    return holder.get();
}

} // namespace URecentUnits
