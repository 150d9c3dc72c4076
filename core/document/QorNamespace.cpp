#include "core/document/QorNamespace.h"

#include "base/rtl/Exceptions.h"

// ---------------------------------------------------------------------------
// Member

TQorNamespaceMemberImplementation::~TQorNamespaceMemberImplementation() {
    TQorNamespaceMemberImplementation::ISetNamespace(nullptr);
}

void TQorNamespaceMemberImplementation::WriteIDName(const QString& Name) {
    SetIDName(Name, true);
}

void TQorNamespaceMemberImplementation::SetIDNameVar(const QString& NewIDName) {
    FIDName = NewIDName;
}

bool TQorNamespaceMemberImplementation::SetIDName(const QString& WantedName, bool OnlyExact) {
    if (!FNamespace) {
        FIDName = WantedName;
        return true;
    }
    FNamespace->ISetMemberIDName(this, WantedName, OnlyExact);
    return FIDName == WantedName;
}

QString TQorNamespaceMemberImplementation::GetCompleteName() {
    if (!FNamespace) return FIDName;
    return FNamespace->GetPath() + FNamespace->GetSeparaterChar() + FIDName;
}

void TQorNamespaceMemberImplementation::ISetNamespace(IQorNamespace* Value) {
    if (Value == FNamespace) return;
    SeparatNamespace();
    FNamespace = Value;
    ConnectNamespace();
}

void TQorNamespaceMemberImplementation::SeparatNamespace() {
    if (FNamespace) FNamespace->IPlugOff(this);
}

void TQorNamespaceMemberImplementation::ConnectNamespace() {
    if (FNamespace) FNamespace->IPlugOn(this);
}

// ---------------------------------------------------------------------------
// Namespace

TQorNamespaceImplementation::~TQorNamespaceImplementation() {
    PlugOffAll();
}

void TQorNamespaceImplementation::Append(IQorNamespaceMember* Member) {
    const QString name = Member->GetIDName();
    FMembers.push_back(Member);
    FCountedName.insert(Member, name);
    CountName(name);
}

void TQorNamespaceImplementation::Remove(IQorNamespaceMember* Member) {
    const auto it = FCountedName.find(Member);
    if (it == FCountedName.end()) return;
    const QString name = *it;
    FCountedName.erase(it);
    // Members usually leave from the end (lists are freed last first).
    for (size_t i = FMembers.size(); i-- > 0;)
        if (FMembers[i] == Member) {
            FMembers.erase(FMembers.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    if (FMembers.empty()) {
        FCountedName.clear();
        FNameCount.clear();
        FNextNumber.clear();
        return;
    }
    UncountName(name);
}

void TQorNamespaceImplementation::CountName(const QString& Name) {
    ++FNameCount[Name];
}

void TQorNamespaceImplementation::UncountName(const QString& Name) {
    const auto it = FNameCount.find(Name);
    if (it == FNameCount.end()) return;
    if (--*it > 0) return;
    FNameCount.erase(it);
    if (FNextNumber.isEmpty()) return;
    // A freed name "X12" may be the numbered form 12 of "X" or 2 of "X1".
    const qsizetype len = Name.size();
    for (qsizetype digits = 1; digits <= 9 && digits < len; ++digits) {
        const QChar c = Name.at(len - digits);
        if (!c.isDigit() || c.unicode() > u'9') break;
        if (c == u'0') continue;
        bool ok = false;
        const int32_t number = Name.right(digits).toInt(&ok);
        if (!ok || number < 2) continue;
        const auto hint = FNextNumber.find(Name.left(len - digits));
        if (hint != FNextNumber.end() && *hint > number) *hint = number;
    }
}

bool TQorNamespaceImplementation::NameTaken(const QString& Name,
                                            IQorNamespaceMember* Except) const {
    const int32_t count = FNameCount.value(Name, 0);
    if (count == 0) return false;
    return !(count == 1 && Except && FCountedName.value(Except) == Name);
}

void TQorNamespaceImplementation::Rename(IQorNamespaceMember* Member, const QString& NewName) {
    const auto it = FCountedName.find(Member);
    if (it == FCountedName.end()) {
        Member->SetIDNameVar(NewName);
        return;
    }
    const QString old = *it;
    *it = NewName;
    CountName(NewName);
    UncountName(old);
    Member->SetIDNameVar(NewName);
}

void TQorNamespaceImplementation::PlugOn(IQorNamespaceMember* Member) {
    if (Member && !FCountedName.contains(Member)) Append(Member);
}

void TQorNamespaceImplementation::PlugOff(IQorNamespaceMember* Member) {
    Remove(Member);
}

bool TQorNamespaceImplementation::CheckIDNameSyntax(QString& Name, bool OnlyExact) {
    const QChar separator = GetSeparaterChar();
    if (Name.contains(separator)) {
        if (OnlyExact) return false;
        Name.remove(separator);
    }
    if (Name.isEmpty()) {
        if (OnlyExact) return false;
        Name = separator == u'_' ? QStringLiteral("A") : QStringLiteral("_");
    }
    return true;
}

// A free name is given as it is; a taken one, unless only the exact name
// will do, as the earliest free of Name2, Name3, ...
QString TQorNamespaceImplementation::ISetIDName(IQorNamespaceMember* Member,
                                                const QString& WantedName, bool OnlyExact) {
    if (!Member) return {};
    QString name = WantedName;
    if (!CheckIDNameSyntax(name, OnlyExact)) return {};
    const auto counted = FCountedName.constFind(Member);
    const bool isMember = counted != FCountedName.cend();
    const QString own = isMember ? *counted : QString();
    const int32_t holders = FNameCount.value(name, 0);
    if (holders == 0) {
        Rename(Member, name);
        return name;
    }
    if (isMember && own == name && (holders == 1 || IMemberByIDName(name) == Member)) return name;
    if (OnlyExact) return {};

    int32_t number = FNextNumber.value(name, 2);
    // Every numbered form below the hint is taken; one of them may be the member's own.
    if (isMember && own.size() > name.size() && own.startsWith(name)) {
        bool ok = false;
        const QString suffix = own.mid(name.size());
        const int32_t ownNumber = suffix.toInt(&ok);
        if (ok && ownNumber >= 2 && ownNumber < number && QString::number(ownNumber) == suffix)
            return own;
    }
    IQorNamespaceMember* except = isMember ? Member : nullptr;
    QString candidate;
    for (;; ++number) {
        candidate = name + QString::number(number);
        if (!NameTaken(candidate, except)) break;
    }
    FNextNumber.insert(name, number + 1);
    if (candidate != own || !isMember) Rename(Member, candidate);
    return candidate;
}

QString TQorNamespaceImplementation::ISetMemberIDName(IQorNamespaceMember* Member,
                                                      const QString& WantedName, bool OnlyExact) {
    if (!Member || !FCountedName.contains(Member)) return {};
    return ISetIDName(Member, WantedName, OnlyExact);
}

void TQorNamespaceImplementation::IPlugOn(IQorNamespaceMember* NewMember) {
    if (!NewMember || FCountedName.contains(NewMember)) return;
    ISetIDName(NewMember, NewMember->GetIDName(), false);
    Append(NewMember);
}

void TQorNamespaceImplementation::IPlugOff(IQorNamespaceMember* DelMember) {
    Remove(DelMember);
}

bool TQorNamespaceImplementation::AddMember(IQorNamespaceMember* NewMember) {
    if (!NewMember || FCountedName.contains(NewMember)) return false;
    const size_t before = FMembers.size();
    NewMember->ISetNamespace(this);
    return FMembers.size() > before;
}

bool TQorNamespaceImplementation::DeleteMember(IQorNamespaceMember* DelMember) {
    if (!DelMember || !FCountedName.contains(DelMember)) return false;
    DelMember->ISetNamespace(nullptr);
    // A member that points elsewhere must still leave this list.
    Remove(DelMember);
    return true;
}

int32_t TQorNamespaceImplementation::IndexOfMember(const IQorNamespaceMember* Member) const {
    for (size_t i = 0; i < FMembers.size(); ++i)
        if (FMembers[i] == Member) return static_cast<int32_t>(i);
    return -1;
}

void TQorNamespaceImplementation::PlugOffAll() {
    while (!FMembers.empty())
        DeleteMember(FMembers.back());
}

IQorNamespaceMember* TQorNamespaceImplementation::IMemberByIDName(const QString& IDName) {
    for (IQorNamespaceMember* member : FMembers)
        if (member->GetIDName() == IDName) return member;
    return nullptr;
}

IQorNamespaceMember*
TQorNamespaceImplementation::IMemberByCompleteName(const QString& CompleteName) {
    for (IQorNamespaceMember* member : FMembers)
        if (member->GetCompleteName() == CompleteName) return member;
    return nullptr;
}

IQorNamespaceMember* TQorNamespaceImplementation::IGetMember(int32_t Idx) {
    if (Idx < 0 || Idx >= GetCount())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Idx));
    return FMembers[static_cast<size_t>(Idx)];
}

