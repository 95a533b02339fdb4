// The menu tree: the main menu that MENU opens from the main screen and the five group menus
// behind it (Model, Fine Tuning, Timers/Sensors, System, Applications). Every menu is a form
// of link rows; a row opens its form through the menu codes, modally on top of the menu. The
// focused rows are remembered (TGetMenu) so that MENU reopens the tree where it was left.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "runtime/languagemark.h"
#include "ui/form.h"

// What the menus show of the active model.
struct MenuModel {
  int8_t type = 0;          // 1 aero, 2 helicopter, 3 general, 4 multicopter
  int8_t swashType = 0;     // "Swash-Type"
  int8_t heliUnit = 0;      // "Heli": 1 the Vantor flybarless unit
  uint8_t options = 0;      // bit 0 the governor
  uint8_t gyroBits = 0;     // bits 1-3: "Gyro", "Gyro2", "Gyro3"
  int8_t aileronServos = 0;
  int8_t tailType = 0;      // "Tail-Type"
  int8_t wingType = 0;      // "Wing-Type"
  bool throttleLock = false;
  const uint8_t* userMenu = nullptr;  // the model's user-menu codes
  int userMenuCount = 0;
};

// Filled by the model layer at start-up; without it no model is active.
struct MenuHooks {
  // False when no model is active.
  bool (*describeModel)(MenuModel* out) = nullptr;
  void (*toggleThrottleLock)() = nullptr;
};
MenuHooks& menuHooks();

// Registers the main menu as the form MENU opens.
void registerMenus();
// The help pages (MENU tap, the applications menu's "Help") and the diagnostics form.
void registerHelpForms();
// The system and model hooks and every form that a menu, a key or a list opens, as the
// firmware installs them before its first form.
void installFirmwareForms();

class Frame;
class Link;

// A group menu: a title and one frame of link rows; ESC closes it. A language changed by a
// form the menu opened gives the title and rows in the new language when that form is left.
class GroupMenu : public Form {
public:
  bool buttonClicked(ButtonCode code, int count) override;
  bool comparedBeforeDrawing() override { return true; }
  Frame* frame() { return content; }

protected:
  explicit GroupMenu(int titleId);
  void addRow(int code, int textId = -1);
  // The menu's rows, added to its emptied frame.
  virtual void addRows() = 0;
  // Empties the frame and adds the rows again, the focus kept on its row.
  void rebuildRows();
  // Focuses the row remembered at level 1 (row 0 when it is gone).
  void restoreRow();
  static void indexChanged(void* menu, FormComponent* sender);

private:
  int titleId_;
  String title_;
  LanguageMark language_;
};

class FormModelMenu : public GroupMenu {
public:
  FormModelMenu();
  void buildMenu();
  bool buttonClicked(ButtonCode code, int count) override;
  static void changedCallback(void* menu, FormComponent* sender);
  uint8_t rebuild = 0;

protected:
  void addRows() override;
};

class FormFineTuningMenu : public GroupMenu {
public:
  FormFineTuningMenu();

protected:
  void addRows() override;
};

class FormTimersMenu : public GroupMenu {
public:
  FormTimersMenu();

protected:
  void addRows() override;
};

class FormSystemMenu : public GroupMenu {
public:
  FormSystemMenu();

protected:
  void addRows() override;
};

class FormAppMenu : public GroupMenu {
public:
  FormAppMenu();

protected:
  void addRows() override;
};

class FormMainMenu : public Form {
public:
  FormMainMenu();
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 100; }
  bool comparedBeforeDrawing() override { return true; }
  void rebuildMenu();
  void checkButtons();
  static void changedCallback(void* menu, FormComponent* sender);
  static void indexChanged(void* menu, FormComponent* sender);
  uint8_t rebuild = 0;

private:
  bool modelActive(MenuModel* model = nullptr);
  // The title and the soft keys' captions in the current language.
  void takeTexts();
  String title_, user_, basic_, edit_;
  LanguageMark language_;
};
