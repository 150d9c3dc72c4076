// The common part of the in-memory table layer: field types and field
// definitions, fields with typed access and conversions, index definitions,
// and the data set with its states, events, navigation and editing contract
// and the change notification of bound views. TClientDataSet holds the rows.
#pragma once

#include "base/rtl/DateUtils.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Extended.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <variant>
#include <vector>

class TDataSet;

// Field types (ordinals fixed; the gaps belong to types the system does not use).
enum TFieldType : uint8_t {
    ftUnknown = 0,
    ftString = 1,   // 8-bit text (Windows-1252) of at most Size characters
    ftSmallint = 2, // 16-bit integer
    ftInteger = 3,  // 32-bit integer
    ftBoolean = 5,
    ftFloat = 6, // 64-bit IEEE value
    ftDate = 9,  // a day, without time
    ftBlob = 15, // bytes of any length
    ftMemo = 16, // 8-bit text of any length
    ftWideString = 24,
    ftWideMemo = 38,
};

// Stored fields, fields computed by the calculated-fields handler, and
// fields that show a value of another data set.
enum TFieldKind : uint8_t { fkData, fkCalculated, fkLookup };

enum TDataSetState : uint8_t { dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields };

// What a change-log entry or a delta row did to its record.
enum TUpdateKind : uint8_t { ukModify, ukInsert, ukDelete };

// Notifications of bound views.
enum TDataEvent : uint8_t {
    deFieldChange,   // a field of the record being edited changed
    deRecordChange,  // the current record was posted or cancelled
    deDataSetChange, // rows, order or filter changed: show everything anew
    deDataSetScroll, // another record became the current one
    deLayoutChange,  // the fields changed, or the data set opened or closed
    deUpdateState,   // the state changed (browse, edit, insert)
};

enum TLocateOption : uint8_t { loCaseInsensitive, loPartialKey };
enum TFilterOption : uint8_t { foCaseInsensitive, foNoPartialCompare };
enum TIndexOption : uint8_t { ixPrimary, ixUnique, ixDescending, ixCaseInsensitive };

// A set of options: bit n for member n.
template <class E> class TDBOptions {
public:
    constexpr TDBOptions() = default;
    constexpr TDBOptions(std::initializer_list<E> items) {
        for (E i : items)
            Include(i);
    }
    constexpr bool Contains(E i) const { return (fBits >> i) & 1u; }
    constexpr void Include(E i) { fBits = uint8_t(fBits | (1u << i)); }
    constexpr void Exclude(E i) { fBits = uint8_t(fBits & ~(1u << i)); }
    constexpr bool IsEmpty() const { return fBits == 0; }
    friend constexpr bool operator==(TDBOptions, TDBOptions) = default;

private:
    uint8_t fBits = 0;
};
using TLocateOptions = TDBOptions<TLocateOption>;
using TFilterOptions = TDBOptions<TFilterOption>;
using TIndexOptions = TDBOptions<TIndexOption>;

// Errors of the table layer: a wrong state, an unknown field, a value a field
// refuses, a bad filter expression or table file.
class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};

// One stored value: null, an integer (also the day number of a date), a
// float, a Boolean, a text or the bytes of a blob.
using TDBValue = std::variant<std::monostate, int32_t, double, bool, QString, QByteArray>;
using TDBRow = std::vector<TDBValue>;

namespace DB {

// "String", "SmallInt", "Integer", ... for messages.
QString TypeName(TFieldType type);
bool IsTextType(TFieldType type);
// 16-bit text (ftWideString, ftWideMemo).
bool IsWideType(TFieldType type);
// Types with a size: ftString and ftWideString.
bool HasSize(TFieldType type);
// A day number of a date field: 0001-01-01 .. 9999-12-31 counted from 1899-12-30.
bool IsValidDay(int64_t day);
// The field names of a list "A;B;C" (blanks around names dropped, empty names skipped).
QStringList SplitFieldNames(const QString& fieldNames);

// Compares two non-null values of one field type: < 0, 0, > 0.
int CompareValues(const TDBValue& a, const TDBValue& b, bool caseInsensitive);
// A stored value as a field of the type returns it (see TField::Value).
QVariant ToVariant(TFieldType type, const TDBValue& value);

} // namespace DB

