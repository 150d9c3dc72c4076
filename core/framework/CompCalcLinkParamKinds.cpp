/*
 * Implements how each kind of parameter takes a value and which input state (user, database or
 * calculated) it carries afterwards. The constructors fix the starting flags; the assign, modify
 * and storno methods then move the state, usually before the value or text is changed. In the
 * database kind, lookups and calculated values go through ShouldBeAssigned, while a user's change
 * bypasses it. Targets whose root lies outside a main module keep their state throughout. The
 * sound kind adds three spectra that linked parameters read from the end of their source chain,
 * and the quantity chooser is one hook shared by the whole program.
 */
#include "core/framework/CompCalcLinkParamKinds.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/KeptClassAnswers.h"

#include <utility>

using namespace CompCalcLink;
using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// A function-local static is built on first use, so a caller that installs a chooser during static
// initialisation finds it already constructed. Returned by reference because SetSelectQuantityHook
// exchanges it in place.
CompCalcLink::TSelectQuantityHook& SelectQuantityHook() {
    static CompCalcLink::TSelectQuantityHook hook;
    return hook;
}

bool IsMainModule(const TCalcModule* Module) {
    return CastKept<TMainCalcModule>(Module) != nullptr;
}

// A target whose root lives outside a main module keeps the root's input state.
bool RootOutsideMainModule(const TCalcItem* Item) {
    // The root is looked up only for a target; any other item answers false, whatever its module.
    return Item->GetIsTarget() && !IsMainModule(Item->GetRootCalcItem()->CalcModule());
}

} // namespace

// ---- TCustomInParameter ---------------------------------------------------------------

TCustomInParameter::TCustomInParameter(QObject* AOwner) : TCalcParameter(AOwner) {}

TCustomInParameter::TCustomInParameter(QObject* AOwner, TQuantity Quantity)
    : TCalcParameter(AOwner, Quantity) {}

TCustomInParameter::TCustomInParameter(QObject* AOwner, TQuantity Quantity, Extended Upper,
                                       Extended Lower)
    : TCalcParameter(AOwner, Quantity, Upper, Lower) {}

TCustomInParameter::~TCustomInParameter() = default;

// Built on the first call, which asks for the parent's info first, so the chain is complete from
// the base down. The pointer stays valid until the program ends, and the other ClassInfo methods
// work the same way.
const TClassInfo* TCustomInParameter::ClassInfo() {
    static const TClassInfo info = ItemClassInfo<TCustomInParameter>(TCalcParameter::ClassInfo());
    return &info;
}

// fCalcValueStore is the value to compare against; when it equals the current one, the module is
// not told. The live module test comes first because fCalcModule is dereferenced right after it.
void TCustomInParameter::CallEventIfNecessary() {
    if (HasLiveModule() && GetValue() != fCalcValueStore)
        fCalcModule->CalcEvent(ceValueFieldChange, this);
}

// ---- TInputParameter, TInOutParameter -------------------------------------------------

TInputParameter::~TInputParameter() = default;

const TClassInfo* TInputParameter::ClassInfo() {
    static const TClassInfo info = ItemClassInfo<TInputParameter>(TCustomInParameter::ClassInfo());
    return &info;
}

void TInputParameter::AssignValue(Extended, Extended, bool) {
    // A parameter without a module must still end in ECompCalcLink, so the name falls back to
    // empty: "p [m]" becomes "p []".
    const QString module = fCalcModule ? fCalcModule->objectName() : QString();
    throw ECompCalcLink(
        rsWrongAssignment(Name() + QStringLiteral(" [") + module + QLatin1Char(']')));
}

TInOutParameter::~TInOutParameter() = default;

const TClassInfo* TInOutParameter::ClassInfo() {
    static const TClassInfo info = ItemClassInfo<TInOutParameter>(TCustomInParameter::ClassInfo());
    return &info;
}

// ---- TOverruleParameter ---------------------------------------------------------------

