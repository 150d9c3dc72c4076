/*
 * Checks that client data sets survive being written to a table file or stream and read back, and
 * that a damaged file is refused while the open table keeps its contents. Tables are built in
 * memory, turned into bytes by Bytes and read by LoadBytes; the damage tests alter such bytes,
 * often refit the checksum with WithCrc, and compare the text that ErrorOf returns. BuildValves
 * and the stored three-valves file describe the same table, so the byte offsets used here hold
 * only while both keep their layout. Tests share no data set, and those that write files work in a
 * temporary folder of their own.
 */
#include "FluvonTestPaths.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Streams.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <bit>
#include <cfloat>
#include <gtest/gtest.h>
#include <zlib.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace DBClientFileTest {

namespace {

// The ü lies outside ASCII but inside Latin-1, so the word exercises the 8-bit text fields as well
// as the wide ones. Its 11 characters fit the declared sizes 20 and 30.
const QString cFlussigkeit = QString::fromUtf8("Flüssigkeit");

// Every stored type, a calculated field, and the check-out parameter.
void DeclareAllTypes(TClientDataSet& ds) {
    ds.FieldDefs().Add("Id", ftInteger);
    ds.FieldDefs().Add("Small", ftSmallint);
    ds.FieldDefs().Add("Value", ftFloat);
    ds.FieldDefs().Add("Flag", ftBoolean);
    ds.FieldDefs().Add("Modified", ftDate);
    ds.FieldDefs().Add("NameA", ftString, 30);
    ds.FieldDefs().Add("NameW", ftWideString, 30);
    ds.FieldDefs().Add("Info", ftMemo);
    ds.FieldDefs().Add("InfoW", ftWideMemo);
    ds.AddCalcField("Caption", ftWideString, 40);
    // The handler works on the data set passed to it and captures nothing, so the same function
    // can declare both the source and the target of a round trip. Row 1 gets the caption "#1".
    ds.OnCalcFields = [](TDataSet& d) {
        d.FieldByName("Caption")->SetAsString("#" + d.FieldByName("Id")->AsString());
    };
    ds.CreateDataSet();
}

// Doubles that a detour through decimal text or a careless comparison would spoil: 0.1 + 0.2 is
// not the double nearest to 0.3, 1/3 has no finite binary form, -0.0 differs from 0.0 in its sign
// bit alone, and DBL_MIN / 4 is subnormal.
const double cValues[] = {0.1 + 0.2, 1.0 / 3.0, -0.0, DBL_MIN / 4, 1e308, -123456.789e-12};

// Adds one row for each entry of cValues, six in all, and a seventh that stays null. The
// round-trip test recomputes the expected values from the same index, so a change to a formula
// here must be made there too.
void FillAllTypes(TClientDataSet& ds) {
    for (int i = 0; i < int(std::size(cValues)); ++i) {
        ds.Append();
        ds.FieldByName("Id")->SetAsInteger(i + 1);
        // Starts at the lowest value of a signed 16-bit integer; the six rows hold -32768 to
        // -32763.
        ds.FieldByName("Small")->SetAsInteger(-32768 + i);
        ds.FieldByName("Value")->SetAsFloat(cValues[i]);
        ds.FieldByName("Flag")->SetAsBoolean(i % 2 == 0);
        // Begins on a leap day and runs over the end of the month: row 1 holds 29 February, row 2
        // holds 1 March and row 6 holds 5 March 2024.
        ds.FieldByName("Modified")->SetValue(QDate(2024, 2, 29).addDays(i));
        ds.FieldByName("NameA")->SetAsString(cFlussigkeit);
        // Ω is not in Latin-1, so this text goes into the wide field and not into NameA.
        ds.FieldByName("NameW")->SetAsString(cFlussigkeit + QString::fromUtf8(" Ω"));
        ds.FieldByName("Info")->SetAsString(QString::fromUtf8("Zeile 1\r\nZeile 2 € ä"));
        // Memo fields are declared without a size, so a text far longer than the sized fields
        // allow has to come back whole.
        ds.FieldByName("InfoW")->SetAsString(QString(5000, u'w'));
        ds.Post();
    }
    ds.Append(); // a row of nulls
    ds.Post();
    ds.SetOptionalParam("CHECKED_OUT", 1);
}

// Saves without asking for the change log, so pending changes appear merged into the rows. Two
// tables with equal content but different histories can therefore give the same bytes.
QByteArray Bytes(TClientDataSet& ds) {
    TMemoryStream m;
    ds.SaveToStream(m);
    return m.Bytes();
}

// Builds a new stream for each call, so reading starts at the first byte. Errors from the load
// pass to the caller, which is what ErrorOf relies on.
void LoadBytes(TClientDataSet& ds, const QByteArray& bytes) {
    TMemoryStream m(bytes);
    ds.LoadFromStream(m);
}

// Turns a refusal into comparable text. Only EDatabaseError is caught; another exception type
// passes through to the caller. The marker "<no error>" stands for a call that returned normally,
// so tests that don't care about the wording compare against it.
QString ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const EDatabaseError& e) {
        return e.Message();
    }
    return QStringLiteral("<no error>");
}

