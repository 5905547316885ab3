#pragma once
// Drawings, text objects and fault markers of a board. So far the drawings keep the lines of
// their "<Drawings>" block as read and write them back unchanged; text objects and faults hold
// nothing yet.
#include <cstdint>
#include <string_view>

#include "boardlib/model/xml_block_lines.h"

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class Drawings {
 public:
  explicit Drawings(void* owner = nullptr) : owner_(owner) {}
  int32_t Count() const { return 0; }
  void* pfOwner() const { return owner_; }
  XmlBlockLines& pfBlock() { return block_; }
  const XmlBlockLines& pfBlock() const { return block_; }

 private:
  void* owner_;
  XmlBlockLines block_;
};

class TextObjects {
 public:
  int32_t Count() const { return 0; }
};

class Faults {
 public:
  int32_t Count() const { return 0; }
};

void psWriteDrawingsXML(const Drawings& drawings, platform::TextWriter& file, std::string_view indent);
// Reads the block after its "<Drawings>" line, up to "</Drawings>".
void psReadDrawingsXML(Drawings& drawings, platform::TextReader& file);

}  // namespace qsb
