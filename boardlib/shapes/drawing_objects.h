#pragma once
// User drawing objects of a system, product, board or layer. So far the collection keeps the
// lines of its "<DrawingObjects>" block as read and writes them back unchanged.
#include <cstdint>
#include <string_view>

#include "boardlib/model/xml_block_lines.h"

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class DrawingObjects {
 public:
  int32_t Count() const { return block_.Empty() ? 0 : 1; }
  XmlBlockLines& pfBlock() { return block_; }
  const XmlBlockLines& pfBlock() const { return block_; }

 private:
  XmlBlockLines block_;
};

// Writes the block; nothing when the collection is empty.
void psWriteDrawingObjectsXML(const DrawingObjects& objects, platform::TextWriter& file, std::string_view indent);
// Reads the block after its "<DrawingObjects>" line, up to "</DrawingObjects>".
void psReadDrawingObjectsXML(DrawingObjects& objects, platform::TextReader& file);
void psMoveDrawingObjects(DrawingObjects& objects, float deltaX, float deltaY);

}  // namespace qsb