// The fixture's table: three valves.
void BuildValves(TClientDataSet& ds) {
    ds.SetName("Valves");
    // Names, order, types and sizes must match the stored fixture, because its bytes are compared
    // with the output for this table. The spelling counts as well: VALVEID is in capitals in the
    // file.
    ds.FieldDefs().Add("VALVEID", ftInteger);
    ds.FieldDefs().Add("Name", ftWideString, 20);
    ds.FieldDefs().Add("Seat", ftFloat);
    ds.FieldDefs().Add("Flag", ftString, 1);
    ds.CreateDataSet();
    const struct {
        int id;
        const char* name;
        double seat;
        const char* flag;
    } rows[] = {{1, "Kugelhahn", 12.5, "U"}, {2, "Klappe", 80, ""}, {3, "Ventil", 0.25, "U"}};
    for (const auto& r : rows) {
        ds.Append();
        ds.FieldByName("VALVEID")->SetAsInteger(r.id);
        ds.FieldByName("Name")->SetAsString(QString::fromUtf8(r.name));
        ds.FieldByName("Seat")->SetAsFloat(r.seat);
        // An empty string in the list means that the field is left unset, so row 2 has a null Flag
        // rather than an empty text.
        if (*r.flag) ds.FieldByName("Flag")->SetAsString(r.flag);
        ds.Post();
    }
    ds.SetOptionalParam("CHECKED_OUT", 0);
}

// The path is joined by the compiler from adjacent literals, so FLUVON_TEST_DATA has to be a
// string literal. EXPECT is used because the ASSERT macros need a function returning void; after a
// failed open the test goes on with whatever readAll returns.
QByteArray Fixture() {
    QFile f(QStringLiteral(FLUVON_TEST_DATA "/three-valves.CDS"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// Replaces the checksum so that only the structure checks can find a fault.
QByteArray WithCrc(QByteArray bytes) {
    // The last four bytes hold the CRC-32 of everything before them, in little-endian order. The
    // input needs at least four bytes, or the unsigned length would wrap around; callers that cut
    // a file append four placeholder bytes to be overwritten. The array is taken by value, so the
    // caller's copy stays as it was.
    const size_t n = size_t(bytes.size()) - 4;
    const uint32_t crc = uint32_t(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.constData()), n));
    qToLittleEndian(crc, bytes.data() + n);
    return bytes;
}

// A table with other rows, to see that a refused file changes nothing.
struct Previous {
    TClientDataSet ds;
    Previous() {
        BuildValves(ds);
        // Leaves the cursor on row 3, away from the first row where a finished load would put it.
        ds.Last();
    }
    // Reads Name at the current row without moving, so it checks the cursor position along with
    // the rows. The ASSERT leaves just this method, not the test that called it.
    void ExpectUnchanged() {
        ASSERT_TRUE(ds.Active());
        EXPECT_EQ(ds.RecordCount(), 3);
        EXPECT_EQ(ds.FieldByName("Name")->AsString(), "Ventil");
        EXPECT_EQ(ds.GetOptionalParam("CHECKED_OUT"), QVariant(0));
    }
};

} // namespace

