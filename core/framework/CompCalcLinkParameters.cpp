#include "core/framework/CompCalcLinkParameters.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/FloatReadBack.h"
#include "base/rtl/FormatSettings.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/KeptClassAnswers.h"

#include <QRegularExpression>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>

using namespace CompCalcLink;
using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

QString NameInModule(const TCalcItem* Item) {
    return Item->Name() + QStringLiteral(" [") + CompCalcLink::ModuleNameOf(Item) +
           QLatin1Char(']');
}

// Exactly one of the two is zero: relative comparison cannot tell 0 from 1E-20.
bool OneIsZero(Extended A, Extended B) {
    return (A == 0) != (B == 0);
}

// Digits to which a new value must differ from the stored one to be taken,
// a whole number: compared by the inline whole-digit form, the same answer
// as the general one without a call per write.
int32_t ValueDigits() {
    const uint8_t digits = BasicDecl::cDigits();
    return digits > 3 ? digits - 1 : digits;
}

// A number grouped in thousands by the settings' separator, "1,234,567.5"
// with a comma: an optional sign, a leading group of one to three digits not
// starting with 0, then groups of exactly three digits, an optional decimal
// part and exponent. The number without its separators, or empty.
QString UngroupedNumber(const QString& Text, const TFormatSettings& Settings) {
    const QChar group = Settings.ThousandSeparator, decimal = Settings.DecimalSeparator;
    // Most texts hold no separator (every text of SetValue): no pattern then.
    if (group.isNull() || group == decimal || !Text.contains(group)) return {};
    const QString g = QRegularExpression::escape(QString(group));
    const QString d = QRegularExpression::escape(QString(decimal));
    const QRegularExpression grouped(QStringLiteral("^[+-]?[1-9][0-9]{0,2}(%1[0-9]{3})+(%2[0-9]*)?"
                                                    "([eE][+-]?[0-9]+)?$")
                                         .arg(g, d));
    const QString t = Text.trimmed();
    if (!grouped.match(t).hasMatch()) return {};
    return QString(t).remove(group);
}

// A text without the thousands separator (unless it is the decimal one) and
// without a point or comma other than the decimal separator: ungrouping and
// the separator replacements of SetText leave it as it is.
bool PlainNumberText(const QString& Text, const TFormatSettings& Settings) {
    const char16_t decimal = Settings.DecimalSeparator.unicode();
    const char16_t group = Settings.ThousandSeparator.unicode();
    // The characters that make a text not plain, at most three (a point or
    // comma is one at least, as the decimal separator is only one of them);
    // the places left over repeat the first, so that each character of the
    // text is compared three times, without further branches.
    char16_t marks[3];
    int count = 0;
    if (group != decimal) marks[count++] = group;
    if (decimal != u',') marks[count++] = u',';
    if (decimal != u'.') marks[count++] = u'.';
    for (int i = count; i < 3; ++i)
        marks[i] = marks[0];
    for (const QChar c : Text) {
        const char16_t u = c.unicode();
        if (u == marks[0] || u == marks[1] || u == marks[2]) return false;
    }
    return true;
}

// The number a parameter's text stands for: false for a text that is no number.
// A number grouped by the thousands separator reads as grouped ("1,000" is a
// thousand under a comma separator); otherwise point and comma both mean the
// decimal point, in every locale, and a text that is neither is no number.
bool ReadNumberText(const QString& Text, Extended& Value) {
    const TFormatSettings& settings = Rtl::FormatSettings();
    // Nothing to ungroup or replace (every text of SetValue): read as it stands.
    if (PlainNumberText(Text, settings)) return Rtl::TryStrToFloat(Text, Value, settings);
    const QChar decimal = settings.DecimalSeparator;
    QString number = UngroupedNumber(Text, settings);
    if (number.isEmpty()) {
        number = Text;
        if (settings.ThousandSeparator != decimal)
            number.replace(settings.ThousandSeparator, decimal);
        if (decimal != u',') number.replace(u',', decimal);
        if (decimal != u'.') number.replace(u'.', decimal);
    }
    return Rtl::TryStrToFloat(number, Value, settings);
}

