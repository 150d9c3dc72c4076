// Tests of failed writes: while the object lives no file of the process may
// grow beyond Bytes, so writes fail part way also for root, whom file rights
// do not stop.
#pragma once

#include <csignal>
#include <sys/resource.h>

class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t Bytes) {
        getrlimit(RLIMIT_FSIZE, &fSaved);
        // A write beyond the limit fails with EFBIG instead of ending the process.
        fOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = fSaved;
        limit.rlim_cur = Bytes;
        fActive = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~TFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &fSaved);
        std::signal(SIGXFSZ, fOldHandler);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

    bool Active() const { return fActive; }

private:
    rlimit fSaved{};
    void (*fOldHandler)(int) = nullptr;
    bool fActive = false;
};
