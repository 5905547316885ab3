#pragma once
// The kind words of a pad label ("Under", "Pad", "Via", "TH Leg", "SM Pin", ...), found in one
// pass over the label without regard to case: a pad's access and its type each ask for several
// of them, for every pad a compile places.
#include <cstdint>
#include <string_view>

namespace qsb {

enum PadLabelWord : uint32_t {
  kLabelUnder = 1u << 0,
  kLabelPad = 1u << 1,
  kLabelVia = 1u << 2,
  kLabelTHLeg = 1u << 3,
  kLabelSMPin = 1u << 4,
  kLabelTHPin = 1u << 5,
  kLabelBead = 1u << 6,
  kLabelFinger = 1u << 7,
  kLabelBlind = 1u << 8,
};

// The words the label contains anywhere (as ContainsNoCase finds them), as PadLabelWord bits.
uint32_t gfPadLabelWords(std::string_view label);

}  // namespace qsb
