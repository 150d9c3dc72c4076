// The import of the valve maker's curves for linked valves: the header, the
// reading of the maker's openings, the valve lines and counters, the test
// import into the substitute slots, the clean-up of replaced curves, the
// errors, the commands and the dialog "Kurven Importieren".
#include "tests/XvfbDisplay.h"
#include "tests/editors/valvedb/FisherDbFixture.h"

#include "base/forms/FormProgressLink.h"
#include "editors/ValveDbEditor/fImportCurvesDialog.h"
#include "tests/TestWait.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

namespace {

// Cancels once the first valve is done.
class TCancelAfterFirstValve : public FormProgressLink::IProgress {
public:
    // Lowering the flag here lets one object serve several runs: a cancel left over from the last
    // run does not stop the next.
    void Reset(bool, const QString&) override { fCancel = false; }
    void SetCaption(const QString&) override {}
    // The value is only kept for Progress(); the first report raises the flag whatever it is. The
    // run then ends where the import next asks Canceled().
    void SetProgress(Extended Value) override {
        fValue = Value;
        fCancel = true;
    }
    Extended Progress() const override { return fValue; }
    bool Canceled() override { return fCancel; }
    void SetCanceled(bool Value) override { fCancel = Value; }
    void Show() override {}
    void Close() override {}
    bool Visible() const override { return false; }

private:
    bool fCancel = false;
    Extended fValue = 0;
};

// Fixture for the import tests. OpenWith builds the maker's file and the linked valves, Import
// runs the command's code with fresh options, and the Log helpers read what it wrote. The series
// ED holds the valves 41 to 44; 41 and 42 get references to the maker's lines, 43 and 44 have none
// unless a test links them.
class ValveDbFisherCurvesTest : public FisherDbTest {
protected:
    // Eleven openings rising linearly to Cv100 with falling xT and Fd and
    // rising FL.
    static void AddCurveOpenings(TMakerDb& Db, int Ref, int Line, double Cv100) {
        // The values after the opening are Cv, xT, FL and Fd. From 0 to 100 % xT falls from 0.85
        // to 0.55, FL rises from 0.80 to 0.95 and Fd falls from 0.95 to 0.45. At 75 % xT is 0.85 -
        // 0.03 * 7.5 = 0.625, the factor the tests expect in XT75.
        for (int i = 0; i <= 10; ++i)
            Db.Openings.push_back({Ref, Line, i * 10, Cv100 * i / 10.0, 0.85 - 0.03 * i,
                                   0.80 + 0.015 * i, 0.95 - 0.05 * i});
    }
    // Reference 1000 line 1 for the 1" valve (Cv 10), 1001 line 1 for the
    // 2" valve (Cv 40).
    static TMakerDb TwoLines() {
        TMakerDb db;
        db.ProductLines = {{100, "ED"}};
        db.Rows = {{100, 1000, 1, "Valve Size", "1 Inch"}, {100, 1001, 1, "Valve Size", "2 Inch"}};
        AddCurveOpenings(db, 1000, 1, 10.0);
        AddCurveOpenings(db, 1001, 1, 40.0);
        return db;
    }
    // The series and the maker's file are written before the editor opens, the links are set on
    // the opened data. With LinkBoth false valve 42 stays without a reference, so a test can link
    // it differently.
    void OpenWith(const TMakerDb& Db, bool LinkBoth = true) {
        AddFisherSeries();
        WriteMakerDb(Db);
        Open();
        Link(41, "1000", "1");
        if (LinkBoth) Link(42, "1001", "1");
        ClickTree(QStringLiteral("Fisher"), QStringLiteral("ED"));
        // As maker mode shows them where the maker's file is.
        for (QAction* a : {Form->ActionImportFisherCurvesAll, Form->ActionImportFisherCurvesSeries,
                           Form->ActionImportFisherCurvesValve})
            a->setVisible(true);
        // Showing the actions does not say whether they are enabled; that follows from the
        // selected series and valve, so it is worked out after the click in the tree. The log is
        // cleared last, so that a test sees only the lines of its own import.
        Form->UpdateFisherCurveActions();
        Form->ClearLog();
    }
    // Both parts are passed as text, which lets a test store a reference that is no number, such
    // as "abc".
    static void Link(int Valve, const char* Ref, const char* Line) {
        SetValveField(Valve, "Ref1", QLatin1String(Ref));
        SetValveField(Valve, "Ref2", QLatin1String(Line));
    }
    // The import as the command runs it, the dialog confirmed with the options.
    void Import(teImportType Type, const std::function<void(tCurveImportOptions&)>& Options = {}) {
        // Only the import dialog is confirmed; another dialog that turns up is cancelled. The
        // handler stays on the form after Import returns, until a test sets its own.
        Form->OnDialog = [&](QDialog& D) {
            if (!qobject_cast<TFormImportCurvesDialog*>(&D)) return int(mrCancel);
            return int(mrOk);
        };
        // This is a reference to the form's own options. They are set back to the defaults first,
        // because the form keeps them between runs and a second Import in a test would inherit the
        // first one's choices.
        tCurveImportOptions& o = Form->CurveImportOptions();
        o = tCurveImportOptions();
        if (Options) Options(o);
        // Set after the callback, so the Type argument wins over whatever the callback did to the
        // options.
        o.CurveImportType = Type;
        Form->ImportFisherCurves();
    }
    QStringList Log() const { return Form->LogLines(); }
    QString LogText() const { return Log().join(u'|'); }
    // Only lines that begin with "DN " count. Headings, counters and the "Invalid reference!" line
    // begin differently and are left out.
    QStringList ValveLines() const {
        return Log().filter(QRegularExpression(QStringLiteral("^DN ")));
    }
    // The clone has a cursor of its own, so Locate does not move the current record of the data
    // module's curve table.
    static bool CurveExists(int Id) {
        TClientDataSet c;
        c.CloneCursor(dmValveDB::DataModuleVDB()->FOVCurve, true);
        return c.Locate(QStringLiteral("CurveID"), Id);
    }
};

// ---- The header ----

TEST_F(ValveDbFisherCurvesTest, TheHeaderNamesTheLogModeLimitsAndChosenCurves) {
    if (!SqliteAvailable()) GTEST_SKIP() << "no SQLite driver";
    OpenWith(TwoLines(), false);
    // Each row sets one flag more than the row before, and the furthest one names the mode: the
    // test log outranks the detailed log, "all values" outranks the limits.
    const struct {
        bool Detailed, Test, All;
        const char* Mode;
    } modes[] = {{false, false, false, "Standard"},
                 {true, false, false, "Detailed"},
                 {true, true, false, "Test (values exceeding limit)"},
                 {true, true, true, "Test (all values)"}};
    for (const auto& m : modes) {
        Form->ClearLog();
        Import(itSeries, [&](tCurveImportOptions& O) {
            O.DetailedLog = m.Detailed;
            O.TestLog = m.Test;
            O.TestLogAll = m.All;
            // Only the middle limit is changed. The 2 % and 10 % in the expected line are the
            // defaults, and 3.25 shows that decimals are kept.
            O.LogMinDiffCurve = 3.25;
        });
        const QStringList log = Log();
        // The checks below index the list directly, so a short log has to end the test here.
        ASSERT_GE(log.size(), 5) << m.Mode;
        EXPECT_EQ(log[0], QString());
        EXPECT_EQ(log[1], QStringLiteral("Import der Ventilkurven aus der Fisher-Datenbank"));
        EXPECT_EQ(log[2], QStringLiteral("Database: ") + Folder);
        EXPECT_EQ(log[3], QStringLiteral("Log: %1,    Limits:  2%,  3.25%,  10%  [Cv curves, other "
                                         "curves, valve factors]")
                              .arg(QLatin1String(m.Mode)));
        // Cv is missing because the default options import xT, Fd and FL² only.
        EXPECT_EQ(log[4], QStringLiteral("Importing:  Xt  Fd  FlSquare"));
    }
    Form->ClearLog();
    Import(itSeries, [](tCurveImportOptions& O) {
        O.ImportCvCurve = true;
        O.ImportFdCurve = false;
    });
    // value(4) gives an empty string when the log is shorter, so the check fails instead of
    // reading past the end. The names keep their order, with Cv first and Fd simply left out.
    EXPECT_EQ(Log().value(4), QStringLiteral("Importing:  Cv  Xt  FlSquare"));
    Form->ClearLog();
    Import(itSeries, [](tCurveImportOptions& O) { O.TestImport = true; });
    EXPECT_EQ(
        Log().value(4),
        QStringLiteral("Importing:  Xt  Fd  FlSquare  -  Test import into different curves!"));
}

// ---- The maker's openings ----

TEST_F(ValveDbFisherCurvesTest, RisingOpeningsImportAndADipBeforeFullOpeningIsACvIssue) {
    if (!SqliteAvailable()) GTEST_SKIP() << "no SQLite driver";
    TMakerDb db = TwoLines();
    // 2": the last opening dips below the one before.
    for (auto& o : db.Openings)
        if (o.Ref == 1001 && o.Percent == 90) o.Cv = 41.0;
    // At 90 % the Cv is now 41 instead of 36, while 100 % still has 40, so the largest Cv is no
    // longer at full opening.
    OpenWith(db);
    Import(itSeries);
    const QStringList lines = ValveLines();
    // The standard log writes a line only for a valve with something to report. The 1" valve
    // imports without remark and has none.
    ASSERT_EQ(lines.size(), 1) << LogText().toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("DN 2\" (DN 50), KVS ")));
    EXPECT_TRUE(lines[0].contains(QStringLiteral("( Ref: 1001, 1, ValveID=42 )")));
    EXPECT_TRUE(lines[0].contains(QStringLiteral("---  Cv100 not at max! ")))
        << lines[0].toStdString();
    // The two counters exclude each other: 41 counts as imported, 42 only under the Cv issues,
    // although it gets its curves as well.
    EXPECT_TRUE(Log().contains(QStringLiteral("Imported valves:   1"))) << LogText().toStdString();
    EXPECT_TRUE(Log().contains(QStringLiteral("Imported with Cv Issues:   1")));
    // Both valves got their xT, FL² and Fd curves and factors.
    for (const int valve : {41, 42}) {
        for (const char* slot : {"XTCurve", "FL2Curve", "FDCurve"})
            EXPECT_GT(ValveField(valve, slot).toInt(), 0) << valve << slot;
        // The linear xT gives 0.625 at 75 %. The tolerance leaves room for the fitted curve, which
        // need not pass exactly through the points.
        EXPECT_NEAR(ValveField(valve, "XT75").toDouble(), 0.625, 0.03) << valve;
        // Fd at full opening is 0.95 - 0.05 * 10 = 0.45; the two bounds leave 0.05 on either side.
        EXPECT_GT(ValveField(valve, "VFD100").toDouble(), 0.4);
        EXPECT_LT(ValveField(valve, "VFD100").toDouble(), 0.5);
        EXPECT_FALSE(ValveField(valve, "Modified").isNull());
    }
    // One undo point takes the import back.
    Form->UndoMain();
    // XTCurve was empty before the import, so a null shows that the slot itself was restored and
    // not just some value changed.
    EXPECT_TRUE(ValveField(41, "XTCurve").isNull());
}

