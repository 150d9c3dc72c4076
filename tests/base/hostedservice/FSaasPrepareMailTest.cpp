// The mail form of the hosted service: what it shows, what it hands to the
// outside mail sender, and how it takes the sender's answer. The tests play
// the mail sender: the configured program does nothing (or only notes its
// argument), and the test answers on the mail's socket itself.
#include "base/hostedservice/FSaasPrepareMail.h"

#include "base/forms/DMGui.h"
#include "base/forms/YRKComCtrls.h"
#include "base/hostedservice/FQVirtualUI_SDK.h"
#include "base/hostedservice/Fluvon.SaaS.Configuration.h"
#include "base/hostedservice/Fluvon.Saas.MailOptions.h"
#include "base/rtl/Exceptions.h"

#include "tests/TestWait.h"
#include "tests/XvfbDisplay.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocalSocket>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FSaasPrepareMailTest {

namespace {

using FSaasPrepareMail::AnswerFrame;

const QString cPrefix = QStringLiteral("Die aktuelle Berechnung konnte nicht per E-Mail gesendet werden.");
const QString cAuthenticate = QStringLiteral("Bei der Authentifizierung ist ein Fehler aufgetreten.");
const QString cWaiting =
    QStringLiteral("E-Mail-Programm erfolgreich gestartet. Warte auf Antwort ...");

struct TBox {
    TMsgDlgType Type;
    QString Text;
};

class TFakeHost : public IVirtualUIHost {
public:
    bool Active() const override { return true; }
    QString Username() const override { return QString(); }
    QString CustomData() const override { return QString(); }
    int32_t AllowExecute(const QString& Pattern) override {
        Allowed << Pattern;
        return AllowResult;
    }
    int32_t DownloadFile(const QString& LocalFile, const QString& RemoteName,
                         const QString& MimeType) override {
        Downloads << (LocalFile + u'|' + RemoteName + u'|' + MimeType);
        return VirtualUISDK::cResultOk;
    }
    int32_t ApplyModel(TJSObject&) override { return VirtualUISDK::cResultOk; }
    int32_t ApplyChanges(TJSObject&) override { return VirtualUISDK::cResultOk; }
    int32_t FireEvent(TJSObject&, const QString&, const QVariantList&) override {
        return VirtualUISDK::cResultOk;
    }
    void ReleaseObject(TJSObject&) override {}

    int32_t AllowResult = VirtualUISDK::cResultOk;
    QStringList Allowed;
    QStringList Downloads;
};

// The process's hosted-service configuration with the mail features and the
// mail sender of a test; restored afterwards.
class SaasPrepareMail : public ::testing::Test {
protected:
    void SetUp() override {
        auto& config = Fluvon::SaaS::Configuration::SaaSConfiguration();
        fOldSender = config.MailOptions().ExternalSendwell();
        for (TESaasFeatures f : cFeatures) fOldFeatures << config.SaaSFeature(f);
        ASSERT_TRUE(fDir.isValid());
        SetFeatures(true, true, true);
        // A sender that does nothing and stays in place while it starts.
        fSender = QStandardPaths::findExecutable(QStringLiteral("true"));
        ASSERT_FALSE(fSender.isEmpty());
        config.MailOptions().SetExternalSendwell(fSender);
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Boxes.append({Content.DlgType, Content.Text});
            return TModalResult(mrOk);
        });
    }

    void TearDown() override {
        YRKComCtrls::SetMessageDlgHook(nullptr);
        auto& config = Fluvon::SaaS::Configuration::SaaSConfiguration();
        config.MailOptions().SetExternalSendwell(fOldSender);
        for (qsizetype i = 0; i < fOldFeatures.size(); ++i)
            Settings().SetSaaSFeature(cFeatures[i], fOldFeatures[i]);
    }

    // The combined settings belong to the configuration, which hands them out
    // read-only; the tests set the features in place.
    static TCustomSaasSettings& Settings() {
        return const_cast<TCustomSaasSettings&>(
            Fluvon::SaaS::Configuration::SaaSConfiguration().CombinedSettings());
    }

    static void SetFeatures(bool Copy, bool EditRecipient, bool EditSender) {
        Settings().SetSaaSFeature(sfAllowJSROMailSendCopyToSender, Copy);
        Settings().SetSaaSFeature(sfAllowJSROMailEditRecipient, EditRecipient);
        Settings().SetSaaSFeature(sfAllowJSROMailEditSender, EditSender);
    }

    QString WriteProgram(const QString& Name, const QByteArray& Script) {
        const QString program = fDir.filePath(Name);
        QFile file(program);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Script);
        file.close();
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return program;
    }

    QString WriteFile(const QString& Name, const QByteArray& Content = "x") {
        const QString path = fDir.filePath(Name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Content);
        return path;
    }

    // A form with a calculation file and a PDF, shown.
    std::unique_ptr<TFormSaasPrepareMail> ShownForm(TFQVirtualUI* VirtualUI = nullptr) {
        auto form = std::make_unique<TFormSaasPrepareMail>(nullptr, VirtualUI);
        form->SetSubject(QStringLiteral("FLUVON Berechnung: V-101"));
        form->SetText(QStringLiteral("Grüße €"));
        form->SetMailToAddress(QStringLiteral("an@example.org"));
        form->SetMailFromAddress(QStringLiteral("von@example.org"));
        form->SetFQAttachmentFile(WriteFile(QStringLiteral("x1.FCV"), "calc"));
        form->SetFQAttachmentName(QStringLiteral("V-101.FCV"));
        form->SetPDFAttachmentFile(WriteFile(QStringLiteral("x1.pdf"), "pdf"));
        form->SetPDFAttachmentName(QStringLiteral("V-101.pdf"));
        form->show();
        return form;
    }

    // Sends the frame on the mail's socket and waits until the form has
    // dealt with it: it closes every connection it takes no further data from.
    static void Answer(const TFormSaasPrepareMail& Form, const QByteArray& Frame) {
        QLocalSocket socket;
        socket.connectToServer(FSaasPrepareMail::AnswerServerName(Form.Handle()));
        ASSERT_TRUE(socket.waitForConnected(TestWait::Deadline()))
            << socket.errorString().toStdString();
        socket.write(Frame);
        ASSERT_TRUE(socket.waitForBytesWritten(TestWait::Deadline()));
        EXPECT_TRUE(
            TestWait::Until([&] { return socket.state() == QLocalSocket::UnconnectedState; },
                            TestWait::Deadline(120000)));
    }

    static constexpr TESaasFeatures cFeatures[] = {sfAllowJSROMailSendCopyToSender,
                                                   sfAllowJSROMailEditRecipient,
                                                   sfAllowJSROMailEditSender};
    QTemporaryDir fDir;
    QString fSender;
    QString fOldSender;
    QList<bool> fOldFeatures;
    QList<TBox> Boxes;
};

