// Loading exchange folders of the current and of earlier layouts.
#include "modules/controlvalves/DMValves.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/BasicDecl.h"
#include "base/rtl/DBClient.h"
#include "core/database/DBLayouts.h"
#include "core/database/DMFQ6Cds.h"
#include "core/database/DMFQ8Cds.h"
#include "tests/modules/controlvalves/DMValvesTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace BasicDecl;
using namespace DMValvesTestSupport;

namespace {

// The file name constants of DMValves are UTF-16 strings ending in a null character, hence the
// conversion.
QString FileIn(const QTemporaryDir& Dir, const char16_t* Name) {
    return QDir(Dir.path()).filePath(QString::fromUtf16(Name));
}

// LoadDAF gets its folder with the closing slash, and rsDAFPath logs it in the same form.
QString Folder(const QTemporaryDir& Dir) {
    return Dir.path() + u'/';
}

// The release 6 valve table as that release wrote it (153 fields).
TFieldDefs Layout6Valves() {
    // The number of columns identifies a layout, so the list must come to exactly 153, which
    // Layout6MovesRenamedAndSpecialFields asserts. The spellings matter as well, since the loader
    // moves each column by its old name; spaces, commas and case must stay as they are.
    TFieldDefs d;
    const auto add = [&d](const QString& Name, TFieldType Type, int Size = 0) {
        d.Add(Name, Type, Size);
    };
    add("ValveID", ftInteger);
    add("SeriesID", ftInteger);
    add("DN", ftString, 20);
    add("PN", ftString, 20);
    // "Kv100, Cv100" is a single column with a comma in its name. The standard and coefficient of
    // the series decide where its value goes.
    for (const char* n : {"Kv100, Cv100", "Seat", "Stroke", "Strut", "XFz", "XT", "FL2", "Fd"})
        add(n, ftFloat);
    add("Characteristic Id", ftSmallint);
    for (const char* n : {"DLa Liq", "F1", "F2"})
        add(n, ftFloat);
    add("Low Noise Liq", ftSmallint);
    for (const char* n : {"DLa Gas", "G1", "G2"})
        add(n, ftFloat);
    add("Low Noise Gas", ftSmallint);
    // Ten columns, ending at 90%; the other percentage groups have eleven and go up to 100%.
    for (int p = 0; p <= 90; p += 10)
        add(QStringLiteral("Cv/Cv100 (%1%)").arg(p), ftFloat);
    for (int p = 0; p <= 100; p += 10)
        add(QStringLiteral("XFz(%1%)").arg(p), ftFloat);
    // These names have a space before the bracket, as in "XT (30%)", while the XFz group has none.
    for (const char* n : {"XT", "FL2", "Fd"})
        for (int p = 0; p <= 100; p += 10)
            add(QStringLiteral("%1 (%2%)").arg(n).arg(p), ftFloat);
    // The positions are written as fractions with a decimal comma, so "DLa Liq (0,5)" is the 50%
    // column of today. The loop covers 0,0 to 0,9, and the last position needs its own line
    // because its first digit changes.
    for (const char* n : {"DLa Liq", "DLa Gas"}) {
        for (int p = 0; p <= 9; ++p)
            add(QStringLiteral("%1 (0,%2)").arg(n).arg(p), ftFloat);
        add(QStringLiteral("%1 (1,0)").arg(n), ftFloat);
    }
    add("Dead Angle", ftFloat);
    add("Snd_DN", ftString, 10);
    for (const char* n : {"XfzMin", "XtMin", "FL2Min", "FdMin"})
        add(n, ftFloat);
    for (const char* n : {"f1", "f2", "g1", "g2"})
        for (int p = 0; p <= 100; p += 10)
            add(QStringLiteral("%1(%2%)").arg(n).arg(p), ftFloat);
    for (const char* n : {"f1Min", "f2Min", "g1Min", "g2Min"})
        add(n, ftFloat);
    add("Flag", ftString, 1);
    add("Modified", ftDate);
    return d;
}

// Each test writes table files into a temporary folder, loads them with LoadDAF and then reads the
// module's tables, the log and the message boxes. The module starts with empty tables, so a test
// that checks clearing has to add old rows itself.
class DMValvesLoad : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a folder nothing below could work, and a fatal failure in SetUp keeps the test
        // body from running.
        ASSERT_TRUE(Dir.isValid());
        Module.SetLogStringList(&Log);
    }
    TDataModuleValves Module;
    QStringList Log;
    QTemporaryDir Dir;
    TBoxAnswers Boxes;
};

