// The Tools and Help menus of an emulator window.
#pragma once

class QMainWindow;

struct ToolEntry {
  const char* name;  // the action's object name; triggers the window's slot on_<name>_triggered
  const char* text;
  bool removed;      // a developer entry built and taken out of the shipped menu at once
};

// Adds "Tools" ("menuTools") with an action per entry and "Help" ("menuHelp") with "About"
// ("actionAbout", which triggers on_actionAbout_triggered).
void buildToolMenus(QMainWindow* window, const ToolEntry* entries, int count);
