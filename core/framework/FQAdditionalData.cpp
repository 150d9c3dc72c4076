/*
 * Implements the typed extra fields of a calculation document, the list that owns them and the
 * registry of their kinds. A static record describes each kind: its parent, factory and control
 * class; creation, type tests and loading by class name go through these records. A changed value
 * travels from the field to its controls and to the list, which counts nested changes,
 * recalculates formulas when the outermost one closes and then fires its event. User input comes
 * back through ReadFromControl(). Changes to the set of fields or their definitions use a second
 * counted bracket, which also updates the document.
 */
#include "core/framework/FQAdditionalData.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/FQExceptions.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/Classes.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/IntConvert.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Streams.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncBasic.h"
#include "base/text/StrFuncTrim.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/document/UFQFile.h"
#include "core/document/UFQFileList.h"
#include "core/document/UFQFormula.h"
#include "core/document/UFQParser.h"
#include "core/framework/ADControls.h"
#include "base/units/CalcUnit.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/FQAddDataTypes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QDate>
#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QMetaProperty>
#include <QPointer>
#include <QScopeGuard>
#include <algorithm>
#include <cmath>
#include <limits>

using CompCalcLink::RequireTag;
using CompCalcLink::TryFinally;

namespace {

using TStoredVisibility = TFQAdditionalData::TStoredVisibility;
// LoadFromTag() casts the stored visibility number straight to a check box state, so both
// enumerations have to keep the same numbers.
static_assert(static_cast<int>(TStoredVisibility::cbUnchecked) == cbUnchecked &&
              static_cast<int>(TStoredVisibility::cbChecked) == cbChecked &&
              static_cast<int>(TStoredVisibility::cbGrayed) == cbGrayed);

constinit const TResourceString rsAddDataInt{u"rsAddDataInt", u"Ganze Zahl"};
constinit const TResourceString rsAddDataFloat{u"rsAddDataFloat", u"Fliesskommazahl"};
constinit const TResourceString rsAddDataDate{u"rsAddDataDate", u"Datum"};
constinit const TResourceString rsAddDataBool{u"rsAddDataBool", u"Wahrheitswert"};
constinit const TResourceString rsAddDataStr{u"rsAddDataStr", u"Zeichenfolge"};
constinit const TResourceString rsAddDataMemo{u"rsAddDataMemo", u"Memo"};
constinit const TResourceString rsAddDataLine{u"rsAddDataLine", u"Trennlinie"};
constinit const TResourceString rsAddDataHeader{u"rsAddDataHeader", u"Ueberschrift"};

template <class T>
TFQAddDataClassInfo KindInfo(TFQAdditionalDataClass Parent, QString (*TypeName)(),
                             const char* ControlType, bool WantLabel, bool HasFormula,
                             bool Concrete = true) {
    TFQAddDataClassInfo info;
    info.Name = QLatin1String(T::staticMetaObject.className());
    info.Parent = Parent;
    // The compile-time test keeps the factory from being instantiated for a type that cannot be
    // built from an owner. Concrete additionally leaves it out for the intermediate classes, which
    // CreateOfClass() then refuses because their Factory is empty.
    if constexpr (std::is_constructible_v<T, QObject*> && !std::is_abstract_v<T>)
        if (Concrete) info.Factory = &CreateAddData<T>;
    info.TypeName = TypeName;
    info.ControlType = ControlType;
    info.WantLabel = WantLabel;
    info.HasFormula = HasFormula;
    return info;
}

QString Yes() {
    return Rtl::Translate(QString::fromUtf16(BasicDecl::CNoYes[coYes]));
}

QString No() {
    return Rtl::Translate(QString::fromUtf16(BasicDecl::CNoYes[coNo]));
}

// The control's value as its class declares it (its user property).
QVariant UserValue(const QObject* AControl) {
    const QMetaProperty property = AControl->metaObject()->userProperty();
    return property.isValid() ? property.read(AControl) : QVariant();
}

void SetUserValue(QObject* AControl, const QVariant& Value) {
    const QMetaProperty property = AControl->metaObject()->userProperty();
    // Writing a differing value alone keeps an up-to-date control quiet; otherwise its change
    // signal would send the same value back into the field.
    if (property.isValid() && property.read(AControl) != Value) property.write(AControl, Value);
}

bool HasProperty(const QObject* AObject, const char* Name) {
    return AObject->metaObject()->indexOfProperty(Name) >= 0;
}

// The nearest 32-bit integer, halves to the even neighbour; false when the
// number is undefined or out of range.
bool NearestInt32(Extended Value, int32_t& Result) {
    if (!MathUtil::IsAvail(Value) || !std::isfinite(Value)) return false;
    // Rounding comes before the range test, and the test before the cast, since casting a number
    // outside the target range is undefined. 2.5 gives 2 and 3.5 gives 4; 2147483647.4 still fits,
    // while 2147483647.5 rounds to 2147483648 and is refused. Result is left alone on refusal, so
    // callers preset it.
    const Extended rounded = std::nearbyint(Value);
    if (rounded < std::numeric_limits<int32_t>::min() ||
        rounded > std::numeric_limits<int32_t>::max())
        return false;
    Result = static_cast<int32_t>(rounded);
    return true;
}

// The root of the tag's tree and the open calculation file that holds it.
TFQFile* FileOfTag(TQorBinaryTag* ATag) {
    const TQorCollectionItem* root = ATag;
    // The climb ends at the object without a collection, which is then compared by address with
    // the root of each open file. ATag must not be null here; WithFileOf() checks that.
    while (root->Collection())
        root = root->Collection();
    TFQFileList* files = UFQFile::FQFileList();
    if (!files) return nullptr;
    for (int32_t i = 0; i < files->Count(); ++i)
        if (files->Items(i)->StreamData() == root) return files->Items(i);
    return nullptr;
}

// Runs Call with the file of the tag; a tag in no open file is written with
// the plain attribute kinds of a file of its own.
template <class TCall> void WithFileOf(TFQFile* AFile, TQorBinaryTag* ATag, TCall&& Call) {
    // A file given by the caller wins over the search. The scratch file below lives just for the
    // one call, so Call must not keep the pointer it receives.
    if (!AFile && ATag) AFile = FileOfTag(ATag);
    if (AFile) {
        Call(AFile);
        return;
    }
    TFQFile scratch;
    Call(&scratch);
}

} // namespace

// ---- control links ----------------------------------------------------------------

void TFQAddDataControl::AddLabel(QObject* ALabel) {
    if (ALabel && !IsLabelOfControl(ALabel)) FLabelList.push_back(ALabel);
}

void TFQAddDataControl::DeleteLabel(QObject* ALabel) {
    // Just addresses are compared, so this also works for a label that is in the middle of its
    // destruction. An unknown label changes nothing.
    FLabelList.erase(std::remove(FLabelList.begin(), FLabelList.end(), ALabel), FLabelList.end());
}

bool TFQAddDataControl::IsLabelOfControl(const QObject* ALabel) const {
    return std::find(FLabelList.begin(), FLabelList.end(), ALabel) != FLabelList.end();
}

TFQAddDataControlList::~TFQAddDataControlList() {
    // The watches capture this list as a plain pointer and have no receiver object that would end
    // them. A control that outlives the list would otherwise call into freed memory when it is
    // destroyed.
    for (const QMetaObject::Connection& c : FWatches)
        QObject::disconnect(c);
}

void TFQAddDataControlList::Watch(QObject* AObject) {
    // The connection is kept for the destructor. It stays in place after Delete(), in which case
    // Dropped() simply finds no link for the object.
    FWatches.push_back(
        QObject::connect(AObject, &QObject::destroyed, [this](QObject* gone) { Dropped(gone); }));
}

void TFQAddDataControlList::Dropped(QObject* AObject) {
    // By the time the destroyed signal arrives, the derived parts of the object are gone, so it
    // serves as an address to look up and nothing more. The same object may also be a label of
    // another control, hence the second clean-up.
    const int32_t index = IndexOf(AObject);
    if (index >= 0) FList.erase(FList.begin() + index);
    DeleteLabel(AObject);
}

TFQAddDataControl* TFQAddDataControlList::Add(QObject* AControl) {
    return Insert(Count(), AControl);
}

TFQAddDataControl* TFQAddDataControlList::Insert(int32_t Index, QObject* AControl) {
    // A position outside the list is moved to the nearest end: with three controls, 9 appends at 3
    // and -1 inserts at 0. A null control gets a link but no watch.
    Index = std::clamp(Index, 0, Count());
    auto link = std::make_unique<TFQAddDataControl>(this, AControl);
    TFQAddDataControl* result = link.get();
    FList.insert(FList.begin() + Index, std::move(link));
    if (AControl) Watch(AControl);
    return result;
}

void TFQAddDataControlList::Delete(int32_t Index) {
    // A wrong index is an error here, whereas the overload that takes a control silently ignores
    // one it does not know.
    if (Index < 0 || Index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    FList.erase(FList.begin() + Index);
}

void TFQAddDataControlList::Delete(QObject* AControl) {
    const int32_t index = IndexOf(AControl);
    if (index >= 0) Delete(index);
}

void TFQAddDataControlList::Clear() {
    FList.clear();
}

int32_t TFQAddDataControlList::IndexOf(const TFQAddDataControl* AData) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (FList[i].get() == AData) return i;
    return -1;
}

int32_t TFQAddDataControlList::IndexOf(const QObject* AControl) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (FList[i]->Control() == AControl) return i;
    return -1;
}

TFQAddDataControl* TFQAddDataControlList::DataOfControl(const QObject* AControl) const {
    const int32_t index = IndexOf(AControl);
    return index >= 0 ? FList[index].get() : nullptr;
}

TFQAddDataControl* TFQAddDataControlList::DataControlOfLabel(const QObject* ALabel) const {
    for (const auto& link : FList)
        if (link->IsLabelOfControl(ALabel)) return link.get();
    return nullptr;
}

void TFQAddDataControlList::DeleteLabel(QObject* ALabel) {
    for (const auto& link : FList)
        link->DeleteLabel(ALabel);
}

TFQAddDataControl* TFQAddDataControlList::FQControlOfParent(const QObject* AParent) const {
    // Just direct children of AParent count, and the first link in list order wins.
    for (const auto& link : FList)
        if (link->Control() && link->Control()->parent() == AParent) return link.get();
    return nullptr;
}

QObject* TFQAddDataControlList::ControlOfParent(const QObject* AParent) const {
    const TFQAddDataControl* link = FQControlOfParent(AParent);
    return link ? link->Control() : nullptr;
}

void TFQAddDataControlList::WriteValue() {
    // A control may go while the values are written.
    std::vector<QObject*> controls;
    for (const auto& link : FList)
        controls.push_back(link->Control());
    // A write can destroy a control, which makes Dropped() erase its link and would break an
    // iteration over FList itself. The list is asked again before each write, so a pointer whose
    // link has gone is not used.
    for (QObject* control : controls)
        if (control && IsInList(control)) FParent->InternalWriteToControl(control);
}

void TFQAddDataControlList::ReadValue(QObject* AControl) {
    if (AControl) FParent->ReadFromControl(AControl);
}