TEST_F(SaasPrepareMail, TheFeaturesDecideOnTheCopyAndOnWhichAddressesMayBeEdited) {
    struct TCase {
        bool Copy, EditRecipient, EditSender;
    };
    for (const TCase c : {TCase{false, false, false}, TCase{true, true, false},
                          TCase{false, false, true}, TCase{true, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.Copy << c.EditRecipient << c.EditSender);
        SetFeatures(c.Copy, c.EditRecipient, c.EditSender);
        auto form = ShownForm();
        EXPECT_EQ(form->cbSendCopyToSender->isChecked(), c.Copy);
        EXPECT_EQ(form->cbSendCopyToSender->isVisible(), c.Copy);
        EXPECT_EQ(form->grpBoxSender->height(), form->Scale(c.Copy ? 105 : 88));
        EXPECT_EQ(form->edtRecipient->isEnabled(), c.EditRecipient);
        EXPECT_EQ(form->edtSender->isEnabled(), c.EditSender);
        form->BtnSend->click();
        ASSERT_FALSE(form->DataFile().isEmpty());
        TSaasMailIPCData data;
        data.LoadFromJSON(form->DataFile());
        EXPECT_EQ(data.SendCopyToSender(), c.Copy);
    }
}

TEST_F(SaasPrepareMail, EachAttachmentShowsThePictureOfItsKind) {
    const TDataModuleGUI* gui = DMGui::DataModuleGUI();
    ASSERT_TRUE(gui);
    ASSERT_GT(gui->ImageListTB24().Count(), 806);
    TFormSaasPrepareMail form;
    form.SetPDFAttachmentFile(QStringLiteral("/a/x.pdf"));
    form.SetPDFAttachmentName(QStringLiteral("Druck.pdf"));
    form.SetFQAttachmentFile(QStringLiteral("/a/x.FCV"));
    form.SetFQAttachmentName(QStringLiteral("V-101.FCV"));
    const QList<std::pair<QString, int>> names = {
        {QStringLiteral("a.png"), 312},  {QStringLiteral("b.JPG"), 312},
        {QStringLiteral("c.jpe"), 312},  {QStringLiteral("d.Jpeg"), 312},
        {QStringLiteral("e.bmp"), 312},  {QStringLiteral("f.txt"), 806},
        {QStringLiteral("g.TXT"), 806},  {QStringLiteral("h.pdf"), 188},
        {QStringLiteral("i.doc"), 163},  {QStringLiteral("png"), 163},
        {QStringLiteral("j.png.zip"), 163}};
    for (const auto& [name, image] : names) {
        form.AttachmentFiles() << QStringLiteral("/a/") + name;
        form.AttachmentNames() << name;
    }
    form.show();
    ASSERT_EQ(form.lvAttachments->count(), 2 + names.size());
    auto row = [&](int i) { return form.lvAttachments->item(i); };
    EXPECT_EQ(row(0)->text(), QStringLiteral("Druck.pdf"));
    EXPECT_EQ(row(0)->data(TFormSaasPrepareMail::cImageIndexRole).toInt(), 188);
    EXPECT_EQ(row(1)->text(), QStringLiteral("V-101.FCV"));
    EXPECT_EQ(row(1)->data(TFormSaasPrepareMail::cImageIndexRole).toInt(), 163);
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(row(2 + i)->text(), names[i].first);
        EXPECT_EQ(row(2 + i)->data(TFormSaasPrepareMail::cImageIndexRole).toInt(),
                  names[i].second)
            << names[i].first.toStdString();
    }
    // The row shows the picture of that number.
    const QImage shown = row(2)->icon().pixmap(form.lvAttachments->iconSize()).toImage();
    const QImage expected = gui->ImageListTB24().Image(312);
    ASSERT_EQ(shown.size(), expected.size());
    EXPECT_TRUE(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
                expected.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

TEST_F(SaasPrepareMail, ListsOfDifferentLengthsShowAndSendNoListAttachment) {
    auto form = std::make_unique<TFormSaasPrepareMail>();
    form->SetFQAttachmentFile(WriteFile(QStringLiteral("x1.FCV")));
    form->SetFQAttachmentName(QStringLiteral("V-101.FCV"));
    form->AttachmentFiles() << WriteFile(QStringLiteral("s1.png"))
                            << WriteFile(QStringLiteral("s2.png"));
    form->AttachmentNames() << QStringLiteral("Bild.png");
    form->show();
    ASSERT_EQ(form->lvAttachments->count(), 1);
    EXPECT_EQ(form->lvAttachments->item(0)->text(), QStringLiteral("V-101.FCV"));
    form->BtnSend->click();
    TSaasMailIPCData data;
    data.LoadFromJSON(form->DataFile());
    ASSERT_EQ(data.AttachmentCount(), 1);
    EXPECT_EQ(data.AttachmentName(0), QStringLiteral("V-101.FCV"));
}

TEST_F(SaasPrepareMail, SendingWritesTheExchangeFilesAndStartsTheMailSenderWithThem) {
    // This sender notes the argument it was started with.
    const QString noted = fDir.filePath(QStringLiteral("argument"));
    Fluvon::SaaS::Configuration::SaaSConfiguration().MailOptions().SetExternalSendwell(
        WriteProgram(QStringLiteral("noting-sendwell"),
                     QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1.part' && mv '%1.part' '%1'\n")
                         .arg(noted)
                         .toUtf8()));
    auto form = ShownForm();
    form->AttachmentFiles() << WriteFile(QStringLiteral("shot.png"), "png")
                            << fDir.filePath(QStringLiteral("missing.txt"));
    form->AttachmentNames() << QStringLiteral("Bild/1.png") << QStringLiteral("fehlt.txt");
    form->BtnSend->click();
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.value(0).Text.toStdString();
    EXPECT_EQ(form->StatusText(), cWaiting);
    EXPECT_FALSE(form->BtnSend->isEnabled());
    EXPECT_NE(form->Handle(), 0u);

    const QString dataFile = form->DataFile();
    ASSERT_FALSE(dataFile.isEmpty());
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(dataFile).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    TSaasMailIPCData data;
    data.LoadFromJSON(dataFile);
    EXPECT_EQ(data.Recipient(), QStringLiteral("an@example.org"));
    EXPECT_EQ(data.ReplyTo(), QStringLiteral("von@example.org"));
    EXPECT_EQ(data.Subject(), QStringLiteral("FLUVON Berechnung: V-101"));
    EXPECT_TRUE(data.SendCopyToSender());
    EXPECT_EQ(data.Handle(), form->Handle());
    EXPECT_EQ(data.MailOptions().ExternalSendwell(),
              Fluvon::SaaS::Configuration::SaaSConfiguration().MailOptions().ExternalSendwell());
    // Calculation file, PDF, then the list; a missing file is left out. The
    // mail sender gets copies under the names, which outlive the caller's files.
    ASSERT_EQ(data.AttachmentCount(), 3);
    EXPECT_EQ(data.AttachmentName(0), QStringLiteral("V-101.FCV"));
    EXPECT_EQ(data.AttachmentName(1), QStringLiteral("V-101.pdf"));
    EXPECT_EQ(data.AttachmentName(2), QStringLiteral("Bild/1.png"));
    const QString folder = Fluvon::Saas::MailOptions::ExchangeFolder();
    for (int i = 0; i < 3; ++i) {
        const QFileInfo copy(data.AttachmentFile(i));
        EXPECT_TRUE(copy.absoluteFilePath().startsWith(folder + u'/'));
        EXPECT_TRUE(copy.isFile());
    }
    QFile::remove(form->FQAttachmentFile());
    EXPECT_TRUE(QFileInfo::exists(data.AttachmentFile(0)));
    {
        QFile copy(data.AttachmentFile(0));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), QByteArray("calc"));
    }
    // The body in Windows-1252, each line ended by CR LF, no byte-order mark.
    EXPECT_EQ(data.BodyFile(), form->BodyFile());
    QFile body(data.BodyFile());
    ASSERT_TRUE(body.open(QIODevice::ReadOnly));
    EXPECT_EQ(body.readAll(), QByteArray("Gr\xFC\xDF""e \x80\r\n"));

    ASSERT_TRUE(
        TestWait::Until([&] { return QFileInfo::exists(noted); }, TestWait::Deadline(120000)));
    QFile argument(noted);
    ASSERT_TRUE(argument.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(argument.readAll()), dataFile);
}

