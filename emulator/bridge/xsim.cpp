/*
 * Exchanges UDP datagrams with the simulator, driven by repeated calls to updateSim. setActuators
 * merely stores four values; updateSim drains what has arrived and, when the send timer allows,
 * packs the latest stored values into two records. Values set between two sendings are therefore
 * overwritten, not queued. Received datagrams feed just the counter and the timer behind
 * isReceiving.
 */
#include "xsim.h"

#include <QDebug>
#include <QHostAddress>
#include <QUdpSocket>
#include <QtEndian>

#include <cstring>

XSim::XSim(const QString& address, int receivePort, int sendPort, bool enabled)
    : address_(address), receivePort_(receivePort), sendPort_(sendPort), enabled_(enabled) {
  sendTimer_.start();
}

XSim::~XSim() {
  delete receiveSocket_;
  delete sendSocket_;
}

void XSim::setActuators(float aileron, float elevator, float rudder, float throttle) {
  actuators_[0] = aileron;
  actuators_[1] = elevator;
  actuators_[2] = rudder;
  actuators_[3] = throttle;
}

bool XSim::setupProcess() {
  qDebug().noquote() << QStringLiteral("Please start X-Plane 10 manually, and make sure it is setup to output its ") +
                            QStringLiteral("data to host ") + address_ + QStringLiteral(" UDP port ") +
                            QString::number(receivePort_);
  return true;
}

void XSim::updateSim() {
  if (!enabled_) return;
  // The sockets are made on the first enabled call, not in the constructor, so they belong to the
  // thread that polls them. Both are created together, which is why one null check covers the
  // pair.
  if (!receiveSocket_) {
    receiveSocket_ = new QUdpSocket();
    sendSocket_ = new QUdpSocket();
    receiveSocket_->bind(QHostAddress(address_), quint16(receivePort_));
    setupProcess();
  }
  // A timeout of 0 polls without blocking the caller.
  receiveSocket_->waitForReadyRead(0);
  if (receiveSocket_->hasPendingDatagrams()) receiveUpdate();
  // One sending at most every 50 ms, counted from the last sending.
  if (sendTimer_.elapsed() > 49) {
    sendTimer_.restart();
    transmitUpdate();
  }
}

void XSim::receiveUpdate() {
  while (receiveSocket_->hasPendingDatagrams()) {
    const qint64 size = receiveSocket_->pendingDatagramSize();
    // An empty datagram still has to be read, since that takes it off the queue and lets the loop
    // move on.
    QByteArray datagram(size > 0 ? size : 0, '\0');
    const qint64 got = receiveSocket_->readDatagram(datagram.data(), datagram.size());
    if (got < 0) break;
    datagram.truncate(got);
    processUpdate(datagram);
  }
}

void XSim::processUpdate(const QByteArray& datagram) {
  if (!datagram.startsWith("DATA")) return;
  if (datagram.size() < kHeaderSize) return;
  const QByteArray records = datagram.mid(kHeaderSize);
  // After the 5 header bytes only whole 36-byte records are accepted: 77 bytes leave 72, two
  // records, while 76 leave 71 and are dropped.
  if (records.size() % kRecordSize != 0) {
    qDebug().noquote() << QStringLiteral("incorrect length of UDP packet: ") + QString::number(records.size());
    return;
  }
  // The records are checked for shape only: nothing in the emulator reads the simulator's state.
  ++accepted_;
  lastReceived_.start();
}

// The timer is invalid until the first datagram is accepted, and its elapsed time means nothing
// before then.
bool XSim::isReceiving() const { return lastReceived_.isValid() && lastReceived_.elapsed() <= kReceiveTimeoutMs; }

QByteArray XSim::buildRecord(qint32 index, const float (&values)[8]) {
  QByteArray out(kDatagramSize, '\0');
  char* p = out.data();
  std::memcpy(p, "DATA0", 5);
  // Layout: 5 header bytes, the index at 5 to 8, then eight floats from 9. The last one starts at
  // 9 + 4 * 7 = 37 and ends the 41 bytes.
  qToLittleEndian<qint32>(index, p + 5);
  for (int i = 0; i < 8; ++i) {
    quint32 bits;
    std::memcpy(&bits, &values[i], sizeof bits);
    qToLittleEndian<quint32>(bits, p + 9 + 4 * i);
  }
  return out;
}

void XSim::transmitUpdate() {
  const float u = kUnchanged;
  // Slot order differs from actuators_: elevator comes first, then aileron, and the rudder value
  // fills both slots 2 and 4.
  const float controls[8] = {actuators_[1], actuators_[0], actuators_[2], u, actuators_[2], u, u, u};
  // Negative values become 0, and so does NaN, because its comparison is false.
  const float t = actuators_[3] > 0 ? actuators_[3] : 0.0f;
  const float throttle[8] = {t, t, t, t, u, u, u, u};
  const QHostAddress host(address_);
  for (const QByteArray& datagram : {buildRecord(11, controls), buildRecord(25, throttle)}) {
    if (sendSocket_->writeDatagram(datagram, host, quint16(sendPort_)) < 0)
      qDebug().noquote() << QStringLiteral("Error sending UDP packet to XPlane: ") + sendSocket_->errorString() +
                                QStringLiteral("\n");
  }
  // Bounded: the firmware thread must not stall on a busy network.
  sendSocket_->waitForBytesWritten(kSendWaitMs);
}
