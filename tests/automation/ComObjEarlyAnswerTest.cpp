// A by-reference event whose answer comes back before the server has begun
// to wait for it. The server's thread is held right after the call went out,
// at its next allocations of a QObject's size (where a blocking call makes
// what it waits on), until the answer has reached the server's connection;
// then it goes on. A wait made ready only after the call went out never
// hears of that answer and stays for good: the test ends it after a while
// and fails.
#include "automation/ComObj.h"
#include "automation/ComServ.h"
#include "tests/automation/AutomationBus.h"

#include <QDBusVirtualObject>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>
#include <thread>

using namespace AutomationBus;

namespace {

std::atomic<bool> gHolding{false};
std::thread::id gHeldThread;
std::mutex gLock;
std::condition_variable gAnswerArrived;
bool gAnswered = false;

void HoldUntilAnswered() {
    std::unique_lock<std::mutex> lock(gLock);
    // Held where the answer cannot arrive (under the call's own lock), the
    // thread goes on after a short while.
    gAnswerArrived.wait_for(lock, std::chrono::milliseconds(500), [] { return gAnswered; });
}

} // namespace

// Every allocation of the program comes here; only the held thread's, while
// the test holds, waits. The pair stays out of line: inlined, the compiler
// takes malloc and delete for a mismatch.
[[gnu::noinline]] void* operator new(std::size_t Size) {
    if (Size == sizeof(QObject) && gHolding.load(std::memory_order_acquire) &&
        std::this_thread::get_id() == gHeldThread)
        HoldUntilAnswered();
    if (void* memory = std::malloc(Size != 0 ? Size : 1)) return memory;
    throw std::bad_alloc();
}
// The library's temporary buffers (std::stable_sort) come from this one: it
// pairs with the delete below too.
[[gnu::noinline]] void* operator new(std::size_t Size, const std::nothrow_t&) noexcept {
    return std::malloc(Size != 0 ? Size : 1);
}
[[gnu::noinline]] void operator delete(void* Memory) noexcept {
    std::free(Memory);
}
[[gnu::noinline]] void operator delete(void* Memory, std::size_t) noexcept {
    std::free(Memory);
}
[[gnu::noinline]] void operator delete(void* Memory, const std::nothrow_t&) noexcept {
    std::free(Memory);
}

namespace {

const QString cSinkPath = QStringLiteral("/sink");
const QString cTestInterface = QStringLiteral("org.fluvon.Test");

// Answers at once, then tells the caller's connection that it answered: the
// bus hands a connection its messages in order, so once that word is in,
// the answer has been taken in before it.
class TAnsweringSink : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return QString(); }
    bool handleMessage(const QDBusMessage& Message, const QDBusConnection& Connection) override {
        if (Message.type() != QDBusMessage::MethodCallMessage) return false;
        QDBusConnection bus(Connection);
        bus.send(Message.createReply(QVariantList{false, QStringLiteral("anders")}));
        bus.send(QDBusMessage::createTargetedSignal(Message.service(), cSinkPath, cTestInterface,
                                                    QStringLiteral("Answered")));
        return true;
    }
};

class TAnswerWatch : public QObject {
    Q_OBJECT

public slots:
    void Answered() {
        const std::lock_guard<std::mutex> guard(gLock);
        gAnswered = true;
        gAnswerArrived.notify_all();
    }
};

class EarlyAnswer : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        fObj = new TAutoObject(QStringLiteral("CalculationDialog"));
        fPath = fServer->Export(fObj, fClient->baseService());
        ASSERT_TRUE(fClient->registerVirtualObject(cSinkPath, &fSink));
        ASSERT_TRUE(fServerBus->connect(QString(), cSinkPath, cTestInterface,
                                        QStringLiteral("Answered"), &fWatch, SLOT(Answered())));
        ASSERT_EQ(Call(*fClient, fPath, QString::fromLatin1(ComServ::cObjectInterface),
                       QStringLiteral("Advise"), {QVariant::fromValue(QDBusObjectPath(cSinkPath))})
                      .type(),
                  QDBusMessage::ReplyMessage);
        gAnswered = false;
    }
    void TearDown() override {
        fServerBus->disconnect(QString(), cSinkPath, cTestInterface, QStringLiteral("Answered"),
                               &fWatch, SLOT(Answered()));
        fClient->unregisterObject(cSinkPath);
        ServerFixture::TearDown();
    }

    TAutoObject* fObj = nullptr;
    QString fPath;
    TAnsweringSink fSink;
    TAnswerWatch fWatch;
};

TEST_F(EarlyAnswer, ReachesTheServerThatWasHeldUntilItCame) {
    // The server fires from a thread of its own, so that this one answers
    // as the client and can end a wait that would last for good.
    QVariantList args{true, QStringLiteral("Datei.FCV")};
    bool answered = false;
    std::unique_ptr<QThread> server(QThread::create([&] {
        gHeldThread = std::this_thread::get_id();
        gHolding.store(true, std::memory_order_release);
        answered = fObj->FireEventByRef(QStringLiteral("OnCanClose"), args, 60000);
        gHolding.store(false, std::memory_order_release);
    }));
    // Its end wakes this thread's loop.
    QObject wake;
    QObject::connect(server.get(), &QThread::finished, &wake, [] {});
    server->start();
    // Far beyond a busy machine's delay, and well inside the server's own
    // minute, which a missed answer would run out.
    const bool inTime = WaitFor([&server] { return server->isFinished(); }, 30000);
    if (!inTime) {
        // Its wait ends only with the thread's event loops.
        server->exit();
        WaitFor([&server] { return server->isFinished(); });
    }
    gHolding.store(false, std::memory_order_release);
    ASSERT_TRUE(server->isFinished());
    // The sink's word may reach this thread after the server's end.
    EXPECT_TRUE(WaitFor([] { return gAnswered; }));
    EXPECT_TRUE(inTime) << "the server kept waiting for an answer it had already been given";
    EXPECT_TRUE(answered);
    EXPECT_EQ(args, (QVariantList{false, QStringLiteral("anders")}));
}

} // namespace

#include "ComObjEarlyAnswerTest.moc"