TFQAddDataControl* TFQAddDataControlList::Item(int32_t Index) const {
    if (Index < 0 || Index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    return FList[Index].get();
}

// ---- the field ----------------------------------------------------------------------

TFQAdditionalData::TFQAdditionalData(QObject* AOwner)
    : QObject(AOwner), FControlList(std::make_unique<TFQAddDataControlList>(this)),
      FOnBeforeDataChange(std::make_unique<TEventList>()),
      FOnAfterDataChange(std::make_unique<TEventList>()) {}

TFQAdditionalData::~TFQAdditionalData() = default;

TFQAdditionalDataClass TFQAdditionalData::ClassInfo() {
    static const TFQAddDataClassInfo info =
        KindInfo<TFQAdditionalData>(nullptr, nullptr, "", false, false, false);
    return &info;
}

TFQAdditionalData* TFQAdditionalData::CreateOfClass(TFQAdditionalDataClass AClass,
                                                    QObject* AOwner) {
    // The intermediate classes have no factory and stop here, before anything has been created.
    if (!AClass || !AClass->Factory)
        throw EFQInternal(QStringLiteral("TFQAdditionalData.CreateOfClass: no field kind"));
    QObject* created = AClass->Create(AOwner);
    auto* field = qobject_cast<TFQAdditionalData*>(created);
    if (!field) {
        // The object has no other holder yet that would be told of the failure, so it is freed
        // before the exception leaves.
        delete created;
        throw EFQInternal(QStringLiteral("TFQAdditionalData.CreateOfClass: %1 is no field kind")
                              .arg(AClass->Name));
    }
    return field;
}

TFQAdditionalDatas* TFQAdditionalData::List() const {
    // The list is simply the parent object. Fields made without an owner, as ChangeType() and
    // Find() use them, have no list, which is why callers test for null.
    return qobject_cast<TFQAdditionalDatas*>(parent());
}

QString TFQAdditionalData::GetTypeName(TFQAdditionalDataClass AClass) {
    if (!AClass || !AClass->TypeName)
        BasicDecl::RaiseAbstract(AClass ? AClass->Name : QStringLiteral("TFQAdditionalData"),
                                 QStringLiteral("GetTypeName"));
    return AClass->TypeName();
}

QString TFQAdditionalData::GetTypeName() const {
    return GetTypeName(ClassType());
}

void TFQAdditionalData::SetName(const QString& Value) {
    if (Value == FName) return;
    const TFQAdditionalDatas* list = List();
    // The list keeps names unique, so the stored name can differ from the requested one: with
    // "Width" already taken, a second field asking for it becomes "Width0". A field without a list
    // takes the text as it is.
    FName = list ? list->ValidateName(FName, Value) : Value;
    EditingChange();
}

void TFQAdditionalData::SetNote(const QString& Value) {
    if (Value == FNote) return;
    FNote = Value;
    EditingChange();
}

void TFQAdditionalData::SetHint(const QString& Value) {
    if (Value == FHint) return;
    FHint = Value;
    DataChange();
}

void TFQAdditionalData::SetCanRefreshControlVal(bool Value) {
    if (Value == FCanRefreshControlVal) return;
    // The flag is set before the notification, and DataChange() tests it. Switching off is
    // therefore silent, while switching on refreshes the controls and tells the list about
    // everything held back. SetCanRefreshControlDef() works the same way for editing changes.
    FCanRefreshControlVal = Value;
    DataChange();
}

void TFQAdditionalData::SetCanRefreshControlDef(bool Value) {
    if (Value == FCanRefreshControlDef) return;
    FCanRefreshControlDef = Value;
    EditingChange();
}

bool TFQAdditionalData::GetIsEmpty() const {
    // Blanks count as empty here but not in ContainsData(): a text of two spaces makes IsEmpty
    // true and, for a kind that can hold data, ContainsData() true as well.
    return GetDataStr().trimmed().isEmpty();
}

bool TFQAdditionalData::ContainsData() const {
    return GetCanContainData() && !GetDataStr().isEmpty();
}

QString TFQAdditionalData::GetDataStr() const {
    // Reached by a kind that does not supply its own version; the runtime class name in the error
    // tells which kind it was.
    BasicDecl::RaiseAbstract(QLatin1String(metaObject()->className()),
                             QStringLiteral("GetDataStr"));
}

void TFQAdditionalData::SetDataStr(const QString&) {
    BasicDecl::RaiseAbstract(QLatin1String(metaObject()->className()),
                             QStringLiteral("SetDataStr"));
}

void TFQAdditionalData::Storno() {
    BasicDecl::RaiseAbstract(QLatin1String(metaObject()->className()), QStringLiteral("Storno"));
}

void TFQAdditionalData::InternalWriteToControl(QObject*) {
    BasicDecl::RaiseAbstract(QLatin1String(metaObject()->className()),
                             QStringLiteral("InternalWriteToControl"));
}

void TFQAdditionalData::ReadFromControl(QObject*) {
    BasicDecl::RaiseAbstract(QLatin1String(metaObject()->className()),
                             QStringLiteral("ReadFromControl"));
}

void TFQAdditionalData::Assign(const QObject* Source) {
    const auto* source = qobject_cast<const TFQAdditionalData*>(Source);
    if (!source) {
        throw EConvertError(QStringLiteral("Cannot assign a %1 to a %2")
                                .arg(Source ? QLatin1String(Source->metaObject()->className())
                                            : QStringLiteral("nil"),
                                     QLatin1String(metaObject()->className())));
    }
    // DoAssign() goes through many setters, each of which would refresh controls and list. With
    // both flags off they stay quiet, and switching the flags on again at the end gives one data
    // change and one editing change. The EditingChange() call in between is still needed for an
    // override that does work of its own, such as the parameter field copying its captions.
    SetCanRefreshControlVal(false);
    SetCanRefreshControlDef(false);
    // Switched on again also on failure: off, the field would never notify again.
    TryFinally(
        [&] {
            DoAssign(source);
            EditingChange();
        },
        [&] {
            SetCanRefreshControlVal(true);
            SetCanRefreshControlDef(true);
        });
}

void TFQAdditionalData::DoAssign(const TFQAdditionalData* Source) {
    // Overrides call the base version first and then copy what their own class adds, if the source
    // has it. So a source of another kind still passes on the shared part: assigning an integer
    // field to a text field carries the name and captions but not the value. The name passes
    // through SetName() and may be numbered by the list.
    SetName(Source->Name());
    FWantSaveValue = Source->WantSaveValue();
    FPermanentlyVisible = Source->PermanentlyVisible();
}

bool TFQAdditionalData::IsIdenticalDef(const TFQAdditionalData* Other) const {
    // Compares the definition and not the value. Names have to match in upper and lower case, and
    // the kind must be the same, not merely related; derived classes add their captions and
    // formula.
    return Other && FName == Other->Name() && ClassType() == Other->ClassType();
}

bool TFQAdditionalData::WantHideParameter() const {
    return false;
}

void TFQAdditionalData::WriteToControls() {
    if (FWriteToControlLock > 0) {
        // While locked, just the wish to write is remembered. However many changes come in, the
        // last unlock answers them with one write of the then current value.
        FWantWriteToControl = true;
        return;
    }
    FControlList->WriteValue();
    FWantWriteToControl = false;
}

void TFQAdditionalData::UnlockWriteToControl() {
    // An unlock without its lock is reported at once, because a negative count would no longer hit
    // 0 at the right moment and a deferred write would be lost.
    if (FWriteToControlLock <= 0)
        throw EFQInternal(QStringLiteral("TFQAdditionalData.UnlockWriteToControl underflow!"));
    --FWriteToControlLock;
    if (FWriteToControlLock == 0 && FWantWriteToControl) WriteToControls();
}

void TFQAdditionalData::AddLabel(QObject* AControl, QObject* ALabel) {
    TFQAddDataControl* link = FControlList->DataOfControl(AControl);
    // A label can be attached to a control that already has a link in this field; other calls are
    // ignored. Rejecting a label that is already known also prevents a second connection below.
    if (!link || !ALabel || link->IsLabelOfControl(ALabel)) return;
    link->AddLabel(ALabel);
    QObject::connect(ALabel, &QObject::destroyed, this,
                     [this](QObject* gone) { FControlList->DeleteLabel(gone); });
}

void TFQAdditionalData::GetAnyConnectedWinControls(TAddDataControlLines& AList) const {
    for (int32_t i = 0; i < FControlList->Count(); ++i)
        AList.emplace_back(QString(), FControlList->Control(i));
}

bool TFQAdditionalData::IsOwnControl(const QObject* AControl) const {
    const char* type = GetControlType();
    // The test goes by class name along the inheritance chain, so a class derived from the kind's
    // control class is accepted too. A null control or a kind without a control class gives false.
    return AControl && type && *type && AControl->inherits(type);
}

void TFQAdditionalData::WriteHint(QObject* AControl) const {
    // Setting a property the class does not declare would create a dynamic one on the widget, so
    // controls without a hint are left alone.
    if (HasProperty(AControl, "Hint")) AControl->setProperty("Hint", FHint);
}

void TFQAdditionalData::BeforeDataChange() {
    if (TFQAdditionalDatas* list = List()) list->BeforeDataChange(this);
    FOnBeforeDataChange->Fire(this);
}

void TFQAdditionalData::AfterDataChange() {
    // The list comes first. When this closes the outermost change, it recalculates the formulas
    // inside this call, so listeners of the field itself hear of the change after the formulas
    // have run.
    if (TFQAdditionalDatas* list = List()) list->AfterDataChange(this);
    FOnAfterDataChange->Fire(this);
}

void TFQAdditionalData::DataChange() {
    if (!FCanRefreshControlVal) return;
    WriteToControls();
    if (TFQAdditionalDatas* list = List()) list->DataChange();
}

void TFQAdditionalData::EditingChange() {
    // Values and definitions have separate switches and separate listeners in the list, but both
    // kinds of change rewrite the controls, since a control may show the caption as well as the
    // value.
    if (!FCanRefreshControlDef) return;
    WriteToControls();
    if (TFQAdditionalDatas* list = List()) list->EditingChange();
}

void TFQAdditionalData::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    RequireTag(ATag);
    if (!AFile) return;
    // LoadFromTag() of the list chooses the kind by this name, so it must be the name under which
    // the kind is registered; KindInfo() takes both from the same Qt class name.
    AFile->AddStrAttr(ATag, QStringLiteral("ClassName"), QLatin1String(metaObject()->className()));
    AFile->AddStrAttr(ATag, QStringLiteral("Name"), FName);
    AFile->AddStrAttr(ATag, QStringLiteral("NotesList"), GetNote());
    AFile->AddInt64Attr(ATag, QStringLiteral("PermanentlyVisible"), FPermanentlyVisible);
}

void TFQAdditionalData::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    if (!ATag || !AFile) return;
    // Each read passes the present value as the fallback, so an attribute missing from the tag
    // leaves it unchanged. Since the setter is used, a loaded name that is already taken in the
    // list gets a number.
    SetName(AFile->AttributeAsString(ATag, QStringLiteral("Name"), FName));
    SetNote(AFile->AttributeAsString(ATag, QStringLiteral("NotesList"), GetNote()));
    // A state this program does not know keeps the current one.
    const int64_t visible =
        AFile->AttributeAsInteger(ATag, QStringLiteral("PermanentlyVisible"), FPermanentlyVisible);
    if (visible >= cbUnchecked && visible <= cbGrayed)
        FPermanentlyVisible = static_cast<TCheckBoxState>(visible);
}

// ---- long caption -------------------------------------------------------------------

TFQAdditionalDataClass TFQAddDataLongCaption::ClassInfo() {
    // Like the other kind records this is a local static, built on first use. That matters because
    // the records are requested during static initialisation by the registry object at the end,
    // and each one asks for its parent's record first.
    static const TFQAddDataClassInfo info = KindInfo<TFQAddDataLongCaption>(
        TFQAdditionalData::ClassInfo(), nullptr, "", false, false, false);
    return &info;
}

