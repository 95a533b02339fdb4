// The new-model sequence typed into the real corvina-sim window: from the New Model form, a
// one-letter name, Aero, Next through every step, Yes to "Create and activate model?", and Ok
// on the servo set-up that follows; the question about pairing the receiver is left open.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QThread>

#include "emulatorrun.h"

inline void typeNewAeroplane(Emulator& emu, const char* tag) {
  emu.key("Return");  // the name box: text entry
  QThread::msleep(500);
  emu.key("Return");  // place the selected character
  emu.key("5");       // accept the name
  QThread::msleep(500);
  emu.key("Down");    // the type buttons
  emu.key("Return");
  emu.key("Return");  // Aero
  emu.shot((QByteArray(tag) + "_typed").constData());
  for (const char* step : {"images", "basic", "functions", "servos", "question"}) {
    emu.key("5");
    QThread::msleep(700);
    emu.shot((QByteArray(tag) + "_" + step).constData());
  }
  emu.key("5");  // Yes: the model is written and the servo set-up opens
  QThread::msleep(1500);
  emu.shot((QByteArray(tag) + "_servosetup").constData());
  emu.key("5");  // Ok on the servo set-up
  QThread::msleep(1500);
  emu.shot((QByteArray(tag) + "_done").constData());
}

// From the main screen: MENU, Model, New Model, the sequence above, and No to pairing the
// receiver. The new model is then the current one.
inline void newAeroplaneFromMenu(Emulator& emu, const char* tag) {
  emu.key("space");
  QThread::msleep(1500);
  emu.key("Return");
  QThread::msleep(1000);
  emu.key("Up");
  emu.key("Return");
  QThread::msleep(1000);
  typeNewAeroplane(emu, tag);
  emu.key("1");
  QThread::msleep(1500);
}

// The current model's file name as "./Config.jsn" names it (python3 reads it).
inline QString currentModelFile(const QString& config) {
  QProcess py;
  py.start("python3", {"-c", "import json, sys\nprint(json.load(open(sys.argv[1])).get('model-File', ''))", config});
  py.waitForFinished(15000);
  return QString::fromUtf8(py.readAllStandardOutput()).trimmed();
}
