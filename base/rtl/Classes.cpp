#include "base/rtl/Classes.h"

#include "base/rtl/AssignError.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"
#include "base/rtl/TryFinally.h"

#include <QObject>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <array>
#include <atomic>
#include <numeric>

TObject::~TObject() = default;

namespace {

[[noreturn]] void IndexError(int index) {
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

// Control characters and the blank separate unquoted items.
bool IsBlank(QChar c) { return c.unicode() <= u' '; }

QString QuotedStr(const QString& s, QChar quote) {
    QString doubled(2, quote);
    QString result = s;
    result.replace(quote, doubled);
    return quote + result + quote;
}

QString JoinDelimited(const TStringList& list, QChar delimiter, QChar quote, bool strict) {
    const int count = list.Count();
    if (count == 1 && list.Strings(0).isEmpty())
        return QString(2, quote);
    QString result;
    for (int i = 0; i < count; ++i) {
        const QString& s = list.Strings(i);
        const bool needsQuotes = std::any_of(s.begin(), s.end(), [&](QChar c) {
            return c == quote || c == delimiter || (!strict && IsBlank(c));
        });
        if (i > 0)
            result += delimiter;
        result += needsQuotes ? QuotedStr(s, quote) : s;
    }
    return result;
}

// Reads a quoted item starting at the opening quote; doubled quotes stand for
// one. An unterminated item runs to the end of the text.
QString ExtractQuoted(const QString& v, int& p, QChar quote) {
    QString s;
    const int n = v.size();
    ++p;
    while (p < n) {
        if (v[p] == quote) {
            if (p + 1 < n && v[p + 1] == quote) {
                s += quote;
                p += 2;
                continue;
            }
            ++p;
            break;
        }
        s += v[p++];
    }
    return s;
}

void SplitDelimited(TStringList& list, const QString& v, QChar delimiter, QChar quote, bool strict) {
    list.BeginUpdate();
    Rtl::TryFinally(
        [&] {
            list.Clear();
            const int n = v.size();
            int p = 0;
            auto skipBlanks = [&] {
                if (!strict)
                    while (p < n && IsBlank(v[p]))
                        ++p;
            };
            skipBlanks();
            while (p < n) {
                QString s;
                if (v[p] == quote) {
                    s = ExtractQuoted(v, p, quote);
                } else {
                    const int start = p;
                    while (p < n && (strict || !IsBlank(v[p])) && v[p] != delimiter)
                        ++p;
                    s = v.mid(start, p - start);
                }
                list.Add(s);
                skipBlanks();
                if (p < n && v[p] == delimiter) {
                    if (p + 1 == n) list.Add(QString());
                    ++p;
                    skipBlanks();
                }
            }
        },
        [&] { list.EndUpdate(); });
}

} // namespace

namespace Rtl {

void RaiseAssignError(const QObject* Source, const char* Target) {
    const QString source =
        Source ? QString::fromLatin1(Source->metaObject()->className()) : QStringLiteral("nil");
    throw EConvertError(
        QStringLiteral("Cannot assign a %1 to a %2").arg(source, QLatin1StringView(Target)));
}

// The code page differs from Latin-1 only in 0x80..0x9F; texts without those
// codes convert without a codec (table files hold many short texts).
QString AnsiDecode(QByteArrayView bytes) {
    const bool latin1 = std::none_of(bytes.begin(), bytes.end(), [](char c) {
        return uchar(c) >= 0x80 && uchar(c) < 0xA0;
    });
    if (latin1)
        return QString::fromLatin1(bytes);
    return QStringDecoder("windows-1252")(bytes);
}

// Characters outside the code page become "?", as the platform's own text
// conversion writes them, not the converter's control character SUB.
QByteArray AnsiEncode(const QString& text) {
    const bool latin1 = std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() >= 0x80 && (c.unicode() < 0xA0 || c.unicode() > 0xFF);
    });
    if (latin1)
        return text.toLatin1();
    QStringEncoder encoder("windows-1252");
    QByteArray result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x80) {
            result += char(c.unicode());
            continue;
        }
        qsizetype n = 1;
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            n = 2;
        const QByteArray b = encoder(QStringView(text).sliced(i, n));
        result += (b.size() == 1 && b[0] != '\x1A') ? b : QByteArray("?");
        i += n - 1;
    }
    return result;
}

} // namespace Rtl

namespace {

} // namespace

// ---------------------------------------------------------------------------
// TStringList