void TFQAddDataLongCaption::SetCaption(const QString& Value) {
    if (Value == FCaption) return;
    FCaption = Value;
    EditingChange();
}

void TFQAddDataLongCaption::DoAssign(const TFQAdditionalData* Source) {
    TFQAdditionalData::DoAssign(Source);
    if (const auto* source = qobject_cast<const TFQAddDataLongCaption*>(Source))
        SetCaption(source->Caption());
}

bool TFQAddDataLongCaption::IsIdenticalDef(const TFQAdditionalData* Other) const {
    if (!TFQAdditionalData::IsIdenticalDef(Other)) return false;
    const auto* other = qobject_cast<const TFQAddDataLongCaption*>(Other);
    return other && FCaption == other->Caption();
}

void TFQAddDataLongCaption::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    TFQAdditionalData::SaveToTag(AFile, ATag);
    if (AFile) AFile->AddStrAttr(ATag, QStringLiteral("Caption"), FCaption);
}

void TFQAddDataLongCaption::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    TFQAdditionalData::LoadFromTag(AFile, ATag);
    if (!ATag || !AFile) return;
    SetCaption(AFile->AttributeAsString(ATag, QStringLiteral("Caption"), FCaption));
}

// ---- captions and formula -----------------------------------------------------------

TFQAddDataCaptions::TFQAddDataCaptions(QObject* AOwner)
    : TFQAddDataLongCaption(AOwner), FFormula(std::make_unique<TFQFormula>(nullptr, QString())) {
    // Owned as a sub-object too, so component streams carry it as "Formula.XMLStr".
    FFormula->setParent(this);
    // The read-only state of the controls follows every change of the formula.
    FFormula->OnChange = [this](QObject*) { CheckReadOnly(); };
}

TFQAddDataCaptions::~TFQAddDataCaptions() {
    // The formula is a member and is destroyed after this body, when the field can no longer
    // answer CheckReadOnly(). That it also has the field as QObject parent does no harm: its own
    // destructor takes it off the parent's child list before the parent would delete it.
    FFormula->OnChange = nullptr;
}

TFQAdditionalDataClass TFQAddDataCaptions::ClassInfo() {
    static const TFQAddDataClassInfo info = KindInfo<TFQAddDataCaptions>(
        TFQAddDataLongCaption::ClassInfo(), nullptr, "", false, false, false);
    return &info;
}

void TFQAddDataCaptions::SetShortCaption(const QString& Value) {
    if (Value == FShortCaption) return;
    FShortCaption = Value;
    EditingChange();
}

void TFQAddDataCaptions::SetFormula(const TFQFormula* Value) {
    if (!Value) {
        // A null formula clears name and text in place; the formula object itself stays, because
        // it exists for the whole life of the field.
        FFormula->SetName(QString());
        FFormula->SetFormula(QString());
        return;
    }
    // An equal formula stops here, so assigning the same definition again announces no change.
    if (FFormula->IsEqual(Value)) return;
    FFormula->Assign(Value);
    CheckReadOnly();
    EditingChange();
}

bool TFQAddDataCaptions::HasFormulaText() const {
    return !FFormula->Formula().isEmpty();
}

void TFQAddDataCaptions::CheckReadOnly() {
    const bool byFormula = HasFormulaText();
    for (int32_t i = 0; i < FControlList->Count(); ++i) {
        QObject* control = FControlList->Control(i);
        if (!control) continue;
        // A value given by a formula must not be typed over. Controls that declare a ReadOnly
        // property get that; others, such as a check box, are disabled instead.
        if (HasProperty(control, "ReadOnly"))
            control->setProperty("ReadOnly", byFormula);
        else
            control->setProperty("enabled", !byFormula);
    }
}

void TFQAddDataCaptions::CalcFormula() {
    // A field marked to keep its value is not recalculated, even if it has a formula.
    if (FWantSaveValue) return;
    TFQExpressionParser parser;
    InitFormulaParser(&parser);
    // The document and its file name are available through the list alone; a field outside a list
    // is calculated without them.
    if (const TFQAdditionalDatas* list = List()) {
        parser.SetCalcModule(list->SuperCalcModule());
        parser.SetFileName(list->CalculationFileName());
    }
    TValRec result;
    // A failing formula becomes an ordinary text result with the error message, so the formulas of
    // the other fields still run. Both exception families are caught because the parser may pass
    // on errors of either; the result then reaches the field through the same SetValRec() as a
    // good one.
    try {
        result = parser.ParseStr(FFormula->StrForParsing());
    } catch (const Exception& e) {
        result = TValRec::CreateStr(BasicDecl::rsFehler() + QStringLiteral(": ") + e.Message());
    } catch (const std::exception& e) {
        result = TValRec::CreateStr(BasicDecl::rsFehler() + QStringLiteral(": ") +
                                    QString::fromUtf8(e.what()));
    }
    SetValRec(result);
}

void TFQAddDataCaptions::SetValRec(const TValRec& Value) {
    FValRec = Value;
}

void TFQAddDataCaptions::DoAssign(const TFQAdditionalData* Source) {
    TFQAddDataLongCaption::DoAssign(Source);
    const auto* source = qobject_cast<const TFQAddDataCaptions*>(Source);
    if (!source) return;
    SetShortCaption(source->ShortCaption());
    // A kind that takes no formula, such as the date, does not pick one up from a source that has
    // it.
    if (HasFormula()) SetFormula(source->Formula());
}

bool TFQAddDataCaptions::IsIdenticalDef(const TFQAdditionalData* Other) const {
    if (!TFQAddDataLongCaption::IsIdenticalDef(Other)) return false;
    const auto* other = qobject_cast<const TFQAddDataCaptions*>(Other);
    return other && FShortCaption == other->ShortCaption() && FFormula->IsEqual(other->Formula());
}

bool TFQAddDataCaptions::WantHideParameter() const {
    const TFQAdditionalDatas* list = List();
    // A field is hidden when its formula states that it does not want the class of the current
    // document. Without a formula text there is nothing to ask, and the field stays visible.
    if (!HasFormula() || !list || !HasFormulaText()) return false;
    // A list of no document (the scheme designer's) shows every field.
    const TSuperCalcModule* document = list->SuperCalcModule();
    if (!document) return false;
    return !FFormula->WantModule(QLatin1String(document->metaObject()->className()));
}

void TFQAddDataCaptions::InternalWriteToControl(QObject* AControl) {
    WriteHint(AControl);
}

void TFQAddDataCaptions::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    TFQAddDataLongCaption::SaveToTag(AFile, ATag);
    if (!AFile) return;
    AFile->AddStrAttr(ATag, QStringLiteral("ShortCaption"), FShortCaption);
    // The formula keeps its attributes in a child tag of its own, apart from the field's
    // attributes.
    FFormula->SaveToTag(AFile, ATag->FindFirstTag(QStringLiteral("Formula"), nullptr, true, true));
}

void TFQAddDataCaptions::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    TFQAddDataLongCaption::LoadFromTag(AFile, ATag);
    if (!ATag || !AFile) return;
    SetShortCaption(AFile->AttributeAsString(ATag, QStringLiteral("ShortCaption"), FShortCaption));
    FFormula->LoadFromTag(AFile,
                          ATag->FindFirstTag(QStringLiteral("Formula"), nullptr, true, true));
    // The controls may already exist when the field is loaded, so their read-only state is matched
    // to the formula that has just arrived.
    CheckReadOnly();
}

// ---- integer ------------------------------------------------------------------------

TFQAdditionalDataClass TFQAddDataInt::ClassInfo() {
    static const TFQAddDataClassInfo info = KindInfo<TFQAddDataInt>(
        TFQAddDataCaptions::ClassInfo(), [] { return rsAddDataInt(); }, "TADFQNumEdit", true, true);
    return &info;
}

void TFQAddDataInt::SetData(int32_t Value) {
    // This test ends two loops. A control that answers a write with its change signal sends back
    // the same number and gets no further, and a formula that gives the same result as before
    // opens no data change, so CalcFormulas() can come to rest. The setters of the other simple
    // kinds rely on it as well.
    if (Value == FData) return;
    ChangeData([&] { FData = Value; });
}

QString TFQAddDataInt::GetDataStr() const {
    return QString::number(FData);
}

void TFQAddDataInt::SetDataStr(const QString& Value) {
    int32_t number = 0;
    // A text that is no integer is ignored and the old value stays.
    if (Rtl::TryStrToInt(Value, number)) SetData(number);
}

void TFQAddDataInt::Storno() {
    // A reset goes through ChangeData() even if the value is already 0, unlike SetData(), which
    // drops an equal value.
    ChangeData([&] { FData = 0; });
}

void TFQAddDataInt::SetValRec(const TValRec& Value) {
    TFQAddDataCaptions::SetValRec(Value);
    // The preset 0 remains when the conversion refuses the number. A result of 7.6 becomes 8; one
    // beyond the 32-bit range becomes 0. The message of the result goes into the hint afterwards,
    // also when the number has not changed.
    int32_t number = 0;
    // An undefined result (a failed formula) is no number: the reset value.
    NearestInt32(Value.FValFloat, number);
    SetData(number);
    SetHint(Value.FMessage);
}

void TFQAddDataInt::InternalWriteToControl(QObject* AControl) {
    TFQAddDataCaptions::InternalWriteToControl(AControl);
    if (IsOwnControl(AControl)) SetUserValue(AControl, static_cast<double>(FData));
}

void TFQAddDataInt::ReadFromControl(QObject* AControl) {
    if (!IsOwnControl(AControl)) return;
    ReadLocked([&] {
        int32_t number = 0;
        // An emptied number edit reads as infinity, which the conversion refuses, so the field
        // gets 0.
        NearestInt32(UserValue(AControl).toDouble(), number);
        SetData(number);
    });
}

void TFQAddDataInt::DoAssign(const TFQAdditionalData* Source) {
    TFQAddDataCaptions::DoAssign(Source);
    if (const auto* source = qobject_cast<const TFQAddDataInt*>(Source)) SetData(source->Data());
}

void TFQAddDataInt::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    TFQAddDataCaptions::SaveToTag(AFile, ATag);
    if (AFile) AFile->AddLongIntAttr(ATag, QStringLiteral("Data"), FData);
}

void TFQAddDataInt::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    TFQAddDataCaptions::LoadFromTag(AFile, ATag);
    if (!ATag || !AFile) return;
    // Read as 64 bits, so that a number too large for the field is noticed and ignored. Narrowed
    // at once, 4294967297 would have turned into 1.
    const int64_t value = AFile->AttributeAsInteger(ATag, QStringLiteral("Data"), FData);
    if (value >= std::numeric_limits<int32_t>::min() &&
        value <= std::numeric_limits<int32_t>::max())
        SetData(static_cast<int32_t>(value));
}

// ---- float --------------------------------------------------------------------------

TFQAdditionalDataClass TFQAddDataFloat::ClassInfo() {
    static const TFQAddDataClassInfo info = KindInfo<TFQAddDataFloat>(
        TFQAddDataCaptions::ClassInfo(), [] { return rsAddDataFloat(); }, "TADFQNumEdit", true,
        true);
    return &info;
}

void TFQAddDataFloat::SetData(Extended Value) {
    // Exact comparison; the undefined value equals itself.
    if (Value == FData || (MathUtil::IsNA(Value) && MathUtil::IsNA(FData))) return;
    ChangeData([&] { FData = Value; });
}

QString TFQAddDataFloat::GetDataStr() const {
    // A failed formula leaves the undefined value: no number, not "1E4000".
    return MathUtil::IsNA(FData) ? QString() : Rtl::FloatToStr(FData);
}

