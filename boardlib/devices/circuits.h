#pragma once
// The test circuits of a board. So far the collection keeps the lines of its "<Circuits>" block
// as read and writes them back unchanged.
#include <cstdint>
#include <string_view>

#include "boardlib/fileformat/xml_block_lines.h"

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class CircuitBoard;

class CircuitsCollection {
 public:
  int32_t Count() const { return block_.Empty() ? 0 : 1; }
  CircuitBoard* pfOwner() const { return owner_; }
  XmlBlockLines& pfBlock() { return block_; }
  const XmlBlockLines& pfBlock() const { return block_; }
  void psSetOwner(CircuitBoard* owner) { owner_ = owner; }

 private:
  CircuitBoard* owner_ = nullptr;
  XmlBlockLines block_;
};

void psWriteCircuitsXML(const CircuitsCollection& circuits, platform::TextWriter& file, std::string_view indent);
// Reads the block after its "<Circuits>" line, up to "</Circuits>".
void psReadCircuitsXML(CircuitsCollection& circuits, platform::TextReader& file);
void psSetCircuitsOwner(CircuitsCollection& circuits, CircuitBoard* board);

}  // namespace qsb