// Source and target are declared alike, so the calculated field exists on both sides although the
// file doesn't carry it. Reading, undamaged values and a byte-for-byte second save are checked in
// turn.
TEST(ClientDataSetFile, RoundTripKeepsEveryTypeNullsAndTheCheckOutFlag) {
    QTemporaryDir dir;
    const QString file = dir.filePath("AllTypes.CDS");
    TClientDataSet source;
    DeclareAllTypes(source);
    FillAllTypes(source);
    source.SaveToFile(file);

    // The calculated field is neither stored nor counted.
    const TFieldDefs stored = TClientDataSet::ReadFieldDefs(file);
    EXPECT_EQ(stored.Count(), 9);
    EXPECT_EQ(stored.IndexOf("Caption"), -1);
    EXPECT_EQ(source.FieldCount(), 9);
    EXPECT_EQ(source.AllFields().size(), 10u);

    TClientDataSet back;
    DeclareAllTypes(back);
    back.LoadFromFile(file);
    ASSERT_EQ(back.RecordCount(), int(std::size(cValues)) + 1);
    // The parameter was set as CHECKED_OUT, so finding it in small letters shows that its name
    // ignores case.
    EXPECT_EQ(back.GetOptionalParam("checked_out"), QVariant(1));
    for (int i = 0; i < int(std::size(cValues)); ++i) {
        back.SetRecNo(i + 1);
        // Compares bit patterns because == treats -0.0 and 0.0 as equal and would miss a lost
        // sign.
        EXPECT_EQ(std::bit_cast<uint64_t>(back.FieldByName("Value")->AsFloat()),
                  std::bit_cast<uint64_t>(cValues[i]));
        EXPECT_EQ(back.FieldByName("Small")->AsInteger(), -32768 + i);
        EXPECT_EQ(back.FieldByName("Flag")->AsBoolean(), i % 2 == 0);
        EXPECT_EQ(back.FieldByName("Modified")->Value(), QVariant(QDate(2024, 2, 29).addDays(i)));
        EXPECT_EQ(back.FieldByName("NameA")->AsString(), cFlussigkeit);
        EXPECT_EQ(back.FieldByName("NameW")->AsString(), cFlussigkeit + QString::fromUtf8(" Ω"));
        EXPECT_EQ(back.FieldByName("Info")->AsString(),
                  QString::fromUtf8("Zeile 1\r\nZeile 2 € ä"));
        EXPECT_EQ(back.FieldByName("InfoW")->AsString(), QString(5000, u'w'));
        EXPECT_EQ(back.FieldByName("Caption")->AsString(), "#" + QString::number(i + 1));
    }
    back.Last();
    // FieldCount covers the nine stored fields and leaves out Caption, whose handler gives at
    // least "#" even when Id is null.
    for (int f = 0; f < back.FieldCount(); ++f)
        EXPECT_TRUE(back.Fields(f)->IsNull()) << f;
    // Loaded rows count as the unchanged state, while the source still has its own appends
    // pending.
    EXPECT_EQ(back.ChangeCount(), 0);
    // The file written again is the same file.
    EXPECT_EQ(Bytes(back), Bytes(source));
}

TEST(ClientDataSetFile, WriterOutputMatchesTheStoredFixture) {
    TClientDataSet ds;
    BuildValves(ds);
    // Fixes the format down to the byte: a change in the writer that its own reader would accept
    // still fails here, where files already stored would be affected.
    EXPECT_EQ(Bytes(ds), Fixture());
    TClientDataSet scratch;
    LoadBytes(scratch, Fixture());
    EXPECT_EQ(scratch.RecordCount(), 3);
    EXPECT_TRUE(scratch.Locate("Name", "Klappe"));
    EXPECT_TRUE(scratch.FieldByName("Flag")->IsNull());
}

TEST(ClientDataSetFile, EveryTruncationIsRefusedAndTheTableKeepsItsRows) {
    const QByteArray good = Fixture();
    Previous prev;
    // Runs from the empty file to one byte short of the whole. Each attempt goes to the same open
    // table, so a partial load would also show in the next check.
    for (qsizetype n = 0; n < good.size(); ++n) {
        const QString error = ErrorOf([&] { LoadBytes(prev.ds, good.left(n)); });
        EXPECT_TRUE(error.startsWith("Table file \"(stream)\" "))
            << n << ": " << error.toStdString();
        prev.ExpectUnchanged();
    }
    // Truncated files whose checksum was made to fit are caught by the structure.
    for (qsizetype n = 28; n < good.size() - 4; ++n) {
        const QString error =
            ErrorOf([&] { LoadBytes(prev.ds, WithCrc(good.left(n) + QByteArray(4, 0))); });
        EXPECT_NE(error, "<no error>") << n;
        prev.ExpectUnchanged();
    }
}

