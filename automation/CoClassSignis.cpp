/*
 * Registers a factory for "Signis" objects and fills each object's member table with handlers that
 * clients call by name. The handlers translate positions counted from 1 into quantities, then read
 * or change the digits in the object's own unit set. Saving and loading go through ExtCalcControls
 * on that same set, while the default scheme lives in the main options and the mute flag in the
 * server's state, both outside the object.
 */
#include "automation/CoClassSignis.h"

#include "automation/CoClassUnits.h"
#include "automation/ComServ.h"
#include "automation/ComServerState.h"
#include "base/rtl/Classes.h"
#include "base/units/CalcUnit.h"
#include "core/controls/ExtCalcControlsSchemes.h"
#include "core/windows/UMainOptions.h"

using namespace CoClassUnits;

namespace {

// The initializer runs for its side effect when the program's statics are set up. The factory
// passes no application, so the constructor has to accept null.
[[maybe_unused]] const bool cRegistered = [] {
    ComServ::RegisterFactory(QStringLiteral("Signis"), [] { return new TSignis(nullptr); });
    return true;
}();

} // namespace

TSignis::TSignis(TAutoObject* AApplication)
    : TAutoObject(QStringLiteral("Signis"), AApplication, AApplication),
      FUnitProp(new TUnitProp(this)) {
    AddMember(QStringLiteral("QuantityCount"), QString(),
              [](const QVariantList&) { return QVariantList{TQuantityArray::GetQuantityCount()}; });
    AddMember(QStringLiteral("QuantityNames"), QStringLiteral("i"),
              [](const QVariantList& A) { return QVariantList{QuantityName(A[0].toInt())}; });
    // Position 1 reads quantity 0; position 0 or one past the table maps to -1 and answers 0.
    AddMember(QStringLiteral("Signi"), QStringLiteral("i"), [this](const QVariantList& A) {
        const int32_t q = QuantityOfPosition(A[0].toInt());
        return QVariantList{q < 0 ? 0 : FUnitProp->SignificantDigits(static_cast<TQuantity>(q))};
    });
    AddMember(QStringLiteral("SetSigni"), QStringLiteral("ii"), [this](const QVariantList& A) {
        const int32_t q = QuantityOfPosition(A[0].toInt());
        if (q >= 0) FUnitProp->SetSignificantDigits(static_cast<TQuantity>(q), A[1].toInt());
        return QVariantList{};
    });
    AddMember(QStringLiteral("SaveScheme"), QStringLiteral("sb"), [this](const QVariantList& A) {
        const QString name = A[0].toString();
        // The check comes before any file access, so a refused name raises with nothing written.
        CheckSchemeName(name);
        // Lives until the handler returns, so the former box mode comes back even when saving
        // throws.
        const TSilentBoxes silent(MuteExceptions());
        return QVariantList{ExtCalcControls::SaveSigniScheme(
            name, A[1].toBool(), *FUnitProp, MuteExceptions() ? dtNo : dtDlg, true)};
    });
    AddMember(QStringLiteral("LoadScheme"), QStringLiteral("sb"), [this](const QVariantList& A) {
        const QString name = A[0].toString();
        CheckSchemeName(name);
        return QVariantList{
            ExtCalcControls::LoadSigniScheme(name, A[1].toBool(), *FUnitProp, true)};
    });
    AddMember(QStringLiteral("DeleteScheme"), QStringLiteral("sb"), [](const QVariantList& A) {
        const QString name = A[0].toString();
        CheckSchemeName(name);
        // Only the deletion is inside the try: a bad name still raises, a failed deletion answers
        // false.
        try {
            return QVariantList{ExtCalcControls::DeleteSigniScheme(name, A[1].toBool(), true)};
        } catch (const std::exception&) {
            return QVariantList{false};
        }
    });
    AddMember(QStringLiteral("DefaultScheme"), QString(), [](const QVariantList&) {
        return QVariantList{UMainOptions::MainOptions()->SigniScheme()};
    });
    AddMember(QStringLiteral("SetDefaultScheme"), QStringLiteral("s"), [](const QVariantList& A) {
        // Checked first, so a refused value leaves the stored option as it was.
        CheckSchemeOption(A[0].toString());
        UMainOptions::MainOptions()->SetSigniScheme(A[0].toString());
        return QVariantList{};
    });
    AddMember(QStringLiteral("GetSchemeCount"), QStringLiteral("i"), [](const QVariantList& A) {
        // The range check must precede the cast to the enumeration.
        CheckSchemeListArgs(prmNone, A[0].toInt());
        TStringList list;
        ExtCalcControls::GetSigniSchemeList(list, prmNone, static_cast<TETempScope>(A[0].toInt()));
        return QVariantList{list.Count()};
    });
    AddMember(QStringLiteral("GetSchemeName"), QStringLiteral("iii"), [](const QVariantList& A) {
        CheckSchemeListArgs(A[1].toInt(), A[2].toInt());
        TStringList list;
        ExtCalcControls::GetSigniSchemeList(list, static_cast<TEPrivateMarker>(A[1].toInt()),
                                            static_cast<TETempScope>(A[2].toInt()));
        // The list is built anew for each call, so a position may name another scheme once one was
        // saved or deleted.
        const int32_t index = A[0].toInt();
        return QVariantList{index >= 1 && index <= list.Count() ? list.Strings(index - 1)
                                                                : QString()};
    });
}

TSignis::~TSignis() = default;

bool TSignis::MuteExceptions() const {
    return ComServerState::MuteExceptions();
}

// Acts on the whole server: TUnits reads the same flag.
void TSignis::SetMuteExceptions(bool Value) {
    ComServerState::SetMuteExceptions(Value);
}
