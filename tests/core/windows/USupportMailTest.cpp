// The support mail: the system-information text with the program's
// settings (secrets masked), and the mail handed to the mail program with
// its attachments under the names it shows, in a folder of the user alone.
#include "core/windows/USupportMail.h"

#include "base/forms/YRKComCtrls.h"
#include "base/hostedservice/FSaasPrepareMail.h"
#include "base/settings/uRegisterOptions.h"
#include "base/text/StrFuncBasic.h"
#include "base/text/StrFuncFiles.h"
#include "core/document/UFQFile.h"
#include "tests/base/procs/FakeProgramPath.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <sys/stat.h>

namespace {

// Brings a caption to the 26 places of the summary lines. The last argument true belongs to
// captions with a colon; names of settings are padded with false.
QString Padded(const QString& Caption) {
    return StrFunc::FillWithBlanks(Caption, 26, true);
}

// Values of the program's settings while it lives.
struct TSettings {
    TSettings() {
        // This value decides the set-up line: with a help path the text says Client Setup, without
        // one Local Setup.
        uRegisterOptions::RegWriteStr(QStringLiteral("MainOptions"), QStringLiteral("CHMHelpPath"),
                                      QStringLiteral("/srv/hilfe"));
        // Two secrets and one plain value go into the same section, so the test sees masked and
        // open lines side by side. ApiTOKEN is written in mixed case to show that the name is
        // matched in any case.
        uRegisterOptions::RegWriteStr(QStringLiteral("General"), QStringLiteral("ProxyPassword"),
                                      QStringLiteral("geheim"));
        uRegisterOptions::RegWriteStr(QStringLiteral("General"), QStringLiteral("ApiTOKEN"),
                                      QStringLiteral("abc"));
        uRegisterOptions::RegWriteStr(QStringLiteral("General"), QStringLiteral("Sprache"),
                                      QStringLiteral("Deutsch"));
    }
    // The values lie in the program's settings store and would outlive the test. The test of the
    // local set-up relies on CHMHelpPath being gone.
    ~TSettings() {
        uRegisterOptions::RegDeleteValue(QStringLiteral("MainOptions"), QStringLiteral("CHMHelpPath"));
        for (const char* name : {"ProxyPassword", "ApiTOKEN", "Sprache"})
            uRegisterOptions::RegDeleteValue(QStringLiteral("General"), QString::fromLatin1(name));
    }
};

// Mails of a program in web mode, with or without the system information.
class TWebSupportMail : public TSupportMail {
public:
    explicit TWebSupportMail(bool Include) : fInclude(Include) {}

protected:
    // The two overrides take the place of the program's configuration, so web mode can be tested
    // in an ordinary run.
    bool IsWebMode() const override { return true; }
    bool IncludeSystemInfoInWebMode() const override { return fInclude; }

private:
    bool fInclude;
};

// A calculation never saved, with that identifier.
struct TUnsavedCalculation {
    // The identifier is written as the DisplayText of an item tag and the file gets no path, so
    // the name of the attachment can come only from the identifier.
    explicit TUnsavedCalculation(const QString& Identifier) {
        file.AddStrAttr(file.ItemsTag()->AddTag(QStringLiteral("Identifier"), nullptr, false, false),
                        QStringLiteral("DisplayText"), Identifier);
    }
    TFQFile file;
};

TEST(SupportMail, TheSystemInformationHasTitleSetupSummariesAndMaskedSettings) {
    TSettings settings;
    // With an active window the text would gain a window scaling line and AddScreenShot would have
    // something to take, against the expectations further down.
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    const QStringList lines = TSupportMail().SysInfoLines();
    ASSERT_GE(lines.size(), 3);
    // The title underlined: "FLUVON <product> (Build: <file version>)".
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("FLUVON "))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral(" (Build: "))) << lines[0].toStdString();
    // Title and underline are one list entry with a line break inside. Section 0 is the title and
    // the rest must be as many dashes as the title has characters: 30 for a title of 30.
    const QString title = lines[0].section(QStringLiteral("\r\n"), 0, 0);
    EXPECT_EQ(lines[0].section(QStringLiteral("\r\n"), 1), QString(title.size(), u'-'));
    EXPECT_EQ(lines[1], Padded(QStringLiteral("Setup")) + QStringLiteral("Client Setup"));
    EXPECT_TRUE(lines.contains(StrFunc::ASCIIUnderline(QStringLiteral("System Information"))));
    EXPECT_TRUE(lines.contains(StrFunc::FillWithBlanks(QStringLiteral("ProxyPassword"), 26, false) + QStringLiteral(" = ***")));
    EXPECT_TRUE(lines.contains(StrFunc::FillWithBlanks(QStringLiteral("ApiTOKEN"), 26, false) + QStringLiteral(" = ***")));
    EXPECT_TRUE(lines.contains(StrFunc::FillWithBlanks(QStringLiteral("Sprache"), 26, false) + QStringLiteral(" = Deutsch")));
    // The whole text is searched, because the masked line alone would not show whether the
    // password turns up in another section.
    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("geheim")));
    // Settings lines pad without colon.
    EXPECT_TRUE(lines.contains(StrFunc::FillWithBlanks(QStringLiteral("CHMHelpPath"), 26, false) +
                               QStringLiteral(" = /srv/hilfe")));
    for (const char* caption : {"General", "ExportWizzard", "MainOptions", "PrintOptions"})
        EXPECT_TRUE(lines.contains(StrFunc::ASCIIUnderline(QString::fromLatin1(caption))))
            << caption;
    // Without an active window neither its scaling nor a screenshot.
    bool screen = false;
    // One pass serves both checks: no line may tell a window scaling, and at least one must tell
    // the screen scaling.
    for (const QString& line : lines) {
        EXPECT_FALSE(line.startsWith(QStringLiteral("Window scaling:"))) << line.toStdString();
        screen = screen || line.startsWith(Padded(QStringLiteral("Screen scaling:")));
    }
    EXPECT_TRUE(screen);
    QStringList paths, names;
    TSupportMail().AddScreenShot(paths, names);
    EXPECT_TRUE(paths.isEmpty());
    // The modules: the program by its file name, padded to 50.
    const int modules = lines.indexOf(StrFunc::ASCIIUnderline(QStringLiteral("Module:")));
    // indexOf gives -1 for a missing headline, which stops the test here before the line after it
    // is read.
    ASSERT_GT(modules, 0);
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    ASSERT_GT(lines.size(), modules + 1);
    // Only the first 51 characters are compared, the name padded to 50 and one blank; what follows
    // depends on the built program.
    EXPECT_EQ(lines[modules + 1].left(51), StrFunc::FillWithBlanks(program, 50, false) + u' ');
}

