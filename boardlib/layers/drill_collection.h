#pragma once
// The drill tables of a board. So far the collection keeps the lines of its "<DrillFiles>" block
// as read and writes them back unchanged, and remembers the view given to its tables.
#include <cstdint>
#include <string_view>

#include "boardlib/enums/drills.h"
#include "boardlib/model/xml_block_lines.h"

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class CircuitBoard;

class DrillCollection {
 public:
  explicit DrillCollection(CircuitBoard* owner = nullptr) : owner_(owner) {}
  int32_t Count() const { return 0; }
  CircuitBoard* pfOwner() const { return owner_; }
  qviDrillView pfView() const { return view_; }
  void psSetView(qviDrillView view) { view_ = view; }
  XmlBlockLines& pfBlock() { return block_; }
  const XmlBlockLines& pfBlock() const { return block_; }

 private:
  CircuitBoard* owner_;
  qviDrillView view_ = qviDrillView::qvDrillViewAll;
  XmlBlockLines block_;
};

void psWriteDrillCollectionXML(const DrillCollection& drills, platform::TextWriter& file, std::string_view indent);
// Reads the block after its "<DrillFiles>" line, up to "</DrillFiles>".
void psReadDrillCollectionXML(DrillCollection& drills, platform::TextReader& file);
// Sets the view of every drill table.
void psSetDrillsView(DrillCollection& drills, qviDrillView view);

}  // namespace qsb
