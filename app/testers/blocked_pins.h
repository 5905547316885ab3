#pragma once
// Tester pins blocked by bottom probes on the 3070's pin grid: the count over every board of a
// product, the red markers of the overlay "BPS|", and the nudge of all boards in small steps with
// the way back to the start and to the position of the lowest count. Probe tips are found
// through a grid index built once per count, not by a walk over every probe for each position.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qsb {
class DrawingObject;
class Fixture;
class Product;
}  // namespace qsb

namespace qx {

// The tester pin grids of banks 1 and 2 (elements at the pin positions); null while not made.
struct TesterPinGrids {
  std::array<std::shared_ptr<qsb::DrawingObject>, 2> bank;
};
TesterPinGrids& gTesterPinGrids();
// Shows or hides the product's pin grids, making those of the banks in use (0 both, 1 bank 1,
// 2 bank 2) when missing; set by the view tools, none until they are built.
std::function<void(bool visible, int32_t banks, bool mark, qsb::Product* product)>& ShowBRCGridHook();

// The bottom probe tips of a test-point set, bucketed for the pin test.
class ProbeTipIndex {
 public:
  explicit ProbeTipIndex(const qsb::Fixture& set);
  // A bottom tip within `radius` of the point (tip radius added), as the set's own search.
  bool AnyWithin(float x, float y, float radius) const;

 private:
  struct Tip {
    float x, y, r;
  };
  static constexpr float kCell = 0.25f;
  int64_t Key(int32_t cx, int32_t cy) const {
    return (static_cast<int64_t>(cx) << 32) ^ static_cast<uint32_t>(cy);
  }
  std::vector<Tip> tips_;
  std::vector<std::pair<int64_t, int32_t>> cells_;  // sorted (cell key, tip index)
  float widest_ = 0;
};

// The pins of one grid blocked by the tips: no position from 0.12 inch below to 0.12 inch above
// the pin (0.01 inch steps) is free of a tip within 0.1 inch. Each gets a marker on the overlay
// when one is given.
int32_t gfCountBlockedPinsOnGrid(const qsb::DrawingObject* grid, const ProbeTipIndex& tips,
                                 qsb::DrawingObject* overlay);

class BlockedPins {
 public:
  // A new board: no lowest count yet, the current place is the start.
  void Reset();
  // Counts over the product's boards (their main sets), marks the pins on "BPS|" and keeps the
  // lowest count; the count.
  int32_t CountBlockedPins(qsb::Product& product, int32_t fixtureSize);
  // "Left", "Right", "Up", "Down", "Undo", "ReturnToMin" (any case): moves every board of the
  // product; true when they moved.
  bool NudgeBoards(qsb::Product& product, const std::string& key);

  int32_t Current() const { return current_; }
  std::optional<int32_t> Minimum() const { return minimum_; }
  // The current count is drawn red when it is above the lowest, else blue.
  bool CurrentAboveMinimum() const { return minimum_ && *minimum_ < current_; }
  float step = 0.05f;  // inches
  float nudgeX = 0, nudgeY = 0, minX = 0, minY = 0;

 private:
  int32_t current_ = 0;
  std::optional<int32_t> minimum_;
};

}  // namespace qx