TEST(SupportMail, WithoutTheHelpPathTheSetupIsLocal) {
    // No TSettings lives here, so the help path is absent from the store.
    const QStringList lines = TSupportMail().SysInfoLines();
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[1], Padded(QStringLiteral("Setup")) + QStringLiteral("Local Setup"));
}

TEST(SupportMail, SecretNamesAreTold) {
    for (const char* name : {"Password", "SMTPPwd", "clientsecret", "RefreshToken"})
        EXPECT_TRUE(TSupportMail::IsSecretName(QString::fromLatin1(name))) << name;
    // The expected value is worked out from the name: Secretary contains secret and counts as a
    // secret name, Language does not, and PassThrough shows that Pass without word is not enough.
    for (const char* name : {"Language", "PassThrough", "Secretary"})
        EXPECT_EQ(TSupportMail::IsSecretName(QString::fromLatin1(name)),
                  QString::fromLatin1(name).contains(QStringLiteral("secret"), Qt::CaseInsensitive))
            << name;
}

TEST(SupportMail, ASectionWithoutValuesStillHasItsHeadline) {
    QStringList lines;
    // The section is passed with a trailing backslash, which the headline drops. An empty line
    // always comes first and sets the section apart from the one before.
    TSupportMail::AddRegSection(lines, QStringLiteral("NoSuchSection\\"), {});
    EXPECT_EQ(lines, QStringList({QString(), StrFunc::ASCIIUnderline(QStringLiteral("NoSuchSection"))}));
}