TEST_F(ValveDbFisherCurvesTest, ABelowZeroOpeningAndFactorsOutsideZeroToOneAreMissing) {
    if (!SqliteAvailable()) GTEST_SKIP() << "no SQLite driver";
    TMakerDb db;
    db.ProductLines = {{100, "ED"}};
    db.Rows = {{100, 1000, 1, "Valve Size", "1 Inch"}, {100, 1001, 1, "Valve Size", "2 Inch"}};
    // 1": a row below 0 % with a huge Cv first, then ten openings to Cv 10;
    // were it read, Cv100 would be off and the xT of 0.5 in the curve.
    db.Openings.push_back({1000, 1, -5, 1000.0, 0.5, 0.9, 0.5});
    // There is no row for 0 % here. FL is 0.9 at each opening, so FL² is a constant 0.81, while xT
    // and Fd vary.
    for (int i = 1; i <= 10; ++i)
        db.Openings.push_back({1000, 1, i * 10, i * 1.0, 0.85 - 0.03 * i, 0.9, 0.95 - 0.05 * i});
    // 2": xT above 1, Fd 0 and FL² above 1: nothing to import.
    for (int i = 0; i <= 10; ++i)
        db.Openings.push_back({1001, 1, i * 10, 4.0 * i, 1.5, 1.2, 0.0});
    OpenWith(db);
    // The detailed log also writes a line for a valve without remarks, so both valves show up
    // below.
    Import(itSeries, [](tCurveImportOptions& O) { O.DetailedLog = true; });
    const QStringList lines = ValveLines();
    ASSERT_EQ(lines.size(), 2) << LogText().toStdString();
    // With the row at -5 % counted, 1000 would be the largest Cv and the line would carry the
    // "Cv100 not at max!" remark.
    EXPECT_FALSE(lines[0].contains(QStringLiteral("Cv100"))) << lines[0].toStdString();
    // No curve of the valve before: no deviation; the constant FL² has one of 0.
    EXPECT_TRUE(lines[0].contains(QStringLiteral("---  (Xt)  Fl2  (Fd)  ---  ID:  ")))
        << lines[0].toStdString();
    // All three imported properties of the 2" line are out of range, so nothing is left to build a
    // curve from. Its Cv values are fine but are not imported by default.
    EXPECT_TRUE(lines[1].contains(QStringLiteral("---  No curves found! ")))
        << lines[1].toStdString();
    // A valve without a usable curve has a counter of its own and does not count as imported.
    EXPECT_TRUE(Log().contains(QStringLiteral("Imported valves:   1")));
    EXPECT_TRUE(Log().contains(QStringLiteral("No curves:   1")));
    EXPECT_TRUE(ValveField(42, "XTCurve").isNull());
    EXPECT_GT(ValveField(41, "XTCurve").toInt(), 0);
}

