#pragma once
// The GenCAM library objects of a product that live only while a GenCAM file is compiled: pad
// stacks (pad_stacks.h), patterns and artworks (the primitives are in primitives.h), and the
// package library. So far the packages keep the lines of their "<Packages>" block as read and
// write them back unchanged; patterns and artworks hold nothing yet.
#include <cstdint>
#include <string_view>

#include "boardlib/fileformat/xml_block_lines.h"
#include "boardlib/gencam/pad_stacks.h"

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class Patterns {
 public:
  int32_t Count() const { return 0; }
};

class ArtWorks {
 public:
  int32_t Count() const { return 0; }
};

class GCPackages {
 public:
  // A kept block counts as one entry.
  int32_t Count() const { return block_.Empty() ? 0 : 1; }
  XmlBlockLines& pfBlock() { return block_; }
  const XmlBlockLines& pfBlock() const { return block_; }

 private:
  XmlBlockLines block_;
};

// Writes the packages block; nothing when the library is empty.
void psWriteGCPackagesXML(const GCPackages& packages, platform::TextWriter& file, std::string_view indent,
                          bool onlyMarked);
// Reads the block after its "<Packages>" line, up to "</Packages>".
void psReadGCPackagesXML(GCPackages& packages, platform::TextReader& file);

}  // namespace qsb
