/*
 * Keeps a table's rows in memory and shows them through cursors that sort, filter and link them to
 * a master, with editing, an undoable change log and a checksummed binary file. Rows, log and
 * parameters live in a store that cloned cursors share; a cursor's view is a list of plain
 * pointers into it, rebuilt when the store's version differs from the one last seen. An edit is
 * collected in a buffer and reaches the store on posting, where it is logged and raises the
 * version. New settings are resolved against the field layout before any is applied, and a load
 * decodes and checks the whole packet before it replaces rows.
 */
#include "base/rtl/DBClient.h"

#include "base/rtl/Classes.h"
#include "base/rtl/DBCommon.h"
#include "base/rtl/Streams.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <zlib.h>

// A record is identified by Id, which log entries, bookmarks and cursors refer to; 0 stands for no
// record. The store holds records by pointer so that their addresses stay the same when Rows grows
// or shifts, which the views rely on. Values has one entry per stored field, in the order of the
// layout.
struct TDBRecord {
    uint64_t Id = 0;
    TDBRow Values;
};

namespace {

// One undoable step. Old is filled for a modification, Removed and Position for a deletion; an
// insertion needs only RecordId, since undoing it just removes the record. Seq rises from entry to
// entry, which UndoTo relies on when it works from the end.
struct TLogEntry {
    int32_t Seq = 0;
    TUpdateKind Kind = ukModify;
    uint64_t RecordId = 0;
    TDBRow Old;                         // ukModify: the values before
    std::unique_ptr<TDBRecord> Removed; // ukDelete: the record, kept for undo
    size_t Position = 0;                // ukDelete: its place in the stored order
};

struct TOptionalParam {
    QString Name;
    QVariant Value;
    // Delta() hands the parameter on only when this is set; the table file holds the parameter
    // either way.
    bool IncludeInDelta = false;
};

constexpr size_t npos = size_t(-1);

} // namespace

// The rows, change log and optional parameters of one table, shared by its
// cursors. Version changes with every change of the rows, so that cursors
// rebuild their views when another cursor changed them.
class TDataStore {
public:
    TFieldDefs Defs;
    std::vector<std::unique_ptr<TDBRecord>> Rows;
    std::vector<TLogEntry> Log;
    std::vector<TOptionalParam> Params;
    // Starts at 1 because 0 means "no record". Numbers are not handed out again after a deletion,
    // so a bookmark cannot come to name a different record, and an undone deletion brings the
    // record back under its old number.
    uint64_t NextId = 1;
    // The number the next log entry will get, which is also what SavePoint() returns. Undoing does
    // not turn it back.
    int32_t NextSeq = 1;
    // Starts at 1 because cursors use 0 for a view that was not built yet, so a freshly attached
    // cursor sees a difference and builds its view.
    uint64_t Version = 1;
    bool LogChanges = true;

    // Searches from the end: new and recently changed records sit there.
    size_t IndexOf(uint64_t id) const {
        // The test runs before the decrement, so an unsigned index works down to 0: three rows are
        // visited as 2, 1, 0, and an empty list is not entered at all.
        for (size_t i = Rows.size(); i-- > 0;)
            if (Rows[i]->Id == id) return i;
        return npos;
    }
    size_t IndexOf(const TDBRecord* record) const {
        for (size_t i = Rows.size(); i-- > 0;)
            if (Rows[i].get() == record) return i;
        return npos;
    }

    // Takes ownership of the old values and of the removed record. With logging off they are
    // simply destroyed, which is how a record deleted without a log is finally freed, and no
    // sequence number is used up.
    void AddLog(TUpdateKind kind, uint64_t id, TDBRow old = {},
                std::unique_ptr<TDBRecord> removed = {}, size_t position = 0) {
        if (!LogChanges) return;
        TLogEntry e;
        e.Seq = NextSeq++;
        e.Kind = kind;
        e.RecordId = id;
        e.Old = std::move(old);
        e.Removed = std::move(removed);
        e.Position = position;
        Log.push_back(std::move(e));
    }

    // Takes back the entries numbered seq or higher, newest first, because positions and old
    // values are right only in the state their own change left behind. With a save point of 5,
    // entries 6 and 5 are undone and 4 stays; as numbers start at 1, seq 0 undoes the whole log.
    void UndoTo(int32_t seq) {
        bool changed = false;
        while (!Log.empty() && Log.back().Seq >= seq) {
            TLogEntry e = std::move(Log.back());
            Log.pop_back();
            changed = true;
            switch (e.Kind) {
            case ukInsert: {
                const size_t i = IndexOf(e.RecordId);
                // The record can be missing when it was deleted while logging was off; there is
                // nothing left to take back then, and the entry is just dropped.
                if (i != npos) Rows.erase(Rows.begin() + ptrdiff_t(i));
                break;
            }
            case ukModify: {
                const size_t i = IndexOf(e.RecordId);
                if (i != npos) Rows[i]->Values = std::move(e.Old);
                break;
            }
            case ukDelete:
                // The place is limited to the end of the list, since unlogged deletions may have
                // shortened the rows and a position read from a file is not checked against them.
                // A record logged at position 8 goes back as the last of 5 rows.
                Rows.insert(Rows.begin() + ptrdiff_t(std::min(e.Position, Rows.size())),
                            std::move(e.Removed));
                break;
            }
        }
        // Raised once for the whole run, and not at all when nothing was undone, so that cursors
        // do not rebuild their views for no reason.
        if (changed) ++Version;
    }
};

// ---------------------------------------------------------------------------
// The table file: magic and version, field table, optional parameters, rows
// (a null bitmap, then the values of the fields that are not null), CRC32 of
// everything before it. Little-endian; 8-bit texts in Windows-1252, wide
// texts in UTF-16LE, dates as day numbers from 1899-12-30.
//
// Only when asked, and only when changes are pending, the header flag
// cHasChangeLog is set and the change log follows the rows: its entry count,
// then per entry a kind, the record (the position of a stored row, or past
// the rows the k-th deleted record), and for a modification the values
// before, for a deletion its position and the deleted values. A file without
// pending changes stays as it always was; a program that does not know the
// flag refuses the file instead of dropping the changes.

namespace {

constexpr char cMagic[8] = {'F', 'Q', 'T', 'A', 'B', 'L', 'E', '\x1A'};
// Signature 8, version 2, flags 2 and field count 4 make 16 bytes.
constexpr size_t cHeaderSize = 8 + 2 + 2 + 4;
constexpr size_t cCrcSize = 4;
constexpr uint16_t cHasChangeLog = 1;
// The numbers written to files. They differ from the ordinals of TUpdateKind (a modification is 0
// there and 2 here), so the two must be translated and not cast.
enum TLogKind : uint8_t { lkInsert = 1, lkModify, lkDelete };

// Also stored in files, so existing numbers must keep their meaning and a new type needs a new
// number. 0 is no type, and TypeOf refuses it.
enum TTypeCode : uint8_t {
    tcInt16 = 1,
    tcInt32,
    tcFloat64,
    tcBoolean,
    tcDate,
    tcText,
    tcMemo,
    tcBlob
};
constexpr uint8_t cWideText = 1;
// The order is part of the file format, as the ordinal is what gets written.
enum TParamKind : uint8_t { pkNull, pkInt32, pkFloat64, pkBoolean, pkText };

// Translates a field type into its stored code and flags. Narrow and wide texts share a code and
// differ only in the flag: ftString gives tcText with 0, ftWideString tcText with cWideText. A
// type that has no code ends up at the exception below the switch.
void TypeCodeOf(TFieldType type, uint8_t& code, uint8_t& flags) {
    flags = DB::IsWideType(type) ? cWideText : 0;
    switch (type) {
    case ftSmallint:
        code = tcInt16;
        return;
    case ftInteger:
        code = tcInt32;
        return;
    case ftFloat:
        code = tcFloat64;
        return;
    case ftBoolean:
        code = tcBoolean;
        return;
    case ftDate:
        code = tcDate;
        return;
    case ftBlob:
        code = tcBlob;
        return;
    case ftString:
    case ftWideString:
        code = tcText;
        return;
    case ftMemo:
    case ftWideMemo:
        code = tcMemo;
        return;
    case ftUnknown:
        break;
    }
    throw EDatabaseError(QStringLiteral("A field of unknown type cannot be stored"));
}

// The reverse of TypeCodeOf. It returns ftUnknown for each pair the writer does not produce, for
// instance the wide flag on an integer, and leaves it to ReadHeader to raise the error with the
// name of the field.
TFieldType TypeOf(uint8_t code, uint8_t flags) {
    const bool wide = flags == cWideText;
    if (flags > cWideText || (wide && code != tcText && code != tcMemo)) return ftUnknown;
    switch (code) {
    case tcInt16:
        return ftSmallint;
    case tcInt32:
        return ftInteger;
    case tcFloat64:
        return ftFloat;
    case tcBoolean:
        return ftBoolean;
    case tcDate:
        return ftDate;
    case tcBlob:
        return ftBlob;
    case tcText:
        return wide ? ftWideString : ftString;
    case tcMemo:
        return wide ? ftWideMemo : ftMemo;
    default:
        return ftUnknown;
    }
}

// A change-log entry as stored: Record numbers the stored rows first, then
// the deleted records.
struct TStoredLogEntry {
    TUpdateKind Kind = ukModify;
    // With 10 stored rows, 0 to 9 are those rows, 10 is the record deleted first in the log and 11
    // the one deleted second.
    uint32_t Record = 0;
    uint32_t Position = 0;
    // The values before a modification or those of a deleted record; empty for an insertion, so it
    // must not be indexed by field there.
    TDBRow Values;
};

// A decoded file that belongs to no store yet. Its records still have Id 0 and get their numbers
// in TakeLog, so a failed load uses up no numbers and leaves the cursor untouched.
struct TPacket {
    TFieldDefs Defs;
    std::vector<TOptionalParam> Params;
    std::vector<std::unique_ptr<TDBRecord>> Rows;
    uint16_t Flags = 0;
    std::vector<TStoredLogEntry> Log;
    uint32_t Deleted = 0;
};

[[noreturn]] void FileError(const QString& source, const QString& what) {
    throw EDatabaseError(QStringLiteral("Table file \"%1\" %2").arg(source, what));
}

// Reads a packet; every count and length is checked against the bytes left.
class TPacketReader {
public:
    // Checks the file as a whole before anything is decoded. The bytes are not copied, so the
    // array has to outlive the reader.
    TPacketReader(const QByteArray& bytes, const QString& source)
        : fData(reinterpret_cast<const uchar*>(bytes.constData())), fSize(size_t(bytes.size())),
          fSource(source) {
        // Only the bytes present are compared, so a file cut off inside the signature is reported
        // as truncated below and not as a foreign file. An empty one would match trivially and is
        // therefore refused here.
        if (std::memcmp(fData, cMagic, std::min<size_t>(fSize, 8)) != 0 || fSize == 0)
            Fail(QStringLiteral("is not a table file of this program"));
        // The shortest possible packet has 28 bytes: the header of 16, the counts of parameters
        // and rows with 4 each, and the checksum of 4. This also keeps the subtraction for fEnd
        // from going below zero.
        if (fSize < cHeaderSize + 4 + 4 + cCrcSize)
            Fail(QStringLiteral("is truncated (%1 bytes)").arg(fSize));
        // From here on the checksum lies outside the readable range, so no count or text can run
        // into it.
        fEnd = fSize - cCrcSize;
        const uint32_t stored = qFromLittleEndian<uint32_t>(fData + fEnd);
        if (uint32_t(crc32_z(0, fData, fEnd)) != stored)
            Fail(QStringLiteral("is damaged: its checksum does not match its content"));
        fPos = 8;
    }

