/*
 * Reads an Integra file block by block and hands each top-level section to its loader. All loaders
 * move one shared Cursor: a Section starts on the keyword line, and each Done() steps one line
 * further until the braces balance, leaving the cursor on the closing line. A loader may therefore
 * start another Section in the middle of its own walk, and the outer one carries on behind it with
 * its level unchanged. Units and layer set names found on the way are kept in the import context
 * and State() for later sections.
 */
#include "cadreader/integra/integra_frame.h"

#include <limits>

#include "boardlib/enums/sides_units.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product_header.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/model_helpers.h"
#include "cadreader/integra/integra_reader.h"
#include "platform/core/text_compare.h"

namespace qdr::integra {

// One instance serves the whole process, and LoadIntegraFile resets it, so two imports must not
// overlap.
IntegraState& State() {
  static IntegraState state;
  return state;
}

std::shared_ptr<qsb::Part> GetOrAddPart(const std::string& name) {
  auto board = ImportContext().gCircuitBoard;
  if (!board || name.empty()) return nullptr;
  return gfDRGetOrAddPart(name, *board->Parts());
}

// Unlike a part's, an empty net name is passed on to the look-up.
std::shared_ptr<qsb::Net> GetOrAddNet(const std::string& name) {
  auto board = ImportContext().gCircuitBoard;
  if (!board) return nullptr;
  return gfDRGetOrAddNet(name, *board->Nets());
}

// A missing reader counts as the end of the file. Further calls at the end fail the same way, so
// nested sections finish one after the other.
bool Cursor::NextBlock() {
  index = 0;
  lines.clear();
  auto& reader = ImportContext().gFileReader;
  if (!reader || !reader->GetLines(lines)) {
    lines.clear();
    return false;
  }
  return true;
}

// For the lines "header", "{", "unit {mm}", "}" the walk starts on "header"; the level becomes 1,
// stays 1, then drops to 0 and ends the section. The opening brace is expected on a line after the
// keyword, because the keyword's own line is never counted.
bool Section::Done() {
  for (;;) {
    ++c_.index;
    if (c_.index >= static_cast<int32_t>(c_.lines.size())) {
      if (!c_.NextBlock()) return true;
    }
    const std::string& line = c_.lines[static_cast<size_t>(c_.index)];
    if (line.empty()) continue;
    words = SplitWords(line);
    if (words.empty()) continue;
    first = words[0];
    psSetBracketLevel(words, level);
    if (level != 0) {
      started_ = true;
      return false;
    }
    // At level 0 before the first brace the line still goes to the caller, which is why some
    // loaders test Inside(). After a brace, level 0 means the section has closed.
    return started_;
  }
}

std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  const int32_t n = gfDRGetSpaceDelimitedParams(line, words, false);
  words.resize(static_cast<size_t>(n > 0 ? n : 0));
  return words;
}

bool IsLoneBrace(const std::string& word) { return word == "{" || word == "}"; }

// "{mm}" written as one word leaves the level alone, and "{ mm }" raises and lowers it again, so
// value lines don't disturb the count.
void psSetBracketLevel(const std::vector<std::string>& words, int32_t& level) {
  // The level is kept far from the ends of its range, so that no file makes it wrap.
  constexpr int32_t kLimit = std::numeric_limits<int32_t>::max() / 2;
  for (const std::string& w : words) {
    if (w == "{" && level < kLimit) ++level;
    if (w == "}" && level > -kLimit) --level;
  }
}

// Takes the first value written as "{mm}" or as "{ mm }". Several separate words between lone
// braces don't match, and an empty result can mean a missing or an empty value.
std::string pfGetBracketedValue(const std::vector<std::string>& words) {
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (w != "{" && w.size() >= 2 && w.front() == '{' && w.back() == '}') {
      std::string v;
      for (char ch : w)
        if (ch != '{' && ch != '}') v += ch;
      return std::string(platform::TrimBlanks(v));
    }
    if (w == "{" && i + 2 < words.size() && words[i + 2] == "}") return words[i + 1];
  }
  return {};
}

// Shape definitions and components both take shape names from here, so "SO 8" becomes "SO_8" on
// both sides and still matches.
std::string pfGetName(const std::vector<std::string>& words) {
  std::string v = pfGetBracketedValue(words);
  for (char& ch : v)
    if (ch == ' ') ch = '_';
  return v;
}

// "1.5,2.5,90" gives x "1.5" and y "2.5"; a third part is dropped. Without a comma the whole value
// is x.
void psGetCoor(const std::vector<std::string>& words, std::string& x, std::string& y) {
  const std::string v = pfGetBracketedValue(words);
  const size_t comma = v.find(',');
  x = v.substr(0, comma);
  if (comma == std::string::npos) {
    y.clear();
  } else {
    const size_t next = v.find(',', comma + 1);
    y = v.substr(comma + 1, next == std::string::npos ? next : next - comma - 1);
  }
}

