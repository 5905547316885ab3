#pragma once
// The lines of one element block kept as they were read, so that a block whose reader does not
// interpret it is passed over whole and written back unchanged.
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class XmlBlockLines {
 public:
  // Keeps `firstLine` (the block's start line, already read) and reads on until a line that
  // contains `endTag` (without regard to case), which is kept too. Lines are kept trimmed.
  // Reading past the end of the file raises the platform's read-past-end error.
  void Read(platform::TextReader& file, std::string_view firstLine, std::string_view endTag);
  // Keeps one more line (trimmed) after those already kept.
  void Append(std::string_view line);
  // Adds the child elements of `other` (a block of the same kind) that this block does not
  // already hold, before this block's closing line, so that reading a second library block into
  // a kept one loses neither block's entries and reading the same entries twice adds nothing.
  // An empty block takes `other` whole.
  void Merge(const XmlBlockLines& other);
  // Writes every kept line after the indent.
  void Write(platform::TextWriter& file, std::string_view indent) const;
  bool Empty() const { return lines_.empty(); }
  void Clear() { lines_.clear(); }
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

}  // namespace qsb
