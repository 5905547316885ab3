#pragma once
// The design-for-test analysis of one board and the access pad definitions, as far as the probe
// model needs them today.
#include <cstdint>
#include <string>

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
  // "" for 0, "OK" for 1, else the names of the set bits 2 to 256 joined by ", ".
  static std::string PadStatusDesc(int32_t status);
  // The access pad rule of a pad kind (1 to 10): whether the kind is probed, its smallest pad
  // size and relief on a side (1 top, 2 bottom; inches, 0 for another side) and its access (1
  // preferred pads only, otherwise accessible pads).
  virtual bool Include(int32_t /*padKind*/) const { return false; }
  virtual float MinSize(int32_t /*side*/, int32_t /*padKind*/) const { return 0.0f; }
  virtual float MinRelief(int32_t /*side*/, int32_t /*padKind*/) const { return 0.0f; }
  virtual int32_t Access(int32_t /*padKind*/) const { return 0; }
};

// The program-wide access pad definitions; none while none are loaded.
clsDFTPads* gDFTPads();
// Installs the definitions gDFTPads answers (null: none); the caller keeps them alive.
void gsSetDFTPads(clsDFTPads* pads);

}  // namespace qx
