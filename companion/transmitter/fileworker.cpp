#include "transmitter/fileworker.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QEvent>
#include <QMutexLocker>

AbstractFileWorker::AbstractFileWorker()
{
    connect(&workerThread, &QThread::started, this, &AbstractFileWorker::doWork, Qt::DirectConnection);
    moveToThread(&workerThread);
}

AbstractFileWorker::~AbstractFileWorker() { stopBeforeDestruction(); }

void AbstractFileWorker::stopBeforeDestruction()
{
    if (!workerThread.isFinished())
        Abort();
    waitForFinished();
}

void AbstractFileWorker::doWork()
{
    startWorker();
    workerThread.quit();
}

void AbstractFileWorker::start()
{
    if (workerThread.isFinished() || workerThread.isRunning())
        return;
    abortRequested = false;
    {
        QMutexLocker lock(&decisionMutex);
        pendingDecision = NoDecision;
    }
    workerThread.start(QThread::InheritPriority);
}

void AbstractFileWorker::decide(Decision decision)
{
    QMutexLocker lock(&decisionMutex);
    // An abort is never replaced by a later answer.
    if (pendingDecision != AbortDecision)
        pendingDecision = decision;
    decisionMade.wakeAll();
}

void AbstractFileWorker::Abort()
{
    abortRequested = true;
    decide(AbortDecision);
}

void AbstractFileWorker::Retry() { decide(RetryDecision); }

void AbstractFileWorker::Continue() { decide(ContinueDecision); }

AbstractFileWorker::Decision AbstractFileWorker::waitForDecision()
{
    QMutexLocker lock(&decisionMutex);
    while (pendingDecision == NoDecision)
        decisionMade.wait(&decisionMutex);
    const Decision decision = pendingDecision;
    // A pending abort stays, so every later wait ends at once.
    if (decision != AbortDecision)
        pendingDecision = NoDecision;
    if (decision == RetryDecision)
        --itemIndex;
    return decision;
}

void AbstractFileWorker::waitForFinished()
{
    if (!workerThread.isRunning())
        return;
    if (QThread::currentThread() == &workerThread)
        return;
    QElapsedTimer clock;
    clock.start();
    bool warned = false;
    while (!workerThread.wait(QDeadlineTimer(20))) {
        // Only calls between threads are served (a worker may wait for an answer of this
        // thread); nothing else runs here, as the owner may be in its destructor.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        if (!warned && clock.elapsed() > 10000) {
            qWarning() << "Worker thread is still running after 10 s; waiting for it to stop.";
            warned = true;
        }
    }
}
