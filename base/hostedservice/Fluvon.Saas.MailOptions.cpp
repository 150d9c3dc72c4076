#include "base/hostedservice/Fluvon.Saas.MailOptions.h"

#include "base/declarations/UCommandLineParam.h"
#include "base/rtl/Exceptions.h"
#include "base/settings/Fluvon.Options.JSON.h"
#include "base/text/StrFuncFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <limits>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using nlohmann::ordered_json;

namespace {

std::string Utf8(const QString& S) {
    return S.toStdString();
}

QString TextOf(const ordered_json& Value) {
    return Value.is_string() ? QString::fromStdString(Value.get_ref<const std::string&>())
                             : QString();
}

// The string member, or empty when it is absent or no string.
QString StringMember(const ordered_json& Source, const char* Name) {
    const auto it = Source.find(Name);
    return it == Source.end() ? QString() : TextOf(*it);
}

// A number member with a whole value; false when absent, of another type or
// fractional.
bool IntegerMember(const ordered_json& Source, const char* Name, int64_t& Value) {
    const auto it = Source.find(Name);
    if (it == Source.end() || !it->is_number()) return false;
    if (it->is_number_unsigned()) {
        const uint64_t u = it->get<uint64_t>();
        if (u > uint64_t(std::numeric_limits<int64_t>::max())) return false;
        Value = int64_t(u);
        return true;
    }
    if (it->is_number_integer()) {
        Value = it->get<int64_t>();
        return true;
    }
    const double d = it->get<double>();
    if (!(d >= -9.0e18 && d <= 9.0e18) || d != double(int64_t(d))) return false;
    Value = int64_t(d);
    return true;
}

// Ordinal member of an enumeration with Count members; false when it does not fit.
bool OrdinalMember(const ordered_json& Source, const char* Name, int Count, int& Ordinal) {
    int64_t value = 0;
    if (!IntegerMember(Source, Name, value) || value < 0 || value >= Count) return false;
    Ordinal = int(value);
    return true;
}

void AppendTexts(const ordered_json& Source, const char* Name, TStringList& List) {
    const auto it = Source.find(Name);
    if (it == Source.end() || !it->is_array()) return;
    for (const ordered_json& element : *it)
        List.Add(TextOf(element));
}

ordered_json TextArray(const TStringList& List) {
    ordered_json array = ordered_json::array();
    for (int i = 0; i < List.Count(); ++i)
        array.push_back(Utf8(List[i]));
    return array;
}

// Writes Bytes to a fresh owner-only file beside FileName and renames it over
// FileName, so no other user can read the file at any moment and a failed
// write leaves the old file as it was.
bool WriteOwnerOnlyFile(const QString& FileName, const QByteArray& Bytes) {
    if (FileName.isEmpty()) return false;
    const QFileInfo target(FileName);
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                        QStringLiteral(".XXXXXX"));
    if (!temp.open()) return false;
    if (::fchmod(temp.handle(), S_IRUSR | S_IWUSR) != 0) return false;
    if (temp.write(Bytes) != Bytes.size() || !temp.flush() || ::fsync(temp.handle()) != 0)
        return false;
    if (std::rename(QFile::encodeName(temp.fileName()).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        return false;
    temp.setAutoRemove(false);
    return true;
}

} // namespace

// ---- TSaasMailOptions ----

TSaasMailOptions::TSaasMailOptions()
    : FExternalSendwell(Fluvon::Saas::MailOptions::DefaultExternalSendwell()) {}

TSaasMailOptions::~TSaasMailOptions() = default;

void TSaasMailOptions::Assign(const TSaasMailOptions& Source) {
    FUsername = Source.FUsername;
    FPassword = Source.FPassword;
    FSender = Source.FSender;
    FAuthType = Source.FAuthType;
    FHost = Source.FHost;
    FPort = Source.FPort;
    FUseTLS = Source.FUseTLS;
    FSSLVersion = Source.FSSLVersion;
    FExternalSendwell = Source.FExternalSendwell;
    FHeloName = Source.FHeloName;
    FMailAgent = Source.FMailAgent;
}

void TSaasMailOptions::Clear() {
    FUsername.clear();
    FPassword.clear();
    FHost.clear();
    FHeloName.clear();
    FMailAgent.clear();
    FAuthType = FQsatDefault;
    FPort = 25;
    FUseTLS = FQutUseImplicitTLS;
    FExternalSendwell = Fluvon::Saas::MailOptions::DefaultExternalSendwell();
}

void TSaasMailOptions::LoadFromJSON(const ordered_json& Source) {
    FUsername = StringMember(Source, "Username");
    FPassword = StringMember(Source, "Password");
    FSender = StringMember(Source, "Sender");
    FHost = StringMember(Source, "Host");
    FHeloName = StringMember(Source, "HeloName");
    FMailAgent = StringMember(Source, "MailAgent");
    const auto sendwell = Source.find("ExternalSendwell");
    if (sendwell != Source.end() && sendwell->is_string()) FExternalSendwell = TextOf(*sendwell);

    int64_t port = 0;
    if (IntegerMember(Source, "Port", port) && port >= std::numeric_limits<int32_t>::min() &&
        port <= std::numeric_limits<int32_t>::max())
        FPort = int32_t(port);
    // An ordinal outside the enumeration would make an invalid member; it is ignored.
    int ordinal = 0;
    if (OrdinalMember(Source, "AuthType", FQsatSASL + 1, ordinal))
        FAuthType = TFqSMTPAuthenticationType(ordinal);
    if (OrdinalMember(Source, "UseTLS", FQutUseExplicitTLS + 1, ordinal))
        FUseTLS = TFqUseTLS(ordinal);
}

void TSaasMailOptions::SaveToJSON(ordered_json& Target) const {
    Target["Username"] = Utf8(FUsername);
    Target["Password"] = Utf8(FPassword);
    Target["Sender"] = Utf8(FSender);
    Target["Host"] = Utf8(FHost);
    Target["Port"] = FPort;
    Target["HeloName"] = Utf8(FHeloName);
    Target["MailAgent"] = Utf8(FMailAgent);
    Target["ExternalSendwell"] = Utf8(FExternalSendwell);
    Target["AuthType"] = int(FAuthType);
    Target["UseTLS"] = int(FUseTLS);
}

bool TSaasMailOptions::ValidSettings() const {
    return !FUsername.isEmpty() && !FPassword.isEmpty() && !FHost.isEmpty() && FPort != 0 &&
           !FExternalSendwell.isEmpty() && QFileInfo(FExternalSendwell).isFile();
}

// ---- TSaasMailIPCData ----

TSaasMailIPCData::TSaasMailIPCData(const TSaasMailOptions* MailOptions) {
    if (MailOptions) FMailOptions.Assign(*MailOptions);
}

TSaasMailIPCData::~TSaasMailIPCData() = default;

void TSaasMailIPCData::Clear() {
    FAttachmentFiles.Clear();
    FAttachmentNames.Clear();
    FReplyTo.clear();
    FRecipient.clear();
    FSubject.clear();
    FBodyFile.clear();
    FHandle = 0;
}

void TSaasMailIPCData::AddAttachment(const QString& FileName, const QString& Name) {
    if (FileName.isEmpty()) return;
    const QFileInfo info(FileName);
    if (!info.exists() || info.isDir()) return;
    FAttachmentFiles.Add(FileName);
    FAttachmentNames.Add(Name.isEmpty() ? StrFunc::FQExtractFileName(FileName) : Name);
}

bool TSaasMailIPCData::SaveToJSON(const QString& FileName) const {
    try {
        ordered_json root = ordered_json::object();
        ordered_json options = ordered_json::object();
        FMailOptions.SaveToJSON(options);
        root["MailOptions"] = std::move(options);

        ordered_json data = ordered_json::object();
        data["ReplyTo"] = Utf8(FReplyTo);
        data["Recipient"] = Utf8(FRecipient);
        data["Subject"] = Utf8(FSubject);
        data["BodyFile"] = Utf8(FBodyFile);
        data["SendCopyToSender"] = FSendCopyToSender;
        data["Handle"] = uint64_t(FHandle);
        data["AttachmentFiles"] = TextArray(FAttachmentFiles);
        data["AttachmentNames"] = TextArray(FAttachmentNames);
        root["MailData"] = std::move(data);

        const std::string text = root.dump(4, ' ', false, ordered_json::error_handler_t::replace);
        return WriteOwnerOnlyFile(FileName, QByteArray::fromStdString(text));
    } catch (const std::exception&) {
        return false;
    }
}

void TSaasMailIPCData::LoadFromJSON(const QString& FileName) {
    Clear();
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    file.close();

    ordered_json root;
    bool tooDeep = false;
    try {
        // The parser skips a UTF-8 byte-order mark.
        root =
            Fluvon::Options::JSON::ParseJSON(bytes.constBegin(), bytes.constEnd(), true, tooDeep);
    } catch (const ordered_json::exception& e) {
        throw EReadError(QStringLiteral("Invalid JSON in file \"%1\": %2")
                             .arg(FileName, QString::fromUtf8(e.what())));
    }
    if (tooDeep)
        throw EReadError(
            QStringLiteral("Invalid JSON in file \"%1\": values nested too deeply").arg(FileName));
    if (!root.is_object())
        throw EReadError(QStringLiteral("Invalid JSON in file \"%1\": no object").arg(FileName));

    const auto options = root.find("MailOptions");
    if (options != root.end() && options->is_object()) FMailOptions.LoadFromJSON(*options);

    const auto data = root.find("MailData");
    if (data == root.end() || !data->is_object()) return;
    FReplyTo = StringMember(*data, "ReplyTo");
    FRecipient = StringMember(*data, "Recipient");
    FSubject = StringMember(*data, "Subject");
    FBodyFile = StringMember(*data, "BodyFile");
    const auto copy = data->find("SendCopyToSender");
    if (copy != data->end() && copy->is_boolean()) FSendCopyToSender = copy->get<bool>();
    const auto handle = data->find("Handle");
    if (handle != data->end() && (handle->is_number_unsigned() ||
                                  (handle->is_number_integer() && handle->get<int64_t>() >= 0)))
        FHandle = uintptr_t(handle->get<uint64_t>());
    AppendTexts(*data, "AttachmentFiles", FAttachmentFiles);
    AppendTexts(*data, "AttachmentNames", FAttachmentNames);
}

// ---- Routines ----

namespace Fluvon::Saas::MailOptions {

bool ValidEMail(const QString& Text) {
    return !Text.trimmed().isEmpty() && Text.indexOf(u'@') >= 1;
}

QString DefaultExternalSendwell() {
    return StrFunc::ConcatPath(TCommandLineParameter::GetModulePath(),
                               QStringLiteral("Sendwell.exe"), false);
}

QString ExchangeFolder() {
    static std::unique_ptr<QTemporaryDir> folder;
    if (!folder || !folder->isValid()) {
        folder = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                                 QStringLiteral("/fluvon-mail-XXXXXX"));
        // Private whatever the umask: other users may not even list the names.
        if (!folder->isValid() ||
            ::chmod(QFile::encodeName(folder->path()).constData(), S_IRWXU) != 0) {
            folder.reset();
            return QString();
        }
    }
    return folder->path();
}

QString NewExchangeFileName() {
    const QString folder = ExchangeFolder();
    if (folder.isEmpty()) return QString();
    QTemporaryFile file(folder + QStringLiteral("/Sendwell-XXXXXX.json"));
    file.setAutoRemove(false);
    if (!file.open()) return QString();
    if (::fchmod(file.handle(), S_IRUSR | S_IWUSR) != 0) {
        file.remove();
        return QString();
    }
    return QFileInfo(file.fileName()).absoluteFilePath();
}

} // namespace Fluvon::Saas::MailOptions
