#pragma once
// Text helpers of the layer parser and the save step: points and sides.
#include <cstdint>
#include <string>

namespace ventrix {

// "(" X "," Y ")", every "," inside X and Y made ".".
std::string gfFormatPoint(const std::string& x, const std::string& y);
// The point, then "," and the rotation when there is one, then the extra text when there is one
// (after "," when a rotation was written, after ",0," when not).
std::string gfFormatPointRotation(const std::string& x, const std::string& y, const std::string& rotation,
                                  const std::string& extra);
// 1 top, 2 bottom, 3 both from a side word; else the text's number rounded when it is 1 to 3;
// else 0.
int16_t gfSideFromTextOrNumber(const std::string& side);

}  // namespace ventrix