TEST(ClientDataSetFile, FlippedBytesAndWrongChecksumsAreRefused) {
    const QByteArray good = Fixture();
    Previous prev;
    for (qsizetype i = 0; i < good.size(); ++i) {
        QByteArray bad = good;
        // Flips a single bit, which a CRC-32 is sure to detect wherever it falls, including in the
        // stored checksum itself.
        bad[i] = char(bad[i] ^ 0x10);
        EXPECT_NE(ErrorOf([&] { LoadBytes(prev.ds, bad); }), "<no error>") << i;
    }
    QByteArray wrongCrc = good;
    wrongCrc[wrongCrc.size() - 1] = char(wrongCrc[wrongCrc.size() - 1] + 1);
    EXPECT_EQ(ErrorOf([&] { LoadBytes(prev.ds, wrongCrc); }),
              "Table file \"(stream)\" is damaged: its checksum does not match its content");
    // A foreign file gets its own message and not the one about the checksum, so its beginning has
    // to be judged first.
    EXPECT_EQ(ErrorOf([&] { LoadBytes(prev.ds, "PK\x03\x04 not a table"); }),
              "Table file \"(stream)\" is not a table file of this program");
    prev.ExpectUnchanged();
}

TEST(ClientDataSetFile, CountsAndValuesAreCheckedAgainstTheFile) {
    const QByteArray good = Fixture();
    Previous prev;
    // Header 16 bytes; fields VALVEID at 16 (its type at 32), Name at 38,
    // Seat at 54 (its name at 56), Flag at 70; parameters at 86; rows at 124.
    const qsizetype rowCountAt = 120;
    // Guards the offsets below: if the fixture's layout moves, the test stops here instead of
    // damaging the wrong bytes.
    ASSERT_EQ(qFromLittleEndian<uint32_t>(good.constData() + rowCountAt), 3u);
    struct Case {
        const char* what;
        qsizetype at;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"row count past the end", rowCountAt, QByteArray("\xFF\xFF\x00\x00", 4),
         "declares 65535 rows, more than it holds"},
        {"one row more than written", rowCountAt, QByteArray("\x04\x00\x00\x00", 4),
         "ends inside row 4"},
        {"newer version", 8, QByteArray("\x02\x00", 2),
         "has format version 2; this program reads versions 1 to 1"},
        {"field count past the end", 12, QByteArray("\x00\x00\x01\x00", 4),
         "declares 65536 fields, more than it holds"},
        {"unknown field type", 32, QByteArray("\x09", 1),
         "gives field 'VALVEID' an unknown type (9, 0)"},
        {"wide integer", 33, QByteArray("\x01", 1), "gives field 'VALVEID' an unknown type (2, 1)"},
        {"integer with a size", 34, QByteArray("\x05", 1),
         "gives field 'VALVEID' an invalid size (5)"},
        {"duplicate name", 56, QByteArray("N\0A\0M\0E\0", 8), "holds the field name 'NAME' twice"},
        {"text longer than its field", rowCountAt + 4 + 1 + 4, QByteArray("\x15\x00\x00\x00", 4),
         "holds in row 1 a text of 21 characters in field 'Name' of size 20"},
        {"null flags of missing fields", rowCountAt + 4, QByteArray("\xF0", 1),
         "has invalid null flags in row 1"},
    };
    for (const Case& c : cases) {
        QByteArray bad = good;
        // Each patch replaces as many bytes as it brings, which keeps the other offsets valid.
        bad.replace(c.at, c.bytes.size(), c.bytes);
        EXPECT_EQ(ErrorOf([&] { LoadBytes(prev.ds, WithCrc(bad)); }),
                  QString("Table file \"(stream)\" ") + c.message)
            << c.what;
        prev.ExpectUnchanged();
    }
    EXPECT_EQ(ErrorOf([&] {
                  LoadBytes(prev.ds, WithCrc(good.left(good.size() - 4) + "xx" + QByteArray(4, 0)));
              }),
              "Table file \"(stream)\" has 2 bytes after its last row");
}

