/*
 * Tests the flow-meter database module through its public calls, on table files in temporary
 * folders and on a PostgreSQL server on the loopback. Helpers build tables and files row by row,
 * and turn tables back into text lines, so that a test can compare whole states before and after a
 * call. One fixture gives a module with an empty folder, a second one derives from it and adds a
 * known stock of series for the merge rules, and a third prepares a schema on the server. During a
 * test, message boxes and folder dialogs go to hooks that record them, so no window waits for an
 * answer.
 */
#include "core/database/dmFMDB.h"

#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DateUtils.h"
#include "base/settings/uRegisterOptions.h"
#include "core/database/DBLayouts.h"
#include "core/database/DMFQ6Cds.h"
#include "core/database/DMFQ8Cds.h"
#include "core/database/FQDMInterface.h"
#include "core/database/SQLConnection.h"
#include "core/database/dmSQLDB.h"
#include "core/database/uCDSFuncs.h"
#include "core/database/uDBFuncs.h"
#include "core/windows/UMainOptions.h"
#include "core/windows/dmLanguage.h"
#include "tests/core/database/FMDBTestSchema.h"
#include "tests/core/database/SQLTestServer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace dmFMDBTest {

namespace {

using Row = std::vector<QVariant>;
const QVariant Null;

// Writes a table file of Layout with Rows (values by position, invalid: null).
void WriteTable(const QString& Folder, const QString& Name, const TFieldDefs& Layout,
                const std::vector<Row>& Rows) {
    // Saving under the name of an existing table replaces that file. Tests use this to put one
    // table of another layout into a folder that is otherwise current.
    TClientDataSet t;
    t.FieldDefs().Assign(Layout);
    t.CreateDataSet();
    for (const Row& r : Rows) {
        t.Append();
        // A row may be shorter than the layout. The series AS-8 below gives 9 values where AS-7
        // gives 23, and its other fields stay unset.
        for (size_t i = 0; i < r.size(); ++i)
            t.Fields(int(i))->SetValue(r[i]);
        t.Post();
    }
    t.SaveToFile(QDir(Folder).filePath(Name + QStringLiteral(".CDS")));
}

// Values go in by field position, so a row literal must follow the column order of the table; a
// changed order would put them into the wrong fields without a compile error.
void Add(TClientDataSet* Table, const Row& Values) {
    Table->Append();
    for (size_t i = 0; i < Values.size(); ++i)
        Table->Fields(int(i))->SetValue(Values[i]);
    Table->Post();
}

TDateTime Day(int Y, int M, int D) {
    return Rtl::EncodeDate(Y, M, D);
}

// A series row of the current layout: number, curve, manufacturer, name,
// flag ("U" or null), day, coefficient Bs.
void AddSeries(TDataModuleFMDB& Db, int Id, int Curve, int Manufacturer, const QString& Name,
               const QVariant& Flag, TDateTime Modified, double Bs = 0.5) {
    // Fields not set here stay unset. StandardId is always 1, so the 3 that a merge brings in
    // shows that the row was overwritten.
    TClientDataSet* s = Db.FMSeries;
    s->Append();
    s->FieldByName("SeriesId")->SetAsInteger(Id);
    s->FieldByName("CurveId")->SetAsInteger(Curve);
    s->FieldByName("StandardId")->SetAsInteger(1);
    s->FieldByName("ManufacturerId")->SetAsInteger(Manufacturer);
    s->FieldByName("SeriesName")->SetAsString(Name);
    s->FieldByName("Bs")->SetAsFloat(Bs);
    s->FieldByName("Flag")->SetValue(Flag);
    s->FieldByName("Modified")->SetAsDateTime(Modified);
    s->Post();
}

void AddPoints(TDataModuleFMDB& Db, int Curve, int Count) {
    // Points are appended from the highest number down, so the stored order is the reverse of the
    // key order and a correct result cannot come from insertion order. Count 3 gives number 3 with
    // x 30 and y 4, then 2 with 20 and 3, then 1 with 10 and 2.
    for (int n = Count; n >= 1; --n)
        Add(Db.FMPoints, {Curve, n, 10.0 * n, 1.0 + n});
}

// Every row of a table in the order of Key, whatever its cursor shows.
QStringList Dump(TClientDataSet* Table, const QString& Key) {
    TClientDataSet view;
    // The clone reads the same rows through a cursor of its own, reset to have no filter or link.
    // Sorting and walking it leaves the position, index and filter of Table as they were, which
    // the tests on filters and links depend on.
    view.CloneCursor(Table, true);
    view.SetIndexFieldNames(Key);
    QStringList rows;
    for (view.First(); !view.Eof(); view.Next()) {
        QStringList v;
        // A null is written out as a word, so it cannot be mistaken for an empty text in a
        // comparison.
        for (int f = 0; f < view.FieldCount(); ++f)
            v << (view.Fields(f)->IsNull() ? QStringLiteral("<null>") : view.Fields(f)->AsString());
        rows << v.join(u'|');
    }
    return rows;
}

QStringList DumpAll(TDataModuleFMDB& Db) {
    // Covers the three tables that a merge may change. The separator lines mark where one table
    // ends, so rows of neighbouring tables cannot run together unnoticed.
    return Dump(Db.FMManufacturer, "ManufacturerID") + QStringList{"--"} +
           Dump(Db.FMSeries, "SeriesId") + QStringList{"--"} +
           Dump(Db.FMPoints, "CurveId;MeasurePointId");
}

// One incoming series of a merge.
struct TIncoming {
    QString Manufacturer = QStringLiteral("Sondenbau");
    QString Series = QStringLiteral("SB-1");
    bool Maker = false;
    // The same day as the stored series of the merge tests, so a record with this default is
    // neither older nor newer than they are.
    TDateTime Modified = Day(2024, 5, 1);
    // Differs from the stored 0.5 and 0.6, so Bs alone tells whether a series was replaced.
    double Bs = 0.9;
    std::vector<std::pair<double, double>> Points{{1, 0.5}, {2, 0.7}, {3, 0.8}};
    // When false, the curve table is built without its y column, which makes the merge fail on
    // reading the curve.
    bool WithY = true;
};

bool Merge(TDataModuleFMDB& Db, const TIncoming& In) {
    // The curve travels as a table with the fields x and y and without point numbers; the merge
    // numbers the points itself. The table lives on the stack, which is enough because the tests
    // look at the result after the call has returned.
    TClientDataSet xy;
    xy.FieldDefs().Add("x", ftFloat);
    if (In.WithY) xy.FieldDefs().Add("y", ftFloat);
    xy.CreateDataSet();
    for (const auto& [x, y] : In.Points) {
        xy.Append();
        xy.FieldByName("x")->SetAsFloat(x);
        if (In.WithY) xy.FieldByName("y")->SetAsFloat(y);
        xy.Post();
    }
    // The fixed arguments come back in the expectations of the overwrite test: 40.0 as Pmax, 600.0
    // as Dimax, 3 as StandardId and 1.5 as A0dpMax. EDesc, DDesc and the two addresses land in the
    // row of a new manufacturer.
    return Db.MergePitot(In.Manufacturer, In.Series, "Info", "InfoE", "EDesc", "DDesc",
                         "https://e.example/", "https://d.example/", 1.0, 40.0, 50.0, 600.0, In.Bs,
                         300.0, true, true, false, true, 0.01, 3, 2, 0.02, 1e4, 1.5, Null, Null,
                         Null, false, In.Maker, In.Modified, &xy);
}

// Collects the message boxes and counts the folder dialogs (all cancelled).
class Boxes {
public:
    // The hooks are global and hold a pointer to this object, so it must stay in place while they
    // are set, and two of them should not be alive at once.
    Boxes() {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& c) {
            Texts.append(c.Text);
            return mrOk;
        });
        FQDMInterface::SetDBFileDialogHook([this](TDBFileDialog&) {
            // Returning false stands for a cancelled dialog, so the caller gets no folder from it.
            ++Dialogs;
            return false;
        });
    }
    ~Boxes() {
        // Empty functions take the hooks out again. Left in place, they would write into a
        // destroyed object at the next message.
        YRKComCtrls::SetMessageDlgHook({});
        FQDMInterface::SetDBFileDialogHook({});
    }
    QString All() const { return Texts.join(QStringLiteral("\n---\n")); }
    QStringList Texts;
    int Dialogs = 0;
};