TEST(SupportMail, TheMailProgramGetsSubjectAddressAndNamedAttachmentsInAPrivateFolder) {
    TFakeProgramPath path;
    // A recorder under the name of the mail program is put on the search path, so the test reads
    // the arguments and no real mail program starts.
    path.AddRecorder(QStringLiteral("xdg-email"));
    QWidget window;
    window.resize(200, 100);
    window.show();
    // The screenshot and the window scaling line need an active window, and showing it does not
    // guarantee that, so it is made active explicitly.
    QApplication::setActiveWindow(&window);
    // The slash is deliberate: it is legal in an identifier but would split a file name into
    // folder and file.
    TUnsavedCalculation calculation(QStringLiteral("Pumpe 1/2"));
    QAction action;
    TSupportMail mail;
    mail.FAction = &action;
    mail.AddFile(&calculation.file, QStringLiteral("FCV"));
    // Any message is answered with mrOk, so Execute cannot stop and wait for a user.
    YRKComCtrls::SetMessageDlgHook([](YRKComCtrls::TMessageDlgContent&) { return mrOk; });
    mail.Execute();
    YRKComCtrls::SetMessageDlgHook(nullptr);
    EXPECT_TRUE(action.isEnabled());
    const QStringList args = path.RecordedArgs(QStringLiteral("xdg-email"));
    ASSERT_FALSE(args.isEmpty()) << "the mail program was not started";
    // The value of an option is the argument after it. For a missing option indexOf gives -1, so
    // the first argument is compared and the expectation fails without reading outside the list.
    EXPECT_EQ(args.value(args.indexOf(QStringLiteral("--subject")) + 1),
              QStringLiteral("Supportanfrage fuer FLUVON"));
    EXPECT_EQ(args.value(args.indexOf(QStringLiteral("--body")) + 1),
              QStringLiteral("Bitte beschreiben Sie das Problem:\r\n\r\n"));
    EXPECT_EQ(args.last(), mail.GetSupportMailAddress());
    QStringList attached;
    // The bound i + 1 keeps an --attach at the very end from reading past the list.
    for (qsizetype i = 0; i + 1 < args.size(); ++i)
        if (args[i] == QStringLiteral("--attach")) attached << args[i + 1];
    ASSERT_EQ(attached.size(), 3) << args.join(u' ').toStdString();
    QStringList names;
    for (const QString& file : attached) {
        names << QFileInfo(file).fileName();
        EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
        // Below a folder that only the user may enter.
        QString folder = QFileInfo(file).absolutePath();
        bool privateFolder = false;
        // Climbs from the file's folder towards the root and stops at a path of one character, the
        // root itself. One folder with mode 0700 on the way is enough, since other users cannot
        // pass through it to anything below.
        for (; folder.size() > 1; folder = QFileInfo(folder).absolutePath()) {
            // The permission bits are compared exactly: 0700 passes, while 0750 or 0755 would let
            // the group or others in and fails.
            struct stat info {};
            if (::stat(QFile::encodeName(folder).constData(), &info) == 0 &&
                (info.st_mode & 0777) == 0700) {
                privateFolder = true;
                break;
            }
        }
        EXPECT_TRUE(privateFolder) << file.toStdString();
    }
    // The order is fixed too: system information, screenshot, then the added calculation. The
    // indexes 0 and 2 used below depend on it.
    EXPECT_EQ(names, QStringList({"SysInfo.txt", "ScreenShot.png",
                                  StrFunc::ValidFileName(QStringLiteral("Pumpe 1/2.FCV"))}));
    EXPECT_FALSE(names.last().contains(u'/'));
    // The window was active: its scaling is told, and the copy reads back.
    QFile info(attached[0]);
    ASSERT_TRUE(info.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(info.readAll()).contains(QStringLiteral("Window scaling:")));
    TFQFile copy;
    EXPECT_NO_THROW(copy.Load(attached[2]));
    // Only the file name was changed; the identifier inside the copy keeps its slash.
    EXPECT_EQ(copy.Identifier(), QStringLiteral("Pumpe 1/2"));
    // The window is a local object, so it is given up as the active one before it is destroyed.
    QApplication::setActiveWindow(nullptr);
}

TEST(SupportMail, InWebModeTheSystemInformationGoesOnlyWhenTheConfigurationAllows) {
    for (const bool include : {false, true}) {
        QStringList sentNames;
        // The start value shows whether the hook ran at all; an empty recipient passed to it would
        // still differ from none.
        QString recipient = QStringLiteral("none");
        FSaasPrepareMail::SetSendMailDirectHook(
            [&](const QString&, const QString&, const QString& Recipient, const QString&,
                const QStringList&, const QStringList& Names) {
                recipient = Recipient;
                sentNames = Names;
                return true;
            });
        TWebSupportMail mail(include);
        TUnsavedCalculation calculation(QStringLiteral("P1"));
        mail.AddFile(&calculation.file, QStringLiteral("FCV"));
        mail.Execute();
        // The hook refers to variables of this pass of the loop, so it is removed before they go
        // out of scope.
        FSaasPrepareMail::SetSendMailDirectHook({});
        EXPECT_NE(recipient, QStringLiteral("none")) << "the hosted mail form was not used";
        // The system information must be there exactly when the configuration allows it, while the
        // calculation goes along in both passes.
        EXPECT_EQ(sentNames.contains(QStringLiteral("SysInfo.txt")), include) << include;
        EXPECT_TRUE(sentNames.contains(QStringLiteral("P1.FCV"))) << sentNames.join(u' ').toStdString();
    }
}

} // namespace