// One layout of the exchange folder: the valve and series tables it wrote.
struct TLayoutCase {
    // Number of columns in the valve file, different for each layout.
    int ValveFields;
    TClientDataSet* Valves; // null: the current layout
    TClientDataSet* Series;
    // Number of columns in the series file. Several valve layouts share one series layout, so this
    // number does not identify the case.
    int SeriesFields;
};

// Lists the layouts from the current one back to the one with 176 columns. The pointers lead to
// tables owned by the two data modules and must not be deleted here. The release 6 layout is
// absent because its fields were renamed and this test compares by equal names.
std::vector<TLayoutCase> LayoutCases() {
    TDataModuleFQ6CDS* fq6 = DMFQ6Cds::DataModuleFQ6CDS();
    TDataModuleFQ8CDS* fq8 = DMFQ8Cds::DataModuleFQ8CDS();
    return {
        {221, nullptr, nullptr, 36},
        {220, fq8->ClientDataSetValves1006, fq8->ClientDataSetSeries1006, 35},
        {208, fq8->ClientDataSetValves905, fq8->ClientDataSetSeries905, 28},
        {197, fq8->ClientDataSetValves804, fq8->ClientDataSetSeries804, 21},
        {196, fq6->ClientDataSetValves802, fq8->ClientDataSetSeries804, 21},
        {194, fq6->ClientDataSetValves801, fq8->ClientDataSetSeries804, 21},
        {189, fq6->ClientDataSetValves709, fq8->ClientDataSetSeries804, 21},
        {176, fq6->ClientDataSetValves701, fq6->ClientDataSetSeries701, 12},
    };
}

} // namespace

TEST_F(DMValvesLoad, EveryLayoutKeepsEveryFieldUnderItsName) {
    for (const TLayoutCase& c : LayoutCases()) {
        SCOPED_TRACE(c.ValveFields);
        // The current layout has no table among the earlier ones, so its definition comes from the
        // module itself.
        const TFieldDefs valves =
            c.Valves ? c.Valves->FieldDefs() : TDataModuleValves::ValvesLayout();
        const TFieldDefs series =
            c.Series ? c.Series->FieldDefs() : TDataModuleValves::SeriesLayout();
        // Checks the definitions before they are used: a changed column count would write a file
        // of some other layout.
        ASSERT_EQ(valves.Count(), c.ValveFields);
        ASSERT_EQ(series.Count(), c.SeriesFields);
        // A new folder for each layout, so that no file of the previous round is read again.
        QTemporaryDir dir;
        // FullRow gives a value to every field of the layout and uses the listed ones for the
        // fields named. A field lost in the conversion therefore shows up as a difference.
        const TValues seriesRow = FullRow(series, {{"SeriesID", 7}, {"Caption", "S-7"}});
        const TValues valveRow =
            FullRow(valves, {{"ValveID", 3}, {"SeriesID", 7}, {"DN", "DN 50"}});
        WriteTable(FileIn(dir, DMValves::cSeriesFile), series, {seriesRow});
        WriteTable(FileIn(dir, DMValves::cValvesFile), valves,
                   {valveRow, FullRow(valves, {{"ValveID", 4}, {"SeriesID", 7}, {"DN", "DN 80"}})});

        // The same module serves all rounds, so the counts of 1 and 2 also prove that a load
        // replaces the rows of the one before.
        Module.LoadDAF(Folder(dir));

        EXPECT_TRUE(Boxes.Texts.isEmpty()) << Boxes.Texts.join(u'\n').toStdString();
        ASSERT_EQ(Module.ClientDataSetSeries->RecordCount(), 1);
        ASSERT_EQ(Module.ClientDataSetValves->RecordCount(), 2);
        Module.ClientDataSetValves->First();
        for (const auto& [name, value] : valveRow) {
            // The lookup uses the name from the old layout, and the values are compared as text,
            // so a different numeric type does not count as a difference.
            const TField* f = Module.ClientDataSetValves->FieldByName(name);
            EXPECT_EQ(f->Value().toString(), value.toString()) << name.toStdString();
        }
        for (const auto& [name, value] : seriesRow)
            EXPECT_EQ(Module.ClientDataSetSeries->FieldByName(name)->Value().toString(),
                      value.toString())
                << name.toStdString();
        // A field the layout did not have stays empty.
        if (c.ValveFields < 221) {
            EXPECT_TRUE(Module.ClientDataSetValves->FieldByName("DNBody")->IsNull());
        }
        // The earlier tables are emptied after the conversion.
        if (c.Valves) {
            EXPECT_EQ(c.Valves->RecordCount(), 0);
        }
    }
}

