/*
 * Gives D-Bus clients a gas or liquid composition that they can read, edit, convert, normalize,
 * and load from or save to the program's named schemes. The mix type decides where the data lives:
 * a natural gas keeps a fixed row of component values in FValues, while the other kinds keep a
 * tCustomMixCalc and edit it through a muted edit form. Client calls enter through the members
 * registered in the constructor, which pass them to the methods below. The stores are reached
 * through global functions and carry a private/public switch, so scheme methods set that switch
 * before they touch a store. LoadScheme and NewScheme open a scheme, CloseScheme ends it, and the
 * mix type can change only in between.
 */
#include "automation/CoClassConcentrations.h"

#include "automation/CoClassUnits.h"
#include "automation/ComHelpfulClasses.h"
#include "automation/ComServ.h"
#include "automation/ComServerState.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/DB.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/SyncObjs.h"
#include "base/rtl/Translate.h"
#include "core/substances/dmAGA.h"
#include "core/substances/dmGasMix.h"
#include "core/substances/fEditGasMixConcentration.h"
#include "core/substances/uGasMixture.h"

#include <QDBusVariant>

#include <cmath>

namespace TLB = COMFluvon11_TLB;

namespace {

constinit const TResourceString rsNoSchemeOpen{u"rsConcNoSchemeOpen",
                                               u"Es ist keine Stoffzusammensetzung geoeffnet."};
constinit const TResourceString rsNoSchemeName{u"rsConcNoSchemeName",
                                               u"Die Stoffzusammensetzung hat keinen Namen."};
constinit const TResourceFormat<QString> rsNotStored{
    {u"rsConcNotStored", u"Die Stoffzusammensetzung '%s' konnte nicht gespeichert werden."}};
constinit const TResourceFormat<int32_t> rsBadMixType{
    {u"rsConcBadMixType", u"Die Gemischart %d gibt es nicht."}};
constinit const TResourceFormat<int32_t> rsBadConcentrationType{
    {u"rsConcBadConcentrationType", u"Die Konzentrationsart %d gibt es nicht."}};

// The length of FValues and the bound of loops that cast an index to tAGAItems, so both follow the
// enum when it grows.
constexpr int32_t cComponents = int32_t(BasicDecl::cEnumCount<tAGAItems>);
// The stores keep names of up to this many characters.
constexpr int32_t cNameSize = 30;

// Registration happens as a side effect of initialising this constant. An object made through the
// factory has no application object, hence the nullptr.
[[maybe_unused]] const bool cRegistered = [] {
    ComServ::RegisterFactory(QStringLiteral("Concentrations"),
                             [] { return new TConcentrations(nullptr); });
    return true;
}();

// Rounds to ten decimals, so 33.333333333333 becomes 33.3333333333 and tiny remainders of the
// scaling do not stay in the values.
Extended Round10(Extended Value) {
    return std::round(Value * 1e10L) / 1e10L;
}

// What one component counts for in a concentration type, relative to moles.
Extended Factor(int32_t Type, int32_t Index) {
    // A value divided by its factor is proportional to moles, and multiplied by another type's
    // factor it is proportional to that type. Types without a case count as moles, with factor 1.
    const auto item = tAGAItems(Index);
    switch (Type) {
    case MassPercent:
        return cAGA8MolMasses[item];
    case Vol0CPercent:
        return cAGA8Z0C[item];
    case Vol60FPercent:
        return cAGA8Z60F[item];
    default:
        return 1;
    }
}

bool Muted() {
    return ComServerState::MuteExceptions();
}

// Whatever is not liquid gets the gas store, so callers must test IsNaturalGas() first; natural
// gas has its own store in dmAGA.
TCDSMixture* MixStore(int32_t MixType) {
    return MixType == TLB::mixtypLiquid ? dmGasMix::CDSMixLiq() : dmGasMix::CDSMixGas();
}

// An empty mixture of the kind.
std::unique_ptr<tCustomMixCalc> NewMixture(int32_t MixType) {
    // Splits the kinds just as MixStore does, so that a mixture is of the kind its store holds.
    if (MixType == TLB::mixtypLiquid) return std::make_unique<tLiqMixCalc>();
    return std::make_unique<tGasMixCalc>();
}

// The natural-gas fractions in the store's order.
TCDSAGA::TPercents Percents(const std::vector<TConcentrationValue>& Values) {
    TCDSAGA::TPercents x{};
    for (int32_t i = 0; i < cComponents; ++i)
        x[std::size_t(i)] = Values[std::size_t(i)].FValue;
    return x;
}

} // namespace

