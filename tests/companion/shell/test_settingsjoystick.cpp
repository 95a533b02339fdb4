// The settings dialog's joystick box: an SDL virtual joystick is listed, chosen and moved
// while the dialog's axis bars follow it through the serial link's thread.
#include "desktop/sdljoystick.h"
#include "devices/serialportwrapper.h"
#include "shell/config.h"
#include "shell/dialogconfig.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <SDL.h>

namespace {

class SettingsJoystickTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        ASSERT_TRUE(home.isValid());
        savedHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
        Config::resetInstance();
    }
    void TearDown() override
    {
        if (stick != nullptr)
            SDL_JoystickClose(stick);
        if (index >= 0)
            SDL_JoystickDetachVirtual(index);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Config::resetInstance();
        qputenv("XDG_DATA_HOME", savedHome);
    }

    // A controller of twelve axes with distinct positions.
    void attachStick()
    {
        index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 12, 1, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        stick = SDL_JoystickOpen(index);
        ASSERT_NE(stick, nullptr);
        for (int axis = 0; axis < 12; ++axis)
            SDL_JoystickSetVirtualAxis(stick, axis, Sint16(-30000 + axis * 5000));
    }

    // The entry of the virtual controller once the serial link has listed the controllers.
    static int stickEntry(QComboBox* box)
    {
        for (int i = 0; i < box->count(); ++i)
            if (box->itemText(i).endsWith(QStringLiteral("\tAxes: 12")))
                return i;
        return -1;
    }

    static int shownBars(DialogConfig* dialog)
    {
        int shown = 0;
        for (int i = 0; i < DialogConfig::kAxisBars; ++i)
            shown += dialog->axisBar(i)->isVisibleTo(dialog) ? 1 : 0;
        return shown;
    }

    QTemporaryDir home;
    QByteArray savedHome;
    int index = -1;
    SDL_Joystick* stick = nullptr;
};

TEST_F(SettingsJoystickTest, BarsFollowTheChosenJoystickAndCancelRestoresTheChoice)
{
    attachStick();
    Config* config = Config::getInstance();
    config->joystickGuid = QStringLiteral("0");
    auto* dialog = new DialogConfig(nullptr);
    QComboBox* box = dialog->joystickBox();
    EXPECT_EQ(shownBars(dialog), 0);
    for (int i = 0; i < DialogConfig::kAxisBars; ++i) {
        EXPECT_EQ(dialog->axisBar(i)->minimum(), -32768);
        EXPECT_EQ(dialog->axisBar(i)->maximum(), 32767);
        EXPECT_EQ(dialog->axisBar(i)->orientation(), Qt::Vertical);
    }

    // The list arrives from the serial link: "None" first, then the controllers.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stickEntry(box) > 0; }, 30000));
    EXPECT_EQ(box->itemText(0), QStringLiteral("None"));
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_EQ(config->joystickGuid, QStringLiteral("0"));

    // Chosen: eight bars for twelve axes, filled from the controller's positions.
    const int entry = stickEntry(box);
    const QString guid = box->itemData(entry).toString();
    ASSERT_FALSE(guid.isEmpty());
    box->setCurrentIndex(entry);
    EXPECT_EQ(shownBars(dialog), 8);
    EXPECT_EQ(config->joystickGuid, guid);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->axisBar(7)->value() == 5000; }, 30000));
    EXPECT_EQ(dialog->axisBar(0)->value(), -30000);
    EXPECT_EQ(dialog->axisBar(3)->value(), -15000);

    // A moved axis moves its bar.
    SDL_JoystickSetVirtualAxis(stick, 2, 12345);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->axisBar(2)->value() == 12345; }, 30000));

    // "None" hides the bars and chooses no controller.
    box->setCurrentIndex(0);
    EXPECT_EQ(shownBars(dialog), 0);
    EXPECT_EQ(config->joystickGuid, QStringLiteral("0"));

    // Cancel brings back the choice of the opening moment.
    box->setCurrentIndex(entry);
    EXPECT_EQ(config->joystickGuid, guid);
    dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(config->joystickGuid, QStringLiteral("0"));
    // The link lets the controller go in its own thread.
    EXPECT_TRUE(QTest::qWaitFor([&] { return config->serialPort->getJoystick()->current.handle == nullptr; }, 30000));
}

TEST_F(SettingsJoystickTest, TheSavedJoystickOpensTheListOnItsEntry)
{
    attachStick();
    Config* config = Config::getInstance();
    // Ask the serial link for the list once to learn the controller's GUID.
    QString guid;
    {
        auto* probe = new DialogConfig(nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return stickEntry(probe->joystickBox()) > 0; }, 30000));
        guid = probe->joystickBox()->itemData(stickEntry(probe->joystickBox())).toString();
        probe->close();
    }
    Config::setJoystick(guid);
    auto* dialog = new DialogConfig(nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stickEntry(dialog->joystickBox()) > 0; }, 30000));
    EXPECT_EQ(dialog->joystickBox()->currentIndex(), stickEntry(dialog->joystickBox()));
    EXPECT_EQ(shownBars(dialog), 8);
    EXPECT_EQ(config->joystickGuid, guid);
    dialog->close();

    // A saved controller that is not attached: the list opens on "None" and the choice stays.
    Config::setJoystick(QStringLiteral("0300deadbeef"));
    ASSERT_TRUE(settleSerialLink());
    auto* missing = new DialogConfig(nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stickEntry(missing->joystickBox()) > 0; }, 30000));
    EXPECT_EQ(missing->joystickBox()->currentIndex(), 0);
    EXPECT_EQ(shownBars(missing), 0);
    EXPECT_EQ(config->joystickGuid, QStringLiteral("0300deadbeef"));
    missing->close();
}

}  // namespace
