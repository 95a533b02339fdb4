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
extern const Image Delete, Graph, GraphSmall, Forward, Backward, ZoomIn, ZoomOut, Key, File;
extern const Image Timer, Backspace, Download, Browser, Help;
}  // namespace Images

// The built-in picture with exactly this name (":tools", ":ok", ...), or null.
const Image* getInternalImage(const char* name);

// Name and picture of the table behind getInternalImage; the last entry has a null name.
struct FormImage {
  const char* name;
  const Image* image;
};
extern const FormImage FormImages[48];