// A value inside its bounds; bounds that enclose nothing (the upper not above
// the lower) bound nothing.
bool WithinBounds(Extended Value, Extended Lower, Extended Upper) {
    return Upper <= Lower || (!(Value > Upper) && !(Value < Lower));
}

// Largest magnitude a whole number of 64 bits can hold.
constexpr Extended cInt64Limit = 9223372036854775808.0L;

void AddOnce(std::vector<TCalcParameter*>& List, TCalcParameter* Parameter) {
    if (std::find(List.begin(), List.end(), Parameter) == List.end()) List.push_back(Parameter);
}

void RemoveAll(std::vector<TCalcParameter*>& List, TCalcParameter* Parameter) {
    List.erase(std::remove(List.begin(), List.end(), Parameter), List.end());
}

QString ReplacedAll(QString Text,
                    std::initializer_list<std::pair<const char*, const char*>> Pairs) {
    for (const auto& [from, to] : Pairs)
        Text.replace(QLatin1String(from), QLatin1String(to));
    return Text;
}

} // namespace

TCalcParameter::TCalcParameter(QObject* AOwner) : TCalcParameter(AOwner, qNoUnit) {}

TCalcParameter::TCalcParameter(QObject* AOwner, TQuantity Quantity)
    : TCalcItem(AOwner), fCalcUnits(Quantity), fValue(NA()), fCalcValueStore(NA()),
      fLowerBound(TQuantityArray::GetLowerBound(Quantity)),
      fUpperBound(TQuantityArray::GetUpperBound(Quantity)), fCalcQuantity(Quantity) {
    // Every parameter starts with this text: one string shared by all of
    // them (a document makes thousands), not a new one for each.
    static const QString undefined = QString::fromUtf16(cValueState[vsUndefined]);
    fText = undefined;
}

TCalcParameter::TCalcParameter(QObject* AOwner, TQuantity Quantity, Extended Upper, Extended Lower)
    : TCalcParameter(AOwner, Quantity) {
    SetUpperBound(Upper);
    SetLowerBound(Lower);
}

TCalcParameter::~TCalcParameter() {
    PrepareDestruction();
    for (TCalcParameter* partner : fListSynchronizedUnits)
        RemoveAll(partner->fListSynchronizedUnits, this);
    fListSynchronizedUnits.clear();
}

const TClassInfo* TCalcParameter::ClassInfo() {
    static const TClassInfo info = ItemClassInfo<TCalcParameter>(TCalcItem::ClassInfo());
    return &info;
}

void TCalcParameter::Assign(const QObject* Source) {
    TCalcItem::Assign(Source);
    const auto* source = qobject_cast<const TCalcParameter*>(Source);
    if (!source) return;
    if (source->GetValueState() != vsNormal) {
        SetCalcUnitNo(source->GetCalcUnitNo());
        SetInputState(source->GetInputState());
        SetText(source->GetText());
    } else {
        SetValuesParallel(source->GetValue(), source->GetInputState(), source->GetCalcUnitNo(),
                          source->GetText().isEmpty());
    }
    SetLowerBound(source->GetLowerBound());
    SetUpperBound(source->GetUpperBound());
    SetIsApproximated(source->GetIsApproximated());
}

// ---- value, text and value state ------------------------------------------------------

Extended TCalcParameter::GetValue() const {
    return fSourceCalcItem ? SourceParameter()->GetValue() : fValue;
}