namespace {

std::atomic<uint64_t> gStringListStamps{1};

uint64_t NextStringListStamp() {
    return gStringListStamps.fetch_add(1, std::memory_order_relaxed);
}

// The last answers of IndexOf on this thread, by the list's stamp and the
// text asked for: a list switch looks up the text of its choice on every
// value it passes on, mostly in lists whose lines have one length (nominal
// sizes), where every line is compared letter by letter. A list of another
// thread, or changed since, has another stamp.
struct TIndexOfAnswer {
    uint64_t Stamp = 0;
    QString Text;
    int Index = -1;
};
constexpr int cIndexOfAnswerBits = 7;
thread_local std::array<TIndexOfAnswer, std::size_t(1) << cIndexOfAnswerBits> tIndexOfAnswers;

TIndexOfAnswer& IndexOfAnswerFor(uint64_t Stamp, qsizetype Length) {
    const uint64_t key = Stamp * 0x9E3779B97F4A7C15ull ^ uint64_t(Length) * 0xC2B2AE3D27D4EB4Full;
    return tIndexOfAnswers[std::size_t(key >> (64 - cIndexOfAnswerBits))];
}

} // namespace

TStringList::TStringList() : fStamp(NextStringListStamp()) {}

TStringList::TStringList(bool ownsObjects)
    : fOwnsObjects(ownsObjects), fStamp(NextStringListStamp()) {}

TStringList::TStringList(const QStringList& lines) : fStamp(NextStringListStamp()) {
    AddStrings(lines);
}

void TStringList::Touch() { fStamp = NextStringListStamp(); }

TStringList::~TStringList() {
    OnChange = nullptr;
    OnChanging = nullptr;
    DeleteObjects();
}

void TStringList::CheckIndex(int index) const {
    if (index < 0 || index >= Count())
        IndexError(index);
}

void TStringList::CheckNotSorted() const {
    if (fSorted)
        throw EListError(QStringLiteral("Operation not allowed on sorted list"));
}

// Both take a new stamp. OnChanging still looks at the lines as they were:
// the new stamp follows it, so that what it looked up is never taken for
// the lines while the change is made (an object deleted with its line may
// look one up before Changed).
void TStringList::Changing() {
    if (fUpdateCount == 0 && OnChanging)
        OnChanging(*this);
    Touch();
}

void TStringList::Changed() {
    Touch();
    if (fUpdateCount == 0 && OnChange)
        OnChange(*this);
}

void TStringList::DeleteObjects() {
    if (!fOwnsObjects)
        return;
    // Taken out first so that a destructor never sees a half-cleared list.
    QList<Item> items;
    items.swap(fItems);
    for (const Item& item : items)
        delete item.object;
}

const QString& TStringList::Strings(int index) const {
    CheckIndex(index);
    return fItems[index].s;
}

void TStringList::Put(int index, const QString& s) {
    CheckNotSorted();
    CheckIndex(index);
    Changing();
    fItems[index].s = s;
    Changed();
}

TObject* TStringList::Objects(int index) const {
    CheckIndex(index);
    return fItems[index].object;
}

void TStringList::PutObject(int index, TObject* object) {
    CheckIndex(index);
    Changing();
    TObject* old = fItems[index].object;
    fItems[index].object = object;
    if (fOwnsObjects && old != object)
        delete old;
    Changed();
}

void TStringList::InsertItem(int index, const QString& s, TObject* object) {
    Changing();
    fItems.insert(index, Item{s, object});
    Changed();
}

int TStringList::Add(const QString& s) { return AddObject(s, nullptr); }

int TStringList::AddObject(const QString& s, TObject* object) {
    int index = Count();
    if (fSorted) {
        if (Find(s, index)) {
            switch (fDuplicates) {
            case dupIgnore:
                return index;
            case dupError:
                throw EListError(QStringLiteral("String list does not allow duplicates"));
            case dupAccept:
                // After the equal lines, so equal lines keep their order of adding.
                while (index < Count() && CompareStrings(fItems[index].s, s) == 0)
                    ++index;
                break;
            }
        }
    }
    InsertItem(index, s, object);
    return index;
}

void TStringList::AddStrings(const TStringList& strings) {
    const QList<Item> items = strings.fItems; // the source may be this list
    fItems.reserve(fItems.size() + items.size());
    BeginUpdate();
    Rtl::TryFinally(
        [&] {
            for (const Item& item : items)
                AddObject(item.s, item.object);
        },
        [&] { EndUpdate(); });
}

void TStringList::Reserve(int count) {
    if (count > 0) fItems.reserve(count);
}

void TStringList::AddStrings(const QStringList& strings) {
    BeginUpdate();
    Rtl::TryFinally(
        [&] {
            for (const QString& s : strings)
                Add(s);
        },
        [&] { EndUpdate(); });
}