    // Must run before ReadBody, which continues at the position left here and needs the field
    // definitions. ReadFieldDefs stops after this step.
    void ReadHeader(TPacket& p) {
        const uint16_t version = U16();
        if (version == 0 || version > DBClient::cTableFileVersion)
            Fail(QStringLiteral("has format version %1; this program reads versions 1 to %2")
                     .arg(version)
                     .arg(DBClient::cTableFileVersion));
        p.Flags = U16();
        if (p.Flags & ~cHasChangeLog) Fail(QStringLiteral("has unknown header flags"));
        const uint32_t count = U32();
        // A field entry takes at least 10 bytes (a name of one character).
        if (count > Left() / 10)
            Fail(QStringLiteral("declares %1 fields, more than it holds").arg(count));
        for (uint32_t i = 0; i < count; ++i) {
            const QString name = Name(QStringLiteral("name of field %1").arg(i + 1));
            const uint8_t code = U8();
            const uint8_t flags = U8();
            const uint32_t size = U32();
            const TFieldType type = TypeOf(code, flags);
            if (type == ftUnknown)
                Fail(QStringLiteral("gives field '%1' an unknown type (%2, %3)")
                         .arg(name)
                         .arg(code)
                         .arg(flags));
            // Sized types need 1 to 2147483647, because Size is a signed 32-bit number; the other
            // types must state 0.
            if (DB::HasSize(type)
                    ? (size == 0 || size > uint32_t(std::numeric_limits<int32_t>::max()))
                    : size != 0)
                Fail(QStringLiteral("gives field '%1' an invalid size (%2)").arg(name).arg(size));
            // Tested here so that the message names the table file; Defs.Add would refuse the
            // duplicate too, but without saying where it came from.
            if (p.Defs.IndexOf(name) >= 0)
                Fail(QStringLiteral("holds the field name '%1' twice").arg(name));
            p.Defs.Add(name, type, int32_t(size));
        }
    }

    void ReadBody(TPacket& p) {
        const uint32_t paramCount = U32();
        // A parameter takes at least 6 bytes: 2 for the name's length, 2 for one character, 1 for
        // the flags and 1 for the kind. Dividing what is left, instead of multiplying the count,
        // cannot overflow.
        if (paramCount > Left() / 6)
            Fail(QStringLiteral("declares %1 parameters, more than it holds").arg(paramCount));
        for (uint32_t i = 0; i < paramCount; ++i) {
            TOptionalParam param;
            param.Name = Name(QStringLiteral("name of parameter %1").arg(i + 1));
            const uint8_t flags = U8();
            if (flags > 1)
                Fail(QStringLiteral("gives parameter '%1' unknown flags").arg(param.Name));
            param.IncludeInDelta = flags == 1;
            switch (U8()) {
            case pkNull:
                break;
            case pkInt32:
                param.Value = int32_t(U32());
                break;
            case pkFloat64:
                param.Value = std::bit_cast<double>(U64());
                break;
            case pkBoolean: {
                const uint8_t b = U8();
                if (b > 1)
                    Fail(QStringLiteral("gives parameter '%1' an invalid Boolean").arg(param.Name));
                param.Value = b == 1;
                break;
            }
            case pkText:
                param.Value = Wide(U32(), QStringLiteral("parameter '%1'").arg(param.Name));
                break;
            default:
                Fail(QStringLiteral("gives parameter '%1' an unknown kind of value")
                         .arg(param.Name));
            }
            p.Params.push_back(std::move(param));
        }

        const uint32_t rowCount = U32();
        const int fieldCount = p.Defs.Count();
        const size_t bitmapSize = (size_t(fieldCount) + 7) / 8;
        // Rows without fields would take no bytes, so their count could not be checked against the
        // length of the file.
        if (fieldCount == 0 && rowCount > 0)
            Fail(QStringLiteral("holds %1 rows but no fields").arg(rowCount));
        // Every row has at least its null bitmap, so this limits the count by the real file length
        // before memory is reserved for it. The test on fieldCount also keeps the division away
        // from a bitmap size of 0.
        if (fieldCount > 0 && rowCount > Left() / bitmapSize)
            Fail(QStringLiteral("declares %1 rows, more than it holds").arg(rowCount));
        // Code, width and size limit are worked out once per field and then used by Row() for each
        // row and each set of logged values, so they must be ready before the first row is read.
        fCodes.assign(static_cast<size_t>(fieldCount), 0);
        fWide.assign(static_cast<size_t>(fieldCount), false);
        fSizes.assign(static_cast<size_t>(fieldCount), 0);
        for (int f = 0; f < fieldCount; ++f) {
            uint8_t flags = 0;
            TypeCodeOf(p.Defs[f].DataType, fCodes[size_t(f)], flags);
            fWide[size_t(f)] = flags == cWideText;
            // Types without a size get the largest value as their limit, which lets Row() use one
            // length test for texts and memos alike.
            fSizes[size_t(f)] = DB::HasSize(p.Defs[f].DataType)
                                    ? p.Defs[f].Size
                                    : std::numeric_limits<int32_t>::max();
        }
        p.Rows.reserve(rowCount);
        for (uint32_t r = 0; r < rowCount; ++r) {
            // Counts from 1 and serves the error messages only; 0 means that no row is being read,
            // which Need() and Where() test.
            fRow = r + 1;
            auto record = std::make_unique<TDBRecord>();
            record->Values = Row(p.Defs);
            p.Rows.push_back(std::move(record));
        }
        fRow = 0;
        if (p.Flags & cHasChangeLog) ReadChangeLog(p);
        // The content must end exactly at the checksum. Bytes left over mean that counts and
        // content do not fit together, even though the checksum is right.
        if (fPos != fEnd) Fail(QStringLiteral("has %1 bytes after its last row").arg(fEnd - fPos));
    }

private:
    // The values of one row: a null bitmap, then the fields that are not null.
    TDBRow Row(const TFieldDefs& defs) {
        const int fieldCount = defs.Count();
        const size_t bitmapSize = (size_t(fieldCount) + 7) / 8;
        // Masks the bits of the last bitmap byte that belong to no field; they have to be 0. With
        // 10 fields the last byte serves two of them, and 0xFF shifted by 2 gives 0xFC. With 8 or
        // 16 fields no bit is spare and the mask is 0.
        const uint8_t lastMask = fieldCount % 8 ? uint8_t(0xFF << (fieldCount % 8)) : 0;
        // Without fields there is no bitmap, and the access to its last byte below would be out of
        // range.
        if (fieldCount == 0) return {};
        Need(bitmapSize);
        const uchar* bitmap = fData + fPos;
        fPos += bitmapSize;
        if (bitmap[bitmapSize - 1] & lastMask)
            Fail(QStringLiteral("has invalid null flags in %1").arg(Where()));
        // All values start as null, so a field whose bit is set can simply be skipped.
        TDBRow values(static_cast<size_t>(fieldCount));
        for (int f = 0; f < fieldCount; ++f) {
            // A set bit means null and no bytes for that field. Field 10 is found in byte 1, bit
            // 2.
            if ((bitmap[f >> 3] >> (f & 7)) & 1) continue;
            TDBValue& v = values[size_t(f)];
            switch (fCodes[size_t(f)]) {
            case tcInt16:
                // The detour over int16_t restores the sign: 0xFFFF becomes -1 and not 65535.
                v = int32_t(int16_t(U16()));
                break;
            case tcInt32:
                v = int32_t(U32());
                break;
            case tcFloat64:
                v = std::bit_cast<double>(U64());
                break;
            case tcBoolean: {
                const uint8_t b = U8();
                if (b > 1) BadValue(defs[f].Name);
                v = b == 1;
                break;
            }
            case tcDate: {
                const int32_t day = int32_t(U32());
                if (!DB::IsValidDay(day)) BadValue(defs[f].Name);
                v = day;
                break;
            }
            case tcBlob: {
                const uint32_t length = U32();
                // Tested before the array is made, so a wrong length ends in an error message and
                // not in a huge allocation.
                Need(length);
                v = QByteArray(reinterpret_cast<const char*>(fData + fPos), qsizetype(length));
                fPos += length;
                break;
            }
            // Texts and memos. The length counts characters; a wide one takes two bytes, an 8-bit
            // one a single byte.
            default: {
                const uint32_t length = U32();
                if (length > uint32_t(fSizes[size_t(f)]))
                    Fail(QStringLiteral(
                             "holds in %1 a text of %2 characters in field '%3' of size %4")
                             .arg(Where())
                             .arg(length)
                             .arg(defs[f].Name)
                             .arg(fSizes[size_t(f)]));
                v = fWide[size_t(f)] ? Wide(length, defs[f].Name) : Ansi(length);
                break;
            }
            }
        }
        return values;
    }

    // Every entry refers to a stored row or to a record that a later entry
    // of the log deletes, and nothing refers to a record after its deletion.
    void ReadChangeLog(TPacket& p) {
        // Works in two passes. The first decodes the entries and notes where the deletions are;
        // the second checks the other entries, which may name a record whose deletion comes later
        // and so could not be judged in the first pass.
        const uint32_t count = U32();
        // The writer sets the flag only when it has entries to store, so a count of 0 contradicts
        // the header.
        if (count == 0) Fail(QStringLiteral("is marked as holding changes but holds none"));
        // An entry takes at least 5 bytes.
        if (count > Left() / 5)
            Fail(QStringLiteral("declares %1 changes, more than it holds").arg(count));
        const uint32_t rows = uint32_t(p.Rows.size());
        // Element k is the index of the log entry that deletes the k-th deleted record.
        std::vector<size_t> deletedAt;
        p.Log.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            fChange = i + 1;
            TStoredLogEntry e;
            const uint8_t kind = U8();
            e.Record = U32();
            switch (kind) {
            case lkInsert:
                e.Kind = ukInsert;
                break;
            case lkModify:
                e.Kind = ukModify;
                e.Values = Row(p.Defs);
                break;
            case lkDelete:
                e.Kind = ukDelete;
                // Deletions must number their records one after the other from the row count on,
                // as StoredLog assigns them: after 10 rows the first must say 10 and the second
                // 11. This also rules out deleting a record twice or deleting one that is still
                // among the rows.
                if (e.Record != rows + uint32_t(deletedAt.size()))
                    Fail(QStringLiteral("deletes an unexpected record in change %1").arg(fChange));
                e.Position = U32();
                e.Values = Row(p.Defs);
                deletedAt.push_back(i);
                break;
            default:
                Fail(QStringLiteral("has an unknown kind of change in change %1").arg(fChange));
            }
            p.Log.push_back(std::move(e));
        }
        fChange = 0;
        for (uint32_t i = 0; i < count; ++i) {
            const TStoredLogEntry& e = p.Log[i];
            if (e.Kind == ukDelete || e.Record < rows) continue;
            const uint32_t k = e.Record - rows;
            // With 10 rows and record 10 deleted by the second entry, a modification of record 10
            // is accepted as the first entry but refused as the third. TakeLog relies on this
            // check when it uses Record as an index.
            if (k >= deletedAt.size() || i > deletedAt[k])
                Fail(QStringLiteral("refers to an unknown record in change %1").arg(i + 1));
        }
        p.Deleted = uint32_t(deletedAt.size());
    }

