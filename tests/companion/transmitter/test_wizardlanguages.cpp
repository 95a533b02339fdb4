// The transmitter wizard in each language the program ships: its first page and the first
// pages of every task read in the language and whole.
#include "wizardsupport.h"

#include "../languagecheck.h"

#include <QCommandLinkButton>
#include <QPointer>
#include <QTest>

#include <iterator>

#include <memory>

namespace {

class WizardLanguages : public txtest::LibraryFixture, public ::testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        language = std::make_unique<langcheck::InstalledLanguage>();
        ASSERT_TRUE(language->install(QString::fromLatin1(GetParam())));
        LibraryFixture::SetUp();
        ASSERT_FALSE(card.addModel(QStringLiteral("Skylark")).isEmpty());
        driver = std::make_unique<ModalDriver>();
    }
    void TearDown() override
    {
        driver.reset();
        LibraryFixture::TearDown();
        language.reset();
    }

    txtest::Card card;
    std::unique_ptr<langcheck::InstalledLanguage> language;
    std::unique_ptr<ModalDriver> driver;
};

TEST_P(WizardLanguages, TheFirstPagesOfEveryTaskReadWholeInTheLanguage)
{
    // How many times Next is pressed after a task's button, to the page before the task's work.
    const struct
    {
        const char* task;
        int nexts;
    } tasks[] = {{"backup", 2}, {"view backups", 0}, {"recover", 1}, {"log sync", 0}, {"update", 0}, {"apps", 0}};
    const QString keep = qEnvironmentVariable("KORVAN_KEEP_SHOTS");
    for (int k = 0; k < int(std::size(tasks)); ++k) {
        SCOPED_TRACE(tasks[k].task);
        auto* wizard = new TransmitterWizard(txtest::transmitterAt(card.root));
        QPointer<TransmitterWizard> alive = wizard;
        wizard->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(wizard));
        const QList<QCommandLinkButton*> buttons = wizard->page(1)->findChildren<QCommandLinkButton*>();
        ASSERT_EQ(buttons.size(), int(std::size(tasks)));
        const auto look = [&](const QString& step) {
            QCoreApplication::processEvents();
            SCOPED_TRACE(step.toStdString());
            // The task buttons' words are made with the first wizard of the process and kept:
            // a test program that made one in another language before shows those.
            QSet<const QWidget*> taskButtons;
            for (QCommandLinkButton* b : buttons)
                taskButtons << b;
            const langcheck::Finding found = langcheck::inspect(wizard, language->english, taskButtons);
            EXPECT_TRUE(found.english.isEmpty()) << "English left:\n  " << found.english.join(QStringLiteral("\n  ")).toStdString();
            EXPECT_TRUE(found.cut.isEmpty()) << "not shown whole:\n  " << found.cut.join(QStringLiteral("\n  ")).toStdString();
            if (!keep.isEmpty())
                wizard->grab().save(QStringLiteral("%1/wizard-%2-%3.png").arg(keep, QLatin1String(GetParam()), step));
        };
        if (k == 0)
            look(QStringLiteral("intro"));
        buttons.at(k)->click();
        look(QStringLiteral("%1-0").arg(k));
        for (int n = 1; n <= tasks[k].nexts; ++n) {
            txtest::press(*wizard, QWizard::NextButton);
            look(QStringLiteral("%1-%2").arg(k).arg(n));
        }
        wizard->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (alive)
            delete wizard;
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, WizardLanguages, ::testing::Values("de", "fr", "cs", "it"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
