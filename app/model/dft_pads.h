#pragma once
// The ICT access pad definitions of the design-for-test analysis: one rule line per pad kind 1 to
// 10, written as the "ICTAccessPads" section of a DFT settings file, and the test of a layer's pad
// against them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class TextWriter;
}
namespace qsb {
class Layer;
}

namespace qx {

class clsDFTPads {
 public:
  virtual ~clsDFTPads() = default;

  // The "|"-joined rule fields of pad kind 1 to 10 (index 0 is kind 1), as written.
  std::array<std::string, 10> rules;

  // indent + 2 spaces "<ICTAccessPads>", the ten "Pad" elements at indent + 6 spaces, the end
  // tag at indent + 2 spaces.
  void XMLSave(platform::TextWriter& file, std::string_view indent) const;
  // Reads the "Pad" elements after the tag's line up to its end line (the index left on it).
  void XMLLoad(const std::vector<std::string>& lines, size_t& index, std::string_view tag);

  // Whether the pad is an ICT access pad by the definitions; records the evaluated status on the
  // layer's pad. The rule evaluation is still to come: here no pad is one and the flags are
  // cleared.
  virtual bool PadIsProbeable(qsb::Layer& layer, int32_t padIndex, bool& undersizedPreferred,
                              bool& maskedICTAccessPad, bool& maskedPreferred);
  // "" for 0, "OK" for 1, else the names of the set bits 2 to 256 joined by ", ".
  static std::string PadStatusDesc(int32_t status);
  // The access pad rule of a pad kind (1 to 10): whether the kind is probed, its smallest pad
  // size and relief on a side (1 top, 2 bottom; inches, 0 for another side) and its access (1
  // preferred pads only, otherwise accessible pads). Until the rule fields are evaluated no kind
  // is included.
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
