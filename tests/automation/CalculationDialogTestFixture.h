// A calculation dialog on the test's bus: the control-valve test window of
// the window library as the dialog's window class, a stand-in for the
// application object that says whether events go out and whether index
// errors are muted, message boxes answered and counted.
#pragma once

#include "automation/CoClassCVCharacteristics.h"
#include "automation/CoClassCalculation.h"
#include "automation/CoClassCalculationDialog.h"
#include "automation/ComObj.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ClassRegistry.h"
#include "tests/automation/AutomationBus.h"
#include "tests/windows/controlvalves/CVWindowTestWindow.h"

#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QPrinter>
#include <QStringList>

#include <memory>

// The test window as the server runs it: previews and file dialogs do not block.
class TCVDialogTestWindow : public TCVTestWindow {
    Q_OBJECT

public:
    explicit TCVDialogTestWindow(QWidget* AOwner = nullptr) : TCVTestWindow(AOwner) {}
    // Counts the previews asked for, as ExecutePreview shows nothing and leaves the printer
    // unused.
    int Previews = 0;

protected:
    void ExecutePreview(QPrinter&) override { ++Previews; }
    // Returns an empty name at once, the same result Qt's file dialogs give when the user cancels.
    QString AskPDFFileName(const QString&) override { return QString(); }
};

// The factory casts the owner to a widget; an owner that is none becomes null, and the window is
// then created without a parent.
inline const TClassInfo cCVDialogTestWindowClass{
    QStringLiteral("TFormFluvonMainCVDialogTest"), nullptr,
    [](QObject* Owner) { return new TCVDialogTestWindow(qobject_cast<QWidget*>(Owner)); }};

// The client's sink of the dialog's events: records them and answers those
// with references.
class TDialogSink : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return QString(); }
    // Returning true tells Qt D-Bus that the message is dealt with, false leaves it to Qt. A
    // signal is only noted, while a method call also gets a reply, which carries the event's
    // reference arguments back to the caller.
    bool handleMessage(const QDBusMessage& Message, const QDBusConnection& Connection) override {
        if (Message.type() == QDBusMessage::SignalMessage) {
            Received.append(Message.member());
            return true;
        }
        if (Message.type() != QDBusMessage::MethodCallMessage) return false;
        Received.append(Message.member());
        // The reply starts as a copy of the arguments, so an event without a case below gets its
        // values back unchanged.
        QVariantList answer = Message.arguments();
        if (Message.member() == QStringLiteral("BeforeClose")) answer[0] = CanClose;
        if (Message.member() == QStringLiteral("BeforeSave") ||
            Message.member() == QStringLiteral("BeforeOpen")) {
            // The offered name is recorded before it is replaced. With AnswerFileName empty the
            // offered name goes back as it came.
            FileNames.append(answer[0].toString());
            if (!AnswerFileName.isEmpty()) answer[0] = AnswerFileName;
        }
        QDBusConnection(Connection).send(Message.createReply(answer));
        return true;
    }
    bool CanClose = true;
    QString AnswerFileName;
    // Names in order of arrival, signals and method calls in one list.
    QStringList Received;
    QStringList FileNames;
};

// Records the plain events that reach the client.
class TSignalRecorder : public QObject {
    Q_OBJECT

public:
    QStringList Received;
public slots:
    void Event(const QDBusMessage& Message) { Received.append(Message.member()); }
};

