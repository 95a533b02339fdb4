// Wizard pages that run a file worker. WorkerProgressPage owns the worker and stops it on
// cancel: Abort, the busy cursor and Cancel off while it waits for the worker's thread.
// LoggedProgressPage adds the progress bar with its details log, the close question, the
// worker's item errors answered through the prompt, and the end of a task.
#pragma once

#include "transmitter/fileworker.h"

#include <QWizardPage>

class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class WorkerProgressPage : public QWizardPage
{
    Q_OBJECT
public:
    ~WorkerProgressPage() override;

public slots:
    void deleteWorker();

protected:
    explicit WorkerProgressPage(QWidget* parent);

    // Takes the worker; it is deleted when its thread has ended.
    void adoptWorker(AbstractFileWorker* taken);
    bool workerRunning() const;
    // Asks the worker to abort and, while its thread runs, waits for it with the busy cursor
    // and Cancel off. True when a running worker was stopped.
    bool abortWorker();
    // Asks the user about an item error: Retry and Ignore go to the worker. True for Abort,
    // which the caller carries out.
    bool answerItemError(const QString& message);

    AbstractFileWorker* worker = nullptr;

private:
    bool waiting = false;
    bool deleteAfterWait = false;
};

class LoggedProgressPage : public WorkerProgressPage
{
    Q_OBJECT
public:
    bool isComplete() const override { return complete; }

    QPlainTextEdit* logView() const { return log; }
    QProgressBar* progress() const { return progressBar; }

signals:
    void rejectRequest();
    void taskSuccessful();

protected:
    // The title, and the question asked when the page is closed while the task runs.
    LoggedProgressPage(const QString& title, const QString& cancelQuestion, QWidget* parent);

    // Connects the worker's progress, handled files and end to the page and starts it; the
    // wizard's reject follows the page's reject request.
    void startTask(AbstractFileWorker* taken);
    // A fatal error ends the wizard; an item error is asked about.
    void taskError(bool fatal, const QString& message);
    void taskFinished();
    void closeEvent(QCloseEvent* event) override;

    bool complete = false;

private:
    QMetaObject::Connection rejectConnection;
    QString cancelQuestion;
    QString showText;
    QString hideText;
    QProgressBar* progressBar;
    QPushButton* detailsButton;
    QPlainTextEdit* log;
};
