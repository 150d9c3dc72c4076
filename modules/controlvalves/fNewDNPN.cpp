#include "modules/controlvalves/fNewDNPN.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Dialogs.h"
#include "base/rtl/Translate.h"
#include "core/database/DBScopes.h"
#include "core/database/dmValveDB.h"

#include <utility>

namespace {

TFormNewDN::THook& DNHook() {
    static TFormNewDN::THook hook;
    return hook;
}

TFormNewPN::THook& PNHook() {
    static TFormNewPN::THook hook;
    return hook;
}

TClientDataSet* TableOr(TClientDataSet* Table, TClientDataSet* Default) {
    return Table ? Table : Default;
}

} // namespace

// ---- nominal sizes ---------------------------------------------------------------------

TFormNewDN::TFormNewDN(QWidget* AOwner) : TFormMinMax(AOwner) {
    setObjectName(QStringLiteral("FormNewDN"));
    setWindowTitle(Rtl::Translate(QStringLiteral("Ventilnennweite nicht gefunden")));
}

TFormNewDN::~TFormNewDN() = default;

Extended TFormNewDN::ANSIDNValue() const {
    return MathUtil::RoundSignificant(fANSIDNInches * 25.4L, 8);
}

void TFormNewDN::SetANSIDNValue(Extended Value) {
    fANSIDNInches = MathUtil::RoundSignificant(Value, 8);
}

int32_t TFormNewDN::Execute() {
    if (DNHook()) return DNHook()(*this);
    return mrCancel;
}

bool TFormNewDN::Choose(int32_t Id) {
    TClientDataSet* table = TableOr(fTable, dmValveDB::DataModuleVDB()->FOVDNTable);
    DBScopes::TFilterOff off(table);
    if (Id <= 0 || !table->Locate(QStringLiteral("NominalDiameterId"), Id)) return false;
    fDNID = Id;
    fDNText = table->FieldByName(QStringLiteral("DNName"))->AsString();
    fDNValue = table->FieldByName(QStringLiteral("DNValue"))->AsFloat();
    return true;
}

TFormNewDN::THook TFormNewDN::SetHook(THook Hook) {
    return std::exchange(DNHook(), std::move(Hook));
}

// ---- pressure ratings ------------------------------------------------------------------

TFormNewPN::TFormNewPN(QWidget* AOwner) : TFormMinMax(AOwner) {
    setObjectName(QStringLiteral("FormNewPN"));
    setWindowTitle(Rtl::Translate(QStringLiteral("Nenndruckstufe nicht gefunden")));
}

TFormNewPN::~TFormNewPN() = default;

int32_t TFormNewPN::Execute() {
    if (PNHook()) return PNHook()(*this);
    return mrCancel;
}

bool TFormNewPN::Choose(int32_t Id) {
    TClientDataSet* table = TableOr(fTable, dmValveDB::DataModuleVDB()->FOVPNTable);
    DBScopes::TFilterOff off(table);
    if (Id <= 0 || !table->Locate(QStringLiteral("PressureClassID"), Id)) return false;
    fPNID = Id;
    fPNText = table->FieldByName(QStringLiteral("PNName"))->AsString();
    fPNValue = table->FieldByName(QStringLiteral("PNValue"))->AsFloat();
    return true;
}

TFormNewPN::THook TFormNewPN::SetHook(THook Hook) {
    return std::exchange(PNHook(), std::move(Hook));
}