// ---------------------------------------------------------------------------
// Collection partners

TQorNamespaceMember::TQorNamespaceMember()
    : Komposition(std::make_shared<TQorKomposition>(this)), FColItem(new TQorNsCollectionItem()) {
    FColItem->FOwner = this;
    Komposition->AddMember(FColItem);
}

TQorNamespaceMember::~TQorNamespaceMember() {
    const std::shared_ptr<IQorKomposition> komposition = Komposition;
    if (TQorNsCollectionItem* item = FColItem) {
        FColItem = nullptr;
        item->FOwner = nullptr;
    }
    if (komposition) komposition->MemberDestroying(this);
}

TQorNsCollectionItem::~TQorNsCollectionItem() {
    if (TQorNamespaceMember* owner = FOwner) {
        FOwner = nullptr;
        owner->FColItem = nullptr;
        const std::shared_ptr<IQorKomposition> komposition = owner->Komposition;
        if (komposition) komposition->MemberDestroying(this);
    }
}

TQorItemClassRef TQorNsCollectionItem::Class() {
    static const TQorItemClass c{"TQorNsCollectionItem", TQorCollectionItem::Class(), nullptr};
    return &c;
}

TQorItemClassRef TQorNsCollectionItem::ClassType() const {
    return Class();
}

TQorNamespace::TQorNamespace()
    : Komposition(std::make_shared<TQorKomposition>(this)), FCol(new TQorNsCollection()) {
    FCol->FOwner = this;
    Komposition->AddMember(FCol);
}

TQorNamespace::~TQorNamespace() {
    const std::shared_ptr<IQorKomposition> komposition = Komposition;
    if (TQorNsCollection* col = FCol) {
        FCol = nullptr;
        col->FOwner = nullptr;
    }
    if (komposition) komposition->MemberDestroying(this);
}

TQorNsCollection::~TQorNsCollection() {
    if (TQorNamespace* owner = FOwner) {
        FOwner = nullptr;
        owner->FCol = nullptr;
        const std::shared_ptr<IQorKomposition> komposition = owner->Komposition;
        if (komposition) komposition->MemberDestroying(this);
    }
}

TQorItemClassRef TQorNsCollection::Class() {
    static const TQorItemClass c{"TQorNsCollection", TQorCollection::Class(), nullptr};
    return &c;
}

TQorItemClassRef TQorNsCollection::ClassType() const {
    return Class();
}
