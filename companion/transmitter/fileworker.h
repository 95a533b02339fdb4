// Base of the long transmitter tasks (backup, restore, log copying): each worker runs on a
// thread of its own, reports progress and handled files, and after an error waits for the
// page's decision (abort, retry the item, continue with the next one).
#pragma once

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <utility>

class QWidget;
class QWizardPage;

class AbstractFileWorker : public QObject
{
    Q_OBJECT
public:
    // What the page answered to the last error or request.
    enum Decision { NoDecision = 0, AbortDecision, RetryDecision, ContinueDecision };

    AbstractFileWorker();
    ~AbstractFileWorker() override;

    QThread* getThread() { return &workerThread; }
    // Waits for the worker's thread to end. The task is asked to stop only by Abort; calls
    // from other threads are still served while waiting, so a worker that waits for an answer
    // of this thread is not left hanging.
    void waitForFinished();
    bool isAbortRequested() const { return abortRequested.load(); }

signals:
    void processedFile(QString file);
    void progressChanged(int percent);
    void finished();

public slots:
    void doWork();
    void start();
    void Abort();
    void Retry();
    void Continue();

protected:
    virtual void startWorker() = 0;
    // Every subclass calls this first in its destructor: its members must outlive the task.
    void stopBeforeDestruction();
    // Blocks the worker thread until the page decides. A decision that arrived before the
    // wait began is kept and taken at once. Retry steps itemIndex back by one.
    Decision waitForDecision();

    std::atomic<bool> abortRequested{false};
    int itemIndex = -1;

private:
    void decide(Decision decision);

    QThread workerThread;
    QMutex decisionMutex;
    QWaitCondition decisionMade;
    Decision pendingDecision = NoDecision;
};

// A task of the transmitter wizard: its run of pages and the texts of its button.
class TransmitterPages
{
public:
    virtual ~TransmitterPages() = default;
    virtual int firstPage() const = 0;
    virtual int lastPage() const = 0;
    virtual QList<QWizardPage*> createPages(QWidget* parent) = 0;
    virtual QString getIntent() const = 0;
    virtual QString getDescription() const = 0;
};

// A task whose pages are numbered from 0, with its button texts.
class TransmitterPageSet : public TransmitterPages
{
public:
    TransmitterPageSet(QString intentText, QString descriptionText, int last)
        : intent(std::move(intentText)), description(std::move(descriptionText)), last(last)
    {
    }
    int firstPage() const override { return 0; }
    int lastPage() const override { return last; }
    QString getIntent() const override { return intent; }
    QString getDescription() const override { return description; }

private:
    QString intent;
    QString description;
    int last;
};
