// The electric-actuator exchange data from another database and in
// exchange folders: the series copied and those left out, their class
// values as texts, the flanges by name, the user's actuators only, the
// manufacturer numbers given back whatever happens, the folder files and
// the numbering.
#include "tests/editors/eactuatorxls/EAXlsFixture.h"

#include "base/declarations/BasicDecl.h"
#include "base/rtl/Exceptions.h"
#include "core/database/ExcelFile.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <memory>

using namespace BasicDecl;
using namespace EAXlsFixture;

namespace {

// The source is a second database next to the one under test. S1 has the actuators A1 and A2, S2
// has A3 and S3 has A4; each record differs in one respect that decides whether or how it is
// copied.
class EAXlsDatabase : public EAXls {
protected:
    void SetUp() override {
        EAXls::SetUp();
        TDataModuleEActuator& s = *Source;
        // Just these two flanges exist in the source. The numbers 5 and 9 used further down have
        // no record on purpose.
        Add(s.FAVVFlange, {{"VFID", 1}, {"Name", "F10"}});
        Add(s.FAVVFlange, {{"VFID", 2}, {"Name", "F14"}});
        Add(s.FAEManufacturer, {{"ManufacturerID", 1}, {"ManufacturerName", "MAKER"}});
        Add(s.FAESeries, {{"SID", 1},
                          {"MID", 1},
                          {"SeriesName", "S1"},
                          {"Duty", 3},
                          {"UnitTorque", 4},
                          {"NEMAProtection", 6},
                          {"ExTempClass", 7},
                          {"ExGroupIEC", ";IIA;IIB;"},
                          {"ExGroupNEC", "AB"}});
        // Left out by the caller.
        Add(s.FAESeries, {{"SID", 2}, {"MID", -1}, {"SeriesName", "S2"}});
        // A manufacturer the source does not have; a class number beyond the table.
        Add(s.FAESeries, {{"SID", 3},
                          {"MID", 7},
                          {"SeriesName", "S3"},
                          {"NEMAProtection", 40},
                          {"ExTempClass", 0}});
        const auto actuator = [&s](int Eid, int Sid, const char* Model, const char* Flag,
                                   QVariant Flange) {
            Add(s.FAEActuator, {{"EID", Eid},
                                {"SID", Sid},
                                {"MID", 1},
                                {"Model", Model},
                                {"Flag", Flag},
                                {"FlangeID", Flange},
                                {"MaxTorque", 50.0},
                                {"Modified", QDate(2021, 3, 4)}});
        };
        actuator(1, 1, "A1", "U", 1);
        // The -1 sends the reader to the cross table, where the flanges of this actuator are
        // listed.
        actuator(2, 1, "A2", "F", -1);
        actuator(3, 2, "A3", "U", 1);
        actuator(4, 3, "A4", "U", 5);
        // Entered with F14 before F10 and with an unknown number last. The copy is expected in the
        // order F10, F14 without the third.
        Add(s.FAEFlCross, {{"ID", 1}, {"EID", 2}, {"VFID", 2}});
        Add(s.FAEFlCross, {{"ID", 2}, {"EID", 2}, {"VFID", 1}});
        Add(s.FAEFlCross, {{"ID", 3}, {"EID", 2}, {"VFID", 9}});
    }
    QStringList SeriesNames() {
        QStringList names;
        for (const TNamed& s : Rows(Module.DAFFAESeries))
            names << s.at(QStringLiteral("Manufacturer")).toString() + u'/' +
                         s.at(QStringLiteral("Caption")).toString();
        return names;
    }
    QStringList Models() {
        QStringList models;
        for (const TNamed& a : Rows(Module.DAFFAEActuator))
            models << a.at(QStringLiteral("Model")).toString();
        return models;
    }
    // The series numbers of the manufacturers as the source holds them after an import. S2 goes in
    // marked with -1 and has to come out with 1, the manufacturer its actuator A3 carries, so the
    // expected list is 1, 1, 7 and not what SetUp wrote.
    QList<int> ManufacturerNumbers() {
        QList<int> numbers;
        for (const TNamed& s : Rows(Source->FAESeries))
            numbers << s.at(QStringLiteral("MID")).toInt();
        return numbers;
    }