TOverruleParameter::TOverruleParameter(QObject* AOwner) : TOverruleParameter(AOwner, qNoUnit) {}

// The other two constructors delegate here, so the starting state is set in one place.
TOverruleParameter::TOverruleParameter(QObject* AOwner, TQuantity Quantity)
    : TCustomInParameter(AOwner, Quantity) {
    SetInputState(isCalculated);
    SetCanBeOverruled(true);
}

TOverruleParameter::TOverruleParameter(QObject* AOwner, TQuantity Quantity, Extended Upper,
                                       Extended Lower)
    : TOverruleParameter(AOwner, Quantity) {
    SetUpperBound(Upper);
    SetLowerBound(Lower);
}

TOverruleParameter::~TOverruleParameter() = default;

const TClassInfo* TOverruleParameter::ClassInfo() {
    static const TClassInfo info =
        ItemClassInfo<TOverruleParameter>(TCustomInParameter::ClassInfo());
    return &info;
}

void TOverruleParameter::StornoDataValue() {
    // A user's entry survives; only a value with another state is emptied.
    if (GetInputState() == isUser) return;
    IsNotLongerCalculated();
    SetText(QString());
}

// ---- TModifyParameter -----------------------------------------------------------------

TModifyParameter::TModifyParameter(QObject* AOwner) : TModifyParameter(AOwner, qNoUnit) {}

// The flags are the reverse of the overrule kind: modifying is allowed, overruling is not. The
// input state stays as the base set it.
TModifyParameter::TModifyParameter(QObject* AOwner, TQuantity Quantity)
    : TCustomInParameter(AOwner, Quantity) {
    SetCanBeModified(true);
    SetCanBeOverruled(false);
}

TModifyParameter::TModifyParameter(QObject* AOwner, TQuantity Quantity, Extended Upper,
                                   Extended Lower)
    : TModifyParameter(AOwner, Quantity) {
    SetUpperBound(Upper);
    SetLowerBound(Lower);
}

TModifyParameter::~TModifyParameter() = default;

const TClassInfo* TModifyParameter::ClassInfo() {
    static const TClassInfo info = ItemClassInfo<TModifyParameter>(TCustomInParameter::ClassInfo());
    return &info;
}

void TModifyParameter::AssignValue(Extended Value, Extended Precision, bool ASetIsUsed) {
    // A Precision of 0 switches this shortcut off, so the assignment is always attempted. When the
    // shortcut applies, nothing changes, not even the used flag.
    if (Precision != 0 && GetInputState() == isDataBase && EqualValue(this, Value, Precision))
        return;
    // A lookup is no overruling; the flag returns when nothing is assigned.
    const bool overruled = fOverruled;
    // Lowered before SetIsUsed and ShouldBeAssigned run, so both see the parameter as not
    // overruled. After a successful lookup it stays false.
    fOverruled = false;
    // Must precede ShouldBeAssigned, since an unused parameter is refused: this lets one call take
    // it into use and fill it.
    if (ASetIsUsed) SetIsUsed(true);
    if (ShouldBeAssigned())
        SetValuesParallel(Value, isDataBase, fCalcUnitNo, false);
    else
        fOverruled = overruled;
}

// For a target rooted outside a main module the input state stays as it was, but the modified flag
// and the value are still set.
void TModifyParameter::ModifyValue(Extended Value) {
    IsNotLongerLookedUp();
    SetModified(true);
    SetValue(Value);
}

void TModifyParameter::IsNotLongerLookedUp() {
    if (GetInputState() == isUser || RootOutsideMainModule(this)) return;
    SetInputState(isUser);
}

void TModifyParameter::StornoDataValue() {
    if (GetInputState() == isUser) return;
    IsNotLongerLookedUp();
    SetText(QString());
}

