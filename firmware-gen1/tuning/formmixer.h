// "Free Mixes": the list of the model's free mixes (source, destination, master value and
// scope of each), adding a mix, the full settings of one mix and the editor of its curve.
#pragma once

#include <stdint.h>

#include "tuning/formcurveeditor.h"
#include "menus/freemix.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

// No declaration below needs the full definition of these types, since they are used through
// pointers at most. A source file that reads their members, calls their methods or deletes them
// has to include their headers itself.
class Buttonbox;
class BigRow;
class Curvebox;
class CurveSmallbox;
class Inputbox;
class Intbox;
class LinkSmall;
class Model;
class Row;
class Selectbox;
struct FunctionMix;

class FormMixer : public Form {
public:
  FormMixer();
  ~FormMixer() override;
  static Form* instance(void* unused);

  void buildMenu();
  void setValues();
  void checkButtons();
  Intbox* createIntbox(int16_t limit);
  int focusedRow();

  // These handlers are static because a component's callback is a plain function taking a context
  // pointer and the sending component. There is no this inside them; the form has to be recovered
  // from context.
  static void selectedIndexChanged(void* context, FormComponent* sender);
  static void changedCallback(void* context, FormComponent* sender);
  static void globalLocalChanged(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 100; }

  Model* model;
  int16_t shownFlightMode = -1;
  uint8_t loading = 0;
  // The choices every selector offers; the last `sourceOnly` are sources only.
  Vector<String*> names;
  Vector<int16_t> codes;
  int sourceOnly = 0;
  Vector<Selectbox*> sources, destinations;
  Vector<Intbox*> values;
  Vector<Buttonbox*> scopes;

private:
  String title_, copy_, edit_, ok_;
};

class FormMixerAdd : public Form {
public:
  // returnValue() hands one of these to whoever opened the form. The result starts as RESULT_NONE,
  // so a form closed before anything sets it reports 0.
  enum : int { RESULT_NONE = 0, RESULT_ADDED = 1, RESULT_ADVANCED = 2 };

  FormMixerAdd(Vector<String*>& names, Vector<int16_t>& codes, int sourceOnly);
  void buildMenu();
  int updateMix();
  static void valueboxIndexChanged(void* context, FormComponent* sender);
  static void selectedIndexChanged(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  int64_t returnValue() override { return result; }

  Model* model;
  // Both lists are references to the caller's vectors, not copies. The caller must keep them alive
  // for as long as this form exists, and a change made on either side is seen on the other.
  Vector<String*>& names;
  Vector<int16_t>& codes;
  int sourceOnly;
  Selectbox* sourceBox = nullptr;
  Selectbox* destinationBox = nullptr;
  Intbox* valueBox = nullptr;
  Row* throttleRow = nullptr;
  Buttonbox* throttleButton = nullptr;
  Row* advancedRow = nullptr;
  LinkSmall* advancedLink = nullptr;
  bool throttleChoice = true;
  int mixIndex = -1;
  int result = RESULT_NONE;

private:
  int16_t selectedCode(Selectbox* box);
  String title_;
};

// The form identifies its mix by index and obtains the mix itself through shownMix().
class FormMixerSetting : public Form {
public:
  FormMixerSetting(Model* model, int mix);

  void buildMenu();
  void setValues();
  void setOptionPictures();
  FunctionMix* shownMix();
  // The master value as the switch weighs it now.
  int effectiveValue();

  static void selectedIndexChanged(void* context, FormComponent* sender);
  static void buttonChanged(void* context, FormComponent* sender);
  static void globalLocalChanged(void* context, FormComponent* sender);
  static void curveClicked(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 100; }
  void printForm(DisplayAdapter* adapter) override;

  // Neither the model nor the mix index has a default value here, so the constructor must set
  // both.
  Model* model;
  int mixIndex;
  int servoCount = 1;
  int16_t shownFlightMode = -1;
  uint8_t loading = 0;
  Buttonbox* scopeButton = nullptr;
  CurveSmallbox* preview = nullptr;
  Intbox* valueBox = nullptr;
  Inputbox* switchBox = nullptr;
  // The empty braces set all four pointers to null, here and in the two output arrays, so a box
  // that was not created can be told by a null test.
  Intbox* delays[4] = {};  // negative source, positive source, negative switch, positive switch
  Intbox* outputs[4] = {};
  Intbox* outputsNeg[4] = {};
  Buttonbox* directionButton = nullptr;
  Buttonbox* directionPicture = nullptr;
  Buttonbox* masterLinkButton = nullptr;
  Buttonbox* masterLinkPicture = nullptr;
  Buttonbox* slaveLinkButton = nullptr;
  Buttonbox* slaveLinkPicture = nullptr;
  Buttonbox* trimButton = nullptr;
  Buttonbox* slaveDrButton = nullptr;
  Buttonbox* diffButton = nullptr;
  Buttonbox* throttleButton = nullptr;
  Row* diffRow = nullptr;
  // The preview shows these copies of the shown mode's curve.
  freemix::CurveCopy previewCurve;

private:
  String title_, ok_, heading_, servoNames_[4];
};

// The curve editor for one mix; the base class reaches it through the overridden methods. While
// the base constructor runs, virtual calls do not arrive here yet and mixIndex is not set, so work
// that depends on the mix belongs after the base is built.
class FormMixerEdit : public FormCurveEditor {
public:
  FormMixerEdit(Model* model, int mix);

  void buildMenu();
  void setValues() override;
  // The two coordinate arrays come without a point count, so the implementation has to know by
  // other means how many entries it may read.
  void storeCurve(CurveType type, const int8_t* xs, const int8_t* ys) override;
  int toggleSmooth() override;
  void setMarker() override;

  int mixIndex;

private:
  String source_, destination_;
};