// A module with the links off, as the merge of user records uses it.
class FlowMeterDB : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        db = std::make_unique<TDataModuleFMDB>();
        // A new module starts with the links on, and then its series and points show just what
        // belongs to the current master row. With them off, the tests see and count whole tables.
        db->SetUseMasterSources(false);
    }
    QString Folder(const QString& Name) {
        // The path ends with a slash, so tests can append a file name to it directly and compare
        // it with the path the module reports.
        const QString f = fRoot.path() + u'/' + Name + u'/';
        QDir().mkpath(f);
        return f;
    }
    // A folder of the current layout: one manufacturer, two series, points.
    QString CurrentFolder(const QString& Name) {
        const QString folder = Folder(Name);
        // A second module writes the files, so the module under test starts without having seen
        // this data.
        TDataModuleFMDB source;
        source.SetUseMasterSources(false);
        Add(source.FMManufacturer, {1, "Sondenbau", "en", "de", Null, Null});
        AddSeries(source, 1, 1, 1, "SB-1", Null, Day(2020, 1, 1));
        AddSeries(source, 2, 2, 1, "SB-2", "U", Day(2021, 1, 1));
        // Curve 1 gets three points and curve 2 two, which makes the five points expected after a
        // load.
        AddPoints(source, 1, 3);
        AddPoints(source, 2, 2);
        QString path = folder;
        // With the last two flags false this is a plain save. The save test passes true for all
        // three and then finds a log entry and a lock as well.
        EXPECT_TRUE(source.SaveValveDatabase(path, true, false, false));
        return folder;
    }

    // Members are destroyed from the last to the first: the module goes while the folder and the
    // message hooks still exist. Moving db up would break that.
    Boxes boxes;
    QTemporaryDir fRoot;
    std::unique_ptr<TDataModuleFMDB> db;
};

// ---- Files and older layouts ----

TEST_F(FlowMeterDB, DescribesItsFilesAndStartsWithTheBuiltInRows) {
    EXPECT_EQ(db->GetDatabaseName(), "Staudrucksondendatenbank");
    EXPECT_EQ(db->GetMainCDSName(), "FMSeries.CDS");
    EXPECT_EQ(db->GetLockFileName(), "FM.Loc");
    EXPECT_EQ(db->GetSaveLogName(), "FM.SAV");
    EXPECT_EQ(db->GetUserFlagName(), "Flag");
    const QStringList& names = db->GetCDSNames();
    EXPECT_EQ(names, (QStringList{"FMSeries.CDS", "FMPoints.CDS", "FMManufacturer.CDS",
                                  "FluvonLanguages.CDS", "FluvonStandard.CDS"}));
    // The same address on a second call shows that the list is one kept object, so a reference to
    // it stays usable between calls.
    EXPECT_EQ(&db->GetCDSNames(), &names);
    EXPECT_EQ(db->CDSFuncs()->MainCDS(), db->FMSeries);
    EXPECT_TRUE(db->CDSFuncs()->IsSubCDS(db->FluvonLanguages));
    EXPECT_TRUE(db->CDSFuncs()->IsSubCDS(db->FluvonStandard));
    EXPECT_EQ(db->DBFuncs()->FluvonModule(), fqmFlowMeter);
    EXPECT_FALSE(db->DBFuncs()->DBMode());
    // These rows are there before any load. Their numbers 2 and 3 matter again in the language
    // test, which adds a 4.
    EXPECT_EQ(Dump(db->FluvonLanguages, "LANGUAGEID"), (QStringList{"2|Deutsch", "3|English"}));
    EXPECT_EQ(Dump(db->FluvonStandard, "StandardId"),
              (QStringList{"1|DIN", "2|ANSI", "3|DIN + ANSI"}));
    // The built-in rows do not count as pending changes.
    EXPECT_EQ(db->FluvonStandard->ChangeCount(), 0);
    // No lock is held yet; -1 is the value for that throughout these tests.
    EXPECT_EQ(db->FileHandle(), -1);
    // Asks a fresh module, because the fixture has already switched the links off in its own.
    EXPECT_TRUE(TDataModuleFMDB().UseMasterSources());
}

