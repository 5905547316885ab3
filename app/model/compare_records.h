#pragma once
// The board revision compare's records that the probe model keeps and reads: the compare record
// of one test point (clsProbe), the layer record (clsLayer), the name match filters with their
// comparison, and two small text helpers of the compare's reports.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/base/settings_file.h"  // MatchDef, MatchFilter: the settings file's filter records

namespace qsb {
class Fixture;
}

namespace qx {

class clsNet;

// The compare record of one test point: position 1 is the board of the test point, position 2
// the compared board. Positions outside 1 and 2 are refused with a bounds failure.
class clsProbe {
 public:
  std::shared_ptr<qsb::Fixture> Fixture;  // the test point's set
  int32_t Side = 0;
  int32_t ID = 0;  // the test point's TPID
  int16_t Family = 0;
  int32_t Index = 0;  // the test point's position in its set
  std::string Name;
  int32_t Number = 0;
  int32_t PadMatchType = 0;  // 1: the pads of the two boards match

  // The net object of the position; the record does not keep it alive.
  void SetNet(int32_t position, const std::shared_ptr<clsNet>& net);
  std::shared_ptr<clsNet> Net(int32_t position) const;

  // The pad under the test point on the position's board (a pad size of 0: no pad there).
  void SetPadX(int32_t position, float value);
  void SetPadY(int32_t position, float value);
  void SetPadSize(int32_t position, float value);
  void SetPadDesc(int32_t position, const std::string& value);
  void SetPadStatus(int32_t position, int32_t value);
  float PadX(int32_t position) const;
  float PadY(int32_t position) const;
  float PadSize(int32_t position) const;
  const std::string& PadDesc(int32_t position) const;
  int32_t PadStatus(int32_t position) const;
  bool Masked(int32_t position) const;
  void SetMasked(int32_t position, bool value);
  // Both boards have a pad and their centres lie more than the pad shift limit apart.
  bool PadShifted() const;
  // The pad of position 1 is smaller than the minimum (a pad at the minimum is not).
  bool PadTooSmall(float MinPadSize) const;

 private:
  struct PadSide {
    std::weak_ptr<clsNet> net;
    float x = 0, y = 0, size = 0;
    std::string desc;
    int32_t status = 0;
    bool masked = false;
  };
  const PadSide& At(int32_t position) const;
  PadSide& At(int32_t position);
  std::array<PadSide, 2> sides_;
};

// The compare's pad and bead record of one board side.
class clsLayer {};

// The compare's five match filters (0 part names, 1 net names, 2 part numbers, 3 packages,
// 4 devices), each with one empty rule, made on first use.
std::vector<MatchFilter>& MatchFilters();
// The text after each rule's substitution in turn ("<Period>" finds ".", "<Space>" finds " ").
std::string gfApplyMatchSubstitutions(std::string text, const std::vector<MatchDef>& rules);
// True when the names count as equal under the filter (case never counts).
bool gfMatchFilterEqual(const std::string& t1, const std::string& t2, const MatchFilter& filter);

// The pad shift limit of the compare (inches; 0 means the default 0.003).
float& gMinPadShift();
bool gfPadShifted(float X1, float Y1, float X2, float Y2);
bool gfIsPadTooSmall(float width, float height, float minimum);

// The name of a boundary-scan pin type ("None", "In", "Out", "InOut", "Buffer", "TCK", "TMS",
// "TDI", "TDO", "TRST", "Linkage"); "" for another value.
std::string gfGetScanPinTypeName(int32_t type);
// The line when the text is empty, else the text, CR LF and the line.
void gfAppendLine(std::string& text, const std::string& line);

}  // namespace qx
