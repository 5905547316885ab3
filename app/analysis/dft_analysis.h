#pragma once
// The design-for-test analysis of one board and the access pad definitions, as far as the probe
// model needs them today.
#include <cstdint>

namespace qsb {
class Layer;
}

namespace qx {

class clsDFTAnalysis {};

class clsDFTPads {
 public:
  virtual ~clsDFTPads() = default;
  // Whether the pad is an ICT access pad by the definitions; records the evaluated status on the
  // layer's pad.
  virtual bool PadIsProbeable(qsb::Layer& layer, int32_t padIndex, bool& undersizedPreferred, bool& maskedICTAccessPad,
                              bool& maskedPreferred) = 0;
};

// The program-wide access pad definitions; none while none are loaded.
clsDFTPads* gDFTPads();

}  // namespace qx
