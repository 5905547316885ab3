#pragma once
// A logic family of the tester. So far a family keeps the lines of its "<Family>" element as read,
// writes them back unchanged and takes its Key from the element's "<Key>" line.
#include <string>
#include <string_view>

#include "boardlib/fileformat/xml_block_lines.h"

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class Family {
 public:
  const std::string& Key() const { return key_; }
  void SetKey(std::string v) { key_ = std::move(v); }
  XmlBlockLines& pfBlock() { return block_; }
  const XmlBlockLines& pfBlock() const { return block_; }

 private:
  std::string key_;
  XmlBlockLines block_;
};

// Reads the element after its "<Family>" line, up to "</Family>".
void psReadFamilyXML(Family& family, platform::TextReader& file);
void psWriteFamilyXML(const Family& family, platform::TextWriter& file, std::string_view indent);

}  // namespace qsb
