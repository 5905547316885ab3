#pragma once
// The set-part-type rules: an ordered list that types parts by name pattern and pin count (and
// may hide them), kept in the settings file's SetPartTypes section.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class TextWriter;
}
namespace qsb {
class CircuitBoard;
}

namespace qx {

struct SetPartTypeRule {
  std::string PartLike;  // on the upper-cased part name; used as written
  int32_t PinCount = 0;  // 0 any
  std::string SetTo;
  bool Hide = false;
  bool operator==(const SetPartTypeRule&) const = default;
};

// The program's rules (the four built-in ones at start-up).
std::vector<SetPartTypeRule>& SetPartTypeRules();
void gsSetDefaultPartTypeRules();

// Types the matching parts typed "OTHER" (every matching part with `setAll`), the device's type
// first for a part with a device, hiding them with `hide`; a matching part that keeps its type
// is still hidden. Answers how many were typed.
int32_t gfRunSetPartTypeRule(qsb::CircuitBoard* board, const std::string& partLike, const std::string& setTo,
                             int32_t pinCount, bool hide, bool setAll);
// Every rule in list order over the board's "OTHER" parts.
void gsRunAllSetPartTypeRules(qsb::CircuitBoard& board);

// The settings file's section; the reader starts on the section's start line and leaves the
// index on its end line. Rule blocks replace the list (a missing element keeps what the list held
// at that position); a `Hide` that is not True or False reads as False, without a message, and the
// rest of the section is read.
void gsWriteSetPartTypes(platform::TextWriter& file, std::string_view indent);
void gsReadSetPartTypes(const std::vector<std::string>& lines, size_t& index);

}  // namespace qx
