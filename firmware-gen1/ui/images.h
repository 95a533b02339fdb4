// One-bit pictures compiled into the first generation's program: drawn in the current colour.
#pragma once

#include "runtime/font.h"

namespace Images {
extern const Image Help, OfflineSmall, ArrowCheck, ReproOff, ThrotleLockSmall, Battery, Flash;
extern const Image Rec, StopSmall, RejectSmall, EditIcon, ListIcon, ButtonLeft, ButtonRight;
extern const Image Backspace;
// The model box's pictures of the model types.
extern const Image ModelAircraftSmall, ModelHeliSmall, ModelCopterSmall, ModelGeneralSmallSorel;
// The data analyzer's soft key; a check mark beside RejectSmall.
extern const Image Graph, ConfirmSmall;
// The main screen's range lines: of a sensor (16 x 16) and of a device value (24 x 20).
extern const Image GraphSmall, Servos;
// The model set-up forms: list keys, the model types, wing and tail outlines, the rotor head.
extern const Image ButtonDown, ButtonUp, Delete, Add, Forward, Backward, Options;
// The servo set-up's output monitor key and its hold of a function.
extern const Image ServoHold;
// The receiver output's next view.
extern const Image Refresh;
extern const Image ModelAircraft, ModelHeli, ModelGeneral, ModelGeneralSorel, ModelCopter;
extern const Image ModelGeneralSmall;
extern const Image WingMain, WingTailClassic, WingTailV, Tail22, HeliTop, Vantor;
// The system screens: the stick-mode key and the mark of a silent link.
extern const Image StickSmall, WaitSmall;
}  // namespace Images

// The built-in picture a ":name" file name stands for (the names the second generation's
// forms and apps use, for the pictures this generation has), or null.
const Image* getInternalImage(const char* name);

namespace Images {
// The inputs pages and the control set-up: the axis arrows, a switch in each position.
extern const Image ArrowV, ArrowH, SwitchNone, SwitchUp, SwitchMid, SwitchDown, SwitchOn, SwitchOff;
}  // namespace Images

namespace Images {
// The RC switch's soft key: the model powered or not.
extern const Image SwOn2, SwOff2;
}  // namespace Images

namespace Images {
// The trainer's soft key: transmitting or not.
extern const Image Online, Offline;
// The device screens: the file browser's key and the device command overview's key; a folder, a
// file and the download key of a device's file list.
extern const Image Browser, CmdLinkSorel, Folder, File, Download;
}  // namespace Images

namespace Images {
// The vario's scale: arrows left of a centre mark and right of it (202 x 6).
extern const Image Vario;
// The audio player's volume keys: quieter, louder (24 x 20).
extern const Image DecVol, IncVol;
// The start-up picture (320 x 85) and the series logos of the two lines (115 x 33).
extern const Image LogoTop, LogoSorel, LogoTarvo;
// The telemetry control editor's range scale (202 x 6).
extern const Image VarioData;
}  // namespace Images

class DisplayAdapter;
// The series logo of this transmitter's line, 10 pixels below (x, y), in the current colour.
void printLogo(DisplayAdapter* a, int x, int y);

namespace Images {
// The menus' row pictures (20 x 20): the main menu's groups, and the forms of the menu codes
// that the shared pictures (ui/images_sources.h) leave out.
extern const Image Zeta, HeliTuning, FineTuning, Advanced, Radio, Select, NewModel, Basic;
extern const Image Swashmix, ServoSetup, Expo, CurveIcon, Diff, VTailIcon, Ailevator, Delta;
extern const Image Butterfly, Mix, NoteIcon, Alarm, MainScreen, Config, Wireless, Player, Ravlet;
extern const Image Usb, VarioIcon, Volume, ThroLimit, Snaproll, Games, DataAnalyzer, DevExplorer;
extern const Image Images, Microphone, MainScreen2, FolderLinkIcon;
// The main menu's keys (20 x 20): the throttle locked and unlocked, the user lock.
extern const Image ThrotleLockBig, ThrotleUnLockBig, Key;
// The stick-mode form's two sticks (306 x 104).
extern const Image Stick;
}  // namespace Images
