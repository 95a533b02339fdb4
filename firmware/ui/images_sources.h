// Pictures of the source and value pickers: the categories of the control assignment dialog
// and of the telemetry value picker, the four trim icons, the switch-point key and the large
// yes and no, the file lists' keys and rows, the scopes of a flight-mode dependent value and
// the fine-tuning editors' marks.
// Both generations draw them (Servos is each generation's own).
#pragma once

#include "ui/display.h"

namespace Images {
extern const Image LogSw, Gyro, Sequencer, StickSetup, Digitrim, Function, Voice, App, Servos;
extern const Image Fmode, Trim1, Trim2, Trim3, Trim4, SwitchPoint, System, Sensors, Timer;
extern const Image ConfirmBig, RejectBig;
extern const Image PlayButton, StopButton, Folder, File, Global, Single, FM_A, FM_B;
// The fine-tuning editors: single and double direction, the curve key, the output monitor's
// key, and the heads of the negative and positive side.
extern const Image SingleDir, DoubleDir, Curve, ServoDisplay, Inc, Dec;
// A flight mode's announcement: a sounding speaker and the note over the sound column.
extern const Image ReproOn, Note;
// Up and down behaviour of a logical switch: a step after a delay, or a ramp.
extern const Image DelayStepUp, DelayRampUp, DelayStepDown, DelayRampDown;
// The snap-roll directions and the throttle stick marker of the throttle-limit gauge.
extern const Image TopRight, DownRight, TopLeft, DownLeft, Arrow;
// The graphs' zoom keys.
extern const Image ZoomIn, ZoomOut;
// A row under its parent (16 x 14).
extern const Image TreeL;
// The start-up question's soft keys: start without logging, start and choose a model (26 x 26).
extern const Image DontSave, ModelSelect;
// The Lua console's key (an "i" in a ring) and the command link of the Tarvo line (a dial,
// the arrow towards a plug; 30 x 24) that opens it from the apps list.
extern const Image Info, CmdLinkTarvo;
}  // namespace Images