TConcentrations::TConcentrations(TAutoObject* AApplication)
    : TAutoObject(QStringLiteral("Concentrations"), AApplication, AApplication) {
    // Filled once and never resized: the index checks compare with cComponents and then index the
    // vector directly.
    FValues.resize(std::size_t(cComponents));
    for (int32_t i = 0; i < cComponents; ++i) {
        const QString text = QString::fromUtf16(BasicDecl::cAGAItems[tAGAItems(i)]);
        TConcentrationValue& value = FValues[std::size_t(i)];
        // A trailing '*' is cut from the name clients see, but the caption is translated from the
        // full text, star included.
        value.FName = text.endsWith(u'*') ? text.chopped(1) : text;
        value.FCaption = Rtl::Translate(text) + QStringLiteral(" - ") +
                         QString::fromUtf16(BasicDecl::cAGACFItems[tAGAItems(i)]);
    }

    // No box on the server's screen during a call while the server is muted.
    const auto add = [this](const char* Name, const char* Signature, TMember Member) {
        // The handlers read A[0], A[1] and so on without checking the count, so the signature
        // letters must match in number and order what the lambda takes out.
        AddMember(QString::fromLatin1(Name), QString::fromLatin1(Signature),
                  [Member = std::move(Member)](const QVariantList& A) {
                      // Lives until the member has returned. The mute state is asked on each call,
                      // so a change takes effect with the next one.
                      const CoClassUnits::TSilentBoxes silent(Muted());
                      return Member(A);
                  });
    };
    add("Tag", "", [this](const QVariantList&) {
        // The tag is kept as text and wrapped because the bus type is a variant; SetTag unwraps it
        // again.
        return QVariantList{QVariant::fromValue(QDBusVariant(Tag().toString()))};
    });
    add("SetTag", "v", [this](const QVariantList& A) {
        SetTag(A[0].value<QDBusVariant>().variant().toString());
        return QVariantList{};
    });
    add("ItemCount", "", [this](const QVariantList&) { return QVariantList{ItemCount()}; });
    // Extended has no D-Bus type, so values cross the bus as double.
    add("ItemValue", "i",
        [this](const QVariantList& A) { return QVariantList{double(ItemValue(A[0].toInt()))}; });
    add("SetItemValue", "id", [this](const QVariantList& A) {
        SetItemValue(A[0].toInt(), A[1].toDouble());
        return QVariantList{};
    });
    add("ItemName", "i",
        [this](const QVariantList& A) { return QVariantList{ItemName(A[0].toInt())}; });
    add("ItemCaption", "i",
        [this](const QVariantList& A) { return QVariantList{ItemCaption(A[0].toInt())}; });
    add("Name", "", [this](const QVariantList&) { return QVariantList{FName}; });
    add("SetName", "s", [this](const QVariantList& A) {
        // Changes only the name held here. The store sees it when SaveScheme is called with an
        // empty file name.
        FName = A[0].toString();
        return QVariantList{};
    });
    add("IsPrivate", "", [this](const QVariantList&) { return QVariantList{FIsPrivate}; });
    add("SetIsPrivate", "b", [this](const QVariantList& A) {
        SetIsPrivate(A[0].toBool());
        return QVariantList{};
    });
    add("Sum", "", [this](const QVariantList&) { return QVariantList{double(Sum())}; });
    add("ConcentrationType", "",
        [this](const QVariantList&) { return QVariantList{ConcentrationType()}; });
    add("SetConcentrationType", "i", [this](const QVariantList& A) {
        SetConcentrationType(A[0].toInt());
        return QVariantList{};
    });
    add("IsGERG2004", "", [this](const QVariantList&) { return QVariantList{IsGERG2004()}; });
    add("IsAGA8", "", [this](const QVariantList&) { return QVariantList{IsAGA8()}; });
    add("LastUsed", "", [this](const QVariantList&) { return QVariantList{double(FLastUsed)}; });
    // This pair works on the natural gas store itself and touches no field of this object, unlike
    // IsAGA8, which reports on the current composition.
    add("AGA8", "", [](const QVariantList&) { return QVariantList{dmAGA::CDSAGA()->AGA8()}; });
    add("SetAGA8", "b", [](const QVariantList& A) {
        dmAGA::CDSAGA()->SetAGA8(A[0].toBool());
        return QVariantList{};
    });
    add("Normalize", "", [this](const QVariantList&) { return QVariantList{Normalize()}; });
    add("SaveScheme", "sb", [this](const QVariantList& A) {
        return QVariantList{SaveScheme(A[0].toString(), A[1].toBool())};
    });
    add("LoadScheme", "sb", [this](const QVariantList& A) {
        return QVariantList{LoadScheme(A[0].toString(), A[1].toBool())};
    });
    add("DeleteScheme", "sb", [this](const QVariantList& A) {
        return QVariantList{DeleteScheme(A[0].toString(), A[1].toBool())};
    });
    add("GetSchemeCount", "i",
        [this](const QVariantList& A) { return QVariantList{GetSchemeCount(A[0].toInt())}; });
    add("GetSchemeName", "iii", [this](const QVariantList& A) {
        return QVariantList{GetSchemeName(A[0].toInt(), A[1].toInt(), A[2].toInt())};
    });
    add("GetSchemeIsPrivate", "i", [this](const QVariantList& A) {
        QString name;
        bool isPrivate = false;
        // An index that names no scheme also gives false, the same answer as for a public one.
        GetSchemeInfos(A[0].toInt(), TLB::tsAll, name, isPrivate);
        return QVariantList{isPrivate};
    });
    // Name and IsPrivate are by-reference arguments: the incoming values are overwritten and the
    // new ones go back as the reply.
    add("GetSchemeInfos", "iisb", [this](const QVariantList& A) {
        QString name = A[2].toString();
        bool isPrivate = A[3].toBool();
        GetSchemeInfos(A[0].toInt(), A[1].toInt(), name, isPrivate);
        return QVariantList{name, isPrivate};
    });
    add("MixType", "", [this](const QVariantList&) { return QVariantList{FMixType}; });
    add("SetMixType", "i", [this](const QVariantList& A) {
        SetMixType(A[0].toInt());
        return QVariantList{};
    });
    add("CloseScheme", "", [this](const QVariantList&) {
        CloseScheme();
        return QVariantList{};
    });
    add("NewScheme", "", [this](const QVariantList&) {
        NewScheme();
        return QVariantList{};
    });
    add("AddItem", "sd", [this](const QVariantList& A) {
        AddItem(A[0].toString(), A[1].toDouble());
        return QVariantList{};
    });
    add("DeleteItem", "i", [this](const QVariantList& A) {
        DeleteItem(A[0].toInt());
        return QVariantList{};
    });
    add("ClearItems", "", [this](const QVariantList&) {
        ClearItems();
        return QVariantList{};
    });
}

