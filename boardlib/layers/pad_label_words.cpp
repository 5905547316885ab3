#include "boardlib/layers/pad_label_words.h"

#include <array>

#include "platform/core/text_compare.h"

namespace qsb {

namespace {
// True when the word (in lower case) starts at `at`.
bool WordAt(std::string_view label, size_t at, std::string_view word) {
  if (label.size() - at < word.size()) return false;
  for (size_t k = 0; k < word.size(); ++k)
    if (platform::AsciiToLower(label[at + k]) != word[k]) return false;
  return true;
}

// Which bytes can start a word looked for (its first letter in either case): most characters of
// a label start none and are passed over by one look-up.
constexpr std::array<bool, 256> kWordStarts = [] {
  std::array<bool, 256> starts{};
  for (const char c : std::string_view("upvtsbf")) {
    starts[static_cast<unsigned char>(c)] = true;
    starts[static_cast<unsigned char>(c - 'a' + 'A')] = true;
  }
  return starts;
}();
}  // namespace

uint32_t gfPadLabelWords(std::string_view label) {
  uint32_t found = 0;
  auto take = [&](size_t at, std::string_view word, uint32_t bit) {
    if (!(found & bit) && WordAt(label, at, word)) found |= bit;
  };
  for (size_t i = 0; i < label.size(); ++i) {
    if (!kWordStarts[static_cast<unsigned char>(label[i])]) continue;
    switch (platform::AsciiToLower(label[i])) {
      case 'u': take(i, "under", kLabelUnder); break;
      case 'p': take(i, "pad", kLabelPad); break;
      case 'v': take(i, "via", kLabelVia); break;
      case 't':
        take(i, "th leg", kLabelTHLeg);
        take(i, "th pin", kLabelTHPin);
        break;
      case 's': take(i, "sm pin", kLabelSMPin); break;
      case 'b':
        take(i, "bead", kLabelBead);
        take(i, "blind", kLabelBlind);
        break;
      case 'f': take(i, "finger", kLabelFinger); break;
      default: break;
    }
  }
  return found;
}

}  // namespace qsb
