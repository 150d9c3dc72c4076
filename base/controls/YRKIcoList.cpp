#include "base/controls/YRKIcoList.h"

#include "base/rtl/AssignError.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"
#include "base/rtl/TryFinally.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPixmap>

#include <algorithm>

namespace {

// The sizes an icon holds, largest first; a vector-only icon gives 32 x 32.
QList<QSize> IconSizes(const QIcon& Icon) {
    QList<QSize> sizes = Icon.availableSizes();
    if (sizes.isEmpty()) sizes << QSize(32, 32);
    std::sort(sizes.begin(), sizes.end(),
              [](const QSize& A, const QSize& B) { return A.width() > B.width(); });
    return sizes;
}

} // namespace

// ---- TYRKIcon ----

TYRKIcon::TYRKIcon(QObject* Owner) : QObject(Owner) {}

void TYRKIcon::SetIcon(const QIcon& Value) {
    fIcon = Value;
    Changed();
}

void TYRKIcon::Changed() {
    if (OnChange) OnChange(this);
}

void TYRKIcon::Assign(const QObject* Source) {
    if (!Source) {
        SetIcon(QIcon());
        return;
    }
    const auto* icon = qobject_cast<const TYRKIcon*>(Source);
    if (!icon) Rtl::RaiseAssignError(Source, "TYRKIcon");
    SetIcon(icon->Icon());
}

QByteArray TYRKIcon::SaveToBytes() const {
    if (Empty()) return {};
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // The largest picture: one image per file is what the icon writer makes.
    QImageWriter writer(&buffer, "ico");
    const QImage image = fIcon.pixmap(IconSizes(fIcon).constFirst()).toImage();
    if (image.isNull() || !writer.write(image))
        throw EInvalidGraphic(QStringLiteral("Icon cannot be written: ") + writer.errorString());
    return data;
}

void TYRKIcon::LoadFromBytes(const QByteArray& Data) {
    QByteArray copy = Data;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    QIcon icon;
    const int count = reader.imageCount();
    for (int i = 0; i < count && reader.jumpToImage(i); ++i) {
        const QImage image = reader.read();
        if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
    }
    if (icon.isNull()) throw EInvalidGraphic(QStringLiteral("Invalid icon"));
    SetIcon(icon);
}

void TYRKIcon::LoadFromResource(const QString& ResId) {
    const QIcon icon(ResId);
    if (icon.isNull() || icon.availableSizes().isEmpty())
        throw EInvalidGraphic(QStringLiteral("Icon resource not found: ") + ResId);
    SetIcon(icon);
}

// ---- TYRKIconList ----

TYRKIconList::TYRKIconList(QObject* Owner) : QObject(Owner) {}

TYRKIconList::~TYRKIconList() {
    OnChange = nullptr;
    Clear();
}

void TYRKIconList::Changed() {
    if (FUpdateCount == 0 && OnChange) OnChange(this);
}

void TYRKIconList::BeginUpdate() {
    ++FUpdateCount;
}

void TYRKIconList::EndUpdate() {
    --FUpdateCount;
    if (FUpdateCount == 0) Changed();
}

void TYRKIconList::CheckIndex(int32_t Index) const {
    if (Index < 0 || Index >= FList.size())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
}

void TYRKIconList::Bind(TYRKIcon* Icon) {
    Icon->OnChange = [this](QObject*) { Changed(); };
}

TYRKIcon* TYRKIconList::Get(int32_t Index) const {
    CheckIndex(Index);
    return FList[Index];
}

int32_t TYRKIconList::GetCount() const {
    return int32_t(FList.size());
}

template <typename F> int32_t TYRKIconList::InsertNew(int32_t Index, F&& Fill) {
    if (Index != FList.size()) CheckIndex(Index);
    auto* icon = new TYRKIcon;
    try {
        Fill(*icon);
    } catch (...) {
        delete icon;
        throw;
    }
    FList.insert(Index, icon);
    Bind(icon);
    Changed();
    return Index;
}

int32_t TYRKIconList::Add(const TYRKIcon* Icon) {
    return InsertNew(GetCount(), [Icon](TYRKIcon& New) { New.Assign(Icon); });
}