TConcentrations::~TConcentrations() {
    // The form was handed a plain pointer to the mixture, so it has to go first.
    FMixForm.reset();
    FMixture.reset();
}

// ---- stores ---------------------------------------------------------------------------

void TConcentrations::SwitchStore(bool Private) {
    // The switch stays as set after the call, so code that reads or writes a store must set it
    // anew and not rely on an earlier call.
    if (IsNaturalGas())
        dmAGA::CDSAGA()->SetPrivateStored(Private);
    else
        MixStore(FMixType)->SetPrivateStored(Private);
}

QStringList TConcentrations::SchemeNames(bool Private) {
    SwitchStore(Private);
    if (IsNaturalGas()) return dmAGA::CDSAGA()->ConcentrationList();
    return MixStore(FMixType)->ConcentrationList();
}

void TConcentrations::CreateMixForm() {
    // The old form is destroyed before the new one is built; the assignment alone would have both
    // alive for a moment. Without a parent, the form is owned by FMixForm alone.
    FMixForm.reset();
    FMixForm = std::make_unique<TFormEditMixConcentration>(nullptr, FMixType == TLB::mixtypLiquid);
    FMixForm->SetMuteMode(true);
    FMixForm->FormFluvonActivate();
}

// Turns a client's index from 1 into a form row from 0: with three rows, 3 gives 2, while 0 and 4
// give -1. Without an open scheme the answer is -1 as well, so callers need only this one test.
int32_t TConcentrations::MixRow(int32_t Index) {
    if (!FSchemeIsOpen || !FMixForm) return -1;
    FMixForm->FormFluvonActivate();
    return Index >= 1 && Index <= int32_t(FMixForm->Rows().size()) ? Index - 1 : -1;
}

