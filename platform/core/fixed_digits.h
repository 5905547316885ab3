#pragma once
// Number texts in fixed digits, for files whose readers take no exponent: the general texts of
// conversions.h write very large and very small numbers with one ("1E+20"), which such a reader
// reads as another number or none.
#include <string>

namespace platform {

// FormatSingle's text, but where that would take the exponent form the shortest fixed digits that
// read back as the same float, the nearest to it of those ("12345678", "0.00001",
// "100000002004087734272" for 1e20f). A non-finite value gives FormatSingle's
// text (told to the watch of checked_single.h).
std::string FormatSingleFixed(float value);
// Every digit of a whole number, never an exponent ("100000000000000000000" for 1e20), for
// integers that may lie beyond int64: the value rounded half to even first; "0" when it is not
// finite.
std::string FormatWholeFixed(double value);

}  // namespace platform
