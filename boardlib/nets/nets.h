#pragma once
// The nets of a board. So far the collection keeps the lines of its "<Nets>" block as read and
// writes them back unchanged.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "boardlib/fileformat/xml_block_lines.h"

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class CircuitBoard;
class Parts;

class Nets {
 public:
  explicit Nets(CircuitBoard* owner = nullptr) : owner_(owner) {}
  int32_t Count() const { return 0; }
  CircuitBoard* pfOwner() const { return owner_; }
  // Called by the board when it lets this go: a holder keeps no pointer to a gone board.
  void ClearOwner() { owner_ = nullptr; }
  XmlBlockLines& pfBlock() { return block_; }
  const XmlBlockLines& pfBlock() const { return block_; }
  // The ID of a net by its name (exact), 0 when no net has it; names are given by
  // psSetNetName until the nets are read.
  int32_t pfGetNetIDByName(std::string_view name) const;
  void psSetNetName(int32_t netID, std::string name);

 private:
  CircuitBoard* owner_;
  XmlBlockLines block_;
  std::vector<std::string> names_;  // by net ID
};

void psWriteNetsXML(const Nets& nets, platform::TextWriter& file, std::string_view indent);
// Reads the block after its "<Nets>" line, up to "</Nets>".
void psReadNetsXML(Nets& nets, platform::TextReader& file);
void psSortNets(Nets& nets);
// Sets each net's pin count to the number of pins of visible parts on it.
void psCountNetPins(Nets& nets);
// Resets the shared net-number table of the net readers to `size` zeroed entries.
void psResetNetNumberTable(int32_t size);

}  // namespace qsb
