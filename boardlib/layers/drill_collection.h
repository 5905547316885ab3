#pragma once
// The drill tables of a board, keyed by text, in insertion order, and their "DrillFiles" element
// of the board file.
#include <cstdint>
#include <memory>
#include <string_view>

#include "boardlib/enums/drills.h"
#include "boardlib/layers/drill.h"
#include "platform/core/keyed_collection.h"

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class CircuitBoard;

class DrillCollection {
 public:
  explicit DrillCollection(CircuitBoard* owner = nullptr) : owner_(owner) {}

  // The drill under sKey when there is one; else a new drill with the next free ID, keyed by sKey
  // (the decimal text of its ID when sKey is empty). The Key argument is not kept. A drill whose
  // key the collection refuses is still returned, with its board, but is not held.
  std::shared_ptr<Drill> Add(std::string_view key, std::string_view sKey = {});
  // By 1-based position or by key; null when there is none.
  std::shared_ptr<Drill> Item(int32_t position) const { return drills_.Item(position); }
  std::shared_ptr<Drill> Item(std::string_view key) const { return drills_.Item(key); }
  int32_t Count() const { return drills_.Count(); }
  void Remove(int32_t position) { drills_.Remove(position); }
  void Remove(std::string_view key) { drills_.Remove(key); }
  auto begin() const { return drills_.begin(); }
  auto end() const { return drills_.end(); }
  // The first through-board electrical drill; null when there is none.
  std::shared_ptr<Drill> MainDrill() const;
  // The largest drill ID; 0 when there are no drills.
  int32_t pfGetMaxDrillID() const;

  // The first drill whose hole type and layer names match exactly; null when none.
  std::shared_ptr<Drill> pfFindDrill(qviGCHoleType holeType, std::string_view fromLayer,
                                     std::string_view toLayer) const;
  // The first drill on that view side (1 top, 2 bottom) with a point at (x, y): its point
  // number and the drill; false when none.
  bool pfFindDrillPoint(float x, float y, int32_t side, int32_t& index, std::shared_ptr<Drill>& drill) const;
  void psClearDrills();
  // The first drill with points whose extents hold (x, y), edges included; null when none.
  std::shared_ptr<Drill> pfFindDrillAtPoint(int32_t side, float x, float y) const;
  // The board's move, mirror and rotation, and its extents.
  void psShiftDrills(float dx, float dy);
  void psMirrorDrillsX(float a);
  void psMirrorDrillsY(float a);
  void psSwapDrillsXY(float a, float b);
  void psGetDrillsExtents(float& maxX, float& maxY, float& minX, float& minY);
  // Every drill of that view side in the window (no net filter); stops once cancel is set.
  void psDrawDrills(bool& cancel, platform::DrawingSurface& surface, bool toScreen,
                    const std::vector<Primitive1Entry>& primitives1,
                    const std::vector<Primitive2Entry>& primitives2, int32_t side, float minX, float minY,
                    float maxX, float maxY, int32_t monoColor);
  // The points of one net of the first through-board drill, on the screen when it is electrical.
  void psDrawMainDrillNet(bool& cancel, platform::DrawingSurface& surface, bool toScreen,
                          const std::vector<Primitive1Entry>& primitives1,
                          const std::vector<Primitive2Entry>& primitives2, float minX, float minY, float maxX,
                          float maxY, int32_t monoColor, int32_t netID);
  // Holds a drill read from the board file under its own key.
  void pfAddRead(std::shared_ptr<Drill> drill) { drills_.Add(drill, drill->Key()); }

  CircuitBoard* pfOwner() const { return owner_; }
  // Also hands the board (or none) to every drill held.
  void psSetDrillsBoard(CircuitBoard* board);
  qviDrillView pfView() const { return view_; }
  void psSetView(qviDrillView view);

 private:
  CircuitBoard* owner_;
  qviDrillView view_ = qviDrillView::qvDrillViewAll;
  platform::KeyedCollection<Drill> drills_;
};

void psWriteDrillCollectionXML(const DrillCollection& drills, platform::TextWriter& file,
                               std::string_view indent);
// Reads the block after its "<DrillFiles>" line, up to "</DrillFiles>" (any case). A failure raises
// error 1008 with the last line read; the drills read before it stay.
void psReadDrillCollectionXML(DrillCollection& drills, platform::TextReader& file);
// Sets the view of every drill table.
void psSetDrillsView(DrillCollection& drills, qviDrillView view);

}  // namespace qsb