bool AddUniqueStringToStringArray(const std::string& text, std::vector<std::string>& list, bool exact) {
  for (const std::string& s : list)
    if (exact ? s == text : platform::EqualsNoCase(s, text)) return false;
  // An empty last entry is filled instead of being left in front of the new one.
  if (!list.empty() && list.back().empty())
    list.back() = text;
  else
    list.push_back(text);
  return true;
}

std::string pfFormatPipeDelimitedString(const std::string& list, const std::string& text) {
  return list.empty() ? text : list + "|" + text;
}

// The loop needs no body, as Done() itself moves the shared cursor. Callers skip sections this way
// so that keywords inside them don't reach their own tests.
void psParseSection(Cursor& c) {
  Section s(c);
  while (!s.Done()) {
  }
}

void psParseHeader(Cursor& c) {
  Section s(c);
  DRImportContext& ctx = ImportContext();
  while (!s.Done()) {
    if (s.first != "unit") continue;
    const std::string unit = pfGetBracketedValue(s.words);
    if (platform::EqualsNoCase(unit, "mm")) {
      if (ctx.gHeader) ctx.gHeader->SetUnit(qsb::qviUnits::qvMilliMeters);
    } else if (!platform::EqualsNoCase(unit, "mil") && !platform::EqualsNoCase(unit, "mils")) {
      // Millimetres in any letter case count; any other unit leaves mils, with a warning.
      if (ctx.gHeader) ctx.gHeader->SetUnit(qsb::qviUnits::qvMilliInches);
      gsDRLogWarning("Integra", "header", "Unknown unit \"" + unit + "\": mils are used");
    }
  }
}

void psParseGlobalData(Cursor& c) {
  Section s(c);
  while (!s.Done()) {
    const std::string& k = s.first;
    if (k == "pad_parameter")
      psParsePadParameters(c);
    else if (k == "layer_parameter")
      psParseLayerParameters(c);
    else if (k == "padstack_list")
      psParsePadStackList(c);
    else if (k == "board_definition")
      psParseBoardDefinition(c);
    else if (k == "layer_parameter_list" || k == "track_parameter" || k == "drill_parameter" ||
             k == "options" || k == "symbol_editor_options" || k == "package_editor_options" ||
             k == "schematic_options" || k == "via_rules" || k == "variant_list" ||
             k == "attribute_definitions" || k == "attribute_list")
      psParseSection(c);
  }
  // Runs after the whole section, when both the layers and the set names are known, whichever came
  // first in the file.
  psAddLayerSets();
}

bool LoadIntegraFile(int16_t fileNumber) {
  DRImportContext& ctx = ImportContext();
  IntegraState& st = State();
  // Set names left from an earlier import would otherwise be added to this board.
  st = IntegraState();
  // Mils are the default, so the header loader has nothing to set for "mil". Loaders that use the
  // conversion factor need the header section to come before theirs.
  if (ctx.gHeader) ctx.gHeader->SetUnit(qsb::qviUnits::qvMilliInches);
  auto reader = ctx.gFileReader;
  if (!reader) return false;
  reader->SetTrimLines(true);
  Cursor c;
  c.fileNumber = fileNumber;
  // Counts the braces of sections that no loader takes, so that a keyword such as "header" nested
  // in one isn't dispatched. Loaders consume their own braces, which leaves this level unchanged.
  int32_t level = 0;
  while (c.NextBlock()) {
    while (c.index < static_cast<int32_t>(c.lines.size())) {
      // Copied because a loader may fetch the next block and so replace the lines.
      const std::string line = c.lines[static_cast<size_t>(c.index)];
      if (line.empty()) {
        ++c.index;
        continue;
      }
      const std::vector<std::string> words = SplitWords(line);
      if (level == 0 && !words.empty()) {
        const std::string& k = words[0];
        if (k == "header")
          psParseHeader(c);
        else if (k == "global_data")
          psParseGlobalData(c);
        else if (k == "shape_definitions")
          psParseShapeDefinitions(c);
        else if (k == "typ_definitions")
          psParseTypDefinitions(c);
        else if (k == "component_list")
          psParseComponentList(c);
        else if (k == "net_list")
          psParseNetList(c);
        else if (k == "layout")
          psParseLayout(c);
        else if (k == "gate_definitions" || k == "symbol_definitions" || k == "net_class_list" ||
                 k == "net_class_class_list" || k == "schematic")
          psParseSection(c);
      }
      psSetBracketLevel(words, level);
      ++c.index;
    }
  }
  reader->CloseFile();
  return false;
}

}  // namespace qdr::integra
