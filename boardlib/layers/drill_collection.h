#pragma once
// The drill tables of a board, keyed by text, in insertion order. The "<DrillFiles>" block of the
// board file is still kept as read and written back unchanged; the tables held here are those
// added through `Add`.
#include <cstdint>
#include <memory>
#include <string_view>

#include "boardlib/enums/drills.h"
#include "boardlib/layers/drill.h"
#include "boardlib/fileformat/xml_block_lines.h"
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

  CircuitBoard* pfOwner() const { return owner_; }
  void psSetDrillsBoard(CircuitBoard* board) { owner_ = board; }
  qviDrillView pfView() const { return view_; }
  void psSetView(qviDrillView view) { view_ = view; }
  XmlBlockLines& pfBlock() { return block_; }
  const XmlBlockLines& pfBlock() const { return block_; }

 private:
  CircuitBoard* owner_;
  qviDrillView view_ = qviDrillView::qvDrillViewAll;
  XmlBlockLines block_;
  platform::KeyedCollection<Drill> drills_;
};

void psWriteDrillCollectionXML(const DrillCollection& drills, platform::TextWriter& file, std::string_view indent);
// Reads the block after its "<DrillFiles>" line, up to "</DrillFiles>".
void psReadDrillCollectionXML(DrillCollection& drills, platform::TextReader& file);
// Sets the view of every drill table.
void psSetDrillsView(DrillCollection& drills, qviDrillView view);

}  // namespace qsb
