// Screenshots: the draw buffer as "ScreenNNN.png" in the card's root.
#pragma once

class String;

// Writes the draw buffer (the generation's screen size) as the next free "Screen001.png" to
// "Screen999.png" and appends the file name to name (when not null). 0 on success; 5 when the
// root can't be read or Screen999.png exists, 1 when memory or the encoder fails, else the
// file API's code of the failed write (no half-written file is left).
int saveScreenshot(String* name);