TEST(ClientDataSetFile, DeclaredLayoutTakesColumnsByNameIgnoringCase) {
    TClientDataSet ds;
    ds.FieldDefs().Add("Flag", ftString, 1);
    ds.FieldDefs().Add("ValveId", ftInteger);
    ds.FieldDefs().Add("name", ftWideString, 40);
    TField* valveId = nullptr;
    ds.CreateDataSet();
    valveId = ds.FieldByName("ValveId");
    // Calling CreateDataSet first is what makes the layout binding. The file's columns are then
    // matched to it, and pointers to its fields stay usable after the load.
    LoadBytes(ds, Fixture()); // VALVEID, Name, Seat, Flag: reordered, Seat dropped
    EXPECT_EQ(ds.FieldCount(), 3);
    EXPECT_EQ(ds.FieldByName("ValveId"), valveId); // the declared fields stay
    EXPECT_EQ(ds.FindField("Seat"), nullptr);
    ds.Last();
    EXPECT_EQ(valveId->AsInteger(), 3);
    EXPECT_EQ(ds.FieldByName("name")->AsString(), "Ventil");
    EXPECT_EQ(ds.FieldByName("Flag")->AsString(), "U");
    EXPECT_EQ(ds.GetOptionalParam("CHECKED_OUT"), QVariant(0));

    TClientDataSet missing;
    missing.FieldDefs().Add("ValveId", ftInteger);
    missing.FieldDefs().Add("Caption", ftWideString, 20);
    missing.CreateDataSet();
    EXPECT_EQ(ErrorOf([&] { LoadBytes(missing, Fixture()); }),
              "Table file \"(stream)\" has no field 'Caption'");
    TClientDataSet eightBit;
    // The type decides, not the content: the names in the fixture are plain ASCII and would fit an
    // 8-bit field, yet the load is refused.
    eightBit.FieldDefs().Add("Name", ftString, 20);
    eightBit.CreateDataSet();
    EXPECT_EQ(ErrorOf([&] { LoadBytes(eightBit, Fixture()); }),
              "Table file \"(stream)\" holds field 'Name' as WideString where String is expected");
    TClientDataSet narrow;
    // The declared sizes are compared, not the texts. The longest name, Kugelhahn, has 9
    // characters and would fit in 10, but the file allows 20.
    narrow.FieldDefs().Add("Name", ftWideString, 10);
    narrow.CreateDataSet();
    EXPECT_EQ(ErrorOf([&] { LoadBytes(narrow, Fixture()); }),
              "Table file \"(stream)\" holds field 'Name' with size 20 where at most 10 fits");
    EXPECT_TRUE(narrow.IsEmpty());
}

TEST(ClientDataSetFile, ScratchTableTakesTheFileFieldsAndStoredTypesReadWithoutRows) {
    QTemporaryDir dir;
    QFile::copy(QStringLiteral(FLUVON_TEST_DATA "/three-valves.CDS"), dir.filePath("Valves.CDS"));
    const TFieldDefs defs = TClientDataSet::ReadFieldDefs(dir.filePath("Valves.CDS"));
    ASSERT_EQ(defs.Count(), 4);
    EXPECT_EQ(defs[1].Name, "Name");
    EXPECT_TRUE(DB::IsWideType(defs[1].DataType));
    EXPECT_FALSE(DB::IsWideType(defs[3].DataType));
    EXPECT_EQ(defs[3].DataType, ftString);
    EXPECT_EQ(defs[3].Size, 1);

    TClientDataSet scratch;
    scratch.FieldDefs().Add("Other", ftInteger); // not declared: replaced by the file's
    scratch.LoadFromFile(dir.filePath("Valves.CDS"));
    EXPECT_EQ(scratch.FieldDefs(), defs);
    EXPECT_EQ(scratch.FieldCount(), 4);
    EXPECT_EQ(scratch.FindField("Other"), nullptr);
    // A load leaves the cursor on the first row, whose seat is 12.5.
    EXPECT_EQ(scratch.FieldByName("seat")->AsFloat(), 12.5);

    EXPECT_THROW(TClientDataSet::ReadFieldDefs(dir.filePath("Missing.CDS")), EFOpenError);
    EXPECT_THROW(scratch.LoadFromFile(dir.filePath("Missing.CDS")), EFOpenError);
    EXPECT_EQ(scratch.RecordCount(), 3);
}

