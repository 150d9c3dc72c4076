// Mail from the hosted service: the user checks recipient, sender, subject,
// text and attachments of a calculation or support mail, and the mail is
// handed to the outside mail sender that the hosted-service configuration
// names, through a body file and a JSON exchange file. The dialog stays open
// until the mail sender answers on the mail's local socket.
#pragma once

#include "base/forms/FMinMax.h"
#include "base/hostedservice/Fluvon.Saas.MailOptions.h"
#include "base/rtl/ResourceString.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

#include <sys/types.h>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QLocalServer;
class QLocalSocket;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QWidget;
class TFQVirtualUI;

enum teMailType : uint8_t { mtCalculation, mtSupport };

class TFormSaasPrepareMail : public TFormMinMax {
    Q_OBJECT

public:
    // VirtualUI: the web-virtualisation object that permits starting the
    // mail sender and offers downloads; the process's own when none is given.
    // Web-virtualised, only the configured mail sender may be started; a
    // refusal of the host raises Exception.
    explicit TFormSaasPrepareMail(QWidget* AOwner = nullptr, TFQVirtualUI* VirtualUI = nullptr);
    // Removes the exchange files of a mail still waiting for its answer.
    ~TFormSaasPrepareMail() override;

    void SetSubject(const QString& Value);
    void SetText(const QString& Value);
    void SetMailToAddress(const QString& Value);
    void SetMailFromAddress(const QString& Value);

    const QString& FQAttachmentFile() const { return fFQAttachmentFile; }
    void SetFQAttachmentFile(const QString& Value) { fFQAttachmentFile = Value; }
    const QString& FQAttachmentName() const { return fFQAttachmentName; }
    void SetFQAttachmentName(const QString& Value) { fFQAttachmentName = Value; }
    const QString& PDFAttachmentFile() const { return fPDFAttachmentFile; }
    void SetPDFAttachmentFile(const QString& Value) { fPDFAttachmentFile = Value; }
    const QString& PDFAttachmentName() const { return fPDFAttachmentName; }
    void SetPDFAttachmentName(const QString& Value) { fPDFAttachmentName = Value; }
    // Further attachments (full names) and their names, index for index;
    // lists of different lengths send none of them.
    QStringList& AttachmentFiles() { return fAttachmentFiles; }
    QStringList& AttachmentNames() { return fAttachmentNames; }
    teMailType MailType() const { return fMailType; }
    void SetMailType(teMailType Value) { fMailType = Value; }

    QString GetSuccessMessage() const;
    // The success message for meNone; else the reason, with WithPrefix after
    // "Die aktuelle Berechnung konnte nicht ..." and a blank; an unknown code
    // gives the prefix alone (or nothing).
    QString MailErrorToString(int32_t MailError, bool WithPrefix) const;
    // The text of the status bar.
    QString StatusText() const;

    // Writes the exchange files, listens for the answer and starts the mail
    // sender; "Senden" stays disabled until a valid answer arrives.
    void BtnSendClick();
    // Offers a screenshot or text file of the attachment list for download.
    void lvAttachmentsDblClick();

    // The number of the mail waiting for its answer (the exchange file's
    // "Handle"), 0 while none is.
    uintptr_t Handle() const { return fHandle; }
    // The exchange files of that mail, empty while none exist.
    const QString& DataFile() const { return fDataFile; }
    const QString& BodyFile() const { return fBodyFile; }
    // The folder the exchange files are written to (tests); the private
    // exchange folder of the mail options by default.
    const QString& ExchangeFolder() const { return fExchangeFolder; }
    void SetExchangeFolder(const QString& Value) { fExchangeFolder = Value; }
    // The user whose programs may answer; this process's user by default.
    uid_t AnswerUser() const { return fAnswerUser; }
    void SetAnswerUser(uid_t Value) { fAnswerUser = Value; }

    QGroupBox* grpBoxSender;
    QLabel* lblRecipient;
    QLineEdit* edtRecipient;
    QLabel* lblSender;
    QLineEdit* edtSender;
    QCheckBox* cbSendCopyToSender;
    QGroupBox* grpBoxMail;
    QLabel* lblSubject;
    QLineEdit* edtSubject;
    QLabel* lblBody;
    QPlainTextEdit* memoBody;
    QGroupBox* grpBoxAttachment;
    QListWidget* lvAttachments;
    QWidget* PanelButtons;
    QPushButton* BtnSend;
    QPushButton* BtnCancel;
    QStatusBar* StatusBar1;