TEST_F(FlowMeterDB, Release702FolderLoadsWithTheMemoInBothDescriptions) {
    const QString folder = CurrentFolder("r702");
    // Manufacturers and series are replaced by older layouts while the points keep the current
    // one, so a single load has to handle both kinds of file side by side.
    WriteTable(
        folder, "FMManufacturer", DBLayouts::FMManufacturer702(),
        {{4, "Alt-Sonden", true, "Staudrucksonden seit 1970"}, {5, "Ohne Info", true, Null}});
    WriteTable(folder, "FMSeries", DBLayouts::FMSeries704(),
               {{7,
                 7,
                 2,
                 4,
                 "AS-7",
                 "Info d",
                 "Info e",
                 1.0,
                 16.0,
                 25.0,
                 400.0,
                 0.62,
                 200.0,
                 true,
                 true,
                 false,
                 true,
                 0.01,
                 2,
                 12.5,
                 5000.0,
                 "U",
                 QDate(2008, 3, 4)},
                {8, 8, 1, 5, "AS-8", Null, Null, 1.0, 10.0}});
    QString path = folder;
    ASSERT_TRUE(db->LoadValveDatabase(path, true, true)) << boxes.All().toStdString();
    EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.All().toStdString();
    EXPECT_EQ(path, folder);
    // The older row has a number, a name, a boolean and one memo. The memo fills both description
    // columns, the boolean has no place in the result, and the last two columns stay null. A null
    // memo gives two null descriptions.
    EXPECT_EQ(Dump(db->FMManufacturer, "ManufacturerID"),
              (QStringList{"4|Alt-Sonden|Staudrucksonden seit 1970|Staudrucksonden seit "
                           "1970|<null>|<null>",
                           "5|Ohne Info|<null>|<null>|<null>|<null>"}));
    ASSERT_TRUE(db->FMSeries->Locate("SeriesId", 7));
    EXPECT_EQ(db->FMSeries->FieldByName("SeriesName")->AsString(), "AS-7");
    EXPECT_EQ(db->FMSeries->FieldByName("UsedCalculation")->AsInteger(), 2);
    EXPECT_EQ(db->FMSeries->FieldByName("Flag")->AsString(), "U");
    // The older layout is given a plain date here, and it arrives as midnight of the same day.
    EXPECT_EQ(db->FMSeries->FieldByName("Modified")->AsDateTime(), Day(2008, 3, 4));
    // The older rows end before these five fields, so a conversion must leave them null instead of
    // putting in zero or false.
    for (const char* f : {"A0dpMax", "A1dpMax", "A2dpMax", "A3dpMax", "DpMaxMatDependent"})
        EXPECT_TRUE(db->FMSeries->FieldByName(f)->IsNull()) << f;
    EXPECT_EQ(db->FMSeries->RecordCount(), 2);
    // The points come from the untouched current file. None belongs to curve 7 or 8, yet with the
    // links off all five are counted.
    EXPECT_EQ(db->FMPoints->RecordCount(), 5);
    EXPECT_EQ(db->FMPoints->IndexFieldNames(), "CurveID;x");
    // The rows brought over from the older layout count as loaded data and not as edits. Otherwise
    // an unchanged database would look modified.
    EXPECT_EQ(db->FMSeries->ChangeCount(), 0);
    EXPECT_TRUE(db->CDSFuncs()->LoadSuccessful());
    EXPECT_EQ(db->GetDatabasePath(), folder);
    // The tables of the older layouts are left empty.
    EXPECT_EQ(DMFQ6Cds::DataModuleFQ6CDS()->FMManufacturer702->RecordCount(), 0);
    EXPECT_EQ(DMFQ6Cds::DataModuleFQ6CDS()->FMSeries704->RecordCount(), 0);
}

TEST_F(FlowMeterDB, Release901FolderLoadsThroughTheTransferAsWideText) {
    const QString folder = CurrentFolder("r901");
    WriteTable(folder, "FMManufacturer", DBLayouts::FMManufacturer901(),
               {{3, "M\u00fcller Me\u00dftechnik", "en", "de", "https://m.example/", Null}});
    // A full row of 28 values. The last five are those the older series layout does not have, and
    // two of them, 4.0 and true, are checked after the load.
    Row series{9,
               9,
               3,
               3,
               "M\u00fc-9",
               "Sonde f\u00fcr Gas",
               "gas probe",
               2.0,
               25.0,
               50.0,
               800.0,
               0.7,
               300.0,
               false,
               true,
               true,
               false,
               0.02,
               1,
               15.0,
               1e4,
               Null,
               QDate(2015, 6, 1),
               1.0,
               2.0,
               3.0,
               4.0,
               true};
    WriteTable(folder, "FMSeries", DBLayouts::FMSeries901(), {series});
    QString path = folder;
    ASSERT_TRUE(db->LoadValveDatabase(path, true, true)) << boxes.All().toStdString();
    EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.All().toStdString();
    ASSERT_TRUE(db->FMManufacturer->Locate("ManufacturerID", 3));
    // Umlauts and the sharp s must survive the change of text type from the older layout to the
    // wide one.
    EXPECT_EQ(db->FMManufacturer->FieldByName("ManufacturerName")->AsString(),
              "M\u00fcller Me\u00dftechnik");
    ASSERT_TRUE(db->FMSeries->Locate("SeriesId", 9));
    EXPECT_EQ(db->FMSeries->FieldByName("Info")->AsString(), "Sonde f\u00fcr Gas");
    EXPECT_EQ(db->FMSeries->FieldByName("A3dpMax")->AsFloat(), 4.0);
    EXPECT_TRUE(db->FMSeries->FieldByName("DpMaxMatDependent")->AsBoolean());
    // Saved again, the files carry the wide layout.
    ASSERT_TRUE(db->SaveValveDatabase(path, true, false, false));
    // Reads the field definitions back from the stored file, so the check concerns what is on disk
    // and not the tables in memory.
    const TFieldDefs stored = TClientDataSet::ReadFieldDefs(folder + "FMSeries.CDS");
    EXPECT_EQ(stored[stored.IndexOf("SeriesName")].DataType, ftWideString);
    EXPECT_EQ(TClientDataSet::ReadFieldDefs(folder + "FMManufacturer.CDS"),
              DBLayouts::FMManufacturer());
    // The table used for the transfer is emptied afterwards, so no rows remain in it for a later
    // load.
    EXPECT_EQ(DMFQ8Cds::DataModuleFQ8CDS()->FMSeries901->RecordCount(), 0);
}

TEST_F(FlowMeterDB, Release901FileThatCannotBeConvertedIsNamedWithTheReasonAndKeptAsItIs) {
    const QString folder = CurrentFolder("r901broken");
    // The fields of release 9.01, but names longer than that release kept.
    const TFieldDefs& r901 = DBLayouts::FMManufacturer901();
    // Names and types match the older layout, and just ManufacturerName is 10 longer. The table is
    // therefore recognisable but does not fit.
    TFieldDefs wider;
    for (int i = 0; i < r901.Count(); ++i)
        wider.Add(r901[i].Name, r901[i].DataType,
                  r901[i].Name == "ManufacturerName" ? r901[i].Size + 10 : r901[i].Size);
    WriteTable(folder, "FMManufacturer", wider, {{3, "Sondenbau", "en", "de", Null, Null}});
    const QString file = folder + "FMManufacturer.CDS";
    const auto readAll = [&file] {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    };
    // Taken before the load, so that the last check can prove that a failed load leaves the file
    // byte for byte as it was.
    const QByteArray bytes = readAll();
    QString path = folder;
    EXPECT_FALSE(db->LoadValveDatabase(path, true, true));
    const QString head = "Die Stausonden-Datenbank ist unvollstaendig:\r[" + file +
                         "] kann nicht geoeffnet werden.\r";
    ASSERT_EQ(boxes.Texts.size(), 1) << boxes.All().toStdString();
    EXPECT_TRUE(boxes.Texts[0].startsWith(head)) << boxes.All().toStdString();
    // The head ends in a line break and more text must follow. The wording of the reason is left
    // open, so this test does not depend on it.
    EXPECT_GT(boxes.Texts[0].size(), head.size()) << "the reason follows";
    EXPECT_EQ(readAll(), bytes);
}

