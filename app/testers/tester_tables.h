#pragma once
// The flat tables the 3070 test programmer's writers read, built from one board: a pad table per
// side (node names, keepers, access words), the pin list grouped by net, per-net and per-part
// flags keyed by ID, the pads of each net per side without duplicates, and the origin choices.
// Building changes nothing in the board but the names of unnamed bead pads; tooling parts and
// the like stay here.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/testers/test_programmer_options.h"

namespace qsb {
class CircuitBoard;
class Layer;
class Part;
}  // namespace qsb

namespace qx {

struct TesterPad {
  int32_t FixtureType = 0;  // 1: pad of a one-pin part on a tooling hole
  int32_t OppositePad = 0;
  bool Skip = false;
  int32_t PadType = 0;
  std::string PadTypeDesc;
  bool OnePinPart = false;
  std::string AccessText;
  int32_t Access = 0;
  std::string NodeName;
  int32_t Coverage = 0;
  bool Probed = false;
  bool Alternate = false;
  bool DFTAccess = true;
  int32_t NetID = 0;
  bool ToolingHole = false;
  bool HiddenPartPin = false;
  bool HiddenPartPad = false;
  float X = 0, Y = 0;
};

struct TesterPin {
  std::string NetName;
  std::string PartName;
  std::string PinCircuit;
  std::string PinName;
  float X = 0, Y = 0;
  int32_t NetID = 0;
  int32_t PartID = 0;
  std::string PinSide;  // "Top", "Bottom" or "None"
  int32_t PinFunction = 0;
};

// The progress of a long step, shown by the window's own bar: a new run (its maximum and title),
// the bar's value, the bar hidden. Calls without a hook do nothing.
struct TesterProgress {
  std::function<void(int32_t count, const std::string& title)> show;
  std::function<void(int32_t value)> value;
  std::function<void()> hide;
  void Show(int32_t count, const std::string& title) const {
    if (show) show(count, title);
  }
  void Value(int32_t v) const {
    if (value) value(v);
  }
  void Hide() const {
    if (hide) hide();
  }
};

struct OriginEntry {
  std::string name;
  float X = 0, Y = 0;
};

class TesterTables {
 public:
  // Loads a board (nothing for null or the board already set). True when the tables were built.
  // The bar goes 10, 20 .. 100 through the steps, and 10 more for each fifth of the nets scanned.
  bool SetCB(const std::shared_ptr<qsb::CircuitBoard>& board, const TestProgrammerOptions& options,
             const TesterProgress* progress = nullptr);
  const std::shared_ptr<qsb::CircuitBoard>& CB() const { return cb_; }

  // The pad access code of a pad under the options; the keyword text (BScan entries for a net of
  // complete coverage).
  static int32_t pfGetPadAccess(const TesterPad& pad, const TestProgrammerOptions& options);
  static std::string pfGetPadAccessText(const TesterPad& pad, const TestProgrammerOptions& options);
  void psSetAccessTexts(std::vector<TesterPad>& table, const TestProgrammerOptions& options) const;
  void psSetAccessTexts(const TestProgrammerOptions& options);

  // The class word of a part type and pin count ("Resistor", "FET", "Pin Library", "Undefined").
  static std::string pfGetDeviceClass(const std::string& partType, int32_t pinCount);

  // The net's pads of one side (1 top, 2 bottom) without duplicates. The first call for a net
  // and side counts the layer's pads of the net before duplicates go; later calls count the list.
  // Callers walk the list, so the count is an upper bound.
  int32_t pfGetNetPads(int32_t netID, int32_t side, std::vector<int32_t>& pads);
  // Scans the parts again (longest name, classes, TP numbers); called before each print.
  int32_t pfScanParts();

  std::vector<TesterPad>& Pads(int32_t side) { return side == 1 ? TopPads : BottomPads; }
  qsb::Layer* LayerOf(int32_t side) const { return side == 1 ? TopLayer : BottomLayer; }
  bool NetSinglePadsOf(int32_t netID) const;
  bool NetHasTestPointOf(int32_t netID) const { return NetHasTestPoint.count(netID) != 0; }
  std::string DeviceClassOf(int32_t partID) const;
  bool IsToolingPart(const qsb::Part* part) const { return toolingParts_.count(part) != 0; }

  std::vector<TesterPad> TopPads, BottomPads;
  std::vector<TesterPin> PinList;
  std::unordered_map<int32_t, bool> NetSinglePads;
  // The board's net count, raised to its highest net ID: the last ID the per-net tables know.
  int32_t NetCount = 0;
  std::unordered_set<int32_t> NetHasTestPoint;
  std::unordered_map<int32_t, std::string> PartDeviceClass;
  std::unordered_set<int32_t> PartDone;
  int32_t MaxPartNameLen = 0;
  int32_t BeadPadCount = 0, BeadViaCount = 0;
  int64_t MaxTPNumber = 0, TPNumberBase = 10000, TPNameCount = 0;
  std::vector<OriginEntry> OriginTable;
  qsb::Layer* TopLayer = nullptr;
  qsb::Layer* BottomLayer = nullptr;

 private:
  void psBuildPadTable(qsb::Layer* layer, qsb::Layer* opposite, std::vector<TesterPad>& table, int32_t side);
  void psScanNets();
  void psMarkTestPointNets();
  void psBuildPinList();
  void psRemoveDuplicatePads(qsb::Layer& layer, std::vector<int32_t>& pads, std::vector<TesterPad>& table);
  bool pfFindLowerLeftTooling(float& x, float& y) const;

  std::shared_ptr<qsb::CircuitBoard> cb_;
  std::unordered_map<int64_t, std::vector<int32_t>> netPadsCache_;  // key: net ID * 4 + side
  // The pads of each net on each side (1 top, 2 bottom) in pad order, from one walk of the layer.
  std::unordered_map<int32_t, std::vector<int32_t>> padsByNet_[3];
  bool padsByNetBuilt_[3] = {false, false, false};
  // The layer's own count of each net's pads, before duplicates go.
  std::unordered_map<int32_t, int32_t> padsOnNetCount_[3];
  std::unordered_set<const qsb::Part*> toolingParts_;
  const TesterProgress* progress_ = nullptr;  // during SetCB
  int32_t progressValue_ = 0;
  void Progress(int32_t value);
};

// The origin list's fixed first entry.
void gsInitOrigins(TesterTables& tables);

}  // namespace qx
