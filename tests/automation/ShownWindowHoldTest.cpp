// A calculation window that a client opened and showed belongs to the person
// in front of it: the client leaving the bus neither closes it nor takes its
// dialog off the bus; the person's close or a client's Close ends it. On a
// real X display; the time a departed client's objects stay is made short.
#include "automation/CoClassCalculationDialog.h"
#include "automation/CoClassFluvon11.h"
#include "base/forms/YRKComCtrls.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/windows/FFluvon.h"
#include "tests/XvfbDisplay.h"
#include "tests/automation/AutomationBus.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QDBusObjectPath>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace ShownWindowHoldTest {

using namespace AutomationBus;

namespace {

const QString cApp = QStringLiteral("org.fluvon.COMFluvon11.IFluvon11");
const QString cDialog = QStringLiteral("org.fluvon.COMFluvon11.ICalculationDialog");
// The property window: its pressure and temperature stand on its first page.
constexpr int32_t cKind = int32_t(ckSubstances) + 1;
// How long a departed client's objects stay in these tests.
constexpr int32_t cGraceMs = 50;

QString PathIn(const QDBusMessage& Reply) {
    return Reply.arguments().value(0).value<QDBusObjectPath>().path();
}

class ShownWindows : public ServerFixture {
protected:
    // Off the display the test only runs itself again on one: the server
    // there takes the bus name, so none starts here.
    void SetUp() override {
        if (!XvfbDisplay::OnDisplay()) return;
        ServerFixture::SetUp();
        fServer->SetLeftClientGraceMs(cGraceMs);
        // The person does not keep the typed values.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& C) {
            Boxes << C.Text;
            return TModalResult(C.Buttons.Contains(mbNo) ? mrNo : mrOk);
        });
    }
    void TearDown() override {
        if (!fServer) return;
        if (fApp) static_cast<TFluvon11*>(fApp.data())->CloseDialogs();
        QApplication::processEvents();
        YRKComCtrls::SetMessageDlgHook({});
        ServerFixture::TearDown();
    }

    // A client of its own opens and shows a window, then leaves the bus;
    // returns once the server has ended that client's holds.
    void ShowAndLeave() {
        const QString name = QStringLiteral("fluvon-showing-client");
        {
            QDBusConnection client = Connect(name);
            fAppPath = PathIn(Call(client, QString::fromLatin1(ComServ::cRootPath),
                                   QString::fromLatin1(ComServ::cClassFactoryInterface),
                                   QStringLiteral("CreateObject"),
                                   {QStringLiteral("COMFluvon11.Fluvon11")}));
            fDialogPath =
                PathIn(Call(client, fAppPath, cApp, QStringLiteral("NewDialog"), {cKind}));
            ASSERT_EQ(Call(client, fDialogPath, cDialog, QStringLiteral("Show")).type(),
                      QDBusMessage::ReplyMessage);
        }
        fApp = fServer->ObjectOf(fAppPath);
        fDialog = qobject_cast<TCalculationDialog*>(fServer->ObjectOf(fDialogPath));
        ASSERT_TRUE(fApp && fDialog && fDialog->ModuleForm());
        fWindow = fDialog->ModuleForm();
        ASSERT_TRUE(WaitFor([this] { return fWindow->isVisible(); }));
        EXPECT_EQ(fServer->HolderCount(fDialog), 1) << "the client's hold";
        QDBusConnection::disconnectFromBus(name);
        // The client's time ends and its holds with it.
        ASSERT_TRUE(WaitFor([this] {
            return !fDialog || !fApp ||
                   (fServer->HolderCount(fDialog) == 0 && fServer->HolderCount(fApp) == 0);
        }));
        PastTheGrace();
    }

    // Well past a departed client's time, and whatever came due meanwhile
    // handled: the time itself is what the tests check (a window freed when
    // the client's time ran out). The last round comes after the time has
    // passed, however late a busy machine wakes the test.
    static void PastTheGrace() {
        QTest::qWait(4 * cGraceMs);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TCalcNumContainer* Field(const QString& ItemName) const {
        for (TCalcNumContainer* field : fWindow->findChildren<TCalcNumContainer*>())
            if (field->CalcItemName().compare(ItemName, Qt::CaseInsensitive) == 0) return field;
        return nullptr;
    }

    QString fAppPath;
    QString fDialogPath;
    QPointer<TAutoObject> fApp;
    QPointer<TCalculationDialog> fDialog;
    QPointer<TFormFluvonMain> fWindow;
    QStringList Boxes;
};