// The definition of one stored field. Size counts characters of ftString and
// ftWideString and is 0 for the other types.
struct TFieldDef {
    QString Name;
    TFieldType DataType = ftUnknown;
    int32_t Size = 0;
    friend bool operator==(const TFieldDef&, const TFieldDef&) = default;
};

// The stored fields of a table in their order; names are unique ignoring case.
class TFieldDefs {
public:
    // Raises EDatabaseError for an empty or duplicate name, an unknown type,
    // or a size that is not above 0 for a sized type (not 0 otherwise).
    void Add(const QString& name, TFieldType dataType, int32_t size = 0);
    void Clear() { fItems.clear(); }
    int Count() const { return int(fItems.size()); }
    const TFieldDef& Items(int index) const;
    const TFieldDef& operator[](int index) const { return Items(index); }
    // -1 when no definition has that name (ignoring case).
    int IndexOf(const QString& name) const;
    void Assign(const TFieldDefs& source) { fItems = source.fItems; }
    auto begin() const { return fItems.begin(); }
    auto end() const { return fItems.end(); }
    friend bool operator==(const TFieldDefs&, const TFieldDefs&) = default;

private:
    std::vector<TFieldDef> fItems;
};

// A named order of a table: the fields "A;B" and options (descending,
// case-insensitive texts).
struct TIndexDef {
    QString Name;
    QString Fields;
    TIndexOptions Options;
};

class TIndexDefs {
public:
    // Raises EDatabaseError for an empty or duplicate name or empty fields.
    void Add(const QString& name, const QString& fields, TIndexOptions options = {});
    void Clear() { fItems.clear(); }
    int Count() const { return int(fItems.size()); }
    const TIndexDef& Items(int index) const;
    // -1 when no index has that name (ignoring case).
    int IndexOf(const QString& name) const;
    void Assign(const TIndexDefs& source) { fItems = source.fItems; }

private:
    std::vector<TIndexDef> fItems;
};

// One column of a data set, reading and writing the current record. Reading
// a null field as a number gives 0, as text "". Conversions follow the
// global format settings; a text that is no valid number or date raises
// EConvertError, a value out of the field's range EDatabaseError. Writing
// needs the data set in edit or insert state (calculated fields: inside the
// calculated-fields handler). Texts longer than Size are cut; texts of 8-bit
// fields keep only what Windows-1252 can hold ("?" for the rest).
class TField {
public:
    TField(TDataSet* dataSet, QString fieldName, TFieldType dataType, int32_t size,
           TFieldKind kind);
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    const QString& FieldName() const { return fFieldName; }
    TFieldType DataType() const { return fDataType; }
    int32_t Size() const { return fSize; }
    TFieldKind FieldKind() const { return fFieldKind; }
    bool Calculated() const { return fFieldKind != fkData; }
    // Position in the data set's fields: stored fields first.
    int Index() const { return fIndex; }
    TDataSet* DataSet() const { return fDataSet; }

    bool IsNull() const;
    // Null as an invalid QVariant; a date as QDate; integers as int.
    QVariant Value() const;
    QVariant AsVariant() const { return Value(); }
    QString AsString() const;
    int32_t AsInteger() const;
    double AsFloat() const;
    Extended AsExtended() const;
    bool AsBoolean() const;
    TDateTime AsDateTime() const;
    // The bytes of a blob; a text as UTF-8; nothing for null or other values.
    QByteArray AsBytes() const;
    // The pattern (FormatFloat) a float value is shown with; empty for the
    // shortest text of the value.
    const QString& DisplayFormat() const { return fDisplayFormat; }
    void SetDisplayFormat(const QString& value) { fDisplayFormat = value; }
    // What a view shows: a float by DisplayFormat, anything else as AsString.
    QString DisplayText() const;
    // The column caption a view shows; the field name while none is set.
    QString DisplayLabel() const { return fDisplayLabel.isEmpty() ? fFieldName : fDisplayLabel; }
    void SetDisplayLabel(const QString& value) { fDisplayLabel = value; }

