// SIGTERM and SIGINT as a Qt signal: the handler only writes a byte into a socket pair, and a
// socket notifier on the GUI thread turns it into `requested`. One bridge at a time; it puts
// the default handlers back when it is destroyed.
#pragma once

#include <QObject>

class QSocketNotifier;

class SignalBridge : public QObject {
  Q_OBJECT
public:
  explicit SignalBridge(QObject* parent = nullptr);
  ~SignalBridge() override;
  // False when the socket pair or the handlers could not be set up.
  bool installed() const { return installed_; }

signals:
  // Once for every signal that arrived.
  void requested();

private:
  void readPending();
  QSocketNotifier* notifier_ = nullptr;
  bool installed_ = false;
};