// ---- References ----

TEST_F(ValveDbFisherCurvesTest, MissingInvalidAndUnknownReferencesAreCountedAndLogged) {
    if (!SqliteAvailable()) GTEST_SKIP() << "no SQLite driver";
    // Valve 41 keeps its good link, 42 gets a text that is no number, 43 a number the maker's file
    // does not have, and 44 nothing. So each of the four outcomes occurs exactly once.
    OpenWith(TwoLines(), false);
    Link(42, "abc", "1");
    Link(43, "4711", "1");
    Import(itSeries);
    const QStringList log = Log();
    // This line names the reference but neither size nor ValveID, so ValveLines() does not pick it
    // up and the count below is 1.
    EXPECT_TRUE(log.contains(QStringLiteral("---------- Invalid reference! (Ref: abc, 1)")))
        << LogText().toStdString();
    const QStringList lines = ValveLines();
    ASSERT_EQ(lines.size(), 1) << LogText().toStdString();
    EXPECT_TRUE(lines[0].contains(
        QStringLiteral("( Ref: 4711, 1, ValveID=43 )  ------  Reference not found in Fisher DB ")))
        << lines[0].toStdString();
    // The valve without a reference writes no line of its own.
    EXPECT_FALSE(LogText().contains(QStringLiteral("ValveID=44")));
    for (const char* counter : {"Imported valves:   1", "Missing reference:   1",
                                "Invalid reference:   1", "Reference not found in Fisher DB:   1"})
        EXPECT_TRUE(log.contains(QLatin1String(counter))) << counter;
    // A counter that stayed at zero is not written at all.
    EXPECT_FALSE(LogText().contains(QStringLiteral("Misc faults")));
    EXPECT_TRUE(log.contains(QStringLiteral("---- Baureihe: ED")));
}