    // An invalid or null QVariant clears the field.
    void SetValue(const QVariant& value);
    // An empty text makes a non-text field null.
    void SetAsString(const QString& value);
    void SetAsInteger(int32_t value);
    void SetAsFloat(double value);
    void SetAsExtended(Extended value);
    void SetAsBoolean(bool value);
    void SetAsDateTime(TDateTime value);
    // Only blob and text fields take bytes (a text field as UTF-8).
    void SetAsBytes(const QByteArray& value);
    void Clear();
    // The stored form of a value for this field, converted as SetValue
    // converts it (raises the same errors; texts are neither cut nor recoded).
    TDBValue DataOf(const QVariant& value) const;

    // Lookup fields: the value of LookupResultField in the record of
    // LookupDataSet whose LookupKeyFields equal this record's KeyFields.
    const QString& KeyFields() const { return fKeyFields; }
    TDataSet* LookupDataSet() const { return fLookupDataSet.data(); }
    const QString& LookupKeyFields() const { return fLookupKeyFields; }
    const QString& LookupResultField() const { return fLookupResultField; }

private:
    friend class TDataSet;
    const TDBValue& Data() const;
    void SetData(TDBValue value);
    TDBValue FromText(const QString& value) const;
    TDBValue FromBoolean(bool value) const;
    TDBValue FromNumber(double value) const;
    [[noreturn]] void ConvertError(const QString& typeName) const;

    TDataSet* fDataSet;
    QString fFieldName;
    TFieldType fDataType;
    int32_t fSize;
    TFieldKind fFieldKind;
    int fIndex = -1;
    QString fKeyFields;
    QPointer<TDataSet> fLookupDataSet;
    QString fLookupKeyFields;
    QString fLookupResultField;
    QString fDisplayFormat;
    QString fDisplayLabel;
};

// A position in a data set that survives changes of order and filter.
struct TBookmark {
    uint64_t RecordId = 0;
    bool IsNull() const { return RecordId == 0; }
    friend bool operator==(const TBookmark&, const TBookmark&) = default;
};

// Something bound to a data set (a grid, a detail data set) and told of its
// changes; while the data set's controls are disabled it is told nothing and
// gets one deDataSetChange when they are enabled again.
class TDataLink {
public:
    TDataLink() = default;
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;
    virtual ~TDataLink();

    TDataSet* DataSet() const { return fDataSet; }
    void SetDataSet(TDataSet* dataSet);
    virtual void DataEvent(TDataEvent event) = 0;

private:
    friend class TDataSet;
    TDataSet* fDataSet = nullptr;
};

using TDataSetNotifyEvent = std::function<void(TDataSet& dataSet)>;
// The record hook of a filter: asked for each record while the data set is
// filtered; reading the data set's stored fields reads that record.
using TFilterRecordEvent = std::function<void(TDataSet& dataSet, bool& accept)>;

// A table seen through a cursor: fields, state, navigation, editing, search,
// events and the notification of bound views. Next at the last record sets
// Eof, Prior at the first Bof; moving while a record is edited posts it first.
class TDataSet : public QObject {
    Q_OBJECT
public:
    explicit TDataSet(QObject* owner = nullptr);
    ~TDataSet() override;

    // The component name; table files are named after it.
    QString Name() const { return objectName(); }
    void SetName(const QString& name) { setObjectName(name); }

    TDataSetState State() const { return fState; }
    bool Active() const { return fState != dsInactive; }
    void SetActive(bool value);
    virtual void Open() = 0;
    virtual void Close() = 0;

    TFieldDefs& FieldDefs() { return fFieldDefs; }
    const TFieldDefs& FieldDefs() const { return fFieldDefs; }

    // The stored fields; calculated and lookup fields follow them in Fields()
    // and are not counted.
    int FieldCount() const { return fDataFieldCount; }
    // Every field, stored ones first.
    const std::vector<TField*>& AllFields() const { return fFieldList; }
    // Raises EDatabaseError for an index out of range.
    TField* Fields(int index) const;
    // By name ignoring case; FieldByName raises EDatabaseError "Field '%s' not found".
    TField* FindField(const QString& name) const;
    TField* FieldByName(const QString& name) const;
    // The fields of "A;B;C"; raises for an unknown one.
    std::vector<TField*> GetFieldList(const QString& fieldNames) const;

