#pragma once
// One bead definition (a bead pad stack): the bead's size and kind, the trace, via or pad it sits
// on, the paste stencil aperture and solder mask opening that form it, the bead height this
// geometry yields, a status word of design-rule results and the pad indices of its placed beads
// per side. Lengths in inches, areas in square inches, volumes in cubic inches. Size type 0 is
// the set in use, 1 the set the definition asks for; any other size type raises
// subscript-out-of-range.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class DrawingSurface;
class ListView;
class TextWriter;
}  // namespace platform

namespace qsb {
class Layer;
}

namespace qx {

class clsTransferRatio;

class clsBead {
 public:
  clsBead() = default;

  float Width = 0;   // a round bead's diameter
  float Length = 0;  // also where the aperture search starts
  // 1 "Trace" (trace-defined), 2 "Mask" (mask-defined), 3 "Bead Via", 4 "Bead Pad".
  int32_t BeadType = 0;
  std::string Key;
  float TraceWidth = 0;      // the via or pad diameter for kinds 3 and 4
  float TraceThickness = 0;  // 0: not given (taken as the solder mask thickness)
  float DrillDiam = 0;       // the via's drill; carried with the bead, no calculation reads it
  float PMThickness = 0;
  float SMThickness = 0;
  int32_t BeadShape = 0;  // 1 round, else rectangular
  int32_t SMShape = 0;    // 1 round, else oblong
  int32_t PMShape = 0;    // 1 round, else square

  // Opening area over wall area of the aperture of side (or diameter) D; 0 without a stencil
  // thickness or for a round aperture of no size.
  float PrintAreaRatio(float pmSide) const;
  // D from a ratio (square apertures; a round one has the same relation).
  void SetPrintAreaRatio(float& pmSide, float ratio) const;
  // Metal printed through the aperture: its volume x transfer ratio x metal ratio.
  float MetalVolume(float pmSide, float transferRatio, float metalRatio, bool readValue = false) const;
  // Width^2 + (SMW - Width) x D x sqrt 2 - SMW^2 (normally negative).
  float ChannelArea(float pmSide, float smWidth) const;
  // The height this aperture gives; empty without a table or with an area ratio of 0. A trace
  // bead without a trace thickness takes the solder mask thickness as its own.
  std::optional<float> CalculateHeight(float pmSide, float smWidth, const clsTransferRatio* table,
                                       float metalRatio);
  // The aperture that reaches the height nearest the wanted one, walking from Length in steps
  // of 0.00004; `height` receives the height reached. The walk stops when the aperture would
  // leave (0, 10 x Length], so a height no aperture reaches ends with the nearest one found.
  float SolvePasteSide(const clsTransferRatio* table, float metalRatio, float smWidth, float& height);

  float PMSide(int32_t sizeType) const;
  // Above 0: stored, and that size type's height calculated from it; else nothing.
  void SetPMSide(const clsTransferRatio* table, float metalRatio, int32_t sizeType, float newValue);
  float BeadHeight(int32_t sizeType) const;
  // Above 0: stored, and that size type's aperture solved for it; else nothing.
  void SetBeadHeight(const clsTransferRatio* table, float metalRatio, int32_t sizeType, float newValue);
  float SMWidth(int32_t sizeType) const;
  void SetSMWidth(int32_t sizeType, float newValue);
  float SMLength(int32_t sizeType) const;
  void SetSMLength(int32_t sizeType, float newValue);

  // "Trace", "Mask", "Bead Via", "Bead Pad"; empty for another kind.
  std::string TypeDesc() const;
  // Width "X" length in display units, 3 decimals.
  std::string SizeDesc() const;

  // Side 1 the top beads, any other the bottom ones; 0 outside 1 .. count.
  int32_t BeadPointer(int32_t index, int32_t side) const;
  // Within 1 .. count: replaced; above: appended as the next bead; below 1: nothing.
  void SetBeadPointer(int32_t index, int32_t side, int32_t newValue);
  // 1 top, 2 bottom, any other both.
  int32_t BeadCount(int32_t side) const;
  void ClearBeadCount();

  // Bits: 1 heights differ, 4 SM size, 8 SM registration, 16 SM missing, 32 PM size, 64 PM missing.
  int32_t Status() const;
  // "No Errors", or the texts of bits 2 to 64 joined by ", " (bit 1 is never named).
  std::string StatusDesc(bool verbose = false) const;

