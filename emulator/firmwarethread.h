// The firmware thread: the transmitter's main program, the boot form and then the main screen
// until the transmitter turns off.
#pragma once

#include <QThread>
#include <memory>

class FormManager;

// The SDRAM pool and the font engine, set up once per process on the calling (GUI) thread
// before any drawing: FreeType keeps its state in the pool for the life of the process.
void prepareFirmwareMemory();

class MyThread : public QThread {
  Q_OBJECT
public:
  MyThread();
  ~MyThread() override;

protected:
  void run() override;

private:
  // The firmware's backlight driver. Its class is named Display, as X11's display type is,
  // so only this thread's source sees it.
  struct Backlight;
  std::unique_ptr<Backlight> display_;
  FormManager* manager_ = nullptr;
};
