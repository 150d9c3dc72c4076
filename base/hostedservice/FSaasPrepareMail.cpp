#include "base/hostedservice/FSaasPrepareMail.h"

#include "base/forms/DMGui.h"
#include "base/forms/YRKComCtrls.h"
#include "base/hostedservice/FQVirtualUI_SDK.h"
#include "base/hostedservice/Fluvon.SaaS.Configuration.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncFiles.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QShowEvent>
#include <QStatusBar>
#include <QTemporaryFile>
#include <QVBoxLayout>
#include <QtEndian>

#include <sys/socket.h>
#include <unistd.h>

namespace FSaasPrepareMail {

// clang-format off
constinit const TResourceString rsMailSuccess{
    u"rsMailSuccess", u"Die aktuelle Berechnung wurde erfolgreich per E-Mail gesendet."};
constinit const TResourceString rsSupportMailSuccess{
    u"rsSupportMailSuccess", u"Ihre Support-Anfrage wurde erfolgreich gesendet."};
constinit const TResourceString rsMailError{
    u"rsMailError", u"Die aktuelle Berechnung konnte nicht per E-Mail gesendet werden."};
constinit const TResourceString rsMailIncompleteSettings{
    u"rsMailIncompleteSettings", u"Die E-Mail-Konfiguration ist unvollstaendig."};
constinit const TResourceString rsMailInvalidRecipient{
    u"rsMailInvalidRecipient", u"Die Empfaenger-Adresse fehlt oder ist ungueltig."};
constinit const TResourceString rsMailConnect{
    u"rsMailConnect", u"Bei der Verbindung zum Server ist ein Fehler aufgetreten."};
constinit const TResourceString rsMailAuthenticate{
    u"rsMailAuthenticate", u"Bei der Authentifizierung ist ein Fehler aufgetreten."};
constinit const TResourceString rsMailSendFailed{
    u"rsMailSendFailed", u"Beim Senden der E-Mail ist ein Fehler aufgetreten."};
constinit const TResourceString rsMailToolStarting{
    u"rsMailToolStarting", u"Starte E-Mail-Programm ..."};
constinit const TResourceString rsMailToolWaiting{
    u"rsMailToolWaiting", u"E-Mail-Programm erfolgreich gestartet. Warte auf Antwort ..."};
constinit const TResourceString rsMailToolNotFound{
    u"rsMailToolNotFound", u"Das konfigurierte E-Mail-Programm konnte nicht gefunden werden."};
constinit const TResourceString rsMailToolFileError{
    u"rsMailToolFileError",
    u"Die fuer das Senden erforderlichen temporaeren Dateien konnten nicht erstellt werden."};
// clang-format on

QString AnswerServerName(uintptr_t Handle) {
    return QStringLiteral("fluvon-mail-") + QString::number(quint64(Handle));
}

QByteArray AnswerFrame(int32_t MailError, const QString& Details, int32_t Tag) {
    QByteArray frame;
    auto add = [&frame](int32_t Value) {
        char bytes[4];
        qToLittleEndian(Value, bytes);
        frame.append(bytes, 4);
    };
    add(Tag);
    add(MailError);
    add(int32_t(Details.size()));
    for (const QChar c : Details) {
        char bytes[2];
        qToLittleEndian(c.unicode(), bytes);
        frame.append(bytes, 2);
    }
    return frame;
}

QString AllowExecutePattern(const QString& Program) {
    return u'^' + QRegularExpression::escape(Program) + u'$';
}

} // namespace FSaasPrepareMail

using namespace FSaasPrepareMail;