// ---- Valve lines ----

TEST_F(ValveDbFisherCurvesTest,
       TheValveLineNamesSizesKvsCvsAndTheCurvesAndAConstantCurveKeepsNoId) {
    if (!SqliteAvailable()) GTEST_SKIP() << "no SQLite driver";
    TMakerDb db = TwoLines();
    // A second line under the same reference. Its xT of 0.7, FL of 0.9 and Fd of 0.5 are the same
    // at each opening, so only Cv changes with the travel.
    db.Rows.push_back({100, 1000, 2, "Valve Size", "1 Inch"});
    for (int i = 0; i <= 10; ++i)
        db.Openings.push_back({1000, 2, i * 10, i * 1.0, 0.7, 0.9, 0.5});
    OpenWith(db);
    Import(itSeries, [](tCurveImportOptions& O) { O.DetailedLog = true; });
    QStringList lines = ValveLines();
    ASSERT_EQ(lines.size(), 2) << LogText().toStdString();
    // The pattern is anchored at both ends, so an extra remark would fail it. KVS and the three
    // curve IDs are left open because they depend on the stored data; names in brackets are curves
    // without a predecessor to compare with.
    const QRegularExpression full(QStringLiteral(
        R"(^DN 1" \(DN 25\), KVS \S+, CVS 10 \( Ref: 1000, 1, ValveID=41 \)  ---  \(Xt\)  \(Fl2\)  \(Fd\)  ---  ID:  \d+  \d+  \d+$)"));
    EXPECT_TRUE(full.match(lines[0]).hasMatch()) << lines[0].toStdString();
    // Remembered so that the second import can be shown to leave this very curve in its slot.
    const int oldXt = ValveField(41, "XTCurve").toInt();
    ASSERT_GT(oldXt, 0);
    ASSERT_TRUE(CurveExists(oldXt));

    // A line with a constant xT, and no KVS: no new curve, the factor only.
    Link(41, "1000", "2");
    // The field takes the maker's Cv of 10 divided by cCvFactor. With KVS empty the valve line has
    // no KVS part but still names CVS 10.
    SetValveField(41, "kv100m", 10.0 / double(dmValveDB::cCvFactor));
    SetValveField(41, "KVS", QVariant());
    Form->ClearLog();
    // With Fd and FL² switched off the line can hold only what the xT import has to say.
    Import(itSeries, [](tCurveImportOptions& O) { O.ImportFdCurve = O.ImportFl2Curve = false; });
    lines = ValveLines();
    ASSERT_EQ(lines.size(), 1) << LogText().toStdString() << Messages.join(u'|').toStdString();
    // The factor went from 0.625 to 0.7, 12 % and so above the limit of 10 %.
    EXPECT_EQ(lines[0], QStringLiteral("DN 1\" (DN 25), CVS 10 ( Ref: 1000, 2, ValveID=41 )  ---  "
                                       "1E001%(Xt factor)  (Xt constant only)"));
    // A constant xT needs no curve: the slot keeps its old ID and only the factor is written.
    EXPECT_EQ(ValveField(41, "XTCurve").toInt(), oldXt);
    // Compared as equal, without the tolerance used for fitted curves, because a constant is taken
    // over as it stands.
    EXPECT_DOUBLE_EQ(ValveField(41, "XT75").toDouble(), 0.7);
}

// ---- Counters, totals and a cancel ----

TEST_F(ValveDbFisherCurvesTest, AllSeriesWriteTotalsAndTimesAndACancelStillCounts) {
    if (!SqliteAvailable()) GTEST_SKIP() << "no SQLite driver";
    OpenWith(TwoLines());
    Import(itAll);
    QStringList log = Log();
    // The positions are looked up rather than fixed, since the number of lines before the totals
    // depends on the series. The lines after "Totals:" are then read by their distance from it.
    const int started = int(log.indexOf(QRegularExpression(QStringLiteral("^Started: .+"))));
    const int totals = int(log.indexOf(QStringLiteral("Totals:")));
    ASSERT_GE(started, 0) << LogText().toStdString();
    ASSERT_GT(totals, started);
    EXPECT_EQ(log.value(totals + 1), QStringLiteral("Imported valves:   2"));
    // These are the valves 43 and 44, which OpenWith leaves unlinked.
    EXPECT_EQ(log.value(totals + 2), QStringLiteral("Missing reference:   2"));
    EXPECT_EQ(log.value(totals + 3), QString());
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^Finished: .+  -  elapsed time: \\d\\d:\\d\\d:\\d\\d$"))
            .match(log.value(totals + 4))
            .hasMatch())
        << log.value(totals + 4).toStdString();

    // One series without "Detailed Log": no times.
    Form->ClearLog();
    Import(itSeries);
    EXPECT_FALSE(LogText().contains(QStringLiteral("Started: ")));
    EXPECT_FALSE(LogText().contains(QStringLiteral("Totals:")));

    // A cancel after the first valve: the message, the series' and the total counters.
    Form->ClearLog();
    TCancelAfterFirstValve progress;
    FormProgressLink::SetProgress(&progress);
    // Locals are destroyed in reverse order, so the guard takes the link back before the progress
    // object goes. It also runs when an ASSERT leaves the test early.
    const auto restore = qScopeGuard([] { FormProgressLink::SetProgress(nullptr); });
    Import(itAll);
    log = Log();
    // The same text is expected twice, once under the series and once under the totals. The cancel
    // stops the run after one valve but does not skip the closing counters.
    EXPECT_EQ(log.filter(QStringLiteral("Imported valves:   1")).size(), 2)
        << LogText().toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Der Vorgang wurde durch den Benutzer abgebrochen")));
    EXPECT_TRUE(log.contains(QStringLiteral("Totals:")));
    // The one valve that was done gets the same curves as in the runs before, so the standard log
    // has nothing to report for it.
    EXPECT_EQ(ValveLines().size(), 0);
}

