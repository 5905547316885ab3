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
class DrawingObject;
class Fixture;
}

namespace qx {

class clsNet;
class clsChangeOrder;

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
  bool UsedAsAlternate = false;
  // Part separation finding ("" when the probe keeps its distance from parts) and its text
  // ("Inside" when the probe lies inside a part); distance to the nearest pin start point.
  std::string PartSep, PartSepDesc;
  float PPinSep = 0;
  int32_t WhichCB = 0;  // the compare board the probe is listed for (1 or 2)
  // The record of the other board (not kept alive by this one).
  std::shared_ptr<clsProbe> MatchProbe() const { return matchProbe_.lock(); }
  void SetMatchProbe(const std::shared_ptr<clsProbe>& probe) { matchProbe_ = probe; }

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
  // The pad is masked: its description holds "Masked" (any case).
  bool Masked(int32_t position) const;
  // Both boards have a pad and their centres lie more than the pad shift limit apart.
  bool PadShifted() const;
  bool Unreliable() const { return PadShifted() || Masked(2); }
  // Board 2 has a pad under the probe and it is smaller than the minimum (a pad at the minimum is
  // not).
  bool PadTooSmall(float MinPadSize) const;
  // 3 no pad on board 2, 6 masked, 7 shifted, 5 undersized (at most the compare's minimum pad
  // size), 1 match; the first that applies.
  int32_t PadMatchType() const;
  // Whether a probe report's pad check (0..8) lists the probe; the finding's text goes to
  // description. padTypeFilter: texts joined by "," of which one must occur in board 2's pad
  // text (empty: any pad).
  bool IncludeProbePad(int32_t padMatch, float minPadSize, std::string& description,
                       const std::string& padTypeFilter) const;

  // ---- Revision action ----
  // The change order, made empty on first read.
  clsChangeOrder& ChangeOrder();
  bool HasChangeOrder() const { return changeOrder_ != nullptr; }
  bool RequiresAction() const { return PadMatchType() != 1; }
  // "NA" for a matching pad, "None" without a change order, else its description.
  std::string ChangeOrderDesc() const;
  bool ActionComplete() const;
  // Board 1's net has a drilled alternate whose pad matches.
  bool HasDrilledAlternates() const;
  // The net matched to board 2's net has ICT access pads on the probe's side.
  bool HasICTAccessPads() const;
  // The list filter (0 all, 1 action required, 2 action complete) lists the probe.
  bool IncludeInList(int32_t listFilter) const;
  // Type 0 drops the change order; another type is added to it. The change order is then
  // stored in the test point.
  void AddAction(int32_t actionType);
  // The change order into, respectively from, the test point's change-order text (nothing
  // without a test-point set).
  void SetTPChangeOrderDef();
  void GetTPChangeOrderDef();

 private:
  bool pfPadTypeMatches(const std::string& padTypeFilter) const;
  struct PadSide {
    std::weak_ptr<clsNet> net;
    float x = 0, y = 0, size = 0;
    std::string desc;
    int32_t status = 0;
  };
  const PadSide& At(int32_t position) const;
  PadSide& At(int32_t position);
  const PadSide* Find(int32_t position) const;  // nullptr for a position other than 1 or 2
  PadSide* Find(int32_t position);
  std::array<PadSide, 2> sides_;
  std::weak_ptr<clsProbe> matchProbe_;
  std::shared_ptr<clsChangeOrder> changeOrder_;
};

// A probe report's part clearance check (0..5) passes the probe.
bool gfProbePassesPartSepFilter(const clsProbe& probe, int32_t clearanceTest);
// The first element of the drawing object whose start point lies nearer to (X, Y) than the
// personality pin separation limit (0.1 when none is set): true. The distance goes to distance
// (without such an element: the last element's distance); none gives false.
bool gfIsNearDrawingObjectStart(const qsb::DrawingObject* object, float X, float Y, float& distance);
// The probe's label by the probe list mode (1 name, 3 index, else number; the number when that
// text is empty); "" for none.
std::string gfProbeLabel(const clsProbe* probe, int32_t listMode = 0);
// The compare's probe list text of a net: the labels of its compared probes of the list (0
// probes, 1 alternates) joined by ", ", a probe's name under "List By Name" (when it has one),
// else its number; "" for none.
std::string gfNetProbeList(const clsNet* net, int32_t list);
// The number of probes on the net on any side, in decimal; empty without a net.
std::string gfNetProbeCountText(const clsNet* net);
// The "Action" menu item of a compared probe ("None", "Ignore", "Move", "Remove", any case) as
// an action type 0..3; a number ("A" letters removed) is taken as it stands; -1 otherwise.
int32_t gfProbeActionFromMenuKey(const std::string& itemKey);
// Colours the probes' test points in their sets: every test point of a set that holds a listed
// probe is cleared to 0, then the listed ones get the colour (255 for colour 0).
void gsColorCompareProbes(const std::vector<std::shared_ptr<clsProbe>>& probes, int32_t color);

// The compare's pad and bead record of one board side: app/model/compare_layer.h.
class clsLayer;

// The compare's five match filters (0 part names, 1 net names, 2 part numbers, 3 packages,
// 4 devices), each with one empty rule, made on first use.
std::vector<MatchFilter>& MatchFilters();
// Replaces the rules with the 3070 preset: ".", " ", "*", "\\", "/", "~", "-", "#", "$" become "_".
void gsResetMatchFilter3070(std::vector<MatchDef>& rules);
// The text after each rule's substitution in turn ("<Period>" finds ".", "<Space>" finds " ").
std::string gfApplyMatchSubstitutions(std::string text, const std::vector<MatchDef>& rules);
// True when the names count as equal under the filter (case never counts).
bool gfMatchFilterEqual(const std::string& t1, const std::string& t2, const MatchFilter& filter);

// The pad shift limit of the compare (inches; 0 means the default 0.003) and the minimum probe
// pad size (inches, 0.024 at first): the probe parameters' "MinPadShift" and "MinPadSize", so the
// settings file's values reach the compare and the compare options' edits are saved with them
// (defined with the probe parameters).
float& gMinPadShift();
float& gMinPadSize();
bool gfPadShifted(float X1, float Y1, float X2, float Y2);
bool gfIsPadTooSmall(float width, float height, float minimum);

// The name of a boundary-scan pin type ("None", "In", "Out", "InOut", "Buffer", "TCK", "TMS",
// "TDI", "TDO", "TRST", "Linkage"); "" for another value.
std::string gfGetScanPinTypeName(int32_t type);
// The line when the text is empty, else the text, CR LF and the line.
void gfAppendLine(std::string& text, const std::string& line);

}  // namespace qx