TEST_F(FlowMeterDB, UnknownLayoutFailsNamingTheFileAndKeepsFolderAndLock) {
    const QString good = CurrentFolder("good");
    QString path = good;
    // Starts as true so that the false expected after the load must have been set by the load.
    bool readOnly = true;
    ASSERT_TRUE(db->LoadValveDatabase(path, readOnly, true, true, true));
    EXPECT_FALSE(readOnly);
    EXPECT_EQ(db->FileHandleName(), good + "FM.Loc");
    ASSERT_NE(db->FileHandle(), -1);

    // Both layouts are cut short, to 5 of the 6 manufacturer fields and to 24 series fields, which
    // lies between the 23 and 28 values of the older rows above. A layout that is nearly right
    // must still be refused.
    struct Case {
        const char* Table;
        TFieldDefs Layout;
    };
    const Case cases[] = {
        {"FMManufacturer", DBLayouts::FirstFields(DBLayouts::FMManufacturer(), 5)},
        {"FMSeries", DBLayouts::FirstFields(DBLayouts::FMSeries(), 24)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Table);
        boxes.Texts.clear();
        const QString bad = CurrentFolder(QStringLiteral("bad-") + c.Table);
        // The file has no rows, so a refusal can come from the layout alone and not from its data.
        WriteTable(bad, c.Table, c.Layout, {});
        // Set anew for each case, since the load takes its folder from this variable.
        path = bad;
        EXPECT_FALSE(db->LoadValveDatabase(path, readOnly, true, true, true));
        ASSERT_EQ(boxes.Texts.size(), 1);
        EXPECT_EQ(boxes.Texts[0], "Die Stausonden-Datenbank ist unvollstaendig:\r[" + bad +
                                      c.Table + ".CDS] kann nicht geoeffnet werden.");
        // A failed load must not leave the module half switched over: folder, lock name and lock
        // still belong to the last good folder, while LoadSuccessful reports the failure.
        EXPECT_EQ(db->GetDatabasePath(), good);
        EXPECT_FALSE(db->CDSFuncs()->LoadSuccessful());
        EXPECT_EQ(db->FileHandleName(), good + "FM.Loc");
        EXPECT_NE(db->FileHandle(), -1);
        // No lock file may remain in the folder that was refused.
        EXPECT_FALSE(QFileInfo::exists(bad + "FM.Loc"));
    }
    // The lock of the first folder is still held.
    EXPECT_EQ(YRKProcs::AcquireFileLock(good + "FM.Loc", 0), -1);
    // The same acquire call fails before this line and succeeds after it, which ties the result to
    // the module's own lock.
    db->Unlock();
    EXPECT_EQ(db->FileHandle(), -1);
    const int32_t handle = YRKProcs::AcquireFileLock(good + "FM.Loc", 0);
    EXPECT_NE(handle, -1);
    // The handle was acquired by the test, so the test has to give it back.
    YRKProcs::ReleaseFileLock(handle);
}

TEST_F(FlowMeterDB, MissingTableFileFailsWithTheDataSetListMessage) {
    const QString folder = CurrentFolder("missing");
    ASSERT_TRUE(QFile::remove(folder + "FMManufacturer.CDS"));
    QString path = folder;
    EXPECT_FALSE(db->LoadValveDatabase(path, true, true));
    ASSERT_EQ(boxes.Texts.size(), 1);
    // This message names the database differently from the one for an unknown layout, so the test
    // also tells which of the two checks reported the file.
    EXPECT_EQ(boxes.Texts[0], "Die Staudrucksondendatenbank ist unvollstaendig:\r[" + folder +
                                  "FMManufacturer.CDS] kann nicht geoeffnet werden.");
}

TEST_F(FlowMeterDB, NoOpenDialogWithoutAFolderFailsWithoutADialog) {
    // Removes the stored folders for both fields and in both read modes. A value left there could
    // supply a folder, and the load would then not fail for want of one.
    for (teFQRegistryFields field : {ofFlowMeterDB, ofDefaultDB})
        for (tRegReadMode mode : {rrmOnlyUser, rrmOnlyLM})
            uRegisterOptions::DeleteValueInRegistry(rkMainOptions, field, mode);
    QString path;
    EXPECT_FALSE(db->LoadValveDatabase(path, false, true));
    EXPECT_EQ(boxes.Dialogs, 0);
    EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.All().toStdString();
    // Without NoOpenDialog the dialog is asked.
    EXPECT_FALSE(db->LoadValveDatabase(path, false, false));
    EXPECT_EQ(boxes.Dialogs, 1);
}

TEST_F(FlowMeterDB, SaveWritesEveryTableAndReportsAFolderThatCannotBeWritten) {
    Add(db->FMManufacturer, {1, "Sondenbau", Null, Null, Null, Null});
    AddSeries(*db, 1, 1, 1, "SB-1", Null, Day(2020, 1, 1));
    QString path = Folder("saved");
    ASSERT_TRUE(db->SaveValveDatabase(path, true, true, true));
    EXPECT_TRUE(db->DBFuncs()->SaveResult());
    // Tables without any edits, such as languages and standards, must be written too, because a
    // folder with a missing file fails to load.
    for (const QString& name : db->GetCDSNames())
        EXPECT_TRUE(QFileInfo::exists(path + name)) << name.toStdString();
    QFile log(path + "FM.SAV");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // One line break means that one save adds one line to the log.
    EXPECT_EQ(QString::fromLatin1(log.readAll()).count(u'\n'), 1);
    EXPECT_EQ(db->FileHandleName(), path + "FM.Loc");
    EXPECT_EQ(db->FMSeries->ChangeCount(), 0);
    // Gives up the lock on the first folder before the module is sent to another one.
    db->Unlock();

    // A file where the folder should be: nothing can be written.
    const QString blocked = fRoot.path() + "/blocked";
    QFile block(blocked);
    ASSERT_TRUE(block.open(QIODevice::WriteOnly));
    block.close();
    AddSeries(*db, 2, 2, 1, "SB-2", "U", Day(2021, 1, 1));
    path = blocked + u'/';
    boxes.Texts.clear();
    EXPECT_FALSE(db->SaveValveDatabase(path, true, false, false));
    EXPECT_FALSE(db->DBFuncs()->SaveResult());
    EXPECT_EQ(boxes.Texts.size(), 1);
    // The change stays pending.
    EXPECT_EQ(db->FMSeries->ChangeCount(), 1);
    // The database path moves on with a successful save and not with an attempted one.
    EXPECT_NE(db->GetDatabasePath(), path);
}