void TCalcParameter::SetValue(Extended Value) {
    if (fSourceCalcItem) {
        SourceParameter()->SetValue(Value);
        return;
    }
    if (fCalcQuantity == qInteger && IsAvail(Value))
        Value = std::fabs(Value) < cInt64Limit ? std::trunc(Value) : NA();
    // NaN and infinities are no values either.
    if (IsNA(Value)) Value = NA();
    const bool take = !MathUtil::EqualWhole(Value, fValue, ValueDigits()) ||
                      OneIsZero(Value, fValue) || fValueState != vsNormal;
    if (!take) return;
    fValue = Value;
    if (IsNA(Value)) {
        SetValueState(vsUndefined);
        return;
    }
    fValueState = vsNormal;
    const TFormatSettings& settings = Rtl::FormatSettings();
    Extended readBack = 0;
    bool readBackKnown = false;
    const QString text = Rtl::FloatToStrReadBack(Value, settings, readBack, readBackKnown);
    if (!readBackKnown || !PlainNumberText(text, settings)) {
        SetText(text);
        return;
    }
    // SetText with the value its reading would give known beforehand.
    const QChar decimal = settings.DecimalSeparator, group = settings.ThousandSeparator;
    const bool changed = text != fText;
    if (changed && HasLiveModule()) fCalcModule->CalcEvent(ceBeforeFieldChange, this);
    fText = text;
    const TFormatSettings& now = Rtl::FormatSettings();
    Extended value = readBack;
    if ((now.DecimalSeparator == decimal && now.ThousandSeparator == group) ||
        ReadNumberText(text, value)) {
        fValue = value;
        fValueState = vsNormal;
    } else {
        fValue = NA();
        fValueState = vsFaulty;
    }
    if (changed) DoAfterSetValueParameter();
}

void TCalcParameter::SetUserValue(Extended Value) {
    if (fSourceCalcItem) {
        SourceParameter()->SetUserValue(Value);
        return;
    }
    if (fInputState == isUser) SetValue(Value);
}

Extended TCalcParameter::GetCalcValue() const {
    if (fSourceCalcItem) return SourceParameter()->GetCalcValue();
    if (fValueState != vsNormal || (fOutDated && fInputState != isUser)) return NA();
    // GetInBounds of the root, read from the fields (no parameter class
    // answers its value or bounds itself): the most read answer of a
    // calculation.
    if (!WithinBounds(fValue, fLowerBound, fUpperBound)) return NA();
    return fValue;
}

tValueState TCalcParameter::GetValueState() const {
    return fSourceCalcItem ? SourceParameter()->GetValueState() : fValueState;
}

void TCalcParameter::SetValueState(tValueState Value) {
    if (fSourceCalcItem) {
        SourceParameter()->SetValueState(Value);
        return;
    }
    if (Value == fValueState) return;
    if (HasLiveModule()) fCalcModule->CalcEvent(ceBeforeFieldChange, this);
    fValueState = Value;
    if (Value != vsNormal) {
        fText = Rtl::Translate(QString::fromUtf16(cValueState[Value]));
        fValue = NA();
    }
    DoAfterSetValueParameter();
}

void TCalcParameter::SetText(const QString& InpText) {
    if (fSourceCalcItem) {
        SourceParameter()->SetText(InpText);
        return;
    }
    const bool changed = InpText != fText;
    if (changed && HasLiveModule()) fCalcModule->CalcEvent(ceBeforeFieldChange, this);
    fText = InpText;
    if (InpText.isEmpty()) {
        fValueState = vsUndefined;
        fValue = NA();
    } else {
        Extended value = 0;
        if (ReadNumberText(InpText, value)) {
            fValue = value;
            fValueState = vsNormal;
        } else {
            fValue = NA();
            fValueState = vsFaulty;
        }
    }
    if (changed) DoAfterSetValueParameter();
}

QString TCalcParameter::GetDisplayText() const {
    const tValueState valueState = GetValueState();
    if (valueState == vsUndefined || valueState == vsFaulty)
        return Rtl::Translate(QString::fromUtf16(cValueState[valueState]));
    const tDisplayState displayState = GetDisplayState();
    if (displayState == dsDisabled || displayState == dsCutOff)
        return Rtl::Translate(QString::fromUtf16(cDisplayState[displayState]));
    if (GetOutDated() && GetInputState() != isUser)
        return Rtl::Translate(QString::fromUtf16(cValueState[vsOutdated]));
    return OutputText(this, cDigitsOfDisplayText, true);
}

// ---- display unit ---------------------------------------------------------------------