// ClearModified decides how far this reaches. With (true, true) a value in state isUser loses its
// modified flag and becomes isDataBase; with (true, false) the same value is left alone, because
// only isCalculated may change then.
void TModifyParameter::IsNotLongerCalculated(bool FromDatabase, bool ClearModified) {
    if (ClearModified)
        SetModified(false);
    else if (GetInputState() != isCalculated)
        return;
    // Checked after the modified flag is cleared, so such a target loses the flag yet keeps its
    // state.
    if (RootOutsideMainModule(this)) return;
    SetInputState(FromDatabase ? isDataBase : isUser);
}

void TModifyParameter::AssignCalculatedValue(Extended Value, bool ClearModified) {
    // Has to come first, because a modified parameter would be refused by ShouldBeAssigned. Unlike
    // AssignValue, this method leaves fOverruled as it is.
    if (ClearModified) SetModified(false);
    if (ShouldBeAssigned()) SetValuesParallel(Value, isCalculated, fCalcUnitNo, false);
}

void TModifyParameter::AssignIfValid(Extended Value, bool Clear) {
    if (IsAvail(Value)) {
        AssignValue(Value, 0, false);
        return;
    }
    // Without Clear the old value remains, now as the user's. With Clear the following AssignValue
    // can turn the state back to isDataBase, holding NA, if ShouldBeAssigned permits.
    IsNotLongerLookedUp();
    if (Clear) AssignValue(NA(), 0, false);
}

void TModifyParameter::AssignIfEmpty(const TCalcParameter* Source) {
    // Only an empty parameter is filled, and only from a source that has a value.
    if (!Source || !IsNA(GetValue()) || !IsAvail(Source->GetValue())) return;
    // A value the user typed into the source counts as a user's change here too, so it goes
    // through ModifyValue and is marked modified.
    if (GetCanBeModified() && GetInputState() != isUser && Source->GetInputState() == isUser)
        ModifyValue(Source->GetValue());
    else
        TCustomInParameter::AssignIfEmpty(Source);
}

// ---- tVarQuantityParameter ------------------------------------------------------------

tVarQuantityParameter::tVarQuantityParameter(QObject* AOwner)
    : TCustomInParameter(AOwner, qNoUnit) {}

tVarQuantityParameter::~tVarQuantityParameter() = default;

const TClassInfo* tVarQuantityParameter::ClassInfo() {
    static const TClassInfo info =
        ItemClassInfo<tVarQuantityParameter>(TCustomInParameter::ClassInfo());
    return &info;
}

void tVarQuantityParameter::Assign(const QObject* Source) {
    TCustomInParameter::Assign(Source);
    // A source of another class has no quantity to choose, so the current one is kept.
    if (const auto* source = qobject_cast<const tVarQuantityParameter*>(Source))
        SetCalcQuantity(source->GetCalcQuantity());
}

void tVarQuantityParameter::SetCalcQuantity(TQuantity Value) {
    if (Value == fCalcQuantity) return;
    // Must be worked out before SetQuantityField, as it judges the old quantity. With unit 2 of a
    // real quantity the unit goes back to 0; coming from qNoUnit, only DoAfterSetParameter runs.
    const bool resetUnit = fCalcQuantity != qNoUnit && fCalcUnitNo != 0;
    SetQuantityField(Value);
    // Bounds set earlier are replaced by the defaults of the new quantity.
    fLowerBound = TQuantityArray::GetLowerBound(Value);
    fUpperBound = TQuantityArray::GetUpperBound(Value);
    if (resetUnit)
        SetCalcUnitNo(0);
    else
        DoAfterSetParameter();
}

void tVarQuantityParameter::SelectQuantity() {
    // A copy: the chooser may replace itself while it runs.
    const CompCalcLink::TSelectQuantityHook hook = SelectQuantityHook();
    // Calling an empty std::function throws, hence the test.
    if (hook) hook(this);
}

namespace CompCalcLink {

// The caller can keep the result and install it again later; passing an empty hook removes the
// chooser.
TSelectQuantityHook SetSelectQuantityHook(TSelectQuantityHook Hook) {
    return std::exchange(SelectQuantityHook(), std::move(Hook));
}

} // namespace CompCalcLink

