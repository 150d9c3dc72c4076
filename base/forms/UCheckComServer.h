// Whether the program runs as the automation server and is still starting:
// while both hold, callers must not process window messages.
#pragma once

#include <QString>

class QWidget;

class TCheckComServer {
public:
    TCheckComServer() = default;

    // False until set; the earliest read without a write decides it as false.
    bool IsCOMServer();
    void SetIsCOMServer(bool Value);
    bool IsStarting() const { return FIsStarting; }
    void SetIsStarting(bool Value) { FIsStarting = Value; }
    // False exactly while the program is the automation server and still starting.
    bool AllowProcMsg();
    // The bus started the program for a client (-Automation), false when a
    // user started it.
    bool IsStartedByBus() const { return FIsStartedByBus; }
    void SetIsStartedByBus(bool Value) { FIsStartedByBus = Value; }

private:
    bool FIsCOMServer = false;
    bool FIsCOMServerChecked = false;
    bool FIsStarting = true;
    bool FIsStartedByBus = false;
};

namespace UCheckComServer {

// The process's flags, created on the earliest call and freed when the
// library is unloaded.
TCheckComServer& CheckComServer();

// A dialog would wait for nobody: the bus started the automation server and
// none of its windows is visible but the server's own information window,
// which shows by itself where the desktop has no tray. A call that needs a
// dialog then fails instead of waiting for an answer that never comes.
bool NobodyToAsk();
// The server's own information window (none by default): shown, it is no
// sign of a person to ask.
void SetServerWindow(QWidget* Window);
// Raises with the reason when nobody is there to answer a dialog.
void RequireSomeoneAtTheScreen();
// Raises with the reason when a dialog would wait for nobody or for a person
// who did not ask for it: while an automation client's call runs (it must
// give what a dialog would ask, a file name for one) or when nobody is there.
void RequireSomeoneToAsk();

// Marks the code that runs for a call of an automation client: no person
// asked for it, so nothing of it may wait on a dialog. Calls nest.
class TBusCall {
public:
    TBusCall();
    ~TBusCall();
    TBusCall(const TBusCall&) = delete;
    TBusCall& operator=(const TBusCall&) = delete;
    // The dialogs the call tried to show, which the server closed at once
    // (their titles and texts, one a line); empty when there was none.
    QString RefusedDialogs() const { return fRefused; }

private:
    friend void NoteRefusedDialog(const QString& Description);
    TBusCall* fOuter;
    QString fRefused;
};
// Lifts the mark while the server waits for a client's answer: the event
// loop meanwhile serves the people at the screen and other calls.
class TBusCallPause {
public:
    TBusCallPause();
    ~TBusCallPause();
    TBusCallPause(const TBusCallPause&) = delete;
    TBusCallPause& operator=(const TBusCallPause&) = delete;

private:
    TBusCall* fCall;
};
// Whether the code running now runs for an automation client's call.
bool InBusCall();
// Records a dialog the current call tried to show (nothing outside a call).
void NoteRefusedDialog(const QString& Description);

} // namespace UCheckComServer
