/*
 * Offers the table of quantities and units to clients, together with a unit set that each TUnits
 * object owns and can save or load as a scheme. The functions in CoClassUnits come first because
 * the handlers are built on them, and the other automation objects use them too: they turn
 * positions counted from 1 into table indexes, check names and enumeration values, and silence
 * message boxes. Handlers check text and enumeration arguments by raising, but answer a position
 * outside the table with a neutral value.
 */
#include "automation/CoClassUnits.h"

#include "automation/ComHelpfulClasses.h"
#include "automation/ComServ.h"
#include "automation/ComServerState.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Translate.h"
#include "base/units/CalcUnit.h"
#include "core/controls/ExtCalcControlsSchemes.h"
#include "core/windows/UMainOptions.h"

#include <QDir>
#include <QFile>

namespace CoClassUnits {

// Position 1 becomes 0 and the last position becomes count - 1. The -1 for anything else must be
// tested before a cast to TQuantity.
int32_t QuantityOfPosition(int32_t QuantityIndex) {
    return QuantityIndex >= 1 && QuantityIndex <= TQuantityArray::GetQuantityCount()
               ? QuantityIndex - 1
               : -1;
}

// Takes the result of QuantityOfPosition as it is: a quantity of -1 gives -1 again, before the
// table is asked. Callers can therefore chain both and test only the unit.
int32_t UnitOfPosition(int32_t Quantity, int32_t UnitIndex) {
    if (Quantity < 0) return -1;
    const int32_t count = TQuantityArray::GetCount(static_cast<TQuantity>(Quantity));
    return UnitIndex >= 1 && UnitIndex <= count ? UnitIndex - 1 : -1;
}

QString QuantityName(int32_t QuantityIndex) {
    const int32_t q = QuantityOfPosition(QuantityIndex);
    return q < 0 ? QString() : TQuantityArray::GetQuantityName(static_cast<TQuantity>(q));
}

// Refuses both kinds of slash on every platform, and ".." anywhere, so even "a..b" raises. The
// messages show the name through Shown, which shortens it and replaces control characters.
void CheckSchemeName(const QString& FileName) {
    if (FileName.contains(u'/') || FileName.contains(u'\\') ||
        FileName.contains(QStringLiteral("..")) || QDir::isAbsolutePath(FileName))
        throw Exception(
            Rtl::Translate(QStringLiteral("Ungültiger Schemaname \"%1\": Pfadangaben sind nicht "
                                          "erlaubt."))
                .arg(ComHelpfulClasses::Shown(FileName)));
    // With its extension the name must fit a file name.
    if (QFile::encodeName(FileName).size() > cMaxSchemeNameBytes)
        throw Exception(
            Rtl::Translate(QStringLiteral("Ungültiger Schemaname \"%1\": er ist länger als %2 "
                                          "Bytes."))
                .arg(ComHelpfulClasses::Shown(FileName))
                .arg(cMaxSchemeNameBytes));
}

// Checks the part before the first colon as a name: "Foo:private" is checked as "Foo". A text
// without a colon is checked whole.
void CheckSchemeOption(const QString& Value) {
    // "Name", "Name:private" or "Name:public", as the options store a scheme.
    CheckSchemeName(Value.section(u':', 0, 0));
    // The 8 is the length of ":private", the longer of the two markers. This limit counts
    // characters, while the name above was measured in bytes.
    if (Value.size() > cMaxSchemeNameBytes + 8)
        throw Exception(Rtl::Translate(QStringLiteral("Ungültiges Schema \"%1\"."))
                            .arg(ComHelpfulClasses::Shown(Value)));
}

// Callers cast both numbers to their enumerations afterwards, so this has to run first. The tests
// compare with the first and last value of each range and accept everything between, both ends
// included.
void CheckSchemeListArgs(int32_t PrivateMarker, int32_t TempScope) {
    if (PrivateMarker < prmInternational || PrivateMarker > prmNone)
        throw Exception(
            Rtl::Translate(QStringLiteral("Ungültige Markierung %1.")).arg(PrivateMarker));
    if (TempScope < tsAll || TempScope > tsPublicOnly)
        throw Exception(Rtl::Translate(QStringLiteral("Ungültiger Bereich %1.")).arg(TempScope));
}

// The current mode is remembered before it is changed, since the destructor has to bring back
// exactly that one. When not active, the object leaves the mode alone at both ends.
TSilentBoxes::TSilentBoxes(bool Active) : fActive(Active), fMode(YRKComCtrls::MessageDlgMode()) {
    if (fActive) YRKComCtrls::SetMessageDlgMode(YRKComCtrls::mdmSilent);
}

// Runs on every way out of the scope, exceptions included. Nested objects undo themselves in
// reverse order: the inner one restores silent, the outer one the mode from before.
TSilentBoxes::~TSilentBoxes() {
    if (fActive) YRKComCtrls::SetMessageDlgMode(fMode);
}

} // namespace CoClassUnits