// ---- tHeaderParameter -----------------------------------------------------------------

tHeaderParameter::~tHeaderParameter() = default;

const TClassInfo* tHeaderParameter::ClassInfo() {
    static const TClassInfo info = ItemClassInfo<tHeaderParameter>(TCustomInParameter::ClassInfo());
    return &info;
}

// Empty, and the base is not called, so its reaction to a change is dropped. The same holds for
// DoAfterSetValueParameter.
void tHeaderParameter::DoAfterSetParameter() {}

void tHeaderParameter::DoAfterSetValueParameter() {}

// ---- output parameters ----------------------------------------------------------------

TCustomOutParameter::~TCustomOutParameter() = default;

const TClassInfo* TCustomOutParameter::ClassInfo() {
    static const TClassInfo info = ItemClassInfo<TCustomOutParameter>(TCalcParameter::ClassInfo());
    return &info;
}

// Constant, whatever the modify and overrule flags say.
bool TCustomOutParameter::GetCanModify() const {
    return false;
}

TOutputParameter::TOutputParameter(QObject* AOwner) : TOutputParameter(AOwner, qNoUnit) {}

TOutputParameter::TOutputParameter(QObject* AOwner, TQuantity Quantity)
    : TCustomOutParameter(AOwner, Quantity) {
    SetInputState(isCalculated);
}

TOutputParameter::TOutputParameter(QObject* AOwner, TQuantity Quantity, Extended Upper,
                                   Extended Lower)
    : TOutputParameter(AOwner, Quantity) {
    SetUpperBound(Upper);
    SetLowerBound(Lower);
}

TOutputParameter::~TOutputParameter() = default;

const TClassInfo* TOutputParameter::ClassInfo() {
    static const TClassInfo info =
        ItemClassInfo<TOutputParameter>(TCustomOutParameter::ClassInfo());
    return &info;
}

// ---- tSoundOutputParameter ------------------------------------------------------------

tSoundOutputParameter::tSoundOutputParameter(QObject* AOwner)
    : tSoundOutputParameter(AOwner, qNoUnit) {}

// The spectra start from cClearfi, the same state that Storno and a failed read return to.
tSoundOutputParameter::tSoundOutputParameter(QObject* AOwner, TQuantity Quantity)
    : TOutputParameter(AOwner, Quantity), fLpi_fi(BasicDecl::cClearfi), fTL_fi(BasicDecl::cClearfi),
      fLpe_fi(BasicDecl::cClearfi) {}

tSoundOutputParameter::tSoundOutputParameter(QObject* AOwner, TQuantity Quantity, Extended Upper,
                                             Extended Lower)
    : tSoundOutputParameter(AOwner, Quantity) {
    SetUpperBound(Upper);
    SetLowerBound(Lower);
}

// This cannot be left to a base destructor: the three spectra are destroyed as soon as this body
// ends, before any base destructor runs.
tSoundOutputParameter::~tSoundOutputParameter() {
    // Targets read the spectra of this object: unlink while they still exist.
    PrepareDestruction();
}

const TClassInfo* tSoundOutputParameter::ClassInfo() {
    static const TClassInfo info =
        ItemClassInfo<tSoundOutputParameter>(TOutputParameter::ClassInfo());
    return &info;
}

// Follows the links recursively, the source taking precedence over the data source. If C takes
// from B and B from A, C shows A's spectra. The walk stops at the last sound parameter, so the
// links must not form a ring.
const tSoundOutputParameter* tSoundOutputParameter::SpectraOwner() const {
    const TCalcItem* owner = fSourceCalcItem ? fSourceCalcItem : fDataSourceCalcItem;
    if (const auto* sound = CastKept<tSoundOutputParameter>(owner))
        return sound->SpectraOwner();
    return this;
}