// ---- items ----------------------------------------------------------------------------

int32_t TConcentrations::ItemCount() {
    // Natural gas always has its full set of components, with or without an open scheme.
    if (IsNaturalGas()) return cComponents;
    if (!FSchemeIsOpen || !FMixForm) return 0;
    FMixForm->FormFluvonActivate();
    return int32_t(FMixForm->Rows().size());
}

Extended TConcentrations::ItemValue(int32_t Index) {
    if (IsNaturalGas()) {
        if (Index >= 1 && Index <= cComponents) return FValues[std::size_t(Index - 1)].FValue;
    } else if (const int32_t row = MixRow(Index); row >= 0) {
        return FMixForm->Rows()[std::size_t(row)].x;
    }
    // Reached by both kinds for a bad index, and by a mixture when no scheme is open; the caller
    // then gets 0.
    ComHelpfulClasses::ShowIndexOutOfRange(Muted());
    return 0;
}

// A bad index is ignored here, where ItemValue reports it. The other values stay as they are, so
// the sum may leave 100 until Normalize is called.
void TConcentrations::SetItemValue(int32_t Index, Extended Value) {
    if (IsNaturalGas()) {
        if (Index < 1 || Index > cComponents) return;
        FValues[std::size_t(Index - 1)].FValue = Value;
    } else {
        const int32_t row = MixRow(Index);
        if (row < 0) return;
        FMixForm->SetShareForCOM(row, Value);
    }
    FHasChanged = true;
}

QString TConcentrations::ItemName(int32_t Index) {
    if (IsNaturalGas()) {
        if (Index >= 1 && Index <= cComponents) return FValues[std::size_t(Index - 1)].FName;
    } else if (const int32_t row = MixRow(Index); row >= 0) {
        return FMixForm->Rows()[std::size_t(row)].FluidName;
    }
    ComHelpfulClasses::ShowIndexOutOfRange(Muted());
    return {};
}

QString TConcentrations::ItemCaption(int32_t Index) {
    if (IsNaturalGas()) {
        if (Index >= 1 && Index <= cComponents) return FValues[std::size_t(Index - 1)].FCaption;
        ComHelpfulClasses::ShowIndexOutOfRange(Muted());
        return {};
    }
    // Mixture rows have no caption of their own; ItemName also does the index check for them.
    return ItemName(Index);
}

void TConcentrations::AddItem(const QString& Name, Extended Value) {
    // The component list of a natural gas is fixed, so adding, deleting and clearing rows applies
    // to mixtures only.
    if (IsNaturalGas() || !FSchemeIsOpen || !FMixForm) return;
    FMixForm->FormFluvonActivate();
    FMixForm->AddComponentForCOM(Name, Value);
    FHasChanged = true;
}

void TConcentrations::DeleteItem(int32_t Index) {
    if (IsNaturalGas()) return;
    const int32_t row = MixRow(Index);
    if (row < 0) return;
    FMixForm->DeleteComponentForCOM(row);
    FHasChanged = true;
}

void TConcentrations::ClearItems() {
    if (IsNaturalGas() || !FSchemeIsOpen || !FMixForm) return;
    FMixForm->FormFluvonActivate();
    FMixForm->ClearComponentsForCOM();
    FHasChanged = true;
}

// ---- properties -----------------------------------------------------------------------

