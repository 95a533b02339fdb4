// "Free Mixes": the list of the model's free mixes (master, slave, value and scope of each),
// adding one, and the full settings and curve of one mix.
#pragma once

#include <stdint.h>

#include "menus/freemix.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Buttonbox;
class Curvebox;
class CurveSmallbox;
class Inputbox;
class Intbox32;
class Label;
class Model;
class Row;
class Selectbox;
struct FunctionMix;
struct FunctionMixDest;

// The functions a mix can connect: "..." (code 0), the model's functions and, for an
// aeroplane with more than one aileron servo, "Butterfly" (code 31, master only).
struct MixFunctionChoices {
  Vector<String*> names;
  Vector<int16_t> codes;
  int masterOnly = 0;

  explicit MixFunctionChoices(Model* model);
  ~MixFunctionChoices();
  // The first entry with the code, -1 when none.
  int find(int16_t code) const;
};

class FormMixer : public Form {
public:
  FormMixer();
  static Form* instance(void* unused);

  void buildMenu();
  void setValues();
  void checkButtons();
  Intbox32* createIntbox(int16_t limit);
  int focusedRow();

  static void changedCallback(void* context, FormComponent* sender);
  static void globalLocalChanged(void* context, FormComponent* sender);
  static void selectedIndexChanged(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int16_t getTimeout() override { return 100; }

  Model* model;
  MixFunctionChoices choices;
  Frame* list;
  Vector<Selectbox*> masters, slaves;
  Vector<Intbox32*> values;
  Vector<Buttonbox*> scopes;
  int16_t shownFlightMode = -1;
  uint8_t loading = 0;
};

class FormMixerAdd : public Form {
public:
  enum : int { RESULT_NONE = 0, RESULT_ADDED = 1, RESULT_ADVANCED = 2 };

  FormMixerAdd(Vector<String*>& names, Vector<int16_t>& codes, int masterOnly);
  int64_t returnValue() override { return result; }
  int updateMix();
  void buildMenu();
  static void valueboxIndexChanged(void* context, FormComponent* sender);
  static void selectedIndexChanged(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;

  Model* model;
  Vector<String*>& names;
  Vector<int16_t>& codes;
  int masterOnly;
  int mixIndex = -1;
  bool throttleAsymmetric = true;
  int result = RESULT_NONE;
  Selectbox* masterBox = nullptr;
  Selectbox* slaveBox = nullptr;
  Intbox32* valueBox = nullptr;
  Row* asymmetricRow = nullptr;
  Buttonbox* asymmetricButton = nullptr;
  Row* linkRow = nullptr;
};

class FormMixerSetting : public Form {
public:
  FormMixerSetting(Model* model, int mix);
  void buildMenu();
  void setValues();
  void setOptionImages();
  FunctionMix* shownMix();
  bool global();

  static void selectedIndexChanged(void* context, FormComponent* sender);
  static void buttonChanged(void* context, FormComponent* sender);
  static void globalLocalChanged(void* context, FormComponent* sender);
  static void curveClicked(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int16_t getTimeout() override { return 100; }
  void printForm(DisplayAdapter* surface) override;
  // The effective value text "(   n)" for a master value and the mix's switch state.
  static void effectiveText(String* out, int value, bool switchAssigned, int16_t state);

  Model* model;
  int mixIndex;
  int servoCount;
  int16_t shownFlightMode = -1;
  uint8_t loading = 0;
  Buttonbox* scopeButton = nullptr;
  Intbox32* valueBox = nullptr;
  Label* effective = nullptr;
  Inputbox* switchBox = nullptr;
  CurveSmallbox* preview = nullptr;
  Intbox32* delays[4] = {};  // "DelayN", "DelayP", "DelaySwN", "DelaySwP"
  Intbox32* outputs[4] = {};
  Intbox32* outputsNeg[4] = {};
  Buttonbox* asymmetricButton = nullptr;
  Buttonbox* directionButton = nullptr;
  Buttonbox* directionImage = nullptr;
  Buttonbox* masterLinkButton = nullptr;
  Buttonbox* masterLinkImage = nullptr;
  Buttonbox* slaveLinkButton = nullptr;
  Buttonbox* slaveLinkImage = nullptr;
  Buttonbox* trimButton = nullptr;
  Buttonbox* slaveDrButton = nullptr;
  Buttonbox* diffButton = nullptr;
  Row* diffRow = nullptr;
  // The preview shows the shown mode's curve through these copies.
  freemix::CurveCopy previewCurve;

private:
  String heading;
  String servoNames[4];
};

class FormMixerEdit : public Form {
public:
  FormMixerEdit(Model* model, int mix);
  void buildMenu();
  void setValues();
  static void typeChangedCallback(void* context, FormComponent* sender);
  static void changedCallback(void* context, FormComponent* sender);
  static void smoothButtonClicked(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int16_t getTimeout() override { return 100; }

  Model* model;
  int mixIndex;
  int16_t shownFlightMode = -1;
  uint8_t loading = 0;
  Selectbox* typeBox = nullptr;
  Buttonbox* smoothButton = nullptr;
  Curvebox* curve = nullptr;

private:
  String masterName, slaveName;
};

// The twelve curve types of the choice lists, in list order.
const char* const* curveTypeTexts();