Extended TCalcParameter::GetDisplayValue() const {
    if (!GetUtilized() || (GetOutDated() && GetInputState() != isUser)) return NA();
    const tValueState state = GetValueState();
    if (state == vsUndefined || state == vsFaulty) return NA();
    return ConvertToUnit(GetValue());
}

void TCalcParameter::SetDisplayValue(Extended Value) {
    SetValue(IsAvail(Value) ? ConvertToBasic(Value) : Value);
}

Extended TCalcParameter::ConvertToBasic(Extended AValue) const {
    return fCalcUnitNo == 0 ? AValue : fCalcUnits.ConvertToUnit(AValue);
}

Extended TCalcParameter::ConvertToUnit(Extended AValue) const {
    return fCalcUnitNo == 0 ? AValue : fCalcUnits.ConvertToBasic(AValue);
}

QString TCalcParameter::ConvertToUnitString(Extended AValue) const {
    QString text = Rtl::FloatToStr(MathUtil::RoundSignificant(ConvertToUnit(AValue), 4));
    const QString unit = GetCalcUnitName();
    if (unit != u"-") text += QLatin1Char(' ') + unit;
    return text;
}

QString TCalcParameter::GetCalcUnitName() const {
    return fCalcUnits.CalcUnitName();
}

QString TCalcParameter::GetQuantityName() const {
    return fCalcUnits.QuantityName();
}

void TCalcParameter::SetUnitNoField(int32_t Value) {
    fCalcUnitNo = Value;
    fCalcUnits.SetCalcUnit(Value);
}

void TCalcParameter::SetQuantityField(TQuantity Value) {
    fCalcQuantity = Value;
    fCalcUnits = TCalcUnits(Value);
    fCalcUnits.SetCalcUnit(fCalcUnitNo);
}

void TCalcParameter::SetCalcUnitNo(int32_t Value) {
    ChangeUnit(Value, false);
}

void TCalcParameter::ChangeUnit(int32_t Value, bool WithoutConversion) {
    if (Value == fCalcUnitNo || Value < 0 || Value >= fCalcUnits.Count()) return;
    if (WithoutConversion) {
        const Extended shown = ConvertToUnit(GetValue());
        SetUnitNoField(Value);
        SetValue(ConvertToBasic(shown));
    } else {
        SetUnitNoField(Value);
        DoUnitSynchronization(false);
    }
    if (fCalcQuantity == qKvCv) ModifyShortcaption();
    DoAfterSetValueParameter();
    auto* root = ParameterCast(GetRootCalcItem());
    if (root && root != this && root->fCalcUnitNo != Value) {
        root->SetUnitNoField(Value);
        root->DoAfterSetValueParameter();
    }
}

int32_t TCalcParameter::GetRootUnitNo() const {
    const auto* root = ParameterCast(GetRootCalcItem());
    return root ? root->fCalcUnitNo : fCalcUnitNo;
}

void TCalcParameter::SynchronizeUnits(TCalcParameter* ACalcParameter) {
    if (!ACalcParameter || ACalcParameter == this) return;
    AddOnce(fListSynchronizedUnits, ACalcParameter);
    AddOnce(ACalcParameter->fListSynchronizedUnits, this);
}

void TCalcParameter::CutUnitSynchronization(TCalcParameter* ACalcParameter) {
    if (!ACalcParameter) return;
    RemoveAll(fListSynchronizedUnits, ACalcParameter);
    RemoveAll(ACalcParameter->fListSynchronizedUnits, this);
}

QString TCalcParameter::UnitNameWithoutSuffix() const {
    const QString name = GetCalcUnitName();
    if (fCalcQuantity == qPressureBar || fCalcQuantity == qPressureMBar)
        return name.chopped(std::min<qsizetype>(3, name.size()));
    return name;
}