int32_t TYRKIconList::AddResource(const QString& ResId) {
    return InsertNew(GetCount(), [&ResId](TYRKIcon& New) { New.LoadFromResource(ResId); });
}

void TYRKIconList::Insert(int32_t Index, const TYRKIcon* Icon) {
    InsertNew(Index, [Icon](TYRKIcon& New) { New.Assign(Icon); });
}

void TYRKIconList::InsertResource(int32_t Index, const QString& ResId) {
    InsertNew(Index, [&ResId](TYRKIcon& New) { New.LoadFromResource(ResId); });
}

void TYRKIconList::LoadResource(const QStringList& ResIds) {
    BeginUpdate();
    Rtl::TryFinally(
        [&] {
            for (const QString& id : ResIds)
                AddResource(id);
        },
        [&] { EndUpdate(); });
}

void TYRKIconList::Put(int32_t Index, const TYRKIcon* Icon) {
    BeginUpdate();
    Rtl::TryFinally(
        [&] {
            if (Index == GetCount()) Add(nullptr);
            CheckIndex(Index);
            TYRKIcon*& entry = FList[Index];
            if (!entry) entry = new TYRKIcon;
            Bind(entry);
            entry->Assign(Icon);
        },
        [&] { EndUpdate(); });
}

void TYRKIconList::Delete(int32_t Index) {
    CheckIndex(Index);
    if (TYRKIcon* icon = FList[Index]) {
        icon->OnChange = nullptr;
        delete icon;
    }
    FList.removeAt(Index);
    Changed();
}

void TYRKIconList::Clear() {
    BeginUpdate();
    for (int32_t i = GetCount() - 1; i >= 0; --i)
        Delete(i);
    EndUpdate();
}

void TYRKIconList::Exchange(int32_t Index1, int32_t Index2) {
    CheckIndex(Index1);
    CheckIndex(Index2);
    FList.swapItemsAt(Index1, Index2);
    Changed();
}

void TYRKIconList::Move(int32_t CurIndex, int32_t NewIndex) {
    if (CurIndex == NewIndex) return;
    CheckIndex(CurIndex);
    CheckIndex(NewIndex);
    FList.move(CurIndex, NewIndex);
    Changed();
}

int32_t TYRKIconList::IndexOf(const TYRKIcon* Icon) const {
    return int32_t(FList.indexOf(const_cast<TYRKIcon*>(Icon)));
}

void TYRKIconList::Assign(const QObject* Source) {
    if (!Source) {
        Clear();
        return;
    }
    const auto* list = qobject_cast<const TYRKIconList*>(Source);
    const auto* icon = qobject_cast<const TYRKIcon*>(Source);
    if (!list && !icon) Rtl::RaiseAssignError(Source, "TYRKIconList");
    if (list == this) return;
    BeginUpdate();
    Rtl::TryFinally(
        [&] {
            Clear();
            if (list)
                for (const TYRKIcon* entry : list->FList)
                    Add(entry);
            else
                Add(icon);
        },
        [&] { EndUpdate(); });
}

void TYRKIconList::SaveToStream(TStream& Stream) const {
    Stream.WriteValue<int32_t>(GetCount());
    for (const TYRKIcon* icon : FList) {
        const QByteArray data = icon && !icon->Empty() ? icon->SaveToBytes() : QByteArray();
        Stream.WriteValue<int32_t>(int32_t(data.size()));
        if (!data.isEmpty()) Stream.WriteBuffer(data.constData(), data.size());
    }
}

void TYRKIconList::LoadFromStream(TStream& Stream) {
    BeginUpdate();
    Rtl::TryFinally(
        [&] {
            Clear();
            const auto count = Stream.ReadValue<int32_t>();
            for (int32_t i = 0; i < count; ++i) {
                const auto size = Stream.ReadValue<int32_t>();
                if (size <= 0) {
                    FList.append(nullptr);
                    continue;
                }
                // A size beyond the stream's end is a damaged block, not a reason to allocate.
                if (size > Stream.Size() - Stream.Position())
                    throw EReadError(QStringLiteral("Stream read error"));
                const QByteArray data = Stream.ReadBytes(size);
                InsertNew(GetCount(), [&data](TYRKIcon& New) { New.LoadFromBytes(data); });
            }
        },
        [&] { EndUpdate(); });
}