// ---- Test import and the old curves ----

TEST_F(ValveDbFisherCurvesTest, ATestImportFillsTheSubstituteSlotsAndDeletesNothing) {
    if (!SqliteAvailable()) GTEST_SKIP() << "no SQLite driver";
    OpenWith(TwoLines());
    // A normal import comes first, so that the regular slots hold curves which the test import
    // could overwrite or delete.
    Import(itSeries);
    const int xt = ValveField(41, "XTCurve").toInt(), fl2 = ValveField(41, "FL2Curve").toInt(),
              fd = ValveField(41, "FDCurve").toInt();
    const double xt75 = ValveField(41, "XT75").toDouble();
    ASSERT_GT(xt, 0);
    Form->ClearLog();
    Import(itSeries, [](tCurveImportOptions& O) { O.TestImport = true; });
    EXPECT_EQ(ValveField(41, "XTCurve").toInt(), xt);
    EXPECT_EQ(ValveField(41, "FL2Curve").toInt(), fl2);
    EXPECT_EQ(ValveField(41, "FDCurve").toInt(), fd);
    EXPECT_DOUBLE_EQ(ValveField(41, "XT75").toDouble(), xt75);
    // Three other slots take the test curves, so the regular ones and the substitutes can be
    // compared on one valve.
    for (const char* slot : {"ZYCurve", "KCCurve", "Sigma_mrCurve"})
        EXPECT_GT(ValveField(41, slot).toInt(), 0) << slot;
    // The xT factor lands in Z75. Both runs fit the same points, hence the very small tolerance.
    EXPECT_NEAR(ValveField(41, "Z75").toDouble(), xt75, 1e-9);
    for (const int id : {xt, fl2, fd})
        EXPECT_TRUE(CurveExists(id));
    EXPECT_EQ(Log().last(), QStringLiteral("#################### TEST IMPORT! (Imported into "
                                           "different curves) ####################"))
        << LogText().toStdString();

    // A normal import again: the replaced curves of 41 go once no valve uses them.
    SetValveField(43, "XTCurve", xt);
    Form->ClearLog();
    Import(itSeries);
    EXPECT_NE(ValveField(41, "XTCurve").toInt(), xt);
    // The curve survives for valve 43 alone. The old FL² and Fd curves were used only by 41 and
    // are deleted.
    EXPECT_TRUE(CurveExists(xt));
    EXPECT_FALSE(CurveExists(fl2));
    EXPECT_FALSE(CurveExists(fd));
    EXPECT_FALSE(LogText().contains(QStringLiteral("TEST IMPORT")));
}

// ---- Characteristic, errors, makers ----

TEST_F(ValveDbFisherCurvesTest, AChangedCharacteristicIsRenamedAndAnUnfittableCvCurveEndsTheRun) {
    if (!SqliteAvailable()) GTEST_SKIP() << "no SQLite driver";
    TMakerDb db = TwoLines();
    // 2": no Cv at any opening.
    for (auto& o : db.Openings)
        if (o.Ref == 1001) o.Cv = NAN;
    OpenWith(db);
    // A known starting type; the import has to replace it with the type that fits the new curve.
    SetValveField(41, "CharTypeID", 1);
    // Cv has to be switched on, as both the characteristic and the failing conversion belong to
    // the Cv curve.
    Import(itSeries, [](tCurveImportOptions& O) { O.ImportCvCurve = true; });
    const QStringList lines = ValveLines();
    // The line is that of valve 41, which was finished before the run ended at 42.
    ASSERT_EQ(lines.size(), 1) << LogText().toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("---  Renamed characteristic ")))
        << lines[0].toStdString();
    const int curve = ValveField(41, "Characteristic").toInt();
    ASSERT_GT(curve, 0);
    // DetermineCharType counts from 0, while CharTypeID counts from 1.
    const int type =
        TFormValveDbEditor::DetermineCharType(dmValveDB::DataModuleVDB()->FOVCurve, curve) + 1;
    // If the new curve also came out as type 1, the check on CharTypeID would pass without any
    // change having been made.
    EXPECT_NE(type, 1);
    EXPECT_EQ(ValveField(41, "CharTypeID").toInt(), type);
    EXPECT_EQ(Messages, QStringList{QStringLiteral("Cannot convert Cv curve!")});
    // The valve with the error is unchanged; the views are back.
    EXPECT_TRUE(ValveField(42, "XTCurve").isNull());
    // The run ended with an error, yet the series shown and the valve filter are those from before
    // it. Series 40 is ED.
    EXPECT_EQ(DataStatus(Form->fiSer), QStringLiteral("ED"));
    EXPECT_EQ(Form->cdsBaseClone->Filter(), QStringLiteral("SeriesID = 40"));
}