TEST_F(DMValvesLoad, Layout804ReadsSoundLevelsButNoMaterials) {
    const TFieldDefs valves = DMFQ8Cds::DataModuleFQ8CDS()->ClientDataSetValves804->FieldDefs();
    const TFieldDefs series = DMFQ8Cds::DataModuleFQ8CDS()->ClientDataSetSeries804->FieldDefs();
    WriteTable(FileIn(Dir, DMValves::cSeriesFile), series,
               {FullRow(series, {{"SeriesID", 2}, {"Caption", "A"}})});
    WriteTable(FileIn(Dir, DMValves::cValvesFile), valves,
               {FullRow(valves, {{"SeriesID", 2}, {"DN", "DN 25"}})});
    WriteTable(FileIn(Dir, DMValves::cSLCFile), TDataModuleValves::SLCLayout(),
               {{{"SLCID", 1}, {"SeriesID", 2}, {"StateID", 1}, {"dL(50%)", -3.5}}});
    // The file is there and readable, but a load of this layout must not take it.
    WriteTable(FileIn(Dir, DMValves::cMaterialsFile), TDataModuleValves::MaterialsLayout(),
               {{{"SeriesID", 2}, {"Material", "1.4571"}}});
    // Rows of an earlier load go.
    AddRow(*Module.ClientDataSetMaterials, {{"SeriesID", 9}, {"Material", "old"}});

    Module.LoadDAF(Folder(Dir));

    EXPECT_EQ(Module.ClientDataSetSeries->RecordCount(), 1);
    EXPECT_EQ(Module.ClientDataSetValves->RecordCount(), 1);
    ASSERT_EQ(Module.ClientDataSetSLC->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(Module.ClientDataSetSLC->FieldByName("dL(50%)")->AsFloat(), -3.5);
    EXPECT_EQ(Module.ClientDataSetMaterials->RecordCount(), 0);
    // value() returns an empty string past the end of the list, so a log that is too short fails
    // the comparison and does not end the program.
    EXPECT_EQ(Log.value(0), rsDAFPath(Folder(Dir)));
    EXPECT_EQ(Log.value(1), QString());
}

TEST_F(DMValvesLoad, CurrentLayoutWithoutOptionalFilesGivesEmptyTables) {
    WriteTable(FileIn(Dir, DMValves::cSeriesFile), TDataModuleValves::SeriesLayout(),
               {FullRow(TDataModuleValves::SeriesLayout(), {{"SeriesID", 1}})});
    WriteTable(FileIn(Dir, DMValves::cValvesFile), TDataModuleValves::ValvesLayout(),
               {FullRow(TDataModuleValves::ValvesLayout(), {{"SeriesID", 1}})});
    // Rows of an earlier session, which would remain visible if a missing file merely skipped its
    // table.
    AddRow(*Module.ClientDataSetSLC, {{"SLCID", 5}, {"SeriesID", 9}});
    AddRow(*Module.ClientDataSetMaterials, {{"SeriesID", 9}, {"Material", "old"}});

    Module.LoadDAF(Folder(Dir));

    EXPECT_TRUE(Boxes.Texts.isEmpty());
    EXPECT_EQ(Module.ClientDataSetValves->RecordCount(), 1);
    // The table must be open as well as empty, since other code goes on to read it and add rows.
    EXPECT_TRUE(Module.ClientDataSetSLC->Active());
    EXPECT_EQ(Module.ClientDataSetSLC->RecordCount(), 0);
    EXPECT_TRUE(Module.ClientDataSetMaterials->Active());
    EXPECT_EQ(Module.ClientDataSetMaterials->RecordCount(), 0);
}

TEST_F(DMValvesLoad, UnknownLayoutIsReadAsCurrentAndAFailureLeavesEmptyOpenTables) {
    // 150 fields match no layout: read as the current one, which it is not.
    const TFieldDefs short150 = DBLayouts::FirstFields(TDataModuleValves::ValvesLayout(), 150);
    WriteTable(FileIn(Dir, DMValves::cValvesFile), short150, {FullRow(short150, {})});
    WriteTable(FileIn(Dir, DMValves::cSeriesFile), TDataModuleValves::SeriesLayout(),
               {FullRow(TDataModuleValves::SeriesLayout(), {})});
    // The old series and sound level rows show that a failed load does not bring back or keep the
    // previous content.
    AddRow(*Module.ClientDataSetSeries, {{"ValveTypeID", 1},
                                         {"StandardID", 1},
                                         {"KVorCV", 1},
                                         {"FlowDirection", 1},
                                         {"Caption", "kept?"}});
    AddRow(*Module.ClientDataSetSLC, {{"SLCID", 5}, {"SeriesID", 9}});

    Module.LoadDAF(Folder(Dir));

    ASSERT_EQ(Boxes.Texts.size(), 1);
    // The message built with an empty reason is the fixed part of the text. A longer message
    // beginning with it must therefore carry a reason.
    const QString prefix = rsLoadDAFError(QString());
    EXPECT_TRUE(Boxes.Texts[0].startsWith(prefix)) << Boxes.Texts[0].toStdString();
    EXPECT_GT(Boxes.Texts[0].size(), prefix.size()); // with the reason
    EXPECT_EQ(Log.last(), Boxes.Texts[0]);
    // The casts give the list one element type, as the four members are not all declared with the
    // same one.
    for (TClientDataSet* t : {static_cast<TClientDataSet*>(Module.ClientDataSetSeries),
                              static_cast<TClientDataSet*>(Module.ClientDataSetValves),
                              static_cast<TClientDataSet*>(Module.ClientDataSetSLC),
                              static_cast<TClientDataSet*>(Module.ClientDataSetMaterials)}) {
        EXPECT_TRUE(t->Active()) << t->Name().toStdString();
        EXPECT_EQ(t->RecordCount(), 0) << t->Name().toStdString();
    }
}

TEST_F(DMValvesLoad, AFailureAfterTheValvesLeavesNothingHalfLoaded) {
    // The valves load; the series file is missing.
    WriteTable(FileIn(Dir, DMValves::cValvesFile), TDataModuleValves::ValvesLayout(),
               {FullRow(TDataModuleValves::ValvesLayout(), {{"SeriesID", 1}})});
    Module.LoadDAF(Folder(Dir));
    // The error box comes from the series file, by which time the valve rows were already read;
    // they have to be removed again.
    EXPECT_EQ(Boxes.Texts.size(), 1);
    EXPECT_EQ(Module.ClientDataSetValves->RecordCount(), 0);
}

TEST_F(DMValvesLoad, AValveFileThatCannotBeReadGoesToTheCaller) {
    // The valve file is read first to find out the layout. If that fails, the exception leaves
    // LoadDAF, unlike the later failures, which end in a message box.
    EXPECT_THROW(Module.LoadDAF(Folder(Dir)), Exception);
    QFile broken(FileIn(Dir, DMValves::cValvesFile));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a table");
    // Closing writes the text to disk before the second attempt reads it.
    broken.close();
    EXPECT_THROW(Module.LoadDAF(Folder(Dir)), Exception);
}

TEST_F(DMValvesLoad, Layout6MovesRenamedAndSpecialFields) {
    const TFieldDefs valves = Layout6Valves();
    ASSERT_EQ(valves.Count(), 153);
    const TFieldDefs series = DBLayouts::FQ6CdsSeries();
    // One series is DIN with Kv and the other ANSI with Cv. The valve conversion needs this pair,
    // because the old file keeps both kinds of pressure class in "PN" and both coefficients in one
    // column.
    WriteTable(FileIn(Dir, DMValves::cSeriesFile), series,
               {{{"SeriesID", 1},
                 {"ValveTypeID", 2},
                 {"StandardID", 1},
                 {"KVorCV", 1},
                 {"FlowDirection", 1},
                 {"Caption", "DIN-Kv"},
                 {"Description", "alt"},
                 {"ManufacturerName", "M"}},
                {{"SeriesID", 2},
                 {"ValveTypeID", 2},
                 {"StandardID", 2},
                 {"KVorCV", 2},
                 {"FlowDirection", 1},
                 {"Caption", "ANSI-Cv"},
                 {"ManufacturerName", "M"}}});
    // Belongs to the DIN series: "PN 16" stays in PN and 25.0 goes to Kvs.
    const TValues din = FullRow(valves, {{"ValveID", 1},
                                         {"SeriesID", 1},
                                         {"DN", "DN 50"},
                                         {"PN", "PN 16"},
                                         {"Kv100, Cv100", 25.0},
                                         {"Flag", "U"}});
    // Belongs to the ANSI series: the text from "PN" moves to Class and 30.0 goes to Cvs. The
    // empty flag has to become "F".
    const TValues ansi = FullRow(valves, {{"ValveID", 2},
                                          {"SeriesID", 2},
                                          {"DN", "2\""},
                                          {"PN", "Class 150"},
                                          {"Kv100, Cv100", 30.0},
                                          {"Flag", ""}});
    WriteTable(FileIn(Dir, DMValves::cValvesFile), valves, {din, ansi});

    Module.LoadDAF(Folder(Dir));

    ASSERT_TRUE(Boxes.Texts.isEmpty()) << Boxes.Texts.join(u'\n').toStdString();
    TClientDataSet* s = Module.ClientDataSetSeries;
    ASSERT_EQ(s->RecordCount(), 2);
    ASSERT_TRUE(s->Locate("SeriesID", 1));
    EXPECT_EQ(s->FieldByName("Caption")->AsString(), "DIN-Kv");
    EXPECT_EQ(s->FieldByName("ManufacturerName")->AsString(), "M");
    EXPECT_EQ(s->FieldByName("ValveTypeID")->AsInteger(), 2);
    EXPECT_EQ(s->FieldByName("GermanDescription")->AsString(), "alt");

    TClientDataSet* v = Module.ClientDataSetValves;
    ASSERT_EQ(v->RecordCount(), 2);
    // Looks up what was written under an old column name. A name missing from the row is reported
    // as a failure, so a typing error in the table below cannot pass as two empty values.
    const auto old = [&valves](const TValues& Row, const QString& Name) {
        for (const auto& [n, value] : Row)
            if (n == Name) return value;
        ADD_FAILURE() << Name.toStdString();
        return QVariant();
    };
    ASSERT_TRUE(v->Locate("ValveID", 1));
    EXPECT_EQ(v->FieldByName("PN")->AsString(), "PN 16");
    EXPECT_TRUE(v->FieldByName("Class")->IsNull());
    EXPECT_DOUBLE_EQ(v->FieldByName("Kvs")->AsFloat(), 25.0);
    EXPECT_TRUE(v->FieldByName("Cvs")->IsNull());
    EXPECT_EQ(v->FieldByName("Flag")->AsString(), "U");
    // Current name first, release 6 name second. The list takes one or more samples from the
    // groups whose spelling changed and a few names that stayed the same.
    const std::pair<const char*, const char*> renamed[] = {
        {"Stem", "Strut"},
        {"XFz75", "XFz"},
        {"XT75", "XT"},
        {"FLSquare75", "FL2"},
        {"Fd100", "Fd"},
        {"CharacteristicId", "Characteristic Id"},
        {"LowNoiseGas", "Low Noise Gas"},
        {"FLSquare(30%)", "FL2 (30%)"},
        {"XT(100%)", "XT (100%)"},
        {"Cv/Cv100(90%)", "Cv/Cv100 (90%)"},
        {"XFz(0%)", "XFz(0%)"},
        {"DLaLiq(0%)", "DLa Liq (0,0)"},
        {"DLaLiq(50%)", "DLa Liq (0,5)"},
        {"DLaLiq(100%)", "DLa Liq (1,0)"},
        {"DLaGas(90%)", "DLa Gas (0,9)"},
        {"DeadAngle", "Dead Angle"},
        {"AddDescription", "Snd_DN"},
        {"FLSquareMin", "FL2Min"},
        {"g2(100%)", "g2(100%)"},
        {"g2Min", "g2Min"},
        {"Modified", "Modified"},
    };
    // The cursor is still on valve 1, so the values are compared with the row "din".
    for (const auto& [now, before] : renamed)
        EXPECT_EQ(v->FieldByName(now)->Value().toString(), old(din, before).toString()) << now;

    ASSERT_TRUE(v->Locate("ValveID", 2));
    EXPECT_EQ(v->FieldByName("Class")->AsString(), "Class 150");
    EXPECT_TRUE(v->FieldByName("PN")->IsNull());
    EXPECT_DOUBLE_EQ(v->FieldByName("Cvs")->AsFloat(), 30.0);
    EXPECT_TRUE(v->FieldByName("Kvs")->IsNull());
    EXPECT_EQ(v->FieldByName("Flag")->AsString(), "F");
    // The valve keeps its link to the series through the conversion.
    EXPECT_EQ(v->FieldByName("SeriesID")->AsInteger(), 2);
}

TEST_F(DMValvesLoad, Layout6FieldWithoutAPlaceStopsTheLoad) {
    // A release 6 file with an unknown column: dropping it would lose data.
    TFieldDefs valves;
    // One column is renamed in place, so the count stays at 153 and the file is still recognised
    // as release 6. The load then fails at the unknown name and not at the layout.
    for (const TFieldDef& f : Layout6Valves())
        valves.Add(f.Name == "Dead Angle" ? QStringLiteral("Mystery") : f.Name, f.DataType, f.Size);
    WriteTable(FileIn(Dir, DMValves::cSeriesFile), DBLayouts::FQ6CdsSeries(),
               {{{"SeriesID", 1},
                 {"ValveTypeID", 2},
                 {"StandardID", 1},
                 {"KVorCV", 1},
                 {"FlowDirection", 1},
                 {"Caption", "S"}}});
    WriteTable(FileIn(Dir, DMValves::cValvesFile), valves,
               {FullRow(valves, {{"SeriesID", 1}, {"DN", "DN 50"}})});
    Module.LoadDAF(Folder(Dir));
    ASSERT_EQ(Boxes.Texts.size(), 1);
    // The message names the column that has no place.
    EXPECT_TRUE(Boxes.Texts[0].contains("Mystery")) << Boxes.Texts[0].toStdString();
    // The series file was in order, yet its rows must not stay without their valves.
    EXPECT_EQ(Module.ClientDataSetSeries->RecordCount(), 0);
    EXPECT_EQ(Module.ClientDataSetValves->RecordCount(), 0);
}

TEST_F(DMValvesLoad, NewRowsTakeTheNextIdentifiers) {
    // Empty tables start both counters at 1.
    EXPECT_EQ(Module.NextSeriesID(), 1);
    EXPECT_EQ(Module.NextValveID(), 1);
    WriteTable(FileIn(Dir, DMValves::cSeriesFile), TDataModuleValves::SeriesLayout(),
               {FullRow(TDataModuleValves::SeriesLayout(), {{"SeriesID", 12}})});
    WriteTable(FileIn(Dir, DMValves::cValvesFile), TDataModuleValves::ValvesLayout(),
               {FullRow(TDataModuleValves::ValvesLayout(), {{"SeriesID", 12}, {"ValveID", 40}})});
    Module.LoadDAF(Folder(Dir));
    // One more than the highest identifier loaded: 12 gives 13.
    EXPECT_EQ(Module.NextSeriesID(), 13);
    // No ValveID is given, so the table assigns it when the row is added: 40 + 1 = 41. After that
    // the next free one is 42.
    AddRow(*Module.ClientDataSetValves, {{"SeriesID", 12}, {"DN", "DN 10"}});
    EXPECT_EQ(Module.ClientDataSetValves->FieldByName("ValveID")->AsInteger(), 41);
    EXPECT_EQ(Module.NextValveID(), 42);
    // A valve without its size is refused.
    Module.ClientDataSetValves->Append();
    EXPECT_THROW(Module.ClientDataSetValves->Post(), EDatabaseError);
    // The refused row is still pending after the exception, and Cancel discards it.
    Module.ClientDataSetValves->Cancel();
}
