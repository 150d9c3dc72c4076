/*
 * Converts and checks the values of a data set's fields and tells linked listeners when its state
 * or content changes. A value is a variant told apart by its index: 0 null, 1 int32 (a day number
 * in an ftDate field), 2 double, 3 bool, 4 text, 5 bytes. Reads go through TField::Data, which
 * needs an open data set. Writes are first converted to suit the field's type, then pass SetData,
 * which checks the state and normalises texts and blobs. CreateFields turns the definitions into
 * TField objects, and a change to the set of fields ends in RebuildFieldList, which renews
 * positions and name lookup.
 */
#include "base/rtl/DB.h"

#include "base/rtl/Classes.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/IntConvert.h"
#include "base/rtl/OutsideChanges.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Day numbers count from this date: 1 is 1899-12-31 and -1 is 1899-12-29. ToVariant adds to it and
// DataOf measures from it, so both must use the same date.
const QDate cDayZero(1899, 12, 30);
constexpr int64_t cFirstDay = -693593; // 0001-01-01
// Both limits are themselves valid days.
constexpr int64_t cLastDay = 2958465;  // 9999-12-31

// ftUnknown, and a number cast to the enum that matches no label, give false. A new field type
// must be listed here before TFieldDefs::Add or AddLookupField accepts it.
bool IsKnownType(TFieldType type) {
    switch (type) {
    case ftString:
    case ftSmallint:
    case ftInteger:
    case ftBoolean:
    case ftFloat:
    case ftDate:
    case ftBlob:
    case ftMemo:
    case ftWideString:
    case ftWideMemo:
        return true;
    case ftUnknown:
        break;
    }
    return false;
}

// A float read as an integer rounds halves to even.
bool RoundToInt(double value, int64_t& result) {
    // NaN and infinities stop here, because converting them to an integer below would be
    // undefined.
    if (!std::isfinite(value)) return false;
    const double r = std::nearbyint(value);
    // The range is tested after rounding: 2147483647.4 becomes 2147483647 and passes, while
    // 2147483647.5 rounds to 2147483648 and is refused.
    if (r < double(std::numeric_limits<int32_t>::min()) ||
        r > double(std::numeric_limits<int32_t>::max()))
        return false;
    result = int64_t(r);
    return true;
}

} // namespace