TEST(ClientDataSetFile, SavingReplacesTheFileWholeAndPostsThePendingEdit) {
    QTemporaryDir dir;
    const QString file = dir.filePath("Valves.CDS");
    TClientDataSet ds;
    BuildValves(ds);
    ds.SaveToFile(file);
    ds.First();
    ds.Edit();
    ds.FieldByName("Name")->SetAsString("Neu");
    // Saves while the table is still in edit state, so the new name reaches the file only if the
    // save posts it first.
    ds.SaveToFile(file);
    EXPECT_EQ(ds.State(), dsBrowse);
    TClientDataSet back;
    back.LoadFromFile(file);
    EXPECT_EQ(back.FieldByName("Name")->AsString(), "Neu");
    // The file must be alone in the folder, so a helper file made while saving may not be left
    // behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Valves.CDS"});
    EXPECT_THROW(ds.SaveToFile(dir.filePath("no/such/folder/x.CDS")), EFCreateError);
    TClientDataSet closed;
    EXPECT_THROW(closed.SaveToFile(file), EDatabaseError);
}

TEST(ClientDataSetFile, TableFileNameKeepsTheSpellingOfAnExistingFile) {
    QTemporaryDir dir;
    QFile f(dir.filePath("FluvonLanguages.CDS"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Opening for writing is enough to create the file; it stays empty, as the lookup depends on
    // its name and not its content.
    f.close();
    EXPECT_EQ(DBClient::TableFileName(dir.path(), "FLUVONLanguages.CDS"),
              dir.filePath("FluvonLanguages.CDS"));
    EXPECT_EQ(DBClient::TableFileName(dir.path() + "/", "fluvonlanguages.cds"),
              dir.filePath("FluvonLanguages.CDS"));
    // With no match in the folder, the requested spelling is kept.
    EXPECT_EQ(DBClient::TableFileName(dir.path(), "New.CDS"), dir.filePath("New.CDS"));
}

TEST(ClientDataSetFile, LoadingADeclaredTableReachesItsClones) {
    TClientDataSet ds;
    ds.FieldDefs().Add("VALVEID", ftInteger);
    ds.FieldDefs().Add("Name", ftWideString, 20);
    ds.CreateDataSet();
    TClientDataSet clone;
    // The clone is taken while the table is empty, so the three rows it shows later can come only
    // from the load. Being declared after ds, it is also destroyed before it.
    clone.CloneCursor(&ds, true);
    EXPECT_TRUE(clone.IsEmpty());
    LoadBytes(ds, Fixture());
    EXPECT_EQ(clone.RecordCount(), 3);
    clone.Last();
    EXPECT_EQ(clone.FieldByName("Name")->AsString(), "Ventil");
}

namespace {

// The fixture's valves with pending changes of every kind: a modified row, a
// row modified and then deleted, an inserted row changed afterwards, an
// inserted row deleted again, and a modification undone to a save point.
void ChangeValves(TClientDataSet& ds) {
    // The load sets the starting point with no pending changes. Up to the save point seven steps
    // follow: rows 1 and 2 modified, 2 deleted, 4 inserted and modified, 5 inserted and deleted.
    // The damage test expects this same count of seven in the log.
    LoadBytes(ds, Fixture());
    ASSERT_TRUE(ds.Locate("VALVEID", 1));
    ds.Edit();
    ds.FieldByName("Name")->SetAsString("Kugelhahn DN50");
    ds.FieldByName("Flag")->Clear();
    ds.Post();
    ASSERT_TRUE(ds.Locate("VALVEID", 2));
    ds.Edit();
    ds.FieldByName("Seat")->SetAsFloat(81);
    ds.Post();
    ds.Delete();
    ds.Append();
    ds.FieldByName("VALVEID")->SetAsInteger(4);
    ds.FieldByName("Name")->SetAsString(cFlussigkeit);
    ds.Post();
    ds.Edit();
    ds.FieldByName("Seat")->SetAsFloat(0.5);
    ds.Post();
    ds.Append();
    ds.FieldByName("VALVEID")->SetAsInteger(5);
    ds.Post();
    ds.Delete();
    const int point = ds.SavePoint();
    ASSERT_TRUE(ds.Locate("VALVEID", 3));
    ds.Edit();
    ds.FieldByName("Name")->SetAsString("verworfen");
    ds.Post();
    // Drops the change to row 3, so neither the log nor the delta may mention it.
    ds.SetSavePoint(point);
}

// Gives one line per delta record: the update kind as a number, the old values, then the new ones.
// Nulls become "-", so they can be told from empty texts.
QString DeltaText(const TClientDataSet& ds) {
    QStringList lines;
    for (const TDeltaRecord& r : ds.Delta().Records) {
        QStringList old, now;
        for (const QVariant& v : r.OldValues)
            old << (v.isNull() ? "-" : v.toString());
        for (const QVariant& v : r.NewValues)
            now << (v.isNull() ? "-" : v.toString());
        lines << QString::number(int(r.UpdateKind)) + ": " + old.join(',') + " > " + now.join(',');
    }
    return lines.join('\n');
}

// Walks the table in its current order and leaves the cursor at the end, so a caller that needs a
// certain row has to move there again.
QString RowsText(TClientDataSet& ds) {
    QStringList rows;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QStringList v;
        for (int f = 0; f < ds.FieldCount(); ++f)
            v << (ds.Fields(f)->IsNull() ? "-" : ds.Fields(f)->AsString());
        rows << v.join(',');
    }
    return rows.join('\n');
}

} // namespace

TEST(ClientDataSetFile, PendingChangesTravelInTheFileOnlyWhenAsked) {
    TClientDataSet ds;
    ChangeValves(ds);
    // Seven logged steps shrink to three net changes: the two steps on row 4 become one insert,
    // and row 5, inserted and deleted again, vanishes.
    ASSERT_EQ(ds.Delta().Records.size(), 3u); // modify 1, delete 2, insert 4
    TMemoryStream merged, kept;
    ds.SaveToStream(merged);
    ds.SaveToStream(kept, true);
    // Byte 10 of the header tells whether a change log follows the rows.
    EXPECT_EQ(merged.Bytes()[10], 0);
    EXPECT_EQ(kept.Bytes()[10], 1);

    // Without pending changes both files are the file of old.
    TClientDataSet plain;
    LoadBytes(plain, Fixture());
    TMemoryStream again;
    plain.SaveToStream(again, true);
    EXPECT_EQ(again.Bytes(), Fixture());

    // The file without the log reads as the merged table.
    TClientDataSet fromMerged;
    LoadBytes(fromMerged, merged.Bytes());
    EXPECT_EQ(fromMerged.ChangeCount(), 0);
    EXPECT_EQ(RowsText(fromMerged), RowsText(ds));

    // The log comes back whole: the same delta, the same undo, and written
    // again it is the same file.
    TClientDataSet back;
    LoadBytes(back, kept.Bytes());
    EXPECT_EQ(back.ChangeCount(), ds.ChangeCount());
    EXPECT_EQ(DeltaText(back), DeltaText(ds));
    EXPECT_EQ(RowsText(back), RowsText(ds));
    TMemoryStream rewritten;
    back.SaveToStream(rewritten, true);
    EXPECT_EQ(rewritten.Bytes(), kept.Bytes());
    back.CancelUpdates();
    TClientDataSet original;
    LoadBytes(original, Fixture());
    // RowsText keeps the row order, so the deleted row 2 has to return to its old place between 1
    // and 3.
    EXPECT_EQ(RowsText(back), RowsText(original));

    // A declared layout in another order takes the logged values by name too.
    TClientDataSet declared;
    declared.FieldDefs().Add("Flag", ftString, 1);
    declared.FieldDefs().Add("Name", ftWideString, 20);
    declared.FieldDefs().Add("VALVEID", ftInteger);
    declared.CreateDataSet();
    LoadBytes(declared, kept.Bytes());
    // Seat is missing from this layout, yet the three net changes remain.
    ASSERT_EQ(declared.Delta().Records.size(), 3u);
    EXPECT_EQ(declared.Delta().Records[0].OldValues,
              (QVariantList{QVariant("U"), QVariant("Kugelhahn"), QVariant(1)}));
    declared.CancelUpdates();
    EXPECT_EQ(RowsText(declared), "U,Kugelhahn,1\n-,Klappe,2\nU,Ventil,3");
}

TEST(ClientDataSetFile, ADamagedChangeLogIsRefusedAndTheTableKeepsItsRows) {
    TClientDataSet ds;
    ChangeValves(ds);
    TMemoryStream merged, kept;
    ds.SaveToStream(merged);
    ds.SaveToStream(kept, true);
    const QByteArray good = kept.Bytes();
    // The log starts where the merged file has its checksum: its entry count,
    // then the first entry's kind and record.
    const qsizetype logAt = merged.Bytes().size() - 4;
    ASSERT_EQ(qFromLittleEndian<uint32_t>(good.constData() + logAt), 7u);
    ASSERT_EQ(good[logAt + 4], 2); // a modification
    Previous prev;

    for (qsizetype i = logAt; i < good.size(); ++i) {
        QByteArray bad = good;
        bad[i] = char(bad[i] ^ 0x10);
        EXPECT_NE(ErrorOf([&] { LoadBytes(prev.ds, bad); }), "<no error>") << i;
    }
    // With a fitting checksum, a cut inside the log has to be found while its entries are read.
    for (qsizetype n = logAt; n < good.size() - 4; ++n)
        EXPECT_NE(ErrorOf([&] { LoadBytes(prev.ds, WithCrc(good.left(n) + QByteArray(4, 0))); }),
                  "<no error>")
            << n;

    const struct {
        const char* what;
        qsizetype at;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"no entries", logAt, QByteArray("\0\0\0\0", 4),
         "is marked as holding changes but holds none"},
        {"unknown kind", logAt + 4, QByteArray("\x07", 1),
         "has an unknown kind of change in change 1"},
        {"unknown record", logAt + 5, QByteArray("\x09\0\0\0", 4),
         "refers to an unknown record in change 1"},
        {"unknown header flag", 10, QByteArray("\x03", 1), "has unknown header flags"},
    };
    for (const auto& c : cases) {
        QByteArray bad = good;
        bad.replace(c.at, c.bytes.size(), c.bytes);
        EXPECT_EQ(ErrorOf([&] { LoadBytes(prev.ds, WithCrc(bad)); }),
                  QString("Table file \"(stream)\" ") + c.message)
            << c.what;
    }
    // A file marked as holding changes that holds none after its rows.
    QByteArray marked = merged.Bytes();
    marked[10] = 1;
    EXPECT_NE(ErrorOf([&] { LoadBytes(prev.ds, WithCrc(marked)); }), "<no error>");
    EXPECT_EQ(ErrorOf([&] {
                  LoadBytes(prev.ds, WithCrc(good.left(good.size() - 4) + "xx" + QByteArray(4, 0)));
              }),
              "Table file \"(stream)\" has 2 bytes after its last row");
    prev.ExpectUnchanged();
    // A refused load keeps the table's pending changes as well as its rows.
    EXPECT_EQ(prev.ds.ChangeCount(), 3); // BuildValves' own appends
}

