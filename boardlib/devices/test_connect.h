#pragma once
// A test connection of a board. So far it keeps the lines of its element as read and writes them
// back unchanged; its key is its first text property (the value of its first element line).
#include <string>
#include <string_view>

#include "boardlib/fileformat/xml_block_lines.h"

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class TestConnect {
 public:
  const std::string& Key() const { return key_; }
  void SetKey(std::string key) { key_ = std::move(key); }
  XmlBlockLines& pfElementLines() { return element_; }
  const XmlBlockLines& pfElementLines() const { return element_; }

 private:
  std::string key_;
  XmlBlockLines element_;
};

void psWriteTestConnectXML(const TestConnect& connect, platform::TextWriter& file, std::string_view indent);
// Reads one element after its "<TestConnect>" line, up to "</TestConnect>".
void psReadTestConnectXML(TestConnect& connect, platform::TextReader& file);

}  // namespace qsb
