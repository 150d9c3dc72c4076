// The run-time list classes the system relies on: TObject as the common base
// of objects kept in lists, TStringList (ordered texts with an optional object
// per line, names and values, sorting, duplicates, delimited and line texts,
// files) and TObjectList (a list of objects it normally owns).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class TStream;

// Common base of objects that lists hold and may own (deleted through it).
class TObject {
public:
    virtual ~TObject();
};

enum TDuplicates : uint8_t { dupIgnore, dupAccept, dupError };

// Encodings of texts in files and streams. teDefault reads by the byte-order
// mark (UTF-8, UTF-16) and else as the ANSI code page windows-1252.
enum TTextEncoding : uint8_t { teDefault, teANSI, teUTF8, teUTF16LE, teUTF16BE };

class TStringList;

// Result < 0, 0 or > 0 as the line at index1 sorts before, with or after index2.
using TStringListSortCompare = std::function<int(const TStringList& list, int index1, int index2)>;
using TStringListNotify = std::function<void(TStringList& sender)>;

// Ordered list of texts with an optional object per line. Unless CaseSensitive
// is set, texts compare ignoring case (Unicode case folding, so "Ä" matches "ä").
// Index errors raise EListError "List index out of bounds (%d)".
class TStringList : public TObject {
public:
    TStringList();
    explicit TStringList(bool ownsObjects);
    explicit TStringList(const QStringList& lines);
    ~TStringList() override;
    TStringList(const TStringList&) = delete;
    TStringList& operator=(const TStringList&) = delete;

    int Count() const { return static_cast<int>(fItems.size()); }
    bool IsEmpty() const { return fItems.isEmpty(); }

    const QString& Strings(int index) const;
    const QString& operator[](int index) const { return Strings(index); }
    // Raises EListError "Operation not allowed on sorted list" when Sorted.
    void Put(int index, const QString& s);
    TObject* Objects(int index) const;
    // With OwnsObjects the object formerly at index is deleted.
    void PutObject(int index, TObject* object);

    // Return the index of the new line. On a sorted list the line goes to its
    // sorted place; a duplicate is ignored (index of the existing line, the
    // object is not stored and stays the caller's), accepted, or raises
    // EListError "String list does not allow duplicates", as Duplicates says.
    int Add(const QString& s);
    int AddObject(const QString& s, TObject* object);
    // Adds the lines with their objects (the objects are shared, not copied).
    void AddStrings(const TStringList& strings);
    void AddStrings(const QStringList& strings);
    // Copies the lines (objects shared, not copied) and the settings of
    // source: delimiters, separators, line break, sorting, duplicates, case.
    // OwnsObjects stays as it is.
    void Assign(const TStringList& source);
    // Makes room for count lines at least, so that adding that many lines
    // does not grow the list step by step. Lines, objects and change events
    // are not affected.
    void Reserve(int count);
    // Index may be Count. Raise EListError on a sorted list.
    void Insert(int index, const QString& s);
    void InsertObject(int index, const QString& s, TObject* object);
    // With OwnsObjects the line's object is deleted.
    void Delete(int index);
    void Clear();
    // Removes the line and hands its object to the caller (never deleted).
    TObject* Extract(int index);
    void Exchange(int index1, int index2);
    // Moves a line with its object; the object is never deleted on the way.
    void Move(int curIndex, int newIndex);

    // -1 when not found; binary search when Sorted.
    int IndexOf(const QString& s) const;
    // Index of the earliest line "name=..." whose name matches; -1 when none.
    int IndexOfName(const QString& name) const;
    int IndexOfObject(const TObject* object) const;
    bool Contains(const QString& s) const { return IndexOf(s) >= 0; }

    // Names and values: a line "name=value" (NameValueSeparator). A line
    // without separator has an empty name and an empty value.
    QString Names(int index) const;
    QString Values(const QString& name) const;
    // Sets the value of the line with that name, appending one when there is
    // none; an empty value deletes the line.
    void SetValue(const QString& name, const QString& value);
    QString ValueFromIndex(int index) const;
    QChar NameValueSeparator() const { return fNameValueSeparator; }
    void SetNameValueSeparator(QChar c) { fNameValueSeparator = c; }

    // Delimited text: items with blanks (unless StrictDelimiter), delimiters
    // or quote characters are quoted, quotes doubled. On reading, unquoted
    // blanks also separate items unless StrictDelimiter is set.
    QChar Delimiter() const { return fDelimiter; }
    void SetDelimiter(QChar c) { fDelimiter = c; }
    QChar QuoteChar() const { return fQuoteChar; }
    void SetQuoteChar(QChar c) { fQuoteChar = c; }
    bool StrictDelimiter() const { return fStrictDelimiter; }
    void SetStrictDelimiter(bool value) { fStrictDelimiter = value; }
    QString DelimitedText() const;
    void SetDelimitedText(const QString& value);
    // Delimited text with "," and '"', blanks separating (StrictDelimiter off).
    QString CommaText() const;
    void SetCommaText(const QString& value);

    // Every line followed by LineBreak (CR LF by default), the last one too.
    QString Text() const;
    // Lines end at CR, LF or CR LF (or at LineBreak when it is not CR LF); a
    // final line break adds no empty line.
    void SetText(const QString& value);
    const QString& LineBreak() const { return fLineBreak; }
    void SetLineBreak(const QString& value) { fLineBreak = value; }

