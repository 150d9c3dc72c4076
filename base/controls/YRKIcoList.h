// An owned, ordered list of icons that a component publishes as one property
// and stores as one binary block: the tray icon's animation frames. The list
// copies every icon it is given and reports any change of its icons as one
// change of the list, which BeginUpdate/EndUpdate can batch.
#pragma once

#include "base/declarations/BasicClasses.h"
#include "base/rtl/Exceptions.h"

#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>

class TStream;

// A QIcon that tells when its picture changes (QIcon itself has no event).
class TYRKIcon : public QObject {
    Q_OBJECT

public:
    explicit TYRKIcon(QObject* Owner = nullptr);

    const QIcon& Icon() const { return fIcon; }
    void SetIcon(const QIcon& Value);
    // No picture.
    bool Empty() const { return fIcon.isNull(); }
    // A copy of Source's picture; nullptr empties the icon. Any other kind
    // of source raises EConvertError.
    void Assign(const QObject* Source);
    // The picture as a Windows icon file.
    QByteArray SaveToBytes() const;
    // Raises EInvalidGraphic when Data holds no icon; the icon stays as it was.
    void LoadFromBytes(const QByteArray& Data);
    // Loads the icon of a Qt resource path (":/..."); raises like LoadFromBytes.
    void LoadFromResource(const QString& ResId);

    TNotifyEvent OnChange;

private:
    void Changed();
    QIcon fIcon;
};

// Raised when bytes or a resource hold no picture.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

// Entries may be empty (nullptr). Index errors raise EListError.
class TYRKIconList : public QObject {
    Q_OBJECT

public:
    explicit TYRKIconList(QObject* Owner = nullptr);
    ~TYRKIconList() override;

    int32_t Count() const { return GetCount(); }

    // nil empties the list; another list or a single icon replaces the
    // contents by copies, with one notification; other sources raise EConvertError.
    virtual void Assign(const QObject* Source);
    virtual void Changed();
    virtual TYRKIcon* Get(int32_t Index) const;
    virtual int32_t GetCount() const;
    // The entry at Index takes a copy of Icon; Index = Count appends first.
    virtual void Put(int32_t Index, const TYRKIcon* Icon);
    // Appends a copy of Icon (nullptr gives an empty icon); the new index.
    virtual int32_t Add(const TYRKIcon* Icon);
    // Appends the icon of a Qt resource path; the new index.
    virtual int32_t AddResource(const QString& ResId);
    virtual void Clear();
    virtual void Delete(int32_t Index);
    virtual void Exchange(int32_t Index1, int32_t Index2);
    // Index of that very icon object, -1 when absent.
    virtual int32_t IndexOf(const TYRKIcon* Icon) const;
    virtual void Insert(int32_t Index, const TYRKIcon* Icon);
    virtual void InsertResource(int32_t Index, const QString& ResId);
    // Replaces the contents by those of the stored form: count, then per
    // entry its byte size (0 for an empty entry) and its icon file bytes.
    virtual void LoadFromStream(TStream& Stream);
    virtual void Move(int32_t CurIndex, int32_t NewIndex);
    virtual void SaveToStream(TStream& Stream) const;

    void BeginUpdate();
    void EndUpdate();
    // AddResource for each path, with one notification.
    void LoadResource(const QStringList& ResIds);
    int32_t UpdateCount() const { return FUpdateCount; }

    TNotifyEvent OnChange;

private:
    void CheckIndex(int32_t Index) const;
    void Bind(TYRKIcon* Icon);
    // Adds an icon made by Fill at Index (appended when Index is Count); a
    // failing Fill frees it and passes the error on.
    template <typename F> int32_t InsertNew(int32_t Index, F&& Fill);

    QList<TYRKIcon*> FList;
    int32_t FUpdateCount = 0;
};
