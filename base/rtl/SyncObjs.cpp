#include "base/rtl/SyncObjs.h"

#include <QThread>

bool TMultiReadExclusiveWriteSynchronizer::OthersRead(Qt::HANDLE Self) const {
    // A walk visits every bucket the hash still holds after its readers left;
    // no readers, or this thread alone, is answered without one.
    const qsizetype readers = fReaders.size();
    if (readers == 0 || (readers == 1 && fReaders.contains(Self))) return false;
    for (auto it = fReaders.cbegin(); it != fReaders.cend(); ++it)
        if (it.key() != Self && it.value() > 0) return true;
    return false;
}

void TMultiReadExclusiveWriteSynchronizer::BeginRead() {
    const Qt::HANDLE self = QThread::currentThreadId();
    QMutexLocker lock(&fMutex);
    // A thread already inside (reading or writing) never waits, so nested
    // reads cannot deadlock against a waiting writer.
    if (fWriter != self && !fReaders.contains(self) && fWriter != nullptr) {
        ++fWaiting;
        while (fWriter != nullptr)
            fChanged.wait(&fMutex);
        --fWaiting;
    }
    ++fReaders[self];
}

void TMultiReadExclusiveWriteSynchronizer::EndRead() {
    const Qt::HANDLE self = QThread::currentThreadId();
    QMutexLocker lock(&fMutex);
    auto it = fReaders.find(self);
    if (it == fReaders.end()) return;
    if (--it.value() <= 0) fReaders.erase(it);
    fChanged.wakeAll();
}

void TMultiReadExclusiveWriteSynchronizer::BeginWrite() {
    const Qt::HANDLE self = QThread::currentThreadId();
    QMutexLocker lock(&fMutex);
    if (fWriter == self) {
        ++fWriteDepth;
        return;
    }
    if (fWriter != nullptr || OthersRead(self)) {
        ++fWaiting;
        while (fWriter != nullptr || OthersRead(self))
            fChanged.wait(&fMutex);
        --fWaiting;
    }
    fWriter = self;
    fWriteDepth = 1;
}

void TMultiReadExclusiveWriteSynchronizer::EndWrite() {
    const Qt::HANDLE self = QThread::currentThreadId();
    QMutexLocker lock(&fMutex);
    if (fWriter != self) return;
    if (--fWriteDepth <= 0) {
        fWriter = nullptr;
        fWriteDepth = 0;
        fChanged.wakeAll();
    }
}

int32_t TMultiReadExclusiveWriteSynchronizer::WaitingThreads() {
    QMutexLocker lock(&fMutex);
    return fWaiting;
}
