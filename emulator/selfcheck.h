// The emulator's self-check of firmware building blocks: the String number formatting, the
// Vector sort and search, and the sizes of the main firmware classes with a few unit
// conversions. Everything goes to the debug output.
#pragma once

#include <QString>

class Test {
public:
  // Each returns true when its comparison passed (testVector and testComponents compare nothing).
  static bool testString();
  static bool testVector();
  static bool testComponents();
  // The expected text of testString's first string.
  static QString expectedString();
};