void TFQAddDataFloat::SetDataStr(const QString& Value) {
    // A blank text means the undefined value and not 0. That differs from Storno(), which sets 0.
    SetData(Value.trimmed().isEmpty() ? MathUtil::NA() : Rtl::StrToFloat(Value));
}

void TFQAddDataFloat::Storno() {
    ChangeData([&] { FData = 0; });
}

void TFQAddDataFloat::SetValRec(const TValRec& Value) {
    TFQAddDataCaptions::SetValRec(Value);
    // An undefined result is stored as it is, where the integer field would fall back to 0.
    SetData(Value.FValFloat);
    SetHint(Value.FMessage);
}

void TFQAddDataFloat::InternalWriteToControl(QObject* AControl) {
    TFQAddDataCaptions::InternalWriteToControl(AControl);
    if (IsOwnControl(AControl)) SetUserValue(AControl, static_cast<double>(FData));
}

void TFQAddDataFloat::ReadFromControl(QObject* AControl) {
    if (!IsOwnControl(AControl)) return;
    ReadLocked([&] {
        // An empty numeric edit reads as infinity: the undefined value.
        const double value = UserValue(AControl).toDouble();
        // Writing the undefined value into the edit and reading an emptied edit are thus kept
        // apart from a typed 0.
        SetData(std::isfinite(value) ? static_cast<Extended>(value) : MathUtil::NA());
    });
}

void TFQAddDataFloat::DoAssign(const TFQAdditionalData* Source) {
    TFQAddDataCaptions::DoAssign(Source);
    if (const auto* source = qobject_cast<const TFQAddDataFloat*>(Source)) SetData(source->Data());
}

void TFQAddDataFloat::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    TFQAddDataCaptions::SaveToTag(AFile, ATag);
    if (AFile) AFile->AddExtendedAttr(ATag, QStringLiteral("Data"), FData);
}

void TFQAddDataFloat::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    TFQAddDataCaptions::LoadFromTag(AFile, ATag);
    if (!ATag || !AFile) return;
    SetData(AFile->AttributeAsFloat(ATag, QStringLiteral("Data"), FData));
}

// ---- date ---------------------------------------------------------------------------

TFQAdditionalDataClass TFQAddDataDate::ClassInfo() {
    static const TFQAddDataClassInfo info = KindInfo<TFQAddDataDate>(
        TFQAddDataCaptions::ClassInfo(), [] { return rsAddDataDate(); }, "TADcxDateEdit", true,
        false);
    return &info;
}

void TFQAddDataDate::SetData(TDateTime Value) {
    if (Value == FData) return;
    ChangeData([&] { FData = Value; });
}

QString TFQAddDataDate::GetDataStr() const {
    // 0 is no date, not the 30th of December 1899.
    return FData == 0 ? QString() : Rtl::DateToStr(FData);
}

void TFQAddDataDate::SetDataStr(const QString& Value) {
    // A blank text gives 0, the same value as after a reset, which the other methods treat as
    // having no date.
    SetData(Value.trimmed().isEmpty() ? 0 : Rtl::StrToDate(Value));
}

void TFQAddDataDate::Storno() {
    ChangeData([&] { FData = 0; });
}

void TFQAddDataDate::SetValRec(const TValRec& Value) {
    TFQAddDataCaptions::SetValRec(Value);
    SetData(Value.FValDateTime);
    SetHint(Value.FMessage);
}

bool TFQAddDataDate::IsIsoDate(const QString& Value) {
    // Just the form is checked: ten characters, hyphens at positions 4 and 7, and numbers between
    // them. "2024-13-01" passes this test; judging the month and the day is left to the encoding
    // in SetIsoDate().
    if (Value.size() != 10 || Value[4] != u'-' || Value[7] != u'-') return false;
    int32_t part = 0;
    return Rtl::TryStrToInt(Value.mid(0, 4), part) && Rtl::TryStrToInt(Value.mid(5, 2), part) &&
           Rtl::TryStrToInt(Value.mid(8, 2), part);
}

void TFQAddDataDate::SetIsoDate(const QString& Value) {
    // A text of any other form leaves the date as it was.
    if (!IsIsoDate(Value)) return;
    SetData(Rtl::EncodeDate(Rtl::StrToInt(Value.mid(0, 4)), Rtl::StrToInt(Value.mid(5, 2)),
                            Rtl::StrToInt(Value.mid(8, 2))));
}

void TFQAddDataDate::InternalWriteToControl(QObject* AControl) {
    TFQAddDataCaptions::InternalWriteToControl(AControl);
    if (!IsOwnControl(AControl)) return;
    // An empty variant clears the edit. Writing the number 0 as a date would show the day on which
    // the date count starts.
    SetUserValue(AControl, FData == 0 ? QVariant() : QVariant(Rtl::DateTimeToQDateTime(FData)));
}

void TFQAddDataDate::ReadFromControl(QObject* AControl) {
    if (!IsOwnControl(AControl)) return;
    ReadLocked([&] {
        const QVariant value = UserValue(AControl);
        // The reverse of writing: an empty or invalid date in the control leaves this 0, meaning
        // no date.
        TDateTime date = 0;
        if (value.canConvert<QDateTime>() && value.toDateTime().isValid())
            date = Rtl::QDateTimeToDateTime(value.toDateTime());
        SetData(date);
    });
}

void TFQAddDataDate::DoAssign(const TFQAdditionalData* Source) {
    TFQAddDataCaptions::DoAssign(Source);
    if (const auto* source = qobject_cast<const TFQAddDataDate*>(Source)) SetData(source->Data());
}

void TFQAddDataDate::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    TFQAddDataCaptions::SaveToTag(AFile, ATag);
    if (AFile) AFile->AddDateTimeAttr(ATag, QStringLiteral("Data"), FData);
}

void TFQAddDataDate::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    TFQAddDataCaptions::LoadFromTag(AFile, ATag);
    if (!ATag || !AFile) return;
    SetData(AFile->AttributeAsDateTime(ATag, QStringLiteral("Data"), FData));
}

// ---- yes/no -------------------------------------------------------------------------

TFQAdditionalDataClass TFQAddDataBool::ClassInfo() {
    static const TFQAddDataClassInfo info = KindInfo<TFQAddDataBool>(
        TFQAddDataCaptions::ClassInfo(), [] { return rsAddDataBool(); }, "QCheckBox", false, true);
    return &info;
}

void TFQAddDataBool::SetData(bool Value) {
    if (Value == FData) return;
    ChangeData([&] { FData = Value; });
}

QString TFQAddDataBool::GetDataStr() const {
    return FData ? Yes() : No();
}

void TFQAddDataBool::SetDataStr(const QString& Value) {
    // An empty text has no leading character: no mark.
    const QChar first = Value.isEmpty() ? QChar(u'N') : Value.at(0).toUpper();
    // The first letter alone decides, in either case: "Nein", "no" and "false" give no mark. Any
    // other beginning sets it, so "Ja" does, and so does "0".
    SetData(first != u'F' && first != u'N');
}

void TFQAddDataBool::Storno() {
    ChangeData([&] { FData = false; });
}

void TFQAddDataBool::SetValRec(const TValRec& Value) {
    TFQAddDataCaptions::SetValRec(Value);
    SetData(Value.FValBool);
    SetHint(Value.FMessage);
}

void TFQAddDataBool::InternalWriteToControl(QObject* AControl) {
    TFQAddDataCaptions::InternalWriteToControl(AControl);
    if (!IsOwnControl(AControl)) return;
    SetUserValue(AControl, FData);
    // This kind asks for no separate label, so the check box shows the caption itself.
    AControl->setProperty("text", FCaption);
}

void TFQAddDataBool::ReadFromControl(QObject* AControl) {
    if (!IsOwnControl(AControl)) return;
    ReadLocked([&] { SetData(UserValue(AControl).toBool()); });
}

void TFQAddDataBool::DoAssign(const TFQAdditionalData* Source) {
    TFQAddDataCaptions::DoAssign(Source);
    if (const auto* source = qobject_cast<const TFQAddDataBool*>(Source)) SetData(source->Data());
}

void TFQAddDataBool::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    TFQAddDataCaptions::SaveToTag(AFile, ATag);
    if (AFile) AFile->AddBooleanAttr(ATag, QStringLiteral("Data"), FData);
}

void TFQAddDataBool::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    TFQAddDataCaptions::LoadFromTag(AFile, ATag);
    if (!ATag || !AFile) return;
    SetData(AFile->AttributeAsBoolean(ATag, QStringLiteral("Data"), FData));
}

// ---- one line of text ---------------------------------------------------------------

TFQAdditionalDataClass TFQAddDataStr::ClassInfo() {
    static const TFQAddDataClassInfo info = KindInfo<TFQAddDataStr>(
        TFQAddDataCaptions::ClassInfo(), [] { return rsAddDataStr(); }, "TADEdit", true, true);
    return &info;
}

void TFQAddDataStr::SetData(const QString& Value) {
    if (Value == FData) return;
    ChangeData([&] { FData = Value; });
}

void TFQAddDataStr::Storno() {
    ChangeData([&] { FData.clear(); });
}

void TFQAddDataStr::SetValRec(const TValRec& Value) {
    TFQAddDataCaptions::SetValRec(Value);
    // A failed formula leaves no string but may carry a message; the message then appears as the
    // field's text. That is why no hint is set here, unlike in the number fields.
    SetData(Value.FValStr.isEmpty() ? Value.FMessage : Value.FValStr);
}

void TFQAddDataStr::InternalWriteToControl(QObject* AControl) {
    TFQAddDataCaptions::InternalWriteToControl(AControl);
    if (IsOwnControl(AControl)) SetUserValue(AControl, FData);
}

void TFQAddDataStr::ReadFromControl(QObject* AControl) {
    if (!IsOwnControl(AControl)) return;
    ReadLocked([&] { SetData(UserValue(AControl).toString()); });
}

void TFQAddDataStr::DoAssign(const TFQAdditionalData* Source) {
    TFQAddDataCaptions::DoAssign(Source);
    if (const auto* source = qobject_cast<const TFQAddDataStr*>(Source)) SetData(source->Data());
}

void TFQAddDataStr::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    TFQAddDataCaptions::SaveToTag(AFile, ATag);
    if (AFile) AFile->AddStrAttr(ATag, QStringLiteral("Data"), FData);
}

void TFQAddDataStr::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    TFQAddDataCaptions::LoadFromTag(AFile, ATag);
    if (!ATag || !AFile) return;
    SetData(AFile->AttributeAsString(ATag, QStringLiteral("Data"), FData));
}

// ---- memo ---------------------------------------------------------------------------

TFQAddDataMemo::TFQAddDataMemo(QObject* AOwner)
    : TFQAddDataCaptions(AOwner), FData(std::make_unique<TStringList>()) {}

TFQAddDataMemo::~TFQAddDataMemo() = default;

TFQAdditionalDataClass TFQAddDataMemo::ClassInfo() {
    static const TFQAddDataClassInfo info = KindInfo<TFQAddDataMemo>(
        TFQAddDataCaptions::ClassInfo(), [] { return rsAddDataMemo(); }, "TADMemo", true, true);
    return &info;
}

void TFQAddDataMemo::SetData(const TStringList* Value) {
    // A null list counts as an empty text, and the comparison covers all lines at once.
    const QString text = Value ? Value->Text() : QString();
    if (text == FData->Text()) return;
    ChangeData([&] { FData->SetText(text); });
}

QString TFQAddDataMemo::GetDataStr() const {
    // The text of a string list ends its last line with a break too. Without removing it, an edit
    // showing the text would have an extra empty line, and each round of showing and reading back
    // could add one.
    return StrFunc::DelLastCR(FData->Text());
}

