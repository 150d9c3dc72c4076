/*
 * Gives an additional-data field a calculation parameter as its value. The field builds a small
 * module holding the parameter and a calculation source linked to that module; a numeric container
 * bound to the source edits the parameter directly, and the source's change event becomes the
 * field's own before and after notification. Text, notes, formula results, assignment and tag
 * storage reach the parameter through CalcItem(). The captions live in the base class and are
 * copied into the parameter on an editing change.
 */
#include "core/framework/FQAddDataTypes.h"

#include "base/rtl/ResourceString.h"
#include "base/units/CalcUnit.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/document/UFQFile.h"
#include "core/document/UParser.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSources.h"

#include <QMetaProperty>

using CompCalcLink::TryFinally;

namespace {

constinit const TResourceString rsAddDataParameter{u"rsAddDataParameter", u"Parameter"};

} // namespace

// ---- the module ---------------------------------------------------------------------

TDummyCalcModule::TDummyCalcModule(QObject* AOwner)
    : TCalcModule(AOwner), FA(new tVarQuantityParameter(this)) {
    FA->setObjectName(QStringLiteral("A"));
    FA->SetDetailLevel(dlLow);
    BuildParameterList();
}

TDummyCalcModule::~TDummyCalcModule() = default;

// This module computes nothing itself: the first step is empty, so a calculation consists of the
// two notifications around it.
void TDummyCalcModule::Calculate() {
    DoBeforeCalculate();
    TryFinally([] {}, [&] { DoAfterCalculate(); });
}

// ---- the field ----------------------------------------------------------------------

TFQAddDataParameter::TFQAddDataParameter(QObject* AOwner) : TFQAddDataCaptions(AOwner) {
    FCalcModule = new TDummyCalcModule(this);
    FCalcModule->setObjectName(QStringLiteral("CalcModule"));
    FCalcModule->SetAddData(this);
    FCalcSource = new TCalcSource(this);
    FCalcSource->setObjectName(QStringLiteral("CalcSource"));
    // The module has to exist by now, because the source reaches the parameter through this link.
    FCalcSource->SetLinkedCalcModule(FCalcModule);
    // A change of the parameter is a change of the field.
    FCalcSource->OnAfterDataChange = [this](QObject*, TCalcItem*) {
        BeforeDataChange();
        AfterDataChange();
    };
}

TFQAddDataParameter::~TFQAddDataParameter() {
    // The handler goes first, so that tearing down the source or the module cannot call back into
    // a field that is being destroyed. The source is deleted before the module it is linked to.
    FCalcSource->OnAfterDataChange = nullptr;
    delete FCalcSource;
    FCalcSource = nullptr;
    delete FCalcModule;
    FCalcModule = nullptr;
}

TFQAdditionalDataClass TFQAddDataParameter::ClassInfo() {
    static const TFQAddDataClassInfo info = [] {
        TFQAddDataClassInfo kind;
        kind.Name = QLatin1String(staticMetaObject.className());
        kind.Parent = TFQAddDataCaptions::ClassInfo();
        kind.Factory = &CreateAddData<TFQAddDataParameter>;
        kind.TypeName = [] { return rsAddDataParameter(); };
        // NewControlOfType() compares this text to pick the widget class, so the two spellings
        // have to agree.
        kind.ControlType = "TCalcNumContainer";
        kind.WantLabel = false;
        kind.HasFormula = true;
        return kind;
    }();
    return &info;
}

tVarQuantityParameter* TFQAddDataParameter::CalcItem() const {
    return FCalcModule ? FCalcModule->A() : nullptr;
}

void TFQAddDataParameter::SetData(const tVarQuantityParameter* Value) {
    if (CalcItem() && Value) CalcItem()->Assign(Value);
}

QString TFQAddDataParameter::GetNote() const {
    return CalcItem() ? CalcItem()->GetStringListNotes()->Text() : QString();
}

void TFQAddDataParameter::SetNote(const QString& Value) {
    if (!CalcItem() || Value == GetNote()) return;
    CalcItem()->GetStringListNotes()->SetText(Value);
    EditingChange();
}

QString TFQAddDataParameter::GetDataStr() const {
    return CalcItem() ? CalcItem()->GetText() : QString();
}