// ---- Numbers and lookups ----

TEST_F(FlowMeterDB, CurveAndPointNumbersFollowTheSeriesAndPoints) {
    // Series 1, 2 and 3 use the curves 1, 7 and 8, but just curves 1 and 7 have points. Curve 8 is
    // thus known from the series table alone.
    AddSeries(*db, 1, 1, 1, "A", Null, 0);
    AddSeries(*db, 2, 7, 1, "B", Null, 0);
    AddSeries(*db, 3, 8, 1, "C", Null, 0);
    AddPoints(*db, 1, 5);
    AddPoints(*db, 7, 2);
    db->FMPoints->SetIndexFieldNames("CurveID;x");

    // An existing series keeps its curve, here 7, and the cursor moves to that series, as the next
    // line shows.
    EXPECT_EQ(db->GetCurveID(2), 7);
    EXPECT_EQ(db->FMSeries->FieldByName("SeriesId")->AsInteger(), 2);
    // Nobody's curve: the series number itself.
    ASSERT_TRUE(db->FMSeries->Locate("SeriesId", 3));
    // No series 5 exists and no one uses curve 5, so the number itself is free. The cursor stays
    // where it was, on series 3.
    EXPECT_EQ(db->GetCurveID(5), 5);
    EXPECT_EQ(db->FMSeries->FieldByName("SeriesId")->AsInteger(), 3);
    // Taken by series 2: after the last curve of the points, past curve 8.
    EXPECT_EQ(db->GetCurveID(7), 9);

    // Despite its name the method returns the next free number: 1 for a curve without points, 6
    // after five points and 3 after two.
    EXPECT_EQ(db->GetMaxMeasurePointID(4), 1);
    EXPECT_EQ(db->GetMaxMeasurePointID(1), 6);
    EXPECT_EQ(db->GetMaxMeasurePointID(7), 3);
    // The call leaves the points sorted by point number and no longer by x. Code that relies on
    // the order by x has to set the index again afterwards.
    EXPECT_EQ(db->FMPoints->IndexFieldNames(), "CurveID;MeasurePointID");

    // These two also return the next number: 4 after series 3, and 1 for an empty manufacturer
    // table. Gaps are not filled, so 41 as the one entry gives 42.
    EXPECT_EQ(db->GetMaxSeriesID(), 4);
    EXPECT_EQ(db->GetMaxManufacturerID(), 1);
    Add(db->FMManufacturer, {41, "X", Null, Null, Null, Null});
    EXPECT_EQ(db->GetMaxManufacturerID(), 42);
}

TEST_F(FlowMeterDB, SeriesAreFoundIgnoringCaseOnlyForTheirManufacturer) {
    Add(db->FMManufacturer, {1, "Sondenbau", Null, Null, Null, Null});
    AddSeries(*db, 4, 4, 1, "Delta-Probe", Null, 0);
    // The result is the number of the series, or -1 when there is none. The series is 4 and the
    // manufacturer 1, so the two cannot be confused in the result.
    EXPECT_EQ(db->SeriesAlreadyExists(1, "DELTA-probe"), 4);
    EXPECT_EQ(db->SeriesAlreadyExists(2, "Delta-Probe"), -1);
    // The whole name has to match; a shared beginning is not enough.
    EXPECT_EQ(db->SeriesAlreadyExists(1, "Delta"), -1);
    EXPECT_TRUE(db->ManufacturerAlreadyExists("SONDENBAU"));
    EXPECT_FALSE(db->ManufacturerAlreadyExists("Sonden"));
}

TEST_F(FlowMeterDB, DeletePitotAndPointsKeepsTheFilters) {
    AddSeries(*db, 1, 1, 1, "A", Null, 0, 0.5);
    AddSeries(*db, 2, 2, 1, "B", Null, 0, 0.8);
    AddPoints(*db, 1, 3);
    AddPoints(*db, 2, 4);
    // Hides series 1 with its Bs of 0.5, and the points filter below hides the points with x 10. A
    // deletion that went by the visible rows would miss both.
    db->FMSeries->SetFilter("Bs > 0.6");
    db->FMSeries->SetFiltered(true);
    db->FMPoints->SetFilter("x > 15");
    db->FMPoints->SetFiltered(true);

    // An unknown series gives false, and the filters must be back in place on this path as well.
    EXPECT_FALSE(db->DeletePitotAndPoints(99));
    EXPECT_EQ(db->FMSeries->Filter(), "Bs > 0.6");
    EXPECT_TRUE(db->FMSeries->Filtered());
    EXPECT_EQ(db->FMPoints->Filter(), "x > 15");
    EXPECT_TRUE(db->FMPoints->Filtered());
    EXPECT_EQ(Dump(db->FMPoints, "CurveId").size(), 7);

    // A series the filter hides is found all the same.
    EXPECT_TRUE(db->DeletePitotAndPoints(1));
    EXPECT_EQ(Dump(db->FMSeries, "SeriesId").size(), 1);
    // Of 3 + 4 points the 3 of curve 1 are gone, including the one at x 10 that the filter hides.
    EXPECT_EQ(Dump(db->FMPoints, "CurveId").size(), 4);
    EXPECT_EQ(db->FMSeries->Filter(), "Bs > 0.6");
    EXPECT_EQ(db->FMPoints->Filter(), "x > 15");
    EXPECT_TRUE(db->FMPoints->Filtered());
}

// ---- Merge of single series ----

class PitotMerge : public FlowMeterDB {
protected:
    void SetUp() override {
        FlowMeterDB::SetUp();
        Add(db->FMManufacturer, {1, "Sondenbau", "en", "de", Null, Null});
        AddSeries(*db, 1, 1, 1, "SB-1", Null, Day(2024, 5, 1), 0.5); // maker
        AddSeries(*db, 2, 2, 1, "SB-2", "U", Day(2024, 5, 1), 0.6);  // user
        AddPoints(*db, 1, 4);
        AddPoints(*db, 2, 5);
        // Makes the prepared rows the stored state with empty change logs. From here on, a change
        // count above zero comes from the merge under test.
        for (TClientDataSet* t : db->ClientDataSets())
            t->MergeChangeLog();
    }
    // Lookup reads the value without moving the cursor of the series table.
    QString SeriesBs(int Id) { return db->FMSeries->Lookup("SeriesId", Id, "Bs").toString(); }
};

