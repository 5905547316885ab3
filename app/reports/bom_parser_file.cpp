/*
 * Converts the import wizard's parser definitions to line-based XML text and back, and supplies
 * the sets a caller starts from. The caller owns the BomParserSet and the reader writes over it,
 * so an element the text leaves out stays as it was. Reading walks the lines once, holds back a
 * parser's field lines and converts them when that parser ends. The helpers report a bad item by
 * their result instead of throwing, which lets the reader pass over it.
 */
#include "app/reports/bom_parser_file.h"

#include <charconv>
#include <span>
#include <string>
#include <vector>

#include "app/base/line_xml.h"
#include "app/base/program_state.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qx {

namespace {

bool BpfHas(const std::string& line, std::string_view tag) { return platform::ContainsNoCase(line, tag); }

// A whole decimal number (spaces around it allowed).
bool BpfInteger(std::string_view text, int64_t& value) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return false;
  if (text.front() == '+') text.remove_prefix(1);
  // from_chars takes no leading plus, hence the strip above. It may store a number even when other
  // characters follow: "12x" puts 12 in value and still returns false, so value counts only on
  // true.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// Words other than these four, "1" included, return false and leave value untouched, so a caller
// may ignore the result and keep the old flag.
bool BpfFlag(std::string_view text, bool& value) {
  const std::string word = platform::AsciiUpper(platform::TrimBlanks(text));
  if (word == "TRUE" || word == "-1") {
    value = true;
    return true;
  }
  if (word == "FALSE" || word == "0") {
    value = false;
    return true;
  }
  return false;
}

// Empty pieces are kept so that positions hold: "3||10" gives three items with an empty second
// one, and an empty text gives one empty item.
std::vector<std::string> BpfItems(const std::string& value) {
  std::vector<std::string> items;
  size_t start = 0;
  while (true) {
    const size_t at = value.find('|', start);
    items.push_back(value.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return items;
}

// Reads one Fields block of a parser into its fields, one field per line whatever its tag. An
// item that is no 16-bit whole number is skipped and its member keeps what it had; unknown codes
// and columns that cut nothing are kept (the parse passes over them).
void BpfReadFields(std::span<const std::string> fieldLines, int32_t wizardType, ParserRecord& parser) {
  size_t k = 0;
  int64_t number = 0;
  // The result stays in number only until the next call, so each use below stores it at once. The
  // range test makes the int16_t casts lossless.
  const auto small = [&number](const std::string& text) {
    return BpfInteger(text, number) && number >= -32768 && number <= 32767;
  };
  for (const std::string& line : fieldLines) {
    const std::vector<std::string> items = BpfItems(gfXMLGetValue(line, "Field"));
    // On the first line this also cuts a longer list to one field. Only the first field can
    // therefore keep members from before the read; later ones begin with the ParserField defaults.
    parser.Fields.resize(k + 1);  // the fields so far, the earlier contents kept
    ParserField& f = parser.Fields[k];
    if (items.size() > 0 && small(items[0])) f.FieldCode = static_cast<int32_t>(number);
    if (items.size() > 1 && small(items[1])) f.StartCol = static_cast<int16_t>(number);
    if (items.size() > 2 && small(items[2])) f.EndCol = static_cast<int16_t>(number);
    if (items.size() > 3) BpfFlag(items[3], f.Scan);
    if (items.size() > 4) BpfFlag(items[4], f.Persist);
    // Also applies to a code that was kept: 20 becomes 1 and 25 becomes 6, while 19 stays.
    if (wizardType == kBomWizardProbes && f.FieldCode > 19) f.FieldCode -= 19;
    f.GridCol = 0;
    ++k;
  }
}

}  // namespace

std::vector<ParserRecord> gfNewBomParsers(int32_t highestGridCol, const std::string& delimiter) {
  std::vector<ParserRecord> parsers(2);
  parsers[0].ParserType = 0;
  parsers[0].Fields.assign(1, ParserField{});
  parsers[1].ParserType = 1;
  parsers[1].ItemSep = delimiter;
  // A highest column of 4 gives five fields; a negative one counts as 0 and gives one.
  parsers[1].Fields.assign(static_cast<size_t>(std::max(highestGridCol, 0) + 1), ParserField{});
  return parsers;
}

std::string gfBomParserFileText(const BomParserSet& set) {
  platform::MemoryTextWriter file;
  gsXMLWriteTag(file, "BOMParsers", true, "");
  gsXMLWriteElement(file, "Version",
                    std::to_string(kProgramVersionMajor) + "." + std::to_string(kProgramVersionMinor), "");
  gsXMLWriteElement(file, "SelectedDelim", std::to_string(set.selectedDelim), "  ");
  gsXMLWriteElement(file, "PartSep", set.partSep, "  ");
  gsXMLWriteElement(file, "SeriesSep", set.seriesSep, "  ");
  for (const ParserRecord& parser : set.parsers) {
    gsXMLWriteTag(file, "Parser", true, "  ");
    gsXMLWriteElement(file, "Name", parser.Name, "  ");
    gsXMLWriteElement(file, "ParserType", std::to_string(parser.ParserType), "  ");
    gsXMLWriteElement(file, "ItemSep", set.delimiterText, "  ");
    gsXMLWriteTag(file, "Fields", true, "    ");
    for (const ParserField& f : parser.Fields)
      gsXMLWriteElement(file, "Field",
                        std::to_string(f.FieldCode) + "|" + std::to_string(f.StartCol) + "|" +
                            std::to_string(f.EndCol) + "|" + (f.Scan ? "True" : "False") + "|" +
                            (f.Persist ? "True" : "False"),
                        "    ");
    gsXMLWriteTag(file, "Fields", false, "    ");
    gsXMLWriteTag(file, "Parser", false, "  ");
  }
  gsXMLWriteTag(file, "BOMParsers", false, "");
  return file.Text();
}

void gfReadBomParserLines(const std::vector<std::string>& lines, int32_t wizardType, BomParserSet& set) {
  size_t i = 0, j = 0;
  int64_t number = 0;
  while (i < lines.size()) {
    const std::string& line = lines[i];
    if (BpfHas(line, "</BOMParsers>")) break;
    if (BpfHas(line, "SelectedDelim")) {
      if (BpfInteger(gfXMLGetValue(line, "SelectedDelim"), number) && number >= -32768 && number <= 32767)
        set.selectedDelim = static_cast<int32_t>(number);
    } else if (BpfHas(line, "PartSep")) {
      set.partSep = gfXMLGetValue(line, "PartSep");
    } else if (BpfHas(line, "SeriesSep")) {
      set.seriesSep = gfXMLGetValue(line, "SeriesSep");
    } else if (BpfHas(line, "<Parser>")) {
      // The n-th Parser block goes over the n-th parser of the set; extra blocks append. The
      // reference is taken after the resize, which may move the records.
      if (set.parsers.size() < j + 1) set.parsers.resize(j + 1);
      ParserRecord& parser = set.parsers[j];
      // The field lines wait for the end of the parser: a ParserType line may follow them.
      std::vector<std::span<const std::string>> fieldBlocks;
      for (++i; i < lines.size(); ++i) {
        const std::string& p = lines[i];
        if (BpfHas(p, "</Parser>")) break;
        if (BpfHas(p, "Name")) {
          parser.Name = gfXMLGetValue(p, "Name");
        } else if (BpfHas(p, "ParserType")) {
          if (BpfInteger(gfXMLGetValue(p, "ParserType"), number) && number >= INT32_MIN &&
              number <= INT32_MAX)
            parser.ParserType = static_cast<int32_t>(number);
        } else if (BpfHas(p, "ItemSep")) {
          parser.ItemSep = gfXMLGetValue(p, "ItemSep");
          // The last ItemSep line read decides this text.
          set.delimiterText = parser.ItemSep;
        } else if (BpfHas(p, "Fields")) {
          const size_t first = ++i;
          while (i < lines.size() && !BpfHas(lines[i], "</Fields>")) ++i;
          fieldBlocks.push_back(std::span<const std::string>(lines).subspan(first, i - first));
          if (i >= lines.size()) break;
        }
      }
      for (const std::span<const std::string> block : fieldBlocks) BpfReadFields(block, wizardType, parser);
      ++j;
      // The closing tag was not found and i is at the end; otherwise i rests on the closing line
      // and the increment below passes it.
      if (i >= lines.size()) break;
    }
    ++i;
  }
}

std::string gfBomDefaultParserKey(int32_t wizardType, int32_t source) {
  switch (wizardType) {
    case kBomWizardBom: return "DefaultBOMParserFile1";
    // Source 0 shares the BOM wizard's key, ending in 1; source 1 gives the key ending in 2.
    case kBomWizardCompare: return "DefaultBOMParserFile" + std::to_string(source + 1);
    case kBomWizardProbes: return "DefaultProbesParserFile";
    case kBomWizardBoundaryScan: return "DefaultBoundaryScanParserFile";
    default: return {};
  }
}

std::vector<ParserRecord> gfBoundaryScanPresetParsers() {
  std::vector<ParserRecord> parsers(2);
  parsers[1].ParserType = 1;
  parsers[1].ItemSep = ",";
  parsers[1].Fields.assign(9, ParserField{});
  // Pairs of column and field code. Columns 1, 2 and 4 are not listed and keep the default code.
  const std::pair<int, int32_t> codes[] = {{0, 3}, {3, 4}, {5, 2}, {6, 6}, {7, 7}, {8, 5}};
  for (const auto& [column, code] : codes) parsers[1].Fields[static_cast<size_t>(column)].FieldCode = code;
  return parsers;
}

}  // namespace qx
