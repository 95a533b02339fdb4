// Tells when another form came to the top of the form stack. A form opened after one was freed
// may get the freed one's address, so the address alone does not tell them apart: the form's
// class and the depth of the stack are compared as well.
#pragma once

#include <typeindex>
#include <typeinfo>

template <class Form>
class TopFormWatch {
public:
  // True when `top` (at stack depth `depth`) is not the form seen at the last call.
  bool changed(Form* top, int depth) {
    const std::type_index kind = top ? std::type_index(typeid(*top)) : std::type_index(typeid(void));
    const bool other = top != top_ || kind != kind_ || depth != depth_;
    top_ = top;
    kind_ = kind;
    depth_ = depth;
    return other;
  }

private:
  Form* top_ = nullptr;
  std::type_index kind_ = typeid(void);
  int depth_ = -1;
};