TEST_F(ValveDbFisherCurvesTest, OnlyFisherAndBaumannAreSupportedAndTheCommandsSaySo) {
    if (!SqliteAvailable()) GTEST_SKIP() << "no SQLite driver";
    OpenWith(TwoLines());
    // The commands depend on the current valve, so after each move of the record their state is
    // worked out again before it is checked.
    ASSERT_TRUE(Form->cdsBaseClone->Locate(QStringLiteral("VALVEID"), 41));
    Form->UpdateFisherCurveActions();
    EXPECT_TRUE(Form->ActionImportFisherCurvesSeries->isEnabled());
    EXPECT_TRUE(Form->ActionImportFisherCurvesValve->isEnabled());
    ASSERT_TRUE(Form->cdsBaseClone->Locate(QStringLiteral("VALVEID"), 44));
    Form->UpdateFisherCurveActions();
    EXPECT_TRUE(Form->ActionImportFisherCurvesSeries->isEnabled());
    // Valve 44 has no reference: there is nothing to import for it alone, while the series still
    // has linked valves.
    EXPECT_FALSE(Form->ActionImportFisherCurvesValve->isEnabled());
    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Globe A"));
    EXPECT_FALSE(Form->ActionImportFisherCurvesSeries->isEnabled());
    EXPECT_FALSE(Form->ActionImportFisherCurvesValve->isEnabled());
    // "All" stays enabled even for a maker that is not supported; the message below is what tells
    // the user.
    EXPECT_TRUE(Form->ActionImportFisherCurvesAll->isEnabled());
    Form->ClearLog();
    Form->OnDialog = [](QDialog&) { return int(mrOk); };
    Form->ActionImportFisherCurvesAll->trigger();
    // The dialog comes first and the maker is checked after it is confirmed. No "Started: " line
    // is written, so the run did not begin.
    EXPECT_EQ(Form->Dialogs, QStringList{QStringLiteral("TFormImportCurvesDialog")})
        << LogText().toStdString();
    EXPECT_EQ(Messages, QStringList{QStringLiteral(
                            "The selected manufacturer Alpha Armaturen is not supported.")});
    EXPECT_FALSE(LogText().contains(QStringLiteral("Started: ")));

    // The valve command on the 1" valve: its line and nothing else.
    Messages.clear();
    ClickTree(QStringLiteral("Fisher"), QStringLiteral("ED"));
    // The click in the tree changes the selection, so the valve has to be located again.
    ASSERT_TRUE(Form->cdsBaseClone->Locate(QStringLiteral("VALVEID"), 41));
    Form->UpdateFisherCurveActions();
    Form->ClearLog();
    // The handler that accepts the dialog is still in place, so the options go through as the
    // command set them.
    Form->ActionImportFisherCurvesValve->trigger();
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'|').toStdString();
    EXPECT_EQ(Form->CurveImportOptions().CurveImportType, itValve);
    // Valve 41 has nothing unusual to report, but the import of a single valve logs in detail and
    // so writes its line. It writes no counters.
    EXPECT_EQ(ValveLines().size(), 1) << LogText().toStdString();
    EXPECT_TRUE(Log().contains(QStringLiteral("---- Baureihe: ED")));
    EXPECT_FALSE(LogText().contains(QStringLiteral("Imported valves")));
    EXPECT_GT(ValveField(41, "XTCurve").toInt(), 0);
    EXPECT_TRUE(ValveField(42, "XTCurve").isNull());
    // The import leaves the user on the valve from which it was started.
    EXPECT_EQ(Form->cdsBaseClone->FieldByName(QStringLiteral("VALVEID"))->AsInteger(), 41);
}

// ---- The dialog ----

