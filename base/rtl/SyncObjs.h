// The multi-reader exclusive-writer lock that guards the in-memory tables of
// a database module. Unlike QReadWriteLock, the thread holding the write side
// may take the write side and the read side again without blocking.
#pragma once

#include <QHash>
#include <QMutex>
#include <QWaitCondition>

#include <cstdint>

class TMultiReadExclusiveWriteSynchronizer {
public:
    TMultiReadExclusiveWriteSynchronizer() = default;
    TMultiReadExclusiveWriteSynchronizer(const TMultiReadExclusiveWriteSynchronizer&) = delete;
    TMultiReadExclusiveWriteSynchronizer&
    operator=(const TMultiReadExclusiveWriteSynchronizer&) = delete;

    // Nested calls of one thread count; every Begin needs its End.
    void BeginRead();
    void EndRead();
    // A thread that holds only the read side waits for the other readers.
    void BeginWrite();
    void EndWrite();
    // Threads blocked in BeginRead or BeginWrite right now (diagnostics).
    int32_t WaitingThreads();

private:
    bool OthersRead(Qt::HANDLE Self) const;

    QMutex fMutex;
    QWaitCondition fChanged;
    Qt::HANDLE fWriter = nullptr;
    int32_t fWriteDepth = 0;
    int32_t fWaiting = 0;
    QHash<Qt::HANDLE, int32_t> fReaders;
};

// Holds one side of a synchronizer for a scope.
class TSyncReadLocker {
public:
    explicit TSyncReadLocker(TMultiReadExclusiveWriteSynchronizer& Sync) : fSync(Sync) {
        fSync.BeginRead();
    }
    ~TSyncReadLocker() { fSync.EndRead(); }
    TSyncReadLocker(const TSyncReadLocker&) = delete;
    TSyncReadLocker& operator=(const TSyncReadLocker&) = delete;

private:
    TMultiReadExclusiveWriteSynchronizer& fSync;
};

class TSyncWriteLocker {
public:
    explicit TSyncWriteLocker(TMultiReadExclusiveWriteSynchronizer& Sync) : fSync(Sync) {
        fSync.BeginWrite();
    }
    ~TSyncWriteLocker() { fSync.EndWrite(); }
    TSyncWriteLocker(const TSyncWriteLocker&) = delete;
    TSyncWriteLocker& operator=(const TSyncWriteLocker&) = delete;

private:
    TMultiReadExclusiveWriteSynchronizer& fSync;
};