void TStringList::Assign(const TStringList& source) {
    if (&source == this)
        return;
    BeginUpdate();
    Clear();
    fLineBreak = source.fLineBreak;
    fNameValueSeparator = source.fNameValueSeparator;
    fDelimiter = source.fDelimiter;
    fQuoteChar = source.fQuoteChar;
    fStrictDelimiter = source.fStrictDelimiter;
    fCaseSensitive = source.fCaseSensitive;
    fDuplicates = source.fDuplicates;
    fSorted = source.fSorted;
    fItems = source.fItems;
    Touch();
    EndUpdate();
}

void TStringList::Insert(int index, const QString& s) { InsertObject(index, s, nullptr); }

void TStringList::InsertObject(int index, const QString& s, TObject* object) {
    CheckNotSorted();
    if (index < 0 || index > Count())
        IndexError(index);
    InsertItem(index, s, object);
}

void TStringList::Delete(int index) {
    CheckIndex(index);
    Changing();
    TObject* object = fItems.takeAt(index).object;
    if (fOwnsObjects)
        delete object;
    Changed();
}

void TStringList::Clear() {
    if (fItems.isEmpty())
        return;
    Changing();
    DeleteObjects();
    fItems.clear();
    Changed();
}

TObject* TStringList::Extract(int index) {
    CheckIndex(index);
    Changing();
    TObject* object = fItems.takeAt(index).object;
    Changed();
    return object;
}

void TStringList::Exchange(int index1, int index2) {
    CheckIndex(index1);
    CheckIndex(index2);
    Changing();
    fItems.swapItemsAt(index1, index2);
    Changed();
}

void TStringList::Move(int curIndex, int newIndex) {
    if (curIndex == newIndex)
        return;
    CheckNotSorted();
    CheckIndex(curIndex);
    CheckIndex(newIndex);
    Changing();
    fItems.move(curIndex, newIndex);
    Changed();
}

int TStringList::CompareStrings(const QString& a, const QString& b) const {
    return QString::compare(a, b, fCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

bool TStringList::Find(const QString& s, int& index) const {
    int lo = 0;
    int hi = Count() - 1;
    bool found = false;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int c = CompareStrings(fItems[mid].s, s);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0)
                found = true;
        }
    }
    index = lo;
    return found;
}

int TStringList::IndexOf(const QString& s) const {
    // The answer depends on the lines, the sorting and the case sensitivity
    // alone, which all keep the stamp, and on the text, compared exactly.
    TIndexOfAnswer& kept = IndexOfAnswerFor(fStamp, s.size());
    if (kept.Stamp == fStamp && kept.Text == s)
        return kept.Index;
    const int index = SearchIndexOf(s);
    kept.Stamp = fStamp;
    kept.Text = s;
    kept.Index = index;
    return index;
}

int TStringList::SearchIndexOf(const QString& s) const {
    if (fSorted) {
        int index;
        return Find(s, index) ? index : -1;
    }
    // Equal texts have the same length, also ignoring case: the comparison
    // folds unit for unit and tells texts of other lengths apart. Lines of
    // another length are passed over without comparing their letters (a
    // switch finds the text of its choice this way at every value it passes on).
    const qsizetype length = s.size();
    for (int i = 0; i < Count(); ++i)
        if (fItems[i].s.size() == length && CompareStrings(fItems[i].s, s) == 0)
            return i;
    return -1;
}

int TStringList::IndexOfName(const QString& name) const {
    for (int i = 0; i < Count(); ++i) {
        const QString& s = fItems[i].s;
        const qsizetype p = s.indexOf(fNameValueSeparator);
        if (p >= 0 && CompareStrings(s.left(p), name) == 0)
            return i;
    }
    return -1;
}

int TStringList::IndexOfObject(const TObject* object) const {
    for (int i = 0; i < Count(); ++i)
        if (fItems[i].object == object)
            return i;
    return -1;
}

QString TStringList::Names(int index) const {
    const QString& s = Strings(index);
    const qsizetype p = s.indexOf(fNameValueSeparator);
    return p >= 0 ? s.left(p) : QString();
}

QString TStringList::ValueFromIndex(int index) const {
    if (index < 0)
        return QString();
    const QString& s = Strings(index);
    const qsizetype p = s.indexOf(fNameValueSeparator);
    return p >= 0 ? s.mid(p + 1) : QString();
}

QString TStringList::Values(const QString& name) const { return ValueFromIndex(IndexOfName(name)); }