    // Item data of the attachment rows: the picture's number in ImageListTB24,
    // and the index into AttachmentFiles (-1 for the two single attachments).
    static constexpr int cImageIndexRole = 0x0100 + 1;
    static constexpr int cListIndexRole = 0x0100 + 2;

protected:
    void showEvent(QShowEvent* Event) override;
    // Whatever ends the dialog removes the exchange files of the mail.
    void done(int Result) override;
    // "Abbrechen", Escape and the close box give the cancel result.
    void reject() override;

private:
    struct TPeer {
        QLocalSocket* Socket;
        QByteArray Received;
    };

    void SetStatus(const QString& Text);
    void FillAttachments();
    QListWidgetItem* AddAttachmentRow(const QString& Name, int32_t ImageIndex, int ListIndex);
    // Listens on a new mail's socket; false when no socket could be made.
    bool ListenForAnswer();
    void StopListening();
    void NewPeer();
    void PeerData(QLocalSocket* Socket);
    void DropPeer(QLocalSocket* Socket);
    void AnswerArrived(int32_t MailError, const QString& Details);
    void DeleteExchangeFiles();

    QString fFQAttachmentFile;
    QString fFQAttachmentName;
    QString fPDFAttachmentFile;
    QString fPDFAttachmentName;
    QStringList fAttachmentFiles;
    QStringList fAttachmentNames;
    teMailType fMailType = mtCalculation;

    TFQVirtualUI& fVirtualUI;
    QLabel* fStatusPanel;
    QString fExchangeFolder;
    uid_t fAnswerUser;
    uintptr_t fHandle = 0;
    QLocalServer* fServer = nullptr;
    QList<TPeer> fPeers;
    QString fDataFile;
    QString fBodyFile;
    QString fCopyFolder;
};

namespace FSaasPrepareMail {

extern const TResourceString rsMailSuccess;
extern const TResourceString rsSupportMailSuccess;
extern const TResourceString rsMailError;
extern const TResourceString rsMailIncompleteSettings;
extern const TResourceString rsMailInvalidRecipient;
extern const TResourceString rsMailConnect;
extern const TResourceString rsMailAuthenticate;
extern const TResourceString rsMailSendFailed;
extern const TResourceString rsMailToolStarting;
extern const TResourceString rsMailToolWaiting;
extern const TResourceString rsMailToolNotFound;
extern const TResourceString rsMailToolFileError;

// The first value of every answer frame.
inline constexpr int32_t cAnswerTag = 42;
// Longest details text of an answer, in UTF-16 code units; a longer frame is
// no answer.
inline constexpr int32_t cMaxAnswerDetails = 1 << 20;
// The local socket on which the mail with this number is answered.
QString AnswerServerName(uintptr_t Handle);
// An answer frame: the tag, the code, the number of UTF-16 code units of the
// details and the details in UTF-16LE, each number a little-endian 32-bit integer.
QByteArray AnswerFrame(int32_t MailError, const QString& Details, int32_t Tag = cAnswerTag);
// The expression that lets the host start exactly Program and nothing else.
QString AllowExecutePattern(const QString& Program);

// Shows the mail form modally with the mail's texts and attachments; true
// when the mail sender reported the mail as sent. False without a dialog
// where no dialog can be shown. The attachments are copied into the private
// exchange folder when the mail is sent, so the caller may delete its files
// once this returns.
bool SendMailDirect(const QString& Subject, const QString& Text, const QString& Recipient,
                    const QString& Sender, const QStringList& AttachmentFiles,
                    const QStringList& AttachmentNames, teMailType MailType);
bool SendMailDirect(const QString& Subject, const QString& Text, const QString& Recipient,
                    const QString& Sender, const QString& FQFile, const QString& FQName,
                    const QString& PDFFile, const QString& PDFName, teMailType MailType);

// Takes every mail in place of the form (tests); an empty function restores it.
using TSendMailDirectHook =
    std::function<bool(const QString& Subject, const QString& Text, const QString& Recipient,
                       const QString& Sender, const QStringList& Files, const QStringList& Names)>;
void SetSendMailDirectHook(TSendMailDirectHook Hook);

} // namespace FSaasPrepareMail