namespace DB {

QString TypeName(TFieldType type) {
    switch (type) {
    case ftString:
        return QStringLiteral("String");
    case ftSmallint:
        return QStringLiteral("SmallInt");
    case ftInteger:
        return QStringLiteral("Integer");
    case ftBoolean:
        return QStringLiteral("Boolean");
    case ftFloat:
        return QStringLiteral("Float");
    case ftDate:
        return QStringLiteral("Date");
    case ftBlob:
        return QStringLiteral("Blob");
    case ftMemo:
        return QStringLiteral("Memo");
    case ftWideString:
        return QStringLiteral("WideString");
    case ftWideMemo:
        return QStringLiteral("WideMemo");
    case ftUnknown:
        break;
    }
    return QStringLiteral("Unknown");
}

// Fields of these types keep a QString, so the setters give them readable text instead of a
// number.
bool IsTextType(TFieldType type) {
    return type == ftString || type == ftWideString || type == ftMemo || type == ftWideMemo;
}

bool IsWideType(TFieldType type) {
    return type == ftWideString || type == ftWideMemo;
}

// Types with a size need one above 0; the others must be declared with size 0. An ftInteger field
// given size 4 is refused.
bool HasSize(TFieldType type) {
    return type == ftString || type == ftWideString;
}

bool IsValidDay(int64_t day) {
    return day >= cFirstDay && day <= cLastDay;
}

// Blanks around names and empty parts are dropped, so "A; ;b " gives "A" and "b". Order and
// duplicates are kept.
QStringList SplitFieldNames(const QString& fieldNames) {
    QStringList result;
    for (const QString& part : fieldNames.split(u';')) {
        const QString name = part.trimmed();
        if (!name.isEmpty()) result << name;
    }
    return result;
}

// Only the sign of the result counts: texts may return other numbers than -1 and 1. The flag
// affects texts only.
int CompareValues(const TDBValue& a, const TDBValue& b, bool caseInsensitive) {
    if (a.index() == 4 && b.index() == 4) {
        const QString& x = std::get<QString>(a);
        const QString& y = std::get<QString>(b);
        return x.compare(y, caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    }
    if (a.index() == 5 && b.index() == 5) {
        const QByteArray& x = std::get<QByteArray>(a);
        const QByteArray& y = std::get<QByteArray>(b);
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    // Null counts as 0, so it equals 0 and False and sorts above -1. In a mixed pair a text or
    // blob counts as 0 too. A caller that must tell null from 0 has to test for it first. Each
    // int32 fits a double exactly, so comparing integers this way loses nothing.
    auto number = [](const TDBValue& v) -> double {
        switch (v.index()) {
        case 1:
            return std::get<int32_t>(v);
        case 2:
            return std::get<double>(v);
        case 3:
            return std::get<bool>(v) ? 1 : 0;
        default:
            return 0;
        }
    };
    const double x = number(a), y = number(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

// The type is needed only to tell a day number from a plain integer: 2 in an ftDate field gives
// the date 1900-01-01, in an ftInteger field the number 2. Null gives an invalid QVariant, which
// DataOf turns back into null.
QVariant ToVariant(TFieldType type, const TDBValue& value) {
    switch (value.index()) {
    case 1:
        if (type == ftDate) return cDayZero.addDays(std::get<int32_t>(value));
        return std::get<int32_t>(value);
    case 2:
        return std::get<double>(value);
    case 3:
        return std::get<bool>(value);
    case 4:
        return std::get<QString>(value);
    case 5:
        return std::get<QByteArray>(value);
    default:
        return {};
    }
}

} // namespace DB

// ---------------------------------------------------------------------------

void TFieldDefs::Add(const QString& name, TFieldType dataType, int32_t size) {
    // All checks come before the push, so a refused definition leaves the list as it was. Names
    // are compared ignoring case: "ID" is a duplicate of "Id".
    if (name.trimmed().isEmpty()) throw EDatabaseError(QStringLiteral("Field name missing"));
    if (IndexOf(name) >= 0)
        throw EDatabaseError(QStringLiteral("Duplicate field name '%1'").arg(name));
    if (!IsKnownType(dataType))
        throw EDatabaseError(QStringLiteral("Field '%1' has an unknown type").arg(name));
    if (DB::HasSize(dataType) ? size <= 0 : size != 0)
        throw EDatabaseError(QStringLiteral("Invalid size %1 of field '%2'").arg(size).arg(name));
    fItems.push_back({name, dataType, size});
}

const TFieldDef& TFieldDefs::Items(int index) const {
    if (index < 0 || index >= Count())
        throw EDatabaseError(QStringLiteral("Field definition index out of range (%1)").arg(index));
    return fItems[size_t(index)];
}

// A linear search that ignores case; -1 tells Add that the name is free.
int TFieldDefs::IndexOf(const QString& name) const {
    for (int i = 0; i < Count(); ++i)
        if (fItems[size_t(i)].Name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void TIndexDefs::Add(const QString& name, const QString& fields, TIndexOptions options) {
    // A field list of separators alone, such as "; ;", counts as empty. Whether the named fields
    // exist is not checked here, and the list is stored as given, not split.
    if (name.trimmed().isEmpty() || DB::SplitFieldNames(fields).isEmpty())
        throw EDatabaseError(QStringLiteral("Index '%1' needs a name and fields").arg(name));
    if (IndexOf(name) >= 0)
        throw EDatabaseError(QStringLiteral("Duplicate index name '%1'").arg(name));
    fItems.push_back({name, fields, options});
}

const TIndexDef& TIndexDefs::Items(int index) const {
    if (index < 0 || index >= Count())
        throw EDatabaseError(QStringLiteral("Index definition index out of range (%1)").arg(index));
    return fItems[size_t(index)];
}

int TIndexDefs::IndexOf(const QString& name) const {
    for (int i = 0; i < Count(); ++i)
        if (fItems[size_t(i)].Name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// ---------------------------------------------------------------------------

TField::TField(TDataSet* dataSet, QString fieldName, TFieldType dataType, int32_t size,
               TFieldKind kind)
    : fDataSet(dataSet), fFieldName(std::move(fieldName)), fDataType(dataType), fSize(size),
      fFieldKind(kind) {}

// The typed readers all start here, so on a closed data set each of them raises EDatabaseError
// instead of returning a default.
const TDBValue& TField::Data() const {
    if (!fDataSet->Active())
        throw EDatabaseError(QStringLiteral("Cannot read field '%1': the data set '%2' is closed")
                                 .arg(fFieldName, fDataSet->Name()));
    return fDataSet->GetFieldData(*this);
}

// The one way into the record for all setters, Clear included. A lookup field is refused in any
// state; a calculated field can also be written in dsCalcFields, a data field only in dsEdit and
// dsInsert.
void TField::SetData(TDBValue value) {
    const TDataSetState state = fDataSet->State();
    if (fFieldKind == fkLookup)
        throw EDatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(fFieldName));
    const bool writable = fFieldKind == fkCalculated
                              ? (state == dsCalcFields || state == dsEdit || state == dsInsert)
                              : (state == dsEdit || state == dsInsert);
    if (!writable)
        throw EDatabaseError(
            QStringLiteral("Dataset not in edit or insert mode (field '%1')").arg(fFieldName));
    // Must come before the test for empty bytes: an empty text given to a blob becomes empty bytes
    // here and then null. In a text field an empty text stays an empty text.
    if (fDataType == ftBlob && value.index() == 4) value = std::get<QString>(value).toUtf8();
    // An empty blob is a null one.
    if (value.index() == 5 && std::get<QByteArray>(value).isEmpty()) value = std::monostate();
    if (value.index() == 4) {
        QString& s = std::get<QString>(value);
        // The round trip through the 8-bit encoding makes the field hold what that encoding can
        // represent. Wide types skip it.
        if (fDataType == ftString || fDataType == ftMemo) s = Rtl::AnsiDecode(Rtl::AnsiEncode(s));
        // Cut after the round trip, so that the limit applies to the text as stored. With size 5,
        // "Brussels" becomes "Bruss" without an error. Memos have no size and are not cut.
        if (DB::HasSize(fDataType) && s.size() > fSize) s.truncate(fSize);
    }
    fDataSet->SetFieldData(*this, std::move(value));
}

// Always throws; callers rely on that and have no return after it, even inside a switch.
void TField::ConvertError(const QString& typeName) const {
    throw EDatabaseError(QStringLiteral("Field '%1' of type %2 cannot be accessed as %3")
                             .arg(fFieldName, DB::TypeName(fDataType), typeName));
}

// An empty text is not null; only a value without content at index 0 is.
bool TField::IsNull() const {
    return Data().index() == 0;
}

QVariant TField::Value() const {
    return DB::ToVariant(fDataType, Data());
}

// Null and blobs both give an empty text, so use IsNull to tell null from an empty text and
// AsBytes for the content of a blob.
QString TField::AsString() const {
    const TDBValue& v = Data();
    switch (v.index()) {
    case 1:
        if (fDataType == ftDate) return Rtl::DateToStr(std::get<int32_t>(v));
        return QString::number(std::get<int32_t>(v));
    case 2:
        return Rtl::FloatToStr(std::get<double>(v));
    case 3:
        return std::get<bool>(v) ? QStringLiteral("True") : QStringLiteral("False");
    case 4:
        return std::get<QString>(v);
    default:
        return {};
    }
}

// The display format applies to floating values only; all others, and null, look the same as in
// AsString.
QString TField::DisplayText() const {
    const TDBValue& v = Data();
    if (v.index() == 2 && !fDisplayFormat.isEmpty())
        return Rtl::FormatFloat(fDisplayFormat, std::get<double>(v));
    return AsString();
}

// Null and blobs give 0, a date gives its day number and 2.5 gives 2. Texts are parsed, and a
// floating value beyond 32 bits raises EConvertError instead of wrapping.
int32_t TField::AsInteger() const {
    const TDBValue& v = Data();
    switch (v.index()) {
    case 1:
        return std::get<int32_t>(v);
    case 2: {
        int64_t r = 0;
        if (!RoundToInt(std::get<double>(v), r))
            throw EConvertError(
                QStringLiteral("Value of field '%1' is out of the integer range").arg(fFieldName));
        return int32_t(r);
    }
    case 3:
        return std::get<bool>(v) ? 1 : 0;
    case 4:
        return Rtl::StrToInt(std::get<QString>(v));
    default:
        return 0;
    }
}

double TField::AsFloat() const {
    const TDBValue& v = Data();
    switch (v.index()) {
    case 1:
        return std::get<int32_t>(v);
    case 2:
        return std::get<double>(v);
    case 3:
        return std::get<bool>(v) ? 1 : 0;
    case 4:
        return double(Rtl::StrToFloat(std::get<QString>(v)));
    default:
        return 0;
    }
}

Extended TField::AsExtended() const {
    const TDBValue& v = Data();
    // Text is parsed straight into Extended; going through AsFloat would first round it to double.
    if (v.index() == 4) return Rtl::StrToFloat(std::get<QString>(v));
    return AsFloat();
}

// Any number but 0 is true, 0.5 included, and null is false. Text must be "True" or "False" in any
// case, with blanks around it allowed; an empty text raises an error.
bool TField::AsBoolean() const {
    const TDBValue& v = Data();
    switch (v.index()) {
    case 1:
        return std::get<int32_t>(v) != 0;
    case 2:
        return std::get<double>(v) != 0;
    case 3:
        return std::get<bool>(v);
    case 4: {
        const QString s = std::get<QString>(v).trimmed();
        if (s.compare(u"True", Qt::CaseInsensitive) == 0) return true;
        if (s.compare(u"False", Qt::CaseInsensitive) == 0) return false;
        throw EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(s));
    }
    default:
        return false;
    }
}

// A date is its day number with no time part. Null gives 0, which is also 1899-12-30, so test
// IsNull where that matters.
TDateTime TField::AsDateTime() const {
    const TDBValue& v = Data();
    switch (v.index()) {
    case 1:
        return std::get<int32_t>(v);
    case 2:
        return std::get<double>(v);
    case 3:
        ConvertError(QStringLiteral("DateTime"));
    case 4:
        return Rtl::StrToDateTime(std::get<QString>(v));
    default:
        return 0;
    }
}

// Gives the number in the form the field's type stores, or raises EDatabaseError when it does not
// fit. Text and blob fields get it as text, which SetData turns into UTF-8 bytes for a blob.
TDBValue TField::FromNumber(double value) const {
    switch (fDataType) {
    case ftSmallint:
    case ftInteger: {
        int64_t r = 0;
        const bool ok = RoundToInt(value, r);
        const int64_t lo = fDataType == ftSmallint ? -32768 : std::numeric_limits<int32_t>::min();
        const int64_t hi = fDataType == ftSmallint ? 32767 : std::numeric_limits<int32_t>::max();
        // The limits apply to the rounded number: for ftSmallint 32767.4 is stored as 32767, but
        // 32767.5 rounds to 32768 and is refused.
        if (!ok || r < lo || r > hi)
            throw EDatabaseError(
                QStringLiteral(
                    "%1 is not a valid value for field '%2'. The allowed range is %3 to %4")
                    .arg(Rtl::FloatToStr(value), fFieldName)
                    .arg(lo)
                    .arg(hi));
        return int32_t(r);
    }
    case ftFloat:
        return value;
    case ftBoolean:
        return value != 0;
    case ftDate: {
        // Dates drop the time instead of rounding it: 45000.75 is stored as day 45000.
        const double day = std::trunc(value);
        if (!std::isfinite(day) || !DB::IsValidDay(int64_t(day)))
            throw EDatabaseError(QStringLiteral("%1 is not a valid date for field '%2'")
                                     .arg(Rtl::FloatToStr(value), fFieldName));
        return int32_t(day);
    }
    default:
        return Rtl::FloatToStr(value);
    }
}

TDBValue TField::FromText(const QString& value) const {
    // Text fields keep an empty text as it is; for the other types an empty text means null, so
    // this test has to come first.
    if (DB::IsTextType(fDataType)) return value;
    if (value.isEmpty()) return {};
    if (fDataType == ftBlob) return value.toUtf8();
    switch (fDataType) {
    case ftSmallint:
    case ftInteger:
        // FromNumber adds the range check: "40000" parses as an integer but is refused for an
        // ftSmallint field.
        return FromNumber(Rtl::StrToInt(value));
    case ftFloat:
        return double(Rtl::StrToFloat(value));
    case ftBoolean: {
        const QString s = value.trimmed();
        if (s.compare(u"True", Qt::CaseInsensitive) == 0) return true;
        if (s.compare(u"False", Qt::CaseInsensitive) == 0) return false;
        throw EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(value));
    }
    case ftDate:
        return FromNumber(Rtl::StrToDate(value));
    default:
        return {};
    }
}

TDBValue TField::FromBoolean(bool value) const {
    if (DB::IsTextType(fDataType)) return value ? QStringLiteral("True") : QStringLiteral("False");
    // Without this refusal True would be stored as day 1, a valid date.
    if (fDataType == ftDate) ConvertError(QStringLiteral("Boolean"));
    return FromNumber(value ? 1 : 0);
}

// Chooses the conversion by the variant's own type; the methods it calls then look at the field's
// type. An invalid or null variant clears the field.
TDBValue TField::DataOf(const QVariant& value) const {
    if (!value.isValid() || value.isNull()) return {};
    switch (value.typeId()) {
    case QMetaType::QString:
        return FromText(value.toString());
    case QMetaType::Bool:
        return FromBoolean(value.toBool());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        if (DB::IsTextType(fDataType)) return QString::number(value.toInt());
        return FromNumber(value.toInt());
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        if (DB::IsTextType(fDataType)) return value.toString();
        // Wide integers pass through double. Integer fields refuse anything beyond 32 bits anyway,
        // but an ftFloat field can lose the last digits above 2^53.
        return FromNumber(value.toDouble());
    case QMetaType::Double:
    case QMetaType::Float:
        return FromNumber(value.toDouble());
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        const TDateTime t = value.typeId() == QMetaType::QDate
                                ? double(cDayZero.daysTo(value.toDate()))
                                : Rtl::QDateTimeToDateTime(value.toDateTime());
        if (DB::IsTextType(fDataType))
            return fDataType == ftDate ? Rtl::DateToStr(t) : Rtl::DateTimeToStr(t);
        if (fDataType == ftBoolean) ConvertError(QStringLiteral("DateTime"));
        // The time part is treated by field type: 18:00 on day 100 is 100.75, which an ftDate
        // field stores as 100, an ftInteger field as 101 and an ftFloat field unchanged.
        return FromNumber(t);
    }
    case QMetaType::QByteArray:
        if (fDataType == ftBlob) return value.toByteArray();
        if (DB::IsTextType(fDataType)) return QString::fromUtf8(value.toByteArray());
        ConvertError(QStringLiteral("Blob"));
    default:
        throw EConvertError(QStringLiteral("A value of type %1 cannot be stored in field '%2'")
                                .arg(QString::fromLatin1(value.typeName()), fFieldName));
    }
}

// Conversion runs before SetData, so a value that cannot be converted raises its error first and
// nothing is written.
void TField::SetValue(const QVariant& value) {
    SetData(DataOf(value));
}

// Texts come back as UTF-8. Numbers, dates and booleans give an empty array without an error,
// while SetAsBytes refuses such fields.
QByteArray TField::AsBytes() const {
    const TDBValue& v = Data();
    if (v.index() == 5) return std::get<QByteArray>(v);
    if (v.index() == 4) return std::get<QString>(v).toUtf8();
    return {};
}

void TField::SetAsBytes(const QByteArray& value) {
    if (fDataType != ftBlob && !DB::IsTextType(fDataType)) ConvertError(QStringLiteral("Blob"));
    SetData(DataOf(QVariant(value)));
}

void TField::SetAsString(const QString& value) {
    SetData(FromText(value));
}

void TField::SetAsInteger(int32_t value) {
    // Goes through DataOf so that a text field gets plain integer digits and not the floating
    // format of FromNumber.
    SetData(DataOf(value));
}

void TField::SetAsFloat(double value) {
    SetData(FromNumber(value));
}

void TField::SetAsExtended(Extended value) {
    SetAsFloat(double(value));
}

void TField::SetAsBoolean(bool value) {
    SetData(FromBoolean(value));
}

void TField::SetAsDateTime(TDateTime value) {
    // Text fields keep date and time as text here; through FromNumber they would get the bare day
    // number.
    if (DB::IsTextType(fDataType))
        SetData(Rtl::DateTimeToStr(value));
    else if (fDataType == ftBoolean)
        ConvertError(QStringLiteral("DateTime"));
    else
        SetData(FromNumber(value));
}

// Subject to the same state checks as any other write, so a lookup field cannot be cleared.
void TField::Clear() {
    SetData(TDBValue{});
}

// ---------------------------------------------------------------------------

TDataLink::~TDataLink() {
    // Takes the link off the data set's list, which would otherwise keep a pointer to a destroyed
    // link.
    SetDataSet(nullptr);
}

void TDataLink::SetDataSet(TDataSet* dataSet) {
    // Without this return, setting the same data set again would only move the link to the end of
    // the list and so change the order in which links are told.
    if (fDataSet == dataSet) return;
    if (fDataSet) std::erase(fDataSet->fDataLinks, this);
    fDataSet = dataSet;
    if (fDataSet) fDataSet->fDataLinks.push_back(this);
}

// ---------------------------------------------------------------------------

TDataSet::TDataSet(QObject* owner) : QObject(owner) {}

TDataSet::~TDataSet() {
    // Links are not owned and may outlive the data set. The pointer is reset directly because
    // SetDataSet would erase from the list this loop runs over.
    for (TDataLink* link : fDataLinks)
        link->fDataSet = nullptr;
}

void TDataSet::SetActive(bool value) {
    if (value)
        Open();
    else
        Close();
}

TField* TDataSet::Fields(int index) const {
    if (index < 0 || index >= int(fFieldList.size()))
        throw EDatabaseError(QStringLiteral("Field index out of range (%1)").arg(index));
    return fFieldList[size_t(index)];
}

// Returns nullptr for an unknown name. The key must be folded just as in RebuildFieldList, or
// names in another case would not be found.
TField* TDataSet::FindField(const QString& name) const {
    return fFieldsByName.value(name.toCaseFolded(), nullptr);
}

TField* TDataSet::FieldByName(const QString& name) const {
    TField* field = FindField(name);
    if (!field) throw EDatabaseError(QStringLiteral("%1: Field '%2' not found").arg(Name(), name));
    return field;
}

// Fields come in the order of the names. One unknown name raises an error for the whole list; an
// empty list gives an empty result.
std::vector<TField*> TDataSet::GetFieldList(const QString& fieldNames) const {
    std::vector<TField*> result;
    for (const QString& name : DB::SplitFieldNames(fieldNames))
        result.push_back(FieldByName(name));
    return result;
}

TField* TDataSet::AddCalcField(const QString& name, TFieldType dataType, int32_t size) {
    return AddLookupField(name, dataType, size, {}, nullptr, {}, {});
}

// The returned field belongs to the data set and survives later calls of CreateFields. Without a
// lookup data set it becomes a calculated field, which is how AddCalcField uses this. The key and
// result names are only stored here, not checked.
TField* TDataSet::AddLookupField(const QString& name, TFieldType dataType, int32_t size,
                                 const QString& keyFields, TDataSet* lookupDataSet,
                                 const QString& lookupKeyFields, const QString& lookupResultField) {
    if (Active())
        throw EDatabaseError(
            QStringLiteral("%1: fields can only be added while the data set is closed")
                .arg(Name()));
    // The definitions are searched too, because their TField objects may not exist until
    // CreateFields runs.
    if (FindField(name) || fFieldDefs.IndexOf(name) >= 0)
        throw EDatabaseError(QStringLiteral("Duplicate field name '%1'").arg(name));
    if (name.trimmed().isEmpty() || !IsKnownType(dataType) ||
        (DB::HasSize(dataType) ? size <= 0 : size != 0))
        throw EDatabaseError(QStringLiteral("Invalid definition of field '%1'").arg(name));
    const bool lookup = lookupDataSet != nullptr;
    auto field =
        std::make_unique<TField>(this, name, dataType, size, lookup ? fkLookup : fkCalculated);
    if (lookup) {
        field->fKeyFields = keyFields;
        field->fLookupDataSet = lookupDataSet;
        field->fLookupKeyFields = lookupKeyFields;
        field->fLookupResultField = lookupResultField;
    }
    TField* result = field.get();
    fCalcFields.push_back(std::move(field));
    RebuildFieldList();
    return result;
}

// Destroys the data fields made before, so pointers to them from an earlier call must not be kept.
// Calculated and lookup fields stay.
void TDataSet::CreateFields() {
    fDataFields.clear();
    for (const TFieldDef& def : fFieldDefs) {
        // TFieldDefs::Add knows nothing of calculated fields, so a definition added after one of
        // the same name is only noticed here.
        for (const auto& calc : fCalcFields)
            if (calc->FieldName().compare(def.Name, Qt::CaseInsensitive) == 0)
                throw EDatabaseError(QStringLiteral("Duplicate field name '%1'").arg(def.Name));
        fDataFields.push_back(
            std::make_unique<TField>(this, def.Name, def.DataType, def.Size, fkData));
    }
    RebuildFieldList();
}

// Data fields come first, then calculated and lookup ones: with three and two of them, the indexes
// are 0 to 2 and 3 to 4, and fDataFieldCount is 3.
void TDataSet::RebuildFieldList() {
    fFieldList.clear();
    fFieldsByName.clear();
    for (const auto& f : fDataFields)
        fFieldList.push_back(f.get());
    for (const auto& f : fCalcFields)
        fFieldList.push_back(f.get());
    for (size_t i = 0; i < fFieldList.size(); ++i) {
        fFieldList[i]->fIndex = int(i);
        fFieldsByName.insert(fFieldList[i]->FieldName().toCaseFolded(), fFieldList[i]);
    }
    fDataFieldCount = int(fDataFields.size());
}

// Stores a pending edit or insert; in other states it does nothing. An error raised by Post
// reaches the caller.
void TDataSet::CheckBrowseMode() {
    if (fState == dsEdit || fState == dsInsert) Post();
}

void TDataSet::SetState(TDataSetState state) {
    if (fState == state) return;
    fState = state;
    // Entering dsCalcFields is not announced to the links; leaving it through this method is.
    if (state != dsCalcFields) DataEvent(deUpdateState);
}

void TDataSet::DisableControls() {
    ++fDisableCount;
}

// Calls nest, and only the one that brings the count back to 0 tells the links. However many
// events were held back, and of whatever kind, one deDataSetChange stands for them. A surplus call
// is ignored.
void TDataSet::EnableControls() {
    if (fDisableCount == 0) return;
    if (--fDisableCount == 0 && fEventPending) {
        // Cleared before the event goes out, so that events held back by a link that disables the
        // controls again are not lost.
        fEventPending = false;
        DataEvent(deDataSetChange);
    }
}

void TDataSet::DataEvent(TDataEvent event) {
    // What the table holds or shows changed (not only the current record):
    // a calculation that reads it may give something else now.
    if (event != deDataSetScroll) Rtl::CountOutsideChange();
    // The change has already been counted above, so calculations learn of it even while the links
    // are kept waiting.
    if (fDisableCount > 0) {
        fEventPending = true;
        return;
    }
    // A link may remove itself while it is told.
    const std::vector<TDataLink*> links = fDataLinks;
    // The loop runs over a copy, and each link is looked up in the live list before it is called.
    // A link removed by an earlier one is skipped without touching its pointer, and one added
    // meanwhile waits for the next event.
    for (TDataLink* link : links)
        if (std::find(fDataLinks.begin(), fDataLinks.end(), link) != fDataLinks.end())
            link->DataEvent(event);
}

void TDataSet::DoBeforeScroll() {
    if (BeforeScroll) BeforeScroll(*this);
}

void TDataSet::DoAfterScroll() {
    // The handler runs before the links are told, so they see what it has changed; if it throws,
    // they are not told.
    if (AfterScroll) AfterScroll(*this);
    DataEvent(deDataSetScroll);
}

// One shared null that lives until the program ends, so that a function returning a reference to a
// value has something to refer to when there is none.
const TDBValue& TDataSet::NullValue() {
    static const TDBValue null;
    return null;
}
