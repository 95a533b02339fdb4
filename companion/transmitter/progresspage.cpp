/*
 * Runs a file worker from a wizard page and turns its signals into progress, log lines, questions
 * and the wizard's next step. The base page owns the worker from its adoption on and puts off
 * deleting it while a wait inside it is still going on. The logged page starts a task, answers its
 * errors and handles its end. Its complete flag is set on success, on a fatal error and on a
 * chosen abort; from then on closing asks no question and a late finished signal changes nothing.
 */
#include "transmitter/progresspage.h"

#include "transmitter/wizardprompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWizard>

WorkerProgressPage::WorkerProgressPage(QWidget* parent) : QWizardPage(parent) {}

WorkerProgressPage::~WorkerProgressPage()
{
    if (worker == nullptr)
        return;
    // The worker stops below while this page is half destroyed: none of its calls may reach
    // the page any more (a blocked call is released when its event is dropped).
    disconnect(worker, nullptr, this, nullptr);
    disconnect(worker->getThread(), nullptr, this, nullptr);
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    delete worker;
    worker = nullptr;
}

void WorkerProgressPage::adoptWorker(AbstractFileWorker* taken)
{
    worker = taken;
    // The thread emits finished from its own side; queuing the call makes the deletion run on the
    // page's thread, through its event loop.
    connect(worker->getThread(), &QThread::finished, this, &WorkerProgressPage::deleteWorker, Qt::QueuedConnection);
}

void WorkerProgressPage::deleteWorker()
{
    // While abortWorker waits inside the worker, it deletes the worker when the wait is over.
    if (waiting) {
        deleteAfterWait = true;
        return;
    }
    delete worker;
    worker = nullptr;
}

bool WorkerProgressPage::workerRunning() const
{
    return worker != nullptr && worker->getThread()->isRunning();
}

bool WorkerProgressPage::abortWorker()
{
    if (worker == nullptr)
        return false;
    worker->Abort();
    if (!worker->getThread()->isRunning())
        return false;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    if (QWizard* w = wizard())
        w->button(QWizard::CancelButton)->setEnabled(false);
    waiting = true;
    worker->waitForFinished();
    waiting = false;
    QApplication::restoreOverrideCursor();
    // The thread's end may have been delivered during the wait or may still be queued. In the
    // second case deleteWorker runs later from the event loop, and worker stays set until then.
    if (deleteAfterWait) {
        deleteAfterWait = false;
        deleteWorker();
    }
    return true;
}

bool WorkerProgressPage::answerItemError(const QString& message)
{
    if (worker == nullptr)
        return false;
    const QMessageBox::StandardButton answer = WizardPrompt::fileError(this, message);
    // While the question was open the worker may have been stopped and deleted.
    if (worker == nullptr)
        return answer == QMessageBox::Abort;
    switch (answer) {
    case QMessageBox::Retry:
        // Retry makes the worker's wait step itemIndex back by one, so a failure at item 4 leaves
        // it at 3; Continue leaves it unchanged.
        worker->Retry();
        return false;
    case QMessageBox::Ignore:
        worker->Continue();
        return false;
    case QMessageBox::Abort:
        return true;
    default:
        return false;
    }
}

LoggedProgressPage::LoggedProgressPage(const QString& title, const QString& question, QWidget* parent)
    : WorkerProgressPage(parent), cancelQuestion(question), showText(tr("Show details")), hideText(tr("Hide details")),
      progressBar(new QProgressBar(this)), detailsButton(new QPushButton(showText, this)), log(new QPlainTextEdit(this))
{
    setTitle(title);
    log->setReadOnly(true);
    log->hide();
    connect(detailsButton, &QPushButton::clicked, this, [this] {
        log->setVisible(!log->isVisible());
        detailsButton->setText(log->isVisible() ? hideText : showText);
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(progressBar);
    auto* row = new QHBoxLayout();
    row->addWidget(detailsButton);
    row->addStretch();
    layout->addLayout(row);
    layout->addWidget(log);
    layout->addStretch();
}

void LoggedProgressPage::startTask(AbstractFileWorker* taken)
{
    // The worker's end of the task closes the wizard, never under one of its boxes.
    disconnect(rejectConnection);
    if (QWizard* w = wizard())
        rejectConnection = connect(this, &LoggedProgressPage::rejectRequest, w, [w] { WizardPrompt::rejectWhenFree(w); });
    complete = false;
    adoptWorker(taken);
    connect(worker, &AbstractFileWorker::progressChanged, progressBar, &QProgressBar::setValue);
    connect(worker, &AbstractFileWorker::processedFile, log, &QPlainTextEdit::appendPlainText);
    connect(worker, &AbstractFileWorker::finished, this, &LoggedProgressPage::taskFinished);
    // Started last, so that the connections above are in place before the first signal can come.
    worker->start();
}

void LoggedProgressPage::taskError(bool fatal, const QString& message)
{
    if (fatal) {
        // Set before the box opens, so that a finished signal arriving while it is shown does not
        // report success or move to the next page.
        complete = true;
        WizardPrompt::critical(this, tr("Error"), message);
        emit rejectRequest();
        return;
    }
    if (answerItemError(message)) {
        if (worker != nullptr)
            worker->Abort();
        complete = true;
        emit rejectRequest();
    }
}

void LoggedProgressPage::taskFinished()
{
    if (complete || wizard() == nullptr)
        return;
    complete = true;
    log->appendPlainText(QStringLiteral("\n%1").arg(tr("Finished.")));
    wizard()->button(QWizard::CancelButton)->setEnabled(false);
    emit completeChanged();
    emit taskSuccessful();
    // An open log keeps the page in view, so the user can read it and move on by hand.
    if (!log->isVisible())
        wizard()->next();
}

void LoggedProgressPage::closeEvent(QCloseEvent* event)
{
    if (!complete
        && !WizardPrompt::confirmCancel(this, cancelQuestion, &LoggedProgressPage::rejectRequest,
                                        &LoggedProgressPage::taskSuccessful)) {
        event->ignore();
        return;
    }
    // The line is written before abortWorker, which blocks until the thread has ended. After a
    // chosen abort complete is already true, so a worker still running is stopped here without a
    // question.
    if (workerRunning())
        log->appendPlainText(QStringLiteral("\n%1").arg(tr("Canceled.")));
    abortWorker();
    event->accept();
}