void TConcentrations::SetIsPrivate(bool Value) {
    FIsPrivate = Value;
    // The store follows at once, not only at the next load or save.
    SwitchStore(Value);
}

Extended TConcentrations::Sum() const {
    Extended sum = 0;
    for (const TConcentrationValue& value : FValues)
        sum += value.FValue;
    return sum;
}

int32_t TConcentrations::ConcentrationType() const {
    // Held from 0 but numbered from 1 for clients, which leaves 0 to say that a mixture has no
    // concentration type.
    return IsNaturalGas() ? FConcentrationType + 1 : 0;
}

void TConcentrations::SetConcentrationType(int32_t Value) {
    // Checked before anything is converted, so a refused type leaves the composition untouched. A
    // client's 2 is held as 1.
    if (Value < 1 || Value > 4) throw EConvertError(rsBadConcentrationType(Value));
    if (IsNaturalGas()) ConvertValues(FConcentrationType, Value - 1);
    FConcentrationType = Value - 1;
    FHasChanged = true;
}

// Rescales the values to the new type and keeps their sum. With values 50 and 50, From factors of
// 1 and To factors of 1 and 3, y is 50 and 150 and the total 200; scaled back to the sum of 100
// they become 25 and 75.
void TConcentrations::ConvertValues(int32_t From, int32_t To) {
    const Extended sum = Sum();
    // An empty composition has nothing to scale, and an unchanged type must not round the values
    // again.
    if (sum == 0 || From == To) return;
    std::vector<Extended> y(FValues.size());
    Extended total = 0;
    for (int32_t i = 0; i < cComponents; ++i) {
        y[std::size_t(i)] = FValues[std::size_t(i)].FValue / Factor(From, i) * Factor(To, i);
        total += y[std::size_t(i)];
    }
    // Guards the division below. Nothing has been written to FValues yet, so the old values
    // survive.
    if (total == 0) return;
    for (int32_t i = 0; i < cComponents; ++i)
        FValues[std::size_t(i)].FValue = Round10(y[std::size_t(i)] * sum / total);
}

bool TConcentrations::IsAGA8() {
    DetermineModelFlags();
    return FIsAGA8;
}

bool TConcentrations::IsGERG2004() {
    DetermineModelFlags();
    return FIsGERG2004;
}

void TConcentrations::DetermineModelFlags() {
    // One call to the store fills both flags, so asking IsAGA8 and then IsGERG2004 computes once.
    // Mixtures keep whatever the flags held.
    if (!FHasChanged || !IsNaturalGas()) return;
    dmAGA::CDSAGA()->ModelFlags(Percents(FValues), FIsAGA8, FIsGERG2004);
    FHasChanged = false;
}

void TConcentrations::SetMixType(int32_t Value) {
    // The open form and mixture were made for the current kind, so the call does nothing, even for
    // an invalid value, until CloseScheme has run.
    if (FSchemeIsOpen) return;
    if (Value != TLB::mixtypAgaGerg && Value != TLB::mixtypGas && Value != TLB::mixtypLiquid)
        throw EConvertError(rsBadMixType(Value));
    FMixType = Value;
    if (Value == TLB::mixtypAgaGerg) ResetValues();
    FHasChanged = true;
}

void TConcentrations::ResetValues() {
    for (TConcentrationValue& value : FValues)
        value.FValue = 0;
}

// ---- schemes --------------------------------------------------------------------------

bool TConcentrations::Normalize() {
    if (!FSchemeIsOpen) return false;
    if (IsNaturalGas()) {
        const Extended sum = Sum();
        // All zeros cannot be scaled to 100, and the division below would fail.
        if (sum == 0) return false;
        // Values 30 and 20 add up to 50, so each is doubled to 60 and 40. Each is rounded on its
        // own: three equal parts become 33.3333333333 and add up to 99.9999999999.
        for (TConcentrationValue& value : FValues)
            value.FValue = Round10(value.FValue * (100 / sum));
        FHasChanged = true;
        return true;
    }
    if (!FMixForm) return false;
    FMixForm->FormFluvonActivate();
    FHasChanged = true;
    return FMixForm->NormalizeForCOM();
}