void TFQAddDataMemo::SetDataStr(const QString& Value) {
    TStringList lines;
    lines.SetText(Value);
    SetData(&lines);
}

void TFQAddDataMemo::ReplaceLines(const QString& Text) {
    // There is no comparison as in SetData(), so each call counts as a change. Input from the
    // control and loading come through here.
    ChangeData([&] { FData->SetText(Text); });
}

void TFQAddDataMemo::Storno() {
    ChangeData([&] { FData->Clear(); });
}

void TFQAddDataMemo::SetValRec(const TValRec& Value) {
    TFQAddDataCaptions::SetValRec(Value);
    FData->SetText(Value.FValStr.isEmpty() ? Value.FMessage : Value.FValStr);
}

void TFQAddDataMemo::InternalWriteToControl(QObject* AControl) {
    TFQAddDataCaptions::InternalWriteToControl(AControl);
    if (!IsOwnControl(AControl)) return;
    // The control's change signals stay silent while the field writes.
    const bool blocked = AControl->blockSignals(true);
    // Silence is needed here more than in the other kinds: the edit's change signal leads to
    // ReplaceLines(), which notifies without comparing and would not stop the echo by itself.
    SetUserValue(AControl, GetDataStr());
    // The former state is put back instead of false, since a caller may have blocked the control
    // already.
    AControl->blockSignals(blocked);
}

void TFQAddDataMemo::ReadFromControl(QObject* AControl) {
    if (!IsOwnControl(AControl)) return;
    ReadLocked([&] { ReplaceLines(UserValue(AControl).toString()); });
}

void TFQAddDataMemo::DoAssign(const TFQAdditionalData* Source) {
    TFQAddDataCaptions::DoAssign(Source);
    if (const auto* source = qobject_cast<const TFQAddDataMemo*>(Source)) SetData(source->Data());
}

void TFQAddDataMemo::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    TFQAddDataCaptions::SaveToTag(AFile, ATag);
    if (AFile) AFile->AddStrAttr(ATag, QStringLiteral("Data"), GetDataStr());
}

void TFQAddDataMemo::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    TFQAddDataCaptions::LoadFromTag(AFile, ATag);
    if (!ATag || !AFile) return;
    ReplaceLines(AFile->AttributeAsString(ATag, QStringLiteral("Data"), GetDataStr()));
}

// ---- line and heading ---------------------------------------------------------------

TFQAdditionalDataClass TFQAddDataLine::ClassInfo() {
    static const TFQAddDataClassInfo info = KindInfo<TFQAddDataLine>(
        TFQAdditionalData::ClassInfo(), [] { return rsAddDataLine(); }, "QFrame", false, false);
    return &info;
}

TFQAdditionalDataClass TFQAddDataHeader::ClassInfo() {
    static const TFQAddDataClassInfo info = KindInfo<TFQAddDataHeader>(
        TFQAddDataLongCaption::ClassInfo(), [] { return rsAddDataHeader(); }, "QLabel", false,
        false);
    return &info;
}

void TFQAddDataHeader::InternalWriteToControl(QObject* AControl) {
    // The inherited version is not called, because the one in the base class raises an error.
    if (IsOwnControl(AControl)) AControl->setProperty("text", FCaption);
}

// ---- edit controls ------------------------------------------------------------------

namespace {

// The controls the kinds name as their control class.
QWidget* NewControlOfType(const char* Type, QWidget* Parent) {
    // Each control class named in a kind's record needs a branch here, or CreateControl() throws
    // for that kind. A null or unknown name gives a null pointer.
    const QLatin1String type(Type ? Type : "");
    if (type == QLatin1String("TADEdit")) return new TADEdit(Parent);
    if (type == QLatin1String("TADMemo")) return new TADMemo(Parent);
    if (type == QLatin1String("TADFQNumEdit")) return new TADFQNumEdit(Parent);
    if (type == QLatin1String("TADcxDateEdit")) return new TADcxDateEdit(Parent);
    if (type == QLatin1String("QCheckBox")) return new QCheckBox(Parent);
    if (type == QLatin1String("QFrame")) return new QFrame(Parent);
    if (type == QLatin1String("QLabel")) return new QLabel(Parent);
    if (type == QLatin1String("TCalcNumContainer")) return new TCalcNumContainer(Parent);
    return nullptr;
}

bool IsKind(TFQAdditionalDataClass AClass, TFQAdditionalDataClass Kind) {
    // The parents of a kind count as well, so a parameter field is also a kind with captions. A
    // null class belongs to no kind.
    return AClass && AClass->InheritsFrom(Kind);
}

} // namespace

QWidget* TFQAdditionalData::CreateControl(QWidget* AOwner, QWidget* AParent, int32_t L, int32_t T,
                                          int32_t W, int32_t H) {
    QWidget* control = NewControlOfType(GetControlType(), AParent ? AParent : AOwner);
    if (!control)
        throw EFQInternal(QStringLiteral("%1.CreateControl: no control class")
                              .arg(QLatin1String(metaObject()->className())));
    // A width or height of 0 or less keeps the size the control has by itself.
    control->setGeometry(L, T, W > 0 ? W : control->width(), H > 0 ? H : control->height());
    // The link has to be in the list before InitControl(), because CheckReadOnly() reaches the
    // controls through that list and would miss this one.
    FControlList->Add(control);
    InitControl(control);
    return control;
}

void TFQAdditionalData::InitControl(QWidget* AControl) {
    if (!AControl) return;
    // Appearance first, then the read-only state, and the connections last, so that setting up the
    // control does not already report changes to the field.
    InitAnyControl(ClassType(), AControl);
    if (auto* captions = qobject_cast<TFQAddDataCaptions*>(this)) captions->CheckReadOnly();
    if (!GetCanContainData()) {
        // A heading shows its caption; a line shows nothing.
        InternalWriteToControl(AControl);
        return;
    }
    if (!IsOwnControl(AControl)) return;
    // The user's changes go into the field.
    if (auto* number = qobject_cast<TADFQNumEdit*>(AControl)) {
        // OnValueChange is a plain callback and not a Qt connection, so nothing removes it when
        // either side is destroyed. The guarded pointers turn null in that case and the call does
        // nothing. The connections below name the field as context and end with it.
        QPointer<TADFQNumEdit> guarded(number);
        QPointer<TFQAdditionalData> self(this);
        number->OnValueChange = [self, guarded](QObject*) {
            if (self && guarded) self->ReadFromControl(guarded);
        };
    } else if (auto* date = qobject_cast<TADcxDateEdit*>(AControl)) {
        connect(date, &QDateEdit::dateChanged, this, [this, date] { ReadFromControl(date); });
    } else if (auto* check = qobject_cast<QCheckBox*>(AControl)) {
        // The clicked signal reports the user's action and is not sent when the field sets the
        // mark by program, so writing to the box causes no reading.
        connect(check, &QCheckBox::clicked, this, [this, check] { ReadFromControl(check); });
    } else if (auto* edit = qobject_cast<TADEdit*>(AControl)) {
        // This signal is also sent when the field writes the text; the reading that follows finds
        // an equal value and ends in SetData().
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { ReadFromControl(edit); });
    } else if (auto* memo = qobject_cast<TADMemo*>(AControl)) {
        connect(memo, &QPlainTextEdit::textChanged, this, [this, memo] { ReadFromControl(memo); });
    }
}

void TFQAdditionalData::GetControlDimensions(const QWidget* APanel,
                                             TRControlDimensions& Dims) const {
    // Just the separator line has dimensions of its own; for other kinds the caller's values stay.
    // The line spans the width of the panel's parent and keeps some space above it.
    if (!IsKind(ClassType(), TFQAddDataLine::ClassInfo())) return;
    if (APanel && APanel->parentWidget()) Dims.Width = APanel->parentWidget()->width();
    Dims.Height = YRKProcs::Scale(10);
    Dims.SpcBefore = YRKProcs::Scale(8);
}

void TFQAdditionalData::InitAnyControl(TFQAdditionalDataClass AClass, QWidget* AControl) {
    if (!AClass || !AControl) return;
    // Works from the kind alone, without a field, so it also suits a sample control. Each branch
    // checks the widget's class and skips a control of another type.
    if (IsKind(AClass, TFQAddDataInt::ClassInfo())) {
        if (auto* number = qobject_cast<TFQNumEdit*>(AControl)) {
            // Both formats are set, so the number appears without decimals whether it is being
            // shown or edited.
            number->DisplayFormat()->SetNumberFormat(nfInteger);
            number->EditFormat()->SetNumberFormat(nfInteger);
        }
    } else if (IsKind(AClass, TFQAddDataBool::ClassInfo())) {
        if (auto* check = qobject_cast<QCheckBox*>(AControl)) check->setText(QString());
    } else if (IsKind(AClass, TFQAddDataMemo::ClassInfo())) {
        if (auto* memo = qobject_cast<QPlainTextEdit*>(AControl)) {
            memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        }
    } else if (IsKind(AClass, TFQAddDataParameter::ClassInfo())) {
        if (qobject_cast<TCalcNumContainer*>(AControl))
            AControl->resize(AControl->width(), YRKProcs::Scale(21));
    } else if (IsKind(AClass, TFQAddDataLine::ClassInfo())) {
        if (auto* line = qobject_cast<QFrame*>(AControl)) {
            line->setFrameShape(QFrame::HLine);
            line->setFrameShadow(QFrame::Sunken);
            line->resize(line->width(), YRKProcs::Scale(10));
        }
    } else if (IsKind(AClass, TFQAddDataHeader::ClassInfo())) {
        if (auto* label = qobject_cast<QLabel*>(AControl)) {
            QFont font(QStringLiteral("Segoe UI"), 10, QFont::Bold);
            label->setFont(font);
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
            label->setPalette(palette);
        }
    }
}

void TFQAdditionalData::FreeControl(TFQAdditionalDataClass AClass, QWidget* AControl) {
    if (!AControl) return;
    if (IsKind(AClass, TFQAddDataParameter::ClassInfo())) {
        if (auto* field = qobject_cast<TCalcNumContainer*>(AControl)) {
            // The settings dialog gives its sample control a module and a
            // source of its own; those of a field stay with the field.
            TCalcSource* source = field->CalcSource();
            if (source && !qobject_cast<TFQAddDataParameter*>(source->parent())) {
                // The module is fetched while the source still exists. The control is then taken
                // off the source before that is deleted, and the module goes last, provided it
                // does not belong to a parameter field.
                TAncestorCalcModule* module = source->GetLinkedCalcModule();
                field->SetCalcSource(nullptr);
                delete source;
                if (module && !qobject_cast<TFQAddDataParameter*>(module->parent())) delete module;
            }
        }
    }
    delete AControl;
}

QWidget* TFQAdditionalData::NewControl(TFQAdditionalDataClass AClass, QWidget* AParent) {
    return AClass ? NewControlOfType(AClass->ControlType, AParent) : nullptr;
}

