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

  // Whether the pad is an ICT access pad by the definitions. When the pad's status on the layer
  // is 0 the rules decide it (looking for parts over the pad with SearchForParts) and store the
  // status bits on the layer; PadStatus returns them (1 OK, 2 probed, 4 excluded, 8 blocked, 16
  // masked, 32 relief, 64 size, 128 hidden under a part, 256 access, 512 too near a part).
  // PadIsMaskedICT marks a refused accessible pad that is masked, PadIsUndersized and
  // PadIsMaskedPreferred a preferred pad too small or masked; PartID the part found over or near
  // the pad. The rule evaluation is still to come: here no pad is one and the outputs are cleared.
  virtual bool PadIsProbeable(qsb::Layer& layer, int32_t padIndex, bool& PadIsUndersized,
                              bool& PadIsMaskedICT, bool& PadIsMaskedPreferred, int32_t& PadStatus,
                              bool IgnoreHidden, bool SearchForParts, int32_t& PartID,
                              bool& SinglePinPartOnPad);
  // While True, masked pads of accessible pads count as probeable. The analysis switches it on
  // for the length of a count only.
  bool IncludeMaskedICTAccessPads() const { return includeMaskedICTAccessPads_; }
  void SetIncludeMaskedICTAccessPads(bool value) { includeMaskedICTAccessPads_ = value; }
  // True while the pad statuses were reset and the pad access colour view must colour again;
  // colouring sets it False.
  bool Cleared() const { return cleared_; }
  void SetCleared(bool value) { cleared_ = value; }
  // Forgets the stored per-pad decisions so that pads are decided afresh. Nothing is stored yet.
  virtual void ClearAllPadStatusSettings() {}
  // The caption of a pad kind's row of the access pad table (0: all access pads). Until the rule
  // fields are evaluated: the kind's name ("All Access Pads" for 0).
  virtual std::string PadDesc(int32_t padType) const;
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

 private:
  bool includeMaskedICTAccessPads_ = false;
  bool cleared_ = true;
};

// The program-wide access pad definitions; none while none are loaded.
clsDFTPads* gDFTPads();
// Installs the definitions gDFTPads answers (null: none); the caller keeps them alive.
void gsSetDFTPads(clsDFTPads* pads);

}  // namespace qx