bool TConcentrations::SaveScheme(const QString& FileName, bool IsPrivate) {
    // Cut to the store's length before the blank check and before saving, so FName later holds the
    // name as stored, not as passed.
    const QString name = (FileName.isEmpty() ? FName : FileName).left(cNameSize);
    // An empty file name means saving under the object's own name and scope; the IsPrivate
    // argument is then ignored.
    const bool toPrivate = FileName.isEmpty() ? FIsPrivate : IsPrivate;
    if (name.trimmed().isEmpty()) throw Exception(rsNoSchemeName());
    if (IsNaturalGas()) {
        TCDSAGA* store = dmAGA::CDSAGA();
        store->SetPrivateStored(toPrivate);
        // A muted server asks no one: a sum that is not 100 fails the call.
        store->WriteComposition(name, Percents(FValues), FConcentrationType, !Muted());
    } else {
        // Natural gas can be saved without an open scheme because its values are always there; a
        // mixture exists only while one is open.
        if (!FSchemeIsOpen || !FMixForm || !FMixture) throw Exception(rsNoSchemeOpen());
        FMixForm->FormFluvonActivate();
        // Rows that add up to 100 are stored as entered.
        const Extended rows = FMixForm->Sum();
        // Other rows are normalized in the open scheme itself, so the client sees the changed
        // shares afterwards. If that fails, the error names the sum as it was before the attempt.
        if (!MathUtil::Equal(rows, 100, 8) && !Normalize())
            throw EDatabaseError(TCDSAGA::SumNot100(rows));
        // FMixture is what gets stored, so the form's rows must be applied to it first.
        FMixForm->ApplyForCOM();
        TCDSMixture* store = MixStore(FMixType);
        store->SetPrivateStored(toPrivate);
        // The file is written only when the insert succeeded, and either failure ends in the same
        // error.
        if (!store->InsertConcentration(name, FMixture.get(), true, false) || !store->SaveToFile())
            throw EDatabaseError(rsNotStored(name));
    }
    // Name, scope and change mark are updated only after the store calls, so an exception leaves
    // them as they were.
    FName = name;
    FIsPrivate = toPrivate;
    FHasChanged = false;
    return true;
}

bool TConcentrations::LoadScheme(const QString& FileName, bool IsPrivate) {
    // An open scheme is never replaced silently; the client has to call CloseScheme first.
    if (FSchemeIsOpen) return false;
    FIsPrivate = IsPrivate;
    SwitchStore(IsPrivate);
    if (IsNaturalGas()) {
        TCDSAGA::TStoredComposition stored;
        // Read into a local record, so a scheme that is not found leaves the current name and
        // values alone.
        if (!dmAGA::CDSAGA()->ReadComposition(FileName, stored)) return false;
        FName = stored.Name;
        for (int32_t i = 0; i < cComponents; ++i)
            FValues[std::size_t(i)].FValue = stored.X[std::size_t(i)];
        FConcentrationType = stored.ConcType;
        // The model flags come with the record, and with FHasChanged cleared DetermineModelFlags
        // keeps them instead of computing them again.
        FIsAGA8 = stored.IsAGA8;
        FIsGERG2004 = stored.IsGERG2004;
        FHasChanged = false;
        FLastUsed = stored.LastUsed;
    } else {
        TCDSMixture* store = MixStore(FMixType);
        std::unique_ptr<tCustomMixCalc> mixture = NewMixture(FMixType);
        // Must cover both the search and the field reads below, which depend on the store's
        // current record; it is released at the end of this branch.
        TSyncWriteLocker lock(dmGasMix::ThreadSyncGasMix());
        if (!store->GetConcentration(FileName, mixture.get())) return false;
        // The store stays on the record it read.
        const TClientDataSet* table = store->ClientDataSetMixture();
        FName = table->FieldByName(QStringLiteral("ConcName"))->AsString();
        FLastUsed = table->FieldByName(QStringLiteral("LastUsed"))->AsDateTime();
        // The old form goes before the mixture it may point to is replaced. The new mixture was
        // filled in a local, so a failed read never gets this far.
        FMixForm.reset();
        FMixture = std::move(mixture);
        CreateMixForm();
        FMixForm->SetMixtureName(FName);
        FMixForm->SetMixture(FMixture.get());
    }
    FSchemeIsOpen = true;
    return true;
}