namespace {

constinit const TResourceString rsPanelLongCaption{u"rsAddDataPanelLongCaption",
                                                   u"&Lange Beschriftung"};
constinit const TResourceString rsPanelShortCaption{u"rsAddDataPanelShortCaption",
                                                    u"&Kurze Beschriftung"};
constinit const TResourceString rsPanelQuantity{u"rsAddDataPanelQuantity", u"Groesse"};

// Left edges of the labels and the inputs of the settings panel.
constexpr int32_t cPanelLabelLeft = 12;
constexpr int32_t cPanelInputLeft = 141;

template <class T> T* PanelInput(QWidget* APanel, const QString& AName) {
    // Just direct children are searched, so an input of the same name inside a nested panel is not
    // mistaken for this one.
    return APanel ? APanel->findChild<T*>(AName, Qt::FindDirectChildrenOnly) : nullptr;
}

// The input of that name on the panel, made there when missing, and shown.
template <class T> T* ShownPanelInput(QWidget* APanel, const QString& AName, bool& ACreated) {
    T* input = PanelInput<T>(APanel, AName);
    // Tells the caller whether the input is new and still has to be filled. An existing one is
    // reused, which keeps what the user has entered when the panel is set up again for another
    // kind.
    ACreated = !input;
    if (!input) {
        input = new T(APanel);
        input->setObjectName(AName);
    }
    input->show();
    return input;
}

void PanelLabel(QWidget* APanel, const QString& AName, const QString& AText, int32_t ATop,
                int32_t AWidth, QWidget* ABuddy) {
    bool created = false;
    auto* label = ShownPanelInput<QLabel>(APanel, AName, created);
    label->setText(AText + u':');
    // The ampersand in the caption makes a keyboard shortcut, and the buddy is the input that
    // receives the focus from it.
    label->setBuddy(ABuddy);
    label->adjustSize();
    label->move(cPanelLabelLeft, ATop);
    // A width of 0 keeps the natural size; a larger one widens the label but does not cut its
    // text.
    if (AWidth > 0) label->resize(std::max(AWidth, label->width()), label->height());
}

} // namespace

void TFQAdditionalData::SpecialPanel(TFQAdditionalDataClass AClass, QWidget* APanel, int32_t& Y,
                                     int32_t AEditWidth) {
    if (!AClass || !APanel) return;
    bool created = false;
    // The three blocks build on each other along the class chain: a heading gets the long caption,
    // a text field also the short one, and a parameter field the quantity as well. A separator
    // line gets none. Y is moved on after each block, so with Y at 10 and an input 20 high, the
    // next one starts at 33 and the caller continues below the last.
    if (IsKind(AClass, TFQAddDataLongCaption::ClassInfo())) {
        auto* edit = ShownPanelInput<QLineEdit>(APanel, QStringLiteral("EditLongCaption"), created);
        if (created) edit->clear();
        edit->setGeometry(cPanelInputLeft, Y, AEditWidth, edit->sizeHint().height());
        // The label is lowered by half the difference between input height and text height, which
        // puts both texts at about the same level: 3 for an input of 20 and a text of 14.
        PanelLabel(APanel, QStringLiteral("LabelLongCaption"), rsPanelLongCaption(),
                   Y + (edit->height() - edit->fontMetrics().height()) / 2, 0, edit);
        Y += 3 + edit->height();
    }
    if (IsKind(AClass, TFQAddDataCaptions::ClassInfo())) {
        auto* edit = ShownPanelInput<QLineEdit>(APanel, QStringLiteral("EditShortCaption"), created);
        edit->setGeometry(cPanelInputLeft, Y, AEditWidth, edit->sizeHint().height());
        PanelLabel(APanel, QStringLiteral("LabelShortCaption"), rsPanelShortCaption(),
                   Y + (edit->height() - edit->fontMetrics().height()) / 2, 0, edit);
        Y += 3 + edit->height();
    }
    if (IsKind(AClass, TFQAddDataParameter::ClassInfo())) {
        auto* list = ShownPanelInput<QComboBox>(APanel, QStringLiteral("ComboBoxQuantity"), created);
        if (created) {
            // The names are sorted as the user's language orders them, so a position in the box
            // says nothing about the quantity. The quantity number therefore travels along as item
            // data, and both panel methods go by that data.
            std::vector<std::pair<QString, int>> quantities;
            for (int q = 0; q < TQuantityArray::GetQuantityCount(); ++q)
                quantities.emplace_back(TQuantityArray::GetQuantityName(static_cast<TQuantity>(q)),
                                        q);
            std::sort(quantities.begin(), quantities.end(), [](const auto& A, const auto& B) {
                return QString::localeAwareCompare(A.first, B.first) < 0;
            });
            // Adding the first entry to an empty box already changes its selection; without the
            // blocker listeners would react to a half-filled list.
            const QSignalBlocker blocker(list);
            for (const auto& [name, q] : quantities)
                list->addItem(name, q);
            list->setCurrentIndex(list->findData(int(qNoUnit)));
        }
        list->setGeometry(cPanelInputLeft, Y, AEditWidth, list->sizeHint().height());
        PanelLabel(APanel, QStringLiteral("LabelQuantity"), rsPanelQuantity(), Y + 3, 0, list);
        Y += 3 + list->height();
    }
}

void TFQAdditionalData::WriteToPanel(QWidget* APanel) const {
    if (!APanel) return;
    if (const auto* longCaption = qobject_cast<const TFQAddDataLongCaption*>(this))
        if (auto* edit = PanelInput<QLineEdit>(APanel, QStringLiteral("EditLongCaption")))
            edit->setText(longCaption->Caption());
    if (const auto* captions = qobject_cast<const TFQAddDataCaptions*>(this))
        if (auto* edit = PanelInput<QLineEdit>(APanel, QStringLiteral("EditShortCaption")))
            edit->setText(captions->ShortCaption());
    if (const auto* parameter = qobject_cast<const TFQAddDataParameter*>(this))
        if (auto* list = PanelInput<QComboBox>(APanel, QStringLiteral("ComboBoxQuantity"));
            list && parameter->CalcItem()) {
            // A quantity that is not in the box gives -1, which leaves the box without a
            // selection; ReadFromPanel() then changes nothing.
            const int index = list->findData(int(parameter->CalcItem()->GetCalcQuantity()));
            {
                // Selecting silently and emitting the signal once below gives listeners exactly
                // one event, whether or not the selection has moved.
                const QSignalBlocker blocker(list);
                list->setCurrentIndex(index);
            }
            // The change event runs also when the entry stays.
            emit list->currentIndexChanged(list->currentIndex());
        }
}

void TFQAdditionalData::ReadFromPanel(QWidget* APanel) {
    if (!APanel) return;
    if (auto* longCaption = qobject_cast<TFQAddDataLongCaption*>(this))
        if (const auto* edit = PanelInput<QLineEdit>(APanel, QStringLiteral("EditLongCaption")))
            longCaption->SetCaption(edit->text());
    if (auto* captions = qobject_cast<TFQAddDataCaptions*>(this))
        if (const auto* edit = PanelInput<QLineEdit>(APanel, QStringLiteral("EditShortCaption")))
            captions->SetShortCaption(edit->text());
    if (auto* parameter = qobject_cast<TFQAddDataParameter*>(this))
        if (const auto* list = PanelInput<QComboBox>(APanel, QStringLiteral("ComboBoxQuantity"));
            list && list->currentIndex() >= 0 && parameter->CalcItem()) {
            tVarQuantityParameter* a = parameter->CalcItem();
            // The unit number was chosen among the units of the old quantity. It goes back to 0
            // before the quantity changes, so it is not carried over to a different set of units.
            a->SetCalcUnitNo(0);
            a->SetCalcQuantity(static_cast<TQuantity>(list->currentData().toInt()));
        }
}

// ---- the list -----------------------------------------------------------------------

namespace {

bool SameName(const QString& A, const QString& B) {
    return QString::compare(A, B, Qt::CaseInsensitive) == 0;
}

// The caption text of a field in listings: long and short caption.
QString CaptionText(const TFQAdditionalData* Field) {
    const auto* longCaption = qobject_cast<const TFQAddDataLongCaption*>(Field);
    if (!longCaption) return QString();
    QString text = longCaption->Caption();
    if (const auto* captions = qobject_cast<const TFQAddDataCaptions*>(Field)) {
        const QString& shortCaption = captions->ShortCaption();
        // The dash appears between two texts alone: "Length" and "L" give "Length - L", while a
        // missing one leaves the other by itself.
        if (!text.isEmpty() && !shortCaption.isEmpty()) text += QStringLiteral(" - ");
        text += shortCaption;
    }
    return text;
}

} // namespace

TFQAdditionalDatas::TFQAdditionalDatas(QObject* AOwner)
    : QObject(AOwner),
      FFindItem(TFQAdditionalData::CreateOfClass(TFQAddDataInt::ClassInfo(), nullptr)),
      FOnBeforeDataChange(std::make_unique<TEventList>()),
      FOnAfterDataChange(std::make_unique<TEventList>()),
      FOnBeforeDefChange(std::make_unique<TEventList>()),
      FOnAfterDefChange(std::make_unique<TEventList>()) {}

TFQAdditionalDatas::~TFQAdditionalDatas() {
    // The listeners are dropped before the fields go, so none of them is called with a list that
    // is being destroyed.
    FControlMsgList.clear();
    // The closing Clear notifies nobody and evaluates no formula.
    ++FDefChangeCounter;
    try {
        // With the counter raised beforehand, the bracket inside Clear() does not get back to 0,
        // and AfterDefChange() returns before it reaches the formulas and the event.
        Clear();
    } catch (...) {
        // A destructor does not raise; the fields go with the list anyway.
    }
}

TSuperCalcModule* TFQAdditionalDatas::SuperCalcModule() const {
    return qobject_cast<TSuperCalcModule*>(parent());
}

void TFQAdditionalDatas::SetCalculationFileName(const QString& Value) {
    FCalculationFileName = Value;
    // The file name is handed to the parser, so formula results may depend on it.
    CalcFormulas();
}

TFQAdditionalData* TFQAdditionalDatas::Add(TFQAdditionalDataClass AClass) {
    return InDefChange([&] {
        // An unusable kind throws here, before the list has been touched.
        TFQAdditionalData* field = TFQAdditionalData::CreateOfClass(AClass, this);
        FList.push_back(field);
        return field;
    });
}

TFQAdditionalData* TFQAdditionalDatas::AddNewItem(TFQAdditionalDataClass AClass,
                                                  const QString& AName, const QString& ACaption,
                                                  const QString& AShortCaption, QObject* /*APanel*/,
                                                  int32_t /*AEditWidth*/) {
    return InDefChange([&] {
        // The bracket opened by Add() is nested in the outer one, so the definition change closes
        // after name and captions are set and listeners do not meet a half-finished field.
        TFQAdditionalData* field = Add(AClass);
        field->SetName(AName);
        if (auto* longCaption = qobject_cast<TFQAddDataLongCaption*>(field))
            longCaption->SetCaption(ACaption);
        if (auto* captions = qobject_cast<TFQAddDataCaptions*>(field))
            captions->SetShortCaption(AShortCaption);
        DataChange();
        return field;
    });
}

TFQAdditionalData* TFQAdditionalDatas::Insert(TFQAdditionalDataClass AClass, int32_t Index) {
    return InDefChange([&] {
        TFQAdditionalData* field = Add(AClass);
        // The new field is at the end at first. If Index is outside the list, Move() refuses and
        // the field simply stays last.
        Move(Count() - 1, Index);
        return field;
    });
}

void TFQAdditionalDatas::Delete(int32_t Index) {
    InDefChange([&] {
        // This access throws on a wrong index, before anything is removed.
        TFQAdditionalData* field = Items(Index);
        // The pointer leaves the list before the field is deleted, so code that runs during the
        // deletion does not find it there.
        FList.erase(FList.begin() + Index);
        delete field;
    });
}

void TFQAdditionalDatas::Clear() {
    InDefChange([&] {
        while (!FList.empty())
            Delete(0);
    });
}