    // Calculated and lookup fields are declared while the data set is
    // closed and kept for its lifetime; their values are never stored.
    TField* AddCalcField(const QString& name, TFieldType dataType, int32_t size = 0);
    TField* AddLookupField(const QString& name, TFieldType dataType, int32_t size,
                           const QString& keyFields, TDataSet* lookupDataSet,
                           const QString& lookupKeyFields, const QString& lookupResultField);

    virtual void First() = 0;
    virtual void Last() = 0;
    virtual void Next() = 0;
    virtual void Prior() = 0;
    // Moves up to distance records; returns how many were moved.
    virtual int MoveBy(int distance) = 0;
    bool Eof() const { return fEof; }
    bool Bof() const { return fBof; }
    virtual int RecordCount() = 0;
    bool IsEmpty() { return RecordCount() == 0; }
    // 1-based position of the current record; 0 when there is none.
    virtual int RecNo() = 0;
    virtual void SetRecNo(int value) = 0;

    virtual void Append() = 0;
    virtual void Insert() = 0;
    // On an empty data set Edit inserts a record.
    virtual void Edit() = 0;
    virtual void Post() = 0;
    virtual void Cancel() = 0;
    // Raises EDatabaseError on an empty data set.
    virtual void Delete() = 0;
    // Posts a record being edited.
    void CheckBrowseMode();

    // Moves to the first record whose fields "A;B" hold the values (a
    // QVariantList for several fields); false and no move when none does.
    virtual bool Locate(const QString& keyFields, const QVariant& keyValues,
                        TLocateOptions options = {}) = 0;
    // The value (several: QVariantList) of resultFields in the first record
    // matching exactly; an invalid QVariant when none. The cursor stays.
    virtual QVariant Lookup(const QString& keyFields, const QVariant& keyValues,
                            const QString& resultFields) = 0;

    virtual TBookmark GetBookmark() = 0;
    // Raises EDatabaseError "Record not found" when the record is not visible.
    virtual void GotoBookmark(const TBookmark& bookmark) = 0;
    virtual bool BookmarkValid(const TBookmark& bookmark) = 0;
    void FreeBookmark(TBookmark& bookmark) { bookmark = {}; }

    // Calculated fields are computed when a record is read; with
    // AutoCalcFields also after each change of the record being edited.
    bool AutoCalcFields() const { return fAutoCalcFields; }
    void SetAutoCalcFields(bool value) { fAutoCalcFields = value; }

    // Bound views hear nothing while controls are disabled (nestable).
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return fDisableCount > 0; }

    // Events. A BeforePost handler may raise EAbort to refuse the post: the
    // record stays in edit state. OnCalcFields sets the calculated fields.
    TDataSetNotifyEvent BeforePost;
    TDataSetNotifyEvent AfterPost;
    TDataSetNotifyEvent AfterDelete;
    TDataSetNotifyEvent BeforeScroll;
    TDataSetNotifyEvent AfterScroll;
    TDataSetNotifyEvent OnCalcFields;
    // Asked, after the filter text, for every record while Filtered is set,
    // also with an empty text. Setting it does not filter anew: switching
    // Filtered off and on does. Calculated fields read as null meanwhile.
    TFilterRecordEvent OnFilterRecord;

protected:
    friend class TField;

    // The value of a field in the current record (the edit buffer while
    // editing); a null value when there is no record.
    virtual const TDBValue& GetFieldData(const TField& field) = 0;
    // Stores a value checked by the field; the state was checked.
    virtual void SetFieldData(const TField& field, TDBValue value) = 0;

    void SetState(TDataSetState state);
    // Builds the stored fields from FieldDefs (calculated fields stay).
    void CreateFields();
    void DataEvent(TDataEvent event);
    void DoBeforeScroll();
    void DoAfterScroll();
    static const TDBValue& NullValue();

    TDataSetState fState = dsInactive;
    bool fEof = true;
    bool fBof = true;

private:
    friend class TDataLink;
    void RebuildFieldList();

    TFieldDefs fFieldDefs;
    std::vector<std::unique_ptr<TField>> fDataFields;
    std::vector<std::unique_ptr<TField>> fCalcFields;
    std::vector<TField*> fFieldList;
    QHash<QString, TField*> fFieldsByName;
    int fDataFieldCount = 0;
    bool fAutoCalcFields = true;
    int fDisableCount = 0;
    bool fEventPending = false;
    std::vector<TDataLink*> fDataLinks;
};