using namespace CoClassUnits;

namespace {

QString SchemeName(const TStringList& List, int32_t Index) {
    return Index >= 1 && Index <= List.Count() ? List.Strings(Index - 1) : QString();
}

// Exists for the registration that its initializer performs during static initialization.
[[maybe_unused]] const bool cRegistered = [] {
    ComServ::RegisterFactory(QStringLiteral("Units"), [] { return new TUnits(nullptr); });
    return true;
}();

} // namespace

// Each member has a name, a text of argument letters and a handler. The letters match how the
// handlers read the values: "i" as an integer, "s" as text, "b" as a boolean. Handlers index the
// arguments without checking their number, so letters and handler must be changed together.
TUnits::TUnits(TAutoObject* AApplication)
    : TAutoObject(QStringLiteral("Units"), AApplication, AApplication),
      FUnitProp(new TUnitProp(this)) {
    AddMember(QStringLiteral("QuantityCount"), QString(),
              [](const QVariantList&) { return QVariantList{TQuantityArray::GetQuantityCount()}; });
    AddMember(QStringLiteral("QuantityNames"), QStringLiteral("i"),
              [](const QVariantList& A) { return QVariantList{QuantityName(A[0].toInt())}; });
    AddMember(QStringLiteral("UnitCount"), QStringLiteral("i"), [](const QVariantList& A) {
        const int32_t q = QuantityOfPosition(A[0].toInt());
        return QVariantList{q < 0 ? 0 : TQuantityArray::GetCount(static_cast<TQuantity>(q))};
    });
    AddMember(QStringLiteral("UnitNames"), QStringLiteral("ii"), [](const QVariantList& A) {
        const int32_t q = QuantityOfPosition(A[0].toInt());
        // A bad quantity position ends up here as -1 too, so the single test on u covers both
        // arguments.
        const int32_t u = UnitOfPosition(q, A[1].toInt());
        return QVariantList{u < 0 ? QString()
                                  : TQuantityArray::GetUnitName(static_cast<TQuantity>(q), u)};
    });
    // Outside the table the factor is 1 and the term of ConvertTerm is 0, so a client that applies
    // both leaves its number unchanged.
    AddMember(QStringLiteral("ConvertFactor"), QStringLiteral("ii"), [](const QVariantList& A) {
        const int32_t q = QuantityOfPosition(A[0].toInt());
        const int32_t u = UnitOfPosition(q, A[1].toInt());
        return QVariantList{
            u < 0 ? 1.0 : double(TQuantityArray::GetFactor(static_cast<TQuantity>(q), u))};
    });
    AddMember(QStringLiteral("ConvertTerm"), QStringLiteral("ii"), [](const QVariantList& A) {
        const int32_t q = QuantityOfPosition(A[0].toInt());
        const int32_t u = UnitOfPosition(q, A[1].toInt());
        return QVariantList{u < 0 ? 0.0
                                  : double(TQuantityArray::GetTerm(static_cast<TQuantity>(q), u))};
    });
    AddMember(QStringLiteral("DefaultUnit"), QStringLiteral("i"), [this](const QVariantList& A) {
        const int32_t q = QuantityOfPosition(A[0].toInt());
        // The unit set counts units from 0, the interface from 1: stored unit 2 is answered as 3,
        // which leaves 0 free to mean that there is no such quantity.
        return QVariantList{q < 0 ? 0 : FUnitProp->BasicUnit(static_cast<TQuantity>(q)) + 1};
    });
    AddMember(QStringLiteral("SetDefaultUnit"), QStringLiteral("ii"),
              [this](const QVariantList& A) {
                  const int32_t q = QuantityOfPosition(A[0].toInt());
                  const int32_t u = UnitOfPosition(q, A[1].toInt());
                  // A non-negative u implies a valid q, so the cast is sound. A wrong position
                  // changes nothing and raises nothing.
                  if (u >= 0) FUnitProp->SetBasicUnit(static_cast<TQuantity>(q), u);
                  return QVariantList{};
              });
    AddMember(QStringLiteral("SaveScheme"), QStringLiteral("sb"), [this](const QVariantList& A) {
        const QString name = A[0].toString();
        CheckSchemeName(name);
        const TSilentBoxes silent(MuteExceptions());
        // Passes dtYes whether muted or not, unlike TSignis, which chooses its answer by the mute
        // flag.
        return QVariantList{
            ExtCalcControls::SaveUnitScheme(name, A[1].toBool(), *FUnitProp, dtYes, true)};
    });
    AddMember(QStringLiteral("LoadScheme"), QStringLiteral("sb"), [this](const QVariantList& A) {
        const QString name = A[0].toString();
        CheckSchemeName(name);
        return QVariantList{ExtCalcControls::LoadUnitScheme(name, A[1].toBool(), *FUnitProp, true)};
    });
    AddMember(QStringLiteral("DeleteScheme"), QStringLiteral("sb"), [](const QVariantList& A) {
        const QString name = A[0].toString();
        // Outside the try on purpose of the result: a name with a path raises, while an exception
        // from the deletion itself becomes false.
        CheckSchemeName(name);
        try {
            return QVariantList{ExtCalcControls::DeleteUnitScheme(name, A[1].toBool(), true)};
        } catch (const std::exception&) {
            return QVariantList{false};
        }
    });
    AddMember(QStringLiteral("DefaultScheme"), QString(), [](const QVariantList&) {
        return QVariantList{UMainOptions::MainOptions()->UnitScheme()};
    });
    AddMember(QStringLiteral("SetDefaultScheme"), QStringLiteral("s"), [](const QVariantList& A) {
        CheckSchemeOption(A[0].toString());
        UMainOptions::MainOptions()->SetUnitScheme(A[0].toString());
        return QVariantList{};
    });
    AddMember(QStringLiteral("GetSchemeCount"), QStringLiteral("i"), [](const QVariantList& A) {
        // Counts with the marker prmNone. To walk the schemes by this count, GetSchemeName needs
        // the same marker and scope.
        CheckSchemeListArgs(prmNone, A[0].toInt());
        TStringList list;
        ExtCalcControls::GetUnitSchemeList(list, prmNone, static_cast<TETempScope>(A[0].toInt()));
        return QVariantList{list.Count()};
    });
    AddMember(QStringLiteral("GetSchemeName"), QStringLiteral("iii"), [](const QVariantList& A) {
        CheckSchemeListArgs(A[1].toInt(), A[2].toInt());
        TStringList list;
        ExtCalcControls::GetUnitSchemeList(list, static_cast<TEPrivateMarker>(A[1].toInt()),
                                           static_cast<TETempScope>(A[2].toInt()));
        return QVariantList{SchemeName(list, A[0].toInt())};
    });
}

TUnits::~TUnits() = default;

bool TUnits::MuteExceptions() const {
    return ComServerState::MuteExceptions();
}

// Writes the flag in ComServerState, so the change reaches every object that reads it there,
// TSignis included.
void TUnits::SetMuteExceptions(bool Value) {
    ComServerState::SetMuteExceptions(Value);
}