bool TFQAdditionalDatas::Move(int32_t Source, int32_t Dest) {
    return InDefChange([&] {
        if (Source < 0 || Source >= Count() || Dest < 0 || Dest >= Count()) return false;
        TFQAdditionalData* field = FList[Source];
        // Dest is the position in the finished list, after the removal: moving 0 to 2 in a, b, c
        // gives b, c, a.
        FList.erase(FList.begin() + Source);
        FList.insert(FList.begin() + Dest, field);
        return true;
    });
}

bool TFQAdditionalDatas::ChangeType(int32_t Index, TFQAdditionalDataClass ANewClass) {
    return InDefChange([&] {
        if (Index < 0 || Index >= Count()) return false;
        // The copy is made in the new kind while the old field still exists, so a kind that cannot
        // be created throws before anything is lost. It belongs to no list, so its name is taken
        // over without a number.
        std::unique_ptr<TFQAdditionalData> keep(
            TFQAdditionalData::CreateOfClass(ANewClass, nullptr));
        keep->Assign(FList[Index]);
        Delete(Index);
        // The old field is gone by now and its name is free again, so the new one can keep it.
        // Name and captions survive as far as the new kind has them; the value does so where
        // DoAssign() recognises the source class.
        Insert(ANewClass, Index)->Assign(keep.get());
        return true;
    });
}

void TFQAdditionalDatas::Assign(const TFQAdditionalDatas* Source) {
    // Assigning a list to itself has to stop here, because Clear() would delete the very fields to
    // be copied.
    if (!Source || Source == this) return;
    InDefChange([&] {
        Clear();
        for (const TFQAdditionalData* field : Source->FList)
            Add(field->ClassType())->Assign(field);
    });
}

TFQAdditionalData* TFQAdditionalDatas::Items(int32_t Index) const {
    if (Index < 0 || Index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    return FList[Index];
}

void TFQAdditionalDatas::SetItems(int32_t Index, TFQAdditionalData* Value) {
    // Called for its range check; the result is not needed.
    Items(Index);
    if (!Value) throw EFQInternal(QStringLiteral("TFQAdditionalDatas.SetItems: no field"));
    if (FList[Index] == Value) {
        DataChange();
        return;
    }
    // A field held twice, here or by another list, would be freed twice.
    const TFQAdditionalDatas* holder = Value->List();
    if (holder &&
        std::find(holder->FList.begin(), holder->FList.end(), Value) != holder->FList.end())
        throw EFQInternal(QStringLiteral("TFQAdditionalDatas.SetItems: the field is in a list"));
    // The list owns its fields; the replaced one goes with the list.
    Value->setParent(this);
    FList[Index] = Value;
    DataChange();
}

int32_t TFQAdditionalDatas::CountNotEmpty() const {
    // Goes by the raw text, so a field with blanks counts here although IsEmpty() calls it empty.
    // CountElements() uses IsEmpty() instead.
    return static_cast<int32_t>(std::count_if(
        FList.begin(), FList.end(), [](const auto* f) { return !f->DataStr().isEmpty(); }));
}

bool TFQAdditionalDatas::ContainsData() const {
    return std::any_of(FList.begin(), FList.end(), [](const auto* f) { return f->ContainsData(); });
}

int32_t TFQAdditionalDatas::CountElements(bool WantEmpty, bool OnlyVisible) const {
    int32_t count = 0;
    // GetElement() has to apply the same condition, because callers address the elements it
    // returns from 0 to this count less one.
    for (const TFQAdditionalData* field : FList)
        if ((WantEmpty || !field->IsEmpty()) && (!OnlyVisible || field->Visible())) ++count;
    return count;
}

TFQAdditionalData* TFQAdditionalDatas::GetElement(int32_t Index, bool WantEmpty,
                                                  bool OnlyVisible) const {
    if (Index < 0) return nullptr;
    int32_t position = 0;
    for (TFQAdditionalData* field : FList) {
        // Index counts the accepted fields alone. For the contents empty, "5", "7" and WantEmpty
        // false, index 1 is the field with "7" although it is third in the list.
        if ((WantEmpty || !field->IsEmpty()) && (!OnlyVisible || field->Visible())) {
            if (position == Index) return field;
            ++position;
        }
    }
    return nullptr;
}

QString TFQAdditionalDatas::ValidateName(const QString& OldName, const QString& NewName) const {
    // An empty name is refused by keeping the old one.
    if (NewName.isEmpty()) return OldName;
    const auto taken = [this](const QString& Name) {
        return std::any_of(FList.begin(), FList.end(),
                           [&](const auto* f) { return SameName(f->Name(), Name); });
    };
    if (!taken(NewName)) return NewName;
    // The numbers start at 0 and are appended to the requested name: with "Width" and "Width0"
    // taken, the next field becomes "Width1". The list is finite, so a free name turns up.
    for (int64_t number = 0;; ++number) {
        const QString candidate = NewName + QString::number(number);
        if (!taken(candidate)) return candidate;
    }
}

int32_t TFQAdditionalDatas::FindName(const QString& AName) {
    FFindMode = fmName;
    FFindText = AName;
    // The mode, the search term and the last position are shared by all searches. -1 makes
    // FindNext() begin at the first field; starting another search gives up the running one.
    FFindIndex = -1;
    return FindNext();
}

int32_t TFQAdditionalDatas::Find(const TFQAdditionalData* AItem) {
    FFindMode = fmIdentical;
    FFindIndex = -1;
    if (!AItem) {
        FFindItem.reset();
        return -1;
    }
    // The search works with a copy of the definition, so AItem may change or disappear between two
    // calls of FindNext(). The copy has no list and therefore keeps the exact name it has to
    // match.
    FFindItem.reset(TFQAdditionalData::CreateOfClass(AItem->ClassType(), nullptr));
    FFindItem->Assign(AItem);
    return FindNext();
}

int32_t TFQAdditionalDatas::FindCaption(const QString& ACaption) {
    FFindMode = fmCaption;
    FFindText = ACaption;
    FFindIndex = -1;
    return FindNext();
}

int32_t TFQAdditionalDatas::FindShortCaption(const QString& AShortCaption) {
    FFindMode = fmShortCaption;
    FFindText = AShortCaption;
    FFindIndex = -1;
    return FindNext();
}

bool TFQAdditionalDatas::Matches(int32_t Index) const {
    const TFQAdditionalData* field = FList[Index];
    switch (FFindMode) {
    case fmName:
        // An empty search text finds nothing, not even a field without a name.
        return !FFindText.isEmpty() && SameName(field->Name(), FFindText);
    case fmIdentical:
        return FFindItem && field->IsIdenticalDef(FFindItem.get());
    case fmCaption:
    case fmShortCaption:
        break;
    }
    return false;
}

int32_t TFQAdditionalDatas::FindNext() {
    // Continues after the last hit. A failed search leaves the position alone, so calling again
    // searches the same remaining fields instead of starting over.
    for (int32_t i = std::max(FFindIndex + 1, 0); i < Count(); ++i) {
        if (Matches(i)) {
            FFindIndex = i;
            return i;
        }
    }
    return -1;
}

int32_t TFQAdditionalDatas::IndexOfName(const QString& AName, bool CaseSensitive) const {
    // Searches from the end, so the last of several fields with the same name is the one returned.
    for (int32_t i = Count() - 1; i >= 0; --i) {
        const QString& name = FList[i]->Name();
        if (CaseSensitive ? name == AName : StrFunc::SameTextAscii(name, AName)) return i;
    }
    return -1;
}

int32_t TFQAdditionalDatas::IndexOfControl(const QObject* AControl) const {
    for (int32_t i = Count() - 1; i >= 0; --i)
        if (FList[i]->Controls()->IsInList(AControl)) return i;
    return -1;
}

TFQAdditionalData* TFQAdditionalDatas::AddDataOfControl(const QObject* AControl) const {
    if (!AControl) return nullptr;
    // Unlike IndexOfControl(), this goes from the front and also accepts a label that belongs to
    // one of the controls.
    for (TFQAdditionalData* field : FList)
        if (field->Controls()->IsInList(AControl) || field->Controls()->LabelIsInList(AControl))
            return field;
    return nullptr;
}

void TFQAdditionalDatas::Storno(bool AResetAll) {
    // The outer bracket turns the changes of the single fields into nested ones: the formulas run
    // and the closing event fires once for the whole reset. The null sender stands for a change of
    // no particular field.
    BeforeDataChange(nullptr);
    TryFinally(
        [&] {
            for (TFQAdditionalData* field : std::vector<TFQAdditionalData*>(FList))
                if (AResetAll || !field->WantSaveValue()) field->Storno();
        },
        [&] { AfterDataChange(nullptr); });
}

void TFQAdditionalDatas::CalcFormulas() {
    // A formula result that changes a value closes a data change, which asks
    // for the formulas again: that becomes one more pass of this loop, so
    // fields that depend on later fields still settle, and a formula that
    // never settles cannot recurse without end.
    if (FCalculatingFormulas) {
        FFormulasAgain = true;
        return;
    }
    FCalculatingFormulas = true;
    TryFinally(
        [&] {
            // The first pass is free and the limit counts the repeats: three fields allow at most
            // four passes. In a chain where the first reads the second and the second reads the
            // third, values need up to three passes, and the fourth finds nothing new.
            int32_t passes = 0;
            do {
                FFormulasAgain = false;
                for (TFQAdditionalData* field : std::vector<TFQAdditionalData*>(FList)) {
                    auto* captions = qobject_cast<TFQAddDataCaptions*>(field);
                    if (captions && captions->HasFormulaText() &&
                        std::find(FList.begin(), FList.end(), field) != FList.end())
                        captions->CalcFormula();
                }
            } while (FFormulasAgain && ++passes <= Count());
        },
        [&] {
            // Reset also after an exception; a flag left on would turn each later call into a mere
            // request that nobody carries out.
            FCalculatingFormulas = false;
            FFormulasAgain = false;
        });
}

void TFQAdditionalDatas::AddControlMsg(QObject* AControl, TNotifyEvent ADataChange,
                                       TNotifyEvent AEditingChange) {
    // A control is registered once; a second call keeps the handlers of the first.
    if (ControlMsgIndexOfControl(AControl) >= 0) return;
    auto entry = std::make_unique<TControlMsg>();
    entry->FControl = AControl;
    entry->FDataChange = std::move(ADataChange);
    entry->FEditingChange = std::move(AEditingChange);
    FControlMsgList.push_back(std::move(entry));
}

void TFQAdditionalDatas::DelControlMsg(QObject* AControl) {
    const int32_t index = ControlMsgIndexOfControl(AControl);
    if (index >= 0) FControlMsgList.erase(FControlMsgList.begin() + index);
}

int32_t TFQAdditionalDatas::ControlMsgIndexOfControl(const QObject* AControl) const {
    for (size_t i = 0; i < FControlMsgList.size(); ++i)
        if (FControlMsgList[i]->FControl == AControl) return static_cast<int32_t>(i);
    return -1;
}

void TFQAdditionalDatas::DataChange() {
    // A listener may unregister while it is told.
    std::vector<TNotifyEvent> handlers;
    for (const auto& entry : FControlMsgList)
        if (entry->FDataChange) handlers.push_back(entry->FDataChange);
    // The copies are called, so a listener that unregisters during this round may still be told
    // once more.
    for (const TNotifyEvent& handler : handlers)
        handler(this);
}

void TFQAdditionalDatas::EditingChange() {
    // Held back while a definition change is open; a change outside any
    // bracket while nothing is pending is announced with the next one.
    if (FDefChangeCounter != 0 || !FWantEditingChange) {
        FWantEditingChange = true;
        return;
    }
    std::vector<TNotifyEvent> handlers;
    for (const auto& entry : FControlMsgList)
        if (entry->FEditingChange) handlers.push_back(entry->FEditingChange);
    for (const TNotifyEvent& handler : handlers)
        handler(this);
    FWantEditingChange = false;
}

void TFQAdditionalDatas::BeforeDataChange(QObject* Sender) {
    // The event fires before the counter rises and for the outermost change alone, so listeners
    // still see the old values.
    if (FDataChangeCounter == 0) FOnBeforeDataChange->Fire(Sender);
    ++FDataChangeCounter;
}

void TFQAdditionalDatas::AfterDataChange(QObject* Sender) {
    // The counter does not go below 0, so a closing call without its opening one is treated like
    // the end of an outermost change.
    if (FDataChangeCounter > 0) --FDataChangeCounter;
    if (FDataChangeCounter != 0) {
        // A formula result changed a value: the fields that read it need one more pass.
        if (FCalculatingFormulas) FFormulasAgain = true;
        return;
    }
    FAfterDataChangeProcessing = true;
    TryFinally(
        [&] {
            // The values the formulas give belong to this change: the listeners
            // (and the document's undo) hear of the change once, with them.
            ++FDataChangeCounter;
            // The counter goes from 0 to 1 for the duration of the formulas. A result that changes
            // a field takes it to 2 and back to 1, which lands in the branch above: it asks for
            // another pass and fires no event. The step back runs even if a formula run throws.
            TryFinally([&] { CalcFormulas(); }, [&] { --FDataChangeCounter; });
            FOnAfterDataChange->Fire(Sender);
        },
        [&] { FAfterDataChangeProcessing = false; });
}

void TFQAdditionalDatas::BeforeDefChange() {
    // The document's update bracket is opened at each level and closed at each level in
    // AfterDefChange(), while the event belongs to the outermost level.
    if (TSuperCalcModule* document = SuperCalcModule()) document->BeginUpdate();
    if (FDefChangeCounter == 0) FOnBeforeDefChange->Fire(this);
    ++FDefChangeCounter;
}

void TFQAdditionalDatas::AfterDefChange() {
    // The counter has to come down even if the document's update fails; otherwise the list would
    // hold back its editing changes from then on.
    TryFinally(
        [&] {
            if (TSuperCalcModule* document = SuperCalcModule()) document->EndUpdate(true, false);
        },
        [&] {
            if (FDefChangeCounter > 0) --FDefChangeCounter;
        });
    // Called at each level: inside an outer bracket it records the wish, at the outermost one it
    // can tell the listeners.
    EditingChange();
    if (FDefChangeCounter != 0) return;
    // Added, removed or loaded fields can alter what formulas refer to. They are calculated before
    // the event, so its listeners find current values.
    CalcFormulas();
    FOnAfterDefChange->Fire(this);
}

void TFQAdditionalDatas::GetAsStringList(TAddDataLines& AStrings, const QString& AFilter,
                                         TEParamListKind AKind, bool ASorted,
                                         const QString& AFilterSeparator) const {
    QStringList parts;
    // With a separator the filter becomes several words, and a field has to match all of them;
    // without one the whole text is a single word.
    if (!AFilter.isEmpty() && !AFilterSeparator.isEmpty()) {
        for (const QString& part : AFilter.split(AFilterSeparator))
            parts.append(part.trimmed());
    } else if (!AFilter.isEmpty()) {
        parts.append(AFilter);
    }
    TAddDataLines lines;
    for (TFQAdditionalData* field : FList) {
        const QString caption = CaptionText(field);
        QString line;
        switch (AKind) {
        case plkName:
            line = field->Name();
            break;
        case plkCaption:
            line = caption;
            break;
        case plkCaptionName:
            line = caption + QStringLiteral(" [") + field->Name() + QLatin1Char(']');
            break;
        }
        // Fields with nothing to show are left out, for example a separator line when captions are
        // wanted. The form with caption and name is not empty because of its brackets.
        if (line.isEmpty()) continue;
        // Each word may be found in the caption or in the name, whatever AKind displays. An empty
        // word, as left by a separator at the end, matches every field and so has no effect.
        const bool passes = std::all_of(parts.begin(), parts.end(), [&](const QString& part) {
            return caption.contains(part, Qt::CaseInsensitive) ||
                   field->Name().contains(part, Qt::CaseInsensitive);
        });
        if (!passes) continue;
        lines.emplace_back(line, field);
    }
    if (ASorted) {
        // The sort is stable, so fields with equal texts stay in the order of the list.
        std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
            return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
        });
    }
    // The lines are collected separately and replace the caller's contents at the end, so nothing
    // from an earlier call remains.
    AStrings = std::move(lines);
}

