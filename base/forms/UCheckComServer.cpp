#include "base/forms/UCheckComServer.h"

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

} // namespace UCheckComServer