void TCalcParameter::DoUnitSynchronization(bool WithoutConversion) {
    if (!fCalcModule || fCalcModule->GetIsLoading()) return;
    TModuleUpdateScope bracket(fCalcModule, true);
    for (std::size_t i = 0; i < fListSynchronizedUnits.size(); ++i) {
        TCalcParameter* partner = fListSynchronizedUnits[i];
        const TQuantity own = fCalcQuantity;
        const TQuantity other = partner->fCalcQuantity;
        if (own == other) {
            partner->ChangeUnit(fCalcUnitNo, WithoutConversion);
        } else if ((own == qPressureBar && other == qPressureDropBar) ||
                   (own == qPressureMBar && other == qPressureDropMBar)) {
            const QString name = UnitNameWithoutSuffix();
            if (name != partner->GetCalcUnitName())
                partner->SetCalcUnitNo(partner->fCalcUnits.UnitNoByName(name));
        } else if ((own == qPressureDropBar && other == qPressureBar) ||
                   (own == qPressureDropMBar && other == qPressureMBar)) {
            const QString name = GetCalcUnitName();
            if (name != partner->UnitNameWithoutSuffix())
                partner->SetCalcUnitNo(
                    partner->fCalcUnits.UnitNoByName(name + QStringLiteral("(a)")));
        }
    }
}

void TCalcParameter::ConvertToAbsolutePressure() {
    if (fCalcQuantity != qPressureBar && fCalcQuantity != qPressureMBar) return;
    SetCalcUnitNo(fCalcUnits.UnitNoByName(UnitNameWithoutSuffix() + QStringLiteral("(a)")));
}

void TCalcParameter::ConvertToGaugePressure() {
    if (fCalcQuantity != qPressureBar && fCalcQuantity != qPressureMBar) return;
    SetCalcUnitNo(fCalcUnits.UnitNoByName(UnitNameWithoutSuffix() + QStringLiteral("(g)")));
}

void TCalcParameter::ModifyShortcaption() {
    if (fCalcQuantity != qKvCv || fShortCaption.isEmpty()) return;
    if (fCalcUnitNo == 0)
        fShortCaption = ReplacedAll(
            fShortCaption,
            {{"Cv,max", "Kvs,max"}, {"Cv,min", "Kvs,min"}, {"Cv100", "Kvs"}, {"Cv", "Kv"}});
    else if (fCalcUnitNo == 1)
        fShortCaption = ReplacedAll(
            fShortCaption,
            {{"Kvs,max", "Cv,max"}, {"Kvs,min", "Cv,min"}, {"Kvs", "Cv100"}, {"Kv", "Cv"}});
}

// ---- bounds and approximation ---------------------------------------------------------

Extended TCalcParameter::GetLowerBound() const {
    return fSourceCalcItem ? SourceParameter()->GetLowerBound() : fLowerBound;
}

void TCalcParameter::SetLowerBound(Extended Value) {
    if (fSourceCalcItem)
        SourceParameter()->SetLowerBound(Value);
    else
        fLowerBound = Value;
}

Extended TCalcParameter::GetUpperBound() const {
    return fSourceCalcItem ? SourceParameter()->GetUpperBound() : fUpperBound;
}

void TCalcParameter::SetUpperBound(Extended Value) {
    if (fSourceCalcItem)
        SourceParameter()->SetUpperBound(Value);
    else
        fUpperBound = Value;
}

bool TCalcParameter::GetInBounds() const {
    const Extended upper = GetUpperBound();
    const Extended lower = GetLowerBound();
    if (upper <= lower) return true;
    return WithinBounds(GetValue(), lower, upper);
}

bool TCalcParameter::GetIsApproximated() const {
    return fSourceCalcItem ? SourceParameter()->GetIsApproximated() : fIsApproximated;
}

void TCalcParameter::SetIsApproximated(bool Value) {
    if (fSourceCalcItem) {
        SourceParameter()->SetIsApproximated(Value);
        return;
    }
    if (Value == fIsApproximated) return;
    fIsApproximated = Value;
    DoAfterSetParameter();
}

// ---- results of a calculation ---------------------------------------------------------

// Inline in SetValuesParallel, which every result passes.
[[gnu::always_inline]] inline bool TCalcParameter::ResultDiffers(Extended Value, bool Empty) const {
    return Empty ? !fText.isEmpty()
                 : !MathUtil::EqualWhole(Value, fValue, BasicDecl::cDigits()) ||
                       OneIsZero(Value, fValue);
}

