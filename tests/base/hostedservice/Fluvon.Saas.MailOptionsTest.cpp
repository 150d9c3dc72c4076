/*
 * Checks the mail settings, the mail data that carries a copy of them, and the JSON file that
 * passes both on. Settings are filled by a shared helper, then cleared, assigned, saved or loaded,
 * and the tests pin down which fields each operation touches. The file tests share a fixture with
 * two real attachments in a temporary folder; they save to a path, compare bytes and permission
 * bits, and load into a second object. Loading clears the mail data first, takes members of the
 * right type and raises on unreadable text, while a failed save returns false.
 */
#include "base/hostedservice/Fluvon.Saas.MailOptions.h"

#include "base/declarations/UCommandLineParam.h"
#include "base/rtl/Exceptions.h"
#include "base/text/StrFuncFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <sys/stat.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FluvonSaasMailOptionsTest {

using nlohmann::ordered_json;
using namespace Fluvon::Saas::MailOptions;

namespace {

// A failed stat gives 0, which matches none of the modes expected below, so a missing file shows
// up as a failed comparison. The mask strips the file type bits: 0100600 becomes 0600.
mode_t ModeOf(const QString& Path) {
    struct stat st {};
    if (::stat(QFile::encodeName(Path).constData(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

// ASSERT_TRUE needs a function returning void, and it leaves just this helper, not the calling
// test. WriteOnly truncates, so the same path can be written again with shorter content.
void WriteFile(const QString& Path, const QByteArray& Bytes) {
    QFile f(Path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Bytes);
}

// A file that cannot be opened yields the same empty array as an empty file, so callers have to
// compare with real content.
QByteArray ReadFile(const QString& Path) {
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sets the umask for the life of the object.
class UmaskGuard {
public:
    // umask returns the previous mask, so this single call both sets the new one and captures the
    // one to restore.
    explicit UmaskGuard(mode_t Mask) : fOld(::umask(Mask)) {}
    ~UmaskGuard() { ::umask(fOld); }

private:
    // The umask belongs to the whole process. Restoring it in the destructor keeps later tests
    // unaffected even when an ASSERT leaves the test early.
    mode_t fOld;
};

// The values differ from those of a new or cleared object, for example port 587 against 465 and
// 25, so a field that is not copied or not reset becomes visible. The quote inside the password
// makes JSON escaping part of the tests. The ExternalSendwell path is not touched here.
void FillServer(TSaasMailOptions& o) {
    o.SetUsername(QStringLiteral("mailer"));
    o.SetPassword(QStringLiteral("s3cr\"et"));
    o.SetSender(QStringLiteral("noreply@example.org"));
    o.SetAuthType(FQsatSASL);
    o.SetHost(QStringLiteral("smtp.example.org"));
    o.SetPort(587);
    o.SetUseTLS(FQutUseExplicitTLS);
    o.SetSSLVersion(FQsslvTLSv1_1);
    o.SetHeloName(QStringLiteral("helo.example.org"));
    o.SetMailAgent(QStringLiteral("Fluvon"));
}

} // namespace

// There must be an at sign and it may not be the first character. Nothing is asked of the text
// after it: "x@" and "a@b@c" pass, while "@ab" fails.
TEST(MailOptions, ValidEMailNeedsTextBeforeTheAtSign) {
    const struct {
        const char* Text;
        bool Valid;
    } cases[] = {
        {"a@b", true}, {"@ab", false}, {"ab", false},   {"   ", false},
        {"", false},   {"x@", true},   {"a@b@c", true}, {"ab@@", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValidEMail(QString::fromUtf8(c.Text)), c.Valid) << c.Text;
}

// Construction and Clear do not give the same port: a new object has 465, a cleared one 25,
// although both select implicit TLS. Do not fold the two into one reset without keeping this
// difference.
TEST(MailOptions, ConstructionAndClearGiveTheirPorts) {
    TSaasMailOptions o;
    EXPECT_EQ(o.Port(), 465);
    EXPECT_EQ(o.AuthType(), FQsatDefault);
    EXPECT_EQ(o.UseTLS(), FQutUseImplicitTLS);
    EXPECT_EQ(o.SSLVersion(), FQsslvTLSv1_2);
    EXPECT_TRUE(o.Username().isEmpty() && o.Password().isEmpty() && o.Host().isEmpty());
    const QString sendwell = StrFunc::ConcatPath(TCommandLineParameter::GetModulePath(),
                                                 QStringLiteral("Sendwell.exe"), false);
    EXPECT_EQ(o.ExternalSendwell(), sendwell);
    EXPECT_TRUE(o.ExternalSendwell().endsWith(QStringLiteral("/Sendwell.exe")));

    FillServer(o);
    // Moved away from its default first, so that the later comparison proves Clear restores the
    // path beside the module.
    o.SetExternalSendwell(QStringLiteral("/elsewhere/Sendwell.exe"));
    o.Clear();
    EXPECT_EQ(o.Port(), 25);
    EXPECT_EQ(o.AuthType(), FQsatDefault);
    EXPECT_EQ(o.UseTLS(), FQutUseImplicitTLS);
    EXPECT_EQ(o.ExternalSendwell(), sendwell);
    EXPECT_TRUE(o.Username().isEmpty() && o.Password().isEmpty() && o.Host().isEmpty() &&
                o.HeloName().isEmpty() && o.MailAgent().isEmpty());
    // Sender and protocol version survive.
    EXPECT_EQ(o.Sender(), QStringLiteral("noreply@example.org"));
    EXPECT_EQ(o.SSLVersion(), FQsslvTLSv1_1);
}

TEST(MailOptions, AssignCopiesEveryFieldWithTheProtocolVersion) {
    TSaasMailOptions a;
    FillServer(a);
    a.SetExternalSendwell(QStringLiteral("/opt/x/Sendwell.exe"));
    TSaasMailOptions b;
    b.Assign(a);
    ordered_json ja, jb;
    a.SaveToJSON(ja);
    b.SaveToJSON(jb);
    // Comparing the JSON forms covers the saved fields in one step. The protocol version is not
    // part of that form and therefore needs its own check below.
    EXPECT_EQ(ja, jb);
    EXPECT_EQ(b.SSLVersion(), FQsslvTLSv1_1);
}

TEST(MailOptions, JSONFormKeepsMemberOrderAndLeavesTheProtocolOut) {
    TSaasMailOptions o;
    FillServer(o);
    ordered_json j = ordered_json::object();
    o.SaveToJSON(j);
    std::vector<std::string> keys;
    for (const auto& [k, v] : j.items())
        keys.push_back(k);
    // The list holds no protocol version, and its order is fixed; a new setting has to be added
    // here at its place.
    EXPECT_EQ(keys, (std::vector<std::string>{"Username", "Password", "Sender", "Host", "Port",
                                              "HeloName", "MailAgent", "ExternalSendwell",
                                              "AuthType", "UseTLS"}));
    EXPECT_EQ(j["Port"], 587);
    // Enumerations are stored as ordinals, so FQsatSASL appears as 2 and FQutUseExplicitTLS as 3.
    // Reordering their members would change the meaning of existing files.
    EXPECT_EQ(j["AuthType"], 2);
    EXPECT_EQ(j["UseTLS"], 3);
}

// Missing or mistyped texts become empty, but the ExternalSendwell path keeps its value, as do
// numbers that do not fit. The port given as the text "25" leaves 587 in place, while 0 is a real
// member of the TLS setting and is taken over.
TEST(MailOptions, LoadingEmptiesMissingTextsButKeepsUnfitNumbers) {
    TSaasMailOptions o;
    FillServer(o);
    o.SetExternalSendwell(QStringLiteral("/keep/Sendwell.exe"));
    const ordered_json j = ordered_json::parse(R"({
        "Host": "mail.example.com", "Username": 5, "Port": "25",
        "AuthType": 7, "UseTLS": 0, "ExternalSendwell": null })");
    o.LoadFromJSON(j);
    EXPECT_EQ(o.Host(), QStringLiteral("mail.example.com"));
    EXPECT_TRUE(o.Username().isEmpty()); // wrong type counts as missing
    EXPECT_TRUE(o.Password().isEmpty());
    EXPECT_TRUE(o.Sender().isEmpty());
    EXPECT_TRUE(o.HeloName().isEmpty());
    EXPECT_EQ(o.ExternalSendwell(), QStringLiteral("/keep/Sendwell.exe"));
    EXPECT_EQ(o.Port(), 587);
    EXPECT_EQ(o.AuthType(), FQsatSASL); // 7 is no member
    EXPECT_EQ(o.UseTLS(), FQutNoTLSSupport);

    // The two members that resisted unfit values above do change once the type is right.
    o.LoadFromJSON(ordered_json::parse(R"({"Port": 2525, "ExternalSendwell": "/x/S.exe"})"));
    EXPECT_EQ(o.Port(), 2525);
    EXPECT_EQ(o.ExternalSendwell(), QStringLiteral("/x/S.exe"));
}

// The steps break one condition at a time and repair it before the next, so each refusal has a
// single cause: absent program file, port 0, empty password, and a folder in place of the file.
TEST(MailOptions, ValidSettingsNeedsTheMailSenderFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TSaasMailOptions o;
    FillServer(o);
    const QString sendwell = dir.filePath(QStringLiteral("Sendwell.exe"));
    o.SetExternalSendwell(sendwell);
    EXPECT_FALSE(o.ValidSettings());
    // One byte is enough, since existence of the file is tested and not its content.
    WriteFile(sendwell, "x");
    EXPECT_TRUE(o.ValidSettings());
    o.SetPort(0);
    EXPECT_FALSE(o.ValidSettings());
    o.SetPort(25);
    o.SetPassword(QString());
    EXPECT_FALSE(o.ValidSettings());
    o.SetPassword(QStringLiteral("p"));
    o.SetExternalSendwell(dir.path());
    EXPECT_FALSE(o.ValidSettings()); // a folder is no program
}

// Unusable paths are dropped silently: a missing file, an empty path and a folder leave the count
// at 0. An empty display name is replaced by the file's own name, and the same file may be
// attached twice under different names.
TEST(MailIPCData, AddAttachmentTakesOnlyExistingFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("Bericht 1.pdf"));
    WriteFile(file, "%PDF");
    TSaasMailIPCData d;
    d.AddAttachment(dir.filePath(QStringLiteral("missing.pdf")), QStringLiteral("x.pdf"));
    d.AddAttachment(QString(), QStringLiteral("x.pdf"));
    d.AddAttachment(dir.path(), QString());
    EXPECT_EQ(d.AttachmentCount(), 0);
    d.AddAttachment(file, QString());
    d.AddAttachment(file, QStringLiteral("Anlage.pdf"));
    ASSERT_EQ(d.AttachmentCount(), 2);
    EXPECT_EQ(d.AttachmentName(0), QStringLiteral("Bericht 1.pdf"));
    EXPECT_EQ(d.AttachmentFile(1), file);
    EXPECT_EQ(d.AttachmentName(1), QStringLiteral("Anlage.pdf"));
    // Valid indexes run from 0 to the count minus one, so with two attachments index 2 raises.
    EXPECT_THROW(d.AttachmentName(2), EListError);
}

TEST(MailIPCData, ConstructionCopiesOptionsAndClearKeepsThem) {
    TSaasMailOptions o;
    FillServer(o);
    TSaasMailIPCData d(&o);
    // Changed after construction on purpose: the mail data holds its own copy of the settings, so
    // the old host must still be there.
    o.SetHost(QStringLiteral("changed"));
    EXPECT_EQ(d.MailOptions().Host(), QStringLiteral("smtp.example.org"));
    EXPECT_EQ(d.MailOptions().SSLVersion(), FQsslvTLSv1_1);
    d.SetRecipient(QStringLiteral("a@b"));
    d.SetReplyTo(QStringLiteral("c@d"));
    d.SetSubject(QStringLiteral("s"));
    d.SetBodyFile(QStringLiteral("/b.txt"));
    d.SetHandle(42);
    d.SetSendCopyToSender(true);
    // Clear empties the texts and sets the handle to 0, but leaves the copy-to-sender flag and the
    // server settings alone, so one object can serve for several mails.
    d.Clear();
    EXPECT_TRUE(d.Recipient().isEmpty() && d.ReplyTo().isEmpty() && d.Subject().isEmpty() &&
                d.BodyFile().isEmpty());
    EXPECT_EQ(d.Handle(), 0u);
    EXPECT_TRUE(d.SendCopyToSender());
    EXPECT_EQ(d.MailOptions().Host(), QStringLiteral("smtp.example.org"));
}

// Supplies a fully filled mail with two attachments. The temporary folder is removed together with
// the fixture object.
class MailExchangeFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        fAttachment = fDir.filePath(QStringLiteral("Blatt.xlsx"));
        // The files have to exist before AddAttachment is called further down, because it ignores
        // missing ones.
        WriteFile(fAttachment, "PK");
        fAttachment2 = fDir.filePath(QStringLiteral("Ölbild.png"));
        WriteFile(fAttachment2, "png");
        FillServer(fData.MailOptions());
        fData.MailOptions().SetExternalSendwell(QStringLiteral("/opt/fluvon/Sendwell.exe"));
        fData.SetReplyTo(QStringLiteral("reply@example.org"));
        fData.SetRecipient(QStringLiteral("kunde@example.org"));
        fData.SetSubject(QStringLiteral("Berechnung Ventil „V-101“ – Größe"));
        // The path is merely stored; no body file is created, which matters for the file count in
        // the permission test.
        fData.SetBodyFile(fDir.filePath(QStringLiteral("body.txt")));
        // The value needs 47 bits, so a handle cut to 32 bits on its way through JSON would not
        // compare equal.
        fData.SetHandle(uintptr_t(0x7fffffffffffULL));
        fData.SetSendCopyToSender(true);
        // Added in reverse order of creation and once without a name, so both the kept order and
        // the derived name "Ölbild.png" can be checked after loading.
        fData.AddAttachment(fAttachment2, QString());
        fData.AddAttachment(fAttachment, QStringLiteral("Ergebnis.xlsx"));
    }
    QTemporaryDir fDir;
    QString fAttachment, fAttachment2;
    TSaasMailIPCData fData;
};

TEST_F(MailExchangeFile, RoundTripsEveryFieldWithIndentFour) {
    const QString name = fDir.filePath(QStringLiteral("mail.json"));
    ASSERT_TRUE(fData.SaveToJSON(name));
    const QByteArray bytes = ReadFile(name);
    EXPECT_TRUE(bytes.startsWith("{\n    \"MailOptions\": {\n        \"Username\": \"mailer\",\n"));
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    const ordered_json parsed = ordered_json::parse(bytes.toStdString());
    // Parsing and dumping again must reproduce the exact bytes. That fixes the indent of four, the
    // unescaped umlauts and the absence of a trailing line break.
    EXPECT_EQ(QByteArray::fromStdString(parsed.dump(4)), bytes);
    std::vector<std::string> keys;
    for (const auto& [k, v] : parsed["MailData"].items())
        keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"ReplyTo", "Recipient", "Subject", "BodyFile",
                                              "SendCopyToSender", "Handle", "AttachmentFiles",
                                              "AttachmentNames"}));

    TSaasMailIPCData back;
    // Chosen to differ both from the saved object's TLS 1.1 and from the constructed TLS 1.2, so
    // neither a transfer nor a reset could go unnoticed.
    back.MailOptions().SetSSLVersion(FQsslvSSLv3);
    back.LoadFromJSON(name);
    ordered_json a, b;
    fData.MailOptions().SaveToJSON(a);
    back.MailOptions().SaveToJSON(b);
    EXPECT_EQ(a, b);
    // The protocol version does not travel: the loader's own value stays.
    EXPECT_EQ(back.MailOptions().SSLVersion(), FQsslvSSLv3);
    EXPECT_EQ(back.ReplyTo(), fData.ReplyTo());
    EXPECT_EQ(back.Recipient(), fData.Recipient());
    EXPECT_EQ(back.Subject(), fData.Subject());
    EXPECT_EQ(back.BodyFile(), fData.BodyFile());
    EXPECT_EQ(back.Handle(), fData.Handle());
    EXPECT_TRUE(back.SendCopyToSender());
    ASSERT_EQ(back.AttachmentCount(), 2);
    EXPECT_EQ(back.AttachmentFile(0), fAttachment2);
    EXPECT_EQ(back.AttachmentName(0), QStringLiteral("Ölbild.png"));
    EXPECT_EQ(back.AttachmentFile(1), fAttachment);
    EXPECT_EQ(back.AttachmentName(1), QStringLiteral("Ergebnis.xlsx"));
}

