/*
 * Supplies the section loaders with lines, words and failures. A loader's walk takes lines from
 * the block, refills it through NextBlock and splits each line into a reused Words object, whose
 * pieces point into the block's text and hold only while that line is current. A missing word or
 * unusable number is thrown through Fail, and the Step around it turns the exception into a logged
 * syntax error. The remaining helpers clean texts and convert numbers and units.
 */
#include "cadreader/gencad/gencad_frame.h"

#include <algorithm>

#include "boardlib/model/product_header.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/device_values.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace qdr::gencad {

namespace {
// Returned by reference for absent lines and words, so it has to outlive every caller; a local
// string would dangle.
const std::string kEmpty;
}  // namespace

const std::string& Block::Line() const {
  // The cursor can be -1 after a section ended by the next one's start, or past the last line;
  // both give the empty text.
  return cursor >= 0 && static_cast<size_t>(cursor) < lines.size() ? lines[static_cast<size_t>(cursor)]
                                                                   : kEmpty;
}

void Words::Split(std::string_view line) {
  gfSplitCADWordViews(line, views_, false, false);
  // A slot for every word now: a text handed out stays where it is while the line is read.
  if (texts_.size() < views_.size()) {
    // The slots only grow, and before any text of this line is handed out, so a reference from
    // Param or At is not moved by asking for another word.
    texts_.resize(views_.size());
    filled_.resize(views_.size(), 0u);
  }
  // A new number makes all earlier texts stale at once, without clearing them.
  if (++split_ == 0) {
    // The split number wrapped: no slot may pass for filled by this split.
    std::fill(filled_.begin(), filled_.end(), 0u);
    split_ = 1;
  }
}

const std::string& Words::Text(int32_t index) const {
  const size_t i = static_cast<size_t>(index);
  // Copies the word at its first request in this split. The index is not checked here; Param and
  // At do that first.
  if (filled_[i] != split_) {
    texts_[i].assign(views_[i].data(), views_[i].size());
    filled_[i] = split_;
  }
  return texts_[i];
}

const std::string& Words::Param(int32_t index) const {
  return index >= 0 && index < Count() ? Text(index) : kEmpty;
}

const std::string& Words::At(int32_t index) const {
  if (index < 0 || index >= Count()) Fail("missing word");
  return Text(index);
}

bool Words::Is(int32_t index, std::string_view word) const {
  // The sections test every line against several keywords: most differ in length already.
  const std::string_view w = View(index);
  // A word past the end is an empty piece, so it matches no keyword.
  return w.size() == word.size() && platform::EqualsNoCase(w, word);
}

bool NextBlock(Block& block) {
  auto reader = ImportContext().gFileReader;
  block.cursor = 0;
  if (!reader || !reader->GetLines(block.lines)) {
    // Leftover lines are cleared so that nobody reads the last block again after the end of the
    // file.
    block.lines.clear();
    return false;
  }
  return true;
}

void LogSyntaxError(const Block& block, const char* section) {
  gsDRLogError("Syntax Error", section, block.lines, block.cursor);
}

void Fail(const char* what) { throw platform::Error(platform::err::kInvalidArgument, "GenCAD", what); }

// Fails instead of passing on an infinite or meaningless single.
float SingleOf(double value) {
  float out = 0;
  if (!platform::TryNarrowToSingle(value, out)) Fail("number beyond the single range");
  return out;
}

// ---- Text and value helpers ----

int32_t pfGetSpaceDelimitedParams(std::string_view line, std::vector<std::string>& words, bool apostrophes) {
  return gfSplitCADWords(line, words, apostrophes, false);
}

std::string pfGetParam(int32_t index, const std::vector<std::string>& words) {
  return index >= 0 && static_cast<size_t>(index) < words.size() ? words[static_cast<size_t>(index)]
                                                                 : std::string();
}

std::string pfTrimQuotes(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != '"') out += c;
  return out;
}

std::string pfRemoveNonAsciiChrs(std::string_view text) {
  std::string out;
  for (char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c == '"') continue;
    // Ends the text here instead of skipping the character: "AB", a tab and "C" give "AB".
    if (c < 32 || c > 126) break;
    out += ch;
  }
  return out;
}

bool pfIsLong(std::string_view text) { return gfDRIsLong(text); }
bool IsSng(std::string_view text) { return gfDRIsSng(text); }
float pfConvToSng(std::string_view text) { return gfDRGetSingleValue(text); }
std::string pfConvValueToLocale(std::string_view text) { return qdr::pfConvValueToLocale(text); }

std::string pfDefaultDrillDiam(const qsb::Header* header) {
  const float factor = header ? header->ConversionFactor() : 1.0f;
  // Written as a negation so that NaN is caught along with zero and negative factors, before the
  // division.
  if (!(factor > 0)) return gfDRNumberText(0.008f);
  // Rounds to five decimals: a factor of 0.0393701 (millimetres) gives 0.2032, and 0.001
  // (thousandths of an inch) gives 8.
  const double v = platform::RoundHalfEven(0.008 / static_cast<double>(factor) * 100000.0) / 100000.0;
  return gfDRNumberText(gfDRSingle(v));
}

std::string GetUnits(std::string_view word) {
  struct Row {
    std::string_view word;
    const char* unit;
  };
  // MM100 is hundredths of a millimetre: the header's user millimetres with a grid of 100.
  static constexpr Row kRows[] = {{"INCH", "INCH"},
                                  {"MM", "MM"},
                                  {"UM", "UM"},
                                  {"USERM", "USERM"},
                                  {"MM100", "USERMM"},
                                  {"THOU", "THOU"},
                                  {"THOU10", "THOU10"},
                                  {"USERCM", "USERCM"},
                                  {"USERMM", "USERMM"},
                                  {"USERUM", "UM"},
                                  {"USERINCH", "USERINCH"},
                                  {"USER", "USERINCH"}};
  // Whole words are compared, so "USER" does not catch "USERMM" and the order of the rows is free.
  for (const Row& r : kRows)
    if (platform::EqualsNoCase(word, r.word)) return r.unit;
  return {};
}

void psSetLocale() { psSetDecimalSeparator(); }

}  // namespace qdr::gencad