    QString Where() const {
        return fChange ? QStringLiteral("change %1").arg(fChange)
                       : QStringLiteral("row %1").arg(fRow);
    }

    [[noreturn]] void Fail(const QString& what) const { FileError(fSource, what); }

    [[noreturn]] void BadValue(const QString& field) const {
        Fail(QStringLiteral("holds an invalid value in %1, field '%2'").arg(Where()).arg(field));
    }

    // Cannot go below zero, because each read advances fPos only after checking that the bytes are
    // there.
    size_t Left() const { return fEnd - fPos; }

    // Has to come before each direct access to fData. The wording depends on whether a row or
    // change is being read, or still the header and parameters.
    void Need(size_t count) const {
        if (count > Left())
            Fail(fRow || fChange
                     ? QStringLiteral("ends inside %1").arg(Where())
                     : QStringLiteral("ends before its field table and parameters are complete"));
    }

    uint8_t U8() {
        Need(1);
        return fData[fPos++];
    }
    uint16_t U16() {
        Need(2);
        const uint16_t v = qFromLittleEndian<uint16_t>(fData + fPos);
        fPos += 2;
        return v;
    }
    uint32_t U32() {
        Need(4);
        const uint32_t v = qFromLittleEndian<uint32_t>(fData + fPos);
        fPos += 4;
        return v;
    }
    uint64_t U64() {
        Need(8);
        const uint64_t v = qFromLittleEndian<uint64_t>(fData + fPos);
        fPos += 8;
        return v;
    }

    QString Wide(uint32_t length, const QString& what) {
        // Halving what is left avoids an overflow from doubling the length: 7 bytes left allow at
        // most 3 characters.
        if (length > Left() / 2)
            Fail(fRow || fChange ? QStringLiteral("ends inside %1").arg(Where())
                                 : QStringLiteral("ends inside the text of %1").arg(what));
        QString s(qsizetype(length), Qt::Uninitialized);
        qFromLittleEndian<char16_t>(fData + fPos, qsizetype(length), s.data());
        fPos += size_t(length) * 2;
        return s;
    }

    QString Ansi(uint32_t length) {
        Need(length);
        // Windows-1252 has one byte per character, so the length already tested against the field
        // size is also the number of bytes.
        const QString s = Rtl::AnsiDecode(QByteArrayView(fData + fPos, qsizetype(length)));
        fPos += length;
        return s;
    }

    QString Name(const QString& what) {
        const uint16_t length = U16();
        QString name = Wide(length, what);
        // A name of blanks only is refused, but an accepted name is returned with its blanks, just
        // as stored.
        if (name.trimmed().isEmpty()) Fail(QStringLiteral("has an empty %1").arg(what));
        return name;
    }

    const uchar* fData;
    size_t fSize;
    size_t fEnd = 0;
    size_t fPos = 0;
    uint32_t fRow = 0;
    uint32_t fChange = 0;
    QString fSource;
    std::vector<uint8_t> fCodes;
    std::vector<bool> fWide;
    std::vector<int32_t> fSizes;
};

// The counterpart of TPacketReader: what it appends must match, field by field and in order, what
// the reader takes out. A change to one side needs the same change on the other, and a new format
// version if older files would read differently.
class TPacketWriter {
public:
    explicit TPacketWriter(qsizetype reserve) { fData.reserve(reserve); }

    void Raw(const void* data, size_t count) {
        fData.append(static_cast<const char*>(data), qsizetype(count));
    }
    void U8(uint8_t v) { fData.append(char(v)); }
    void U16(uint16_t v) {
        v = qToLittleEndian(v);
        Raw(&v, 2);
    }
    void U32(uint32_t v) {
        v = qToLittleEndian(v);
        Raw(&v, 4);
    }
    void U64(uint64_t v) {
        v = qToLittleEndian(v);
        Raw(&v, 8);
    }
    // Writes characters only. The caller has to write the length first, in 16 bits for names and
    // 32 bits for values.
    void Wide(const QString& s) {
        const qsizetype at = fData.size();
        fData.resize(at + s.size() * 2);
        qToLittleEndian<char16_t>(s.utf16(), s.size(), fData.data() + at);
    }
    void Text32(const QString& s, bool wide) {
        if (wide) {
            U32(uint32_t(s.size()));
            Wide(s);
        } else {
            // Encoded before the length is written, because the length stored for 8-bit text
            // counts the encoded bytes.
            const QByteArray bytes = Rtl::AnsiEncode(s);
            U32(uint32_t(bytes.size()));
            fData.append(bytes);
        }
    }
    void Name(const QString& s) {
        // The length is stored in 16 bits; a longer name would be written with a wrapped length
        // and make the rest of the file unreadable.
        if (s.size() > 0xFFFF)
            throw EDatabaseError(
                QStringLiteral("The name '%1...' is too long for a table file").arg(s.left(40)));
        U16(uint16_t(s.size()));
        Wide(s);
    }
    // The last call to a writer: it adds the checksum over everything written so far and moves the
    // buffer out. The sum is computed before it is appended, so it does not cover itself.
    QByteArray Finish() {
        const uint32_t crc = uint32_t(
            crc32_z(0, reinterpret_cast<const Bytef*>(fData.constData()), size_t(fData.size())));
        U32(crc);
        return std::move(fData);
    }

private:
    QByteArray fData;
};

// The values of one row: a null bitmap, then the fields that are not null.
void WriteRow(TPacketWriter& w, const TDBRow& values, const std::vector<uint8_t>& codes,
              const std::vector<bool>& wide, std::vector<uint8_t>& bitmap) {
    const int fieldCount = int(codes.size());
    // The caller lends one bitmap for all rows to save allocations, so the bits of the previous
    // row have to be cleared first.
    std::fill(bitmap.begin(), bitmap.end(), 0);
    for (int f = 0; f < fieldCount; ++f)
        if (values[size_t(f)].index() == 0) bitmap[size_t(f) >> 3] |= uint8_t(1u << (f & 7));
    w.Raw(bitmap.data(), bitmap.size());
    for (int f = 0; f < fieldCount; ++f) {
        const TDBValue& v = values[size_t(f)];
        // The cases are positions in TDBValue: 1 integer, 2 float, 3 Boolean, 4 text, 5 bytes.
        // Changing the order of the variant means changing these numbers, here and in the other
        // places that test index().
        switch (v.index()) {
        case 0:
            break;
        case 1:
            // Small integers, integers and dates are all held as int32_t, so only the field's code
            // tells how many bytes the reader will expect.
            if (codes[size_t(f)] == tcInt16)
                w.U16(uint16_t(int16_t(std::get<int32_t>(v))));
            else
                w.U32(uint32_t(std::get<int32_t>(v)));
            break;
        case 2:
            w.U64(std::bit_cast<uint64_t>(std::get<double>(v)));
            break;
        case 3:
            w.U8(std::get<bool>(v) ? 1 : 0);
            break;
        case 4:
            w.Text32(std::get<QString>(v), wide[size_t(f)]);
            break;
        case 5: {
            const QByteArray& bytes = std::get<QByteArray>(v);
            w.U32(uint32_t(bytes.size()));
            w.Raw(reinterpret_cast<const uchar*>(bytes.constData()), size_t(bytes.size()));
            break;
        }
        }
    }
}

// The entries of the change log as they are stored; entries of records
// that are gone without a logged deletion (logging was off) undo nothing
// and are left out.
std::vector<std::pair<const TLogEntry*, uint32_t>> StoredLog(const TDataStore& s) {
    // Gives each record the number it has in the file: stored rows by position, then deleted
    // records in the order of their deletion, which is the order ReadChangeLog insists on. With 3
    // rows and two logged deletions the deleted records become 3 and 4.
    std::unordered_map<uint64_t, uint32_t> numbers;
    for (size_t i = 0; i < s.Rows.size(); ++i)
        numbers.emplace(s.Rows[i]->Id, uint32_t(i));
    uint32_t next = uint32_t(s.Rows.size());
    for (const TLogEntry& e : s.Log)
        if (e.Kind == ukDelete && e.Removed) numbers.emplace(e.RecordId, next++);
    // The pairs point into the store's own log, so the log must not change until they have been
    // written.
    std::vector<std::pair<const TLogEntry*, uint32_t>> entries;
    for (const TLogEntry& e : s.Log) {
        if (e.Kind == ukDelete && !e.Removed) continue;
        const auto it = numbers.find(e.RecordId);
        if (it != numbers.end()) entries.emplace_back(&e, it->second);
    }
    return entries;
}

// Writes header, fields, parameters, rows and, when wanted, the log, in the order in which the
// reader expects them. It changes nothing in the store, so saving does not count as accepting the
// pending changes.
QByteArray WritePacket(const TDataStore& s, bool withChangeLog) {
    const int fieldCount = s.Defs.Count();
    if (s.Rows.size() > std::numeric_limits<uint32_t>::max())
        throw EDatabaseError(QStringLiteral("Too many rows for a table file"));
    const auto log = withChangeLog ? StoredLog(s) : decltype(StoredLog(s)){};
    // Only a guess at the final size to avoid repeated growth: 64 bytes plus 8 per value. The
    // buffer grows beyond it when texts are longer.
    TPacketWriter w(qsizetype(64 + s.Rows.size() * size_t(fieldCount) * 8));
    w.Raw(cMagic, 8);
    w.U16(DBClient::cTableFileVersion);
    // Decided by the entries that will really be stored. If StoredLog left out all of them, the
    // file is an ordinary one without a log section, as the reader refuses the flag with a count
    // of 0.
    w.U16(log.empty() ? 0 : cHasChangeLog);
    w.U32(uint32_t(fieldCount));
    std::vector<uint8_t> codes(static_cast<size_t>(fieldCount));
    std::vector<bool> wide(static_cast<size_t>(fieldCount));
    for (int f = 0; f < fieldCount; ++f) {
        const TFieldDef& def = s.Defs[f];
        uint8_t flags = 0;
        TypeCodeOf(def.DataType, codes[size_t(f)], flags);
        wide[size_t(f)] = flags == cWideText;
        w.Name(def.Name);
        w.U8(codes[size_t(f)]);
        w.U8(flags);
        w.U32(uint32_t(def.Size));
    }
    w.U32(uint32_t(s.Params.size()));
    for (const TOptionalParam& p : s.Params) {
        w.Name(p.Name);
        w.U8(p.IncludeInDelta ? 1 : 0);
        // ParamValue reduces what callers set to exactly these types, and the reader produces no
        // others, so the default case stands for null.
        switch (p.Value.typeId()) {
        case QMetaType::Int:
            w.U8(pkInt32);
            w.U32(uint32_t(p.Value.toInt()));
            break;
        case QMetaType::Double:
            w.U8(pkFloat64);
            w.U64(std::bit_cast<uint64_t>(p.Value.toDouble()));
            break;
        case QMetaType::Bool:
            w.U8(pkBoolean);
            w.U8(p.Value.toBool() ? 1 : 0);
            break;
        case QMetaType::QString:
            w.U8(pkText);
            w.Text32(p.Value.toString(), true);
            break;
        default:
            w.U8(pkNull);
            break;
        }
    }

    w.U32(uint32_t(s.Rows.size()));
    std::vector<uint8_t> bitmap((size_t(fieldCount) + 7) / 8);
    for (const auto& record : s.Rows)
        WriteRow(w, record->Values, codes, wide, bitmap);
    if (!log.empty()) {
        w.U32(uint32_t(log.size()));
        for (const auto& [e, number] : log) {
            switch (e->Kind) {
            case ukInsert:
                w.U8(lkInsert);
                w.U32(number);
                break;
            case ukModify:
                w.U8(lkModify);
                w.U32(number);
                WriteRow(w, e->Old, codes, wide, bitmap);
                break;
            case ukDelete:
                w.U8(lkDelete);
                w.U32(number);
                // The file has 32 bits for the position. A larger one is stored as the maximum,
                // which UndoTo limits to the end of the rows anyway.
                w.U32(
                    uint32_t(std::min<size_t>(e->Position, std::numeric_limits<uint32_t>::max())));
                WriteRow(w, e->Removed->Values, codes, wide, bitmap);
                break;
            }
        }
    }
    return w.Finish();
}

