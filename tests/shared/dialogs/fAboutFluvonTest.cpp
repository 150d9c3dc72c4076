// The about box: the version line, the module rows, the published version
// list served by a local HTTP server and the scheduled update check; and the
// disclaimer dialog.
#include "shared/dialogs/fAboutFluvon.h"
#include "shared/dialogs/fBetaDisclaimer.h"

// This test program carries the version record of the programs.
#include "base/declarations/BasicDecl.h"
#include "base/declarations/FluvonVersion.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DateUtils.h"
#include "base/settings/uRegisterOptions.h"
#include "core/windows/GetINetFile.h"
#include "tests/core/windows/HttpTestServer.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QHeaderView>

#include <gtest/gtest.h>

namespace {

using fAboutFluvon::cFieldBuild;
using fAboutFluvon::cFieldFlag;
using fAboutFluvon::cFieldINetBuild;
using fAboutFluvon::cFieldModul;

// The field names are plain char constants, while FieldByName and Locate take a QString.
QString F(const char* Name) {
    return QString::fromLatin1(Name);
}

// TDateTime counts in days, so the tests reckon with plain numbers: Now() - 0.5 is twelve hours
// ago and 1.0 / 24 is one hour.
TDateTime Now() {
    return Rtl::QDateTimeToDateTime(QDateTime::currentDateTime());
}

// The list as the server publishes it: UTF-16 (little endian).
QByteArray Utf16(const QString& Text) {
    // Low byte first, without a byte order mark: "A" (U+0041) becomes 41 00. A character beyond
    // U+FFFF goes out as its two surrogates, since a QString is walked by code units.
    QByteArray bytes;
    for (QChar c : Text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

// An about box that asks nothing of the hosted-service configuration and
// shows nothing modally; it counts how often it would have been shown.
class TTestAbout : public TFormAboutFluvon {
public:
    bool Allowed = true;
    // Counts over the whole life of the form and is not reset between checks, so a test can run
    // many checks and look at the sum once.
    int Shown = 0;
    bool ShownInUpdateMode = false;

protected:
    bool ScheduledUpdateAllowed() const override { return Allowed; }
    // Returns at once, so no event loop waits for a user who is not there. The mode is noted at
    // the moment of showing, which proves that the box was switched to updates before it opened,
    // not after.
    int ShowModal() override {
        ++Shown;
        ShownInUpdateMode = UpdateMode();
        return 0;
    }
};

// Each test on a clock of its own for the download's pause after a failure,
// empty update settings and a server for the version list.
class AboutBox : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the counter has to be static to go on
    // counting. The clock stands still during a test and lies about ten years back: 3649 days for
    // the first test, 3648 for the second, and so on. Consecutive tests are thus a day apart for
    // the downloader.
    void SetUp() override {
        static int run = 0;
        const TDateTime clock = Now() - 3650 + ++run;
        GetINetFile::SetClock([clock] { return clock; });
        // These settings are kept outside the fixture, so values stored by an earlier test would
        // otherwise decide whether a check is due.
        for (auto field : {ofLastRequest, ofCheckProgramUpdates, ofCheckInterval})
            uRegisterOptions::DeleteValueInRegistry(rkUpdate, field);
        // Status and List are read when a request comes in, not when the handler is set. A test
        // can therefore change them between two checks without installing a handler again.
        fServer.Handler = [this](const THttpTestRequest&) {
            THttpTestResponse response;
            response.Status = Status;
            response.Body = Utf16(List);
            return response;
        };
        // The form is a member and exists before SetUp runs, so it is pointed to the local server
        // here, before a test body can start a check.
        Form.SetVersionURL(fServer.Url(QStringLiteral("/FLUVONInfo11.txt")));
    }
    // The clock is set outside the fixture and captures nothing of it, so it would stay in force
    // after the test if it were not taken out.
    void TearDown() override { GetINetFile::SetClock(nullptr); }

    // The module rows, each a name and its local build.
    void SetRows(const QList<QPair<QString, QString>>& Rows) {
        // Replaces the rows of the modules really loaded, which the form enters when it is built.
        // Only name and local build are set; the published build and the flag stay empty until a
        // check fills them.
        TClientDataSet& t = *Form.ModuleTable;
        t.EmptyDataSet();
        for (const auto& [name, build] : Rows) {
            t.Append();
            t.FieldByName(F(cFieldModul))->SetAsString(name);
            t.FieldByName(F(cFieldBuild))->SetAsString(build);
            t.Post();
        }
    }
    // Moves the table to the row and returns a field that belongs to the table and reads its
    // current record. Take the value before the next call, which moves the table on. An unknown
    // name is recorded as a failure but does not stop the test; the field then reads whatever row
    // is current.
    TField* Row(const QString& Name, const char* FieldName) {
        EXPECT_TRUE(Form.ModuleTable->Locate(F(cFieldModul), Name));
        return Form.ModuleTable->FieldByName(F(FieldName));
    }
    // The server's record grows during a test, so a single step is measured as the difference of
    // two calls.
    int Requests() const { return int(fServer.Requests.size()); }

    // Declared before the form, so it is built first and destroyed last: the form does not outlive
    // the server it asks.
    THttpTestServer fServer;
    TTestAbout Form;
    // What the server answers next. Without a change by the test that is success with an empty
    // body.
    int Status = 200;
    QString List;
};

// The column line that opens the lists in these tests. Columns are parted by tabs: file, build and
// successor. It holds no module, so a list of this line alone gives no update information.
const QString cHeader = QStringLiteral("Datei\tBuild\tNachfolger\r\n");
const QString cFailed = QStringLiteral("Die Versionspruefung konnte nicht durchgefuehrt werden.");
const QString cCurrent = QStringLiteral("Ihre Version von Fluvon 7 ist auf dem neusten Stand.");

} // namespace

TEST(FormAboutFluvon, ShowsTheVersionOfTheRunningProgramAndItsModules) {
    QString version, release, build;
    // The expected values come from the same version record as the form's, so the test holds for
    // any version the program is built with.
    YRKProcs::GetFLUVONVersion(version, release, build);
    TFormAboutFluvon form;
    EXPECT_EQ(form.VersionNo(), version);
    EXPECT_EQ(form.ReleaseNo(), release);
    EXPECT_EQ(form.BuildNo(), build);
    // The number after the word "Build" is the release number, not what BuildNo() returns.
    EXPECT_EQ(form.LabelVersion->text(),
              QStringLiteral("Version %1 (Build %2)").arg(version, release));
    EXPECT_FALSE(form.UpdateMode());
    EXPECT_EQ(form.PageControl->currentWidget(), form.TabDetails);

    // The program itself by its file name, a library elsewhere by its full
    // path, both in lower case, each with the build of its version record.
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // An assertion that stops the test, because the next check reads the record on which Locate
    // has placed the table.
    ASSERT_TRUE(form.ModuleTable->Locate(F(cFieldModul), program.toLower()));
    EXPECT_EQ(form.ModuleTable->FieldByName(F(cFieldBuild))->AsString(),
              QString::fromUtf16(FluvonVersion::cFileVersion));
    // Without this flag the checks inside the condition would pass unnoticed if no Qt library were
    // in the table. That library carries no version record of the program, and its build reads
    // "-".
    bool sawCore = false;
    for (form.ModuleTable->First(); !form.ModuleTable->Eof(); form.ModuleTable->Next()) {
        const QString name = form.ModuleTable->FieldByName(F(cFieldModul))->AsString();
        EXPECT_EQ(name, name.toLower());
        if (name.contains(QStringLiteral("libqt6core"))) {
            sawCore = true;
            EXPECT_TRUE(name.startsWith(u'/')) << name.toStdString();
            EXPECT_EQ(form.ModuleTable->FieldByName(F(cFieldBuild))->AsString(),
                      QStringLiteral("-"));
        }
    }
    EXPECT_TRUE(sawCore);
    // Without a service pack the "Info" column stays hidden.
    EXPECT_TRUE(form.ServicePack().isEmpty());
    // Column 2 is "Info". It is hidden in the view only; the model keeps it, which is why the
    // headers below still number five.
    EXPECT_TRUE(form.Grid->isColumnHidden(2));
    const QAbstractItemModel* model = form.Grid->model();
    QStringList headers;
    for (int c = 0; c < model->columnCount(); ++c)
        headers << model->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{QStringLiteral("Modul"), QStringLiteral("Lokal"),
                                    QStringLiteral("Info"), QStringLiteral("Internet"),
                                    QStringLiteral("Flag")}));
}

