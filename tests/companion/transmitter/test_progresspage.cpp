// The pages that run a file worker: closing one while its worker runs asks first, then stops
// the worker with the busy cursor and Cancel off, and a page that goes away takes its
// running worker down with it.
#include "cardsupport.h"

#include "transmitter/progresspage.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWizard>

#include <atomic>

namespace {

// Runs until it is told to abort; then counts how often the page asked.
class EndlessWorker : public AbstractFileWorker
{
public:
    ~EndlessWorker() override { stopBeforeDestruction(); }
    std::atomic<bool> running{false};
    static std::atomic<int> alive;
    EndlessWorker() { ++alive; }

protected:
    void startWorker() override
    {
        running = true;
        while (!abortRequested)
            QThread::msleep(2);
        running = false;
    }
};
std::atomic<int> EndlessWorker::alive{0};

class EndlessPage : public LoggedProgressPage
{
public:
    explicit EndlessPage(QWidget* parent) : LoggedProgressPage(QStringLiteral("Task"), QStringLiteral("Stop it?"), parent) {}
    EndlessWorker* start()
    {
        auto* w = new EndlessWorker;
        QObject::connect(w, &QObject::destroyed, [] { --EndlessWorker::alive; });
        startTask(w);
        return w;
    }
    AbstractFileWorker* current() const { return worker; }
    using LoggedProgressPage::taskError;
};

bool waitRunning(EndlessWorker* worker)
{
    return QTest::qWaitFor([worker] { return worker->running.load(); }, 30000);
}

TEST(ProgressPage, ClosingAsksThenStopsTheWorkerWithCancelOff)
{
    ModalDriver driver;
    QWizard wizard;
    auto* page = new EndlessPage(&wizard);
    wizard.addPage(page);
    wizard.show();
    EndlessWorker* worker = page->start();
    ASSERT_TRUE(waitRunning(worker));

    // No: the task goes on.
    driver.onBox([](QMessageBox* box) { box->button(QMessageBox::No)->click(); });
    EXPECT_FALSE(page->close());
    EXPECT_TRUE(worker->getThread()->isRunning());
    EXPECT_TRUE(wizard.button(QWizard::CancelButton)->isEnabled());
    ASSERT_EQ(driver.boxes.size(), 1);
    EXPECT_EQ(driver.boxes.first().text, QStringLiteral("Stop it?"));

    // Yes: stopped and waited for; Cancel stays off, no busy cursor is left behind.
    driver.onBox([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    EXPECT_TRUE(page->close());
    EXPECT_FALSE(page->current() != nullptr && page->current()->getThread()->isRunning());
    EXPECT_FALSE(wizard.button(QWizard::CancelButton)->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(page->logView()->toPlainText().contains(QStringLiteral("Canceled.")));
    // The worker is deleted once its thread's end has been handled.
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->current() == nullptr; }, 30000));
    EXPECT_EQ(EndlessWorker::alive.load(), 0);
}

TEST(ProgressPage, APageThatGoesAwayStopsItsRunningWorker)
{
    ModalDriver driver;
    QPointer<QWizard> wizard = new QWizard;
    auto* page = new EndlessPage(wizard);
    wizard->addPage(page);
    EndlessWorker* worker = page->start();
    ASSERT_TRUE(waitRunning(worker));
    delete wizard;
    EXPECT_EQ(EndlessWorker::alive.load(), 0);
    EXPECT_TRUE(driver.boxes.isEmpty());
}

// The worker fails for good while the question about a file is open: its error box is answered,
// then the question, and the wizard goes only after them (it deletes itself on close).
TEST(ProgressPage, AFatalErrorUnderAFileQuestionEndsTheWizardAfterIt)
{
    ModalDriver driver;
    QPointer<QWizard> wizard = new QWizard;
    wizard->setAttribute(Qt::WA_DeleteOnClose);
    auto* page = new EndlessPage(wizard);
    wizard->addPage(page);
    wizard->show();
    EndlessWorker* worker = page->start();
    ASSERT_TRUE(waitRunning(worker));

    const QString fatal = QStringLiteral("The card is gone.");
    bool failed = false;
    driver.hold([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr || box->text() != QStringLiteral("Cannot write Model/a.jsn"))
            return false;
        if (!failed) {
            failed = true;
            QTimer::singleShot(0, page, [page, fatal] { page->taskError(true, fatal); });
        }
        for (const ModalDriver::Box& b : driver.boxes)
            if (b.text == fatal)
                return false;
        return true;
    });
    QTimer::singleShot(0, page, [page] { page->taskError(false, QStringLiteral("Cannot write Model/a.jsn")); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard.isNull(); }, 30000));
    ASSERT_EQ(driver.boxes.size(), 2);
    EXPECT_EQ(driver.boxes.first().text, fatal);
    EXPECT_EQ(EndlessWorker::alive.load(), 0);
}

}  // namespace
