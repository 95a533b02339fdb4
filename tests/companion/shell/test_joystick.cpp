// A game controller drives the channel values of the bus frames: an SDL virtual joystick is
// listed, chosen, moved and unplugged while the far end of a pty pair reads the frames.
#include "desktop/sdljoystick.h"
#include "devices/serialportwrapper.h"
#include "peerprocess.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTest>

#include <SDL.h>

#include <functional>

namespace {

bool joystickWaitFor(const std::function<bool()>& done, int ms) {
  QDeadlineTimer deadline(ms);
  while (!done() && !deadline.hasExpired()) QTest::qWait(10);
  return done();
}

TEST(CompanionJoystick, VirtualJoystickMovesTheChannelBytes) {
  ASSERT_EQ(SDL_Init(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
  const bool noOtherJoystick = SDL_NumJoysticks() == 0;
  PtyPair pty;
  ASSERT_TRUE(startPtyPair(pty));
  QSerialPort far;
  far.setPortName(pty.peer);
  ASSERT_TRUE(far.open(QIODevice::ReadWrite));

  SerialPortWrapper wrapper;
  QSignalSpy detected(&wrapper, &SerialPortWrapper::detectedJoysticks);
  QSignalSpy updated(&wrapper, &SerialPortWrapper::joystickUpdated);
  if (noOtherJoystick) {
    // Nothing attached and nothing chosen: one "Not connected" entry.
    wrapper.detectJoysticks();
    const JoystickVector none = detected.last().first().value<JoystickVector>();
    ASSERT_EQ(none.size(), 1);
    EXPECT_EQ(none[0].index, -1);
    EXPECT_EQ(none[0].name, QStringLiteral("Not connected ()"));
  }

  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 3, 2, 1);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* stick = SDL_JoystickOpen(index);
  ASSERT_NE(stick, nullptr);
  SDL_JoystickSetVirtualAxis(stick, 0, -32768);
  SDL_JoystickSetVirtualAxis(stick, 1, 0);
  SDL_JoystickSetVirtualAxis(stick, 2, 32767);

  wrapper.detectJoysticks();
  const JoystickVector found = detected.last().first().value<JoystickVector>();
  const Joystick* virtualStick = nullptr;
  for (const Joystick& j : found)
    if (j.index == index) virtualStick = &j;
  ASSERT_NE(virtualStick, nullptr);
  EXPECT_EQ(virtualStick->numAxes, 3);
  EXPECT_EQ(virtualStick->numButtons, 2);
  EXPECT_EQ(virtualStick->numHats, 1);
  EXPECT_EQ(virtualStick->axes.keys(), (QList<unsigned char>{0, 1, 2}));
  const QString guid = virtualStick->guid;
  ASSERT_FALSE(guid.isEmpty());
  EXPECT_EQ(found.last().index, -1);  // nothing chosen yet: the placeholder follows

  wrapper.setJoystick(guid);
  ASSERT_NE(wrapper.getJoystick()->current.handle, nullptr);
  wrapper.setSerialPort(pty.link);
  wrapper.start();

  // Eight values: the three axes scaled around 12000, the missing five centred.
  const QByteArray still = QByteArray::fromHex("3E0118003110401FE02E803EE02EE02EE02EE02EE02E");
  QByteArray received;
  ASSERT_TRUE(joystickWaitFor(
      [&] {
        received += far.readAll();
        return received.contains(still);
      },
      5000))
      << received.toHex(' ').constData();
  ASSERT_FALSE(updated.isEmpty());
  EXPECT_EQ(updated.last().first().value<JoystickAxisMap>().value(2), 32767);

  // The middle axis moves to half travel: 14000.
  SDL_JoystickSetVirtualAxis(stick, 1, 16384);
  const QByteArray moved = QByteArray::fromHex("3110401FB036803E");
  received.clear();
  ASSERT_TRUE(joystickWaitFor(
      [&] {
        received += far.readAll();
        return received.contains(moved);
      },
      5000));

  // Unplugged and listed again: the choice is shown as missing; plugged in again, it is
  // picked up by the reconnect attempts within about four seconds.
  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(index);
  wrapper.detectJoysticks();
  const JoystickVector missing = detected.last().first().value<JoystickVector>();
  ASSERT_FALSE(missing.isEmpty());
  EXPECT_EQ(missing.last().index, -1);
  EXPECT_EQ(missing.last().guid, guid);
  EXPECT_EQ(missing.last().name, QStringLiteral("Not connected (%1)").arg(guid));
  EXPECT_EQ(wrapper.getJoystick()->current.handle, nullptr);
  received.clear();
  EXPECT_TRUE(joystickWaitFor(
      [&] {
        received += far.readAll();
        return received.contains(QByteArray::fromHex("3E010C003104E02EE02E"));
      },
      2000));  // without a joystick the frame carries two centred values

  const int again = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 3, 2, 1);
  ASSERT_GE(again, 0);
  EXPECT_TRUE(joystickWaitFor([&] { return wrapper.getJoystick()->current.handle != nullptr; }, 9000));
  SDL_JoystickDetachVirtual(again);
}

}  // namespace
