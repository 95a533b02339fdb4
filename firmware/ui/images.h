// Pictures compiled into the program (Image records of the drawing surface), and the table
// that finds the common ones by name.
#pragma once

#include "ui/display.h"

namespace Images {
extern const Image ReproOn, ReproOff, ButtonLeft, ButtonRight, ButtonUp, ButtonDown;
extern const Image ConfirmSmall, EditIcon, ConfirmBig, ListBig, RejectSmall, WaitSmall;
extern const Image RejectBig, ListIcon, ModelGeneral, ModelGeneralSorel, ModelAircraft;
extern const Image ModelHeli, ModelCopter, ServoDisplay, PlayButton, StopButton, Inc, Dec;
extern const Image Note, Folder, Global, Single, Rec, StopSmall, Refresh, Options, Add;
extern const Image Delete, Graph, GraphSmall, Forward, Backward, Key, File;
extern const Image Timer, Backspace, Download, Browser, Help;
// Menu pictures and the small model types of list rows.
extern const Image Select, NewModel, Basic, Swashmix, Function, Servos;
extern const Image ServoSetup, Fmode, Digitrim, Expo, CurveIcon, Gyro;
extern const Image Diff, VTailIcon, Ailevator, Butterfly, Mix, Sensors;
extern const Image StickSetup, LogSw, NoteIcon, Alarm, MainScreen, Config;
extern const Image Wireless, Player, Ravlet, Usb, Info, VarioIcon;
extern const Image Volume, ThroLimit, Voice, Snaproll, Sequencer, Games;
extern const Image DataAnalyzer, DevExplorer, Images, Microphone, MainScreen2, Bluetooth;
extern const Image PowerLed, Delta, ModelAircraftRow, ModelHeliRow, ModelGeneralRow, ModelGeneralSorelRow;
extern const Image ModelCopterRow, ThrotleLockBig, ThrotleUnLockBig;
}  // namespace Images

// The built-in picture with exactly this name (":tools", ":ok", ...), or null.
const Image* getInternalImage(const char* name);

// Name and picture of the table behind getInternalImage; the last entry has a null name.
struct FormImage {
  const char* name;
  const Image* image;
};
extern const FormImage FormImages[48];