// Reduces a value to what a table file can hold: null, 32-bit integer, float, Boolean or text.
// Thus a parameter reads the same before saving and after loading, and other types are refused at
// once and not when the file is written.
QVariant ParamValue(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        bool ok = false;
        const qlonglong n = value.toLongLong(&ok);
        // Integers that do not fit 32 bits become floats: 70000 stays an integer, 3000000000 is
        // kept as 3000000000.0.
        if (ok && n >= std::numeric_limits<int32_t>::min() &&
            n <= std::numeric_limits<int32_t>::max())
            return int32_t(n);
        return value.toDouble();
    }
    default:
        throw EDatabaseError(QStringLiteral("A value of type %1 cannot be an optional parameter")
                                 .arg(QString::fromLatin1(value.typeName())));
    }
}

bool SameValue(const TDBValue& a, const TDBValue& b) {
    // Values of different kinds differ, so changing null to an empty text counts as a change.
    if (a.index() != b.index()) return false;
    if (a.index() == 2) // bit-exact, so that a stored NaN counts as unchanged
        return std::bit_cast<uint64_t>(std::get<double>(a)) ==
               std::bit_cast<uint64_t>(std::get<double>(b));
    return a == b;
}

bool SameRow(const TDBRow& a, const TDBRow& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameValue);
}

} // namespace

// ---------------------------------------------------------------------------

class TClientDataSet::TMasterLink : public TDataLink {
public:
    // The data set owns its link, so the reference stays valid for as long as the link exists.
    explicit TMasterLink(TClientDataSet& detail) : fDetail(detail) {}
    void DataEvent(TDataEvent event) override { fDetail.MasterChanged(event); }

private:
    TClientDataSet& fDetail;
};

// The caller's settings in one piece, so that a change can be tried on a copy with Bind before any
// member is touched. Settings() fills it by position; the order of the members here must match the
// order there.
struct TClientDataSet::TSettings {
    QString IndexFieldNames;
    QString IndexName;
    QString Filter;
    bool Filtered = false;
    TFilterOptions FilterOptions;
    // Becomes null by itself when the master is destroyed; Linked() then turns false and the
    // detail is no longer restricted.
    QPointer<TClientDataSet> Master;
    QString MasterFields;
};

// The settings resolved against one layout: names have become field numbers and the filter text a
// parsed expression. It is valid only for the layout given to Bind and has to be made anew when
// the fields change.
struct TClientDataSet::TBinding {
    std::vector<TKeyField> Keys;
    std::unique_ptr<TExprParser> Filter;
    // Stored field numbers of the detail, paired by position with the master fields and with
    // fMasterValues.
    std::vector<int> DetailIdx;
};

TClientDataSet::TClientDataSet(QObject* owner)
    : TDataSet(owner), fMasterLink(std::make_unique<TMasterLink>(*this)) {}

TClientDataSet::~TClientDataSet() {
    // The link goes first, because the handler it calls works with the store and view that Detach
    // clears.
    fMasterLink.reset();
    Detach();
}

void TClientDataSet::CheckActive() const {
    if (!Active())
        throw EDatabaseError(
            QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(Name()));
}

void TClientDataSet::Attach(std::shared_ptr<TDataStore> store) {
    fStore = std::move(store);
    fView.clear();
    // No store has version 0, so the next EnsureView is certain to build the view.
    fViewVersion = 0;
    fCurrent = -1;
    fCurrentId = 0;
    fCalcValid = false;
}

// Lets go of the store and everything that refers to its records. The rows live on while another
// cursor shares them. State and notifications are left to the caller, since OpenCursor also uses
// this to clean up after a failure.
void TClientDataSet::Detach() {
    fStore.reset();
    fView.clear();
    fViewVersion = 0;
    fCurrent = -1;
    fCurrentId = 0;
    fBuffer.clear();
    fEditId = 0;
    fCalcValid = false;
}

TClientDataSet::TSettings TClientDataSet::Settings() const {
    return {fIndexFieldNames, fIndexName, fFilterText,  fFiltered,
            fFilterOptions,   fMaster,    fMasterFields};
}

// Resolves settings against a layout without changing the cursor, and raises for an unknown index
// or field or a bad filter. Callers run it before Apply, so a refused setting leaves the old ones
// in force.
TClientDataSet::TBinding TClientDataSet::Bind(const TFieldDefs& defs,
                                              const TSettings& settings) const {
    TBinding b;
    QString fields = settings.IndexFieldNames;
    TIndexOptions options;
    // Field names given directly win over a named index; they sort ascending and with regard to
    // case, as only an index definition carries options.
    if (fields.isEmpty() && !settings.IndexName.isEmpty()) {
        const int i = fIndexDefs.IndexOf(settings.IndexName);
        if (i < 0)
            throw EDatabaseError(
                QStringLiteral("%1: Index '%2' not found").arg(Name(), settings.IndexName));
        fields = fIndexDefs.Items(i).Fields;
        options = fIndexDefs.Items(i).Options;
    }
    for (const QString& name : DB::SplitFieldNames(fields)) {
        const int f = defs.IndexOf(name);
        if (f < 0)
            throw EDatabaseError(QStringLiteral("%1: Field '%2' not found").arg(Name(), name));
        b.Keys.push_back({f, options.Contains(ixDescending), options.Contains(ixCaseInsensitive)});
    }
    // The text is parsed only while Filtered is set, so a wrong expression is reported when
    // filtering is switched on.
    if (settings.Filtered && !settings.Filter.trimmed().isEmpty())
        b.Filter = std::make_unique<TExprParser>(defs, settings.Filter, settings.FilterOptions);
    const QStringList masterNames = DB::SplitFieldNames(settings.MasterFields);
    if (settings.Master && !masterNames.isEmpty()) {
        for (const QString& name : masterNames)
            if (settings.Master->FieldCount() > 0 && !settings.Master->FindField(name))
                throw EDatabaseError(
                    QStringLiteral("%1: Field '%2' not found").arg(settings.Master->Name(), name));
        // The leading fields of the order are matched with the master fields by position, not by
        // name. With the order "CustNo;Day" and the master field "Id", a detail row is shown when
        // its CustNo equals the master's Id.
        if (b.Keys.size() >= size_t(masterNames.size())) {
            for (qsizetype i = 0; i < masterNames.size(); ++i)
                b.DetailIdx.push_back(b.Keys[size_t(i)].Field);
        } else if (b.Keys.empty()) {
            // Without an order the detail fields are those that bear the same names as the master
            // fields.
            for (const QString& name : masterNames) {
                const int f = defs.IndexOf(name);
                if (f < 0)
                    throw EDatabaseError(
                        QStringLiteral("%1: Field '%2' not found").arg(Name(), name));
                b.DetailIdx.push_back(f);
            }
        } else {
            throw EDatabaseError(
                QStringLiteral("%1: the order has fewer fields than the master fields '%2'")
                    .arg(Name(), settings.MasterFields));
        }
    }
    return b;
}

// Takes over settings and their binding together, so that the two always describe the same state.
// A closed data set gets an empty binding, because there may be no layout to resolve names
// against; OpenCursor makes the real one.
void TClientDataSet::Apply(TSettings settings, TBinding binding) {
    fIndexFieldNames = std::move(settings.IndexFieldNames);
    fIndexName = std::move(settings.IndexName);
    fFilterText = std::move(settings.Filter);
    fFiltered = settings.Filtered;
    fFilterOptions = settings.FilterOptions;
    fMaster = settings.Master;
    fMasterFields = std::move(settings.MasterFields);
    fMasterLink->SetDataSet(fMaster.data());
    fKeys = std::move(binding.Keys);
    fFilterExpr = std::move(binding.Filter);
    fDetailIdx = std::move(binding.DetailIdx);
}

// The common path of the setters. An edited record is posted under the old settings first, then
// the new ones are resolved, and only if that succeeds are they applied and the view rebuilt. A
// new order keeps the current record (toFirst false); a new filter or master starts at the first
// one.
void TClientDataSet::ChangeSettings(const TSettings& settings, bool toFirst) {
    if (!Active()) {
        Apply(settings, {});
        return;
    }
    CheckBrowseMode();
    TBinding binding = Bind(fLayout, settings);
    Apply(settings, std::move(binding));
    RebuildView();
    if (toFirst) {
        SetCurrent(0);
        fBof = true;
    }
    fEof = fView.empty();
    fBof = fBof || fView.empty();
    DataEvent(deDataSetChange);
}

bool TClientDataSet::Linked() const {
    return fMaster && !fDetailIdx.empty();
}

// Expects fLayout to be set and a store attached. If the settings do not fit the layout, the store
// is dropped again and the data set stays closed.
void TClientDataSet::OpenCursor() {
    try {
        TBinding binding = Bind(fLayout, Settings());
        Apply(Settings(), std::move(binding));
    } catch (...) {
        Detach();
        throw;
    }
    // The data set counts as open before the view is built, but bound views are told only
    // afterwards, when the cursor already stands on a record.
    fState = dsBrowse;
    RebuildView();
    SetCurrent(0);
    fBof = true;
    fEof = fView.empty();
    DataEvent(deUpdateState);
    DataEvent(deLayoutChange);
}

