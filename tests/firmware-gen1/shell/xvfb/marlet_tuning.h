// The fine-tuning window tests' steps, shared by their files: the seeded flight model started,
// keys that wait for their answer on the screen, and switching off as a user does.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

class Emulator;

namespace marlet_tuning {

// The area once the firmware's screen has come to rest and the window shows it.
QImage atRest(Emulator& emu, const QRect& area);
// A key whose answer shows in the area (a failure is added when nothing changes).
bool key(Emulator& emu, const QRect& area, const char* name);
// The flight model started; the screen below the status bar (invalid when it did not come up).
// `seedOption`: tuning_model.py's option of its seed (none when empty).
QRect start(Emulator& emu, const QString& seedOption = QString());
// The window's close button, then F5 on the question; true once the emulator has ended.
bool switchOff(Emulator& emu, const QRect& below);

}  // namespace marlet_tuning
