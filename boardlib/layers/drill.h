#pragma once
// One drill table of a board: its tools and drill points, the span of layers its holes reach and
// the kind of its holes. So far it holds what the pads of a layer ask of it: adding points,
// their diameters, whether it reaches a layer, and the hole inside a pad.
//
// Numbering: `Points` and `Tools` are 0-based tables. Public point numbers are 1-based (point n is
// position n - 1); tool numbers are positions in `Tools` (position 0 is never a tool).
#include <cstdint>
#include <string>
#include <vector>

#include "boardlib/enums/drills.h"

namespace qsb {

class CircuitBoard;

// One hole. A Tool of 0 marks a free record; a NetID of 0x0FFFFFFF or above marks a cut point.
struct DrillPointRecord {
  float X = 0.0f;
  float Y = 0.0f;
  int32_t NetID = 0;
  int32_t Tool = 0;
};

struct DrillToolRecord {
  float Diameter = 0.0f;
  bool Plated = false;
  int32_t Code = 0;
  int32_t Barrel = 0;
  int32_t Color = 0;
};

class Drill {
 public:
  Drill();

  const std::string& Key() const { return key_; }
  void psSetDrillKey(std::string key) { key_ = std::move(key); }
  int32_t ID() const { return id_; }
  void psSetDrillID(int32_t id) { id_ = static_cast<int16_t>(id); }
  CircuitBoard* GetCircuitBoard() const { return board_; }
  void psSetDrillBoard(CircuitBoard* board) { board_ = board; }

  qviGCHoleType HoleType() const { return holeType_; }
  void SetHoleType(qviGCHoleType type) { holeType_ = type; }
  int32_t pfGetDrillSpan() const { return spanKind_; }
  // 1 through-board, 2 internal via; other values are ignored.
  void psSetDrillSpan(int32_t kind) {
    if (kind == 1 || kind == 2) spanKind_ = kind;
  }
  // "All", or the stack-order names of the layers reached, joined by "|".
  const std::string& pfGetDrillLayerSet() const { return layerSet_; }
  void psSetDrillLayerSet(std::string layerSet);

  // Adds one point (net 0); tools are found or made by diameter, or given by number. A tool
  // number below 0 raises an error and adds nothing.
  bool DrillAdd(float x, float y, float diameter, bool plated, int32_t tool = 0);
  int32_t pfAddDrillPoint(float x, float y, float diameter, bool plated, int32_t netID, int32_t tool);
  int32_t DrillCount() const { return drillCount_; }
  int32_t ToolCount() const { return static_cast<int32_t>(tools_.size()) - 1; }
  // Diameter of point `index`'s tool; 0 for an invalid index or a tool not in the table.
  float DrillDiameter(int32_t index) const;
  float ToolDiam(int32_t toolID) const;
  const std::vector<DrillPointRecord>& Points() const { return points_; }

  // True when the drill's layer set is "All" or empty, or names the layer's stack order or key.
  bool pfDrillReachesLayer(const std::string& stackOrder, const std::string& key) const;

  // Sorts the points by X (ascending; equal X keep their order).
  void psSortDrillPoints();
  // The hole inside a pad of that shape (shape type, width, height, rotation in radians, shape
  // code) at (padX, padY), by the board's point-in-pad test. On a find: slot is the point's
  // position (0-based), plated its tool's plating, and the found-drill record is filled.
  bool pfFindDrillInPad(float padX, float padY, int32_t& slot, bool& plated, int32_t shape, float width,
                        float height, float rotation, int32_t code);

 private:
  std::string key_;
  int16_t id_ = 1;
  CircuitBoard* board_ = nullptr;
  qviGCHoleType holeType_ = qviGCHoleType::qvHTNone;
  int32_t spanKind_ = 1;
  std::string layerSet_ = "All";
  std::vector<std::string> stackOrderList_{std::string()};
  std::vector<DrillPointRecord> points_{DrillPointRecord{}};
  std::vector<DrillToolRecord> tools_{DrillToolRecord{}};
  int32_t drillCount_ = 0;
  bool sorted_ = false;
  bool hasPoints_ = false;
  bool modified_ = false;
};

}  // namespace qsb
