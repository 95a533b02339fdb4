// marlet-sim's firmware thread: the transmitter's main program.
#pragma once

#include <QThread>

class MyThread : public QThread {
  Q_OBJECT
public:
  MyThread() = default;

protected:
  void run() override;
};
