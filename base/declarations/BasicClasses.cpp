#include "base/declarations/BasicClasses.h"

#include "base/rtl/Exceptions.h"
#include "base/text/StrFunc.h"

#include <QStringList>

namespace {

[[noreturn]] void IndexError(int32_t Index) {
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
}

// Lower case without points at either end: ".FCV." -> "fcv".
QString NormalizedExt(const QString& Ext) {
    return StrFunc::TrimCharLR(Ext, u'.').toLower();
}

} // namespace

// ---- TEventList ----

TEventList::TEventList(QObject* AOwner) : QObject(AOwner) {}

TEventList::~TEventList() {
    while (!fEntries.empty())
        fEntries.pop_back();
}

void TEventList::AddHandler(const void* Target, QObject* Component, const TEventCode& Code,
                            const QString& ClassName, TNotifyEvent Handler) {
    try {
        for (const TEntry& e : fEntries)
            if (e.Target == Target && e.Code == Code) return;
        TEntry entry;
        entry.Record = std::make_shared<TEventClass>(std::move(Handler));
        entry.Target = Target;
        entry.Component = Component;
        entry.Code = Code;
        entry.ClassName =
            Component ? QString::fromLatin1(Component->metaObject()->className()) : ClassName;
        fEntries.push_back(std::move(entry));
        if (Component)
            connect(Component, &QObject::destroyed, this, &TEventList::Notification,
                    Qt::UniqueConnection);
    } catch (...) {
        // Registering is best effort: callers have no way to react.
    }
}

