// The file worker base: one run a worker, decisions that reach the worker before it waits are
// kept, Retry repeats the failed item, and ending a waiting worker aborts it.
#include "cardsupport.h"

#include <QMutex>

#include <atomic>

namespace {

// Handles items 0..count-1; the item `failAt` fails once and waits for a decision.
class ScriptedWorker : public AbstractFileWorker
{
public:
    ScriptedWorker(int items, int fail) : count(items), failAt(fail) {}
    ~ScriptedWorker() override
    {
        stopBeforeDestruction();
        if (outcome)
            *outcome = {handled, decisions};
    }

    std::function<void()> beforeWait;  // runs on the worker thread just before the wait
    QList<int> handled;
    QList<int> decisions;
    // Where the destructor leaves what the run did, for a test that deletes the worker.
    std::pair<QList<int>, QList<int>>* outcome = nullptr;
    std::atomic<bool> waiting{false};

protected:
    void startWorker() override
    {
        itemIndex = 0;
        bool failedOnce = false;
        while (itemIndex < count && !abortRequested) {
            handled.append(itemIndex);
            if (itemIndex == failAt && !failedOnce) {
                failedOnce = true;
                if (beforeWait)
                    beforeWait();
                waiting = true;
                decisions.append(int(waitForDecision()));
                waiting = false;
            }
            ++itemIndex;
        }
        if (!abortRequested)
            emit finished();
    }

private:
    int count;
    int failAt;
};

}  // namespace

TEST(FileWorker, RetryHandlesTheFailedItemAgainAndContinueGoesOn)
{
    struct Case
    {
        const char* name;
        void (AbstractFileWorker::*answer)();
        QList<int> handled;
    };
    const Case cases[] = {
        {"retry", &AbstractFileWorker::Retry, {0, 1, 2, 3, 3, 4}},
        {"continue", &AbstractFileWorker::Continue, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedWorker worker(5, 3);
        bool finished = false;
        QObject::connect(&worker, &AbstractFileWorker::finished, &worker, [&] { finished = true; }, Qt::DirectConnection);
        worker.start();
        ASSERT_TRUE(txtest::waitUntil([&] { return worker.waiting.load(); }));
        (worker.*c.answer)();
        ASSERT_TRUE(txtest::waitUntil([&] { return worker.getThread()->isFinished(); }));
        EXPECT_EQ(worker.handled, c.handled);
        EXPECT_TRUE(finished);
    }
}

TEST(FileWorker, ADecisionThatArrivesBeforeTheWaitIsKept)
{
    // The answer is given on the worker's own thread right before it waits: it must not be
    // lost, or the worker would wait for ever.
    ScriptedWorker worker(3, 1);
    worker.beforeWait = [&worker] { worker.Continue(); };
    ASSERT_TRUE(txtest::runToEnd(&worker, 10000));
    EXPECT_EQ(worker.handled, (QList<int>{0, 1, 2}));
    EXPECT_EQ(worker.decisions, (QList<int>{AbstractFileWorker::ContinueDecision}));
}

TEST(FileWorker, AbortEndsTheRunWithoutFinished)
{
    ScriptedWorker worker(5, 1);
    bool finished = false;
    QObject::connect(&worker, &AbstractFileWorker::finished, &worker, [&] { finished = true; }, Qt::DirectConnection);
    worker.start();
    ASSERT_TRUE(txtest::waitUntil([&] { return worker.waiting.load(); }));
    worker.Abort();
    ASSERT_TRUE(txtest::waitUntil([&] { return worker.getThread()->isFinished(); }));
    EXPECT_EQ(worker.handled, (QList<int>{0, 1}));
    EXPECT_FALSE(finished);
}

TEST(FileWorker, DestroyingAWaitingWorkerAbortsItAndReturns)
{
    // A worker left waiting would hold the destructor for ever (CTest's limit ends that run).
    std::pair<QList<int>, QList<int>> outcome;
    auto* worker = new ScriptedWorker(5, 0);
    worker->outcome = &outcome;
    worker->start();
    ASSERT_TRUE(txtest::waitUntil([&] { return worker->waiting.load(); }));
    delete worker;
    // The wait ended with the abort, and no item was handled after it.
    EXPECT_EQ(outcome.first, (QList<int>{0}));
    EXPECT_EQ(outcome.second, (QList<int>{AbstractFileWorker::AbortDecision}));
}

TEST(FileWorker, AWorkerRunsOnceAndANeverStartedOneEndsAtOnce)
{
    {
        ScriptedWorker idle(3, -1);
    }
    ScriptedWorker worker(3, -1);
    ASSERT_TRUE(txtest::runToEnd(&worker));
    worker.start();  // finished: ignored
    QCoreApplication::processEvents();
    EXPECT_TRUE(worker.getThread()->isFinished());
    EXPECT_EQ(worker.handled, (QList<int>{0, 1, 2}));
}