TEST_F(ValveDbFisherCurvesTest, TheDialogsBoxesHoldOneAnotherAndGoBackIntoTheOptions) {
    tCurveImportOptions o;
    o.LogMinDiffCurve = 4.5;
    {
        // The dialog works on o itself. The inner block ends its life before the options are
        // checked.
        TFormImportCurvesDialog d(o);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Kurven Importieren"));
        EXPECT_TRUE(d.RadioAll()->isChecked());
        // Partially checked stands for "some curves": by default Cv is off and the other three are
        // on. Ticking Cv completes the set.
        EXPECT_EQ(d.CheckAllCurves()->checkState(), Qt::PartiallyChecked);
        EXPECT_EQ(d.EditMinDiffCurve()->text(), QStringLiteral("4.5"));
        d.CheckCv()->click();
        EXPECT_EQ(d.CheckAllCurves()->checkState(), Qt::Checked);
        // From fully checked a click clears all four boxes; from partially checked, as further
        // down, it ticks them.
        d.CheckAllCurves()->click();
        EXPECT_EQ(d.CheckAllCurves()->checkState(), Qt::Unchecked);
        for (QCheckBox* c : {d.CheckCv(), d.CheckXt(), d.CheckFd(), d.CheckFlSquare()})
            EXPECT_FALSE(c->isChecked());
        // Without any curve there is nothing to import, so OK is locked until one box is ticked
        // again.
        EXPECT_FALSE(d.ButtonOK()->isEnabled());
        d.CheckFd()->click();
        EXPECT_TRUE(d.ButtonOK()->isEnabled());
        EXPECT_EQ(d.CheckAllCurves()->checkState(), Qt::PartiallyChecked);
        // "All" with the test import: everything but Cv.
        d.CheckAllCurves()->click();
        EXPECT_TRUE(d.CheckCv()->isChecked());
        d.CheckTestImport()->click();
        EXPECT_FALSE(d.CheckCv()->isChecked());
        EXPECT_FALSE(d.CheckCv()->isEnabled());
        // Two clicks clear the curves and tick them again. Cv has to stay off in this round,
        // because the test import excludes it.
        d.CheckAllCurves()->click();
        d.CheckAllCurves()->click();
        EXPECT_FALSE(d.CheckCv()->isChecked());
        EXPECT_TRUE(d.CheckXt()->isChecked());
        // Ending the test import only unlocks Cv; the tick it had before does not come back, which
        // is why ImportCvCurve is false at the end.
        d.CheckTestImport()->click();
        EXPECT_TRUE(d.CheckCv()->isEnabled());
        // The log boxes.
        d.CheckTestLogAll()->click();
        // "All values" needs the test log and the test log needs the detailed log, so ticking the
        // innermost box ticks the other two.
        EXPECT_TRUE(d.CheckTestLog()->isChecked());
        EXPECT_TRUE(d.CheckDetailedLog()->isChecked());
        // The rule works the other way too: without the detailed log neither test log can stay.
        d.CheckDetailedLog()->click();
        EXPECT_FALSE(d.CheckTestLog()->isChecked());
        EXPECT_FALSE(d.CheckTestLogAll()->isChecked());
        d.CheckTestLog()->click();
        EXPECT_TRUE(d.CheckDetailedLog()->isChecked());
        // Unticking the test log leaves the detailed log alone, since that one can stand by
        // itself.
        d.CheckTestLog()->click();
        EXPECT_TRUE(d.CheckDetailedLog()->isChecked());
        // Cleared first, so that the tick seen after choosing a single valve can only come from
        // that choice.
        d.CheckDetailedLog()->click();
        d.RadioValve()->click();
        EXPECT_TRUE(d.CheckDetailedLog()->isChecked());
        EXPECT_FALSE(d.CheckDetailedLog()->isEnabled());
        // Going back to the series unlocks the box but keeps the forced tick; DetailedLog is
        // therefore true at the end.
        d.RadioSeries()->click();
        EXPECT_TRUE(d.CheckDetailedLog()->isEnabled());
        // A decimal comma is accepted as well as a point: "1,5" is read as 1.5.
        d.EditMinDiffCv()->setText(QStringLiteral("1,5"));
        d.EditMinDiffFactor()->setText(QStringLiteral("viel"));
        d.ButtonCancel()->click();
    }
    // Cancel too writes the values back; a limit that is no number stays.
    EXPECT_EQ(o.CurveImportType, itSeries);
    EXPECT_TRUE(o.DetailedLog);
    EXPECT_FALSE(o.TestLog);
    EXPECT_FALSE(o.ImportCvCurve);
    EXPECT_TRUE(o.ImportXtCurve);
    EXPECT_DOUBLE_EQ(double(o.LogMinDiffCv), 1.5);
    // "viel" cannot be read as a number, so the default of 10 % remains.
    EXPECT_DOUBLE_EQ(double(o.LogMinDiffFactor), 10);
}

TEST_F(ValveDbFisherCurvesTest, TheCommandTakesTheDialogsOptionsAndTheLimitsAreSettings) {
    if (!SqliteAvailable()) GTEST_SKIP() << "no SQLite driver";
    OpenWith(TwoLines());
    // The handler changes the dialog and then cancels it. The import must not run, but the changes
    // must still reach the form.
    Form->OnDialog = [](QDialog& D) {
        auto* d = qobject_cast<TFormImportCurvesDialog*>(&D);
        if (!d) return int(mrCancel);
        // The command chooses the type before the dialog opens, so the matching button is already
        // set.
        EXPECT_TRUE(d->RadioSeries()->isChecked());
        d->EditMinDiffCurve()->setText(QStringLiteral("7.5"));
        d->CheckFd()->click();
        return int(mrCancel);
    };
    Form->ActionImportFisherCurvesSeries->trigger();
    // Not even the header is written after a cancel.
    EXPECT_TRUE(Log().isEmpty());
    EXPECT_EQ(Form->LogMinDiffCurve(), QStringLiteral("7.5"));
    EXPECT_FALSE(Form->CurveImportOptions().ImportFdCurve);
    // The limit is read from the settings only after the close, so that a value saved on closing
    // is there.
    Form->close();
    EXPECT_EQ(uRegisterOptions::RegReadStr(QStringLiteral("ValveDbEditor"),
                                           QStringLiteral("LogMinDiffCurve"), QString()),
              QStringLiteral("7.5"));
}