TEST(FormAboutFluvon, ServicePackIsTheInfoWithTheHighestNumber) {
    // The numbers are compared as numbers: SP10 wins over SP3, although as text "SP3" would be the
    // greatest. A list without entries and one with nothing but empty entries both give an empty
    // result.
    const struct {
        QStringList Infos;
        QString Expected;
    } cases[] = {
        {{}, QString()},
        {{QString(), QString()}, QString()},
        {{QString(), QStringLiteral("SP2"), QStringLiteral("SP10"), QStringLiteral("SP3")},
         QStringLiteral("SP10")},
        // On a tie the earlier one wins.
        {{QStringLiteral("SP4 a"), QStringLiteral("SP4 b")}, QStringLiteral("SP4 a")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fAboutFluvon::ServicePackOf(c.Infos), c.Expected) << c.Infos.join(u',').toStdString();

    TFormAboutFluvon form;
    // The service pack follows the release inside the same brackets, parted by a blank. The first
    // test shows the text without one, where no blank is left before the closing bracket.
    form.ShowVersion(QStringLiteral("11.0"), QStringLiteral("11.0.3"), QStringLiteral("SP2"));
    EXPECT_EQ(form.LabelVersion->text(), QStringLiteral("Version 11.0 (Build 11.0.3 SP2)"));
}

TEST(FormAboutFluvon, FieldsOfTheVersionListAndRowColours) {
    // Next is the start of the field after the one read, or -1 at the end of the line. In the line
    // ending in "neu" the second field starts at 5, takes six characters and ends at the tab at
    // 11, so the next one starts at 12. A blank or carriage return at the end does not belong to
    // the field, and a field with nothing in it is empty, not an error.
    const struct {
        QString Line;
        QString Field2;
        qsizetype Next;
    } fields[] = {
        {QStringLiteral("a.so\t7.0.12"), QStringLiteral("7.0.12"), -1},
        {QStringLiteral("a.so\t7.0.12\r"), QStringLiteral("7.0.12"), -1},
        {QStringLiteral("a.so\t7.0.12 "), QStringLiteral("7.0.12"), -1},
        {QStringLiteral("a.so\t7.0.12 \r"), QStringLiteral("7.0.12"), -1},
        {QStringLiteral("a.so\t7.0.12\tneu"), QStringLiteral("7.0.12"), 12},
        {QStringLiteral("a.so\t"), QString(), -1},
    };
    for (const auto& f : fields) {
        // Preset to a value that no case expects, so a call that leaves it untouched is noticed.
        // The 5 passed below is the position behind "a.so" and its tab.
        qsizetype next = -2;
        EXPECT_EQ(fAboutFluvon::VersionListField(f.Line, 5, next), f.Field2)
            << f.Line.toStdString();
        EXPECT_EQ(next, f.Next);
    }

    // A default QColor is invalid and stands for a row that gets no colour of its own.
    const QColor none;
    const struct {
        bool HasFlag;
        const char* Build;
        const char* INet;
        bool Selected;
        QColor Background, Text;
    } colors[] = {
        {true, "7.0.11.1", "7.0.12.1", false, QColor(0xFC, 0xE4, 0xD6), Qt::black},
        {true, "7.0.11.1", "7.0.12.1", true, QColor(0xED, 0x7D, 0x31), Qt::white},
        {true, "7.0.13.1", "7.0.12.1", false, QColor(0xE2, 0xEF, 0xDA), Qt::black},
        {true, "7.0.13.1", "7.0.12.1", true, QColor(0x70, 0xAD, 0x47), Qt::white},
        {true, "7.0.12.1", "7.0.12.1", false, none, none},
        {true, "-", "7.0.12.1", false, none, none},
        {false, "7.0.11.1", "7.0.12.1", true, none, none},
    };
    for (const auto& c : colors) {
        const auto [background, text] = fAboutFluvon::ModuleRowColors(
            c.HasFlag, QString::fromLatin1(c.Build), QString::fromLatin1(c.INet), c.Selected);
        EXPECT_EQ(background, c.Background) << c.Build << ' ' << c.Selected;
        EXPECT_EQ(text, c.Text) << c.Build << ' ' << c.Selected;
    }
}

TEST_F(AboutBox, AListWithOnlyItsHeaderOrAServerErrorEndsInTheStatus) {
    SetRows({{QStringLiteral("fqdialog.so"), QStringLiteral("11.0.3.100")}});
    List = cHeader;
    // Preset to the opposite of what is expected, so the check must really clear it when it fails.
    bool upToDate = true;
    EXPECT_FALSE(Form.GetINetVersion(upToDate));
    EXPECT_FALSE(upToDate);
    EXPECT_EQ(Form.LabelStatus->text(),
              cFailed + QStringLiteral("\nEs stehen keine Update-Informationen zur Verfuegung."));
    EXPECT_TRUE(Form.LabelRelease->isHidden());
    // A failed check stores no time of the last request. SetUp has deleted the value, so the
    // default 0 comes back.
    EXPECT_EQ(uRegisterOptions::GetDateTimeFromRegistry(rkUpdate, ofLastRequest, 0), 0);

    Status = 500;
    // The body is a usable list with a matching module; it is the status alone that makes this
    // check fail.
    List = cHeader + QStringLiteral("fqdialog.so\t11.0.3.100\r\n");
    EXPECT_FALSE(Form.GetINetVersion(upToDate));
    EXPECT_EQ(Form.LabelStatus->text(), cFailed + QStringLiteral("\n\"500\""));
    const QString hint = Form.StatusHint();
    EXPECT_TRUE(hint.startsWith(cFailed + QStringLiteral("\n\""))) << hint.toStdString();
    EXPECT_TRUE(hint.endsWith(u'"'));
    // The 3 stands for the line break and the two quotes around the reason. Anything longer has
    // text between the quotes.
    EXPECT_GT(hint.size(), cFailed.size() + 3);
    EXPECT_EQ(Requests(), 2);

    // A reason phrase of the server's reaches the hint as text, not markup.
    Status = 503;
    // The fixture's handler sets no reason phrase, so this one takes its place for the rest of the
    // test.
    fServer.Handler = [](const THttpTestRequest&) {
        THttpTestResponse response;
        response.Status = 503;
        response.Reason = "<b>kaputt</b>";
        return response;
    };
    EXPECT_FALSE(Form.GetINetVersion(upToDate));
    EXPECT_EQ(Form.LabelStatus->text(), cFailed + QStringLiteral("\n\"503\""));
    // Qt shows a tool tip that looks like HTML as rich text, so a tag sent by the server must not
    // arrive there unchanged.
    EXPECT_FALSE(Form.LabelStatus->toolTip().contains(QStringLiteral("<b>")));
}

TEST_F(AboutBox, AnOlderLocalBuildIsReportedWithThePublishedRelease) {
    SetRows({{QStringLiteral("fqdialog.so"), QStringLiteral("7.0.11")},
             {QStringLiteral("comfluvon"), QStringLiteral("7.0.12")},
             {QStringLiteral("fqcmforms.so"), QStringLiteral("-")}});
    // The three line ends must give the same result: a carriage return or a blank before the line
    // feed is not part of the last field.
    for (const QString& end : {QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral(" \n")}) {
        // The program's own line has a blank after its build and an empty successor, yet the label
        // must read "FLUVON 7 7.0.12". The module lines are matched by file name without folder
        // and letter case: "bin/fqdialog.so" finds fqdialog.so and "COMFluvon" finds comfluvon. A
        // line without a tab is passed over. One older module, 7.0.11 against 7.0.12, is enough to
        // make the program out of date.
        List = cHeader + QStringLiteral("FLUVON 7\t7.0.12 \t") + end +
               QStringLiteral("bin/fqdialog.so\t7.0.12") + end +
               // Listed but not loaded here: no match and no change.
               QStringLiteral("fehlt.so\t1.0.0") + end +
               QStringLiteral("ohne Tabulator") + end +
               QStringLiteral("COMFluvon\t7.0.12") + end +
               QStringLiteral("fqcmforms.so\t7.0.12") + end;
        bool upToDate = true;
        ASSERT_TRUE(Form.GetINetVersion(upToDate)) << Form.LabelStatus->text().toStdString();
        EXPECT_FALSE(upToDate);
        EXPECT_EQ(Form.LabelStatus->text(),
                  QStringLiteral("Eine neuere Version von Fluvon steht zum Download bereit."));
        EXPECT_EQ(Form.LabelRelease->text(), QStringLiteral("FLUVON 7 7.0.12"));
        EXPECT_FALSE(Form.LabelRelease->isHidden());
        EXPECT_EQ(Row(QStringLiteral("fqdialog.so"), cFieldINetBuild)->AsString(),
                  QStringLiteral("7.0.12"));
        // The flag has three states: false for an older local build, true for one that is current,
        // and empty where nothing could be compared. The empty state is ruled out first, so that
        // it cannot pass for false.
        EXPECT_FALSE(Row(QStringLiteral("fqdialog.so"), cFieldFlag)->IsNull());
        EXPECT_FALSE(Row(QStringLiteral("fqdialog.so"), cFieldFlag)->AsBoolean());
        EXPECT_TRUE(Row(QStringLiteral("comfluvon"), cFieldFlag)->AsBoolean());
        // A build that cannot be compared leaves the flag empty.
        EXPECT_TRUE(Row(QStringLiteral("fqcmforms.so"), cFieldFlag)->IsNull());
        // The count stays at three over all rounds: a listed module that is not loaded adds no
        // row.
        EXPECT_EQ(Form.ModuleTable->RecordCount(), 3);
    }
    // The time stored is the real one, within an hour. The clock given to the downloader lies
    // years back and does not enter here.
    EXPECT_NEAR(uRegisterOptions::GetDateTimeFromRegistry(rkUpdate, ofLastRequest, 0), Now(),
                1.0 / 24);

    // Only unknown modules: no match, so the check fails.
    SetRows({{QStringLiteral("anderes.so"), QStringLiteral("7.0.11")}});
    bool upToDate = true;
    EXPECT_FALSE(Form.GetINetVersion(upToDate));
    EXPECT_EQ(Form.LabelStatus->text(),
              cFailed + QStringLiteral("\nEs stehen keine Update-Informationen zur Verfuegung."));
}

TEST_F(AboutBox, AnUpToDateBuildShowsTheSuccessorOrThePublishedRelease) {
    SetRows({{QStringLiteral("fqdialog.so"), QStringLiteral("7.0.12")}});
    // The third field of the program's line names the successor. Its trailing blank is dropped,
    // and the name takes the place of the release in the label.
    List = cHeader + QStringLiteral("FLUVON 7\t7.0.12\tFLUVON 8 \r\nfqdialog.so\t7.0.12\r\n");
    bool upToDate = false;
    ASSERT_TRUE(Form.GetINetVersion(upToDate));
    EXPECT_TRUE(upToDate);
    EXPECT_EQ(Form.LabelStatus->text(),
              cCurrent + QStringLiteral("\nEs existiert aber eine Nachfolgeversion."));
    EXPECT_EQ(Form.LabelRelease->text(), QStringLiteral("FLUVON 8"));

    // Without a successor the published release.
    List = cHeader + QStringLiteral("FLUVON 7\t7.0.12\r\nfqdialog.so\t7.0.12\r\n");
    // The second check runs on the same form, so it also shows that the note about a successor is
    // removed from the status again.
    ASSERT_TRUE(Form.GetINetVersion(upToDate));
    EXPECT_EQ(Form.LabelStatus->text(), cCurrent);
    EXPECT_EQ(Form.LabelRelease->text(), QStringLiteral("FLUVON 7 7.0.12"));
}

TEST_F(AboutBox, ScheduledCheckFollowsTheIntervalAndTheSettings) {
    // The local build equals the published one, so a check that is due finds nothing to report and
    // the box stays closed.
    SetRows({{QStringLiteral("fqdialog.so"), QStringLiteral("7.0.12")}});
    List = cHeader + QStringLiteral("FLUVON 7\t7.0.12\r\nfqdialog.so\t7.0.12\r\n");
    // Due is the expected return value, Fetches the number of requests to the server. An immediate
    // call overrides "never", but not an undefined or missing interval, nor a refusal by
    // ScheduledUpdateAllowed. Otherwise the days since the last check decide: daily is due after
    // 1.1 days but not after 0.5, weekly after 8 but not after 6. With the program checks off a
    // due call still returns true and stores the time, but asks the server nothing.
    const struct {
        const char* Name;
        int Interval; // -1: not set
        double DaysSince; // -1: never checked
        bool CheckUpdates;
        bool Allowed;
        bool Immediate;
        bool Due;
        int Fetches;
    } cases[] = {
        {"never, not forced", uiNever, -1, true, true, false, false, 0},
        {"never, forced", uiNever, 1000, true, true, true, true, 1},
        {"undefined", uiUndefined, -1, true, true, true, false, 0},
        {"not set", -1, -1, true, true, true, false, 0},
        {"restricted", uiDaily, -1, true, false, true, false, 0},
        {"daily, a day and more", uiDaily, 1.1, true, true, false, true, 1},
        {"daily, half a day", uiDaily, 0.5, true, true, false, false, 0},
        {"weekly, six days", uiWeekly, 6, true, true, false, false, 0},
        {"weekly, eight days", uiWeekly, 8, true, true, false, true, 1},
        {"monthly, 29 days", uiMonthly, 29, true, true, false, false, 0},
        {"monthly, 31 days", uiMonthly, 31, true, true, false, true, 1},
        {"program checks off", uiDaily, -1, false, true, false, true, 0},
    };
    // All cases share one form and one set of settings, so each of them writes the interval, the
    // last time and the switch anew.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Interval >= 0)
            uRegisterOptions::SetIntAsStringInRegistry(rkUpdate, ofCheckInterval, c.Interval);
        else
            uRegisterOptions::DeleteValueInRegistry(rkUpdate, ofCheckInterval);
        // A case that was never checked stores 0, which lies so far back that the daily interval
        // of the last case has long passed.
        const TDateTime last = c.DaysSince < 0 ? 0 : Now() - c.DaysSince;
        uRegisterOptions::SetDateTimeInRegistry(rkUpdate, ofLastRequest, last);
        uRegisterOptions::SetIntInRegistry(rkUpdate, ofCheckProgramUpdates, c.CheckUpdates);
        Form.Allowed = c.Allowed;
        const int before = Requests();
        EXPECT_EQ(Form.PerformScheduledUpdate(c.Immediate), c.Due);
        EXPECT_EQ(Requests() - before, c.Fetches);
        // The default -1 is neither near 0 nor near the present, so a missing value fails both
        // comparisons below.
        const TDateTime stored =
            uRegisterOptions::GetDateTimeFromRegistry(rkUpdate, ofLastRequest, -1);
        if (c.Due)
            EXPECT_NEAR(stored, Now(), 1.0 / 24);
        else
            // Stored to the second.
            EXPECT_NEAR(stored, last, 2.0 / 86400);
    }
    // An up-to-date program is not shown.
    EXPECT_EQ(Form.Shown, 0);

    // An older one is, on the update tab.
    SetRows({{QStringLiteral("fqdialog.so"), QStringLiteral("7.0.11")}});
    uRegisterOptions::SetIntAsStringInRegistry(rkUpdate, ofCheckInterval, uiDaily);
    // The last case has switched the program checks off, so they are switched on again before the
    // next call.
    uRegisterOptions::SetIntInRegistry(rkUpdate, ofCheckProgramUpdates, 1);
    // The call has to be immediate: the last case has just stored the present as the time of the
    // last check, so a daily interval would not have passed yet.
    EXPECT_TRUE(Form.PerformScheduledUpdate(true));
    EXPECT_EQ(Form.Shown, 1);
    EXPECT_TRUE(Form.ShownInUpdateMode);
    EXPECT_EQ(Form.UpdateInterval(), uiDaily);
}

