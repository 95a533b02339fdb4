// The widget tree: every form, container and leaf component derives from FormComponent.
// The focus is one path from the root form down to a leaf: every container remembers the
// index of the child on the path, and the path ends at the first component whose focus index
// is -1 (the focused leaf).
#pragma once

#include <stdint.h>

#include "hal/buttons.h"

class DisplayAdapter;
class FormComponent;

// Change callback of a component: (context, the component that changed).
typedef void (*ComponentCallback)(void* context, FormComponent* sender);

// A callback bound to an object: the stub receives the object and the arguments.
template <typename Signature>
class Delegate;

template <typename R, typename... Args>
class Delegate<R(Args...)> {
public:
  typedef R (*Stub)(const void* object, Args... args);

  Delegate() : object(nullptr), stub(&null_stub) {}
  Delegate(const void* o, Stub s) : object(o), stub(s ? s : &null_stub) {}

  R operator()(Args... args) const { return stub(object, args...); }
  bool isNull() const { return stub == &null_stub; }

  static R null_stub(const void*, Args...) { return R(); }

  template <class C, R (C::*Method)(Args...)>
  static R member_stub(const void* o, Args... args) {
    return (static_cast<C*>(const_cast<void*>(o))->*Method)(args...);
  }

  // Delegate::from<Class, &Class::method>(object)
  template <class C, R (C::*Method)(Args...)>
  static Delegate from(C* o) {
    return Delegate(o, &member_stub<C, Method>);
  }

  const void* object;
  Stub stub;
};

class FormComponent {
public:
  enum : uint8_t { FLAG_FOCUSABLE = 0x01, FLAG_EDIT = 0x02, FLAG_STRETCH = 0x04 };
  enum : uint8_t { VISIBLE = 0x01 };
  // Redraws of the root after which a move past the end of a list wraps around.
  static constexpr uint8_t kRolloverTicks = 12;

  uint8_t margin = 0;
  int16_t fixedHeight = -1;  // -1: componentHeight() decides
  int16_t fixedWidth = -1;   // -1: componentWidth() decides
  uint8_t flags = 0;
  FormComponent* parent = nullptr;
  int16_t tag = -1;
  uint8_t visibility = VISIBLE;
  ComponentCallback changeCallback = nullptr;
  void* callbackContext = nullptr;
  int16_t focusIndex = -1;

  // Root redraws since the focus last moved, counted up to kRolloverTicks.
  static uint8_t ticksFromLastRollup;

  FormComponent() {}
  FormComponent(const FormComponent&) = delete;
  FormComponent& operator=(const FormComponent&) = delete;

  virtual int16_t componentWidth() const { return -1; }
  virtual int16_t componentHeight() const { return 0; }
  virtual void focusAboutToChange(bool gaining) { (void)gaining; }
  virtual ~FormComponent();
  virtual void printComponent(DisplayAdapter* surface, bool focused);
  virtual int addComponent(FormComponent* child);
  virtual FormComponent* getComponent(int index) {
    (void)index;
    return nullptr;
  }
  virtual int componentCount() const { return 0; }
  virtual int16_t getComponentsTop(int index) {
    (void)index;
    return 0;
  }
  virtual bool setFocus(bool focus);
  virtual bool focusNext();
  virtual bool focusPrev();
  virtual bool buttonClicked(ButtonCode code, int count);
  virtual void returnFocus() {}
  virtual void check(FormComponent* selected) { (void)selected; }
  virtual void setVisible(bool visible);

  // Gives the focus to this component; false when it is hidden or not focusable.
  bool setFocus();
  // Removes the focus from this component when it is the focused leaf.
  void clearFocus();
  // The end of the focus path of this component's tree; null when the path breaks.
  FormComponent* getFocusedComponent();
  int indexOfChild(FormComponent* child);
  void disableFocus(bool disable);
  void setDimensions(int16_t width, int16_t height, int16_t newMargin);

  void setChangeCallback(ComponentCallback callback, void* context) {
    changeCallback = callback;
    callbackContext = context;
  }
  bool isVisible() const { return (visibility & VISIBLE) != 0; }
  bool isFocusable() const { return (flags & FLAG_FOCUSABLE) != 0; }
  bool isEditing() const { return (flags & FLAG_EDIT) != 0; }
  void setEditing(bool on) { flags = on ? uint8_t(flags | FLAG_EDIT) : uint8_t(flags & ~FLAG_EDIT); }
  void setStretch(bool on) {
    flags = on ? uint8_t(flags | FLAG_STRETCH) : uint8_t(flags & ~FLAG_STRETCH);
  }
  bool isStretch() const { return (flags & FLAG_STRETCH) != 0; }
  // The top of the tree this component belongs to.
  FormComponent* root();
  // True when this component is the focused leaf.
  bool hasFocus() { return getFocusedComponent() == this; }
  // True when the focused leaf lies strictly below this component.
  bool hasFocusInside();
  // The height a container gives this child: 0 when hidden, else the fixed height when set,
  // else componentHeight().
  static int16_t heightOf(FormComponent* c);

protected:
  // The focus search of focusNext (forward) and focusPrev.
  bool moveFocus(bool forward);
  // Moves the focus to the next or previous child: focusNext or focusPrev of the child.
  static bool stepChild(FormComponent* child, bool forward) {
    return forward ? child->focusNext() : child->focusPrev();
  }
};