TEST_F(SaasPrepareMail, TheBodyFileHoldsTheMemosLinesInWindows1252) {
    auto form = ShownForm();
    for (const auto& [text, bytes] :
         {std::pair{QStringLiteral("a\nb"), QByteArray("a\r\nb\r\n")},
          std::pair{QStringLiteral("a\n\nb\n"), QByteArray("a\r\n\r\nb\r\n")},
          std::pair{QString(), QByteArray()},
          std::pair{QStringLiteral("\u0394\u20AC\u00E4"), QByteArray("?\x80\xE4\r\n")}}) {
        form->SetText(text);
        form->BtnSendClick();
        QFile body(form->BodyFile());
        ASSERT_TRUE(body.open(QIODevice::ReadOnly));
        EXPECT_EQ(body.readAll(), bytes) << text.toStdString();
    }
}

TEST_F(SaasPrepareMail, TheAnswerSocketIsTheMailsOwnAndOnlyItsOwnerMayUseIt) {
    auto form = ShownForm();
    form->BtnSend->click();
    const uintptr_t first = form->Handle();
    ASSERT_NE(first, 0u);
    const QString path =
        QDir(QDir::tempPath()).filePath(FSaasPrepareMail::AnswerServerName(first));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_uid, ::geteuid());
    EXPECT_EQ(info.st_mode & 077, 0u) << "group and others may not connect";
    // An error answer ends this mail; sending again is a new mail with a new socket.
    Answer(*form, AnswerFrame(meConnect, QString()));
    EXPECT_EQ(form->Handle(), 0u);
    EXPECT_FALSE(QFileInfo::exists(path));
    form->BtnSend->click();
    EXPECT_NE(form->Handle(), 0u);
    EXPECT_NE(form->Handle(), first);
}