void TFQAddDataParameter::SetDataStr(const QString& Value) {
    if (CalcItem()) CalcItem()->SetText(Value);
}

void TFQAddDataParameter::Storno() {
    if (!CalcItem()) return;
    ChangeData([&] { CalcItem()->Storno(); });
}

void TFQAddDataParameter::SetValRec(const TValRec& Value) {
    TFQAddDataCaptions::SetValRec(Value);
    tVarQuantityParameter* a = CalcItem();
    if (!a) return;
    // The formula result is an SI number, see InitFormulaParser(). With unit 0 selected, the
    // conversion yields the number in unit 0 of the parameter's present quantity.
    TCalcUnits units(a->GetCalcQuantity());
    units.SetCalcUnit(0);
    a->SetValue(units.ConvertSIToUnit(Value.FValFloat));
}

void TFQAddDataParameter::InitFormulaParser(TExpressionParser* AParser) {
    if (AParser) AParser->SetUseSIValues(true);
}

void TFQAddDataParameter::EditingChange() {
    TFQAddDataCaptions::EditingChange();
    if (tVarQuantityParameter* a = CalcItem()) {
        // This copy runs even when the base call returned early because refreshing is switched
        // off, as it is during Assign().
        a->SetCaption(FCaption);
        a->SetShortCaption(FShortCaption);
    }
}

void TFQAddDataParameter::InternalWriteToControl(QObject* AControl) {
    TFQAddDataCaptions::InternalWriteToControl(AControl);
}

void TFQAddDataParameter::ReadFromControl(QObject*) {
    // The numeric field control writes into "A" through the calculation source.
}

void TFQAddDataParameter::InitControl(QWidget* AControl) {
    TFQAddDataCaptions::InitControl(AControl);
    if (auto* field = qobject_cast<TCalcNumContainer*>(AControl)) {
        // The base class does the general set-up; here the container is bound to the source and
        // then told which item of the linked module to show.
        field->SetCalcSource(FCalcSource);
        field->SetCalcItemName(QStringLiteral("A"));
    }
}

void TFQAddDataParameter::DoAssign(const TFQAdditionalData* Source) {
    TFQAddDataCaptions::DoAssign(Source);
    const auto* source = qobject_cast<const TFQAddDataParameter*>(Source);
    tVarQuantityParameter* a = CalcItem();
    if (!source || !a || !source->CalcItem()) return;
    const tVarQuantityParameter* b = source->CalcItem();
    a->Assign(b);
    // Value, input state and unit number are handed over together, along with whether the source
    // shows an empty text.
    a->SetValuesParallel(b->GetValue(), b->GetInputState(), b->GetCalcUnitNo(),
                         b->GetText().isEmpty());
}

void TFQAddDataParameter::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    TFQAddDataCaptions::SaveToTag(AFile, ATag);
    const tVarQuantityParameter* a = CalcItem();
    if (!AFile || !a) return;
    AFile->AddLongIntAttr(ATag, QStringLiteral("CalcQuantity"),
                          static_cast<int32_t>(a->GetCalcQuantity()));
    AFile->AddLongIntAttr(ATag, QStringLiteral("CalcUnitNo"), a->GetCalcUnitNo());
    AFile->AddExtendedAttr(ATag, QStringLiteral("LowerBound"), a->GetLowerBound());
    AFile->AddExtendedAttr(ATag, QStringLiteral("UpperBound"), a->GetUpperBound());
    AFile->AddExtendedAttr(ATag, QStringLiteral("Data"), a->GetValue());
}

void TFQAddDataParameter::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    TFQAddDataCaptions::LoadFromTag(AFile, ATag);
    tVarQuantityParameter* a = CalcItem();
    if (!ATag || !AFile || !a) return;
    // The quantity is restored before the bounds and the value that are expressed in it. Each
    // later read passes the present number as its fallback, so a missing attribute changes
    // nothing.
    a->LoadQuantityFromTag(AFile, ATag);
    a->SetLowerBound(
        AFile->AttributeAsFloat(ATag, QStringLiteral("LowerBound"), a->GetLowerBound()));
    a->SetUpperBound(
        AFile->AttributeAsFloat(ATag, QStringLiteral("UpperBound"), a->GetUpperBound()));
    a->SetValue(AFile->AttributeAsFloat(ATag, QStringLiteral("Data"), a->GetValue()));
}