TEST(FormBetaDisclaimer, DoNotShowAgainFollowsItsCheckBox) {
    TFormBetaDisclaimer dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Fluvon Haftungsausschluss"));
    EXPECT_FALSE(dialog.DoNotShowAgain());
    dialog.CheckBoxDoNotShowAgain->click();
    EXPECT_TRUE(dialog.DoNotShowAgain());
    dialog.SetDoNotShowAgain(false);
    EXPECT_FALSE(dialog.CheckBoxDoNotShowAgain->isChecked());
    EXPECT_TRUE(dialog.Memo->isReadOnly());
    EXPECT_TRUE(dialog.ButtonOK->isDefault());
    // The buttons work without the dialog being shown. Each click ends it with its own result, so
    // the second click overwrites the first one's.
    dialog.ButtonCancel->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    dialog.ButtonOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(FormAboutFluvon, TextsAreWholeAndTheKeyboardMovesThroughTheModules) {
    TFormAboutFluvon form;
    // A named font, so the widths compared below do not hang on the default font of the desktop.
    form.setFont(QFont(QStringLiteral("DejaVu Sans")));
    TClientDataSet& t = *form.ModuleTable;
    // The real modules give way to rows that strain the layout: one very long path and long builds
    // in both build columns.
    t.EmptyDataSet();
    const QString longName =
        QStringLiteral("/usr/lib/x86_64-linux-gnu/fluvon/libfqcmcontrolvalvesextensions.so.11");
    for (const QString& name : {longName, QStringLiteral("comfluvon"), QStringLiteral("fqdialog.so")}) {
        t.Append();
        t.FieldByName(F(cFieldModul))->SetAsString(name);
        t.FieldByName(F(cFieldBuild))->SetAsString(QStringLiteral("11.0.3.1234"));
        t.FieldByName(F(cFieldINetBuild))->SetAsString(QStringLiteral("11.0.3.12345"));
        t.FieldByName(F(cFieldFlag))->SetAsBoolean(false);
        t.Post();
    }
    form.show();
    // The columns get their final widths when the window is laid out, so pending events are
    // handled before measuring.
    QCoreApplication::processEvents();
    QTableView* grid = form.Grid;
    const QAbstractItemModel* model = grid->model();
    int total = 0;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (grid->isColumnHidden(c)) continue;
        total += grid->columnWidth(c);
        const QFontMetrics header(grid->horizontalHeader()->font());
        EXPECT_GE(grid->columnWidth(c),
                  header.horizontalAdvance(model->headerData(c, Qt::Horizontal).toString()))
            << c;
        // The module's name may be shortened; the builds and the flag not.
        if (c == 0) continue;
        for (int r = 0; r < model->rowCount(); ++r)
            EXPECT_GE(grid->columnWidth(c),
                      grid->fontMetrics().horizontalAdvance(model->index(r, c).data().toString()))
                << c << ' ' << r;
    }
    // Every column in sight without scrolling.
    EXPECT_LE(total, grid->viewport()->width());
    // The module column gives way to the others, but keeps at least a third of the visible width.
    EXPECT_GE(grid->columnWidth(0), grid->viewport()->width() / 3);
    // The grid first: the page it lies on is the one laid out.
    grid->setFocus();
    grid->setCurrentIndex(model->index(0, 0));
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    // Ctrl+End goes to the last of the three rows, which is index 2; the key up then leads back to
    // 1.
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid->currentIndex().row(), 2);
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(grid->currentIndex().row(), 1);

    // A page that is not the current one has not been laid out, so it is brought to the front
    // before its labels are measured.
    form.PageControl->setCurrentWidget(form.TabInformation);
    QCoreApplication::processEvents();
    for (QLabel* label : {form.LabelVersion, form.LabelHeaderInfo})
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->objectName().toStdString();


    TFormBetaDisclaimer dialog;
    dialog.setFont(QFont(QStringLiteral("DejaVu Sans")));
    dialog.show();
    QCoreApplication::processEvents();
    for (QWidget* w : std::initializer_list<QWidget*>{dialog.CheckBoxDoNotShowAgain, dialog.ButtonOK,
                                                       dialog.ButtonCancel}) {
        EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString();
        EXPECT_TRUE(dialog.rect().contains(w->geometry())) << w->objectName().toStdString();
    }
}
