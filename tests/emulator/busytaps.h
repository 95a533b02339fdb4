// A machine made busy beside a window test, and a check that the taps a test gives an
// emulator's window reach its firmware as one focus move each.
#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "emulatorrun.h"

// As many spinning processes as the machine has cores, for the life of the object. Each also
// ends by itself once the test process is gone (however it ended) and after `maxSeconds`.
class BusyCores {
public:
  explicit BusyCores(int maxSeconds = 900) {
    const QString test = QString::number(QCoreApplication::applicationPid());
    for (int i = 0; i < QThread::idealThreadCount(); ++i) {
      auto spin = std::make_unique<QProcess>();
      spin->start("bash", {"-c", "while [ $SECONDS -lt $2 ] && kill -0 $1 2>/dev/null; do :; done", "busy", test,
                           QString::number(maxSeconds)});
      if (spin->waitForStarted(10000)) spinning_.push_back(std::move(spin));
    }
  }
  ~BusyCores() {
    for (auto& spin : spinning_) spin->kill();
    for (auto& spin : spinning_) spin->waitForFinished(10000);
  }
  int count() const { return int(spinning_.size()); }

private:
  std::vector<std::unique_ptr<QProcess>> spinning_;
};

// Taps Down `taps` times in the list that holds the focus, each tap followed until the
// firmware took it, and compares the focus moves with the taps: a tap moves the focus once, one
// row on (`step` +1 or -1 through the rows, around the list's end), or leaves it where it stood
// when the firmware found a wrap too soon (the next tap then waits until it allows the wrap).
inline void expectOneMoveATap(Emulator& emu, int taps, int step) {
  const auto rowOf = [](const QByteArray& path) { return path.mid(path.lastIndexOf('.') + 1).toInt(); };
  const auto listOf = [](const QByteArray& path) { return path.left(std::max(0, int(path.lastIndexOf('.')))); };
  QByteArray focus = emu.focus();
  ASSERT_NE(focus, "-") << "nothing has the focus";
  std::vector<std::pair<int, int>> moves;  // the row before and after each move
  std::set<int> rows{rowOf(focus)};
  for (int tap = 1; tap <= taps; ++tap) {
    const qint64 changes = emu.focusChanges(), tooSoon = emu.wrapsTooSoon();
    ASSERT_TRUE(emu.keyOnce("Down")) << "tap " << tap;
    const qint64 moved = emu.focusChanges() - changes, found = emu.wrapsTooSoon() - tooSoon;
    const QByteArray now = emu.focus();
    if (moved == 0 && found == 1) {
      ASSERT_TRUE(emu.waitForRollover()) << "tap " << tap;
      continue;
    }
    ASSERT_EQ(moved, 1) << "tap " << tap << " moved the focus " << moved << " times, from " << focus.constData()
                        << " to " << now.constData();
    ASSERT_EQ(found, 0) << "tap " << tap << " both moved the focus and found a wrap too soon";
    ASSERT_EQ(listOf(now), listOf(focus)) << "tap " << tap << " took the focus from " << focus.constData()
                                          << " out of its list to " << now.constData();
    moves.emplace_back(rowOf(focus), rowOf(now));
    rows.insert(rowOf(now));
    focus = now;
  }
  // The rows the focus stood on, in their order: each move went to the next one.
  const std::vector<int> order(rows.begin(), rows.end());
  const int n = int(order.size());
  ASSERT_GT(n, 2) << "the focus never went through the list";
  for (const auto& [from, to] : moves) {
    const int at = int(std::find(order.begin(), order.end(), from) - order.begin());
    EXPECT_EQ(to, order[(at + step + n) % n]) << "a tap moved the focus from row " << from << " to row " << to;
  }
}