void TCalcParameter::SetValuesParallel(Extended Value, tInputState Initiator, int32_t UnitNo,
                                       bool Empty) {
    if (fSourceCalcItem) {
        const int32_t previousUnit = fCalcUnitNo;
        TCalcParameter* source = SourceParameter();
        // The source keeps what it has (the leaves below) and the unit
        // stays: a bracket around nothing is only counted where that is all
        // it would do.
        const auto keeps = [&] {
            if (source->fSourceCalcItem) return false;
            if (source->GetReadOnly()) return true;
            return !source->ResultDiffers(Value, Empty) && source->fInputState == Initiator;
        };
        if (UnitNo == previousUnit && fCalcModule && keeps() && fCalcModule->CountEmptyBracket())
            return;
        TModuleUpdateScope bracket(fCalcModule, true);
        source->SetValuesParallel(Value, Initiator, source->fCalcUnitNo, Empty);
        if (UnitNo != previousUnit) SetCalcUnitNo(UnitNo);
        return;
    }
    if (GetReadOnly()) return;
    bool changed = ResultDiffers(Value, Empty);
    const int32_t previousUnit = fCalcUnitNo;
    const tInputState previousState = fInputState;
    if (!changed && UnitNo == previousUnit && previousState == Initiator) return;
    {
        TModuleUpdateScope bracket(fCalcModule, true);
        auto apply = [&] {
            SetInputState(Initiator);
            if (Empty)
                SetText(QString());
            else
                SetValue(Value);
        };
        // A user's or a database's value replaces a calculated one only by
        // overruling it, a user's replaces a database value only by modifying it.
        auto overrule = [&] {
            if (GetCanBeOverruled() && changed) {
                SetOverruled(true);
                apply();
            } else {
                changed = false;
            }
        };
        if (previousState == Initiator) {
            apply();
        } else if (Initiator == isUser) {
            if (previousState == isDataBase) {
                if (GetCanBeModified() && changed) {
                    SetModified(true);
                    apply();
                } else {
                    changed = false;
                }
            } else {
                overrule();
            }
        } else if (Initiator == isDataBase) {
            if (previousState == isCalculated)
                overrule();
            else if (!GetModified())
                apply();
        } else if (!GetOverruled()) {
            apply();
        }
        SetCalcUnitNo(UnitNo);
    }
    if (HasLiveModule() && !changed &&
        ((previousState != Initiator && fInputState == Initiator) || UnitNo != previousUnit))
        DoAfterSetParameter();
}

void TCalcParameter::AssignValue(Extended Value, Extended Precision, bool ASetIsUsed) {
    if (Precision != 0 && GetInputState() == isCalculated && EqualValue(this, Value, Precision))
        return;
    if (ASetIsUsed) SetIsUsed(true);
    // The very value again on a calculated item of its own: SetValuesParallel
    // would find nothing changed (neither value, unit nor state) and leave,
    // whatever ShouldBeAssigned says. Most results of a recalculation are
    // such; they need not ask who uses the item.
    if (!fSourceCalcItem && fInputState == isCalculated && Value == fValue) return;
    if (ShouldBeAssigned()) SetValuesParallel(Value, isCalculated, fCalcUnitNo, false);
}

bool TCalcParameter::ShouldBeAssigned() const {
    if (!GetIsUsed() || GetOverruled() || GetModified()) return false;
    if (!fDataSourceCalcItem) return true;
    if (const auto* source = ParameterCast(fDataSourceCalcItem))
        return source->ShouldBeAssigned();
    return true;
}

namespace {

// A value of a module embedded in a compound that the compound does not hand
// on and that its document does not hold (the density a roughness lookup
// finds on its way): no field shows it, and a note on it could name only
// its identifier.
bool LeadsNowhere(const TCalcParameter& P) {
    if (P.GetSourceCalcItem() || !P.TargetCalcItems().empty()) return false;
    const TCalcModule* module = P.CalcModule();
    if (!module || !qobject_cast<const TCompoundCalcModule*>(module->parent())) return false;
    for (const QObject* o = module->parent(); o; o = o->parent())
        if (const auto* document = qobject_cast<const TSuperCalcModule*>(o)) {
            const TMainCalcModule* main = document->GetMainCalcModule();
            return main && module != main && !main->CalcItemByName(P.Name());
        }
    return false;
}

} // namespace