TEST_F(SaasPrepareMail, ASuccessAnswerClosesTheDialogWithTheOkResult) {
    for (const teMailType type : {mtCalculation, mtSupport}) {
        Boxes.clear();
        auto form = ShownForm();
        form->SetMailType(type);
        form->BtnSend->click();
        const QString dataFile = form->DataFile();
        const QString bodyFile = form->BodyFile();
        Answer(*form, AnswerFrame(meNone, QString()));
        const QString success =
            type == mtSupport ? QStringLiteral("Ihre Support-Anfrage wurde erfolgreich gesendet.")
                              : QStringLiteral(
                                    "Die aktuelle Berechnung wurde erfolgreich per E-Mail gesendet.");
        EXPECT_EQ(form->StatusText(), success);
        ASSERT_EQ(Boxes.size(), 1);
        EXPECT_EQ(Boxes[0].Type, mtInformation);
        EXPECT_EQ(Boxes[0].Text, success);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->result(), mrOk);
        EXPECT_FALSE(QFileInfo::exists(dataFile));
        EXPECT_FALSE(QFileInfo::exists(bodyFile));
    }
}

TEST_F(SaasPrepareMail, AnErrorAnswerWarnsWithTheReasonAndTheDetailsAndAllowsSendingAgain) {
    auto form = ShownForm();
    form->BtnSend->click();
    const QString dataFile = form->DataFile();
    const QString bodyFile = form->BodyFile();
    TSaasMailIPCData data;
    data.LoadFromJSON(dataFile);
    const QString copy = data.AttachmentFile(0);
    ASSERT_TRUE(QFileInfo::exists(copy));
    Answer(*form, AnswerFrame(meAuthenticate, QStringLiteral("535 denied")));
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_EQ(Boxes[0].Type, mtWarning);
    EXPECT_EQ(Boxes[0].Text, cPrefix + u' ' + cAuthenticate + QStringLiteral("\n\n535 denied"));
    EXPECT_EQ(form->StatusText(), cAuthenticate);
    EXPECT_TRUE(form->BtnSend->isEnabled());
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(QFileInfo::exists(dataFile)) << "the data file holds the password";
    EXPECT_FALSE(QFileInfo::exists(bodyFile));
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_TRUE(form->DataFile().isEmpty());
}

