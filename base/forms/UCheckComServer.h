// Whether the program runs as the automation server and is still starting:
// while both hold, callers must not process window messages.
#pragma once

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

private:
    bool FIsCOMServer = false;
    bool FIsCOMServerChecked = false;
    bool FIsStarting = true;
};

namespace UCheckComServer {

// The process's flags, created on the earliest call and freed when the
// library is unloaded.
TCheckComServer& CheckComServer();

} // namespace UCheckComServer