void TClientDataSet::CreateDataSet() {
    if (FieldDefs().Count() == 0)
        throw EDatabaseError(QStringLiteral("%1: Field definitions missing").arg(Name()));
    Close();
    CreateFields();
    // Marks the layout as fixed by the program: Open may then create an empty table again, and
    // LoadPacket fits files to this layout instead of adopting theirs.
    fDeclared = true;
    fLayout = FieldDefs();
    auto store = std::make_shared<TDataStore>();
    store->Defs = fLayout;
    store->LogChanges = fLogChanges;
    Attach(std::move(store));
    OpenCursor();
}

void TClientDataSet::Open() {
    if (Active()) return;
    // Only a layout from CreateDataSet can be opened this way. After a clone, or a load that
    // brought its own fields, there is nothing to open from once the data set is closed. Each Open
    // starts with a new store, so without rows.
    if (!fDeclared)
        throw EDatabaseError(
            QStringLiteral("%1: Missing data provider or data packet").arg(Name()));
    auto store = std::make_shared<TDataStore>();
    store->Defs = fLayout;
    store->LogChanges = fLogChanges;
    Attach(std::move(store));
    OpenCursor();
}

// A record being edited is dropped, not posted. Settings survive and are resolved again when the
// data set is next opened.
void TClientDataSet::Close() {
    if (!Active()) return;
    Detach();
    fFilterExpr.reset();
    fEof = fBof = true;
    SetState(dsInactive);
    DataEvent(deLayoutChange);
}

// Removes the rows together with the log, so this cannot be undone and leaves no deletions in
// Delta(). Optional parameters and the record counter remain.
void TClientDataSet::EmptyDataSet() {
    CheckActive();
    Cancel();
    fStore->Rows.clear();
    fStore->Log.clear();
    // Makes the other cursors of the store rebuild their views, which still hold pointers to the
    // records just freed. The same holds for each place that changes Rows.
    ++fStore->Version;
    RebuildView();
    fBof = fEof = true;
    DataEvent(deDataSetChange);
}

void TClientDataSet::SetIndexFieldNames(const QString& value) {
    // Naming fields and naming an index exclude each other, and setting one clears the other. An
    // equal value may return early only if the other is empty already.
    if (value == fIndexFieldNames && fIndexName.isEmpty()) return;
    TSettings s = Settings();
    s.IndexFieldNames = value;
    s.IndexName.clear();
    ChangeSettings(s, false);
}

void TClientDataSet::SetIndexName(const QString& value) {
    if (value == fIndexName && fIndexFieldNames.isEmpty()) return;
    TSettings s = Settings();
    s.IndexName = value;
    s.IndexFieldNames.clear();
    ChangeSettings(s, false);
}

void TClientDataSet::SetFilter(const QString& value) {
    if (value == fFilterText) return;
    if (Active() && !fFiltered) {
        // Without Filtered the text decides no row: the view is not read anew.
        CheckBrowseMode();
        // Stored without being parsed; Bind does that when Filtered is switched on.
        fFilterText = value;
        EnsureView();
        SetCurrent(0);
        fBof = true;
        fEof = fView.empty();
        DataEvent(deDataSetChange);
        return;
    }
    TSettings s = Settings();
    s.Filter = value;
    ChangeSettings(s, true);
}

void TClientDataSet::SetFiltered(bool value) {
    if (value == fFiltered) return;
    TSettings s = Settings();
    s.Filtered = value;
    ChangeSettings(s, true);
}

void TClientDataSet::SetFilterOptions(TFilterOptions value) {
    if (value == fFilterOptions) return;
    TSettings s = Settings();
    s.FilterOptions = value;
    ChangeSettings(s, true);
}

void TClientDataSet::SetMasterSource(TClientDataSet* master) {
    if (master == fMaster.data()) return;
    if (master == this)
        throw EDatabaseError(QStringLiteral("%1: a data set cannot be its own master").arg(Name()));
    TSettings s = Settings();
    s.Master = master;
    ChangeSettings(s, true);
}

void TClientDataSet::SetMasterFields(const QString& value) {
    if (value == fMasterFields) return;
    TSettings s = Settings();
    s.MasterFields = value;
    ChangeSettings(s, true);
}

void TClientDataSet::CloneCursor(TClientDataSet* source, bool reset, bool keepSettings) {
    if (!source || source == this)
        throw EDatabaseError(QStringLiteral("%1: no data set to clone").arg(Name()));
    if (!source->Active())
        throw EDatabaseError(
            QStringLiteral("%1: Cannot clone the closed dataset %2").arg(Name(), source->Name()));
    TSettings s;
    // keepSettings comes first and makes reset irrelevant. Otherwise reset starts with no order,
    // filter or master, and without either flag the settings and index definitions of the source
    // are taken over.
    if (keepSettings) {
        s = Settings();
    } else if (!reset) {
        s = source->Settings();
        fIndexDefs.Assign(source->fIndexDefs);
    }
    for (const TFieldDef& def : source->fLayout)
        if (TField* f = FindField(def.Name); f && f->Calculated())
            throw EDatabaseError(QStringLiteral("Duplicate field name '%1'").arg(def.Name));
    // From here both cursors work on the same rows, log and parameters; position, order, filter
    // and edit buffer remain their own.
    std::shared_ptr<TDataStore> store = source->fStore;
    Close();
    // Applied without a binding, as the new layout is not in place yet; OpenCursor resolves the
    // settings against it.
    Apply(s, {});
    FieldDefs().Assign(source->fLayout);
    CreateFields();
    fLayout = source->fLayout;
    fDeclared = false;
    fLogChanges = store->LogChanges;
    Attach(std::move(store));
    OpenCursor();
}

// ---------------------------------------------------------------------------
// The view: the visible records of the cursor in its order.

bool TClientDataSet::IsVisible(const TDBRecord& record) {
    // A record has to pass three tests: the link to the master, the filter text and the handler.
    // The handler comes last, so it is asked only about records the others let through.
    if (Linked()) {
        if (fMasterEmpty) return false;
        for (size_t i = 0; i < fDetailIdx.size(); ++i) {
            const TDBValue& v = record.Values[size_t(fDetailIdx[i])];
            // A null in a linking field matches no master, and texts must agree in case as well.
            if (v.index() == 0 || DB::CompareValues(v, fMasterValues[i], false) != 0) return false;
        }
    }
    if (fFilterExpr && !fFilterExpr->Evaluate(record.Values)) return false;
    if (!fFiltered || !OnFilterRecord) return true;
    bool accept = true;
    const TDBRecord* outer = fHookRecord;
    // While this is set, GetFieldData reads from the record under test instead of the current one.
    // The former value is put back even if the handler raises, and since it is saved and not just
    // cleared, one test may run inside another.
    fHookRecord = &record;
    const auto restore = qScopeGuard([this, outer] { fHookRecord = outer; });
    OnFilterRecord(*this, accept);
    return accept;
}

bool TClientDataSet::KeyLess(const TDBRecord* a, const TDBRecord* b) const {
    for (const TKeyField& k : fKeys) {
        const TDBValue& x = a->Values[size_t(k.Field)];
        const TDBValue& y = b->Values[size_t(k.Field)];
        int c;
        if (x.index() == 0 || y.index() == 0) {
            // Nulls come before all values: with x null and y not, c is 0 - 1 = -1; with both null
            // it is 0 and the next key decides. In a descending order they therefore come last.
            c = int(y.index() == 0) - int(x.index() == 0);
        } else {
            // Texts are ordered without regard to case first, and case only breaks the tie, so
            // "apple" and "Apple" stand side by side, before "bread", instead of all capitals
            // coming first.
            c = DB::CompareValues(x, y, true);
            if (c == 0 && !k.CaseInsensitive) c = DB::CompareValues(x, y, false);
        }
        if (c != 0) return k.Descending ? c > 0 : c < 0;
    }
    // Equal keys fall back on the record number, ascending even in a descending order. That leaves
    // no ties, so std::sort gives one definite result and PlaceInView finds the same place a full
    // rebuild would.
    return a->Id < b->Id;
}

// Collects and sorts the visible records anew and keeps the cursor on the record it was on, found
// by Id because the old pointers may be gone. If that record is no longer visible, the cursor
// keeps its position number, limited to the new length.
void TClientDataSet::RebuildView() {
    const uint64_t keepId = fCurrentId;
    const int keepPos = fCurrent;
    fView.clear();
    if (!fStore) return;
    // Must come before the loop, since IsVisible compares with these values.
    if (Linked()) fMasterEmpty = !ReadMasterValues(fMasterValues);
    fView.reserve(fStore->Rows.size());
    for (const auto& r : fStore->Rows)
        if (IsVisible(*r)) fView.push_back(r.get());
    if (!fKeys.empty())
        std::sort(fView.begin(), fView.end(),
                  [this](const TDBRecord* a, const TDBRecord* b) { return KeyLess(a, b); });
    fViewVersion = fStore->Version;
    int pos = keepPos;
    if (keepId != 0)
        for (size_t i = 0; i < fView.size(); ++i)
            if (fView[i]->Id == keepId) {
                pos = int(i);
                break;
            }
    SetCurrent(pos);
    if (fView.empty()) fBof = fEof = true;
}

// To be called before fView is used, and again after event handlers ran, as another cursor may
// have changed the store in between. It costs one comparison when nothing happened.
void TClientDataSet::EnsureView() {
    if (fStore && fViewVersion != fStore->Version) RebuildView();
}

// Sets position and Id together and limits the index to the view, so callers may pass a value just
// outside it: index 5 of 5 records becomes 4. An empty view gives -1 and 0. Bof, Eof and events
// are left to the caller.
void TClientDataSet::SetCurrent(int index) {
    if (fView.empty()) {
        fCurrent = -1;
        fCurrentId = 0;
    } else {
        fCurrent = std::clamp(index, 0, int(fView.size()) - 1);
        fCurrentId = fView[size_t(fCurrent)]->Id;
    }
    fCalcValid = false;
}

// Puts one posted record where it belongs without sorting the whole view again. The record is
// taken out first, because the binary search needs the rest in order and the changed keys may no
// longer fit the old place.
void TClientDataSet::PlaceInView(TDBRecord* record, int position) {
    // A new record is not in the view yet; an edited one is normally the current one.
    int old = -1;
    if (fCurrent >= 0 && fView[size_t(fCurrent)] == record)
        old = fCurrent;
    else if (fState == dsEdit)
        if (auto it = std::find(fView.begin(), fView.end(), record); it != fView.end())
            old = int(it - fView.begin());
    if (old >= 0) fView.erase(fView.begin() + old);
    if (!IsVisible(*record)) {
        // The record fails the filter or link after the change. The cursor then goes to the record
        // that followed it, or stays where it was if the new record had not been in the view.
        SetCurrent(old >= 0 ? old : fCurrent);
        return;
    }
    int pos;
    if (!fKeys.empty())
        pos = int(std::lower_bound(
                      fView.begin(), fView.end(), record,
                      [this](const TDBRecord* a, const TDBRecord* b) { return KeyLess(a, b); }) -
                  fView.begin());
    else
        pos = std::clamp(old >= 0 ? old : position, 0, int(fView.size()));
    fView.insert(fView.begin() + pos, record);
    SetCurrent(pos);
}