class DialogOverBus : public AutomationBus::ServerFixture {
protected:
    void SetUp() override {
        // Comes first because fServer and fClient, used below, belong to the base fixture.
        ServerFixture::SetUp();
        // Answers each box with No so that none waits for a user, and keeps its text for the test
        // to check.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Boxes << Content.Text;
            return mrNo;
        });
        ClassRegistry::RegisterClass(&cCVDialogTestWindowClass);
        fApplication = std::make_unique<TAutoObject>(QStringLiteral("Fluvon11"));
        // The function reads the field at the time of the call, so a test can change fWantEvents
        // after SetUp and the next query sees it. MuteExceptions works the same way.
        fApplication->AddMember(QStringLiteral("WantEvents"), QString(),
                                [this](const QVariantList&) { return QVariantList{fWantEvents}; });
        fApplication->AddMember(
            QStringLiteral("MuteExceptions"), QString(),
            [this](const QVariantList&) { return QVariantList{fMuteExceptions}; });
        // The component gets a plain pointer to the application object, which therefore has to
        // outlive it; TearDown releases them in that order.
        fComp = std::make_unique<TDialogComp>(fApplication.get());
        fComp->OnAfterClose = [this](TCalculationDialog* Sender) {
            ++AfterCloseNotices;
            AfterCloseSender = Sender;
        };
        fComp->SetFormClass(&cCVDialogTestWindowClass);
        fDialog = fComp->Dialog();
        ASSERT_NE(fDialog, nullptr);
        fPath = fServer->Export(fDialog, fClient->baseService());
    }
    void TearDown() override {
        fClient->unregisterObject(QStringLiteral("/sink"));
        fComp.reset();
        // The QPointer is null if the dialog is already gone, and deleting null does nothing, so
        // this holds whether or not a test closed the dialog.
        delete fDialog.data();
        fApplication.reset();
        // The hook captures this fixture and must not stay installed after it is destroyed.
        YRKComCtrls::SetMessageDlgHook(nullptr);
        ServerFixture::TearDown();
    }

    // Null once the dialog is deleted, or when its form is of another class.
    TCVDialogTestWindow* Window() const {
        return qobject_cast<TCVDialogTestWindow*>(fDialog ? fDialog->ModuleForm() : nullptr);
    }
    // Returns the raw reply, errors included, for tests that expect a call to fail.
    QDBusMessage Do(const char* Member, const QVariantList& Args = {}) {
        return AutomationBus::Call(*fClient, fPath, fDialog->InterfaceName(), QLatin1String(Member),
                                   Args);
    }
    // A failed call is reported but does not stop the test; a reply without arguments gives an
    // invalid QVariant.
    QVariant Get(const char* Member, const QVariantList& Args = {}) {
        const QDBusMessage reply = Do(Member, Args);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
            << Member << ": " << reply.errorMessage().toStdString();
        return reply.arguments().value(0);
    }
    QString PathOf(const char* Member) { return Get(Member).value<QDBusObjectPath>().path(); }
    // A member of the characteristics object.
    QDBusMessage Chars(const char* Member, const QVariantList& Args = {}) {
        // Each call first asks the dialog for the path of its characteristics object, so it takes
        // two calls on the bus.
        return AutomationBus::Call(*fClient, PathOf("Characteristics"),
                                   QStringLiteral("org.fluvon.COMFluvon11.ICVCharacteristics"),
                                   QLatin1String(Member), Args);
    }
    QVariant CharsGet(const char* Member, const QVariantList& Args = {}) {
        return AutomationBus::ReplyValue(Chars(Member, Args), QLatin1String(Member));
    }
    // Wraps a value for an argument of D-Bus type v; unwrapped it would go out under its own type,
    // such as i or s.
    static QVariant Var(const QVariant& V) { return QVariant::fromValue(QDBusVariant(V)); }
    void Advise() {
        // The sink is registered before Advise hands out its path, so that the path already
        // answers when an event is sent to it.
        ASSERT_TRUE(fClient->registerVirtualObject(QStringLiteral("/sink"), &fSink));
        const QDBusMessage reply = AutomationBus::Call(
            *fClient, fPath, QString::fromLatin1(ComServ::cObjectInterface),
            QStringLiteral("Advise"), {QVariant::fromValue(QDBusObjectPath("/sink"))});
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        // These events are subscribed to as signals and land in fSignals. BeforeClose, BeforeSave
        // and BeforeOpen are not in the list, as they need the answer that fSink gives.
        for (const char* name : {"BeforeVisibleChange", "AfterVisibleChange", "AfterPrint",
                                 "AfterOpen", "AfterSave", "BeforeCloseCalculation", "AfterClose"})
            ASSERT_TRUE(fClient->connect(QString(), fPath, fDialog->EventInterfaceName(),
                                         QLatin1String(name), &fSignals,
                                         SLOT(Event(QDBusMessage))));
    }
    // The water case typed in and the characteristics computed through the dialog.
    void WithCharacteristics() {
        // The input has to be there before CalcGraphics runs. A failed ASSERT leaves only this
        // helper, so the calling test goes on unless it checks for fatal failures.
        Window()->EnterLiquidCase();
        ASSERT_EQ(Do("ModuleFunc", {QStringLiteral("CalcGraphics")}).type(),
                  QDBusMessage::ReplyMessage);
        ASSERT_GT(CharsGet("ParamCount").toInt(), 0);
    }

    bool fWantEvents = true;
    bool fMuteExceptions = true;
    std::unique_ptr<TAutoObject> fApplication;
    std::unique_ptr<TDialogComp> fComp;
    QPointer<TCalculationDialog> fDialog;
    QString fPath;
    TDialogSink fSink;
    TSignalRecorder fSignals;
    QStringList Boxes;
    int AfterCloseNotices = 0;
    // Starts at an address no dialog has, so a test can tell a notice that never came from one
    // that passed null. It may be compared but not dereferenced.
    TCalculationDialog* AfterCloseSender = reinterpret_cast<TCalculationDialog*>(1);
};