TEST(ClientDataSetFile, BlobFieldsKeepTheirBytesAndAnEmptyBlobIsNull) {
    // The explicit length keeps the zero at the start. It also takes in the literal's own
    // terminator: 13 written bytes plus one, so the value ends in two zero bytes.
    const QByteArray bytes("\0\x01\xff binary\r\n\0", 14);
    TClientDataSet ds;
    ds.FieldDefs().Add("Id", ftInteger);
    ds.FieldDefs().Add("Data", ftBlob);
    ds.CreateDataSet();
    ds.Append();
    ds.FieldByName("Id")->SetAsInteger(1);
    ds.FieldByName("Data")->SetAsBytes(bytes);
    ds.Post();
    ds.Append();
    ds.FieldByName("Id")->SetAsInteger(2);
    ds.FieldByName("Data")->SetAsBytes(QByteArray());
    ds.Post();
    // Refused on fields of other types, which keep their values.
    ds.First();
    ds.Edit();
    EXPECT_THROW(ds.FieldByName("Id")->SetAsBytes(bytes), EDatabaseError);
    EXPECT_THROW(ds.FieldByName("Id")->SetValue(QVariant(bytes)), EDatabaseError);
    ds.Cancel();

    TClientDataSet read;
    TMemoryStream m;
    ds.SaveToStream(m);
    // Saving leaves the stream at its end, so it has to be rewound before it is read.
    m.SetPosition(0);
    read.LoadFromStream(m);
    ASSERT_EQ(read.RecordCount(), 2);
    EXPECT_EQ(read.FieldByName("Data")->DataType(), ftBlob);
    read.First();
    EXPECT_EQ(read.FieldByName("Data")->AsBytes(), bytes);
    EXPECT_EQ(read.FieldByName("Data")->Value().toByteArray(), bytes);
    read.Next();
    EXPECT_TRUE(read.FieldByName("Data")->IsNull());

    // Copied by value into another blob field.
    TClientDataSet copy;
    copy.FieldDefs().Add("Data", ftBlob);
    copy.CreateDataSet();
    copy.Append();
    read.First();
    copy.FieldByName("Data")->SetValue(read.FieldByName("Data")->Value());
    copy.Post();
    EXPECT_EQ(copy.FieldByName("Data")->AsBytes(), bytes);
}

} // namespace DBClientFileTest
