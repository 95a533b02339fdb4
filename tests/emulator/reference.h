// The main screen as the firmware draws it, rendered in this process from a data folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// 480 x 480 pixels, three bytes each (red, green, blue), row after row; empty on failure.
// Needs a display driver to exist (the LCD entries draw into it).
std::vector<uint8_t> renderMainScreen(const std::string& dataFolder);