void TFQAdditionalDatas::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    // The tag is checked first, since both the search for its file and the child tag below depend
    // on it.
    RequireTag(ATag);
    WithFileOf(AFile, ATag, [&](TFQFile* file) {
        TQorBinaryTag* items = ATag->FindFirstTag(QStringLiteral("Items"), nullptr, true, true);
        // A tag per field, also for fields of equal (or no) names, and none
        // left over from an earlier save: reading takes every child tag.
        items->Clear();
        for (TFQAdditionalData* field : FList)
            field->SaveToTag(file, items->AddTag(field->Name(), nullptr, false, false));
    });
}

void TFQAdditionalDatas::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    InDefChange([&] {
        // The old fields go in any case, so loading from a null tag or from one without items
        // leaves an empty list.
        Clear();
        if (!ATag) return;
        TQorBinaryTag* items = ATag->FindFirstTag(QStringLiteral("Items"), nullptr, false, true);
        if (!items) return;
        WithFileOf(AFile, ATag, [&](TFQFile* file) {
            for (int32_t i = 0; i < items->TagCount(); ++i) {
                TQorBinaryTag* tag = items->Tags(i);
                const QString className =
                    file->AttributeAsString(tag, QStringLiteral("ClassName"), QString(), true);
                // Raises EClassNotFound for a class nobody registered.
                ClassRegistry::FindClass(className);
                TFQAdditionalDataClass kind = FQAdditionalData::AddDataTypeOfName(className);
                // A registered class that is no field kind is as unknown as none.
                if (!kind)
                    throw EClassNotFound(QStringLiteral("Class %1 not found").arg(className));
                // The field joins the list before it is read, so its name is checked against the
                // fields loaded earlier. An unknown class above ends the whole loading with an
                // exception, unlike in ReadItems(), which passes over such an object.
                Add(kind)->LoadFromTag(file, tag);
            }
        });
    });
}

void TFQAdditionalDatas::DefineProperties(TFiler& Filer) {
    Filer.DefineProperty(
        QStringLiteral("Items"), [this](TReader& Reader) { ReadItems(Reader); },
        [this](TWriter& Writer) { WriteItems(Writer); }, true);
}

void TFQAdditionalDatas::WriteItems(TWriter& Writer) const {
    // The order is fixed for ReadItems(): start of list, number of fields, the fields as whole
    // components, end of list.
    Writer.WriteListBegin();
    Writer.WriteInteger(Count());
    for (const TFQAdditionalData* field : FList)
        Writer.WriteComponent(field);
    Writer.WriteListEnd();
}

void TFQAdditionalDatas::ReadItems(TReader& Reader) {
    // The former state is remembered and restored by the guard, also on an exception, so a nested
    // call does not end the loading state of the outer one.
    const bool loading = FStreamLoading;
    FStreamLoading = true;
    const auto restore = qScopeGuard([&] { FStreamLoading = loading; });
    InDefChange([&] {
        Clear();
        Reader.ReadListBegin();
        // The count is informative: the objects run up to the end of the list.
        Reader.ReadInteger();
        while (!Reader.EndOfList()) {
            // The start of the object is noted before anything is read, since a failure can leave
            // the stream anywhere inside it.
            const int64_t start = Reader.Stream().Position();
            const TFQAdditionalDataClass kind =
                FQAdditionalData::AddDataTypeOfName(Reader.NextClassName());
            // An object of an unknown class is passed over, and the fields after it are still
            // read.
            if (!kind) {
                Reader.SkipComponent();
                continue;
            }
            TFQAdditionalData* field = Add(kind);
            try {
                Reader.ReadComponent(field);
            } catch (const Exception&) {
                // Half a field is no field: drop it and go on after its object.
                Delete(Count() - 1);
                // Back at the start, the object can be skipped as a whole, which puts the reader
                // in front of the next one. The failed field was the last one added, hence its
                // removal from the end.
                Reader.Stream().SetPosition(start);
                Reader.SkipComponent();
            }
        }
        Reader.ReadListEnd();
    });
}

// ---- the kind registry --------------------------------------------------------------

namespace {

std::vector<TFQAdditionalDataClass>& Registry() {
    // A local static is ready whenever it is first asked for, so kinds can be registered during
    // static initialisation regardless of the order of source files.
    static std::vector<TFQAdditionalDataClass> registry;
    return registry;
}

class TFQAdditionalDataUnit {
public:
    // The order given here is the order in which GetAddDataTypes() lists the kinds. Using
    // Registry() in this constructor also means the vector is complete before this object is, so
    // it is destroyed later and the destructor can still use it.
    TFQAdditionalDataUnit() {
        for (TFQAdditionalDataClass kind :
             {TFQAddDataInt::ClassInfo(), TFQAddDataFloat::ClassInfo(), TFQAddDataDate::ClassInfo(),
              TFQAddDataBool::ClassInfo(), TFQAddDataStr::ClassInfo(), TFQAddDataMemo::ClassInfo(),
              TFQAddDataParameter::ClassInfo(), TFQAddDataLine::ClassInfo(),
              TFQAddDataHeader::ClassInfo()})
            FQAdditionalData::RegisterAddDataType(kind);
    }
    ~TFQAdditionalDataUnit() {
        // The kinds are withdrawn in reverse order, so derived kinds registered after others go
        // first.
        for (auto it = Registry().rbegin(); it != Registry().rend(); ++it)
            ClassRegistry::UnRegisterClass(*it);
        Registry().clear();
    }
};

const TFQAdditionalDataUnit cUnit;

} // namespace

namespace FQAdditionalData {

void RegisterAddDataType(TFQAdditionalDataClass AClass) {
    if (!AClass) return;
    // The class registry serves lookups by name; the vector beside it marks which registered
    // classes are field kinds. A repeated registration adds no second entry to the vector.
    ClassRegistry::RegisterClass(AClass);
    if (std::find(Registry().begin(), Registry().end(), AClass) == Registry().end())
        Registry().push_back(AClass);
}

const std::vector<TFQAdditionalDataClass>& AddDataTypes() {
    return Registry();
}

void GetAddDataTypes(QStringList& AStrings, std::vector<TFQAdditionalDataClass>& AKinds) {
    AStrings.clear();
    AKinds.clear();
    for (TFQAdditionalDataClass kind : Registry()) {
        // Both results are filled in step, so a position chosen in the texts is also the position
        // of the kind. A kind without a type name raises an error here.
        AStrings.append(TFQAdditionalData::GetTypeName(kind));
        AKinds.push_back(kind);
    }
}

TFQAdditionalDataClass AddDataTypeOfName(const QString& AClassName) {
    // Unlike FindClass(), this lookup answers an unknown name with null. A class that is
    // registered but is no field kind is sorted out by the search below and gives null as well.
    const TClassInfo* info = ClassRegistry::GetClass(AClassName);
    if (!info) return nullptr;
    for (TFQAdditionalDataClass kind : Registry())
        if (kind == info) return kind;
    return nullptr;
}

} // namespace FQAdditionalData