TDBRecord* TClientDataSet::CurrentRecord() {
    EnsureView();
    return fCurrent >= 0 ? fView[size_t(fCurrent)] : nullptr;
}

// Returns false when the detail has nothing to show: the master is closed, has no current record,
// lacks a field or holds null in one. While the master is being edited, the values come from its
// edit buffer.
bool TClientDataSet::ReadMasterValues(TDBRow& values) const {
    values.clear();
    if (!fMaster || !fMaster->Active()) return false;
    for (const QString& name : DB::SplitFieldNames(fMasterFields)) {
        const TField* f = fMaster->FindField(name);
        if (!f) return false;
        const TDBValue& v = fMaster->GetFieldData(*f);
        if (v.index() == 0) return false;
        values.push_back(v);
    }
    return values.size() == fDetailIdx.size();
}

void TClientDataSet::MasterChanged(TDataEvent event) {
    // Changes of single fields in the master are ignored; the detail follows when the master
    // record is posted.
    if (!Active() || !Linked() || event == deFieldChange || event == deUpdateState) return;
    TDBRow values;
    const bool empty = !ReadMasterValues(values);
    // When the linking values are the same as before, the detail keeps its position and any edit
    // in progress. A layout change gets through regardless, as the master may have been closed or
    // reopened.
    if (empty == fMasterEmpty && (empty || SameRow(values, fMasterValues)) &&
        event != deLayoutChange)
        return;
    // Posted before RebuildView reads the new master values, so the record is still placed under
    // the master it was entered for.
    CheckBrowseMode();
    RebuildView();
    SetCurrent(0);
    fBof = true;
    fEof = fView.empty();
    DataEvent(deDataSetChange);
}

// ---------------------------------------------------------------------------
// Navigation.

void TClientDataSet::Moved(int index, bool bof, bool eof) {
    SetCurrent(index);
    fBof = bof || fView.empty();
    fEof = eof || fView.empty();
    DoAfterScroll();
}

void TClientDataSet::First() {
    CheckActive();
    CheckBrowseMode();
    DoBeforeScroll();
    // Comes after the BeforeScroll handler, which may itself have changed rows.
    EnsureView();
    Moved(0, true, false);
}

void TClientDataSet::Last() {
    CheckActive();
    CheckBrowseMode();
    DoBeforeScroll();
    EnsureView();
    Moved(int(fView.size()) - 1, false, true);
}

void TClientDataSet::Next() {
    MoveBy(1);
}

void TClientDataSet::Prior() {
    MoveBy(-1);
}

int TClientDataSet::MoveBy(int distance) {
    CheckActive();
    CheckBrowseMode();
    DoBeforeScroll();
    EnsureView();
    const int count = int(fView.size());
    if (count == 0 || distance == 0) {
        // Nothing to move, but the scroll events still run and the flags keep their values.
        Moved(fCurrent, fBof, fEof);
        return 0;
    }
    // Added in 64 bits, so even the largest distance cannot overflow before it is limited to the
    // view.
    int target = int(std::clamp<int64_t>(int64_t(fCurrent) + distance, 0, count - 1));
    const int moved = target - fCurrent;
    bool bof = false, eof = false;
    if (distance > 0)
        eof = moved < distance;
    else
        bof = moved > distance;
    Moved(target, bof, eof);
    return moved;
}

int TClientDataSet::RecordCount() {
    CheckActive();
    EnsureView();
    return int(fView.size());
}

int TClientDataSet::RecNo() {
    CheckActive();
    EnsureView();
    return fCurrent + 1;
}

void TClientDataSet::SetRecNo(int value) {
    CheckActive();
    CheckBrowseMode();
    DoBeforeScroll();
    EnsureView();
    // A number outside the view leads to the first or last record, as SetCurrent limits it.
    Moved(value - 1, false, false);
}

// ---------------------------------------------------------------------------
// Editing.

bool TClientDataSet::Editing() const {
    // While calculated fields are computed, fState says dsCalcFields; the state saved before it
    // tells whether a record is being edited, so the handler reads the edit buffer.
    const TDataSetState s = fState == dsCalcFields ? fCalcBaseState : fState;
    return s == dsEdit || s == dsInsert;
}

void TClientDataSet::Append() {
    CheckActive();
    CheckBrowseMode();
    EnsureView();
    fBuffer.assign(size_t(FieldCount()), TDBValue{});
    if (Linked() && !fMasterEmpty)
        for (size_t i = 0; i < fDetailIdx.size(); ++i)
            fBuffer[size_t(fDetailIdx[i])] = fMasterValues[i];
    fEditId = 0;
    // -1 means at the end. Insert replaces it by the current position, which is -1 too when the
    // view is empty.
    fInsertAt = -1;
    fCalcValid = false;
    SetState(dsInsert);
}

void TClientDataSet::Insert() {
    Append();
    fInsertAt = fCurrent;
}

void TClientDataSet::Edit() {
    CheckActive();
    if (Editing()) return;
    TDBRecord* record = CurrentRecord();
    if (!record) {
        Insert();
        return;
    }
    // Edits work on a copy; the stored record stays as it is for other cursors until Post, and
    // Cancel only has to drop the copy. The Id is kept to find the record again if the view is
    // rebuilt meanwhile.
    fBuffer = record->Values;
    fEditId = record->Id;
    SetState(dsEdit);
}

void TClientDataSet::Post() {
    CheckActive();
    if (!Editing()) return;
    // Runs before anything is changed, so a handler that raises leaves buffer and state as they
    // were.
    if (BeforePost) BeforePost(*this);
    EnsureView();
    TDataStore& s = *fStore;
    if (fState == dsInsert) {
        auto record = std::make_unique<TDBRecord>();
        record->Id = s.NextId++;
        record->Values = std::move(fBuffer);
        TDBRecord* r = record.get();
        // The place in the stored order: normally the end, for Insert right before the record
        // shown at that position, so that the row also appears there in a view without sort keys.
        size_t physical = s.Rows.size();
        int at = -1;
        if (fInsertAt >= 0 && fInsertAt < int(fView.size())) {
            at = fInsertAt;
            if (const size_t p = s.IndexOf(fView[size_t(at)]); p != npos) physical = p;
        }
        s.Rows.insert(s.Rows.begin() + ptrdiff_t(physical), std::move(record));
        s.AddLog(ukInsert, r->Id);
        ++s.Version;
        PlaceInView(r, at < 0 ? int(fView.size()) : at);
    } else {
        TDBRecord* r = nullptr;
        // Normally the edited record is still the current one. If a rebuild moved the cursor off
        // it, for instance because it no longer passes the filter, it is looked up in the store by
        // its Id.
        if (fCurrent >= 0 && fView[size_t(fCurrent)]->Id == fEditId)
            r = fView[size_t(fCurrent)];
        else if (const size_t p = s.IndexOf(fEditId); p != npos)
            r = s.Rows[p].get();
        if (!r)
            throw EDatabaseError(
                QStringLiteral("%1: Record not found (deleted by another cursor)").arg(Name()));
        // Posting without a real change adds no log entry and does not make other cursors rebuild.
        if (!SameRow(r->Values, fBuffer)) {
            // The old values move into the log first and the buffer then takes their place, so no
            // row is copied.
            s.AddLog(ukModify, r->Id, std::move(r->Values));
            r->Values = std::move(fBuffer);
            ++s.Version;
        }
        PlaceInView(r, fCurrent);
    }
    // This view was just corrected by hand and is up to date; taking over the version spares it a
    // rebuild that the other cursors still need.
    fViewVersion = s.Version;
    fBuffer.clear();
    fEditId = 0;
    fBof = fEof = fView.empty();
    SetState(dsBrowse);
    fCalcValid = false;
    DataEvent(deDataSetChange);
    if (AfterPost) AfterPost(*this);
}

// A cancelled insertion leaves no trace, because the new record existed only in the buffer.
void TClientDataSet::Cancel() {
    if (!Editing()) return;
    fBuffer.clear();
    fEditId = 0;
    fCalcValid = false;
    SetState(dsBrowse);
    DataEvent(deRecordChange);
}

void TClientDataSet::Delete() {
    CheckActive();
    // The record is not in the store yet, so discarding the buffer is all there is to do, and
    // AfterDelete does not run.
    if (fState == dsInsert) {
        Cancel();
        return;
    }
    Cancel();
    EnsureView();
    if (fView.empty())
        throw EDatabaseError(
            QStringLiteral("%1: Cannot perform this operation on an empty dataset").arg(Name()));
    TDataStore& s = *fStore;
    const int pos = fCurrent;
    TDBRecord* r = fView[size_t(pos)];
    const size_t physical = s.IndexOf(r);
    fView.erase(fView.begin() + pos);
    std::unique_ptr<TDBRecord> removed = std::move(s.Rows[physical]);
    s.Rows.erase(s.Rows.begin() + ptrdiff_t(physical));
    // Read beforehand, because removed is moved away in the next call.
    const uint64_t id = removed->Id;
    s.AddLog(ukDelete, id, {}, std::move(removed), physical);
    ++s.Version;
    fViewVersion = s.Version;
    // The following record has moved up to this position; after deleting the last one, the new
    // last record becomes current.
    SetCurrent(pos);
    fBof = fView.empty();
    // Set when the last record was deleted: with 5 records and pos 4, 4 remain and 4 >= 4 holds. A
    // loop that deletes until Eof therefore ends.
    fEof = fView.empty() || pos >= int(fView.size());
    DataEvent(deDataSetChange);
    if (AfterDelete) AfterDelete(*this);
}

// ---------------------------------------------------------------------------
// Field data and calculated fields.

const TDBValue& TClientDataSet::GetFieldData(const TField& field) {
    const int i = field.Index();
    // During a filter test calculated fields read as null, since computing them would use the
    // current record and not the one being tested.
    if (fHookRecord) return i < FieldCount() ? fHookRecord->Values[size_t(i)] : NullValue();
    if (i >= FieldCount()) {
        EnsureCalcFields();
        return fCalcBuffer[size_t(i - FieldCount())];
    }
    if (Editing()) return fBuffer[size_t(i)];
    const TDBRecord* r = CurrentRecord();
    return r ? r->Values[size_t(i)] : NullValue();
}

void TClientDataSet::SetFieldData(const TField& field, TDBValue value) {
    const int i = field.Index();
    if (i >= FieldCount()) {
        // Gives the buffer its size before it is written to. Inside the handler it returns at
        // once, because the values already count as valid.
        EnsureCalcFields();
        fCalcBuffer[size_t(i - FieldCount())] = std::move(value);
        return;
    }
    fBuffer[size_t(i)] = std::move(value);
    // Without AutoCalcFields the calculated values computed so far stay as they are while fields
    // are edited.
    if (AutoCalcFields()) fCalcValid = false;
    DataEvent(deFieldChange);
}

