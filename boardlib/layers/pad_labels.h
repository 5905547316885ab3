#pragma once
// Pad labels in thousandths of an inch (relief, size, via, pin labels) and the test whether a
// point lies inside a simple pad shape.
#include <cstdint>
#include <string>
#include <string_view>

namespace qsb {

class Layer;

// "Relief (WxH)", "(WxH)", "Via (D)": sizes in thousandths, halves rounded to even.
std::string gfGetReliefLabel(float width, float height);
std::string gfGetSizeLabel(float width, float height);
std::string gfGetViaLabel(float diameter);
// The same relief and via labels added to the end of out (labels built in one buffer).
void gsAppendReliefLabel(std::string& out, float width, float height);
void gsAppendViaLabel(std::string& out, float diameter);

// The pin label of a part's pin: "TH Leg: ", "TH Pin: " or "SM Pin: " and part "-" pin. A part
// with at most one pin gives "" and sets fullName to the part's name.
std::string gfPinPadLabelFor(std::string_view partName, int32_t pinCount, std::string_view pinName,
                             bool throughHole, bool leg, std::string& fullName);
// The same for a part object (any class with Name() and PinCount()); no part gives "" and
// leaves fullName alone. A part that counts the pins it is given (pfGCPinCount(), while a
// compile places them) is counted by those, so its first pin is not taken for its only one.
template <class PartT>
std::string gfGetPinPadLabel(const PartT* part, std::string_view pinName, bool throughHole, bool leg,
                             std::string& fullName) {
  if (!part) return "";
  int32_t pins = 0;
  if constexpr (requires { part->pfGCPinCount(); })
    pins = part->pfGCPinCount();
  else
    pins = part->PinCount();
  return gfPinPadLabelFor(part->Name(), pins, pinName, throughHole, leg, fullName);
}

// Relief label or side flag of the layer's side (top or bottom); nothing when a size is 0 or the
// layer is missing.
void gsSetLayerReliefLabels(const Layer* layer, float width, float height, std::string& topLabel,
                            std::string& bottomLabel);
void gsSetLayerSideFlags(const Layer* layer, float width, float height, bool& topFlag, bool& bottomFlag);
// The same for the sides whose On flag is set.
void gsSetReliefLabels(bool onTop, bool onBottom, float width, float height, std::string& topLabel,
                       std::string& bottomLabel);
void gsSetSideFlags(bool onTop, bool onBottom, float width, float height, bool& topFlag, bool& bottomFlag);

// True when (x, y) lies inside the simple shape (qviShapesTypes) of that size centred at
// (centreX, centreY), turned by rotation (radians), widened by tolerance.
bool gfPointInSimpleShape(float x, float y, float centreX, float centreY, int32_t shape, float width,
                          float height, float rotation, float tolerance);

}  // namespace qsb