TEST_F(PitotMerge, KeepsWhatTheRulesKeep) {
    struct Case {
        const char* What;
        TIncoming In;
    };
    TIncoming userOverMaker;
    // The lower case also checks that the stored SB-1 is found regardless of case; otherwise a new
    // series would be added.
    userOverMaker.Series = "sb-1";
    TIncoming userSameDay;
    userSameDay.Series = "SB-2";
    // Adding 0.75 makes it 18:00 of the stored day. The record is later by the clock but not by
    // the day, and the day decides.
    userSameDay.Modified = Day(2024, 5, 1) + 0.75;
    TIncoming makerOverNewerMaker;
    makerOverNewerMaker.Series = "SB-1";
    makerOverNewerMaker.Maker = true;
    // Maker records replace each other by date too, so one from 2023 loses to the stored one from
    // 2024.
    makerOverNewerMaker.Modified = Day(2023, 1, 1);
    TIncoming noManufacturer;
    noManufacturer.Manufacturer.clear();
    TIncoming noSeries;
    noSeries.Series.clear();
    const Case cases[] = {{"user over maker", userOverMaker},
                          {"user over user of the same day", userSameDay},
                          {"maker over a newer maker", makerOverNewerMaker},
                          {"empty manufacturer", noManufacturer},
                          {"empty series", noSeries}};
    const QStringList before = DumpAll(*db);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Leaving a record out is a normal outcome and returns true. False is kept for a merge
        // that failed, so callers cannot read from the result whether anything was written.
        EXPECT_TRUE(Merge(*db, c.In));
        EXPECT_EQ(DumpAll(*db), before);
        for (TClientDataSet* t : db->ClientDataSets())
            EXPECT_EQ(t->ChangeCount(), 0) << t->Name().toStdString();
    }
}

TEST_F(PitotMerge, OverwritesAnOlderUserSeriesAndNumbersItsPointsFromOne) {
    TIncoming in;
    in.Series = "sb-2";
    // A later day than the stored 2024-05-01, which is what lets one user record replace another.
    in.Modified = Day(2024, 6, 1);
    in.Points = {{5, 1.5}, {6, 1.6}};
    ASSERT_TRUE(Merge(*db, in));
    ASSERT_TRUE(db->FMSeries->Locate("SeriesId", 2));
    // The name is found regardless of case, but the incoming spelling replaces the stored one.
    EXPECT_EQ(db->FMSeries->FieldByName("SeriesName")->AsString(), "sb-2");
    EXPECT_EQ(db->FMSeries->FieldByName("Bs")->AsFloat(), 0.9);
    EXPECT_EQ(db->FMSeries->FieldByName("Flag")->AsString(), "U");
    EXPECT_EQ(db->FMSeries->FieldByName("Pmax")->AsFloat(), 40.0);
    EXPECT_EQ(db->FMSeries->FieldByName("Dimax")->AsFloat(), 600.0);
    EXPECT_EQ(db->FMSeries->FieldByName("StandardId")->AsInteger(), 3);
    EXPECT_EQ(db->FMSeries->FieldByName("A0dpMax")->AsFloat(), 1.5);
    EXPECT_TRUE(db->FMSeries->FieldByName("A1dpMax")->IsNull());
    EXPECT_EQ(db->FMSeries->FieldByName("Modified")->AsDateTime(), Day(2024, 6, 1));
    // The five old points of curve 2 are gone and the new ones are numbered 1 and 2. The pattern
    // picks the lines whose first column is 2.
    EXPECT_EQ(Dump(db->FMPoints, "CurveId;MeasurePointId").filter(QRegularExpression("^2\\|")),
              (QStringList{"2|1|5|1.5", "2|2|6|1.6"}));
    // Four points of curve 1 and the two new ones; the other curve is untouched.
    EXPECT_EQ(Dump(db->FMPoints, "CurveId").size(), 6);
    EXPECT_EQ(db->FMSeries->RecordCount(), 2);
}

TEST_F(PitotMerge, MakerRecordsOverwriteUserSeriesAndOlderMakerSeries) {
    TIncoming overUser;
    overUser.Series = "SB-2";
    overUser.Maker = true;
    // Far older than the stored series. Against a user series the date does not count for a maker
    // record.
    overUser.Modified = Day(2000, 1, 1);
    ASSERT_TRUE(Merge(*db, overUser));
    EXPECT_EQ(SeriesBs(2), "0.9");
    // The flag goes from U to null, so the series now counts as a maker series and later user
    // records no longer replace it.
    EXPECT_TRUE(db->FMSeries->Lookup("SeriesId", 2, "Flag").isNull());

    TIncoming overOlderMaker;
    overOlderMaker.Series = "SB-1";
    overOlderMaker.Maker = true;
    // One day later than the stored maker series is enough.
    overOlderMaker.Modified = Day(2024, 5, 2);
    overOlderMaker.Bs = 0.95;
    ASSERT_TRUE(Merge(*db, overOlderMaker));
    EXPECT_EQ(SeriesBs(1), "0.95");
}

TEST_F(PitotMerge, NewSeriesOfANewManufacturerGetsTheNextNumbers) {
    TIncoming in;
    in.Manufacturer = "Neu GmbH";
    in.Series = "N-1";
    ASSERT_TRUE(Merge(*db, in));
    ASSERT_TRUE(db->FMManufacturer->Locate("ManufacturerID", 2));
    EXPECT_EQ(Dump(db->FMManufacturer, "ManufacturerID").last(),
              "2|Neu GmbH|EDesc|DDesc|https://e.example/|https://d.example/");
    // Manufacturer 1 and the series 1 and 2 exist, so the new rows become manufacturer 2 and
    // series 3. Curve 3 is unused and is taken along with the series number.
    ASSERT_TRUE(db->FMSeries->Locate("SeriesId", 3));
    EXPECT_EQ(db->FMSeries->FieldByName("CurveId")->AsInteger(), 3);
    EXPECT_EQ(db->FMSeries->FieldByName("ManufacturerId")->AsInteger(), 2);
    // The three default points are numbered 1 to 3, so 4 is the next free number.
    EXPECT_EQ(db->GetMaxMeasurePointID(3), 4);
}

