#include "base/hostedservice/FSaasPrepareMail.h"

#include "base/forms/YRKComCtrls.h"
#include "base/hostedservice/Fluvon.SaaS.Configuration.h"
#include "base/hostedservice/Fluvon.Saas.MailOptions.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace FSaasPrepareMail {

namespace {

TSendMailDirectHook& Hook() {
    static TSendMailDirectHook hook;
    return hook;
}

QString MailError(const QString& Reason) {
    return Rtl::Translate(
               QStringLiteral("Die aktuelle Berechnung konnte nicht per E-Mail gesendet werden.")) +
           u' ' + Rtl::Translate(Reason);
}

// A new subfolder of the exchange folder for the copies of one mail.
QString NewAttachmentFolder() {
    const QString root = Fluvon::Saas::MailOptions::ExchangeFolder();
    if (root.isEmpty()) return {};
    for (int i = 0;; ++i) {
        const QString sub = root + QStringLiteral("/mail-") + QString::number(i);
        if (QDir(sub).exists()) continue;
        return QDir().mkpath(sub) ? sub : QString();
    }
}

} // namespace

void SetSendMailDirectHook(TSendMailDirectHook Value) {
    Hook() = std::move(Value);
}

bool SendMailDirect(const QString& Subject, const QString& Text, const QString& Recipient,
                    const QString& Sender, const QStringList& AttachmentFiles,
                    const QStringList& AttachmentNames, teMailType /*MailType*/) {
    if (Hook()) return Hook()(Subject, Text, Recipient, Sender, AttachmentFiles, AttachmentNames);
    const auto& config = Fluvon::SaaS::Configuration::SaaSConfiguration();
    TSaasMailIPCData data(&config.MailOptions());
    data.SetRecipient(Recipient);
    data.SetReplyTo(Sender);
    data.SetSendCopyToSender(config.SaaSFeature(sfAllowJSROMailSendCopyToSender));
    data.SetSubject(Subject);
    bool written = true;
    const QString folder = NewAttachmentFolder();
    written = !folder.isEmpty();
    for (qsizetype i = 0; written && i < AttachmentFiles.size(); ++i) {
        const QString file = AttachmentFiles[i];
        if (file.isEmpty() || !QFileInfo::exists(file)) continue;
        QString name = AttachmentNames.value(i);
        if (name.isEmpty()) name = QFileInfo(file).fileName();
        // The name travels on as the attachment's; as a file it stays a plain name.
        const QString copy = folder + u'/' + StrFunc::ValidFileName(name);
        written = QFile::copy(file, copy);
        data.AddAttachment(copy, name);
    }
    const QString dataFile = written ? Fluvon::Saas::MailOptions::NewExchangeFileName() : QString();
    if (!dataFile.isEmpty()) {
        const QString bodyFile = dataFile.left(dataFile.size() - 5) + QStringLiteral(".txt");
        QFile body(bodyFile);
        written = body.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                  body.write(Text.toLocal8Bit()) >= 0;
        body.close();
        data.SetBodyFile(bodyFile);
        written = written && data.SaveToJSON(dataFile);
    } else {
        written = false;
    }
    if (!written) {
        YRKComCtrls::YRKMessageDlg(
            MailError(
                QStringLiteral("Die für das Senden erforderlichen temporären Dateien konnten nicht "
                               "erstellt werden.")),
            mtError, {mbOK}, 0);
        return false;
    }
    const QString program = config.MailOptions().ExternalSendwell();
    if (program.isEmpty() || !QFileInfo(program).isExecutable() ||
        !QProcess::startDetached(program, {dataFile})) {
        YRKComCtrls::YRKMessageDlg(
            MailError(
                QStringLiteral("Das konfigurierte E-Mail-Programm konnte nicht gefunden werden.")),
            mtError, {mbOK}, 0);
        return false;
    }
    return true;
}

bool SendMailDirect(const QString& Subject, const QString& Text, const QString& Recipient,
                    const QString& Sender, const QString& FQFile, const QString& FQName,
                    const QString& PDFFile, const QString& PDFName, teMailType MailType) {
    QStringList files;
    QStringList names;
    if (!PDFFile.isEmpty()) {
        files << PDFFile;
        names << PDFName;
    }
    if (!FQFile.isEmpty()) {
        files << FQFile;
        names << FQName;
    }
    return SendMailDirect(Subject, Text, Recipient, Sender, files, names, MailType);
}

} // namespace FSaasPrepareMail
