#include "automation/FormRelease.h"

#include "automation/ServerApplication.h"

#include <QAbstractEventDispatcher>
#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <utility>
#include <vector>

namespace {

const char* const cReleased = "fluvonReleased";

// The released windows, freed when the loop next waits with no handler
// below it, or when the program's loop has ended.
class TReleasedWindows : public QObject {
public:
    explicit TReleasedWindows(QObject* AParent) : QObject(AParent) {
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread()))
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                    &TReleasedWindows::FreeIfIdle);
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
                &TReleasedWindows::FreeIfIdle);
    }

    void Add(QWidget* Window) { fWindows.emplace_back(Window); }

private:
    void FreeIfIdle() {
        if (fWindows.empty() || TServerApplication::EventDepth() != 0) return;
        const std::vector<QPointer<QWidget>> windows = std::exchange(fWindows, {});
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }

    std::vector<QPointer<QWidget>> fWindows;
};

TReleasedWindows& ReleasedWindows() {
    static QPointer<TReleasedWindows> windows;
    if (!windows) windows = new TReleasedWindows(QCoreApplication::instance());
    return *windows;
}

// The dialogs the window shows answer as cancelled: each one's loop ends
// when control comes back to it.
void CancelDialogs(QWidget* Window) {
    for (QWidget* child : Window->findChildren<QWidget*>()) {
        if (!child->isWindow() || !child->isVisible()) continue;
        if (auto* dialog = qobject_cast<QDialog*>(child))
            dialog->reject();
        else if (child->isModal())
            child->close();
    }
}

} // namespace

namespace FormRelease {

void Release(QWidget* Window) {
    if (!Window) return;
    Window->setProperty(cReleased, true);
    CancelDialogs(Window);
    // Without the server's application nothing tells what runs below.
    if (TServerApplication::EventDepth() < 0) {
        Window->deleteLater();
        return;
    }
    ReleasedWindows().Add(Window);
}

void Free(QWidget* Window) {
    if (!Window) return;
    if (TServerApplication::EventDepth() <= 1)
        delete Window;
    else
        Release(Window);
}

bool IsReleased(const QWidget* Window) {
    return Window && Window->property(cReleased).toBool();
}

} // namespace FormRelease