TEST_F(ValveDbFisherCurvesTest, OnDisplayTheDialogIsWholeAndTheSpaceKeyTicksByTheRules) {
    FLUVON_RUN_ON_X_DISPLAY();
    // A fixed font, because the checks below compare text widths in pixels with the sizes of the
    // controls.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    tCurveImportOptions o;
    TFormImportCurvesDialog d(o);
    d.show();
    // Keys and measurements need a window that is really on the screen with its layout done.
    ASSERT_TRUE(TestWait::Exposed(&d));
    d.activateWindow();
    QApplication::processEvents();
    for (QAbstractButton* b : d.findChildren<QAbstractButton*>()) {
        if (!b->isVisible()) continue;
        // Check boxes and radio buttons need 18 pixels beside their text for the indicator; push
        // buttons get no allowance.
        const int box = qobject_cast<QPushButton*>(b) ? 0 : 18;
        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + box)
            << b->text().toStdString();
        // The lower right corner in the dialog's coordinates shows whether a nested button is cut
        // off by the window's edge.
        const QPoint corner = b->mapTo(&d, QPoint(b->width(), b->height()));
        EXPECT_LE(corner.x(), d.width()) << b->text().toStdString();
        EXPECT_LE(corner.y(), d.height()) << b->text().toStdString();
    }
    for (QLabel* l : d.findChildren<QLabel*>()) {
        if (!l->isVisible()) continue;
        // The lines are measured one by one, because the width of a label with several lines
        // depends on its longest line.
        for (const QString& line : l->text().split(u'\n'))
            EXPECT_LE(l->fontMetrics().horizontalAdvance(line), l->contentsRect().width())
                << line.toStdString();
    }
    for (QGroupBox* g : d.findChildren<QGroupBox*>())
        EXPECT_GE(g->width(), g->fontMetrics().horizontalAdvance(g->title()) + 10)
            << g->title().toStdString();
    for (QLineEdit* e : {d.EditMinDiffCv(), d.EditMinDiffCurve(), d.EditMinDiffFactor()}) {
        EXPECT_TRUE(e->toolTip().contains(QStringLiteral("for logging.\n\nImported ")))
            << e->toolTip().toStdString();
        EXPECT_GE(e->width(), e->fontMetrics().horizontalAdvance(e->text()) + 4);
    }
    d.grab().save(XvfbDisplay::ArtefactFolder() + QStringLiteral("/ImportCurvesDialog.png"));

    // The space key on focused boxes, with the rules of the boxes.
    d.CheckTestLogAll()->setFocus();
    QTest::keyClick(d.CheckTestLogAll(), Qt::Key_Space);
    EXPECT_TRUE(d.CheckTestLogAll()->isChecked());
    EXPECT_TRUE(d.CheckDetailedLog()->isChecked());
    d.CheckAllCurves()->setFocus();
    QTest::keyClick(d.CheckAllCurves(), Qt::Key_Space);
    // The box was partially checked because Cv was off; the key takes it to checked, the next
    // press to unchecked, just as clicks do.
    EXPECT_EQ(d.CheckAllCurves()->checkState(), Qt::Checked);
    EXPECT_TRUE(d.CheckCv()->isChecked());
    QTest::keyClick(d.CheckAllCurves(), Qt::Key_Space);
    EXPECT_EQ(d.CheckAllCurves()->checkState(), Qt::Unchecked);
    EXPECT_FALSE(d.ButtonOK()->isEnabled());
    d.CheckXt()->setFocus();
    QTest::keyClick(d.CheckXt(), Qt::Key_Space);
    EXPECT_TRUE(d.CheckXt()->isChecked());
    EXPECT_EQ(d.CheckAllCurves()->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(d.ButtonOK()->isEnabled());
    d.CheckCv()->setFocus();
    // Cv is ticked only so that the test import has something to clear.
    QTest::keyClick(d.CheckCv(), Qt::Key_Space);
    EXPECT_TRUE(d.CheckCv()->isChecked());
    d.CheckTestImport()->setFocus();
    QTest::keyClick(d.CheckTestImport(), Qt::Key_Space);
    EXPECT_TRUE(d.CheckTestImport()->isChecked());
    EXPECT_FALSE(d.CheckCv()->isChecked());
    EXPECT_FALSE(d.CheckCv()->isEnabled());
    d.grab().save(XvfbDisplay::ArtefactFolder() + QStringLiteral("/ImportCurvesDialog-ticked.png"));
    // Return is sent to the dialog itself and accepts it as OK would; OK is enabled because xT is
    // ticked.
    QTest::keyClick(&d, Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The dialog still exists here, so the options were written when it was accepted and not when
    // it is destroyed.
    EXPECT_TRUE(o.TestImport);
    EXPECT_TRUE(o.TestLogAll);
    EXPECT_TRUE(o.ImportXtCurve);
    // Fd was cleared with "All" and not ticked again, while Cv was cleared by the test import.
    EXPECT_FALSE(o.ImportFdCurve);
    EXPECT_FALSE(o.ImportCvCurve);
}

} // namespace