    std::unique_ptr<TDataModuleEActuator> Source = std::make_unique<TDataModuleEActuator>();
};

TEST_F(EAXlsDatabase, TheMarkedSeriesAreCopiedWithTheirClassesAsTexts) {
    EXPECT_TRUE(Module.ImportValveSeriesFromDB(Source.get(), false));
    // S2 is missing because of its mark. Manufacturer 7 has no record, so a name is made from its
    // number instead of dropping S3.
    EXPECT_EQ(SeriesNames(), (QStringList{"MAKER/S1", "Manufacturer7/S3"}));
    EXPECT_EQ(Models(), (QStringList{"A1", "A2", "A4"}));
    EXPECT_EQ(ManufacturerNumbers(), (QList<int>{1, 1, 7}));
    const std::vector<TNamed> series = Rows(Module.DAFFAESeries);
    EXPECT_EQ(series[0].at(QStringLiteral("NEMAProtection")).toString(), u"4X");
    EXPECT_EQ(series[0].at(QStringLiteral("ExTempClass")).toString(), u"T3");
    // The stored form and the exchange form of a list differ: ";IIA;IIB;" loses its outer
    // semicolons, and "AB" gets one between its letters.
    EXPECT_EQ(series[0].at(QStringLiteral("ExGroupIEC")).toString(), u"IIA;IIB");
    EXPECT_EQ(series[0].at(QStringLiteral("ExGroupNEC")).toString(), u"A;B");
    EXPECT_EQ(series[0].at(QStringLiteral("Duty")).toInt(), 3);
    // Number 40 is beyond the class table and must end as null instead of reading past its end.
    EXPECT_TRUE(series[1].at(QStringLiteral("NEMAProtection")).isNull());
    const std::vector<TNamed> actuators = Rows(Module.DAFFAEActuator);
    EXPECT_EQ(actuators[0].at(QStringLiteral("FlangeID")).toString(), u"F10");
    EXPECT_TRUE(actuators[1].at(QStringLiteral("FlangeID")).isNull());
    // A flange number the source does not know gives no flange.
    EXPECT_TRUE(actuators[2].at(QStringLiteral("FlangeID")).isNull());
    EXPECT_EQ(actuators[1].at(QStringLiteral("Flag")).toString(), u"F");
    EXPECT_EQ(actuators[1].at(QStringLiteral("Modified")).toDate(), QDate(2021, 3, 4));
    QStringList cross;
    for (const TNamed& r : Rows(Module.DAFFAEFlCross))
        cross << QStringLiteral("%1:%2")
                     .arg(r.at(QStringLiteral("EID")).toInt())
                     .arg(r.at(QStringLiteral("Flange")).toString());
    // The copied actuators are numbered in the exchange tables, so the expected number is taken
    // from A2 there and not from the source.
    const int a2 = actuators[1].at(QStringLiteral("EID")).toInt();
    EXPECT_EQ(cross,
              (QStringList{QStringLiteral("%1:F10").arg(a2), QStringLiteral("%1:F14").arg(a2)}));
    EXPECT_TRUE(Logged(QStringLiteral("DB aus Ordner: ") + Source->ImportPath()));
    EXPECT_TRUE(Logged(QStringLiteral("Einlesen der Baureihe \"Manufacturer7: S3\" ...")));
    EXPECT_TRUE(Logged(QStringLiteral("... 2 Antriebe gefunden.")));
    // The closing line stands next to last in the log, so the position is counted from the end.
    EXPECT_EQ(Log.value(Log.size() - 2),
              u"------------- Einlesen beendet ------------------------------------------");
    EXPECT_EQ(Progress.CancelButton, 1);

    // Exported, the class texts stand as they were copied.
    Module.ExportToFlexcel();
    ASSERT_FALSE(Saved.isEmpty());
    const TExcelFile xls(Saved);
    // A look into the written file: the class of S1 as text, and the flanges of A2 joined from the
    // cross table into one cell.
    EXPECT_EQ(xls.GetStringFromCell(4, 12), u"4X");
    EXPECT_EQ(xls.GetStringFromCell(10, 11), u"F10;F14");
}

TEST_F(EAXlsDatabase, TheLogNamesTheFolderTheSourceCameFrom) {
    QString folder = Dir.path() + QStringLiteral("/source/");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(Source->SaveDatabase(folder, true, false, false, true));
    TDataModuleEActuator loaded;
    QString path = folder;
    ASSERT_TRUE(loaded.LoadDatabase(path, true, true));
    // With an empty path the line expected below would be the bare prefix and prove nothing about
    // the folder.
    ASSERT_FALSE(loaded.ImportPath().isEmpty());
    EXPECT_TRUE(Module.ImportValveSeriesFromDB(&loaded, false));
    EXPECT_TRUE(Logged(QStringLiteral("DB aus Ordner: ") + loaded.ImportPath()));
    EXPECT_EQ(Models(), (QStringList{"A1", "A2", "A4"}));
}

// A2 carries the flag F and is left out, although its series is copied. The automatic run also
// offers no cancel button, where the attended one does.
TEST_F(EAXlsDatabase, AutomaticCopiesOnlyTheUsersActuators) {
    EXPECT_TRUE(Module.ImportValveSeriesFromDB(Source.get(), true));
    EXPECT_EQ(Models(), (QStringList{"A1", "A4"}));
    EXPECT_EQ(Progress.CancelButton, 0);
}

// The import reports the cancel by its result and not by an exception. Nothing of the series begun
// may remain, and the source must be as usable as after a full run.
TEST_F(EAXlsDatabase, ACancelGivesTheManufacturerNumbersBack) {
    TProgressProbe cancel(1);
    EXPECT_FALSE(Module.ImportValveSeriesFromDB(Source.get(), false));
    EXPECT_TRUE(SeriesNames().isEmpty());
    EXPECT_EQ(ManufacturerNumbers(), (QList<int>{1, 1, 7}));
}

TEST_F(EAXlsDatabase, CancelInTheOverwriteQuestionPassesOnAfterTheCleanUp) {
    // Already present in small letters, so that S1 from the source meets it; the names are
    // compared without regard to case.
    ExSeries(QStringLiteral("s1"));
    Boxes.Answers = {mrCancel};
    // Cancel in the question ends in an exception, unlike the cancel of the progress window. The
    // numbers and the closing log line are checked after it, as both must be done before it
    // reaches the caller.
    EXPECT_THROW(Module.ImportValveSeriesFromDB(Source.get(), false), EAbort);
    EXPECT_EQ(ManufacturerNumbers(), (QList<int>{1, 1, 7}));
    EXPECT_EQ(Boxes.Texts.value(0), u"Baureihe S1 ueberschreiben?");
    EXPECT_TRUE(Logged(QStringLiteral("Der Vorgang wurde durch den Benutzer abgebrochen")));
    EXPECT_EQ(Log.value(Log.size() - 2),
              u"------------- Einlesen beendet ------------------------------------------");
}

TEST_F(EAXlsDatabase, ExchangeFoldersKeepTheTablesAndTheNumbering) {
    ASSERT_TRUE(Module.ImportValveSeriesFromDB(Source.get(), false));
    // Copies taken before the tables are emptied; the loaded tables are compared with these,
    // record by record.
    const std::vector<TNamed> series = Rows(Module.DAFFAESeries);
    const std::vector<TNamed> actuators = Rows(Module.DAFFAEActuator);
    const std::vector<TNamed> cross = Rows(Module.DAFFAEFlCross);
    const QString folder = Dir.path() + u'/';
    Module.SaveDAF(folder);
    for (const char* f : {"DAFFAESeries.CDS", "DAFFAEActuator.CDS", "DAFFAEFlCross.CDS"})
        EXPECT_TRUE(QFile::exists(folder + QLatin1String(f))) << f;

    Module.EmptyDAF();
    // Emptying the tables also starts the numbering again at 1. If it did not, the 3 expected
    // after loading could come from a counter left over from the import.
    EXPECT_EQ(ExSeries(QStringLiteral("Fresh")), 1);
    Module.EmptyDAF();
    // Cleared so that the first line of the log is the one LoadDAF writes.
    Log.clear();
    Module.LoadDAF(folder);
    EXPECT_EQ(Log.value(0), QStringLiteral("Import Datenaustauschformat aus Ordner: ") + folder);
    EXPECT_EQ(Rows(Module.DAFFAESeries), series);
    EXPECT_EQ(Rows(Module.DAFFAEActuator), actuators);
    EXPECT_EQ(Rows(Module.DAFFAEFlCross), cross);
    // A series added to the loaded ones gets a number of its own.
    EXPECT_EQ(ExSeries(QStringLiteral("Added")), 3);

    // The three files belong together: if one is missing, loading raises instead of going on with
    // an empty flange table.
    QFile::remove(folder + QStringLiteral("DAFFAEFlCross.CDS"));
    EXPECT_THROW(Module.LoadDAF(folder), Exception);
}

} // namespace