void TStringList::SetValue(const QString& name, const QString& value) {
    const int index = IndexOfName(name);
    if (value.isEmpty()) {
        if (index >= 0)
            Delete(index);
        return;
    }
    const QString line = name + fNameValueSeparator + value;
    if (!fSorted) {
        if (index < 0)
            Add(line);
        else
            Put(index, line);
        return;
    }
    // A sorted list cannot change a line in place: the line moves to its new
    // place and keeps its object.
    BeginUpdate();
    Rtl::TryFinally(
        [&] {
            TObject* object = index >= 0 ? Extract(index) : nullptr;
            AddObject(line, object);
        },
        [&] { EndUpdate(); });
}

QString TStringList::DelimitedText() const {
    return JoinDelimited(*this, fDelimiter, fQuoteChar, fStrictDelimiter);
}

void TStringList::SetDelimitedText(const QString& value) {
    SplitDelimited(*this, value, fDelimiter, fQuoteChar, fStrictDelimiter);
}

QString TStringList::CommaText() const { return JoinDelimited(*this, u',', u'"', false); }

void TStringList::SetCommaText(const QString& value) { SplitDelimited(*this, value, u',', u'"', false); }

QString TStringList::Text() const {
    QString result;
    for (const Item& item : fItems) {
        result += item.s;
        result += fLineBreak;
    }
    return result;
}

void TStringList::SetText(const QString& value) {
    BeginUpdate();
    Rtl::TryFinally(
        [&] {
            Clear();
            const int n = value.size();
            int p = 0;
            const bool anyBreak = fLineBreak.isEmpty() || fLineBreak == QLatin1String("\r\n");
            while (p < n) {
                const int start = p;
                if (anyBreak) {
                    while (p < n && value[p] != u'\r' && value[p] != u'\n')
                        ++p;
                    Add(value.mid(start, p - start));
                    if (p < n && value[p] == u'\r') ++p;
                    if (p < n && value[p] == u'\n') ++p;
                } else {
                    qsizetype q = value.indexOf(fLineBreak, p);
                    if (q < 0) q = n;
                    Add(value.mid(start, q - start));
                    p = q < n ? static_cast<int>(q + fLineBreak.size()) : n;
                }
            }
        },
        [&] { EndUpdate(); });
}

void TStringList::SetSorted(bool value) {
    if (fSorted == value)
        return;
    if (value)
        Sort();
    fSorted = value;
    Touch();
}

void TStringList::SetCaseSensitive(bool value) {
    if (fCaseSensitive == value)
        return;
    fCaseSensitive = value;
    if (fSorted) {
        fSorted = false;
        Sort();
        fSorted = true;
    }
    Touch();
}

void TStringList::Sort() {
    CustomSort([](const TStringList& list, int i, int j) {
        return list.CompareStrings(list.fItems[i].s, list.fItems[j].s);
    });
}

void TStringList::CustomSort(const TStringListSortCompare& compare) {
    if (fSorted || Count() < 2)
        return;
    Changing();
    // The order is worked out on indices so that compare sees the list unchanged.
    std::vector<int> order(fItems.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return compare(*this, a, b) < 0; });
    QList<Item> sorted;
    sorted.reserve(fItems.size());
    for (int i : order)
        sorted.append(fItems[i]);
    fItems.swap(sorted);
    Changed();
}

void TStringList::BeginUpdate() {
    if (fUpdateCount == 0)
        Changing();
    ++fUpdateCount;
}

void TStringList::EndUpdate() {
    if (fUpdateCount == 0)
        return;
    --fUpdateCount;
    if (fUpdateCount == 0)
        Changed();
}

void TStringList::LoadFromBytes(const QByteArray& bytes, TTextEncoding encoding) {
    static const QByteArray bomUtf8("\xEF\xBB\xBF", 3);
    static const QByteArray bomUtf16LE("\xFF\xFE", 2);
    static const QByteArray bomUtf16BE("\xFE\xFF", 2);
    auto bomOf = [](TTextEncoding e) -> const QByteArray* {
        switch (e) {
        case teUTF8:
            return &bomUtf8;
        case teUTF16LE:
            return &bomUtf16LE;
        case teUTF16BE:
            return &bomUtf16BE;
        default:
            return nullptr;
        }
    };
    if (encoding == teDefault) {
        encoding = teANSI;
        for (TTextEncoding e : {teUTF8, teUTF16LE, teUTF16BE})
            if (bytes.startsWith(*bomOf(e))) {
                encoding = e;
                break;
            }
    }
    QByteArrayView data(bytes);
    if (const QByteArray* bom = bomOf(encoding); bom && bytes.startsWith(*bom))
        data = data.sliced(bom->size());

    QString text;
    switch (encoding) {
    case teUTF8:
        text = QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom)(data);
        break;
    case teUTF16LE:
        text = QStringDecoder(QStringConverter::Utf16LE, QStringConverter::Flag::ConvertInitialBom)(data);
        break;
    case teUTF16BE:
        text = QStringDecoder(QStringConverter::Utf16BE, QStringConverter::Flag::ConvertInitialBom)(data);
        break;
    default:
        text = Rtl::AnsiDecode(data);
        break;
    }
    SetText(text);
    fEncoding = encoding;
}

