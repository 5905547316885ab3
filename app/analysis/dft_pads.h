#pragma once
// The ICT access pad rules of the design-for-test analysis: one rule line per pad kind 1 to 10,
// written as the "ICTAccessPads" section of a DFT settings file.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class TextWriter;
}

namespace qx {

class clsDFTPads {
 public:
  // The "|"-joined rule fields of pad kind 1 to 10 (index 0 is kind 1), as written.
  std::array<std::string, 10> rules;

  // indent + 2 spaces "<ICTAccessPads>", the ten "Pad" elements at indent + 6 spaces, the end
  // tag at indent + 2 spaces.
  void XMLSave(platform::TextWriter& file, std::string_view indent) const;
  // Reads the "Pad" elements after the tag's line up to its end line (the index left on it).
  void XMLLoad(const std::vector<std::string>& lines, size_t& index, std::string_view tag);
};

}  // namespace qx