TEST_F(SaasPrepareMail, EveryErrorCodeHasItsReasonAndAnUnknownOneThePrefixAlone) {
    TFormSaasPrepareMail form;
    const QList<std::pair<int32_t, QString>> reasons = {
        {meIncompleteSettings, QStringLiteral("Die E-Mail-Konfiguration ist unvollstaendig.")},
        {meInvalidRecipient, QStringLiteral("Die Empfaenger-Adresse fehlt oder ist ungueltig.")},
        {meConnect, QStringLiteral("Bei der Verbindung zum Server ist ein Fehler aufgetreten.")},
        {meAuthenticate, cAuthenticate},
        {meSendFailed, QStringLiteral("Beim Senden der E-Mail ist ein Fehler aufgetreten.")},
        {6, QString()},
        {256, QString()},
        {-1, QString()}};
    for (const auto& [code, reason] : reasons) {
        EXPECT_EQ(form.MailErrorToString(code, false), reason) << code;
        EXPECT_EQ(form.MailErrorToString(code, true),
                  reason.isEmpty() ? cPrefix : cPrefix + u' ' + reason)
            << code;
    }
    // An unknown code is no success either: the warning has the prefix alone.
    auto shown = ShownForm();
    shown->BtnSend->click();
    Answer(*shown, AnswerFrame(256, QStringLiteral("?")));
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_EQ(Boxes[0].Type, mtWarning);
    EXPECT_EQ(Boxes[0].Text, cPrefix + QStringLiteral("\n\n?"));
    EXPECT_TRUE(shown->isVisible());
}

