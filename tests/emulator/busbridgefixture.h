// The bus bridge's test fixture: a fresh bridge, settings and device layer for each test, its
// debug lines collected, a socat pty pair and a Python device peer on demand.
#pragma once

#include <functional>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "devices/devices.h"
#include "devicesimulate.h"
#include "ptypair.h"
#include "model/model.h"
#include "runtime/config.h"
#include "serialparameters.h"

inline const QString kBusPeer = QStringLiteral(KORVAN_EMULATOR_TEST_DATA "/buspeer.py");

inline std::mutex busDebugMutex;
inline std::vector<std::string> busDebugLines;

inline void collectBusDebug(QtMsgType, const QMessageLogContext&, const QString& text) {
  std::lock_guard<std::mutex> lock(busDebugMutex);
  busDebugLines.push_back(text.toStdString());
}

inline int countBusDebug(const std::string& prefix) {
  std::lock_guard<std::mutex> lock(busDebugMutex);
  int n = 0;
  for (const std::string& l : busDebugLines)
    if (l.rfind(prefix, 0) == 0) ++n;
  return n;
}

inline QByteArray hexOf(const uint8_t* p, int n) { return QByteArray(reinterpret_cast<const char*>(p), n).toHex(); }

class BusBridgeFixture : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    oldCwd_ = QDir::currentPath();
    QDir::setCurrent(dir_.path());
    QCoreApplication::setApplicationName(QStringLiteral("test_busbridge"));
    QSettings(QStringLiteral("Korvan model"), QCoreApplication::applicationName()).clear();
    deviceSettings.resetAll();
    config.reset();
    {
      std::lock_guard<std::mutex> lock(busDebugMutex);
      busDebugLines.clear();
    }
    oldHandler_ = qInstallMessageHandler(collectBusDebug);
  }
  void TearDown() override {
    qInstallMessageHandler(oldHandler_);
    while (zeta_log_is_open()) zeta_log_finish();
    bridge_.reset();
    pty_.stop();
    QSettings(QStringLiteral("Korvan model"), QCoreApplication::applicationName()).clear();
    deviceSettings.resetAll();
    config.reset();
    QDir::setCurrent(oldCwd_);
  }

  // socat's two ends: the bridge opens portA_, the peer portB_.
  bool startPtyPair() {
    if (!pty_.start()) return false;
    portA_ = pty_.link;
    portB_ = pty_.peer;
    return true;
  }

  // The peer runs until peerResult() stops it, however long the ticks take on a loaded machine.
  void startPeer(const char* id, const QStringList& extra = {}) {
    peer_.start(KORVAN_TEST_PYTHON, QStringList{kBusPeer, "peer", portB_, "600", id, "stop"} + extra);
    ASSERT_TRUE(peer_.waitForStarted(5000));
    // The peer says when its end is open (python3 may take long to start on a loaded machine).
    ASSERT_EQ(peerLine(peer_, 120000), QByteArray("ready"));
  }

  // The peer's report. `frames`: the channel frames the bridge wrote to it (a tick with the
  // port open writes one), all of which the peer reads before it reports; without it the peer
  // stops once the line has been quiet for a moment.
  QJsonObject peerResult(int frames = -1) {
    peer_.write(frames < 0 ? QByteArray("stop\n") : "stop " + QByteArray::number(frames) + "\n");
    EXPECT_TRUE(processEnded(peer_, 120000));
    // The report is the peer's last line (a register peer tells its stores before it).
    const QByteArray out = peer_.readAllStandardOutput().trimmed();
    return QJsonDocument::fromJson(out.mid(out.lastIndexOf('\n') + 1)).object();
  }

  // Runs firmware ticks of 20 ms on this thread; model is the device-command update of the tick.
  int runTicks(int n, bool modelUpdate = false) {
    for (int i = 0; i < n; ++i) {
      if (modelUpdate) config.getModel()->updateDeviceRequests();
      bridge_->run(20);
      ++ticks_;
      QThread::msleep(20);
    }
    return n;
  }

  // Ticks until done() holds, at least `least` of them. The peer is a separate process: on
  // a loaded machine its answers may need many more ticks than on a quiet one.
  int runTicksUntil(const std::function<bool()>& done, int least, int most = 6000) {
    int n = 0;
    while (n < least || (!done() && n < most)) n += runTicks(1);
    return n;
  }

  QTemporaryDir dir_;
  QString oldCwd_;
  QString portA_, portB_;
  PtyPair pty_;
  QProcess peer_;
  std::unique_ptr<DeviceSimulate> bridge_{new DeviceSimulate()};
  QtMessageHandler oldHandler_ = nullptr;
  int ticks_ = 0;  // ticks run so far
};