bool TConcentrations::DeleteScheme(const QString& FileName, bool IsPrivate) {
    // As in SaveScheme, an empty file name stands for the object's own name and scope. Only the
    // stored record is deleted; a scheme open here stays open with its values.
    const QString name = FileName.isEmpty() ? FName : FileName;
    const bool inPrivate = FileName.isEmpty() ? FIsPrivate : IsPrivate;
    if (name.isEmpty()) return false;
    SwitchStore(inPrivate);
    if (IsNaturalGas()) return dmAGA::CDSAGA()->DeleteComposition(name);
    return MixStore(FMixType)->DeleteConcentration(name);
}

// For tsAll a name present in both stores counts twice, which matches the numbering of
// GetSchemeInfos.
int32_t TConcentrations::GetSchemeCount(int32_t TempScope) {
    int32_t count = 0;
    if (TempScope == TLB::tsAll || TempScope == TLB::tsPublicOnly)
        count += SchemeNames(false).size();
    if (TempScope == TLB::tsAll || TempScope == TLB::tsPrivateOnly)
        count += SchemeNames(true).size();
    return count;
}

// Finds a scheme by its number from 1, public ones first and private ones continuing the count.
// With three public and two private schemes under tsAll, 3 is the last public one, and 4 becomes 1
// in the private list. Numbers 0 and 6 give an empty name, which is how callers recognise a miss.
void TConcentrations::GetSchemeInfos(int32_t Index, int32_t TempScope, QString& AName,
                                     bool& AIsPrivate) {
    AName.clear();
    AIsPrivate = false;
    if (TempScope == TLB::tsAll || TempScope == TLB::tsPublicOnly) {
        const QStringList names = SchemeNames(false);
        if (Index > names.size())
            Index -= int32_t(names.size());
        else if (Index >= 1)
            AName = names.at(Index - 1);
        else
            return;
    }
    // An empty name here means the public list was skipped or too short; in the latter case Index
    // is already reduced by its length.
    if (AName.isEmpty() && (TempScope == TLB::tsAll || TempScope == TLB::tsPrivateOnly)) {
        const QStringList names = SchemeNames(true);
        if (Index >= 1 && Index <= names.size()) {
            AName = names.at(Index - 1);
            AIsPrivate = true;
        }
    }
}

QString TConcentrations::GetSchemeName(int32_t Index, int32_t PrivateMarker, int32_t TempScope) {
    QString name;
    bool isPrivate = false;
    GetSchemeInfos(Index, TempScope, name, isPrivate);
    // Without this a miss would come back as a bare suffix and look like a scheme.
    if (name.isEmpty()) return name;
    switch (PrivateMarker) {
    // A private scheme "Mix" becomes "Mix:private" here, and below it gets the translated word in
    // brackets. LoadScheme does not strip either suffix, so a name meant for loading needs the
    // plain form.
    case TLB::pmInternational:
        return name + (isPrivate ? QStringLiteral(":private") : QStringLiteral(":public"));
    case TLB::pmLanguage:
        return name + QStringLiteral(" (") +
               Rtl::Translate(isPrivate ? QStringLiteral("Privat")
                                        : QStringLiteral("Oeffentlich")) +
               u')';
    default:
        return name;
    }
}

// Drops the scheme without saving or asking. The mix type and the concentration type are kept for
// the next one.
void TConcentrations::CloseScheme() {
    ResetValues();
    FMixForm.reset();
    FMixture.reset();
    FSchemeIsOpen = false;
    FName.clear();
    FIsPrivate = false;
}

void TConcentrations::NewScheme() {
    // Whatever was open is dropped first, and its zeroed values already are the new, empty natural
    // gas composition.
    CloseScheme();
    if (!IsNaturalGas()) {
        CreateMixForm();
        FMixture = NewMixture(FMixType);
        // A mixture also needs its form, since the item methods work on the form's rows.
        FMixForm->SetMixture(FMixture.get());
    }
    FSchemeIsOpen = true;
}
