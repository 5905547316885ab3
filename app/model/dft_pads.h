#pragma once
// The ICT access pad definitions of the design-for-test analysis: one rule line per pad kind 1 to
// 10, written as the "ICTAccessPads" section of a DFT settings file, and the test of a layer's pad
// against them.
#include <array>
#include <functional>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/data_grid.h"

namespace platform {
class TextWriter;
}
namespace qsb {
class Layer;
class Product;
}  // namespace qsb

namespace qx {

class clsDFTPads : public platform::DataGridSource {
 public:
  static constexpr int32_t kPadTypes = 11;  // 0 (all access pads) to 10 (Bead Pad)
  clsDFTPads() { InitPads(); }
  virtual ~clsDFTPads() = default;

  // The default table: every type 0.022 inch and access 2 (accessible); types 1, 2, 3, 7, 8, 9
  // and 10 included; Bead 0.004, Bead Via and Bead Pad 0.01; relief rules as the sizes for types
  // 0, 1, 2, 4 and 7, none (0) for the others.
  void InitPads();

  // indent + 2 spaces "<ICTAccessPads>", one "Pad" line of seven "|" fields per pad type 1 to 10
  // at indent + 6 spaces (type, include, bottom size, access, bottom relief, top size, top
  // relief; numbers with "."), the end tag at indent + 2 spaces.
  void XMLSave(platform::TextWriter& file, std::string_view indent) const;
  // Reads the "Pad" lines from the tag's line to its end line (the index left on it); fields read
  // with "." or ","; four to six fields give the top side the bottom's values; the fields of a
  // line are taken in order and a bad one ends the section on its line (the rules and fields read
  // so far stay, no relief reset); at the end the relief
  // of types 3, 5, 6, 8, 9 and 10 becomes 0. False when a bad line ended it.
  bool XMLLoad(const std::vector<std::string>& lines, size_t& index, std::string_view tag);

  // Whether the pad is an ICT access pad. A pad without a status on its layer is evaluated (with
  // the part search when asked) and its status stored there; PadStatus returns it (1 OK, 2
  // probed, 4 excluded, 8 blocked by a personality pin, 16 masked, 32 relief, 64 size, 128
  // hidden, 256 access, 512 near a part). PadIsMaskedICT marks a masked accessible pad,
  // PadIsUndersized and PadIsMaskedPreferred a preferred pad too small or masked; PartID and
  // SinglePinPartOnPad come from the evaluating call only.
  virtual bool PadIsProbeable(qsb::Layer& layer, int32_t padIndex, bool& PadIsUndersized,
                              bool& PadIsMaskedICT, bool& PadIsMaskedPreferred, int32_t& PadStatus,
                              bool IgnoreHidden, bool SearchForParts, int32_t& PartID,
                              bool& SinglePinPartOnPad);
  // Evaluates and stores the status of a pad that has none, as PadIsProbeable does without the
  // part search; True for a masked accessible pad that is neither undersized nor hidden (the pad
  // PadIsProbeable marks with PadIsMaskedICT), whatever IncludeMaskedICTAccessPads says.
  bool PadIsMaskedICTAccessPad(qsb::Layer& layer, int32_t padIndex);
  // While True, masked pads of accessible pads count as probeable.
  bool IncludeMaskedICTAccessPads() const { return includeMaskedICTAccessPads_; }
  void SetIncludeMaskedICTAccessPads(bool value) { includeMaskedICTAccessPads_ = value; }
  // Empties the stored status of every outer-layer pad of every board of the session's model;
  // Cleared becomes True.
  virtual void ClearAllPadStatusSettings();
  // Every per-board object of the fixture forgets its counted access: each net its ICT access
  // pad counts, each part its counted ICT pad and probe access.
  void ClearAllICTAccessCounts();
  bool Cleared() const { return cleared_; }
  void SetCleared(bool value) { cleared_ = value; }
  // One line describing the rule of a pad type: "All Access Pads" (0), name " (Exclude)",
  // "Preferred " name, name " >= " size, or with two sides name " >= " bottom " (Btm) >= " top
  // " (Top)"; sizes in display units.
  virtual std::string PadDesc(int32_t padType) const;
  // PadDesc of pad types 1 to 10, a line each.
  void PrintDFTPadsDesc(platform::TextWriter& file) const;
  // "" for 0, "OK" for 1, else the names of the set bits 2 to 256 joined by ", ".
  static std::string PadStatusDesc(int32_t status);
  // 1 "Preferred", 2 "Accessible", else "Any".
  static std::string AccessDesc(int32_t access);
  // Pad types 1 to 10 of both sides into the other rules.
  void Copy(clsDFTPads& to) const;
  // The rules as an unbound grid: row r (bookmark r as text, 0 to 9) is pad type r + 1 with its
  // name, "Yes"/"No", the bottom size (display units, 4 decimals), the access and the bottom
  // relief ("NA" for none). Without a start, backwards reading starts at the row one less than
  // the rows asked for; reading stops at the first row outside 0 to 9.
  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                       bool readPriorRows) override;

  // The rule of a pad type (0 to 10; another type raises out-of-range): included, smallest size
  // and relief on a side (1 top, 2 bottom; another side reads 0 and is not written; inches),
  // access (1 preferred, 2 accessible, else any).
  virtual bool Include(int32_t padKind) const;
  virtual float MinSize(int32_t side, int32_t padKind) const;
  virtual float MinRelief(int32_t side, int32_t padKind) const;
  virtual int32_t Access(int32_t padKind) const;
  void SetInclude(int32_t padKind, bool value);
  void SetMinSize(int32_t side, int32_t padKind, float value);
  void SetMinRelief(int32_t side, int32_t padKind, float value);
  void SetAccess(int32_t padKind, int32_t value);

  // The relief opening named by a pad type text ("... Relief (40x60)", mils; the "x" in either
  // case): the smaller dimension in inches; 0 without one.
  static float ReliefSizeFromPadType(const std::string& text);
  // The status of one pad by the rules (0 for no layer); no caching.
  int32_t CalcPadStatus(qsb::Layer& layer, int32_t padIndex, bool searchForParts, int32_t& partID,
                        bool& singlePinPart);

 private:
  static size_t Type(int32_t padKind);
  std::array<bool, kPadTypes> include_{};
  std::array<int32_t, kPadTypes> access_{};
  std::array<std::array<float, kPadTypes>, 3> minSize_{};
  std::array<std::array<float, kPadTypes>, 3> minRelief_{};
  bool includeMaskedICTAccessPads_ = false;
  bool cleared_ = false;
};

// The program-wide access pad definitions; none while none are loaded.
clsDFTPads* gDFTPads();
// Set by the DFT settings: brings the parts' probe keep-outs of the product up to date (the
// package keep-outs applied while they are not current) and gives the largest package tolerance,
// the margin of the part search around a pad.
std::function<float(qsb::Product* product)>& PadPartKeepoutsHook();
// Installs the definitions gDFTPads answers (null: none); the caller keeps them alive.
void gsSetDFTPads(clsDFTPads* pads);

}  // namespace qx