    bool Sorted() const { return fSorted; }
    void SetSorted(bool value);
    TDuplicates Duplicates() const { return fDuplicates; }
    void SetDuplicates(TDuplicates value) { fDuplicates = value; }
    bool CaseSensitive() const { return fCaseSensitive; }
    void SetCaseSensitive(bool value);
    // Binary search of a sorted list: true when found; index is the earliest
    // equal line or the place where s would be inserted.
    bool Find(const QString& s, int& index) const;
    int CompareStrings(const QString& a, const QString& b) const;
    // Both sort stably and do nothing on a Sorted list.
    void Sort();
    void CustomSort(const TStringListSortCompare& compare);

    bool OwnsObjects() const { return fOwnsObjects; }
    void SetOwnsObjects(bool value) { fOwnsObjects = value; }

    // Change notification: OnChanging before and OnChange after each change,
    // held back while an update bracket is open (fired once around it).
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return fUpdateCount; }
    TStringListNotify OnChange;
    TStringListNotify OnChanging;

    // Files: raise EFOpenError / EFCreateError. Loading with teDefault takes
    // the encoding from the byte-order mark; saving without an encoding uses
    // the one of the last load (ANSI at first). UTF encodings write a BOM.
    void LoadFromFile(const QString& fileName, TTextEncoding encoding = teDefault);
    void SaveToFile(const QString& fileName) const;
    void SaveToFile(const QString& fileName, TTextEncoding encoding) const;
    void LoadFromStream(TStream& stream, TTextEncoding encoding = teDefault);
    void SaveToStream(TStream& stream) const;
    void SaveToStream(TStream& stream, TTextEncoding encoding) const;
    TTextEncoding Encoding() const { return fEncoding; }

    QStringList ToQStringList() const;

private:
    // For Q_DECLARE_TYPEINFO of Item below.
    template <typename> friend class QTypeInfo;

    struct Item {
        QString s;
        TObject* object = nullptr;
    };

    void CheckIndex(int index) const;
    void CheckNotSorted() const;
    void InsertItem(int index, const QString& s, TObject* object);
    void Changing();
    void Changed();
    // A new stamp: after every change of the lines or of how they compare.
    void Touch();
    int SearchIndexOf(const QString& s) const;
    void DeleteObjects();
    void LoadFromBytes(const QByteArray& bytes, TTextEncoding encoding);
    QByteArray ToBytes(TTextEncoding encoding) const;

    QList<Item> fItems;
    QString fLineBreak = QStringLiteral("\r\n");
    QChar fNameValueSeparator = u'=';
    QChar fDelimiter = u',';
    QChar fQuoteChar = u'"';
    bool fStrictDelimiter = false;
    bool fSorted = false;
    bool fCaseSensitive = false;
    bool fOwnsObjects = false;
    TDuplicates fDuplicates = dupIgnore;
    TTextEncoding fEncoding = teANSI;
    int fUpdateCount = 0;
    // Unique over all lists and all their states: an answer of IndexOf kept
    // under it stands while the list is unchanged.
    uint64_t fStamp;
};

// A line is a QString and a pointer, both movable in memory as they are: the
// list grows, inserts and deletes lines by moving their bytes instead of
// copying and destroying each line.
Q_DECLARE_TYPEINFO(TStringList::Item, Q_RELOCATABLE_TYPE);

// A list of objects; with OwnsObjects (the default) it deletes an object when
// its entry is deleted or replaced, and all of them on Clear and destruction.
class TObjectList : public TObject {
public:
    explicit TObjectList(bool ownsObjects = true);
    ~TObjectList() override;
    TObjectList(const TObjectList&) = delete;
    TObjectList& operator=(const TObjectList&) = delete;

    int Count() const { return static_cast<int>(fItems.size()); }
    TObject* Items(int index) const;
    TObject* operator[](int index) const { return Items(index); }
    void SetItem(int index, TObject* object);
    int Add(TObject* object);
    void Insert(int index, TObject* object);
    void Delete(int index);
    // Deletes the entry of object; returns its former index or -1.
    int Remove(TObject* object);
    // Removes the entry of object without deleting it; nullptr when absent.
    TObject* Extract(TObject* object);
    int IndexOf(const TObject* object) const;
    void Exchange(int index1, int index2);
    void Move(int curIndex, int newIndex);
    void Clear();
    TObject* First() const { return Items(0); }
    TObject* Last() const { return Items(Count() - 1); }

    bool OwnsObjects() const { return fOwnsObjects; }
    void SetOwnsObjects(bool value) { fOwnsObjects = value; }

    std::vector<TObject*>::const_iterator begin() const { return fItems.begin(); }
    std::vector<TObject*>::const_iterator end() const { return fItems.end(); }

private:
    void CheckIndex(int index) const;

    std::vector<TObject*> fItems;
    bool fOwnsObjects;
};

namespace Rtl {
// Windows-1252, the code page of the system's own text files; characters
// outside it are written as "?".
QString AnsiDecode(QByteArrayView bytes);
QByteArray AnsiEncode(const QString& text);
} // namespace Rtl
