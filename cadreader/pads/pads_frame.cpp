/*
 * Splits the raw lines of a load into words, turns words into numbers or names, and walks a
 * section line by line. WalkSection draws lines from the Block, splits them into one reused Words
 * object and hands both to the section's callback. A callback that meets an unreadable word throws
 * through Fail; the walk logs that line and goes on. Levels, unit factor and joined names live in
 * one static state, which lasts until ResetState replaces it.
 */
#include "cadreader/pads/pads_frame.h"

#include <cmath>
#include <limits>

#include "boardlib/gencam/gencam_points.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "platform/core/checked_integer.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/plain_decimal.h"
#include "platform/core/single_text_value.h"
#include "platform/core/text_compare.h"

namespace qdr::pads {

PadsState& State() {
  static PadsState state;
  return state;
}

// Assigns into the same object, so references taken earlier from State() stay valid but see the
// fresh values; the state's hold on the board is dropped too.
void ResetState() { State() = PadsState(); }

std::string JoinedName(const std::string& kind, const std::string& prefix, const std::string& decal,
                       const std::string& tail) {
  PadsState& s = State();
  // The line breaks keep the parts apart: decal "R1" with tail "23" and decal "R12" with tail "3"
  // both join to "R123", yet need separate entries. The first asked for gets "R123", the other
  // "R123_2".
  const std::string key = kind + '\n' + prefix + '\n' + decal + '\n' + tail;
  // Must come before the suffix search, which would otherwise find this decal's own earlier name
  // taken and hand out a second one.
  auto known = s.joinedNames.find(key);
  if (known != s.joinedNames.end()) return known->second;
  const std::string base = prefix + decal + tail;
  std::string name = base;
  // Library keys compare without regard to case.
  for (int32_t n = 2; s.joinedOwner.count(kind + '\n' + platform::AsciiUpper(name)); ++n)
    name = base + "_" + platform::FormatInt(n);
  s.joinedOwner.emplace(kind + '\n' + platform::AsciiUpper(name), decal);
  s.joinedNames.emplace(key, name);
  return name;
}

// ---- Words ----

int32_t pfGetPadsSpaceDelimitedParams(std::string_view line, std::vector<std::string>& words) {
  // A word runs from a character above the blank to the next blank: control characters before
  // it open nothing, those inside it stay. The words' strings are reused from the last line.
  size_t count = 0;
  size_t i = 0;
  const size_t n = line.size();
  while (i < n) {
    while (i < n && static_cast<unsigned char>(line[i]) <= 32) ++i;
    if (i == n) break;
    const size_t start = i;
    while (i < n && line[i] != ' ') ++i;
    if (count < words.size())
      words[count].assign(line.substr(start, i - start));
    else
      words.emplace_back(line.substr(start, i - start));
    ++count;
  }
  if (count == 0) {
    // The size of the list is not the word count here; callers have to go by the returned 0.
    words.assign(13, std::string());
    return 0;
  }
  // Drops the words left over from a longer line before this one.
  words.resize(count);
  return static_cast<int32_t>(count);
}

// The length test rejects a lone "*" and keeps front() and back() off an empty word. The
// comparison minds case, so "*remark*" is excluded only after upper-casing.
bool pfStartOfSection(std::string_view word) {
  return word != "*REMARK*" && word.size() >= 2 && word.front() == '*' && word.back() == '*';
}

Words::Words(std::string_view line, bool upperFirst) { Split(line, upperFirst); }

void Words::Split(std::string_view line, bool upperFirst) {
  count_ = pfGetPadsSpaceDelimitedParams(line, words_);
  if (upperFirst && count_ > 0) words_[0] = platform::AsciiUpper(words_[0]);
}

// Hands out a reference into the reused storage: it holds only until the next Split, so a value
// needed for later lines must be copied.
const std::string& Words::Param(int32_t index) const {
  static const std::string kEmpty;
  return index >= 0 && index < count_ ? words_[static_cast<size_t>(index)] : kEmpty;
}

const std::string& Words::At(int32_t index) const {
  if (index < 0 || index >= count_) Fail("word " + platform::FormatInt(index) + " missing");
  return words_[static_cast<size_t>(index)];
}

// ---- Numbers ----

// The plain reading first: most words are plain numbers, and either test alone decides.
bool IsValidNumber(std::string_view text) { return IsDbl(text) || gfDRIsLong(text); }

bool IsDbl(std::string_view text) {
  double v = 0;
  return platform::TryParseDouble(text, v);
}

bool pfIsSng(std::string_view text) { return gfDRIsSng(text); }

double Value(std::string_view text) { return gfDRLeadingValue(text); }

bool ReadNumber(std::string_view text, double& value) {
  // Both readings give a plain decimal its correctly rounded value.
  if (platform::ParsePlainDecimal(text, value)) return true;
  // Value is content with a leading number, so the test of the whole word has to come first.
  if (!IsDbl(text)) return false;
  value = Value(text);
  return true;
}

int32_t WholeNumber(std::string_view text) {
  int32_t v = 0;
  if (!platform::TryParseInt32(text, v)) Fail("\"" + std::string(text) + "\" is not a whole number");
  return v;
}

// Unlike WholeNumber, text without a number passes as 0; "2.5" gives 2 and "3.5" gives 4.
int32_t WholeOfValue(std::string_view text) {
  int32_t v = 0;
  if (!platform::TryRoundToInteger(Value(text), v)) Fail("\"" + std::string(text) + "\" is beyond the whole numbers");
  return v;
}

// Throws the type WalkSection catches; raised outside a line callback, it travels on to the
// caller.
void Fail(const std::string& what) { throw platform::Error(platform::err::kTypeMismatch, "PADS", what); }

float SingleOf(double value) {
  float out = 0;
  if (!platform::TryNarrowToSingle(value, out)) Fail("\"" + platform::FormatDouble(value) + "\" is beyond the single range");
  return out;
}

std::string SingleText(float value) { return gfDRNumberText(value); }

float DimOfSingleText(float value) {
  double read = 0;
  // The text's reading refuses a value beyond the float range: that one goes the long way.
  if (platform::SingleTextValue(value, read) && std::fabs(read) <= std::numeric_limits<float>::max())
    return qsb::gfScaleGCDim(static_cast<float>(read));
  return qsb::gfConvGCDimToSng(SingleText(value));
}

std::string DoubleText(double value) {
  std::string s = platform::FormatDouble(value);
  for (char& c : s)
    if (c == ',') c = '.';
  return s;
}

// ---- Block and walk ----

const std::string& Block::Line() const {
  static const std::string kEmpty;
  // The sign is tested before the cast, because WalkSection can leave the cursor at -1.
  return cursor >= 0 && static_cast<size_t>(cursor) < lines.size() ? lines[static_cast<size_t>(cursor)]
                                                                   : kEmpty;
}

bool Block::Next(cFileReader& reader) {
  if (!reader.GetLines(spare_)) return false;
  linesBefore += static_cast<int64_t>(lines.size());
  lines.swap(spare_);
  return true;
}

void LogLineError(const Block& block, const char* section, const std::string& what) {
  gsDRLogErrorText(what.empty() ? "Syntax Error" : "Syntax Error: " + what, section, block.Line());
}

void LogLineWarning(const Block& block, const char* section, const std::string& what) {
  gsDRLogWarning(what, section, block.Line());
}

bool WalkSection(Block& block, const char* section, const std::function<void(const SectionLine&)>& onLine,
                 const std::function<void(const Words&)>& atHeader, bool upperFirst) {
  // The cursor must already be past the section's own header, since a header found there ends the
  // walk at once.
  auto reader = ImportContext().gFileReader;
  Words words;  // one for the walk: its strings are reused line after line
  for (;;) {
    for (; static_cast<size_t>(block.cursor) < block.lines.size(); ++block.cursor) {
      const std::string& text = block.lines[static_cast<size_t>(block.cursor)];
      if (text.empty()) continue;
      words.Split(text, upperFirst);
      // Runs outside the try below, so a failure here ends the whole walk. A line of blanks alone
      // also gets this far, with a word count of 0.
      if (atHeader) atHeader(words);
      if (words.Count() > 0 && pfStartOfSection(words.Param(0))) {
        // A header at index 7 leaves the cursor at 6, so a caller stepping on by one lands on it;
        // at index 0 it becomes -1.
        --block.cursor;
        return true;
      }
      try {
        onLine(SectionLine{words, text, text[0] == '*'});
      } catch (const platform::Error&) {
        LogLineError(block, section);
      }
    }
    if (!reader || !block.Next(*reader)) {
      // The loop left the cursor one past the end; this puts it back on a line that Line() can
      // quote.
      block.cursor = static_cast<int32_t>(block.lines.size()) - 1;
      return false;
    }
    block.cursor = 0;
  }
}

}  // namespace qdr::pads