TEST_F(MailExchangeFile, IsReadableByTheOwnerOnly) {
    // With an empty mask nothing is removed from requested modes, so 0600 must come from the
    // saving code itself and not from the environment.
    const UmaskGuard umask(0);
    const QString name = fDir.filePath(QStringLiteral("mail.json"));
    ASSERT_TRUE(fData.SaveToJSON(name));
    EXPECT_EQ(ModeOf(name), mode_t(0600));
    // Replacing a file others could read does not inherit its mode.
    ASSERT_TRUE(QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadOther | QFileDevice::ReadGroup));
    // The file now has mode 0644, and saving over it must bring it back to 0600.
    ASSERT_TRUE(fData.SaveToJSON(name));
    EXPECT_EQ(ModeOf(name), mode_t(0600));
    // No temporary leftovers beside it.
    EXPECT_EQ(QDir(fDir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

TEST_F(MailExchangeFile, PrivateFolderAndFreshNamesAreOwnerOnly) {
    const UmaskGuard umask(0);
    const QString folder = ExchangeFolder();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_EQ(ModeOf(folder), mode_t(0700));
    // Repeated calls give the same folder; they do not create a new one each time.
    EXPECT_EQ(ExchangeFolder(), folder);
    const QString a = NewExchangeFileName();
    const QString b = NewExchangeFileName();
    ASSERT_FALSE(a.isEmpty());
    EXPECT_NE(a, b);
    EXPECT_EQ(QFileInfo(a).absolutePath(), QFileInfo(folder).absoluteFilePath());
    // The mode can be read before anything is saved, so NewExchangeFileName creates the file and
    // does not just invent a name.
    EXPECT_EQ(ModeOf(a), mode_t(0600));
    ASSERT_TRUE(fData.SaveToJSON(a));
    EXPECT_EQ(ModeOf(a), mode_t(0600));
    // These files lie in the exchange folder and not in the fixture's temporary one, so the test
    // has to remove them itself.
    EXPECT_TRUE(QFile::remove(a));
    EXPECT_TRUE(QFile::remove(b));
}

// A missing parent folder, an empty name and a folder used as file name must each come back as
// false. An exception escaping from the call would fail the test as well.
TEST_F(MailExchangeFile, SavingReportsFailureWithoutRaising) {
    EXPECT_FALSE(fData.SaveToJSON(fDir.filePath(QStringLiteral("no/such/folder/mail.json"))));
    EXPECT_FALSE(fData.SaveToJSON(QString()));
    EXPECT_FALSE(fData.SaveToJSON(fDir.path()));
}

TEST_F(MailExchangeFile, LoadingClearsFirstAndRaisesOnBadText) {
    const QString name = fDir.filePath(QStringLiteral("bad.json"));
    // The second and third texts are valid JSON but no object, and they raise like the broken and
    // the empty one.
    const struct { const char* Text; } cases[] = {{"not json"}, {"[1, 2]"}, {"\"text\""}, {""}};
    for (const auto& c : cases) {
        WriteFile(name, c.Text);
        TSaasMailIPCData d;
        d.SetRecipient(QStringLiteral("old@example.org"));
        d.AddAttachment(fAttachment, QString());
        EXPECT_THROW(d.LoadFromJSON(name), EReadError) << c.Text;
        // The old recipient and attachment are gone even though loading raised, so a caller that
        // catches the error is left with empty mail data, not with the previous mail.
        EXPECT_TRUE(d.Recipient().isEmpty());
        EXPECT_EQ(d.AttachmentCount(), 0);
    }
    TSaasMailIPCData d;
    // A file that cannot be opened raises a different class from one that cannot be parsed, so
    // callers can tell the two apart.
    EXPECT_THROW(d.LoadFromJSON(fDir.filePath(QStringLiteral("missing.json"))), EFOpenError);
}

TEST_F(MailExchangeFile, LoadingTakesOnlyMembersOfTheRightType) {
    const QString name = fDir.filePath(QStringLiteral("partial.json"));
    // A byte order mark is accepted on reading although saving writes none. It stands in a literal
    // of its own because raw strings do not process escapes.
    WriteFile(name, "\xEF\xBB\xBF"
                    R"({"MailData": {"Recipient": "a@b", "Subject": 3, "SendCopyToSender": "yes",
                        "Handle": -5, "AttachmentFiles": ["/a", "/b"], "AttachmentNames": "x"},
                        "MailOptions": [1]})");
    TSaasMailIPCData d;
    d.SetSendCopyToSender(true);
    d.MailOptions().SetHost(QStringLiteral("kept"));
    d.LoadFromJSON(name);
    EXPECT_EQ(d.Recipient(), QStringLiteral("a@b"));
    EXPECT_TRUE(d.Subject().isEmpty());
    // The text "yes" is no boolean, so the flag keeps the true set before loading; the clearing at
    // the start does not reset it either.
    EXPECT_TRUE(d.SendCopyToSender());
    EXPECT_EQ(d.Handle(), 0u);
    // The two paths count although the name list is unusable and the test creates no such files.
    EXPECT_EQ(d.AttachmentCount(), 2);
    EXPECT_EQ(d.MailOptions().Host(), QStringLiteral("kept"));
}

} // namespace FluvonSaasMailOptionsTest