void TCalcParameter::AssignApproximatedValue(Extended Value, bool Approximated) {
    AssignValue(Value, 0, false);
    if (IsAvail(Value) && Approximated && ShouldBeAssigned() && HasLiveModule() &&
        !LeadsNowhere(*this)) {
        TCalcItem* const items[] = {this};
        fCalcModule->CreateMessage(102, items, 0);
    }
}

void TCalcParameter::OverruleValue(Extended Value, bool OverruledByProgram) {
    IsNotLongerCalculated();
    SetSetByProgram(OverruledByProgram);
    SetOverruled(true);
    SetValue(Value);
}

void TCalcParameter::ForceRecalculation() {
    if (IsAvail(GetValue()) || GetOverruled()) return;
    // Utilized for this round only, without telling anybody.
    const bool utilized = fUtilized;
    fUtilized = true;
    const auto restore = qScopeGuard([&] { fUtilized = utilized; });
    OverruleValue(NA(), false);
    SetOverruled(false);
}

void TCalcParameter::AssignIfEmpty(const TCalcParameter* Source) {
    if (!Source || !IsNA(GetValue()) || !IsAvail(Source->GetValue())) return;
    if (GetCanBeOverruled() && GetInputState() != isUser && Source->GetInputState() == isUser)
        OverruleValue(Source->GetValue(), false);
    else
        SetValue(Source->GetValue());
}

void TCalcParameter::CheckTypicalValues(Extended aTypicalValue, bool Hide, bool SetDefault) {
    if (SetDefault && IsAvail(aTypicalValue) && IsNA(GetValue())) {
        SetValue(aTypicalValue);
        return;
    }
    if (IsAvail(GetValue()) && !EqualValue(this, aTypicalValue, 3)) {
        if (HasLiveModule()) {
            TCalcItem* const items[] = {this};
            fCalcModule->CreateMessage(104, items, cNormal - 1);
        }
        if (Hide) SetDetailLevel(dlLow);
    } else if (Hide) {
        SetDetailLevel(dlHigh);
    }
}

// ---- links and overrides of the item --------------------------------------------------

void TCalcParameter::SetSourceCalcItem(TCalcItem* Item) {
    // A target shows its source's value in its own unit: across quantities
    // (or from an item without quantity) that would be a wrong value.
    if (Item && Item != fSourceCalcItem) {
        const auto* source = ParameterCast(Item);
        if (!source || source->fCalcQuantity != fCalcQuantity)
            throw ECompCalcLink(rsDifferentQuantities(NameInModule(this), NameInModule(Item)));
    }
    TCalcItem::SetSourceCalcItem(Item);
}

TEDetailLevel TCalcParameter::GetDetailLevel() const {
    // The root of the links keeps the level. Every source of a parameter is
    // a parameter (SetSourceCalcItem makes sure) and shows its high level
    // as the low one when shown always; this item's flag, read down to the
    // root, takes in the flags of all of them. No item class answers the
    // flag itself.
    const TEDetailLevel level = GetRootCalcItem()->TCalcItem::GetDetailLevel();
    return level == dlHigh && TCalcItem::GetShowAlways() ? dlLow : level;
}

void TCalcParameter::StoreField() {
    fCalcValueStore = GetValue();
    fEnabledStore = GetEnabled();
}

void TCalcParameter::RestoreField() {
    SetEnabled(fEnabledStore);
    SetValue(fCalcValueStore);
}

void TCalcParameter::CallEventIfNecessary() {
    if (GetValue() != fCalcValueStore) DoAfterSetParameter();
}

void TCalcParameter::DoAfterSetValueParameter() {
    NotifyModule(ceValueFieldChange);
}

void TCalcParameter::Storno() {
    TCalcItem::Storno();
    SetText(QString());
}