 // ---- Mask pads ----
  // The paste opening (a square of D standing on its corner to the bead: rotation r - 45 from 45
  // degrees on, else r + 45; a circle for via and pad beads) and the solder mask opening (an
  // oblong along the bead, a circle) of the size type at a point, replacing a pad found there;
  // pad type text "Bead " and the key, no access. The size type's D or mask width becomes the one
  // in use (size type 0). Nothing without a layer.
  void AddPasteMaskPad(qsb::Layer* layer, float x, float y, float rotation, int32_t sizeType);
  void AddSolderMaskPad(qsb::Layer* layer, float x, float y, float rotation, int32_t sizeType);
  // Rebuilds the openings of this definition's beads of a side (1 or 2; another side: nothing):
  // the pads within 0.001 of each bead are cut from both mask layers and laid again (size type 1).
  // Both mask layers are checked first: one missing raises object-not-set and selects nothing.
  void FixPads(qsb::Layer* traceLayer, qsb::Layer* pmLayer, qsb::Layer* smLayer, int32_t side, int32_t& pmCount,
               int32_t& smCount);

 // ---- Report line and listing ----
  // The definition's line of the bead definition report, the fields joined by the delimiter (the
  // column stops are not used): type, size, beads of both sides, status, trace width, spring
  // force (oz, 1 decimal), solder mask and paste thickness, aperture D, print area ratio and
  // transfer ratio (4 decimals), design height; lengths in display units, 4 decimals.
  void PrintBeadDef(platform::TextWriter& fn, const std::string& delim, const std::vector<int16_t>& cols,
                    const clsTransferRatio* table, float metalRatio) const;
  // Sub-item 1 of the items keyed "SM", "PM", "D", "PAR", "TR", "Height", "SMWidth", "SMLength"
  // (others untouched); "Height" blue within 0.001 in of half the width, else red.
  void ListBeadDef(platform::ListView& lsvBead, const clsTransferRatio* table, float metalRatio) const;
  static constexpr int32_t kBeadDefListBlue = 0xFF0000, kBeadDefListRed = 0x0000FF;
  // The force the bead bears at the solder yield strength, ounces with 1 decimal.
  std::string BeadForceText() const;

 // ---- Preview ----
  // A to-scale drawing of the bead on its trace (or via or pad), the solder mask opening and the
  // paste aperture outline (design in red and actual in blue when they differ and `drawExpected`,
  // else the design in blue), the openings shifted by the registration error.
  void DrawPadStack(platform::DrawingSurface& pb, float regError, bool drawExpected) const;
  // A rectangle turned by `rot` radians about its centre, in the surface's colour and pen; on the
  // engine's printer instead with drawToScreen false (nothing without one).
  static void DrawRectangle(platform::DrawingSurface& pb, bool drawToScreen, float width, float height, float x,
                            float y, double rot);

 // ---- Check rows ----
  // Colours of the rows (0x00BBGGRR): a problem, a value that passes its check, no check.
  static constexpr int32_t kCheckRed = 0xFF, kCheckBlue = 0xFF0000, kCheckBlack = 0;
  // The row of a key: caption, design value, actual value or requirement, percent difference
  // (lengths in the display units); colour and tooltip when the key checks something. An unknown
  // key leaves the row as it is.
  void FillBeadDefRow(const std::string& key, std::vector<std::string>& row, int32_t& color,
                      std::string& toolTip, int32_t status, const clsTransferRatio& table, float metalRatio,
                      float registrationError) const;
  // Each item of the list (keyed by row key): text, sub-items 1 to 3, colour and tooltip.
  void ListDFTBeadDef(platform::ListView& lsvBead, const clsTransferRatio& table, float metalRatio,
                      float registrationError) const;
  // The report block: key, type, size, count and errors, then the headings and a row per key.
  void PrintDFTBeadDef(platform::TextWriter& fn, const std::string& delim, const std::vector<std::string>& headings,
                       const std::vector<int16_t>& cols, const std::vector<std::string>& itemKeys,
                       const clsTransferRatio& table, float metalRatio, float registrationError) const;
  // One report row through gfReportRowKeepingFields: at the stops in the column format, a tab or
  // "," between the texts (comma fields quoted) otherwise.
  static std::string JoinReportRow(const std::vector<std::string>& row, const std::string& delim,
                                   const std::vector<int16_t>& cols);

 private:
  float ChannelVolume(float pmSide, float smWidth, float metalRatio);
  float MaskOpeningArea() const;
  float BeadBaseArea() const;

  std::array<float, 2> beadHeight_{}, pmSide_{}, smWidth_{}, smLength_{};
  std::vector<int32_t> topBeads_ = std::vector<int32_t>(1, 0);
  std::vector<int32_t> bottomBeads_ = std::vector<int32_t>(1, 0);
};

}  // namespace qx