TEST_F(PitotMerge, AFailingStepReturnsAllThreeTablesToTheirSavePoints) {
    TIncoming in;
    // The manufacturer is new, so SB-2 counts as a new series although the name exists under
    // Sondenbau. The rows added for it must be gone after the failure.
    in.Manufacturer = "Neu GmbH";
    in.Series = "SB-2";
    in.WithY = false; // the curve cannot be read
    const QStringList before = DumpAll(*db);
    EXPECT_FALSE(Merge(*db, in));
    EXPECT_EQ(DumpAll(*db), before);

    // Also an overwrite that had already replaced the series and its points.
    in.Manufacturer = "Sondenbau";
    // Newer than the stored user series, so the rules allow the overwrite and the merge gets as
    // far as the curve. With the default date it would be left out and return true.
    in.Modified = Day(2025, 1, 1);
    EXPECT_FALSE(Merge(*db, in));
    EXPECT_EQ(DumpAll(*db), before);
    for (TClientDataSet* t : {db->FMManufacturer, db->FMSeries, db->FMPoints})
        EXPECT_EQ(t->ChangeCount(), 0) << t->Name().toStdString();
}

// ---- Language and links ----

TEST_F(FlowMeterDB, CheckLanguageFallsBackToTheDefaultThenToThree) {
    db->CheckLanguage(); // without a languages module nothing happens
    EXPECT_EQ(db->LanguageNo(), 0);
    TDataModuleLanguages languages;
    // Constructing the object is enough to make it the current languages module; the module under
    // test then finds it through the global access.
    ASSERT_EQ(dmLanguage::DataModuleLanguages(), &languages);
    Add(db->FluvonLanguages, {4, "Francais"});
    struct Case {
        int Active, Default, Expected;
    };
    // Language 2, 3 and 4 exist. Active 2 is taken as it is. Active 5 is missing, so default 4 is
    // taken. With 5 and 6, or -1 and -2, neither exists and 3 remains. In the last case 3 is the
    // active language and wins over default 2.
    for (Case c : {Case{2, 4, 2}, Case{5, 4, 4}, Case{5, 6, 3}, Case{-1, -2, 3}, Case{3, 2, 3}}) {
        languages.SetActiveDBLanguageNo(c.Active);
        languages.DefaultDBLanguageNo = c.Default;
        db->CheckLanguage();
        EXPECT_EQ(db->LanguageNo(), c.Expected) << c.Active << " " << c.Default;
    }
    // Every load chooses it again, also one that finds no folder.
    for (teFQRegistryFields field : {ofFlowMeterDB, ofDefaultDB})
        for (tRegReadMode mode : {rrmOnlyUser, rrmOnlyLM})
            uRegisterOptions::DeleteValueInRegistry(rkMainOptions, field, mode);
    // The last case left 3 chosen, so a 4 after the failed load can only come from a new choice
    // made during that load.
    languages.SetActiveDBLanguageNo(4);
    QString path;
    EXPECT_FALSE(db->LoadValveDatabase(path, true, true));
    EXPECT_EQ(db->LanguageNo(), 4);
}

TEST_F(FlowMeterDB, MasterSourcesShowThePointsOfTheCurrentSeries) {
    Add(db->FMManufacturer, {1, "A", Null, Null, Null, Null});
    Add(db->FMManufacturer, {2, "B", Null, Null, Null, Null});
    AddSeries(*db, 1, 1, 1, "A-1", Null, 0);
    AddSeries(*db, 2, 2, 2, "B-1", Null, 0);
    // Series 3 uses curve 5, so a link that went by series number instead of curve number would
    // show no points here.
    AddSeries(*db, 3, 5, 1, "A-2", Null, 0);
    AddPoints(*db, 1, 3);
    AddPoints(*db, 2, 4);
    AddPoints(*db, 5, 2);
    db->SetUseMasterSources(true);
    ASSERT_TRUE(db->FMManufacturer->Locate("ManufacturerID", 1));
    EXPECT_EQ(db->FMSeries->RecordCount(), 2);
    ASSERT_TRUE(db->FMSeries->Locate("SeriesId", 3));
    EXPECT_EQ(db->FMPoints->RecordCount(), 2);
    // Moving the manufacturer passes on through both links: the series table moves to series 2,
    // and the points follow to its curve with four points.
    ASSERT_TRUE(db->FMManufacturer->Locate("ManufacturerID", 2));
    EXPECT_EQ(db->FMSeries->RecordCount(), 1);
    EXPECT_EQ(db->FMPoints->RecordCount(), 4);
    EXPECT_EQ(db->FMPoints->FieldByName("CurveId")->AsInteger(), 2);

    // Numbers and lookups see every row, and the links stay.
    EXPECT_EQ(db->GetMaxSeriesID(), 4);
    EXPECT_EQ(db->GetMaxMeasurePointID(1), 4);
    EXPECT_EQ(db->SeriesAlreadyExists(1, "a-2"), 3);
    // No series 5 exists and curve 5 belongs to the hidden series 3. The highest curve with points
    // is 5, so the result is 6.
    EXPECT_EQ(db->GetCurveID(5), 6);
    EXPECT_EQ(db->FMSeries->MasterSource(), db->FMManufacturer);
    EXPECT_EQ(db->FMPoints->MasterSource(), db->FMSeries);
    EXPECT_EQ(db->FMSeries->RecordCount(), 1);

    db->SetUseMasterSources(false);
    EXPECT_EQ(db->FMSeries->RecordCount(), 3);
    // The points of the three curves together, 3 + 4 + 2.
    EXPECT_EQ(db->FMPoints->RecordCount(), 9);
    EXPECT_EQ(db->FMSeries->MasterSource(), nullptr);
}

// ---- SQL-server mode against the loopback PostgreSQL server ----