// Computes calculated and lookup fields on demand and keeps them for one record. The result counts
// as current while the record, the store's version and the number of fields are the same; moving,
// editing and posting also clear fCalcValid.
void TClientDataSet::EnsureCalcFields() {
    const size_t count = AllFields().size() - size_t(FieldCount());
    const TDBRecord* record = Editing() ? nullptr : CurrentRecord();
    const uint64_t id = Editing() ? fEditId : (record ? record->Id : 0);
    if (fCalcValid && fCalcId == id && fCalcVersion == fStore->Version &&
        fCalcBuffer.size() == count)
        return;
    fCalcBuffer.assign(count, TDBValue{});
    // Set before any value is computed: lookups and the handler read and write fields, which leads
    // back into this method and would otherwise never end.
    fCalcValid = true;
    fCalcId = id;
    fCalcVersion = fStore->Version;
    if (!Editing() && !record) return;
    for (size_t k = 0; k < count; ++k) {
        const TField* f = AllFields()[size_t(FieldCount()) + k];
        if (f->FieldKind() != fkLookup || !f->LookupDataSet()) continue;
        try {
            QVariantList keys;
            for (TField* key : GetFieldList(f->KeyFields()))
                keys << key->Value();
            const QVariant result = f->LookupDataSet()->Lookup(
                f->LookupKeyFields(), keys.size() == 1 ? keys[0] : QVariant(keys),
                f->LookupResultField());
            fCalcBuffer[k] = f->DataOf(result);
        } catch (const Exception&) {
            // A failed lookup, such as a closed lookup table or a value that does not fit, shows
            // as null instead of disturbing the display of the record.
            fCalcBuffer[k] = TDBValue{};
        }
    }
    // The handler runs after the lookups, so it can use their values and may also overwrite them.
    if (!OnCalcFields) return;
    struct TStateGuard {
        TClientDataSet& ds;
        TDataSetState saved;
        // Puts the state back when the handler returns as well as when it raises.
        ~TStateGuard() { ds.fState = saved; }
    } guard{*this, fState};
    fCalcBaseState = fState;
    fState = dsCalcFields;
    OnCalcFields(*this);
}

// ---------------------------------------------------------------------------
// Search and bookmarks.

bool TClientDataSet::KeyValues(const std::vector<TField*>& fields, const QVariant& keyValues,
                               TDBRow& keys) const {
    // Converts the search values to the stored form of the key fields, so that rows can be
    // compared directly. A single field takes a plain value or a list of one; the number of values
    // must match the number of fields.
    QVariantList values;
    if (fields.size() == 1 && keyValues.typeId() != QMetaType::QVariantList)
        values << keyValues;
    else
        values = keyValues.toList();
    if (size_t(values.size()) != fields.size())
        throw EDatabaseError(QStringLiteral("%1: %2 key values given for %3 key fields")
                                 .arg(Name())
                                 .arg(values.size())
                                 .arg(fields.size()));
    keys.clear();
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i]->Calculated())
            throw EDatabaseError(
                QStringLiteral("%1: field '%2' is not stored and cannot be searched")
                    .arg(Name(), fields[i]->FieldName()));
        try {
            keys.push_back(fields[i]->DataOf(values[qsizetype(i)]));
        } catch (const Exception&) {
            // For example, a text that is no number, searched in an integer field. The search then
            // reports no match instead of an error.
            return false; // no stored value can equal it
        }
    }
    return true;
}