TEST_F(SaasPrepareMail, OnlyTheFirstWellFormedAnswerFromTheOwnUserCounts) {
    auto form = ShownForm();
    form->BtnSend->click();
    const QString dataFile = form->DataFile();
    const uintptr_t handle = form->Handle();
    auto unchanged = [&](const char* What) {
        SCOPED_TRACE(What);
        EXPECT_TRUE(Boxes.isEmpty());
        EXPECT_EQ(form->StatusText(), cWaiting);
        EXPECT_FALSE(form->BtnSend->isEnabled());
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(QFileInfo::exists(dataFile));
    };
    // Not the tag, a details count out of range, a peer of another user.
    Answer(*form, AnswerFrame(meNone, QString(), 41));
    unchanged("tag 41");
    Answer(*form, AnswerFrame(meNone, QString(), 42 << 16));
    unchanged("tag in the high word");
    QByteArray huge = AnswerFrame(meNone, QString());
    huge[8] = '\xFF';
    huge[11] = '\x7F';
    Answer(*form, huge);
    unchanged("details too long");
    form->SetAnswerUser(::geteuid() + 1);
    Answer(*form, AnswerFrame(meNone, QString()));
    unchanged("another user");
    form->SetAnswerUser(::geteuid());
    // A frame sent in two writes is one answer; what follows it changes nothing.
    QLocalSocket socket;
    socket.connectToServer(FSaasPrepareMail::AnswerServerName(form->Handle()));
    ASSERT_TRUE(socket.waitForConnected(TestWait::Deadline()));
    const QByteArray answer = AnswerFrame(meSendFailed, QStringLiteral("550"));
    socket.write(answer.left(6));
    ASSERT_TRUE(socket.waitForBytesWritten(TestWait::Deadline()));
    socket.write(answer.mid(6) + AnswerFrame(meNone, QString()));
    ASSERT_TRUE(socket.waitForBytesWritten(TestWait::Deadline()));
    ASSERT_TRUE(TestWait::Until([&] { return socket.state() == QLocalSocket::UnconnectedState; },
                                TestWait::Deadline(120000)));
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_EQ(Boxes[0].Text,
              cPrefix + QStringLiteral(" Beim Senden der E-Mail ist ein Fehler aufgetreten.\n\n550"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->BtnSend->isEnabled());
    // Nobody listens for this mail any more.
    EXPECT_EQ(form->Handle(), 0u);
    QLocalSocket late;
    late.connectToServer(FSaasPrepareMail::AnswerServerName(handle));
    EXPECT_FALSE(late.waitForConnected(TestWait::Deadline()));
}

TEST_F(SaasPrepareMail, ASenderThatCannotBeStartedOrFilesThatCannotBeWrittenLeaveOnlyClosing) {
    struct TCase {
        const char* What;
        QString Sender;
        QString Folder;
        QString Reason;
    };
    const QString notFound =
        QStringLiteral("Das konfigurierte E-Mail-Programm konnte nicht gefunden werden.");
    const QString fileError = QStringLiteral(
        "Die fuer das Senden erforderlichen temporaeren Dateien konnten nicht erstellt werden.");
    const QString notExecutable = WriteFile(QStringLiteral("plain-file"));
    for (const TCase& c :
         {TCase{"missing sender", fDir.filePath(QStringLiteral("none")), QString(), notFound},
          TCase{"no sender configured", QString(), QString(), notFound},
          TCase{"sender not executable", notExecutable, QString(), notFound},
          TCase{"a folder as sender", fDir.path(), QString(), notFound},
          TCase{"unwritable body file", fSender, QStringLiteral("/proc/fluvon-none"), fileError}}) {
        SCOPED_TRACE(c.What);
        Boxes.clear();
        Fluvon::SaaS::Configuration::SaaSConfiguration().MailOptions().SetExternalSendwell(
            c.Sender);
        auto form = ShownForm();
        if (!c.Folder.isEmpty()) form->SetExchangeFolder(c.Folder);
        const QStringList before =
            QDir(Fluvon::Saas::MailOptions::ExchangeFolder()).entryList(QDir::Files);
        form->BtnSend->click();
        ASSERT_EQ(Boxes.size(), 1);
        EXPECT_EQ(Boxes[0].Type, mtError);
        EXPECT_EQ(Boxes[0].Text, cPrefix + u' ' + c.Reason);
        EXPECT_FALSE(form->BtnSend->isEnabled());
        EXPECT_EQ(form->Handle(), 0u) << "nothing listens for an answer";
        // Nobody reads the files, so none stay behind.
        EXPECT_EQ(QDir(Fluvon::Saas::MailOptions::ExchangeFolder()).entryList(QDir::Files),
                  before);
        EXPECT_TRUE(form->DataFile().isEmpty());
    }
}

TEST_F(SaasPrepareMail, EnterInAnEditAndTheCancelButtonGiveTheCancelResult) {
    for (const char* edit : {"edtRecipient", "edtSender", "edtSubject", "button"}) {
        SCOPED_TRACE(edit);
        auto form = ShownForm();
        form->BtnSend->click();
        const QString dataFile = form->DataFile();
        ASSERT_TRUE(QFileInfo::exists(dataFile));
        if (QLatin1StringView(edit) == QLatin1StringView("button"))
            form->BtnCancel->click();
        else
            QTest::keyClick(form->findChild<QLineEdit*>(QLatin1StringView(edit)), Qt::Key_Return);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->result(), mrCancel);
        EXPECT_FALSE(QFileInfo::exists(dataFile)) << "closing removes the exchange files";
    }
}

// Runs Action on the mail form once it is shown modally.
class TOnShown : public QObject {
public:
    explicit TOnShown(std::function<void(TFormSaasPrepareMail&)> Action)
        : fAction(std::move(Action)) {
        qApp->installEventFilter(this);
    }
    ~TOnShown() override { qApp->removeEventFilter(this); }
    bool Ran = false;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Show && !Ran)
            if (auto* form = qobject_cast<TFormSaasPrepareMail*>(Watched)) {
                Ran = true;
                QPointer<TFormSaasPrepareMail> guarded(form);
                QMetaObject::invokeMethod(
                    this, [this, guarded] { if (guarded) fAction(*guarded); },
                    Qt::QueuedConnection);
            }
        return false;
    }

private:
    std::function<void(TFormSaasPrepareMail&)> fAction;
};