void TEventList::DeleteHandler(const void* Target, const TEventCode& Code) {
    for (size_t i = 0; i < fEntries.size(); ++i)
        if (fEntries[i].Target == Target && fEntries[i].Code == Code) {
            fEntries.erase(fEntries.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

void TEventList::Delete(int32_t Index) {
    if (Index == -1) return;
    if (Index < 0 || Index >= Count()) IndexError(Index);
    fEntries.erase(fEntries.begin() + Index);
}

void TEventList::Notification(QObject* AComponent) {
    for (size_t i = fEntries.size(); i-- > 0;)
        if (fEntries[i].Component == AComponent)
            fEntries.erase(fEntries.begin() + static_cast<std::ptrdiff_t>(i));
}

void TEventList::Fire(QObject* Sender) {
    // Most lists have no listener (every refresh of every calculation source
    // fires two): nothing to copy or to guard.
    if (fEntries.empty()) return;
    std::vector<std::shared_ptr<TEventClass>> records;
    records.reserve(fEntries.size());
    for (const TEntry& e : fEntries)
        records.push_back(e.Record);

    // A handler may free the list itself.
    QPointer<TEventList> self(this);
    for (const auto& record : records) {
        if (!self) return;
        const TEntry* entry = nullptr;
        for (const TEntry& e : fEntries)
            if (e.Record == record) {
                entry = &e;
                break;
            }
        if (!entry || !entry->Target || !record->NotifyEvent) continue;
        try {
            record->NotifyEvent(Sender);
        } catch (...) {
            // One failing listener must not silence the others.
        }
    }
}

// ---- TSCMList ----

TSCMList::TSCMList() : FOnFreeSCM(std::make_unique<TEventList>()) {}

TSCMList::~TSCMList() {
    FOnFreeSCM.reset();
    FItems.clear();
}

void TSCMList::Add(QObject* Component) {
    FItems.append(QPointer<QObject>(Component));
}

void TSCMList::Delete(QObject* Component) {
    for (int32_t i = 0; i < Count(); ++i)
        if (FItems[i] == Component) {
            Delete(i);
            return;
        }
}

void TSCMList::Delete(int32_t Index) {
    if (Index < 0 || Index >= Count()) IndexError(Index);
    QPointer<QObject> component = FItems[Index];
    FOnFreeSCM->Fire(component);
    // The listeners may have changed the list: remove this document's entry.
    if (Index < Count() && FItems[Index] == component) {
        FItems.removeAt(Index);
        return;
    }
    for (int32_t i = 0; i < Count(); ++i)
        if (FItems[i] == component) {
            FItems.removeAt(i);
            return;
        }
}

void TSCMList::Clear() {
    // Emptied before freeing, so documents that leave the list in their
    // destructor find nothing to remove and nothing fires; the guarded
    // pointers skip documents freed by another one on the way.
    const QList<QPointer<QObject>> items = FItems;
    FItems.clear();
    for (const QPointer<QObject>& item : items)
        delete item.data();
}

QObject* TSCMList::GetItems(int32_t Index) const {
    if (Index < 0 || Index >= Count()) IndexError(Index);
    return FItems[Index].data();
}

TSCMList* BasicClasses::SCMList() {
    static const std::unique_ptr<TSCMList> list = std::make_unique<TSCMList>();
    return list.get();
}

// ---- File extension categories ----

QString TFileExtList::AsCaption() const {
    return Caption + QStringLiteral(" (*.") + ToQStringList().join(QStringLiteral(";*.")) + u')';
}

QString TFileExtList::AsFilter() const {
    return QStringLiteral("*.") + ToQStringList().join(QStringLiteral(";*."));
}

TFileExtCatList::TFileExtCatList() = default;

TFileExtCatList::~TFileExtCatList() {
    Clear();
}

int32_t TFileExtCatList::CategoryIndex(const QString& Caption, int32_t Tag) {
    const int32_t index = FExtensions.IndexOf(Caption);
    if (index >= 0) return index;
    auto* category = new TFileExtList();
    category->Caption = Caption;
    category->Tag = Tag;
    return FExtensions.AddObject(Caption, category);
}

int32_t TFileExtCatList::AddFileExtension(const QString& Caption, const QString& Ext, int32_t Tag) {
    const QString ext = NormalizedExt(Ext);
    const int32_t index = CategoryIndex(Caption, Tag);
    TFileExtList* category = GetItems(index);
    if (category->IndexOf(ext) < 0) category->Add(ext);
    return index;
}

void TFileExtCatList::AddComplete(const QString& Caption) {
    TFileExtList* all = GetItems(CategoryIndex(Caption, 0));
    for (int32_t i = 0; i < Count(); ++i) {
        const TFileExtList* category = GetItems(i);
        for (int32_t j = 0; j < category->Count(); ++j)
            if (all->IndexOf(category->Strings(j)) < 0) all->Add(category->Strings(j));
    }
}

int32_t TFileExtCatList::FindExt(const QString& Ext) const {
    const QString ext = NormalizedExt(Ext);
    for (int32_t i = 0; i < Count(); ++i)
        if (GetItems(i)->IndexOf(ext) >= 0) return i;
    return -1;
}

int32_t TFileExtCatList::TagOfExt(const QString& Ext) const {
    const int32_t index = FindExt(Ext);
    return index < 0 ? -1 : GetItems(index)->Tag;
}

QString TFileExtCatList::GetFilterStr() const {
    QStringList parts;
    for (int32_t i = 0; i < Count(); ++i)
        parts << GetItems(i)->AsCaption() + u'|' + GetItems(i)->AsFilter();
    return parts.join(u'|');
}

TFileExtList* TFileExtCatList::ItemOfTag(int32_t Tag) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (GetItems(i)->Tag == Tag) return GetItems(i);
    return nullptr;
}

void TFileExtCatList::CheckAll() {
    for (int32_t i = 0; i < Count(); ++i)
        GetItems(i)->Checked = true;
}

void TFileExtCatList::UncheckAll() {
    for (int32_t i = 0; i < Count(); ++i)
        GetItems(i)->Checked = false;
}

void TFileExtCatList::Clear() {
    FExtensions.Clear();
}

TFileExtList* TFileExtCatList::GetItems(int32_t Index) const {
    return static_cast<TFileExtList*>(FExtensions.Objects(Index));
}

// ---- TFormFinder ----

QWidget* TFormFinder::FormOfCalcGUID(const QString&) const {
    return nullptr;
}
QWidget* TFormFinder::FormOfGUID(const QString&) const {
    return nullptr;
}

// ---- Option strings ----

QString TOptionStringListOption::AsString() const {
    return Name.isEmpty() ? Value : Name + u':' + Value;
}

void TOptionStringListOption::SetAsString(const QString& Value) {
    const QString text = StrFunc::TrimCharRight(StrFunc::TrimCharLeft(Value, u'['), u']');
    const qsizetype colon = text.indexOf(u':');
    if (colon >= 0) {
        Name = text.left(colon);
        this->Value = text.mid(colon + 1);
    } else {
        this->Value = text;
    }
}

TOptionStringListEntry::TOptionStringListEntry() = default;

TOptionStringListEntry::~TOptionStringListEntry() {
    Clear();
}

TOptionStringListOption* TOptionStringListEntry::AddOption(const QString& Name,
                                                           const QString& Value) {
    auto* option = new TOptionStringListOption();
    option->Name = Name;
    option->Value = Value;
    FOptions.AddObject(Name, option);
    return option;
}

TOptionStringListOption* TOptionStringListEntry::OptionOfName(const QString& Name) const {
    return static_cast<TOptionStringListOption*>(FOptions.Objects(FOptions.IndexOf(Name)));
}

void TOptionStringListEntry::Delete(int32_t Index) {
    FOptions.Delete(Index);
}

void TOptionStringListEntry::Clear() {
    FOptions.Clear();
}

bool TOptionStringListEntry::IsSameAs(const TOptionStringListEntry& Other) const {
    return AsString() == Other.AsString();
}

TOptionStringListOption* TOptionStringListEntry::GetOptions(int32_t Index) const {
    return static_cast<TOptionStringListOption*>(FOptions.Objects(Index));
}

QString TOptionStringListEntry::AsString() const {
    QString result;
    for (int32_t i = 0; i < Count(); ++i)
        result += u'[' + GetOptions(i)->AsString() + u']';
    return result + u'*' + Value;
}

void TOptionStringListEntry::SetAsString(const QString& Value) {
    Clear();
    QString text = Value;
    qsizetype close;
    while ((close = text.indexOf(u']')) >= 0) {
        auto* option = new TOptionStringListOption();
        option->SetAsString(text.left(close));
        FOptions.AddObject(option->Name, option);
        text = text.mid(close + 1);
    }
    this->Value = StrFunc::TrimCharLeft(text, u'*');
    Name.clear();
}

TOptionStringList::TOptionStringList() = default;

TOptionStringList::~TOptionStringList() {
    Clear();
}

int32_t TOptionStringList::DuplicateOf(const QString& Text,
                                       const TOptionStringListEntry& Entry) const {
    switch (FDuplicates) {
    case osldValueAndOptions:
        return IndexOf(Text);
    case osldValueOnly:
        return IndexOfValue(Entry.Value);
    default:
        return -1;
    }
}

TOptionStringListEntry* TOptionStringList::AddEntry(const QString& Text) {
    auto entry = std::make_unique<TOptionStringListEntry>();
    entry->SetAsString(Text);
    if (DuplicateOf(Text, *entry) >= 0) return nullptr;
    // A negative limit stands for no limit.
    if (FMaxEntries >= 0 && Count() >= FMaxEntries) return nullptr;
    FItems.AddObject(Text, entry.get());
    return entry.release();
}

TOptionStringListEntry* TOptionStringList::AddEntryTop(const QString& Text) {
    auto entry = std::make_unique<TOptionStringListEntry>();
    entry->SetAsString(Text);
    const int32_t existing = DuplicateOf(Text, *entry);
    if (existing >= 0) {
        FItems.Move(existing, 0);
        return nullptr;
    }
    TOptionStringListEntry* inserted = entry.release();
    FItems.InsertObject(0, Text, inserted);
    if (FMaxEntries >= 0 && Count() > FMaxEntries) {
        const bool self = Count() == 1;
        Delete(Count() - 1);
        if (self) return nullptr;
    }
    return inserted;
}

int32_t TOptionStringList::IndexOf(const QString& Text) const {
    return FItems.IndexOf(Text);
}

int32_t TOptionStringList::IndexOfValue(const QString& Value) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (GetItems(i)->Value == Value) return i;
    return -1;
}

int32_t TOptionStringList::IndexOfValueAndOptions(const TOptionStringListEntry& Entry) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (GetItems(i)->IsSameAs(Entry)) return i;
    return -1;
}

void TOptionStringList::Delete(int32_t Index) {
    FItems.Delete(Index);
}

void TOptionStringList::Clear() {
    FItems.Clear();
}

void TOptionStringList::ReadFromReg(const QString&) {}

TOptionStringListEntry* TOptionStringList::GetItems(int32_t Index) const {
    return static_cast<TOptionStringListEntry*>(FItems.Objects(Index));
}

void TOptionStringList::SetDuplicates(TEOSLDeleteDuplicate Value) {
    if (Value == FDuplicates) return;
    FDuplicates = Value;
    if (Value == osldNone) return;
    for (int32_t i = Count() - 1; i > 0; --i) {
        const TOptionStringListEntry* entry = GetItems(i);
        for (int32_t j = 0; j < i; ++j) {
            const TOptionStringListEntry* earlier = GetItems(j);
            const bool same = Value == osldValueAndOptions ? earlier->IsSameAs(*entry)
                                                           : earlier->Value == entry->Value;
            if (same) {
                Delete(i);
                break;
            }
        }
    }
}