// Follows only fSourceCalcItem. A data target therefore writes into its own arrays, while its
// getters go on reading those of the data source.
tSoundOutputParameter* tSoundOutputParameter::WritableSpectraOwner() {
    if (auto* sound = CastKept<tSoundOutputParameter>(fSourceCalcItem))
        return sound->WritableSpectraOwner();
    return this;
}

tTerzBand tSoundOutputParameter::GetLpi_fi() const {
    return SpectraOwner()->fLpi_fi;
}

tTerzBand tSoundOutputParameter::GetTL_fi() const {
    return SpectraOwner()->fTL_fi;
}

tTerzBand tSoundOutputParameter::GetLpe_fi() const {
    return SpectraOwner()->fLpe_fi;
}

void tSoundOutputParameter::SetLpi_fi(const tTerzBand& Value) {
    WritableSpectraOwner()->fLpi_fi = Value;
}

void tSoundOutputParameter::SetTL_fi(const tTerzBand& Value) {
    WritableSpectraOwner()->fTL_fi = Value;
}

void tSoundOutputParameter::SetLpe_fi(const tTerzBand& Value) {
    WritableSpectraOwner()->fLpe_fi = Value;
}

// Clears this object's own arrays, not the owner's, so a linked target goes on showing its
// source's spectra.
void tSoundOutputParameter::Storno() {
    TOutputParameter::Storno();
    fLpi_fi = BasicDecl::cClearfi;
    fTL_fi = BasicDecl::cClearfi;
    fLpe_fi = BasicDecl::cClearfi;
}

void tSoundOutputParameter::DefineProperties(TFiler& Filer) {
    Filer.DefineProperty(
        QStringLiteral("TerzBand"), [this](TReader& reader) { ReadTerzBand(reader); },
        [this](TWriter& writer) { WriteTerzBand(writer); }, true);
}

void tSoundOutputParameter::ReadTerzBand(TReader& Reader) {
    Reader.ReadListBegin();
    for (std::size_t band = 0; band < fLpi_fi.size(); ++band) {
        // Kept for each band, so that a failure inside a triple can go back to the triple's first
        // number.
        const int64_t start = Reader.Stream().Position();
        try {
            // The order lpi, tl, lpe must match WriteTerzBand, as the list carries no names.
            const Extended lpi = Reader.ReadFloat();
            const Extended tl = Reader.ReadFloat();
            const Extended lpe = Reader.ReadFloat();
            fLpi_fi[band] = lpi;
            fTL_fi[band] = tl;
            fLpe_fi[band] = lpe;
        } catch (const Exception&) {
            // A shorter or damaged list: no partial spectra, and whatever is
            // left of the list is passed over so the next property reads.
            Reader.Stream().SetPosition(start);
            // Bands already read are dropped too. With 50 numbers, bands 0 to 15 use 48 and band
            // 16 fails on its third read; the stream returns to number 49, all spectra are cleared
            // and the two remaining numbers are skipped.
            fLpi_fi = BasicDecl::cClearfi;
            fTL_fi = BasicDecl::cClearfi;
            fLpe_fi = BasicDecl::cClearfi;
            while (!Reader.EndOfList())
                Reader.SkipValue();
            break;
        }
    }
    // Reached after a full read as well as after a failed one, each time with the end mark still
    // to be consumed.
    Reader.ReadListEnd();
}

// Writes this object's own arrays, even when linked. The numbers are grouped by band, not by
// spectrum: band 0 takes numbers 1 to 3, band 32 takes 97 to 99.
void tSoundOutputParameter::WriteTerzBand(TWriter& Writer) const {
    Writer.WriteListBegin();
    for (std::size_t band = 0; band < fLpi_fi.size(); ++band) {
        Writer.WriteFloat(fLpi_fi[band]);
        Writer.WriteFloat(fTL_fi[band]);
        Writer.WriteFloat(fLpe_fi[band]);
    }
    Writer.WriteListEnd();
}
