// A String in a fixed buffer of N bytes whose copies keep that buffer size, so records that
// hold one can use their implicit copy operations.
#pragma once

#include "runtime/fwstring.h"

template <int N>
class FixedText : public String {
public:
  FixedText() : String(N) {}
  FixedText(const FixedText& o) : String(N) { assign(o); }
  FixedText& operator=(const FixedText& o) {
    assign(o);
    return *this;
  }
  FixedText& operator=(const String& o) {
    assign(o);
    return *this;
  }
};
