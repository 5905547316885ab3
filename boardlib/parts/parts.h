#pragma once
// The parts of a board. So far the collection holds parts added to it and keeps the lines of its
// "<Parts>" block as read, writing them back unchanged.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "boardlib/fileformat/xml_block_lines.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/pin_table.h"
#include "platform/core/keyed_collection.h"

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class CircuitBoard;

class Parts {
 public:
  explicit Parts(CircuitBoard* owner = nullptr) : owner_(owner) {}
  // Adds a part under its name; none when the name is taken.
  std::shared_ptr<Part> Add(const std::string& name);
  int32_t Count() const { return items_.Count(); }
  std::shared_ptr<Part> Item(int32_t position) const { return items_.Item(position); }
  std::shared_ptr<Part> Item(std::string_view name) const { return items_.Item(name); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  // Merges the parts' pins into the pad layers.
  void MergePinsToLayer() {}
  CircuitBoard* pfOwner() const { return owner_; }
  // Called by the board when it lets this go: a holder keeps no pointer to a gone board.
  void ClearOwner() { owner_ = nullptr; }
  // The board pin table (record 0 unused) and the index of its last record in use.
  PinTable& pfPinTable() { return pinTable_; }
  int32_t pfPinTableCount() const { return pinTableCount_; }
  // Adds a pin record; a pin repeating the last one of the same part and side at the same place
  // overwrites it. Returns the pin's index.
  int32_t pfAddPinToTable(const std::string& pinName, float x, float y, int32_t side, bool polarity,
                          int32_t shapeCode, int32_t partID, int32_t padIndex, int32_t pinConnect, bool replaceLast,
                          int32_t padStackID);
  XmlBlockLines& pfBlock() { return block_; }
  const XmlBlockLines& pfBlock() const { return block_; }

 private:
  CircuitBoard* owner_;
  platform::KeyedCollection<Part> items_;
  PinTable pinTable_ = PinTable(1);
  int32_t pinTableCount_ = 0;
  int32_t nextPartID_ = 1;
  XmlBlockLines block_;
};

void psWritePartsXML(const Parts& parts, platform::TextWriter& file, std::string_view indent);
// Reads the block after its "<Parts>" line, up to "</Parts>".
void psReadPartsXML(Parts& parts, platform::TextReader& file, int16_t versionMajor, int16_t versionMinor,
                    int16_t versionRevision);
// Orders the parts by name.
void psSortParts(Parts& parts);
// Marks every pin named "1", "A1", "A" or "A0" as a first pin.
void psMarkFirstPins(Parts& parts);

}  // namespace qsb