TEST_F(ShownWindows, AWindowShownByAClientThatLeftStaysUsableUntilThePersonClosesIt) {
    FLUVON_RUN_ON_X_DISPLAY();
    ShowAndLeave();
    ASSERT_TRUE(fWindow && fDialog && fApp);
    EXPECT_TRUE(fWindow->isVisible());
    EXPECT_TRUE(fDialog->HeldWhileShown());
    // Still reachable: another client finds the dialog at its path.
    EXPECT_EQ(fServer->ObjectOf(fDialogPath), fDialog.data());
    EXPECT_EQ(ReplyValue(Call(*fClient, fDialogPath, cDialog, QStringLiteral("Visible"))).toBool(),
              true);

    // Still usable: the person types a pressure into its field.
    TCalcNumContainer* p1 = Field(QStringLiteral("p1"));
    ASSERT_NE(p1, nullptr);
    auto* pressure = qobject_cast<TCalcParameter*>(p1->CalcItem());
    ASSERT_NE(pressure, nullptr);
    fWindow->activateWindow();
    ASSERT_TRUE(WaitFor([this] { return fWindow->isActiveWindow(); }));
    TCalcNumEdit* edit = p1->CalcNumEdit();
    QTest::mouseClick(edit, Qt::LeftButton, {},
                      QPoint(edit->MaxLeftMargin() + 4, edit->height() / 2));
    ASSERT_TRUE(WaitFor([edit] { return edit->hasFocus(); }));
    QTest::keyClicks(edit, QStringLiteral("10"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(WaitFor([pressure] { return pressure->GetDisplayValue() == 10; }))
        << double(pressure->GetDisplayValue());

    // A hide and show within one call (a change of the window's flags) keeps it held.
    ASSERT_EQ(Call(*fClient, fDialogPath, cDialog, QStringLiteral("SetAlwaysInFront"), {true})
                  .type(),
              QDBusMessage::ReplyMessage);
    // The last client lets go of the dialog: the shown window still holds it.
    ASSERT_EQ(Call(*fClient, fDialogPath, QString::fromLatin1(ComServ::cObjectInterface),
                   QStringLiteral("Release"))
                  .type(),
              QDBusMessage::ReplyMessage);
    PastTheGrace();
    ASSERT_TRUE(fWindow && fDialog && fApp);
    EXPECT_TRUE(fWindow->isVisible());
    EXPECT_TRUE(fDialog->HeldWhileShown());

    // The person closes it: window, dialog and application object go.
    bool lastReleased = false;
    QObject::connect(fServer.get(), &TComServer::LastObjectReleased,
                     [&lastReleased] { lastReleased = true; });
    EXPECT_TRUE(fWindow->close());
    EXPECT_TRUE(WaitFor([this] { return !fWindow && !fDialog && !fApp; }));
    EXPECT_TRUE(lastReleased);
    // The one question is the window's own about the changed document.
    ASSERT_EQ(Boxes.size(), 1) << Boxes.join(u'\n').toStdString();
    EXPECT_TRUE(Boxes[0].contains(QStringLiteral("wird geschlossen."))) << Boxes[0].toStdString();
}

TEST_F(ShownWindows, AClientsCloseEndsAWindowThatAnotherClientShowedAndLeft) {
    FLUVON_RUN_ON_X_DISPLAY();
    ShowAndLeave();
    ASSERT_TRUE(fWindow && fDialog && fApp);
    EXPECT_TRUE(fWindow->isVisible());
    ASSERT_EQ(Call(*fClient, fDialogPath, cDialog, QStringLiteral("Close")).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_TRUE(WaitFor([this] { return !fWindow; }));
    // The closing client still holds the dialog, without its window; nothing
    // holds the application object any more.
    EXPECT_TRUE(WaitFor([this] { return !fApp; }));
    if (fDialog) {
        EXPECT_FALSE(fDialog->HeldWhileShown());
        EXPECT_FALSE(fDialog->Assigned());
    }
}

TEST_F(ShownWindows, AHiddenWindowIsNotHeld) {
    FLUVON_RUN_ON_X_DISPLAY();
    ShowAndLeave();
    ASSERT_TRUE(fWindow && fDialog);
    // A client hides it: nobody is in front of it, and it goes with the holds.
    ASSERT_EQ(Call(*fClient, fDialogPath, cDialog, QStringLiteral("Hide")).type(),
              QDBusMessage::ReplyMessage);
    ASSERT_EQ(Call(*fClient, fDialogPath, QString::fromLatin1(ComServ::cObjectInterface),
                   QStringLiteral("Release"))
                  .type(),
              QDBusMessage::ReplyMessage);
    EXPECT_TRUE(WaitFor([this] { return !fDialog && !fApp && !fWindow; }));
}

// A client of the gdbus kind, one bus connection per call, that opens and
// shows a window, fetches its calculation and then pauses well past the
// minute a departed client's objects stay: afterwards the application
// object still opens a second window and the shown window's calculation is
// still reached. The minute is 60 ms here, the pause 90 ms of it: the test
// waits for the server to end the departed clients' holds rather than for
// a time.
class ClientPause : public ShownWindows {
protected:
    static constexpr int32_t cMinuteMs = 60;

    void SetUp() override {
        ShownWindows::SetUp();
        if (fServer) fServer->SetLeftClientGraceMs(cMinuteMs);
    }

    // One call from a client that leaves the bus right after it.
    QDBusMessage CallOnce(const QString& Path, const QString& Interface, const QString& Member,
                          const QVariantList& Args = {}) {
        const QString name = QStringLiteral("fluvon-once-%1").arg(++fCalls);
        QDBusMessage reply;
        {
            QDBusConnection client = Connect(name);
            reply = Call(client, Path, Interface, Member, Args);
        }
        QDBusConnection::disconnectFromBus(name);
        return reply;
    }

    // Until no departed client holds any of the objects any more.
    bool PauseUntilTheHoldsEnded(const QList<QPointer<TAutoObject>>& Objects) {
        return WaitFor([this, Objects] {
            for (const QPointer<TAutoObject>& obj : Objects)
                if (obj && fServer->HolderCount(obj) > 0) return false;
            return true;
        });
    }

    int32_t fCalls = 0;
};

TEST_F(ClientPause, AfterAPauseTheApplicationOpensASecondWindowAndTheShownCalculationIsReached) {
    FLUVON_RUN_ON_X_DISPLAY();
    const QString app = PathIn(CallOnce(QString::fromLatin1(ComServ::cRootPath),
                                        QString::fromLatin1(ComServ::cClassFactoryInterface),
                                        QStringLiteral("CreateObject"),
                                        {QStringLiteral("COMFluvon11.Fluvon11")}));
    ASSERT_FALSE(app.isEmpty());
    const QString first = PathIn(CallOnce(app, cApp, QStringLiteral("NewDialog"), {cKind}));
    ASSERT_NE(first, QStringLiteral("/"));
    ASSERT_EQ(CallOnce(first, cDialog, QStringLiteral("Show")).type(), QDBusMessage::ReplyMessage);
    const QString calculation = PathIn(CallOnce(first, cDialog, QStringLiteral("Calculation")));
    ASSERT_NE(calculation, QStringLiteral("/"));
    QPointer<TAutoObject> appObject = fServer->ObjectOf(app);
    QPointer<TCalculationDialog> dialog =
        qobject_cast<TCalculationDialog*>(fServer->ObjectOf(first));
    QPointer<TAutoObject> calcObject = fServer->ObjectOf(calculation);
    // The fixture closes the windows of this application when the test ends.
    fApp = appObject;
    ASSERT_TRUE(appObject && dialog && calcObject && dialog->ModuleForm());
    ASSERT_TRUE(WaitFor([&dialog] { return dialog && dialog->ModuleForm()->isVisible(); }));

    // The pause: every client that called has left, and its minute is over.
    ASSERT_TRUE(PauseUntilTheHoldsEnded(
        {appObject, QPointer<TAutoObject>(dialog.data()), calcObject}));
    ASSERT_TRUE(appObject && dialog) << "the shown window keeps its dialog and application";
    EXPECT_EQ(fServer->ObjectOf(app), appObject.data());
    EXPECT_TRUE(dialog->ModuleForm() && dialog->ModuleForm()->isVisible());

    // The same application object opens and shows a second window.
    const QDBusMessage second = CallOnce(app, cApp, QStringLiteral("NewDialog"), {cKind});
    ASSERT_EQ(second.type(), QDBusMessage::ReplyMessage) << second.errorMessage().toStdString();
    const QString secondPath = PathIn(second);
    ASSERT_NE(secondPath, QStringLiteral("/"));
    EXPECT_NE(secondPath, first);
    ASSERT_EQ(CallOnce(secondPath, cDialog, QStringLiteral("Show")).type(),
              QDBusMessage::ReplyMessage);
    auto* secondDialog = qobject_cast<TCalculationDialog*>(fServer->ObjectOf(secondPath));
    ASSERT_TRUE(secondDialog && secondDialog->ModuleForm());
    ASSERT_TRUE(WaitFor([secondDialog] { return secondDialog->ModuleForm()->isVisible(); }));

    // A new client reaches the calculation of the first window, which is
    // still on screen: the same object as before, answering for its document.
    for (const char* member : {"Calculation", "ActiveCalculation"}) {
        const QString path =
            PathIn(CallOnce(first, cDialog, QString::fromLatin1(member)));
        EXPECT_NE(path, QStringLiteral("/")) << member;
        EXPECT_EQ(fServer->ObjectOf(path), calcObject.data()) << member;
        const QDBusMessage data = CallOnce(path, QStringLiteral("org.fluvon.COMFluvon11.ICalculation"),
                                           QStringLiteral("CalculationData"));
        EXPECT_EQ(data.type(), QDBusMessage::ReplyMessage) << member << ": "
                                                           << data.errorMessage().toStdString();
        EXPECT_NE(PathIn(data), QStringLiteral("/")) << member;
    }
    EXPECT_TRUE(calcObject) << "the shown window's calculation stays";

    // Both windows in the picture: the second one a little aside.
    secondDialog->ModuleForm()->move(dialog->ModuleForm()->pos() + QPoint(260, 160));
    QApplication::processEvents();
    QImage picture(1600, 1200, QImage::Format_RGB32);
    picture.fill(Qt::darkGray);
    {
        QPainter painter(&picture);
        for (TCalculationDialog* d : {dialog.data(), secondDialog}) {
            QWidget* window = d->ModuleForm();
            painter.drawPixmap(window->frameGeometry().topLeft(), window->grab());
        }
    }
    EXPECT_TRUE(picture.save(
        QDir(XvfbDisplay::ArtefactFolder()).filePath(QStringLiteral("ClientPauseTwoWindows.png"))));
}

} // namespace

} // namespace ShownWindowHoldTest
