#include "automation/ComServerState.h"

#include <atomic>

namespace ComServerState {

namespace {
std::atomic<bool> gMuteExceptions{true};

// Read and written on the server's main thread only.
QString& Separator() {
    static QString separator = QStringLiteral("\n");
    return separator;
}
} // namespace

bool MuteExceptions() {
    return gMuteExceptions.load();
}

void SetMuteExceptions(bool Value) {
    gMuteExceptions.store(Value);
}

QString LineSeparator() {
    return Separator();
}

void SetLineSeparator(const QString& Value) {
    Separator() = Value;
}

} // namespace ComServerState
