/*
 * Carries parameter values from one calculation into another by stored mappings, and reads and
 * writes these mappings as a tagged binary file. A TCalcMapFile holds the mappings and the named
 * conditions; each TCalcMap has a source side, a destination side and a tree of groups and
 * entries. TransferValues walks the tree, skips what its conditions refuse and sets the matching
 * items in the destination's document. Conditions, documents and outside files are held by plain
 * pointers that their free events reset, so every change of such a pointer must also move the
 * subscription.
 */
#include "core/windows/UCalcMapping.h"

#include "base/declarations/BasicClasses.h"
#include "base/rtl/ClassRegistry.h"
#include "base/text/StrFuncFiles.h"
#include "base/text/StrFuncVariant.h"
#include "base/units/CalcTypes.h"
#include "core/document/QorBinaryStreamData.h"
#include "core/document/UFQFile.h"
#include "core/document/UFQParserFQFile.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QUuid>

namespace {

const TECalcKind cNoKind = CalcTypes::cNoCalcKind;

QString NewGUID() {
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

} // namespace

// ---- strings and kinds -------------------------------------------------------

void UCalcMapping::WriteStr(TQorBinaryTag* ATag, const QString& AName, const QString& AValue) {
    // Each text is stored twice, for instance as "Name" in ANSI and as "Name_UC" in wide
    // characters. Characters that ANSI cannot hold survive only in the second.
    TQorBinaryAnsiString::AddToTag(ATag->Attributes(), AName, Rtl::AnsiEncode(AValue), false);
    TQorBinaryWideString::AddToTag(ATag->Attributes(), AName + QStringLiteral("_UC"), AValue,
                                   false);
}

// Prefers the wide text and falls back to the ANSI one for a tag that lacks it. With neither the
// result is empty, which the loading code treats as not given.
QString UCalcMapping::ReadStr(const TQorBinaryTag* ATag, const QString& AName) {
    const QString wide = AName + QStringLiteral("_UC");
    if (ATag->AttributeExists(wide, true)) return ATag->AttributeAsString(wide, QString(), true);
    return ATag->AttributeAsString(AName, QString(), true);
}

// The set covers the kinds 0 to 31. A higher kind is tested first and is in no set, so Contains is
// never asked about it.
bool UCalcMapping::KindInSet(TCalcKinds ASet, TECalcKind AKind) {
    return AKind <= 31 && ASet.Contains(AKind);
}

// Without an application object the program's folder is found through the link to the running
// executable.
QString UCalcMapping::DefaultFileName() {
    const QString folder = QCoreApplication::instance()
                               ? QCoreApplication::applicationDirPath()
                               : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return StrFunc::MakeFilePath(folder) + QStringLiteral("Fluvon.ccm");
}

// The file is loaded once, at the first call, and the object lives until the program ends. The
// caller gets a borrowed pointer and must not delete it.
TCalcMapFile* UCalcMapping::MainCalcMapFile() {
    // The document list must outlive the mapping file, whose mappings leave
    // its free event when they go.
    BasicClasses::SCMList();
    static const std::unique_ptr<TCalcMapFile> file = [] {
        auto f = std::make_unique<TCalcMapFile>();
        f->LoadFromFile(DefaultFileName());
        return f;
    }();
    return file.get();
}

// ---- conditions ---------------------------------------------------------------

TMapCond::TMapCond(const QString& AName, const QString& ACondition)
    : FCondition(ACondition), FFreeEvent(std::make_unique<TEventList>()), FName(AName) {}

// Tells the entries and groups that use this condition, whose ConditionFree then drops the
// pointer. They count as unconditional from then on.
TMapCond::~TMapCond() {
    FFreeEvent->Fire(this);
}

// The parser is new for each call, so nothing carries over from one condition to the next. Without
// a mapping no files are set, and only the two parameters, which may be null, are given to it.
bool TMapCond::Evaluate(TCalcMap* AMap, TQorBinaryTag* ASourceParam,
                        TQorBinaryTag* ADestParam) const {
    TFQExpressionParserFQFile parser;
    if (AMap) {
        parser.SetSourceFile(AMap->SourceCalc()->GetFQFile());
        parser.SetDestFile(AMap->DestCalc()->GetFQFile());
    }
    parser.SetSourceParam(ASourceParam);
    parser.SetDestParam(ADestParam);
    return parser.ParseStr(FCondition).FValBool;
}

bool TCalcPMCond::Check(TCalcPM* APM) const {
    return Evaluate(APM->CalcMap(), APM->GetSourceParam(), APM->GetDestParam());
}

// A group stands for no single parameter, so its condition is given the two files but no source or
// destination parameter.
bool TCalcPMGCond::Check(TCalcPMG* APMG) const {
    return Evaluate(APMG->CalcMap(), nullptr, nullptr);
}

// ---- nodes ----------------------------------------------------------------------

TCalcPMAncestor::TCalcPMAncestor(TCalcMap* ACalcMap)
    : FCalcMap(ACalcMap), FFreeEvent(std::make_unique<TEventList>()) {}

// Only announces the end; it does not take the node out of its group. A node still in a group has
// to go through DeletePM, or through Del first, or the group would keep a dead pointer.
TCalcPMAncestor::~TCalcPMAncestor() {
    FFreeEvent->Fire(this);
}

// A node without a parent gives 0, the same as a first child, so callers that need the difference
// must test the parent, as the sibling methods do.
int32_t TCalcPMAncestor::GetIndex() const {
    return FParent ? FParent->IndexOfPM(this) : 0;
}

TCalcPMAncestor* TCalcPMAncestor::GetPrevSibling() const {
    if (!FParent) return nullptr;
    const int32_t i = GetIndex();
    return i > 0 ? FParent->Items(i - 1) : nullptr;
}

TCalcPMAncestor* TCalcPMAncestor::GetNextSibling() const {
    if (!FParent) return nullptr;
    const int32_t i = GetIndex();
    return i + 1 < FParent->Count() ? FParent->Items(i + 1) : nullptr;
}

// With a group the node is moved to its end; with null it only leaves its present group, and from
// then on the caller has to look after it.
void TCalcPMAncestor::SetParent(TCalcPMG* AGroup) {
    if (AGroup)
        AGroup->AddPMAncestor(this);
    else if (FParent)
        FParent->Del(this);
}

// A group passes the mapping down through its whole subtree, because entries find their files and
// parameters through their own pointer.
void TCalcPMAncestor::SetCalcMap(TCalcMap* Value) {
    FCalcMap = Value;
    if (auto* group = dynamic_cast<TCalcPMG*>(this))
        for (int32_t i = 0; i < group->Count(); ++i)
            group->Items(i)->SetCalcMap(Value);
}

// Does nothing unless the mode is pmmmAddChild and the target a group outside this node's own
// subtree. A group put below itself would form a ring that the walks up and down the tree never
// leave.
void TCalcPMAncestor::MoveTo(TCalcPMAncestor* ATarget, TEPMMoveMode AMode) {
    auto* group = dynamic_cast<TCalcPMG*>(ATarget);
    if (AMode == pmmmAddChild && group &&
        !(dynamic_cast<TCalcPMG*>(this) && static_cast<TCalcPMG*>(this)->Contains(group)))
        group->AddPMAncestor(this);
}

// The copy names the same parent but is not in that parent's list. It can still be inserted
// normally: the removal that comes first finds no index and does nothing. Until then the caller
// has to free it.
TCalcPMAncestor* TCalcPMAncestor::GetClone() const {
    TCalcPMAncestor* clone = NewOfSameClass();
    clone->Assign(this);
    clone->FParent = FParent;
    return clone;
}

// ---- entries --------------------------------------------------------------------

TCalcPM::TCalcPM(TCalcMap* ACalcMap, const QString& ASource, const QString& ADest)
    : TCalcPMAncestor(ACalcMap), FDestParamName(ADest), FSourceParamName(ASource) {}

// Leaves the condition's free event, which would otherwise call a destroyed entry.
TCalcPM::~TCalcPM() {
    SetCondition(nullptr);
}

QString TCalcPM::GetAsString() const {
    return FSourceParamName + u'\t' + FDestParamName;
}

// Takes over the names and the condition, not the value pairs; a source of another class changes
// nothing.
void TCalcPM::Assign(const TCalcPMAncestor* Source) {
    if (auto* pm = dynamic_cast<const TCalcPM*>(Source)) {
        FSourceParamName = pm->FSourceParamName;
        FDestParamName = pm->FDestParamName;
        SetCondition(pm->FCondition);
    }
}

bool TCalcPM::CheckCondition() {
    return !FCondition || FCondition->Check(this);
}

// The entry does not own the condition. The old subscription is removed before the new one is
// made, so exactly the current condition can reach ConditionFree, and setting the same one again
// does not subscribe twice.
void TCalcPM::SetCondition(TCalcPMCond* Value) {
    if (Value == FCondition) return;
    if (FCondition) FCondition->FreeEvent()->Delete(this, &TCalcPM::ConditionFree);
    FCondition = Value;
    if (FCondition) FCondition->FreeEvent()->Add(this, &TCalcPM::ConditionFree);
}

void TCalcPM::ConditionFree(QObject* Sender) {
    if (Sender == FCondition) FCondition = nullptr;
}

// The pair is filed under its two texts with a tab between them, the same form GetAsString gives
// for the entry itself.
TCalcVM* TCalcPM::Add(const QVariant& ASource, const QVariant& ADest) {
    auto* vm = new TCalcVM(this, ASource, ADest);
    FCalcVMs.AddObject(ASource.toString() + u'\t' + ADest.toString(), vm);
    return vm;
}

void TCalcPM::Delete(int32_t Index) {
    FCalcVMs.Delete(Index);
}

void TCalcPM::Delete(TCalcVM* AVM) {
    const int32_t i = IndexOf(AVM);
    if (i >= 0) Delete(i);
}

int32_t TCalcPM::IndexOf(const TCalcVM* AVM) const {
    return FCalcVMs.IndexOfObject(AVM);
}

void TCalcPM::Clear() {
    FCalcVMs.Clear();
}

TCalcVM* TCalcPM::Items(int32_t Index) const {
    return static_cast<TCalcVM*>(FCalcVMs.Objects(Index));
}

// Looked up afresh at each call, since the side may have changed its file meanwhile. Null without
// a mapping, without a file or when the file has no such parameter.
TQorBinaryTag* TCalcPM::GetSourceParam() const {
    TFQFile* file = CalcMap() ? CalcMap()->SourceCalc()->GetFQFile() : nullptr;
    return file ? file->ParameterTag(FSourceParamName) : nullptr;
}

TQorBinaryTag* TCalcPM::GetDestParam() const {
    TFQFile* file = CalcMap() ? CalcMap()->DestCalc()->GetFQFile() : nullptr;
    return file ? file->ParameterTag(FDestParamName) : nullptr;
}

// ---- groups ---------------------------------------------------------------------

TCalcPMG::TCalcPMG(TCalcMap* ACalcMap, const QString& AName)
    : TCalcPMAncestor(ACalcMap), FName(AName) {}

// The children are deleted with the group, so a node that is to survive must be moved out
// beforehand.
TCalcPMG::~TCalcPMG() {
    SetCondition(nullptr);
    Clear();
}

// Copies the name and the condition only; the children stay with the source group and this group
// keeps its own.
void TCalcPMG::Assign(const TCalcPMAncestor* Source) {
    if (auto* group = dynamic_cast<const TCalcPMG*>(Source)) {
        FName = group->FName;
        SetCondition(group->FCondition);
    }
}

bool TCalcPMG::CheckCondition() {
    return !FCondition || FCondition->Check(this);
}

void TCalcPMG::SetCondition(TCalcPMGCond* Value) {
    if (Value == FCondition) return;
    if (FCondition) FCondition->FreeEvent()->Delete(this, &TCalcPMG::ConditionFree);
    FCondition = Value;
    if (FCondition) FCondition->FreeEvent()->Add(this, &TCalcPMG::ConditionFree);
}

void TCalcPMG::ConditionFree(QObject* Sender) {
    if (Sender == FCondition) FCondition = nullptr;
}

TCalcPM* TCalcPMG::AddPM(const QString& ASource, const QString& ADest) {
    return InsertPM(Count(), ASource, ADest);
}

TCalcPM* TCalcPMG::InsertPM(int32_t Index, const QString& ASource, const QString& ADest) {
    auto* pm = new TCalcPM(CalcMap(), ASource, ADest);
    InsertPMAncestor(pm, Index);
    return pm;
}

TCalcPMG* TCalcPMG::AddPMG(const QString& AName) {
    return InsertPMG(Count(), AName);
}

TCalcPMG* TCalcPMG::InsertPMG(int32_t Index, const QString& AName) {
    auto* group = new TCalcPMG(CalcMap(), AName);
    InsertPMAncestor(group, Index);
    return group;
}

// Count is taken after the node has left its old group. Moving the first of three nodes to the end
// of the same group therefore gives index 2.
void TCalcPMG::AddPMAncestor(TCalcPMAncestor* ANode) {
    if (ANode->FParent) ANode->FParent->Del(ANode);
    InsertPMAncestor(ANode, Count());
}

// The way by which nodes enter a group: it keeps the list, the node's parent and its mapping in
// step. Index counts the nodes without ANode, since that leaves its old group first, and a value
// out of range is brought to the nearest end.
void TCalcPMG::InsertPMAncestor(TCalcPMAncestor* ANode, int32_t Index) {
    if (ANode->FParent) ANode->FParent->Del(ANode);
    FPMs.InsertObject(std::clamp(Index, 0, Count()), ANode->GetAsString(), ANode);
    ANode->FParent = this;
    // Compared first because SetCalcMap walks the whole subtree, which is needed only when the
    // node comes from another mapping.
    if (ANode->CalcMap() != CalcMap()) ANode->SetCalcMap(CalcMap());
}

// Extract only takes the node out of the list; it lives on without a parent and can be inserted
// elsewhere. A node that is not in this group is left as it is.
void TCalcPMG::Del(TCalcPMAncestor* ANode) {
    const int32_t i = IndexOfPM(ANode);
    if (i < 0) return;
    FPMs.Extract(i);
    ANode->FParent = nullptr;
}

// The node is out of the list and has no parent before it is deleted, so handlers of its free
// event no longer find it in the group.
void TCalcPMG::DeletePM(int32_t Index) {
    TCalcPMAncestor* node = Items(Index);
    FPMs.Extract(Index);
    node->FParent = nullptr;
    delete node;
}

void TCalcPMG::DeletePM(TCalcPMAncestor* ANode) {
    const int32_t i = IndexOfPM(ANode);
    if (i >= 0) DeletePM(i);
}

void TCalcPMG::Clear() {
    // From the end, so no deletion shifts the nodes still to come.
    while (Count() > 0)
        DeletePM(Count() - 1);
}

bool TCalcPMG::MoveUp(int32_t Index) {
    if (Index <= 0 || Index >= Count()) return false;
    FPMs.Exchange(Index, Index - 1);
    return true;
}

// The last node cannot go further down: with three nodes, index 2 is refused and index 1 trades
// places with 2.
bool TCalcPMG::MoveDown(int32_t Index) {
    if (Index < 0 || Index >= Count() - 1) return false;
    FPMs.Exchange(Index, Index + 1);
    return true;
}

void TCalcPMG::MoveToIndex(int32_t AFrom, int32_t ATo) {
    FPMs.Move(AFrom, ATo);
}

int32_t TCalcPMG::IndexOfPM(const TCalcPMAncestor* ANode) const {
    return FPMs.IndexOfObject(ANode);
}

TCalcPMAncestor* TCalcPMG::Items(int32_t Index) const {
    return static_cast<TCalcPMAncestor*>(FPMs.Objects(Index));
}

// Walks up from the node, so a group also contains itself. The moves rely on this to refuse a
// group as its own target.
bool TCalcPMG::Contains(const TCalcPMAncestor* ANode) const {
    for (const TCalcPMAncestor* node = ANode; node; node = node->Parent())
        if (node == this) return true;
    return false;
}

// ---- sides ----------------------------------------------------------------------

TCalcMapCalc::TCalcMapCalc() : FFQFile(std::make_unique<TFQFile>()) {}

TCalcMapCalc::~TCalcMapCalc() {
    // Leaves the free event of an outside file, which may live longer than this side.
    SetFQFile(nullptr);
}

// The one place where kind, calculation name and module name are set, so the three agree. An
// invalid kind becomes "no kind" with both names empty; the setters by name below come through
// here as well.
void TCalcMapCalc::SetCalcKind(TECalcKind Value) {
    FCalcKind = CalcTypes::IsValidCalcKind(Value) ? Value : cNoKind;
    FCalcName = FCalcKind == cNoKind ? QString() : CalcTypes::CalcName(FCalcKind);
    FCalcModuleName = FCalcKind == cNoKind ? QString() : CalcTypes::CalcSCMName(FCalcKind);
}

void TCalcMapCalc::SetCalcName(const QString& Value) {
    SetCalcKind(CalcTypes::CalcKindOfCalcName(Value));
}

void TCalcMapCalc::SetCalcModuleName(const QString& Value) {
    SetCalcKind(CalcTypes::CalcKindOfSCMName(Value));
}

void TCalcMapCalc::SetFileName(const QString& Value) {
    FFileName = Value;
    // An outside file takes precedence in GetFQFile and would hide what is loaded next, so it is
    // given up first.
    SetFQFile(nullptr);
    FFQFile->Load(Value);
}

// The outside file is borrowed, not owned: it is watched through its free event and never deleted
// here. Null returns to the side's own file.
void TCalcMapCalc::SetFQFile(TFQFile* Value) {
    if (Value == FExternalFQFile) return;
    if (FExternalFQFile) FExternalFQFile->OnFree()->Delete(this, &TCalcMapCalc::ExternalFileFree);
    FExternalFQFile = Value;
    if (FExternalFQFile) FExternalFQFile->OnFree()->Add(this, &TCalcMapCalc::ExternalFileFree);
}

void TCalcMapCalc::ExternalFileFree(QObject* Sender) {
    if (Sender == FExternalFQFile) FExternalFQFile = nullptr;
}

// The side's own file is made in the constructor, so there is a file to work with even before a
// name is set; it is then simply the one nothing was loaded into.
TFQFile* TCalcMapCalc::GetFQFile() const {
    return FExternalFQFile ? FExternalFQFile : FFQFile.get();
}

// ---- mappings -------------------------------------------------------------------

TCalcMap::TCalcMap(TCalcMapFile* AFile)
    : FCalcMapFile(AFile), FDestCalc(std::make_unique<TCalcMapCalc>()), FGUID(NewGUID()),
      FRoot(std::make_unique<TCalcPMG>(this, QStringLiteral("Root"))),
      FSourceCalc(std::make_unique<TCalcMapCalc>()) {}

TCalcMap::~TCalcMap() {
    // Unsubscribing comes first, so that deleting the created documents below cannot call back
    // into a mapping that is half gone.
    if (FSubscribed) BasicClasses::SCMList()->OnFreeSCM()->Delete(this, &TCalcMap::SCMFree);
    // The sides forget the documents before they go.
    FSourceCalc->SetCalcModule(nullptr);
    FDestCalc->SetCalcModule(nullptr);
    // The list is emptied before the deletions start, so it holds no pointer to a deleted document
    // while they run.
    for (QObject* item : std::exchange(FItemsToFree, {}))
        delete item;
    FRoot.reset();
}

// Compares addresses only, as the sender is already being destroyed. Both sides are looked at
// because one document may serve as source and destination.
void TCalcMap::SCMFree(QObject* Sender) {
    for (TCalcMapCalc* side : {FSourceCalc.get(), FDestCalc.get()})
        if (side->CalcModule() && static_cast<QObject*>(side->CalcModule()) == Sender)
            side->SetCalcModule(nullptr);
}

// Finds the documents of the two sides among the open ones. With ACreate, a side that stays
// without one gets a new document, provided its kind is known. A side that already has a document
// keeps it, so repeated calls are harmless.
void TCalcMap::ConnectSCMs(bool ACreate) {
    TSCMList* list = BasicClasses::SCMList();
    TCalcMapCalc* sides[] = {FSourceCalc.get(), FDestCalc.get()};
    for (int32_t i = 0; i < list->Count() && !FSourceCalc->CalcModule() && !FDestCalc->CalcModule();
         ++i) {
        auto* scm = dynamic_cast<TAncestorCalcModule*>(list->GetItems(i));
        if (!scm) continue;
        // A document belongs to a side when its class name equals the side's module name. A side
        // without a kind has an empty module name and matches nothing.
        const QString className = QString::fromLatin1(scm->metaObject()->className());
        for (TCalcMapCalc* side : sides)
            if (!side->CalcModule() && className == side->CalcModuleName())
                side->SetCalcModule(scm);
    }
    if (ACreate)
        for (TCalcMapCalc* side : sides) {
            if (side->CalcModule() || side->CalcKind() == cNoKind) continue;
            const TClassInfo* info = CalcTypes::CalcSCM(side->CalcKind());
            QObject* created = info ? info->Create(nullptr) : nullptr;
            if (!created) continue;
            // Noted as soon as it exists, so the destructor frees it even when it turns out not to
            // be a calculation module and no side takes it.
            FItemsToFree.append(created);
            if (auto* scm = dynamic_cast<TAncestorCalcModule*>(created)) side->SetCalcModule(scm);
        }
    // The flag keeps a second call from subscribing again and tells the destructor whether there
    // is anything to undo.
    if (!FSubscribed) {
        list->OnFreeSCM()->Add(this, &TCalcMap::SCMFree);
        FSubscribed = true;
    }
}

TCalcPM* TCalcMap::Add(const QString& ASource, const QString& ADest) {
    return FRoot->AddPM(ASource, ADest);
}

void TCalcMap::Clear() {
    FRoot->Clear();
}

bool TCalcMap::MoveUp(TCalcPMAncestor* ANode) {
    return ANode && ANode->Parent() && ANode->Parent()->MoveUp(ANode);
}

bool TCalcMap::MoveDown(TCalcPMAncestor* ANode) {
    return ANode && ANode->Parent() && ANode->Parent()->MoveDown(ANode);
}

// Indents: the node becomes the last child of the group just before it. Refused when it is the
// first node or when an entry stands before it.
bool TCalcMap::MoveRight(TCalcPMAncestor* ANode) {
    auto* group = ANode ? dynamic_cast<TCalcPMG*>(ANode->GetPrevSibling()) : nullptr;
    if (!group) return false;
    group->AddPMAncestor(ANode);
    return true;
}

// The reverse step: the node leaves its group and lands directly behind it. Children of the root
// have no outer group and stay.
bool TCalcMap::MoveLeft(TCalcPMAncestor* ANode) {
    TCalcPMG* group = ANode ? ANode->Parent() : nullptr;
    TCalcPMG* outer = group ? group->Parent() : nullptr;
    if (!outer) return false;
    // The node sits in the inner group, so its removal does not shift the outer one: from a group
    // at index 2 it goes to index 3.
    outer->InsertPMAncestor(ANode, group->GetIndex() + 1);
    return true;
}

// Moves a node relative to any other; false means that nothing was changed. Adding as a child
// needs a group as target, inserting before or after needs a target that has a parent, so never
// the root.
bool TCalcMap::MovePM(TCalcPMAncestor* ANode, TCalcPMAncestor* ATarget, TEPMMoveMode AMode) {
    if (!ANode || !ATarget || ANode == ATarget) return false;
    // A group never moves into its own subtree.
    if (auto* group = dynamic_cast<TCalcPMG*>(ANode); group && group->Contains(ATarget))
        return false;
    switch (AMode) {
    case pmmmAddChild:
    case pmmmAddChildFirst: {
        auto* target = dynamic_cast<TCalcPMG*>(ATarget);
        if (!target) return false;
        if (AMode == pmmmAddChild)
            target->AddPMAncestor(ANode);
        else
            target->InsertPMAncestor(ANode, 0);
        return true;
    }
    case pmmmInsertBefore:
    case pmmmInsertAfter: {
        TCalcPMG* group = ATarget->Parent();
        if (!group) return false;
        // Out first, so that the position is the target's as it stands then.
        if (ANode->Parent()) ANode->Parent()->Del(ANode);
        // In A, B, C, D, moving A behind C first leaves B, C, D; C is now at 1, A goes to 2 and
        // the result is B, C, A, D. With the index taken earlier, 3, A would end up behind D.
        const int32_t index = ATarget->GetIndex() + (AMode == pmmmInsertAfter ? 1 : 0);
        group->InsertPMAncestor(ANode, index);
        return true;
    }
    }
    return false;
}

// Works on documents that are already there and creates none. Without one for the destination it
// returns before anything is written, the origin marks included.
void TCalcMap::TransferValues() {
    ConnectSCMs(false);
    if (!FDestCalc->CalcModule()) return;
    TransferGroup(FRoot.get());
    TFQFile* dest = FDestCalc->GetFQFile();
    // The destination records where its values came from: the source's file name, this mapping's
    // GUID and the time as 14 digits from year to second.
    TQorBinaryTag* calc = dest->CalculationTag();
    UCalcMapping::WriteStr(calc, QStringLiteral("SourceCalculation"), FSourceCalc->FileName());
    UCalcMapping::WriteStr(calc, QStringLiteral("CalcMapping"), FGUID);
    UCalcMapping::WriteStr(calc, QStringLiteral("LastMapping"),
                           QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")));
}

// A refused condition skips the whole subtree, whatever the conditions inside it would say. Nodes
// are taken in list order, so with two entries for the same destination the later one wins.
void TCalcMap::TransferGroup(TCalcPMG* AGroup) {
    if (!AGroup->CheckCondition()) return;
    // The count from the start leaves out nodes added during the transfer, and the second test in
    // the loop stops in time when some are removed.
    const int32_t count = AGroup->Count();
    for (int32_t i = 0; i < count && i < AGroup->Count(); ++i) {
        TCalcPMAncestor* node = AGroup->Items(i);
        if (auto* group = dynamic_cast<TCalcPMG*>(node))
            TransferGroup(group);
        else if (auto* pm = dynamic_cast<TCalcPM*>(node); pm && pm->CheckCondition())
            TransferPM(pm);
    }
}

// Reads everything the source holds under the entry's name, then lets the type of the destination
// item choose which part to use. A name the source lacks does not skip the entry: the start values
// below, an empty text and zeros, are carried over instead.
void TCalcMap::TransferPM(TCalcPM* APM) {
    TFQFile* source = FSourceCalc->GetFQFile();
    // Asking for the items makes empty sections in a file without them.
    source->ItemsTag();
    const QString s = APM->SourceParamName();
    bool isParam = false;
    Extended value = 0;
    int32_t unitNo = 0;
    QString text;
    int32_t switchStatus = 0;
    int32_t switchIndex = 0;
    QString valueKey;
    if (TQorBinaryTag* tag = source->ParameterTag(s)) {
        // The presence of a calculation unit marks a numeric parameter. Only then are value and
        // unit read, and only then can they be set below.
        isParam = tag->AttributeByName(QStringLiteral("CalcUnitNo"), true) != nullptr;
        if (isParam) {
            value = source->GetParamValue(s);
            unitNo = source->GetParamCalcUnit(s);
        }
        text = source->GetParamText(s);
        switchStatus =
            static_cast<int32_t>(tag->AttributeAsInteger(QStringLiteral("SwitchStatus"), 0));
        switchIndex = source->GetParamSwitchIndex(s);
        valueKey = UCalcMapping::ReadStr(tag, QStringLiteral("Value"));
    }

    auto* document = FDestCalc->CalcModule();
    TCalcItem* item = document->CalcItemByName(APM->DestParamName());
    // A destination without that item takes nothing from this entry.
    if (!item) return;
    auto* parameter = dynamic_cast<TCalcParameter*>(item);
    // The first type that fits wins. A parameter takes a number only from a numeric source;
    // otherwise it falls through to the last branch and gets the source's text like any other
    // item.
    if (isParam && parameter)
        parameter->SetValuesParallel(value, isUser, unitNo, false);
    else if (auto* onOff = dynamic_cast<TCalcSwitch*>(item))
        onOff->SetSwitchStatus(static_cast<TCheckBoxState>(switchStatus));
    else if (auto* lookup = dynamic_cast<TLookUpMultiSwitch*>(item))
        lookup->SetValueKey(valueKey);
    else if (auto* list = dynamic_cast<TCalcListSwitch*>(item))
        list->SetSwitchStatus(switchIndex);
    else if (auto* dataList = dynamic_cast<TDataListSwitch*>(item))
        dataList->SetSwitchStatus(switchIndex);
    else
        item->SetText(text);

    // Written back after each entry, not once at the end, into the same file that the conditions
    // of the following entries are given as destination.
    if (auto* scm = dynamic_cast<TSuperCalcModule*>(document)) {
        TFQFile* dest = FDestCalc->GetFQFile();
        dest->SCMToFile(
            scm->GetGUID(), [scm](TFQFile* F, TQorBinaryTag* T) { scm->SaveToTag(F, T); },
            dest->FileName());
    }
}

// ---- the mapping file -----------------------------------------------------------

TCalcMapFile::TCalcMapFile() : FBin(std::make_unique<TQorBinaryStreamData>()) {}

TCalcMapFile::~TCalcMapFile() {
    // The mappings go before the conditions, so their entries can still leave the free events of
    // living conditions.
    Clear();
    ClearCond();
}

// An empty caption is replaced by the two names: "A" and "B" give "A:B". The sides are set by
// calculation name and get their kind from it.
TCalcMap* TCalcMapFile::Add(const QString& ACaption, const QString& ASource, const QString& ADest) {
    auto* map = new TCalcMap(this);
    map->SetCaption(ACaption.isEmpty() ? ASource + u':' + ADest : ACaption);
    map->SourceCalc()->SetCalcName(ASource);
    map->DestCalc()->SetCalcName(ADest);
    FCalcMaps.AddObject(map->Caption(), map);
    return map;
}

TCalcPMCond* TCalcMapFile::AddPMCond(const QString& AName, const QString& ACondition) {
    auto* cond = new TCalcPMCond(AName, ACondition);
    FPMConditions.AddObject(AName, cond);
    return cond;
}

TCalcPMGCond* TCalcMapFile::AddPMGCond(const QString& AName, const QString& ACondition) {
    auto* cond = new TCalcPMGCond(AName, ACondition);
    FPMGConditions.AddObject(AName, cond);
    return cond;
}

// Ignores case and returns the first match. Saved entries refer to conditions by name alone, so
// two names that differ only in case would both lead to the first after loading.
TCalcPMCond* TCalcMapFile::PMCondByName(const QString& AName) const {
    for (int32_t i = 0; i < PMCondCount(); ++i)
        if (PMConds(i)->Name().compare(AName, Qt::CaseInsensitive) == 0) return PMConds(i);
    return nullptr;
}

TCalcPMGCond* TCalcMapFile::PMGCondByName(const QString& AName) const {
    for (int32_t i = 0; i < PMGCondCount(); ++i)
        if (PMGConds(i)->Name().compare(AName, Qt::CaseInsensitive) == 0) return PMGConds(i);
    return nullptr;
}

// The condition can be of either sort, so both lists are searched by address and the search ends
// at the first find.
void TCalcMapFile::DelCond(TMapCond* ACond) {
    for (TStringList* list : {&FPMConditions, &FPMGConditions}) {
        const int32_t i = list->IndexOfObject(ACond);
        if (i >= 0) {
            list->Delete(i);
            return;
        }
    }
}

void TCalcMapFile::Delete(int32_t Index) {
    FCalcMaps.Delete(Index);
}

void TCalcMapFile::Delete(TCalcMap* AMap) {
    const int32_t i = IndexOf(AMap);
    if (i >= 0) Delete(i);
}

void TCalcMapFile::Clear() {
    FCalcMaps.Clear();
}

void TCalcMapFile::ClearCond() {
    FPMConditions.Clear();
    FPMGConditions.Clear();
}

TCalcMap* TCalcMapFile::Items(int32_t Index) const {
    return static_cast<TCalcMap*>(FCalcMaps.Objects(Index));
}

TCalcPMCond* TCalcMapFile::PMConds(int32_t Index) const {
    return static_cast<TCalcPMCond*>(FPMConditions.Objects(Index));
}

TCalcPMGCond* TCalcMapFile::PMGConds(int32_t Index) const {
    return static_cast<TCalcPMGCond*>(FPMGConditions.Objects(Index));
}

// An empty set means no restriction on that side. This is also how a mapping with a kind above 31
// gets into the list, since KindInSet refuses it for every set that is not empty.
void TCalcMapFile::GetMapOfCalcKind(TStringList& AList, TCalcKinds ASourceKinds,
                                    TCalcKinds ADestKinds) const {
    using UCalcMapping::KindInSet;
    AList.Clear();
    for (int32_t i = 0; i < Count(); ++i) {
        TCalcMap* map = Items(i);
        if ((ASourceKinds.IsEmpty() || KindInSet(ASourceKinds, map->SourceCalc()->CalcKind())) &&
            (ADestKinds.IsEmpty() || KindInSet(ADestKinds, map->DestCalc()->CalcKind())))
            AList.AddObject(map->Caption(), map);
    }
}

TCalcKinds TCalcMapFile::SourceCalcKinds(TECalcKind ADestKind) const {
    TCalcKinds result;
    for (int32_t i = 0; i < Count(); ++i) {
        TCalcMap* map = Items(i);
        const TECalcKind source = map->SourceCalc()->CalcKind();
        // A kind above 31 has no place in the set and is left out.
        if (map->DestCalc()->CalcKind() == ADestKind && source <= 31) result.Include(source);
    }
    return result;
}

void TCalcMapFile::ConnectSCMs(bool ACreate) {
    for (int32_t i = 0; i < Count(); ++i)
        Items(i)->ConnectSCMs(ACreate);
}

// Replaces conditions and mappings by those of the file. The name is kept even when the file does
// not exist; in that case, and when no known top tag is found, the mappings in memory stay as they
// were.
void TCalcMapFile::LoadFromFile(const QString& AFileName) {
    using UCalcMapping::ReadStr;
    if (AFileName != FFileName) FFileName = AFileName;
    if (!QFileInfo(AFileName).isFile()) return;
    // A refused header or version leaves the earlier content to read again.
    FBin->LoadFromFile(AFileName);
    TQorBinaryTag* top = FBin->FindFirstTag(QStringLiteral("CalcMapFile"), nullptr, false, true);
    // Both names are accepted for the top tag; SaveToFile writes the first.
    if (!top) top = FBin->FindFirstTag(QStringLiteral("CalcMappingList"), nullptr, false, true);
    if (!top) return;

    // Mappings still loaded at this point lose their conditions through the free event, so none of
    // them keeps a dead pointer until they are cleared below.
    ClearCond();
    // The conditions get a pass of their own before the mappings, because entries and groups look
    // them up by name while they are read. Their position in the file therefore does not matter.
    for (int32_t i = 0; i < top->TagCount(); ++i) {
        TQorBinaryTag* tag = top->Tags(i);
        const QString name = tag->TagName();
        if (name == QLatin1String("PMCond"))
            AddPMCond(ReadStr(tag, QStringLiteral("Name")),
                      ReadStr(tag, QStringLiteral("Condition")));
        else if (name == QLatin1String("PMGCond"))
            AddPMGCond(ReadStr(tag, QStringLiteral("Name")),
                       ReadStr(tag, QStringLiteral("Condition")));
    }

    Clear();
    for (int32_t i = 0; i < top->TagCount(); ++i) {
        TQorBinaryTag* tag = top->Tags(i);
        if (tag->TagName() != QLatin1String("CalcMap")) continue;
        auto* map = new TCalcMap(this);
        // In the list from the start, before anything is read into it, so the file object already
        // holds the mapping if reading fails. The caption is not known yet and is put in
        // afterwards.
        FCalcMaps.AddObject(QString(), map);
        map->Root()->Clear();
        map->SetCaption(ReadStr(tag, QStringLiteral("Caption")));
        FCalcMaps.Put(FCalcMaps.Count() - 1, map->Caption());
        const QString guid = ReadStr(tag, QStringLiteral("GUID"));
        // A mapping stored without a GUID keeps the new one from its constructor.
        if (!guid.isEmpty()) map->SetGUID(guid);
        map->SourceCalc()->SetCalcName(ReadStr(tag, QStringLiteral("Source")));
        map->DestCalc()->SetCalcName(ReadStr(tag, QStringLiteral("Dest")));
        ReadGroup(tag, map->Root());
    }
}

// The children of a "CalcMap" or "PMG" tag into the group.
void TCalcMapFile::ReadGroup(TQorBinaryTag* ATag, TCalcPMG* AGroup) {
    using UCalcMapping::ReadStr;
    for (int32_t i = 0; i < ATag->TagCount(); ++i) {
        TQorBinaryTag* tag = ATag->Tags(i);
        const QString name = tag->TagName();
        // Two tag names mean the same entry; WriteGroupChildren writes "PM". Tags with other names
        // are passed over.
        if (name == QLatin1String("PM") || name == QLatin1String("ParamMapping")) {
            ReadPM(tag, AGroup->AddPM(QString(), QString()));
        } else if (name == QLatin1String("PMG")) {
            TCalcPMG* group = AGroup->AddPMG(ReadStr(tag, QStringLiteral("Name")));
            // A name that is empty or unknown finds no condition, and the group then applies
            // without one.
            group->SetCondition(PMGCondByName(ReadStr(tag, QStringLiteral("Condition"))));
            ReadGroup(tag, group);
        }
    }
}

void TCalcMapFile::ReadPM(TQorBinaryTag* ATag, TCalcPM* APM) {
    using UCalcMapping::ReadStr;
    APM->Clear();
    APM->SetSourceParamName(ReadStr(ATag, QStringLiteral("Source")));
    APM->SetDestParamName(ReadStr(ATag, QStringLiteral("Dest")));
    APM->SetCondition(PMCondByName(ReadStr(ATag, QStringLiteral("Condition"))));
    // The value pairs are stored as XML text, which restores the type of each value along with its
    // content.
    for (int32_t i = 0; i < ATag->TagCount(); ++i) {
        TQorBinaryTag* tag = ATag->Tags(i);
        if (tag->TagName() == QLatin1String("CalcVM"))
            APM->Add(StrFunc::XMLToVar(ReadStr(tag, QStringLiteral("Source"))),
                     StrFunc::XMLToVar(ReadStr(tag, QStringLiteral("Dest"))));
    }
}

void TCalcMapFile::SaveToFile(const QString& AFileName) {
    using UCalcMapping::WriteStr;
    // The store is shared with loading and still holds what was last read, so it is emptied before
    // the new tree is built.
    FBin->Clear();
    FBin->SetApplicationName(QString());
    FBin->SetApplicationVersion(QString());
    TQorBinaryTag* top = FBin->AddTag(QStringLiteral("CalcMapFile"), nullptr, false, false);
    // Serves both condition lists, which differ only in the tag name. The objects are read through
    // their common base, where name and condition text are kept.
    auto writeConds = [top](const TStringList& AList, const QString& ATagName) {
        for (int32_t i = 0; i < AList.Count(); ++i) {
            auto* cond = static_cast<TMapCond*>(AList.Objects(i));
            TQorBinaryTag* tag = top->AddTag(ATagName, nullptr, false, false);
            WriteStr(tag, QStringLiteral("Name"), cond->Name());
            WriteStr(tag, QStringLiteral("Condition"), cond->Condition());
        }
    };
    writeConds(FPMConditions, QStringLiteral("PMCond"));
    writeConds(FPMGConditions, QStringLiteral("PMGCond"));
    for (int32_t i = 0; i < Count(); ++i) {
        TCalcMap* map = Items(i);
        TQorBinaryTag* tag = top->AddTag(QStringLiteral("CalcMap"), nullptr, false, false);
        WriteStr(tag, QStringLiteral("Caption"), map->Caption());
        WriteStr(tag, QStringLiteral("GUID"), map->GUID());
        WriteStr(tag, QStringLiteral("Source"), map->SourceCalc()->CalcName());
        WriteStr(tag, QStringLiteral("Dest"), map->DestCalc()->CalcName());
        WriteStr(tag, QStringLiteral("Name"), map->Root()->Name());
        if (map->Root()->Condition())
            WriteStr(tag, QStringLiteral("Condition"), map->Root()->Condition()->Name());
        WriteGroupChildren(tag, map->Root());
    }
    FBin->SaveToFile(AFileName);
}

// The counterpart of ReadGroup: nested tags mirror the tree, and list order becomes tag order, so
// the sequence in which entries apply survives saving and loading.
void TCalcMapFile::WriteGroupChildren(TQorBinaryTag* ATag, TCalcPMG* AGroup) {
    using UCalcMapping::WriteStr;
    for (int32_t i = 0; i < AGroup->Count(); ++i) {
        TCalcPMAncestor* node = AGroup->Items(i);
        if (auto* group = dynamic_cast<TCalcPMG*>(node)) {
            TQorBinaryTag* tag = ATag->AddTag(QStringLiteral("PMG"), nullptr, false, false);
            WriteStr(tag, QStringLiteral("Name"), group->Name());
            if (group->Condition())
                WriteStr(tag, QStringLiteral("Condition"), group->Condition()->Name());
            WriteGroupChildren(tag, group);
        } else if (auto* pm = dynamic_cast<TCalcPM*>(node)) {
            TQorBinaryTag* tag = ATag->AddTag(QStringLiteral("PM"), nullptr, false, false);
            WriteStr(tag, QStringLiteral("Source"), pm->SourceParamName());
            WriteStr(tag, QStringLiteral("Dest"), pm->DestParamName());
            // Conditions are written by name only, and only when there is one; their text stands
            // once, under the top tag.
            if (pm->Condition())
                WriteStr(tag, QStringLiteral("Condition"), pm->Condition()->Name());
            for (int32_t j = 0; j < pm->Count(); ++j) {
                TQorBinaryTag* vm = tag->AddTag(QStringLiteral("CalcVM"), nullptr, false, false);
                WriteStr(vm, QStringLiteral("Source"),
                         StrFunc::VarToXML(pm->Items(j)->FSourceValue));
                WriteStr(vm, QStringLiteral("Dest"), StrFunc::VarToXML(pm->Items(j)->FDestValue));
            }
        }
    }
}
