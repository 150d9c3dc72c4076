// The maker tools of the editor: maker mode behind the maker right with what
// it shows and hides, the manufacturer-database commands behind the user's
// own marker file, the flag tests, the material check, the deletion of the
// protected series, Cv rounding, and the switches beside them.
#include "tests/XvfbDisplay.h"
#include "tests/editors/valvedb/ValveDbEditorFixture.h"
#include "tests/windows/WindowOnScreenChecks.h"

#include "base/settings/Fluvon.Options.Base.h"
#include "core/database/DMMatDB.h"
#include "core/windows/fAbout.h"
#include "modules/controlvalves/DMValves.h"
#include "modules/controlvalves/fControlValve4.h"
#include "shared/dialogs/fAboutFluvon.h"
#include "tests/TestWait.h"

#include <QFile>
#include <QHeaderView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

#include <cmath>

#include <grp.h>
#include <unistd.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace fValveDbEditorMakerTest {

namespace {

// Maker mode hangs on the name of a group stored under the machine key. Granting writes the name
// of the effective group of the test process, which the process surely belongs to; refusing writes
// a made-up name. The tests that depend on the right call this before Open(), so that the window
// finds the value when it is built.
void GrantMakerMode(bool Grant) {
    TRegistry registry(BasicDecl::cRootKeyMachine);
    ASSERT_TRUE(
        registry.OpenKey(u'\\' + BasicDecl::rsProgramKey.Text() + QStringLiteral("General"), true));
    // getgrgid returns null when the group id has no entry in the group database, as can happen in
    // a bare container. The made-up name is then written even with Grant true, and a test that
    // needs the right fails at its own check instead of crashing here.
    const group* g = ::getgrgid(::getegid());
    registry.WriteString(QStringLiteral("MakerGroup"),
                         Grant && g ? QString::fromLocal8Bit(g->gr_name)
                                    : QStringLiteral("fluvon-keine-gruppe-4711"));
}

// Reads one field through a cursor of its own, so the position and the filter of Table stay as the
// editor left them. A row that is gone gives the text "<missing>" instead of a value; toInt() on
// it yields 0, so tests for a deletion compare it as a string.
QVariant Stored(TClientDataSet* Table, const char* Key, int Id, const char* Field) {
    TClientDataSet c;
    c.CloneCursor(Table, true);
    // With the filter off, rows that a view hides are found as well, so "<missing>" means the row
    // is not in the table.
    c.SetFiltered(false);
    if (!c.Locate(QString::fromLatin1(Key), Id)) return QStringLiteral("<missing>");
    return c.FieldByName(QString::fromLatin1(Field))->Value();
}

// Adds to the editor fixture what the maker tests share: the clean-up of the right and the marker
// file, and a way to alter the stored database before Open() reads it.
class ValveDbMakerTest : public ValveDbEditorTest {
protected:
    void TearDown() override {
        // TearDown also runs after a failed ASSERT, so neither the marker nor the right can leak
        // into the next test. Both are taken back before the base class clears up its part.
        QFile::remove(TFormControlValveDataBaseAdv::MakerToolMarkerFile());
        GrantMakerMode(false);
        ValveDbEditorTest::TearDown();
    }
    // Changes the fixture database in its folder before the window opens it.
    void EditStored(const std::function<void(TDataModuleVDB&)>& Change) {
        // A data module of its own loads, changes and saves the folder, apart from the one the
        // window uses. Load and save take the path by reference, hence the copy of Folder.
        // Unlock() comes last so that the window can take the folder afterwards.
        TDataModuleVDB tables;
        QString path = Folder;
        bool readOnly = false;
        // A failing ASSERT leaves just this helper, not the calling test, which then goes on with
        // the unchanged fixture data.
        ASSERT_TRUE(tables.LoadValveDatabase(path, readOnly, true, false, {}, false, true));
        Change(tables);
        ASSERT_TRUE(tables.SaveValveDatabase(path, true, false, false, false));
        tables.Unlock();
    }
    // Static so that the lambdas given to EditStored can call it without capturing the test
    // object. Locate moves the cursor of Table to the row, and the new value is stored by Post.
    static void Set(TClientDataSet* Table, const char* Key, int Id, const char* Field,
                    const QVariant& Value) {
        ASSERT_TRUE(Table->Locate(QString::fromLatin1(Key), Id)) << Id;
        Table->Edit();
        Table->FieldByName(QString::fromLatin1(Field))->SetValue(Value);
        Table->Post();
    }
    // False for a hidden column and also for one the grid does not have. The checks for a shown
    // column in the maker mode test prove that "Ref1" exists, which gives the negative checks
    // their meaning.
    bool ColumnShown(const char* Field) const {
        const int c = ColumnIndex(Form->cxGrid1DBTableView1, QString::fromLatin1(Field));
        return c >= 0 && !Form->cxGrid1DBTableView1->isColumnHidden(c);
    }
};

TEST_F(ValveDbMakerTest, WithoutTheRightMakerModeIsHiddenAndStaysOff) {
    GrantMakerMode(false);
    Open();
    EXPECT_FALSE(Form->ActionMakerMode->isVisible());
    // The setter is called directly, past the hidden action. It has to refuse by itself, because
    // hiding the command alone would leave the mode reachable from code.
    Form->SetParKelvo(true);
    EXPECT_FALSE(Form->ParKelvo());
    EXPECT_FALSE(Form->MenuMaster->menuAction()->isVisible());
    EXPECT_FALSE(Form->ActionTestAllSV->isVisible());
    EXPECT_FALSE(ColumnShown("Ref1"));
    // TreeRow gives an invalid index when the tree has no such row, so the protected series of
    // Beta is absent and not merely collapsed.
    EXPECT_FALSE(TreeRow(QStringLiteral("Beta"), QStringLiteral("Geheim P")).isValid());
}

TEST_F(ValveDbMakerTest, MakerModeShowsTheMasterMenuColumnsAndProtectedSeriesAndHidesThemAgain) {
    GrantMakerMode(true);
    Open();
    ASSERT_TRUE(Form->ActionMakerMode->isVisible());
    EXPECT_EQ(Form->ActionMakerMode->property("Glyph").toString(), QStringLiteral("Lock"));
    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Globe A"));
    // The position is set before the switch. Turning the mode on adds the protected series to the
    // tree and columns to the grid, and the later check on VALVEID 3 shows that the user's place
    // survives this.
    ASSERT_TRUE(Form->cdsBaseClone->Locate(QStringLiteral("VALVEID"), 3));
    Form->ActionMakerMode->trigger();
    ASSERT_TRUE(Form->ParKelvo());
    EXPECT_TRUE(Form->ActionMakerMode->isChecked());
    EXPECT_EQ(Form->ActionMakerMode->property("Glyph").toString(), QStringLiteral("Unlock"));
    EXPECT_TRUE(Form->MenuMaster->menuAction()->isVisible());
    for (QAction* a :
         {Form->ActionTestAllSV, Form->ActionCheckMat, Form->ActionDeleteProtectedSeries,
          Form->ActionRoundCV, Form->ActionSetValveFlags, Form->ActionSyncWithExcel,
          Form->ActionProoveFl2Xfz, Form->ActionSetKelvo, Form->ActionSetUser, Form->ActionEmptyDB,
          Form->ActionClearCV100, Form->ActionSort, Form->ActionClearRefNosValve})
        EXPECT_TRUE(a->isVisible()) << a->text().toStdString();
    // The flag tests have one action per valve property, held in a container that is indexed by
    // the property, as in ActionTestSV[svAntiCav].
    for (QAction* a : Form->ActionTestSV)
        EXPECT_TRUE(a->isVisible()) << a->text().toStdString();
    EXPECT_TRUE(ColumnShown("Ref1"));
    EXPECT_TRUE(ColumnShown("Ref2"));
    EXPECT_TRUE(TreeRow(QStringLiteral("Beta"), QStringLiteral("Geheim P")).isValid());
    // Series and valve stayed.
    EXPECT_EQ(DataStatus(Form->fiSer), QStringLiteral("Globe A"));
    EXPECT_EQ(Form->cdsBaseClone->FieldByName(QStringLiteral("VALVEID"))->AsInteger(), 3);
    // The Master menu holds the nine flag tests after the data commands.
    QStringList entries;
    // Separators are left out, so the positions below count commands: 0 to 9 are the data commands
    // and 10 to 18 the flag tests. Entries after 18 are not compared.
    for (QAction* a : Form->MenuMaster->actions())
        if (!a->isSeparator()) entries << a->text();
    EXPECT_EQ(entries.mid(0, 10),
              (QStringList{"Sortieren", "Kelvo-Flag setzen", "User-Flag setzen",
                           "Ventilflags setzen", "FL²>xfz pruefen", "Materialien pruefen",
                           "CV-Werte runden", "Messwerttabelle bereinigen",
                           "Mit Excel-Datei abgleichen", "Datenbank leeren"}));
    EXPECT_EQ(entries.mid(10, 9),
              (QStringList{"TrimType pruefen", "ValveClass pruefen", "GlobeClass pruefen",
                           "SeatSealing pruefen", "LowNoise pruefen", "AntiCav pruefen",
                           "Hardened pruefen", "ActuatorType pruefen", "Alle pruefen"}));

    // On a protected series, off: its manufacturer's series are filtered anew.
    ClickTree(QStringLiteral("Beta"), QStringLiteral("Geheim P"));
    EXPECT_EQ(DataStatus(Form->fiSer), QStringLiteral("Geheim P"));
    // The current series vanishes with this step. The selection must therefore move to a series
    // that is still visible, here "Offen", the one left for Beta; otherwise the status would go on
    // naming a protected series.
    Form->ActionMakerMode->trigger();
    EXPECT_FALSE(Form->ParKelvo());
    EXPECT_EQ(Form->ActionMakerMode->property("Glyph").toString(), QStringLiteral("Lock"));
    EXPECT_FALSE(Form->MenuMaster->menuAction()->isVisible());
    EXPECT_FALSE(Form->ActionTestAllSV->isVisible());
    EXPECT_FALSE(ColumnShown("Ref1"));
    EXPECT_FALSE(TreeRow(QStringLiteral("Beta"), QStringLiteral("Geheim P")).isValid());
    EXPECT_EQ(Column(Form->cxGridDBTableView1, QStringLiteral("SeriesName")),
              QStringList{QStringLiteral("Offen")});
    EXPECT_EQ(DataStatus(Form->fiSer), QStringLiteral("Offen"));
}

TEST_F(ValveDbMakerTest, ManufacturerDatabaseCommandsNeedTheUsersOwnMarkerFile) {
    GrantMakerMode(true);
    const QString marker = TFormControlValveDataBaseAdv::MakerToolMarkerFile();
    // A marker left behind by an earlier run would unlock the commands at once and spoil the first
    // half of the test.
    QFile::remove(marker);
    // A file of that name in the shared temporary folder unlocks nothing.
    const QString shared = QDir::tempPath() + QStringLiteral("/FisherSpecificationManager.mdb");
    // Remembers whether the shared file was there before. The test creates and removes it only
    // when it was absent, so it never deletes a file that belongs to somebody else.
    const bool hadShared = QFileInfo::exists(shared);
    if (!hadShared) {
        QFile f(shared);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    Open();
    // Switching the mode on is the moment at which the marker is looked for. The Master menu
    // appears with the right alone, while the manufacturer-database commands stay hidden without
    // the marker.
    Form->SetParKelvo(true);
    EXPECT_TRUE(Form->MenuMaster->menuAction()->isVisible());
    EXPECT_FALSE(Form->MakerDatabaseTools());
    EXPECT_FALSE(Form->ActionLinkFisherDB->isVisible());
    EXPECT_FALSE(Form->MenuFisherCurves->menuAction()->isVisible());
    if (!hadShared) QFile::remove(shared);
    // QFile::open does not create missing folders, so the folder of the marker has to be made
    // first. The inner block then closes the empty file before the editor looks for it; its
    // existence is enough.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(marker).absolutePath()));
    {
        QFile f(marker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Looked at only when the mode is switched on.
    EXPECT_FALSE(Form->ActionLinkFisherDB->isVisible());
    // Off and on again is what makes the editor look a second time. Switching off alone must not
    // reveal the commands, although the marker exists by now.
    Form->SetParKelvo(false);
    EXPECT_FALSE(Form->ActionLinkFisherDB->isVisible());
    Form->SetParKelvo(true);
    EXPECT_TRUE(Form->MakerDatabaseTools());
    for (QAction* a :
         {Form->ActionLinkFisherDB, Form->ActionFisherDb, Form->ActionImportFisherCurvesAll,
          Form->ActionImportFisherCurvesSeries, Form->ActionImportFisherCurvesValve})
        EXPECT_TRUE(a->isVisible()) << a->text().toStdString();
    EXPECT_TRUE(Form->MenuFisherCurves->menuAction()->isVisible());
}

// The rule under test compares the value of a series with those of its valves. If all valves agree
// on another value, they take over the series value; if they differ among themselves, the case is
// logged for a person to decide and nothing is written; if they already match, there is no log
// line.
TEST_F(ValveDbMakerTest, FlagTestsOverwriteUniformValvesAndOnlyLogMixedOnes) {
    EditStored([](TDataModuleVDB& D) {
        // Globe A: LowNoise 1 on the series, 2 on all valves; AntiCav 1, valves 2, 3, 3.
        Set(D.FOVSeries, "SeriesID", 10, "LowNoise", 1);
        Set(D.FOVSeries, "SeriesID", 10, "AntiCav", 1);
        for (const auto& [valve, anti] : {std::pair{1, 2}, {2, 3}, {3, 3}}) {
            // Series and valves hold the same property under different field names: "LowNoise" on
            // the series, "VLowNoise" on the valve.
            Set(D.FOVBase, "VALVEID", valve, "VLowNoise", 2);
            Set(D.FOVBase, "VALVEID", valve, "VAntiCav", anti);
        }
        // Rotary B: the valve already carries the series value.
        Set(D.FOVSeries, "SeriesID", 11, "LowNoise", 1);
        Set(D.FOVBase, "VALVEID", 4, "VLowNoise", 1);
    });
    Open();
    Form->TestSeriesValveField(svLowNoise);
    QStringList log = Form->LogLines();
    // Stops the test before the indexed reads below if the log is too short. A run begins with an
    // empty line and the name of the property, followed by the findings.
    ASSERT_GE(log.size(), 3);
    EXPECT_EQ(log[0], QString());
    EXPECT_EQ(log[1], QStringLiteral("Schallarm pruefen"));
    EXPECT_TRUE(
        log.contains(QStringLiteral("Alpha Armaturen Globe A: Series:1, Valve:2 => Overwrite")))
        << log.join(u'|').toStdString();
    EXPECT_FALSE(log.join(u'|').contains(QStringLiteral("Rotary B")));
    TDataModuleVDB* db = dmValveDB::DataModuleVDB();
    // All three valves held 2 and the series 1, so each of them must now read 1.
    for (const int valve : {1, 2, 3})
        EXPECT_EQ(Stored(db->FOVBase, "VALVEID", valve, "VLowNoise").toInt(), 1) << valve;

    Form->ClearLog();
    // The same test by way of its menu action. The valves hold 2, 3 and 3, which is no common
    // value, so the log says "Variable" and the stored values stay.
    Form->ActionTestSV[svAntiCav]->trigger();
    log = Form->LogLines();
    EXPECT_TRUE(
        log.contains(QStringLiteral("Alpha Armaturen Globe A: Series:1, Valve:Variable => Proove")))
        << log.join(u'|').toStdString();
    EXPECT_EQ(Stored(db->FOVBase, "VALVEID", 1, "VAntiCav").toInt(), 2);
    EXPECT_EQ(Stored(db->FOVBase, "VALVEID", 2, "VAntiCav").toInt(), 3);
    // Each test is its own undo point.
    Form->UndoMain();
    // The first undo takes back the AntiCav run, which counts as a step although it changed no
    // valve. The second takes back the LowNoise run, so valve 1 reads 2 again and nothing is left
    // to undo.
    Form->UndoMain();
    EXPECT_EQ(Stored(db->FOVBase, "VALVEID", 1, "VLowNoise").toInt(), 2);
    EXPECT_FALSE(Form->ActionUndoMain->isEnabled());

    // "Alle pruefen": every property in order, one undo point.
    Form->ClearLog();
    Form->TestAllSeriesValveFields();
    log = Form->LogLines();
    // The heading of each property test ends in " pruefen", so this filter counts the tests that
    // ran. Eight are expected, one fewer than the menu entries, because the ninth entry is the
    // command that runs them all.
    const QStringList heads = log.filter(QStringLiteral(" pruefen"));
    ASSERT_EQ(heads.size(), 8) << log.join(u'|').toStdString();
    EXPECT_EQ(heads.first(), QStringLiteral("Ventilleistungsklasse pruefen"));
    EXPECT_EQ(heads.last(), QStringLiteral("Antrieb pruefen"));
    EXPECT_EQ(Stored(db->FOVBase, "VALVEID", 3, "VLowNoise").toInt(), 1);
    // One undo reverts the whole run. With a point per property, valve 3 might still read 1 here
    // and the undo action would stay enabled.
    Form->UndoMain();
    EXPECT_EQ(Stored(db->FOVBase, "VALVEID", 3, "VLowNoise").toInt(), 2);
    EXPECT_FALSE(Form->ActionUndoMain->isEnabled());
}

TEST_F(ValveDbMakerTest, MaterialCheckTakesNumbersAndNamesFromTheMaterialDatabase) {
    Open();
    TDataModuleMatDB* mat = DMMatDB::DataModuleMatDB();
    // The check looks names and numbers up in the material database, so without its two tables
    // there is nothing to compare against and the test is skipped rather than failed.
    if (!mat->Material->Active() || !mat->MatName->Active())
        GTEST_SKIP() << "no material database loaded";
    // A material is spread over two tables joined by MatNo: the number is in one, the name in the
    // other. Both rows are needed before the check can translate one into the other.
    const auto addMaterial = [&](int No, const char* Din, const char* Name) {
        Add(mat->Material, {{"MatNo", No}, {"DinNo", Din}});
        Add(mat->MatName, {{"MatNo", No}, {"MatNameNo", 1}, {"Name", Name}});
    };
    addMaterial(990001, "9.4711", "Pruefstahl A");
    addMaterial(990002, "9.4712", "Pruefstahl B");
    // The material module is shared with the rest of the test program, so the added rows must go
    // even when an ASSERT ends the test early.
    const auto removeMaterials = qScopeGuard([&] {
        // The two tables have different static types; the cast gives the braced list a single
        // element type.
        for (TClientDataSet* t : {static_cast<TClientDataSet*>(mat->Material), mat->MatName}) {
            t->SetFiltered(false);
            // Locate leaves the cursor on the row it finds and || stops at the first hit, so
            // Delete removes exactly that row. The loop ends when neither number is left in the
            // table.
            while (t->Locate(QStringLiteral("MatNo"), 990001) ||
                   t->Locate(QStringLiteral("MatNo"), 990002))
                t->Delete();
        }
    });
    TClientDataSet* cross = dmValveDB::DataModuleVDB()->FOVMatCross;
    const auto row = [&](int Series, const char* No, const char* Name) {
        Add(cross, {{"SeriesID", Series}, {"MatNo", No}, {"MatName", Name}});
    };
    // The name decides first: "Pruefstahl A" is known with 9.4711, so 1.0000 is replaced. With an
    // unknown name the number decides, so 9.4712 turns "Unbekannt" into "Pruefstahl B". If both
    // are unknown, the row is only reported, and series 99, which has no name to show, appears as
    // "SID 99".
    row(10, "1.0000", "Pruefstahl A");  // known name, other number
    row(10, "9.4711", "PRUEFSTAHL A");  // letter case only
    row(11, "9.4712", "Unbekannt");     // unknown name, known number
    row(99, "0.0000", "Gibt es nicht"); // neither, and no such series
    row(12, "0.0001", "Gibt es nicht");
    Form->CheckMaterials();
    const QStringList log = Form->LogLines();
    EXPECT_EQ(log.value(0), QStringLiteral("Materialien pruefen"));
    EXPECT_TRUE(
        log.contains(QStringLiteral("Alpha Armaturen Globe A: Werkstoffnummer 1.0000 => 9.4711")))
        << log.join(u'|').toStdString();
    EXPECT_TRUE(log.contains(
        QStringLiteral("Alpha Armaturen Rotary B: Werkstoffname Unbekannt => Pruefstahl B")));
    EXPECT_TRUE(log.contains(QStringLiteral(
        " SID 99: Werkstoffname Gibt es nicht, Werkstoffnummer 0.0000 nicht gefunden.")));
    EXPECT_TRUE(log.contains(QStringLiteral(
        "Alpha Armaturen Cv Only: Werkstoffname Gibt es nicht, Werkstoffnummer 0.0001 nicht "
        "gefunden.")));
    // A name that differs in letter case alone counts as the same material, so that row is neither
    // reported nor rewritten.
    EXPECT_FALSE(log.join(u'|').contains(QStringLiteral("PRUEFSTAHL")));
    EXPECT_EQ(log.last(), QString());
    TClientDataSet c;
    c.CloneCursor(cross, true);
    EXPECT_TRUE(c.Locate(QStringLiteral("MatName"), QStringLiteral("Pruefstahl B")));
    EXPECT_FALSE(c.Locate(QStringLiteral("MatNo"), QStringLiteral("1.0000")));
    Form->UndoMain();
    // The cursor is cloned again so that this check reads the table as it stands after the undo.
    c.CloneCursor(cross, true);
    EXPECT_TRUE(c.Locate(QStringLiteral("MatNo"), QStringLiteral("1.0000")));
}

TEST_F(ValveDbMakerTest, ProtectedSeriesAreDeletedWithoutAQuestionAndComeBackWithUndo) {
    Open();
    Form->DeleteProtectedSeries();
    TDataModuleVDB* db = dmValveDB::DataModuleVDB();
    // Series 20 is the protected one and 21 the open one of the same manufacturer, so the pair
    // shows that the deletion picks by protection and not by manufacturer.
    EXPECT_EQ(Stored(db->FOVSeries, "SeriesID", 20, "SeriesName").toString(),
              QStringLiteral("<missing>"));
    EXPECT_EQ(Stored(db->FOVSeries, "SeriesID", 21, "SeriesName").toString(),
              QStringLiteral("Offen"));
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'|').toStdString();
    EXPECT_TRUE(Form->DBChanged());
    Form->UndoMain();
    EXPECT_EQ(Stored(db->FOVSeries, "SeriesID", 20, "SeriesName").toString(),
              QStringLiteral("Geheim P"));
    // Without protected series nothing happens, not even an undo point.
    Form->DeleteProtectedSeries();
    Form->ActionSaveDataBase->trigger();
    ASSERT_FALSE(Form->ActionUndoMain->isEnabled());
    Form->DeleteProtectedSeries();
    EXPECT_FALSE(Form->ActionUndoMain->isEnabled());
    EXPECT_FALSE(Form->DBChanged());
}

TEST_F(ValveDbMakerTest, CvRoundingAndValveFlagsAreOneUndoPointEach) {
    Open();
    TDataModuleVDB* db = dmValveDB::DataModuleVDB();
    const double f = 1.15609922074612;
    Form->RoundCVValues();
    // The value is rounded as Cv and stored as Kv. For 10 this gives 10 * f = 11.5609922..., eight
    // significant digits make it 11.560992, and dividing by f again gives about 9.9999998. The
    // stored value therefore differs slightly from 10, which the undo below has to bring back
    // exactly.
    const double rounded = std::stod(QString::number(10.0 * f, 'g', 8).toStdString()) / f;
    EXPECT_DOUBLE_EQ(Stored(db->FOVBase, "VALVEID", 1, "Cvs").toDouble(), rounded);
    Form->UndoMain();
    EXPECT_DOUBLE_EQ(Stored(db->FOVBase, "VALVEID", 1, "Cvs").toDouble(), 10.0);
    EXPECT_FALSE(Form->ActionUndoMain->isEnabled());
    Form->ActionSetValveFlags->trigger();
    EXPECT_TRUE(Form->ActionUndoMain->isEnabled());
    Form->UndoMain();
    // A single undo empties the list, so setting the flags of many valves is one step for the
    // user.
    EXPECT_FALSE(Form->ActionUndoMain->isEnabled());
}

TEST_F(ValveDbMakerTest, CharCoeffsSwitchAndColumnSorting) {
    Open();
    // The switch is tried from both ends, first through the action and then through the setter.
    // Either way the action, the form and the shared calculation module must agree. The last step
    // leaves the module switched off for the tests that follow.
    Form->ActionCharCoeffs->setChecked(true);
    EXPECT_TRUE(Form->CharCoeffs());
    EXPECT_TRUE(DMValves::DataModuleValves()->ExpCharCoeffs());
    Form->SetCharCoeffs(false);
    EXPECT_FALSE(Form->ActionCharCoeffs->isChecked());
    EXPECT_FALSE(DMValves::DataModuleValves()->ExpCharCoeffs());

    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Globe A"));
    QHeaderView* header = Form->cxGrid1DBTableView1->horizontalHeader();
    EXPECT_FALSE(header->sectionsClickable());
    const int kvs = ColumnIndex(Form->cxGrid1DBTableView1, QStringLiteral("KVS"));
    ASSERT_GE(kvs, 0);
    Form->ActionEnableSort->setChecked(true);
    EXPECT_TRUE(Form->SortEnabled());
    EXPECT_TRUE(header->sectionsClickable());
    // Emitting the signal replaces a mouse click and so needs no pixel position. The expected
    // order 4, 10, 16 is numeric; sorted as text, 10 and 16 would come before 4.
    emit header->sectionClicked(kvs);
    EXPECT_EQ(Column(Form->cxGrid1DBTableView1, QStringLiteral("KVS")),
              (QStringList{QStringLiteral("4"), QStringLiteral("10"), QStringLiteral("16")}));
    Form->ActionEnableSort->setChecked(false);
    EXPECT_FALSE(header->sectionsClickable());
    // Switching sorting off also drops the order the user chose and returns to the fixed index of
    // the valve table.
    EXPECT_EQ(Form->cdsBaseClone->IndexFieldNames(),
              QStringLiteral("DNValue;kvs;Cvs;Characteristic;Snd_dn"));
}

TEST_F(ValveDbMakerTest, InfoShowsTheSharedAboutBox) {
    Open();
    TFormAboutFluvon about;
    TFormAbout* before = fAbout::FormAbout;
    fAbout::FormAbout = &about;
    // Declared after the box, so it is destroyed before it: the global pointer is set back while
    // the box still exists and never points to a dead object.
    const auto restore = qScopeGuard([before] { fAbout::FormAbout = before; });
    Form->ActionInfo->trigger();
    EXPECT_EQ(Form->Dialogs, QStringList{QStringLiteral("TFormAboutFluvon")});
    EXPECT_EQ(Form->ActionHelp->text(), QStringLiteral("Hilfe"));
}

TEST_F(ValveDbMakerTest, SearchSelectsWhatTheSelectionWindowChose) {
    Open();
    ClickTree(QStringLiteral("Beta"), QStringLiteral("Offen"));
    // Plays the user in the selection window. The lambda must return an int, so it cannot use
    // ASSERT; it records the failure and cancels if another dialog comes up.
    Form->OnDialog = [](QDialog& D) {
        auto* w = qobject_cast<TFormControlValveDataBaseAdv*>(&D);
        EXPECT_NE(w, nullptr);
        if (!w) return int(mrCancel);
        // The window opens on the maker that is current in the editor, not on the first one.
        EXPECT_EQ(w->VManufacturer(), QStringLiteral("Beta"));
        EXPECT_TRUE(w->CDSManufacturer()->Locate(QStringLiteral("ManufacturerName"),
                                                 QStringLiteral("Alpha Armaturen")));
        EXPECT_TRUE(
            w->CDSSeries()->Locate(QStringLiteral("SeriesName"), QStringLiteral("Rotary B")));
        EXPECT_TRUE(w->CDSBase()->Locate(QStringLiteral("VALVEID"), 4));
        // Takes the located maker, series and valve over as the result before mrOk tells the
        // editor to use them. The editor must then move its grids and its tree to valve 4.
        w->ApplyValues();
        return int(mrOk);
    };
    Form->ActionFind->trigger();
    EXPECT_EQ(DataStatus(Form->fiMan), QStringLiteral("Alpha Armaturen"));
    EXPECT_EQ(DataStatus(Form->fiSer), QStringLiteral("Rotary B"));
    EXPECT_EQ(Form->cdsBaseClone->FieldByName(QStringLiteral("VALVEID"))->AsInteger(), 4);
    EXPECT_EQ(Form->cxDBTreeList1->currentIndex(),
              TreeRow(QStringLiteral("Alpha Armaturen"), QStringLiteral("Rotary B")));
}

TEST_F(ValveDbMakerTest, OnDisplayTheMasterMenuIsWholeAndRunsFromTheKeyboard) {
    FLUVON_RUN_ON_X_DISPLAY();
    GrantMakerMode(true);
    Open();
    Form->resize(1200, 700);
    Form->show();
    ASSERT_TRUE(TestWait::Exposed(Form.get()));
    Form->SetParKelvo(true);
    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Globe A"));
    // A line of realistic length, added to measure the width of the log against.
    Form->AddLog(QStringLiteral("Alpha Armaturen Globe A: Series:1, Valve:2 => Overwrite"));
    // Lets pending layout and paint events run, because the sizes read below are final only after
    // them.
    QApplication::processEvents();
    const QString folder = XvfbDisplay::ArtefactFolder();

    // The reference columns with their headers whole.
    QTableView* grid = Form->cxGrid1DBTableView1;
    for (const char* field : {"Ref1", "Ref2"}) {
        const int c = ColumnIndex(grid, QString::fromLatin1(field));
        ASSERT_GE(c, 0);
        EXPECT_FALSE(grid->isColumnHidden(c));
        const QString text = grid->model()->headerData(c, Qt::Horizontal).toString();
        // The column has to hold its header text plus 6 pixels, so that the title is not cut off.
        EXPECT_GE(grid->horizontalHeader()->sectionSize(c),
                  grid->horizontalHeader()->fontMetrics().horizontalAdvance(text) + 6)
            << field;
    }
    // The log line whole.
    QPlainTextEdit* memo = Form->MemoResults;
    EXPECT_TRUE(memo->isVisible());
    const QString line = Form->LogLines().last();
    // The viewport is measured and not the whole control, since frame and scroll bar take away
    // space from the text.
    EXPECT_GE(memo->viewport()->width(), memo->fontMetrics().horizontalAdvance(line));
    Form->grab().save(folder + QStringLiteral("/ValveDbEditor-maker.png"));

    // The menu from the menu bar by the keyboard.
    QMenuBar* bar = Form->BarWindow->menuBar();
    bar->setActiveAction(Form->MenuMaster->menuAction());
    ASSERT_TRUE(TestWait::Exposed(Form->MenuMaster));
    const QFontMetrics fm(Form->MenuMaster->font());
    for (QAction* a : Form->MenuMaster->actions()) {
        // Hidden entries have no useful geometry. Without the marker file these include the
        // manufacturer-database commands.
        if (a->isSeparator() || !a->isVisible()) continue;
        // The ampersand marks the shortcut letter and is not drawn, so it must not count towards
        // the width.
        const QString text = a->text().remove(u'&');
        EXPECT_GE(Form->MenuMaster->actionGeometry(a).width(), fm.horizontalAdvance(text) + 8)
            << text.toStdString();
    }
    Form->MenuMaster->grab().save(folder + QStringLiteral("/ValveDbEditor-master.png"));
    // Down to "Alle pruefen", then Return runs it.
    Form->ClearLog();
    // The bound of 40 key presses ends the loop if the entry is never reached, and the ASSERT
    // below then reports it. Counting presses would tie the test to the order of the menu.
    for (int i = 0; i < 40 && Form->MenuMaster->activeAction() != Form->ActionTestAllSV; ++i)
        QTest::keyClick(Form->MenuMaster, Qt::Key_Down);
    ASSERT_EQ(Form->MenuMaster->activeAction(), Form->ActionTestAllSV);
    QTest::keyClick(Form->MenuMaster, Qt::Key_Return);
    QApplication::processEvents();
    // The log was cleared before, so the eight headings come from this keyboard run and prove that
    // Return started the command.
    EXPECT_EQ(Form->LogLines().filter(QStringLiteral(" pruefen")).size(), 8)
        << Form->LogLines().join(u'|').toStdString();
    EXPECT_TRUE(Form->ActionUndoMain->isEnabled());
}

} // namespace

} // namespace fValveDbEditorMakerTest