QByteArray TStringList::ToBytes(TTextEncoding encoding) const {
    const QString text = Text();
    switch (encoding) {
    case teUTF8:
        return QByteArray("\xEF\xBB\xBF", 3) + QStringEncoder(QStringConverter::Utf8)(text);
    case teUTF16LE:
        return QByteArray("\xFF\xFE", 2) + QStringEncoder(QStringConverter::Utf16LE)(text);
    case teUTF16BE:
        return QByteArray("\xFE\xFF", 2) + QStringEncoder(QStringConverter::Utf16BE)(text);
    default:
        return Rtl::AnsiEncode(text);
    }
}

void TStringList::LoadFromFile(const QString& fileName, TTextEncoding encoding) {
    TMemoryStream stream;
    stream.LoadFromFile(fileName);
    LoadFromBytes(stream.Bytes(), encoding);
}

void TStringList::SaveToFile(const QString& fileName) const { SaveToFile(fileName, fEncoding); }

void TStringList::SaveToFile(const QString& fileName, TTextEncoding encoding) const {
    TMemoryStream stream(ToBytes(encoding));
    stream.SaveToFile(fileName);
}

void TStringList::LoadFromStream(TStream& stream, TTextEncoding encoding) {
    LoadFromBytes(stream.ReadBytes(stream.Size() - stream.Position()), encoding);
}

void TStringList::SaveToStream(TStream& stream) const { SaveToStream(stream, fEncoding); }

void TStringList::SaveToStream(TStream& stream, TTextEncoding encoding) const {
    stream.WriteBytes(ToBytes(encoding));
}

QStringList TStringList::ToQStringList() const {
    QStringList result;
    result.reserve(fItems.size());
    for (const Item& item : fItems)
        result.append(item.s);
    return result;
}

// ---------------------------------------------------------------------------
// TObjectList

TObjectList::TObjectList(bool ownsObjects) : fOwnsObjects(ownsObjects) {}

TObjectList::~TObjectList() { Clear(); }

void TObjectList::CheckIndex(int index) const {
    if (index < 0 || index >= Count())
        IndexError(index);
}

TObject* TObjectList::Items(int index) const {
    CheckIndex(index);
    return fItems[index];
}

void TObjectList::SetItem(int index, TObject* object) {
    CheckIndex(index);
    TObject* old = fItems[index];
    fItems[index] = object;
    if (fOwnsObjects && old != object)
        delete old;
}

int TObjectList::Add(TObject* object) {
    fItems.push_back(object);
    return Count() - 1;
}

void TObjectList::Insert(int index, TObject* object) {
    if (index < 0 || index > Count())
        IndexError(index);
    fItems.insert(fItems.begin() + index, object);
}

void TObjectList::Delete(int index) {
    CheckIndex(index);
    TObject* object = fItems[index];
    fItems.erase(fItems.begin() + index);
    if (fOwnsObjects)
        delete object;
}

int TObjectList::Remove(TObject* object) {
    const int index = IndexOf(object);
    if (index >= 0)
        Delete(index);
    return index;
}

TObject* TObjectList::Extract(TObject* object) {
    const int index = IndexOf(object);
    if (index < 0)
        return nullptr;
    fItems.erase(fItems.begin() + index);
    return object;
}

int TObjectList::IndexOf(const TObject* object) const {
    const auto it = std::find(fItems.begin(), fItems.end(), object);
    return it == fItems.end() ? -1 : static_cast<int>(it - fItems.begin());
}

void TObjectList::Exchange(int index1, int index2) {
    CheckIndex(index1);
    CheckIndex(index2);
    std::swap(fItems[index1], fItems[index2]);
}

void TObjectList::Move(int curIndex, int newIndex) {
    if (curIndex == newIndex)
        return;
    CheckIndex(curIndex);
    CheckIndex(newIndex);
    TObject* object = fItems[curIndex];
    fItems.erase(fItems.begin() + curIndex);
    fItems.insert(fItems.begin() + newIndex, object);
}

void TObjectList::Clear() {
    std::vector<TObject*> items;
    items.swap(fItems);
    if (fOwnsObjects)
        for (TObject* object : items)
            delete object;
}
