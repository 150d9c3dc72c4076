#include "base/forms/UCheckComServer.h"

#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

bool TCheckComServer::IsCOMServer() {
    if (!FIsCOMServerChecked) {
        FIsCOMServer = false;
        FIsCOMServerChecked = true;
    }
    return FIsCOMServer;
}

void TCheckComServer::SetIsCOMServer(bool Value) {
    FIsCOMServer = Value;
    FIsCOMServerChecked = true;
}

bool TCheckComServer::AllowProcMsg() {
    return !(IsCOMServer() && FIsStarting);
}

namespace UCheckComServer {

TCheckComServer& CheckComServer() {
    static std::unique_ptr<TCheckComServer> flags;
    if (!flags) flags = std::make_unique<TCheckComServer>();
    return *flags;
}

namespace {

QPointer<QWidget>& ServerWindow() {
    static QPointer<QWidget> window;
    return window;
}

} // namespace

void SetServerWindow(QWidget* Window) {
    ServerWindow() = Window;
}

bool NobodyToAsk() {
    TCheckComServer& flags = CheckComServer();
    if (!flags.IsCOMServer() || !flags.IsStartedByBus()) return false;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget* w : windows) {
        const Qt::WindowType type = w->windowType();
        if (w->isVisible() && w != ServerWindow() && type != Qt::ToolTip &&
            type != Qt::Popup && type != Qt::SplashScreen)
            return false;
    }
    return true;
}

namespace {

// The innermost call of a client that runs now, on the main thread.
TBusCall*& CurrentCall() {
    static TBusCall* call = nullptr;
    return call;
}

} // namespace

TBusCall::TBusCall() : fOuter(CurrentCall()) {
    CurrentCall() = this;
}

TBusCall::~TBusCall() {
    CurrentCall() = fOuter;
}

TBusCallPause::TBusCallPause() : fCall(CurrentCall()) {
    CurrentCall() = nullptr;
}

TBusCallPause::~TBusCallPause() {
    CurrentCall() = fCall;
}

bool InBusCall() {
    return CurrentCall() != nullptr;
}

void NoteRefusedDialog(const QString& Description) {
    TBusCall* call = CurrentCall();
    if (!call) return;
    if (!call->fRefused.isEmpty()) call->fRefused += u'\n';
    call->fRefused += Description;
}

void RequireSomeoneAtTheScreen() {
    if (NobodyToAsk())
        throw Exception(Rtl::Translate(
            QStringLiteral("Der Server zeigt kein Fenster: ein Dialog kann nicht gezeigt werden.")));
}

void RequireSomeoneToAsk() {
    RequireSomeoneAtTheScreen();
    if (InBusCall())
        throw Exception(Rtl::Translate(
            QStringLiteral("Ein Aufruf eines Clients zeigt keinen Dialog: bitte geben Sie mit, "
                           "wonach er fragen wuerde (etwa einen gueltigen Dateinamen).")));
}

} // namespace UCheckComServer
