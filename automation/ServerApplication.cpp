#include "automation/ServerApplication.h"

#include "automation/CoClassFluvon11.h"
#include "base/rtl/Exceptions.h"

#include <QScopeGuard>

#include <exception>

namespace {

thread_local int gEventDepth = 0;

} // namespace

TServerApplication::TServerApplication(int& argc, char** argv) : QApplication(argc, argv) {}

TServerApplication::~TServerApplication() {
    TFluvon11::FreeAll();
}

int TServerApplication::EventDepth() {
    return qobject_cast<TServerApplication*>(QCoreApplication::instance()) ? gEventDepth : -1;
}

bool TServerApplication::notify(QObject* Receiver, QEvent* Event) {
    ++gEventDepth;
    const auto depth = qScopeGuard([] { --gEventDepth; });
    try {
        return QApplication::notify(Receiver, Event);
    } catch (const Exception& e) {
        TFluvon11::HandleException(e.Message());
    } catch (const std::exception& e) {
        TFluvon11::HandleException(QString::fromUtf8(e.what()));
    } catch (...) {
        TFluvon11::HandleException(QStringLiteral("Unknown exception"));
    }
    return false;
}
