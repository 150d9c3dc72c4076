// Mail from the hosted service: the mail of a calculation or a support
// request is handed to the outside mail sender that the hosted-service
// configuration names, through a body file and a JSON exchange file.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

enum teMailType : uint8_t { mtCalculation, mtSupport };

namespace FSaasPrepareMail {

// Hands the mail to the mail sender. The attachments are copied into the
// private exchange folder first, so the caller may delete its files as soon
// as this returns; empty or missing files are skipped and an empty name is
// the file's name. False, after an error box, when the exchange files cannot
// be written or the mail sender cannot be started.
bool SendMailDirect(const QString& Subject, const QString& Text, const QString& Recipient,
                    const QString& Sender, const QStringList& AttachmentFiles,
                    const QStringList& AttachmentNames, teMailType MailType);
bool SendMailDirect(const QString& Subject, const QString& Text, const QString& Recipient,
                    const QString& Sender, const QString& FQFile, const QString& FQName,
                    const QString& PDFFile, const QString& PDFName, teMailType MailType);

// Takes every mail in place of the mail sender (tests); an empty function
// restores the mail sender.
using TSendMailDirectHook =
    std::function<bool(const QString& Subject, const QString& Text, const QString& Recipient,
                       const QString& Sender, const QStringList& Files, const QStringList& Names)>;
void SetSendMailDirectHook(TSendMailDirectHook Hook);

} // namespace FSaasPrepareMail
