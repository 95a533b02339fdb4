// The X-Plane 10 link: four control values sent every firmware tick as two "DATA" records over
// UDP, X-Plane's own "DATA" output received and checked on a second port. Used by the bus bridge
// on the firmware thread only, polled without an event loop.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>

class QUdpSocket;

class XSim : public QObject {
  Q_OBJECT
public:
  static constexpr int kDatagramSize = 41;
  static constexpr int kHeaderSize = 5;
  static constexpr int kRecordSize = 36;
  static constexpr float kUnchanged = -999.0f;
  // Longest wait for the two datagrams to leave on one tick.
  static constexpr int kSendWaitMs = 5;
  // The "data received" flag falls after this long without a datagram.
  static constexpr qint64 kReceiveTimeoutMs = 8000;

  XSim(const QString& address, int receivePort, int sendPort, bool enabled);
  ~XSim() override;

  void setActuators(float aileron, float elevator, float rudder, float throttle);
  void updateSim();
  bool setupProcess();
  void receiveUpdate();
  void processUpdate(const QByteArray& datagram);
  void transmitUpdate();

  // One "DATA" datagram: record index and eight values.
  static QByteArray buildRecord(qint32 index, const float (&values)[8]);

  bool isEnabled() const { return enabled_; }
  // True while datagrams keep arriving (one within the last 8 s).
  bool isReceiving() const;
  // Datagrams accepted since the start.
  int acceptedCount() const { return accepted_; }

private:
  QString address_;
  int receivePort_;
  int sendPort_;
  bool enabled_;
  QUdpSocket* receiveSocket_ = nullptr;
  QUdpSocket* sendSocket_ = nullptr;
  float actuators_[4] = {0, 0, 0, 0};
  QElapsedTimer sendTimer_;
  QElapsedTimer lastReceived_;
  int accepted_ = 0;
};