class FlowMeterSQL : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        QString error;
        ASSERT_TRUE(SQLTestServer::Get(fServer, error)) << error.toStdString();
        // The name goes into the settings, the creation script and the inserts, so it has to be
        // set before those steps.
        fSchema = FMDBTestSchema::Name("fmdb");
        FMDBTestSchema::Use(fServer, fSchema);
        // The script that creates the schema comes first in the list, and the inserts are appended
        // to it because they need its tables. Three languages and one standard differ from the
        // built-in two and three, so a test can tell which source the rows came from.
        QStringList sql = FMDBTestSchema::Create(fSchema);
        sql << QStringLiteral("INSERT INTO %1.\"FMManufacturerTbl\" VALUES (1, 'Sondenbau', "
                              "'en', 'de', NULL, NULL)")
                   .arg(fSchema)
            << QStringLiteral("INSERT INTO %1.\"FMSeriesTbl\" (\"SeriesId\", \"CurveId\", "
                              "\"ManufacturerId\", \"SeriesName\", \"Bs\", \"Modified\") VALUES "
                              "(10, 10, 1, 'SQL-10', 0.25, '2024-02-29')")
                   .arg(fSchema)
            << QStringLiteral("INSERT INTO %1.\"FMPointsTbl\" VALUES (10, 2, 20, 2.5), (10, 1, "
                              "10, 1.5)")
                   .arg(fSchema)
            << QStringLiteral("INSERT INTO %1.\"FluvonLanguagesTbl\" VALUES (2, 'Deutsch'), (3, "
                              "'English'), (4, 'Francais')")
                   .arg(fSchema)
            << QStringLiteral("INSERT INTO %1.\"FluvonStandardTbl\" VALUES (1, 'DIN')")
                   .arg(fSchema);
        ASSERT_TRUE(SQLTestServer::Run(fServer, sql, error)) << error.toStdString();
    }
    void TearDown() override {
        // The schema is removed after the test, so the server keeps nothing of it for the next
        // one.
        FMDBTestSchema::Drop(fServer, fSchema);
        // No message shown during the test may contain the password of the server.
        EXPECT_FALSE(boxes.All().contains(fServer.Password));
    }
    // An editor that controls the mode and found the server.
    static void Explore(TDataModuleFMDB& Db) {
        Db.DBFuncs()->SetExplorerMode(true, QStringLiteral("Stausonden-Editor"));
        Db.DBFuncs()->SetDBInReach(true);
        Db.DBFuncs()->SetDBMode(true);
    }

    Boxes boxes;
    QTemporaryDir fRoot;
    SQLTestServer::TAddress fServer;
    QString fSchema;
};

TEST_F(FlowMeterSQL, LoadsFromAndSavesToTheServer) {
    TDataModuleFMDB db;
    Explore(db);
    // Left empty because the rows come from the server and no folder is needed.
    QString path;
    ASSERT_TRUE(db.LoadValveDatabase(path, true, false)) << boxes.All().toStdString();
    EXPECT_TRUE(db.DBFuncs()->DBMode());
    EXPECT_TRUE(db.CDSFuncs()->LoadSuccessful());
    EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.All().toStdString();
    EXPECT_EQ(db.FMPoints->IndexFieldNames(), "CurveID;x");
    // The links of the series and points hold after the open from the server.
    EXPECT_EQ(db.FMSeries->RecordCount(), 1);
    EXPECT_EQ(db.FMPoints->RecordCount(), 2);
    // The point with x 20 was inserted first, so 10 on the first row shows that the order by x is
    // in force.
    EXPECT_EQ(db.FMPoints->FieldByName("x")->AsFloat(), 10.0);
    EXPECT_EQ(Dump(db.FluvonLanguages, "LANGUAGEID").size(), 3);
    EXPECT_EQ(Dump(db.FluvonStandard, "StandardId"), QStringList{"1|DIN"});

    // With the links off the edits work on the whole tables, independent of the current master
    // row.
    db.SetUseMasterSources(false);
    ASSERT_TRUE(db.FMSeries->Locate("SeriesId", 10));
    db.FMSeries->Edit();
    db.FMSeries->FieldByName("Bs")->SetAsFloat(0.75);
    db.FMSeries->Post();
    // Curve 10 has the points 1 and 2, so the new one gets number 3, which the query below finds
    // on the server.
    Add(db.FMPoints, {10, db.GetMaxMeasurePointID(10), 30.0, 3.5});
    // In server mode the path does not lead to any files; the last check confirms that none were
    // written.
    path = QStringLiteral("server/");
    ASSERT_TRUE(db.SaveValveDatabase(path, true, false, false)) << boxes.All().toStdString();
    EXPECT_TRUE(db.DBFuncs()->SaveResult());
    // Asks the server directly, so the check does not rely on the tables the module holds in
    // memory.
    EXPECT_EQ(
        SQLTestServer::Rows(
            fServer, QStringLiteral("SELECT \"Bs\" FROM %1.\"FMSeriesTbl\"").arg(fSchema))[0][0]
            .toDouble(),
        0.75);
    const auto points = SQLTestServer::Rows(
        fServer, QStringLiteral("SELECT \"MeasurePointId\", \"x\" FROM %1.\"FMPointsTbl\" ORDER "
                                "BY 1")
                     .arg(fSchema));
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[2][0].toInt(), 3);
    EXPECT_EQ(points[2][1].toDouble(), 30.0);
    EXPECT_FALSE(QFileInfo::exists("server/FMSeries.CDS"));
}

TEST_F(FlowMeterSQL, AFailedConnectionFallsBackToTheFolder) {
    const QString folder = fRoot.path() + u'/';
    {
        // The block ends the life of this module before the one under test is created, so the two
        // share nothing but the files.
        TDataModuleFMDB source;
        source.SetUseMasterSources(false);
        Add(source.FMManufacturer, {1, "Datei", Null, Null, Null, Null});
        AddSeries(source, 1, 1, 1, "Aus Datei", Null, 0);
        QString path = folder;
        ASSERT_TRUE(source.SaveValveDatabase(path, true, false, false));
    }
    // Nothing listens on port 1 of the loopback.
    SQLTestServer::TAddress nowhere;
    nowhere.Port = 1;
    nowhere.User = QStringLiteral("nobody");
    // Replaces the settings made by the fixture, so it has to come before the module under test
    // connects.
    SQLTestServer::UseSettings(nowhere);

    TDataModuleFMDB db;
    Explore(db);
    QString path = folder;
    ASSERT_TRUE(db.LoadValveDatabase(path, true, true)) << boxes.All().toStdString();
    // After the failed connection the module leaves server mode, so a later save goes to the
    // folder as well.
    EXPECT_FALSE(db.DBFuncs()->DBMode());
    EXPECT_EQ(path, folder);
    EXPECT_TRUE(db.CDSFuncs()->LoadSuccessful());
    db.SetUseMasterSources(false);
    EXPECT_EQ(db.FMSeries->RecordCount(), 1);
    EXPECT_EQ(db.FMSeries->FieldByName("SeriesName")->AsString(), "Aus Datei");
    // Two languages are the built-in rows saved with the folder; the schema on the server has
    // three.
    EXPECT_EQ(Dump(db.FluvonLanguages, "LANGUAGEID").size(), 2);
    // The controller's own notice; this module adds none.
    ASSERT_EQ(boxes.Texts.size(), 1) << boxes.All().toStdString();
    EXPECT_TRUE(boxes.Texts[0].startsWith(
        "Datenbank-Fehler beim Oeffnen der Staudrucksondendatenbank\nDaten werden aus Datei "
        "geladen."));
}

} // namespace

} // namespace dmFMDBTest
