#pragma once
// Single-precision fields and their texts. Converting a double beyond the float range to float is
// undefined, and "Infinity" or "NaN" written into a file is read back by no reader; so every
// reader that stores a number it has read in a float narrows it here, and the float texts of
// conversions.h tell a watch of each non-finite value they are asked to write.
#include <string_view>

namespace platform {

// The value as a float; false, `out` unchanged, for a value beyond +-3.4028235E+38, infinite or
// NaN, which the reader then treats as it treats a text that is no number. Values too small for
// a float become 0 (or a subnormal) as the conversion rounds them.
bool TryNarrowToSingle(double value, float& out);
// The value rounded to the float that holds it, as a float field would keep it; beyond the float
// range (or NaN) the value itself: for writers that carry such a value on in double.
double SingleWhereHeld(double value);
// TryParseDouble, then TryNarrowToSingle.
bool TryParseSingle(std::string_view text, float& out);
// LeadingNumber as a float; a number beyond the float range reads as 0, as a text with no number
// does.
float LeadingSingle(std::string_view text);

// Each "Infinity", "-Infinity" or "NaN" that FormatSingle, AppendSingle, WriteSingle or a
// SingleTextCache makes is told to the watch set here (none by default: the text is made as
// always). The test programs set one that fails the running test, so a file writer handed a
// non-finite value shows. Setting one returns the watch it replaces.
using NonFiniteSingleWatch = void (*)(float value);
NonFiniteSingleWatch SetNonFiniteSingleWatch(NonFiniteSingleWatch watch);
// While one lives (on this thread) the watch is not told: for code that makes these texts on
// purpose, such as the tests of the texts themselves.
class NonFiniteSinglesAllowed {
 public:
  NonFiniteSinglesAllowed();
  ~NonFiniteSinglesAllowed();
  NonFiniteSinglesAllowed(const NonFiniteSinglesAllowed&) = delete;
  NonFiniteSinglesAllowed& operator=(const NonFiniteSinglesAllowed&) = delete;
};

}  // namespace platform
