// The five menus that the main menu's groups open: titled lists of menu rows, some shown only
// for certain models, that remember their focused row as menu level 1.
#pragma once

#include <stdint.h>

#include "runtime/config.h"
#include "runtime/languagemark.h"
#include "runtime/messages.h"
#include "ui/form.h"

class Frame;
class Model;

// One row of a group menu: label, picture (null: none), the form number it opens.
struct GroupMenuRow {
  LocaleMessages label;
  const struct Image* picture;
  uint8_t form;
};

class FormGroupMenu : public Form {
public:
  Frame* list;  // the rows: an inner frame, or the form itself
  Model* model;
  uint8_t changed = 0;
  LocaleMessages titleId;

  // `rows` (with `luaMenu`, the apps' links of that menu) are the rows of a menu that shows
  // them all; the other menus build their own rows.
  FormGroupMenu(LocaleMessages title, bool innerFrame, const GroupMenuRow* rows = nullptr, int rowCount = 0,
                int luaMenu = 0);

  bool buttonClicked(ButtonCode code, int count) override;
  // A language changed while the menu lay under other forms rebuilds the rows before they show.
  void printForm(DisplayAdapter* surface) override;
  // Rows of texts and pictures: left as drawn while what they print is unchanged.
  bool comparedBeforeDrawing() override { return true; }
  static void indexChangedCallback(void* context, FormComponent* sender);
  static void changedCallback(void* context, FormComponent* sender);

protected:
  // Adds a row; with `rebuilds` its form's closing rebuilds the menu.
  void addRow(const GroupMenuRow& row, bool rebuilds = false);
  // Focus from the menu memory after the rows were built.
  void restoreRow();
  virtual void buildMenu();

private:
  const GroupMenuRow* rows_;
  int rowCount_;
  int luaMenu_;
  LanguageMark language_;
};

class FormModelMenu : public FormGroupMenu {
public:
  FormModelMenu();
  static Form* instance(void*);
  void buildMenu() override;
};

class FormFineTuningMenu : public FormGroupMenu {
public:
  FormFineTuningMenu();
  static Form* instance(void*);
  void buildMenu() override;
};

class FormAdvancedMenu : public FormGroupMenu {
public:
  FormAdvancedMenu();
  static Form* instance(void*);
};

class FormTimersMenu : public FormGroupMenu {
public:
  FormTimersMenu();
  static Form* instance(void*);
};

class FormSystemMenu : public FormGroupMenu {
public:
  FormSystemMenu();
  static Form* instance(void*);
  bool buttonClicked(ButtonCode code, int count) override;
};
