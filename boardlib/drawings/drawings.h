#pragma once
// Drawings, text objects and fault markers of a board. So far the drawings keep the lines of
// their "<Drawings>" block as read and write them back unchanged, apart from a shape table shared
// with a drawing. Text objects are in text_objects.h, fault markers in faults.h.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "boardlib/geometry/shape_tables.h"
#include "boardlib/drawings/text_objects.h"
#include "boardlib/fileformat/xml_block_lines.h"
#include "platform/core/keyed_collection.h"

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

// One drawing. So far it keeps the lines of its "<Drawing>" element as read and whether the
// element holds a Primitives1 table of its own; a drawing without one can be given a copy of its
// owner's table, which is then written into its element.
class Drawing {
 public:
  const std::string& Key() const { return key_; }
  void psSetKey(std::string key) { key_ = std::move(key); }
  bool pfHasPrimitives1() const { return hasPrimitives1_; }
  void psSetHasPrimitives1(bool v) { hasPrimitives1_ = v; }
  // The table given by psShareDrawingPrimitives (the table read from the element is not kept).
  const std::vector<Primitive1Entry>& Primitives1() const { return primitives1_; }
  bool pfPrimitives1Shared() const { return shared_; }

 private:
  friend void psShareDrawingPrimitives(Drawing& drawing, const std::vector<Primitive1Entry>& primitives1);
  std::string key_;
  bool hasPrimitives1_ = false;
  bool shared_ = false;
  std::vector<Primitive1Entry> primitives1_;
};

// The drawing takes its own copy of the owner's PRIMITIVES1 table when it has none.
void psShareDrawingPrimitives(Drawing& drawing, const std::vector<Primitive1Entry>& primitives1);

class Drawings {
 public:
  explicit Drawings(void* owner = nullptr) : owner_(owner) {}
  int32_t Count() const { return items_.Count(); }
  std::shared_ptr<Drawing> Item(int32_t position) const { return items_.Item(position); }
  std::shared_ptr<Drawing> Item(std::string_view key) const { return items_.Item(key); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  void* pfOwner() const { return owner_; }
  // Called by the board when it lets this go: a holder keeps no pointer to a gone board.
  void ClearOwner() { owner_ = nullptr; }
  XmlBlockLines& pfBlock() { return block_; }
  const XmlBlockLines& pfBlock() const { return block_; }

 private:
  friend void psReadDrawingsXML(Drawings& drawings, platform::TextReader& file);
  friend void psWriteDrawingsXML(const Drawings& drawings, platform::TextWriter& file, std::string_view indent);
  void* owner_;
  XmlBlockLines block_;
  platform::KeyedCollection<Drawing> items_;
  // For each drawing in collection order: the index of the block line before which a shape table
  // given to it is written.
  std::vector<size_t> tableLine_;
};

void psWriteDrawingsXML(const Drawings& drawings, platform::TextWriter& file, std::string_view indent);
// Reads the block after its "<Drawings>" line, up to "</Drawings>".
void psReadDrawingsXML(Drawings& drawings, platform::TextReader& file);

}  // namespace qsb
