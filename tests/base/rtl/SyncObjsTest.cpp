#include "base/rtl/SyncObjs.h"

#include <gtest/gtest.h>

#include <QThread>

#include <atomic>
#include <memory>

namespace {

// Until a thread is blocked inside the synchronizer (or has ended).
void WaitUntilBlocked(TMultiReadExclusiveWriteSynchronizer& Sync, QThread& Thread) {
    while (Sync.WaitingThreads() == 0 && !Thread.isFinished())
        QThread::yieldCurrentThread();
}

} // namespace

TEST(MultiReadExclusiveWrite, WriterTakesWriteAndReadAgainAndOthersWaitForEveryLevel) {
    TMultiReadExclusiveWriteSynchronizer sync;
    sync.BeginWrite();
    sync.BeginWrite();
    sync.BeginRead();

    std::atomic<bool> entered{false};
    std::unique_ptr<QThread> other(QThread::create([&] {
        sync.BeginRead();
        entered = true;
        sync.EndRead();
    }));
    other->start();
    WaitUntilBlocked(sync, *other);
    EXPECT_EQ(sync.WaitingThreads(), 1);
    sync.EndRead();
    EXPECT_FALSE(entered);
    sync.EndWrite();
    EXPECT_FALSE(entered);
    EXPECT_EQ(sync.WaitingThreads(), 1);
    sync.EndWrite();
    EXPECT_TRUE(other->wait());
    EXPECT_TRUE(entered);
}

TEST(MultiReadExclusiveWrite, ReadersShareAndAWriterWaitsForThem) {
    TMultiReadExclusiveWriteSynchronizer sync;
    sync.BeginRead();
    std::atomic<int> stage{0};
    std::unique_ptr<QThread> reader(QThread::create([&] {
        TSyncReadLocker lock(sync);
        stage = 1;
    }));
    reader->start();
    EXPECT_TRUE(reader->wait());
    EXPECT_EQ(stage, 1);

    std::unique_ptr<QThread> writer(QThread::create([&] {
        TSyncWriteLocker lock(sync);
        stage = 2;
    }));
    writer->start();
    WaitUntilBlocked(sync, *writer);
    EXPECT_EQ(stage, 1);
    // The holder may read again while a writer waits.
    sync.BeginRead();
    sync.EndRead();
    EXPECT_EQ(stage, 1);
    sync.EndRead();
    EXPECT_TRUE(writer->wait());
    EXPECT_EQ(stage, 2);
}

TEST(MultiReadExclusiveWrite, AReaderTakesTheWriteSideOnceTheOtherReadersHaveLeft) {
    TMultiReadExclusiveWriteSynchronizer sync;
    // Readers that came and went leave the table of readers empty.
    for (int i = 0; i < 3; ++i) {
        std::unique_ptr<QThread> passing(QThread::create([&] { TSyncReadLocker lock(sync); }));
        passing->start();
        EXPECT_TRUE(passing->wait());
    }
    sync.BeginRead();
    std::atomic<int> stage{0};
    std::unique_ptr<QThread> upgrader(QThread::create([&] {
        TSyncReadLocker read(sync);
        stage = 1;
        TSyncWriteLocker write(sync);
        stage = 2;
    }));
    upgrader->start();
    WaitUntilBlocked(sync, *upgrader);
    EXPECT_EQ(stage, 1);
    // Left as the only reader, the thread writes.
    sync.EndRead();
    EXPECT_TRUE(upgrader->wait());
    EXPECT_EQ(stage, 2);
    // Nobody reads now: the write side is free at once.
    sync.BeginWrite();
    sync.EndWrite();
    EXPECT_EQ(sync.WaitingThreads(), 0);
}