namespace {

TSendMailDirectHook& Hook() {
    static TSendMailDirectHook hook;
    return hook;
}

int32_t ImageIndexOfName(const QString& Name) {
    const QString name = Name.toLower();
    if (name.endsWith(QStringLiteral(".pdf"))) return 188;
    for (const char* ext : {".png", ".jpg", ".jpe", ".jpeg", ".bmp"})
        if (name.endsWith(QLatin1StringView(ext))) return 312;
    if (name.endsWith(QStringLiteral(".txt"))) return 806;
    return 163;
}

// The type a browser is told for a screenshot or text file; empty for others.
QString DownloadMimeType(const QString& FileName) {
    const QString name = FileName.toLower();
    if (name.endsWith(QStringLiteral(".png"))) return QStringLiteral("image/png");
    for (const char* ext : {".jpg", ".jpe", ".jpeg"})
        if (name.endsWith(QLatin1StringView(ext))) return QStringLiteral("image/jpeg");
    if (name.endsWith(QStringLiteral(".bmp"))) return QStringLiteral("image/bmp");
    if (name.endsWith(QStringLiteral(".txt"))) return QStringLiteral("text/plain");
    return {};
}

// A new subfolder of Folder for the copies of one mail's attachments.
QString NewCopyFolder(const QString& Folder) {
    for (int i = 0;; ++i) {
        const QString sub = Folder + QStringLiteral("/mail-") + QString::number(i);
        if (QFileInfo::exists(sub)) continue;
        return QDir().mkdir(sub) ? sub : QString();
    }
}

// A random number that JSON readers of any kind keep exactly (53 bits), never 0.
uintptr_t NewHandle() {
    for (;;) {
        const quint64 value = QRandomGenerator::system()->generate64() & ((quint64(1) << 53) - 1);
        if (value != 0) return uintptr_t(value);
    }
}

// The user of the program at the other end of a connected local socket.
bool PeerUser(qintptr Descriptor, uid_t& User) {
    struct ucred credentials {};
    socklen_t length = sizeof(credentials);
    if (Descriptor < 0 ||
        ::getsockopt(int(Descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
        length != sizeof(credentials))
        return false;
    User = credentials.uid;
    return true;
}

int32_t ReadInt32(const QByteArray& Bytes, qsizetype Offset) {
    return qFromLittleEndian<int32_t>(Bytes.constData() + Offset);
}

} // namespace

TFormSaasPrepareMail::TFormSaasPrepareMail(QWidget* AOwner, TFQVirtualUI* VirtualUI)
    : TFormMinMax(AOwner),
      fVirtualUI(VirtualUI ? *VirtualUI : FQVirtualUI_SDK::FQVirtualUI()),
      fExchangeFolder(Fluvon::Saas::MailOptions::ExchangeFolder()),
      fAnswerUser(::geteuid()) {
    setObjectName(QStringLiteral("FormSaasPrepareMail"));
    setWindowTitle(Rtl::Translate(QStringLiteral("Berechnung per E-Mail senden")));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetSavePos(spNever);
    SetSaveSize(ssNever);
    MinTrackSize()->SetPoint({450, 400});

    // Web-virtualised the host starts no program it was not told of: only
    // the configured mail sender, matched as a whole.
    if (fVirtualUI.Ready()) {
        const QString program =
            Fluvon::SaaS::Configuration::SaaSConfiguration().MailOptions().ExternalSendwell();
        const int32_t code = fVirtualUI.AllowExecute(AllowExecutePattern(program));
        if (code != VirtualUISDK::cResultOk)
            throw Exception(
                Rtl::Translate(QStringLiteral("Das E-Mail-Programm darf nicht gestartet werden "
                                              "(Fehler %1)."))
                    .arg(code));
    }

    auto labelled = [this](QGridLayout* Grid, int Row, const QString& Caption, QLabel*& Label,
                           QLineEdit*& Edit, const QString& Name) {
        Label = new QLabel(Rtl::Translate(Caption), this);
        Label->setObjectName(Name + QStringLiteral("Label"));
        Edit = new QLineEdit(this);
        Edit->setObjectName(Name);
        Label->setBuddy(Edit);
        Grid->addWidget(Label, Row, 0);
        Grid->addWidget(Edit, Row, 1);
    };

    grpBoxSender = new QGroupBox(Rtl::Translate(QStringLiteral("Absender und Empfaenger")), this);
    grpBoxSender->setObjectName(QStringLiteral("grpBoxSender"));
    auto* senderGrid = new QGridLayout(grpBoxSender);
    labelled(senderGrid, 0, QStringLiteral("An:"), lblRecipient, edtRecipient,
             QStringLiteral("edtRecipient"));
    edtRecipient->setEnabled(false);
    labelled(senderGrid, 1, QStringLiteral("Von:"), lblSender, edtSender,
             QStringLiteral("edtSender"));
    cbSendCopyToSender =
        new QCheckBox(Rtl::Translate(QStringLiteral("Sende Kopie an mich")), grpBoxSender);
    cbSendCopyToSender->setObjectName(QStringLiteral("cbSendCopyToSender"));
    cbSendCopyToSender->setChecked(true);
    senderGrid->addWidget(cbSendCopyToSender, 2, 1);
    senderGrid->setColumnStretch(1, 1);
    grpBoxSender->setFixedHeight(Scale(105));

    grpBoxMail = new QGroupBox(Rtl::Translate(QStringLiteral("Inhalt der E-Mail")), this);
    grpBoxMail->setObjectName(QStringLiteral("grpBoxMail"));
    auto* mailGrid = new QGridLayout(grpBoxMail);
    labelled(mailGrid, 0, QStringLiteral("Betreff:"), lblSubject, edtSubject,
             QStringLiteral("edtSubject"));
    lblBody = new QLabel(Rtl::Translate(QStringLiteral("Text:")), this);
    lblBody->setObjectName(QStringLiteral("lblBody"));
    memoBody = new QPlainTextEdit(Rtl::Translate(QStringLiteral("Text der E-Mail")), this);
    memoBody->setObjectName(QStringLiteral("memoBody"));
    memoBody->setTabChangesFocus(true);
    lblBody->setBuddy(memoBody);
    mailGrid->addWidget(lblBody, 1, 0, Qt::AlignTop);
    mailGrid->addWidget(memoBody, 1, 1);
    mailGrid->setColumnStretch(1, 1);
    mailGrid->setRowStretch(1, 1);

    grpBoxAttachment = new QGroupBox(Rtl::Translate(QStringLiteral("Anhaenge")), this);
    grpBoxAttachment->setObjectName(QStringLiteral("grpBoxAttachment"));
    grpBoxAttachment->setFixedHeight(Scale(116));
    lvAttachments = new QListWidget(grpBoxAttachment);
    lvAttachments->setObjectName(QStringLiteral("lvAttachments"));
    lvAttachments->setViewMode(QListView::ListMode);
    lvAttachments->setFlow(QListView::TopToBottom);
    lvAttachments->setWrapping(true);
    lvAttachments->setResizeMode(QListView::Adjust);
    lvAttachments->setMovement(QListView::Static);
    lvAttachments->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvAttachments->setSelectionMode(QAbstractItemView::SingleSelection);
    if (const TDataModuleGUI* gui = DMGui::DataModuleGUI())
        lvAttachments->setIconSize(
            QSize(gui->ImageListTB24().Width(), gui->ImageListTB24().Height()));
    connect(lvAttachments, &QListWidget::itemDoubleClicked, this,
            [this] { lvAttachmentsDblClick(); });
    auto* attachmentLayout = new QVBoxLayout(grpBoxAttachment);
    attachmentLayout->addWidget(lvAttachments);

    PanelButtons = new QWidget(this);
    PanelButtons->setObjectName(QStringLiteral("PanelButtons"));
    PanelButtons->setFixedHeight(Scale(36));
    BtnSend = new QPushButton(Rtl::Translate(QStringLiteral("Senden")), PanelButtons);
    BtnSend->setObjectName(QStringLiteral("BtnSend"));
    BtnSend->setAutoDefault(false);
    BtnCancel = new QPushButton(Rtl::Translate(QStringLiteral("Abbrechen")), PanelButtons);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->setAutoDefault(false);
    BtnCancel->setDefault(true);
    connect(BtnSend, &QPushButton::clicked, this, [this] { BtnSendClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout(PanelButtons);
    buttons->setContentsMargins(Scale(8), 0, Scale(8), 0);
    buttons->addStretch(1);
    buttons->addWidget(BtnSend);
    buttons->addWidget(BtnCancel);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    fStatusPanel = new QLabel(StatusBar1);
    fStatusPanel->setObjectName(QStringLiteral("StatusPanel"));
    fStatusPanel->setMinimumWidth(Scale(400));
    StatusBar1->addWidget(fStatusPanel, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Scale(4), Scale(4), Scale(4), 0);
    layout->setSpacing(Scale(4));
    layout->addWidget(grpBoxSender);
    layout->addWidget(grpBoxMail, 1);
    layout->addWidget(grpBoxAttachment);
    layout->addWidget(PanelButtons);
    layout->addWidget(StatusBar1);

    setTabOrder(edtRecipient, edtSender);
    setTabOrder(edtSender, cbSendCopyToSender);
    setTabOrder(cbSendCopyToSender, edtSubject);
    setTabOrder(edtSubject, memoBody);
    setTabOrder(memoBody, lvAttachments);
    setTabOrder(lvAttachments, BtnSend);
    setTabOrder(BtnSend, BtnCancel);

    resize(Scale(434), Scale(433));
}

TFormSaasPrepareMail::~TFormSaasPrepareMail() {
    StopListening();
    DeleteExchangeFiles();
}

void TFormSaasPrepareMail::SetSubject(const QString& Value) {
    edtSubject->setText(Value);
}

void TFormSaasPrepareMail::SetText(const QString& Value) {
    memoBody->setPlainText(Value);
}

void TFormSaasPrepareMail::SetMailToAddress(const QString& Value) {
    edtRecipient->setText(Value);
}

void TFormSaasPrepareMail::SetMailFromAddress(const QString& Value) {
    edtSender->setText(Value);
}

QString TFormSaasPrepareMail::GetSuccessMessage() const {
    return fMailType == mtSupport ? rsSupportMailSuccess() : rsMailSuccess();
}

QString TFormSaasPrepareMail::MailErrorToString(int32_t MailError, bool WithPrefix) const {
    if (MailError == meNone) return GetSuccessMessage();
    QString reason;
    switch (MailError) {
    case meIncompleteSettings:
        reason = rsMailIncompleteSettings();
        break;
    case meInvalidRecipient:
        reason = rsMailInvalidRecipient();
        break;
    case meConnect:
        reason = rsMailConnect();
        break;
    case meAuthenticate:
        reason = rsMailAuthenticate();
        break;
    case meSendFailed:
        reason = rsMailSendFailed();
        break;
    default:
        break;
    }
    if (!WithPrefix) return reason;
    return reason.isEmpty() ? rsMailError() : rsMailError() + u' ' + reason;
}

QString TFormSaasPrepareMail::StatusText() const {
    return fStatusPanel->text();
}

void TFormSaasPrepareMail::SetStatus(const QString& Text) {
    fStatusPanel->setText(Text);
}

void TFormSaasPrepareMail::showEvent(QShowEvent* Event) {
    if (!Event->spontaneous()) {
        const auto& config = Fluvon::SaaS::Configuration::SaaSConfiguration();
        const bool copy = config.SaaSFeature(sfAllowJSROMailSendCopyToSender);
        cbSendCopyToSender->setChecked(copy);
        cbSendCopyToSender->setVisible(copy);
        grpBoxSender->setFixedHeight(Scale(copy ? 105 : 88));
        edtRecipient->setEnabled(config.SaaSFeature(sfAllowJSROMailEditRecipient));
        edtSender->setEnabled(config.SaaSFeature(sfAllowJSROMailEditSender));
        FillAttachments();
        SetStatus(QString());
        BtnSend->setEnabled(true);
    }
    TFormMinMax::showEvent(Event);
}

QListWidgetItem* TFormSaasPrepareMail::AddAttachmentRow(const QString& Name, int32_t ImageIndex,
                                                        int ListIndex) {
    auto* item = new QListWidgetItem(Name, lvAttachments);
    if (const TDataModuleGUI* gui = DMGui::DataModuleGUI()) {
        const QImage image = gui->ImageListTB24().Image(ImageIndex);
        if (!image.isNull()) item->setIcon(QIcon(QPixmap::fromImage(image)));
    }
    item->setData(cImageIndexRole, ImageIndex);
    item->setData(cListIndexRole, ListIndex);
    return item;
}

void TFormSaasPrepareMail::FillAttachments() {
    lvAttachments->clear();
    // A row without a name shows the file's name, under which it is sent.
    auto caption = [](const QString& Name, const QString& File) {
        return Name.isEmpty() ? QFileInfo(File).fileName() : Name;
    };
    if (!fPDFAttachmentFile.isEmpty())
        AddAttachmentRow(caption(fPDFAttachmentName, fPDFAttachmentFile), 188, -1);
    if (!fFQAttachmentFile.isEmpty())
        AddAttachmentRow(caption(fFQAttachmentName, fFQAttachmentFile), 163, -1);
    if (fAttachmentFiles.size() == fAttachmentNames.size())
        for (int i = 0; i < fAttachmentNames.size(); ++i) {
            const QString name = caption(fAttachmentNames[i], fAttachmentFiles[i]);
            AddAttachmentRow(name, ImageIndexOfName(name), i);
        }
}

bool TFormSaasPrepareMail::ListenForAnswer() {
    StopListening();
    // A name already taken (another mail, or someone else's socket) gives way
    // to a new number.
    for (int attempt = 0; attempt < 16; ++attempt) {
        auto* server = new QLocalServer(this);
        server->setSocketOptions(QLocalServer::UserAccessOption);
        const uintptr_t handle = NewHandle();
        if (server->listen(AnswerServerName(handle))) {
            fServer = server;
            fHandle = handle;
            connect(fServer, &QLocalServer::newConnection, this, [this] { NewPeer(); });
            return true;
        }
        delete server;
    }
    return false;
}

void TFormSaasPrepareMail::StopListening() {
    if (fServer) {
        fServer->disconnect(this);
        fServer->close();
        fServer->deleteLater();
        fServer = nullptr;
    }
    for (const TPeer& peer : std::as_const(fPeers)) {
        peer.Socket->disconnect(this);
        peer.Socket->abort();
        peer.Socket->deleteLater();
    }
    fPeers.clear();
    fHandle = 0;
}

void TFormSaasPrepareMail::NewPeer() {
    while (fServer && fServer->hasPendingConnections()) {
        QLocalSocket* socket = fServer->nextPendingConnection();
        if (!socket) break;
        uid_t user = 0;
        // Only the user's own programs may answer.
        if (!PeerUser(socket->socketDescriptor(), user) || user != fAnswerUser) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        fPeers.append(TPeer{socket, QByteArray()});
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { PeerData(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { DropPeer(socket); });
        if (socket->bytesAvailable() > 0) PeerData(socket);
    }
}

void TFormSaasPrepareMail::DropPeer(QLocalSocket* Socket) {
    for (qsizetype i = 0; i < fPeers.size(); ++i)
        if (fPeers[i].Socket == Socket) {
            fPeers.removeAt(i);
            Socket->disconnect(this);
            Socket->abort();
            Socket->deleteLater();
            return;
        }
}

void TFormSaasPrepareMail::PeerData(QLocalSocket* Socket) {
    TPeer* peer = nullptr;
    for (TPeer& p : fPeers)
        if (p.Socket == Socket) peer = &p;
    if (!peer) return;
    peer->Received += Socket->readAll();
    const QByteArray& bytes = peer->Received;
    if (bytes.size() >= 4 && ReadInt32(bytes, 0) != cAnswerTag) {
        DropPeer(Socket);
        return;
    }
    if (bytes.size() < 12) return;
    const int32_t count = ReadInt32(bytes, 8);
    if (count < 0 || count > cMaxAnswerDetails) {
        DropPeer(Socket);
        return;
    }
    if (bytes.size() < 12 + 2 * qsizetype(count)) return;
    const int32_t code = ReadInt32(bytes, 4);
    QString details(count, Qt::Uninitialized);
    for (int32_t i = 0; i < count; ++i)
        details[i] = QChar(qFromLittleEndian<char16_t>(bytes.constData() + 12 + 2 * i));
    // One answer per mail: the socket goes before anything is shown.
    StopListening();
    AnswerArrived(code, details);
}

void TFormSaasPrepareMail::AnswerArrived(int32_t MailError, const QString& Details) {
    DeleteExchangeFiles();
    BtnSend->setEnabled(true);
    if (MailError == meNone) {
        const QString text = GetSuccessMessage();
        SetStatus(text);
        YRKComCtrls::YRKMessageDlg(text, mtInformation, {mbOK}, 0);
        done(mrOk);
        return;
    }
    SetStatus(MailErrorToString(MailError, false));
    QString text = MailErrorToString(MailError, true);
    if (!Details.isEmpty()) text += QStringLiteral("\n\n") + Details;
    YRKComCtrls::YRKMessageDlg(text, mtWarning, {mbOK}, 0);
}

void TFormSaasPrepareMail::DeleteExchangeFiles() {
    if (!fDataFile.isEmpty()) QFile::remove(fDataFile);
    if (!fBodyFile.isEmpty()) QFile::remove(fBodyFile);
    if (!fCopyFolder.isEmpty()) QDir(fCopyFolder).removeRecursively();
    fDataFile.clear();
    fBodyFile.clear();
    fCopyFolder.clear();
}

void TFormSaasPrepareMail::done(int Result) {
    StopListening();
    DeleteExchangeFiles();
    TFormMinMax::done(Result);
}

void TFormSaasPrepareMail::reject() {
    done(mrCancel);
}

void TFormSaasPrepareMail::BtnSendClick() {
    BtnSend->setEnabled(false);
    StopListening();
    DeleteExchangeFiles();
    const auto& config = Fluvon::SaaS::Configuration::SaaSConfiguration();
    TSaasMailIPCData data(&config.MailOptions());

    // The body file, then the data file of the same name: both new, both
    // readable by this user alone (the data file carries the password).
    bool written = !fExchangeFolder.isEmpty();
    if (written) {
        QTemporaryFile body(fExchangeFolder + QStringLiteral("/MailIPC-XXXXXX.txt"));
        body.setAutoRemove(false);
        written = body.open();
        if (written) {
            fBodyFile = QFileInfo(body.fileName()).absoluteFilePath();
            // Each line of the memo ended by CR LF; a final line break adds no
            // empty line.
            QStringList lines = memoBody->toPlainText().split(u'\n');
            if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
            QString text;
            for (const QString& line : std::as_const(lines)) text += line + QStringLiteral("\r\n");
            const QByteArray bytes = Rtl::AnsiEncode(text);
            written = body.write(bytes) == bytes.size() && body.flush();
        }
    }
    if (!fBodyFile.isEmpty()) {
        const QString dataFile = fBodyFile.left(fBodyFile.size() - 4) + QStringLiteral(".json");
        QFile file(dataFile);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            file.close();
            fDataFile = dataFile;
        } else {
            written = false;
        }
    }

    data.SetRecipient(edtRecipient->text());
    data.SetReplyTo(edtSender->text());
    data.SetSendCopyToSender(cbSendCopyToSender->isChecked());
    data.SetSubject(edtSubject->text());
    data.SetBodyFile(fBodyFile);

    // The mail sender gets copies, so that the caller's files may go as soon
    // as the dialog is closed; a copy keeps the attachment's name as far as
    // a file name can.
    QStringList files{fFQAttachmentFile, fPDFAttachmentFile};
    QStringList names{fFQAttachmentName, fPDFAttachmentName};
    if (fAttachmentFiles.size() == fAttachmentNames.size()) {
        files += fAttachmentFiles;
        names += fAttachmentNames;
    }
    for (qsizetype i = 0; written && i < files.size(); ++i) {
        const QString& file = files[i];
        if (file.isEmpty() || !QFileInfo(file).isFile()) continue;
        if (fCopyFolder.isEmpty()) fCopyFolder = NewCopyFolder(fExchangeFolder);
        if (fCopyFolder.isEmpty()) {
            written = false;
            break;
        }
        const QString name = names[i].isEmpty() ? QFileInfo(file).fileName() : names[i];
        const QString copy = StrFunc::UniqueFileName(StrFunc::ValidFileName(name), fCopyFolder);
        written = QFile::copy(file, copy);
        data.AddAttachment(copy, name);
    }

    // The mail sender answers on the mail's own socket.
    written = written && ListenForAnswer();
    data.SetHandle(fHandle);
    written = written && !fDataFile.isEmpty() && data.SaveToJSON(fDataFile);

    const QString program = config.MailOptions().ExternalSendwell();
    const QFileInfo programInfo(program);
    const bool found = !program.isEmpty() && programInfo.isFile() && programInfo.isExecutable();
    if (written && found) {
        SetStatus(rsMailToolStarting());
        fStatusPanel->repaint();
        if (QProcess::startDetached(program, {fDataFile})) {
            SetStatus(rsMailToolWaiting());
            return;
        }
    }
    // Nobody will read the files: they go at once, and only closing is left.
    StopListening();
    DeleteExchangeFiles();
    SetStatus(QString());
    YRKComCtrls::YRKMessageDlg(rsMailError() + u' ' +
                                   (written ? rsMailToolNotFound() : rsMailToolFileError()),
                               mtError, {mbOK}, 0);
}

void TFormSaasPrepareMail::lvAttachmentsDblClick() {
    const QListWidgetItem* item = lvAttachments->currentItem();
    if (!item || !item->isSelected()) return;
    const int index = item->data(cListIndexRole).toInt();
    if (index < 0 || index >= fAttachmentFiles.size() ||
        fAttachmentFiles.size() != fAttachmentNames.size())
        return;
    const QString& file = fAttachmentFiles[index];
    const QString mime = DownloadMimeType(file);
    if (mime.isEmpty()) return;
    fVirtualUI.DownloadFile(file, fAttachmentNames[index], mime);
}

namespace FSaasPrepareMail {

void SetSendMailDirectHook(TSendMailDirectHook Value) {
    Hook() = std::move(Value);
}

bool SendMailDirect(const QString& Subject, const QString& Text, const QString& Recipient,
                    const QString& Sender, const QStringList& AttachmentFiles,
                    const QStringList& AttachmentNames, teMailType MailType) {
    if (Hook()) return Hook()(Subject, Text, Recipient, Sender, AttachmentFiles, AttachmentNames);
    if (!YRKComCtrls::CanShowBox()) return false;
    TFormSaasPrepareMail form;
    form.SetSubject(Subject);
    form.SetText(Text);
    form.SetMailToAddress(Recipient);
    form.SetMailFromAddress(Sender);
    form.AttachmentFiles() = AttachmentFiles;
    form.AttachmentNames() = AttachmentNames;
    form.SetMailType(MailType);
    return form.exec() == mrOk;
}

bool SendMailDirect(const QString& Subject, const QString& Text, const QString& Recipient,
                    const QString& Sender, const QString& FQFile, const QString& FQName,
                    const QString& PDFFile, const QString& PDFName, teMailType MailType) {
    if (Hook()) {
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
        return Hook()(Subject, Text, Recipient, Sender, files, names);
    }
    if (!YRKComCtrls::CanShowBox()) return false;
    TFormSaasPrepareMail form;
    form.SetSubject(Subject);
    form.SetText(Text);
    form.SetMailToAddress(Recipient);
    form.SetMailFromAddress(Sender);
    form.SetFQAttachmentFile(FQFile);
    form.SetFQAttachmentName(FQName);
    form.SetPDFAttachmentFile(PDFFile);
    form.SetPDFAttachmentName(PDFName);
    form.SetMailType(MailType);
    return form.exec() == mrOk;
}

} // namespace FSaasPrepareMail