TEST_F(SaasPrepareMail, SendMailDirectIsTrueOnlyWhenTheMailSenderReportsTheMailAsSent) {
    const YRKComCtrls::TMessageDlgMode mode = YRKComCtrls::MessageDlgMode();
    auto restore = qScopeGuard([&] { YRKComCtrls::SetMessageDlgMode(mode); });
    const QString calc = WriteFile(QStringLiteral("x1.FCV"), "calc");
    auto send = [&] {
        return FSaasPrepareMail::SendMailDirect(
            QStringLiteral("S"), QStringLiteral("T"), QStringLiteral("an@example.org"),
            QStringLiteral("von@example.org"), calc, QStringLiteral("V-101.FCV"), QString(),
            QString(), mtCalculation);
    };
    // Where no dialog can be shown, no mail goes.
    YRKComCtrls::SetMessageDlgMode(YRKComCtrls::mdmSilent);
    EXPECT_FALSE(send());
    YRKComCtrls::SetMessageDlgMode(YRKComCtrls::mdmShow);
    std::unique_ptr<QLocalSocket> socket;
    QString shownSubject;
    {
        TOnShown sent([&](TFormSaasPrepareMail& Form) {
            shownSubject = Form.edtSubject->text();
            Form.BtnSend->click();
            socket = std::make_unique<QLocalSocket>();
            socket->connectToServer(FSaasPrepareMail::AnswerServerName(Form.Handle()));
            if (socket->waitForConnected(TestWait::Deadline())) {
                socket->write(AnswerFrame(meNone, QString()));
                socket->waitForBytesWritten(TestWait::Deadline());
            } else {
                Form.BtnCancel->click();
            }
        });
        EXPECT_TRUE(send());
        EXPECT_TRUE(sent.Ran);
    }
    EXPECT_EQ(shownSubject, QStringLiteral("S"));
    {
        TOnShown cancelled([](TFormSaasPrepareMail& Form) { Form.BtnCancel->click(); });
        EXPECT_FALSE(send());
        EXPECT_TRUE(cancelled.Ran);
    }
    {
        // Waiting for an answer that never comes, then closing.
        TOnShown waiting([](TFormSaasPrepareMail& Form) {
            Form.BtnSend->click();
            Form.BtnCancel->click();
        });
        EXPECT_FALSE(send());
        EXPECT_TRUE(waiting.Ran);
    }
}

TEST_F(SaasPrepareMail, WebVirtualisedOnlyTheConfiguredSenderMayBeStarted) {
    const QString sender = WriteProgram(QStringLiteral("send.well (1)+.exe"), "#!/bin/sh\n");
    Fluvon::SaaS::Configuration::SaaSConfiguration().MailOptions().SetExternalSendwell(sender);
    TFakeHost* host = nullptr;
    VirtualUISDK::SetHostLoader([&] {
        auto h = std::make_unique<TFakeHost>();
        host = h.get();
        return h;
    });
    TFQVirtualUI virtualUI(true);
    VirtualUISDK::SetHostLoader({});
    ASSERT_TRUE(virtualUI.Ready());
    {
        TFormSaasPrepareMail form(nullptr, &virtualUI);
        ASSERT_EQ(host->Allowed.size(), 1);
        const QRegularExpression allowed(host->Allowed[0]);
        EXPECT_TRUE(allowed.match(sender).hasMatch());
        for (const QString& other :
             {QStringLiteral("/bin/sh"), sender + QStringLiteral("x"), u'x' + sender,
              QString(sender).replace(u'.', u'x'), fDir.filePath(QStringLiteral("any.exe"))})
            EXPECT_FALSE(allowed.match(other).hasMatch()) << other.toStdString();
    }
    host->AllowResult = VirtualUISDK::cResultFail;
    EXPECT_THROW(TFormSaasPrepareMail(nullptr, &virtualUI), Exception);
    // On the desktop nothing is asked of a host.
    TFQVirtualUI desktop(false);
    host->Allowed.clear();
    host->AllowResult = VirtualUISDK::cResultOk;
    TFormSaasPrepareMail plain(nullptr, &desktop);
    EXPECT_TRUE(host->Allowed.isEmpty());
}