int TClientDataSet::FindRecord(const std::vector<TField*>& fields, const TDBRow& keys,
                               TLocateOptions options) {
    // Goes through the view from the start, so "first" means first in the current order and
    // filtered records are not found. Returns -1 when nothing matches.
    EnsureView();
    const bool ci = options.Contains(loCaseInsensitive);
    const bool partial = options.Contains(loPartialKey);
    for (size_t r = 0; r < fView.size(); ++r) {
        const TDBRow& row = fView[r]->Values;
        bool match = true;
        for (size_t i = 0; i < fields.size() && match; ++i) {
            const TDBValue& v = row[size_t(fields[i]->Index())];
            const TDBValue& k = keys[i];
            // Null matches only null, so searching for null finds the empty fields. Partial
            // comparison applies to texts only; other types must be equal even with loPartialKey.
            if (k.index() == 0 || v.index() == 0)
                match = k.index() == v.index();
            else if (partial && v.index() == 4 && k.index() == 4)
                match = std::get<QString>(v).startsWith(
                    std::get<QString>(k), ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
            else
                match = DB::CompareValues(v, k, ci) == 0;
        }
        if (match) return int(r);
    }
    return -1;
}

bool TClientDataSet::Locate(const QString& keyFields, const QVariant& keyValues,
                            TLocateOptions options) {
    CheckActive();
    CheckBrowseMode();
    const std::vector<TField*> fields = GetFieldList(keyFields);
    TDBRow keys;
    if (!KeyValues(fields, keyValues, keys)) return false;
    const int found = FindRecord(fields, keys, options);
    if (found < 0) return false;
    DoBeforeScroll();
    Moved(found, false, false);
    return true;
}

// Unlike Locate it posts nothing and fires no events, so it can be used while a record is being
// edited. It sees the stored values, not those in the edit buffer.
QVariant TClientDataSet::Lookup(const QString& keyFields, const QVariant& keyValues,
                                const QString& resultFields) {
    CheckActive();
    const std::vector<TField*> fields = GetFieldList(keyFields);
    const std::vector<TField*> results = GetFieldList(resultFields);
    for (const TField* f : results)
        if (f->Calculated())
            throw EDatabaseError(
                QStringLiteral("%1: field '%2' is not stored and cannot be looked up")
                    .arg(Name(), f->FieldName()));
    TDBRow keys;
    if (!KeyValues(fields, keyValues, keys)) return {};
    const int found = FindRecord(fields, keys, {});
    if (found < 0) return {};
    const TDBRow& row = fView[size_t(found)]->Values;
    if (results.size() == 1)
        return DB::ToVariant(results[0]->DataType(), row[size_t(results[0]->Index())]);
    QVariantList list;
    for (const TField* f : results)
        list << DB::ToVariant(f->DataType(), row[size_t(f->Index())]);
    return list;
}

bool TClientDataSet::LocateExpression(const QString& expression, TFilterOptions options) {
    CheckActive();
    // A parser of its own, so the filter in use is not touched; a bad expression raises before the
    // cursor moves.
    const TExprParser parser(fLayout, expression, options);
    EnsureView();
    for (size_t r = 0; r < fView.size(); ++r)
        if (parser.Evaluate(fView[r]->Values)) {
            SetCurrent(int(r));
            fBof = fEof = false;
            return true;
        }
    return false;
}

TBookmark TClientDataSet::GetBookmark() {
    CheckActive();
    // A new record gets its Id only in Post, so there is nothing yet to come back to.
    if (fState == dsInsert) return {};
    const TDBRecord* r = CurrentRecord();
    return {r ? r->Id : 0};
}

bool TClientDataSet::BookmarkValid(const TBookmark& bookmark) {
    if (!Active() || bookmark.IsNull()) return false;
    EnsureView();
    return std::any_of(fView.begin(), fView.end(),
                       [&](const TDBRecord* r) { return r->Id == bookmark.RecordId; });
}

void TClientDataSet::GotoBookmark(const TBookmark& bookmark) {
    CheckActive();
    CheckBrowseMode();
    EnsureView();
    for (size_t i = 0; i < fView.size(); ++i)
        if (fView[i]->Id == bookmark.RecordId && !bookmark.IsNull()) {
            DoBeforeScroll();
            Moved(int(i), false, false);
            return;
        }
    throw EDatabaseError(QStringLiteral("%1: Record not found").arg(Name()));
}

// ---------------------------------------------------------------------------
// Change log and optional parameters.

bool TClientDataSet::LogChanges() const {
    return fStore ? fStore->LogChanges : fLogChanges;
}

void TClientDataSet::SetLogChanges(bool value) {
    fLogChanges = value;
    // The switch belongs to the store and so applies to all cursors sharing it; fLogChanges
    // remembers it for stores this data set creates later.
    if (fStore) fStore->LogChanges = value;
}

int TClientDataSet::ChangeCount() const {
    return fStore ? int(fStore->Log.size()) : 0;
}

int TClientDataSet::SavePoint() const {
    CheckActive();
    return fStore->NextSeq;
}

void TClientDataSet::SetSavePoint(int value) {
    CheckActive();
    // The current NextSeq is allowed and undoes nothing; a larger number cannot have come from
    // SavePoint().
    if (value < 0 || value > fStore->NextSeq)
        throw EDatabaseError(QStringLiteral("%1: Invalid save point %2").arg(Name()).arg(value));
    Cancel();
    // Takes back the changes of all cursors on this store, not only those made through this one.
    fStore->UndoTo(value);
    EnsureView();
    fCalcValid = false;
    fBof = fBof || fView.empty();
    fEof = fEof || fView.empty();
    DataEvent(deDataSetChange);
}

void TClientDataSet::CancelUpdates() {
    // 0 lies below every sequence number, so all logged changes are undone.
    SetSavePoint(0);
}

void TClientDataSet::MergeChangeLog() {
    CheckActive();
    CheckBrowseMode();
    // Accepts the changes as they are: rows stay, but undoing is no longer possible and Delta()
    // becomes empty. The rows do not change, so neither does the version.
    fStore->Log.clear();
}

// Reduces the log to one net change per record. The first entry of a record shows its original
// state, the store its present one; steps in between do not matter. A price going from 5 to 6 to 7
// gives one modification from 5 to 7.
TDelta TClientDataSet::Delta() const {
    TDelta delta;
    if (!fStore) return delta;
    const TDataStore& s = *fStore;
    std::unordered_map<uint64_t, const TLogEntry*> first;
    std::vector<uint64_t> order;
    // Records appear in the order in which they were first changed.
    for (const TLogEntry& e : s.Log)
        if (first.emplace(e.RecordId, &e).second) order.push_back(e.RecordId);
    std::unordered_map<uint64_t, const TDBRecord*> current;
    for (const auto& r : s.Rows)
        if (first.count(r->Id)) current.emplace(r->Id, r.get());
    const int n = s.Defs.Count();
    auto variants = [&](const TDBRow& row) {
        QVariantList list;
        for (int f = 0; f < n; ++f)
            list << DB::ToVariant(s.Defs[f].DataType, row[size_t(f)]);
        return list;
    };
    for (uint64_t id : order) {
        const TLogEntry& e = *first[id];
        const auto it = current.find(id);
        const TDBRecord* now = it == current.end() ? nullptr : it->second;
        TDeltaRecord d;
        d.RecordId = id;
        if (e.Kind == ukInsert) {
            // Inserted and gone again: no net change, so nothing to report.
            if (!now) continue;
            d.UpdateKind = ukInsert;
            d.NewValues = variants(now->Values);
            d.NewValueAssigned.assign(size_t(n), true);
        } else {
            const TDBRow& original = e.Kind == ukModify ? e.Old : e.Removed->Values;
            d.OldValues = variants(original);
            if (now) {
                d.UpdateKind = ukModify;
                d.NewValueAssigned.assign(size_t(n), false);
                bool changed = false;
                for (int f = 0; f < n; ++f) {
                    const bool differs = !SameValue(original[size_t(f)], now->Values[size_t(f)]);
                    // Needed to tell a field set to null from an unchanged one, as both have an
                    // invalid value in NewValues.
                    d.NewValueAssigned[size_t(f)] = differs;
                    d.NewValues << (differs
                                        ? DB::ToVariant(s.Defs[f].DataType, now->Values[size_t(f)])
                                        : QVariant());
                    changed = changed || differs;
                }
                // The fields were changed back to their original values.
                if (!changed) continue;
            } else {
                d.UpdateKind = ukDelete;
            }
        }
        delta.Records.push_back(std::move(d));
    }
    for (const TOptionalParam& p : s.Params)
        if (p.IncludeInDelta) delta.Params.emplace_back(p.Name, p.Value);
    return delta;
}

void TClientDataSet::MergeDeltaRecord(uint64_t recordId) {
    CheckActive();
    // Drops the entries of one record, which then counts as unchanged, and leaves the others
    // pending. Undoing no longer affects that record.
    std::erase_if(fStore->Log, [recordId](const TLogEntry& e) { return e.RecordId == recordId; });
}

QVariant TClientDataSet::GetOptionalParam(const QString& name) const {
    CheckActive();
    for (const TOptionalParam& p : fStore->Params)
        if (p.Name.compare(name, Qt::CaseInsensitive) == 0) return p.Value;
    return {};
}

void TClientDataSet::SetOptionalParam(const QString& name, const QVariant& value,
                                      bool includeInDelta) {
    CheckActive();
    if (name.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("%1: an optional parameter needs a name").arg(Name()));
    // Converted before the list is searched, so a refused value leaves the parameter as it was.
    // Parameters are not logged, so undoing does not restore them.
    const QVariant v = ParamValue(value);
    for (TOptionalParam& p : fStore->Params)
        if (p.Name.compare(name, Qt::CaseInsensitive) == 0) {
            p.Value = v;
            p.IncludeInDelta = includeInDelta;
            return;
        }
    fStore->Params.push_back({name, v, includeInDelta});
}

// ---------------------------------------------------------------------------
// Files.

void TClientDataSet::LoadFromFile(const QString& fileName) {
    TMemoryStream stream;
    stream.LoadFromFile(fileName);
    LoadPacket(stream.Bytes(), fileName);
}

void TClientDataSet::LoadFromStream(TStream& stream) {
    // Reads from the current position to the end of the stream, so nothing may follow the packet.
    LoadPacket(stream.ReadBytes(stream.Size() - stream.Position()), QStringLiteral("(stream)"));
}

void TClientDataSet::SaveToFile(const QString& fileName, bool withChangeLog) {
    TMemoryStream stream(SavePacket(withChangeLog));
    stream.SaveToFile(fileName);
}

void TClientDataSet::SaveToStream(TStream& stream, bool withChangeLog) {
    stream.WriteBytes(SavePacket(withChangeLog));
}

QByteArray TClientDataSet::SavePacket(bool withChangeLog) {
    CheckActive();
    // A record being edited is posted first, so the file holds what the user sees.
    CheckBrowseMode();
    return WritePacket(*fStore, withChangeLog);
}

TFieldDefs TClientDataSet::ReadFieldDefs(const QString& fileName) {
    TMemoryStream stream;
    stream.LoadFromFile(fileName);
    TPacket packet;
    // The checksum of the whole file is verified by the constructor, but parameters and rows are
    // not decoded.
    TPacketReader(stream.Bytes(), fileName).ReadHeader(packet);
    return packet.Defs;
}

namespace {

// Numbers the packet's rows in the store and turns its stored change log
// into the store's, the deleted records taking numbers of their own.
std::vector<TLogEntry> TakeLog(TDataStore& s, TPacket& p) {
    // The index in this list is the record number used in the file. With 3 rows numbered 1 to 3
    // and one deleted record numbered 4, an entry for record 3 finds number 4. Must run before the
    // rows are moved out of the packet.
    std::vector<uint64_t> ids;
    ids.reserve(p.Rows.size() + p.Deleted);
    for (auto& record : p.Rows) {
        record->Id = s.NextId++;
        ids.push_back(record->Id);
    }
    for (uint32_t k = 0; k < p.Deleted; ++k)
        ids.push_back(s.NextId++);
    std::vector<TLogEntry> log;
    log.reserve(p.Log.size());
    for (TStoredLogEntry& stored : p.Log) {
        TLogEntry e;
        // Continues the store's numbering, so the loaded entries are in order and lie after those
        // of save points taken earlier.
        e.Seq = s.NextSeq++;
        e.Kind = stored.Kind;
        e.RecordId = ids[stored.Record];
        if (stored.Kind == ukModify) e.Old = std::move(stored.Values);
        if (stored.Kind == ukDelete) {
            e.Removed = std::make_unique<TDBRecord>();
            e.Removed->Id = e.RecordId;
            e.Removed->Values = std::move(stored.Values);
            e.Position = stored.Position;
        }
        log.push_back(std::move(e));
    }
    return log;
}

} // namespace

// Hands over rows and parameters without copying them; the source is left open and empty. Edits in
// progress on either side are dropped, and this table's own log is discarded because it describes
// rows that are being replaced.
void TClientDataSet::MoveDataFrom(TClientDataSet& source, bool withChangeLog) {
    CheckActive();
    source.CheckActive();
    if (source.fLayout != fLayout)
        throw EDatabaseError(
            QStringLiteral("%1: the fields of %2 differ").arg(Name(), source.Name()));
    // Two cursors on one store already show the same rows, and moving them onto themselves would
    // lose them.
    if (source.fStore == fStore) return;
    source.Cancel();
    Cancel();
    TDataStore& from = *source.fStore;
    TDataStore& s = *fStore;
    s.Log.clear();
    if (withChangeLog && !from.Log.empty()) {
        // The log names its records by number: renumber rows and log alike,
        // a deleted record taking a number of its own.
        std::unordered_map<uint64_t, uint64_t> ids;
        // Gives a new number on first sight of an old one and the same number afterwards: if row 7
        // becomes 101, each log entry for 7 also gets 101. New numbers are needed because both
        // stores count from 1 and theirs would overlap.
        const auto renumber = [&](uint64_t id) {
            const auto [it, fresh] = ids.try_emplace(id, 0);
            if (fresh) it->second = s.NextId++;
            return it->second;
        };
        for (auto& record : from.Rows)
            record->Id = renumber(record->Id);
        for (TLogEntry& e : from.Log) {
            e.Seq = s.NextSeq++;
            e.RecordId = renumber(e.RecordId);
            if (e.Removed) e.Removed->Id = e.RecordId;
        }
        s.Log = std::move(from.Log);
    } else {
        for (auto& record : from.Rows)
            record->Id = s.NextId++;
    }
    s.Rows = std::move(from.Rows);
    from.Rows.clear();
    from.Log.clear();
    s.Params = std::move(from.Params);
    from.Params.clear();
    ++from.Version;
    ++s.Version;
    // Done at once, because the old view points to records that now belong to the other store.
    source.RebuildView();
    source.fBof = source.fEof = true;
    source.DataEvent(deDataSetChange);
    RebuildView();
    SetCurrent(0);
    fBof = true;
    fEof = fView.empty();
    DataEvent(deDataSetChange);
}

void TClientDataSet::LoadPacket(const QByteArray& bytes, const QString& source) {
    TPacket p;
    {
        TPacketReader reader(bytes, source);
        reader.ReadHeader(p);
        reader.ReadBody(p);
    }
    // With a declared layout the file has to fit the program. Fields are matched by name and may
    // stand in another order; a text size may be smaller than declared, and fields unknown here
    // are dropped.
    if (fDeclared) {
        const int n = fLayout.Count();
        std::vector<int> map(static_cast<size_t>(n));
        bool identity = p.Defs.Count() == n;
        for (int i = 0; i < n; ++i) {
            const TFieldDef& want = fLayout[i];
            const int j = p.Defs.IndexOf(want.Name);
            if (j < 0) FileError(source, QStringLiteral("has no field '%1'").arg(want.Name));
            const TFieldDef& have = p.Defs[j];
            if (have.DataType != want.DataType)
                FileError(source, QStringLiteral("holds field '%1' as %2 where %3 is expected")
                                      .arg(want.Name, DB::TypeName(have.DataType),
                                           DB::TypeName(want.DataType)));
            if (have.Size > want.Size)
                FileError(source,
                          QStringLiteral("holds field '%1' with size %2 where at most %3 fits")
                              .arg(want.Name)
                              .arg(have.Size)
                              .arg(want.Size));
            // For the layout A, B and a file with B, X, A the map is 2, 0: A comes from column 2,
            // B from column 0, and X is not used.
            map[size_t(i)] = j;
            identity = identity && i == j;
        }
        if (!identity) {
            const auto remap = [&](TDBRow& row) {
                TDBRow values(static_cast<size_t>(n));
                for (int i = 0; i < n; ++i)
                    values[size_t(i)] = std::move(row[size_t(map[size_t(i)])]);
                row = std::move(values);
            };
            for (auto& record : p.Rows)
                remap(record->Values);
            for (TStoredLogEntry& e : p.Log)
                if (e.Kind != ukInsert) remap(e.Values);
        }
        Cancel();
        const bool wasActive = Active();
        if (!fStore) {
            auto store = std::make_shared<TDataStore>();
            store->Defs = fLayout;
            store->LogChanges = fLogChanges;
            Attach(std::move(store));
        }
        // An open data set keeps its store and has the content replaced, so cursors cloned from it
        // show the loaded rows too.
        TDataStore& s = *fStore;
        // Numbers the packet's records, so it has to come before they are moved on the next line.
        s.Log = TakeLog(s, p);
        s.Rows = std::move(p.Rows);
        s.Params = std::move(p.Params);
        ++s.Version;
        if (!wasActive) {
            OpenCursor();
            return;
        }
        RebuildView();
        SetCurrent(0);
        fBof = true;
        fEof = fView.empty();
        DataEvent(deDataSetChange);
        return;
    }

    for (const TFieldDef& def : p.Defs)
        if (TField* f = FindField(def.Name); f && f->Calculated())
            FileError(
                source,
                QStringLiteral("holds a field '%1' that is a calculated field here").arg(def.Name));
    // A trial run whose result is dropped: it raises if order, filter or master do not fit the
    // file's fields, while the old data is still open.
    Bind(p.Defs, Settings());
    Close();
    FieldDefs().Assign(p.Defs);
    CreateFields();
    fLayout = p.Defs;
    // A new store, since the fields may differ; cursors that shared the former one keep it with
    // its rows.
    auto store = std::make_shared<TDataStore>();
    store->Defs = p.Defs;
    store->LogChanges = fLogChanges;
    store->Log = TakeLog(*store, p);
    store->Rows = std::move(p.Rows);
    store->Params = std::move(p.Params);
    Attach(std::move(store));
    OpenCursor();
}

namespace DBClient {

// Finds an existing file even if its name differs in case, which matters on file systems that
// distinguish it. The exact name wins, then the first match in name order; if there is none, the
// exact path is returned, so it can serve to create the file.
QString TableFileName(const QString& folder, const QString& name) {
    const QDir dir(folder);
    const QString exact = dir.filePath(name);
    if (QFileInfo::exists(exact)) return exact;
    const QStringList entries =
        dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    return exact;
}

} // namespace DBClient
