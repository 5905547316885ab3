// The one-pass word scan of pad labels finds exactly the words a case-free containment test finds.
#include "boardlib/layers/pad_label_words.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/core/text_compare.h"

namespace qsb {
namespace {

// Each word by ContainsNoCase, the reading the scan stands in for.
uint32_t WordsByContainment(std::string_view label) {
  struct Word {
    const char* text;
    uint32_t bit;
  };
  static constexpr Word kWords[] = {
      {"Under", kLabelUnder},  {"Pad", kLabelPad},       {"Via", kLabelVia},
      {"TH Leg", kLabelTHLeg}, {"SM Pin", kLabelSMPin},  {"TH Pin", kLabelTHPin},
      {"Bead", kLabelBead},    {"Finger", kLabelFinger}, {"Blind", kLabelBlind}};
  uint32_t found = 0;
  for (const Word& w : kWords)
    if (platform::ContainsNoCase(label, w.text)) found |= w.bit;
  return found;
}

TEST(PadLabelWordsTest, FindsWhatContainmentFinds) {
  const char* kLabels[] = {"",
                           "SM Pin: U1-1",
                           "TH Pin: CONN12-A3",
                           "TH Leg: J1-2",
                           "th pin: lower case",
                           "Pad Under",
                           "UNDER PAD",
                           "Blind Via",
                           "Blind Bead Via",
                           "Bead Pad 2x3",
                           "Finger",
                           "Relief (60x60)",
                           "Via (12)",
                           "TH Pi",         // a word cut short at the end
                           "TH PinTH Leg",  // two words sharing their first letters
                           "ppad vvia bbead",
                           "SPAD-3 TVIA",
                           "Sm PiN Under fInGeR",
                           "fingerprint padding viaduct"};
  for (const char* label : kLabels) EXPECT_EQ(gfPadLabelWords(label), WordsByContainment(label)) << label;
}

TEST(PadLabelWordsTest, EveryPositionOfEveryWord) {
  // Each word at the start, in the middle and at the very end of a label, in both cases.
  for (const char* word : {"under", "pad", "via", "th leg", "sm pin", "th pin", "bead", "finger", "blind"}) {
    const std::string lower = word;
    const std::string upper = platform::AsciiUpper(word);
    for (const std::string& w : {lower, upper})
      for (const std::string& label : {w, w + " x", "x " + w, "abc" + w + "def", "xx" + w})
        EXPECT_EQ(gfPadLabelWords(label), WordsByContainment(label)) << label;
  }
}

}  // namespace
}  // namespace qsb