TEST_F(SaasPrepareMail, ADoubleClickOffersScreenshotsAndTextFilesOfTheListForDownload) {
    TFakeHost* host = nullptr;
    VirtualUISDK::SetHostLoader([&] {
        auto h = std::make_unique<TFakeHost>();
        host = h.get();
        return h;
    });
    TFQVirtualUI virtualUI(true);
    VirtualUISDK::SetHostLoader({});
    auto form = ShownForm(&virtualUI);
    form->hide();
    const QList<std::pair<QString, QString>> files = {
        {QStringLiteral("a.png"), QStringLiteral("image/png")},
        {QStringLiteral("b.JPG"), QStringLiteral("image/jpeg")},
        {QStringLiteral("c.jpe"), QStringLiteral("image/jpeg")},
        {QStringLiteral("d.jpeg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("e.bmp"), QStringLiteral("image/bmp")},
        {QStringLiteral("f.txt"), QStringLiteral("text/plain")},
        {QStringLiteral("g.pdf"), QString()},
        {QStringLiteral("h.doc"), QString()}};
    for (const auto& [name, mime] : files) {
        form->AttachmentFiles() << QStringLiteral("/srv/") + name;
        form->AttachmentNames() << QStringLiteral("Name ") + name;
    }
    form->show();
    ASSERT_EQ(form->lvAttachments->count(), 2 + files.size());
    for (int row = 0; row < form->lvAttachments->count(); ++row) {
        host->Downloads.clear();
        form->lvAttachments->setCurrentRow(row);
        form->lvAttachmentsDblClick();
        const QString mime = row < 2 ? QString() : files[row - 2].second;
        SCOPED_TRACE(form->lvAttachments->item(row)->text().toStdString());
        if (mime.isEmpty()) {
            EXPECT_TRUE(host->Downloads.isEmpty());
        } else {
            const QString name = files[row - 2].first;
            EXPECT_EQ(host->Downloads, QStringList(QStringLiteral("/srv/") + name + QStringLiteral("|Name ") + name + u'|' + mime));
        }
    }
}

TEST_F(SaasPrepareMail, FilledFormOnDisplay) {
    FLUVON_RUN_ON_X_DISPLAY();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    auto form = std::make_unique<TFormSaasPrepareMail>();
    form->setFont(font);
    form->SetSubject(QStringLiteral("FLUVON Berechnung: V-101"));
    form->SetText(QStringLiteral("Bitte prüfen."));
    form->SetMailToAddress(QStringLiteral("an@example.org"));
    form->SetMailFromAddress(QStringLiteral("von@example.org"));
    form->SetPDFAttachmentFile(WriteFile(QStringLiteral("x1.pdf")));
    form->SetPDFAttachmentName(QStringLiteral("FLUVON Berechnung V-101.pdf"));
    form->SetFQAttachmentFile(WriteFile(QStringLiteral("x1.FCV")));
    form->SetFQAttachmentName(QStringLiteral("FLUVON Berechnung V-101.FCV"));
    form->AttachmentFiles() << WriteFile(QStringLiteral("s.png")) << WriteFile(QStringLiteral("i.txt"));
    form->AttachmentNames() << QStringLiteral("Bildschirm 1.png") << QStringLiteral("Info.txt");
    form->show();
    ASSERT_TRUE(TestWait::Exposed(form.get()));
    form->activateWindow();
    ASSERT_TRUE(TestWait::Active(form.get()));

    for (QLabel* label : form->findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty())
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    for (QPushButton* button : form->findChildren<QPushButton*>())
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
    EXPECT_GE(form->cbSendCopyToSender->width(), form->cbSendCopyToSender->sizeHint().width());
    QListWidget* list = form->lvAttachments;
    ASSERT_EQ(list->count(), 4);
    const QRect view = list->viewport()->rect();
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* item = list->item(i);
        const QRect rect = list->visualItemRect(item);
        EXPECT_TRUE(view.contains(rect)) << item->text().toStdString();
        EXPECT_GE(rect.width(), list->iconSize().width() +
                                    list->fontMetrics().horizontalAdvance(item->text()))
            << item->text().toStdString();
        EXPECT_FALSE(item->icon().isNull()) << item->text().toStdString();
    }
    // Typing reaches the recipient, the subject and the text.
    const QList<std::pair<QWidget*, QString>> typed = {
        {form->edtRecipient, QStringLiteral("neu@example.org")},
        {form->edtSubject, QStringLiteral("Betreff neu")},
        {form->memoBody, QStringLiteral("Zeile")}};
    for (const auto& [widget, text] : typed) {
        widget->setFocus();
        ASSERT_TRUE(TestWait::Until([&] { return widget->hasFocus(); }, TestWait::Deadline(60000)));
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->selectAll();
        if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) memo->selectAll();
        QTest::keyClicks(widget, text);
    }
    EXPECT_EQ(form->edtRecipient->text(), QStringLiteral("neu@example.org"));
    EXPECT_EQ(form->edtSubject->text(), QStringLiteral("Betreff neu"));
    EXPECT_EQ(form->memoBody->toPlainText(), QStringLiteral("Zeile"));
    // Waiting for the answer: the status shows its text whole.
    form->BtnSend->click();
    ASSERT_EQ(form->StatusText(), cWaiting);
    const QLabel* status = form->findChild<QLabel*>(QStringLiteral("StatusPanel"));
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->isVisible());
    EXPECT_GE(status->width(), status->fontMetrics().horizontalAdvance(cWaiting));
    const QImage picture = form->grab().toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(
        QDir(XvfbDisplay::ArtefactFolder()).filePath(QStringLiteral("FSaasPrepareMail.png"))));
}

} // namespace

} // namespace FSaasPrepareMailTest
