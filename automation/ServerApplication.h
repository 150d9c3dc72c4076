// The application of the automation server program: an exception that
// escapes an event handler of the message loop goes to the clients as the
// Exception event of the newest live application object, never to the
// user's screen and never out of the loop.
#pragma once

#include <QApplication>

class TServerApplication : public QApplication {
    Q_OBJECT

public:
    TServerApplication(int& argc, char** argv);
    // Frees the application objects still alive while Qt is still there.
    ~TServerApplication() override;

    bool notify(QObject* Receiver, QEvent* Event) override;

    // How many deliveries of events run on this thread, one inside the
    // other: 0 between events, 1 in a handler called from the loop itself;
    // -1 when the program's application is no TServerApplication.
    static int EventDepth();
};
