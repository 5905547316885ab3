/*
 * Parses DXF text into work tables of header units, layer tables, blocks and entities. PairReader
 * delivers code and value pairs, gsReadDXFText picks a reader by section name, and that reader
 * consumes pairs until its section ends. Group 0 starts the next item, so whoever meets one it
 * does not own puts it back for its caller; this one-pair hold is what lets the nested readers
 * hand over control. Malformed code lines and skipped record kinds are reported as load errors,
 * and reading goes on.
 */
#include "boardlib/drawings/dxf_reader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "boardlib/fileformat/load_errors.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"

namespace qsb {

namespace {

// Compared with upper-cased words, so entries must be in capitals. VERTEX is a record of its own
// here; the vertices are not gathered into their POLYLINE.
constexpr const char* kKinds[] = {"LINE", "VERTEX", "POLYLINE",  "LWPOLYLINE", "CIRCLE", "ARC",   "ELLIPSE",
                                  "TEXT", "INSERT", "DIMENSION", "ATTRIB",     "ATTDEF", "SOLID", "TRACE"};
constexpr int kMaxCodeWarnings = 100;

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Cuts the fraction off, so "7.9" gives 7. Text that is no number gives 0, as does a value at or
// beyond either bound; the negated test also sends NaN to 0, so the cast stays defined.
int32_t DxfWhole(std::string_view text) {
  double v = 0;
  if (!platform::TryParseDouble(text, v) || !(v > -2147483648.0 && v < 2147483647.0)) return 0;
  return static_cast<int32_t>(v);
}

// The pairs of the text, one at a time.
class PairReader {
 public:
  // Keeps a view, and the values handed out are views into it too, so the text must outlive the
  // reader and any value not yet copied.
  explicit PairReader(std::string_view text) : text_(text) {}
  // The next pair; false at the end. A pair whose code line is no number is reported and
  // skipped with its value line.
  bool Next(int32_t& code, std::string_view& value) {
    for (;;) {
      std::string_view codeLine;
      if (!Line(codeLine)) return false;
      double number = 0;
      const std::string_view trimmed = Trim(codeLine);
      // A code is a 16-bit integer (a fraction rounds as the conversion does). The range comes
      // first: converting a number outside it is undefined.
      const bool readable = !trimmed.empty() && platform::TryParseDouble(trimmed, number);
      if (readable) number = platform::RoundHalfEven(number);
      if (!readable || !(number >= -32768 && number <= 32767)) {
        // Only the reports are capped; further bad pairs are still skipped.
        if (++badCodes_ <= kMaxCodeWarnings)
          gsAddParseError("DXF", "Line " + std::to_string(line_), std::string(trimmed.substr(0, 80)),
                          loaderr::kTypeConversion);
        // The value line goes with its bad code line, otherwise it would be read as the next code
        // and the pairing would shift by one line.
        std::string_view skipped;
        if (!Line(skipped)) return false;
        continue;
      }
      std::string_view valueLine;
      // A last code line without a value line is dropped and counts as the end.
      if (!Line(valueLine)) return false;
      code = static_cast<int32_t>(number);
      value = Trim(valueLine);
      return true;
    }
  }
  // Holds a single pair: a second call before the next read would overwrite the first. Reading
  // must go through NextOrHeld, since Next ignores a held pair.
  void PutBack(int32_t code, std::string_view value) {
    held_ = true;
    heldCode_ = code;
    heldValue_ = value;
  }
  bool NextOrHeld(int32_t& code, std::string_view& value) {
    if (held_) {
      held_ = false;
      code = heldCode_;
      value = heldValue_;
      return true;
    }
    return Next(code, value);
  }

 private:
  // LF, CR and CRLF each end one line, so line_ stays right for error reports. A last line without
  // a line end is still returned. at_ may then stand one past the size, which the >= test above
  // allows for.
  bool Line(std::string_view& out) {
    if (at_ >= text_.size()) return false;
    size_t end = at_;
    while (end < text_.size() && text_[end] != '\n' && text_[end] != '\r') ++end;
    out = text_.substr(at_, end - at_);
    if (end < text_.size() && text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n') ++end;
    at_ = end + 1;
    ++line_;
    return true;
  }

  std::string_view text_;
  size_t at_ = 0;
  int64_t line_ = 0;
  int badCodes_ = 0;
  bool held_ = false;
  int32_t heldCode_ = 0;
  std::string_view heldValue_;
};

// Reads the pairs of one record after its group 0 up to the next group 0 (put back).
void ReadRecord(PairReader& pairs, DXFEntity& entity) {
  int32_t code = 0;
  std::string_view value;
  while (pairs.NextOrHeld(code, value)) {
    if (code == 0) {
      pairs.PutBack(code, value);
      break;
    }
    // These three are also kept as fields; when a code repeats, its last value wins.
    if (code == 8)
      entity.Layer = Upper(value);
    else if (code == 62)
      entity.Color = DxfWhole(value);
    else if (code == 70)
      entity.Flags = DxfWhole(value);
    entity.Codes.push_back(DXFCode{static_cast<int16_t>(code), std::string(value)});
  }
  // Has to follow the loop: for the kinds it rebuilds, codes 8, 62 and 70 are dropped from Codes
  // and survive just in the fields set above.
  gsNormalizeDXFCodes(entity);
}

// Skips pairs up to the next group 0 (put back).
void SkipRecord(PairReader& pairs) {
  int32_t code = 0;
  std::string_view value;
  while (pairs.NextOrHeld(code, value))
    if (code == 0) {
      pairs.PutBack(code, value);
      return;
    }
}

// True (the pair put back) at a group 0 that ends any section: "EOF", or the "SECTION" of the
// next one, so a section or block that lacks its end word does not take in the sections after it.
bool AtNextSection(PairReader& pairs, int32_t code, std::string_view value, const std::string& word) {
  if (code != 0 || (word != "EOF" && word != "SECTION")) return false;
  pairs.PutBack(code, value);
  return true;
}

// The entity records up to a group 0 of one of the end words (consumed; returned) or up to the
// next section (put back; an empty word returned).
std::string ReadEntities(PairReader& pairs, std::vector<DXFEntity>& into, DXFWorkTables& tables,
                         std::initializer_list<std::string_view> endWords) {
  int32_t code = 0;
  std::string_view value;
  while (pairs.NextOrHeld(code, value)) {
    if (code != 0) continue;
    const std::string word = Upper(value);
    // Tested before AtNextSection, so an expected end word is consumed rather than put back.
    if (std::find(endWords.begin(), endWords.end(), word) != endWords.end()) return word;
    if (AtNextSection(pairs, code, value, word)) return {};
    if (pfIsDXFEntityType(word)) {
      // The record is filled in place; the reference from back() stays valid because ReadRecord
      // adds nothing to this list.
      into.emplace_back();
      into.back().EntityType = word;
      ReadRecord(pairs, into.back());
    } else {
      // SEQEND merely closes a polyline's vertices, so it is not counted as a skipped record.
      if (word != "SEQEND") ++tables.SkippedEntities;
      SkipRecord(pairs);
    }
  }
  return {};
}

void ReadHeader(PairReader& pairs, DXFWorkTables& tables) {
  int32_t code = 0;
  std::string_view value;
  bool units = false;
  while (pairs.NextOrHeld(code, value)) {
    if (code == 0 && (Upper(value) == "ENDSEC" || AtNextSection(pairs, code, value, Upper(value)))) return;
    // Each variable name resets the flag, so a group 70 belonging to another header variable is
    // not taken for the units.
    if (code == 9)
      units = Upper(value) == "$INSUNITS";
    else if (code == 70 && units)
      tables.InsUnits = DxfWhole(value);
  }
}

void ReadTables(PairReader& pairs, DXFWorkTables& tables) {
  int32_t code = 0;
  std::string_view value;
  DXFTable* table = nullptr;
  DXFTableEntry* entry = nullptr;
  while (pairs.NextOrHeld(code, value)) {
    if (code == 0) {
      const std::string word = Upper(value);
      // Entry points into a vector that may reallocate when a layer is added, so it is cleared at
      // each group 0 and taken afresh after the emplace_back; table is likewise taken again after
      // its own.
      entry = nullptr;
      if (word == "ENDSEC" || AtNextSection(pairs, code, value, word)) return;
      if (word == "TABLE") {
        tables.DXFTables.emplace_back();
        table = &tables.DXFTables.back();
      } else if (word == "ENDTAB") {
        table = nullptr;
      } else if (word == "LAYER" && table) {
        table->Entries.emplace_back();
        entry = &table->Entries.back();
      }
      continue;
    }
    // Inside a layer record group 2 names the layer; before the first record it names the table.
    // The first name is kept, while a repeated colour overwrites the earlier one.
    if (entry) {
      if (code == 2 && entry->Name.empty())
        entry->Name = Upper(value);
      else if (code == 62)
        entry->Color = DxfWhole(value);
    } else if (table && code == 2 && table->Name.empty()) {
      table->Name = Upper(value);
    }
  }
}

void ReadBlocks(PairReader& pairs, DXFWorkTables& tables) {
  int32_t code = 0;
  std::string_view value;
  while (pairs.NextOrHeld(code, value)) {
    if (code != 0) continue;
    const std::string word = Upper(value);
    if (word == "ENDSEC" || AtNextSection(pairs, code, value, word)) return;
    if (word != "BLOCK") continue;
    DXFBlock block;
    // The block's own pairs, up to its first entity.
    while (pairs.NextOrHeld(code, value)) {
      if (code == 0) {
        // Put back so that ReadEntities sees the block's first entity, or its ENDBLK when the
        // block is empty.
        pairs.PutBack(code, value);
        break;
      }
      if (code == 2 && block.Name.empty())
        block.Name = Upper(value);
      else if (code == 10)
        platform::TryParseDouble(value, block.BaseX);
      else if (code == 20)
        platform::TryParseDouble(value, block.BaseY);
    }
    // ENDSEC is an end word too, so a block lacking ENDBLK stops at its section's end. The block
    // is stored even then, with the entities read so far.
    const std::string end = ReadEntities(pairs, block.Entities, tables, {"ENDBLK", "ENDSEC"});
    tables.DXFBlocks.push_back(std::move(block));
    // A block without its ENDBLK that ran into the section's end or the next section ends the blocks.
    if (end != "ENDBLK") return;
  }
}

}  // namespace

// Multiplies file units into inches: 25.4 units under code 4 make 1 inch. 0 means the code has no
// factor here; scaling by it would collapse the drawing to a point.
double DXFWorkTables::InchesPerUnit() const {
  switch (InsUnits) {
    case 1: return 1.0;
    case 4: return 1.0 / 25.4;
    case 5: return 1.0 / 2.54;
    default: return 0.0;
  }
}

bool pfIsDXFEntityType(std::string_view text) {
  for (const char* kind : kKinds)
    if (text == kind) return true;
  return false;
}

int32_t gfDXFColorToRGB(int16_t color) {
  switch (color) {
    case 1: return 12615935;
    case 2: return 9408399;
    case 3: return 8454016;
    case 4:
    case 45:
    case 50: return 16711680;
    case 5: return 16744448;
    case 6: return 16744703;
    case 8: return 11513775;
    case 9: return 16777215;
    case 34: return 255;
    case 38: return 65535;
    case 41: return 65280;
    case 55: return 16711935;
    default: return 0;
  }
}

// Out-of-range numbers become 0 instead of wrapping: a plain cast would turn 65537 into colour 1.
int16_t gfDXFColorNumber(int32_t number) {
  return number >= -32768 && number <= 32767 ? static_cast<int16_t>(number) : int16_t{0};
}

// " 3 " is trimmed, read as 3 and gives 8454016; unreadable text ends up as colour 0 and so gives
// 0.
int32_t gfDXFColorTextToRGB(std::string_view text) {
  return gfDXFColorToRGB(gfDXFColorNumber(DxfWhole(Trim(text))));
}

// Gives these five kinds a fixed set of codes in a fixed order; other kinds keep their pairs as
// read. A missing code gets an empty value and extra codes are dropped. A CIRCLE holding 40 "2"
// and 10 "5" becomes 10 "5", 20 "", 40 "2", so its radius is found at index 2.
void gsNormalizeDXFCodes(DXFEntity& entity) {
  static const std::vector<int16_t> kLine{10, 20, 11, 21}, kCircle{10, 20, 40}, kArc{10, 20, 40, 50, 51},
      kEllipse{10, 20, 11, 21, 40, 41, 42}, kDimension{2, 10, 20, 11, 21, 12, 22, 13, 23, 14, 24};
  const std::vector<int16_t>* wanted = nullptr;
  if (entity.EntityType == "LINE")
    wanted = &kLine;
  else if (entity.EntityType == "CIRCLE")
    wanted = &kCircle;
  else if (entity.EntityType == "ARC")
    wanted = &kArc;
  else if (entity.EntityType == "ELLIPSE")
    wanted = &kEllipse;
  else if (entity.EntityType == "DIMENSION")
    wanted = &kDimension;
  if (!wanted) return;
  std::vector<DXFCode> fixed;
  for (int16_t code : *wanted) {
    DXFCode c{code, {}};
    for (const DXFCode& pair : entity.Codes)
      if (pair.Code == code) {
        // The first pair with the code wins over later duplicates.
        c.Value = pair.Value;
        break;
      }
    fixed.push_back(std::move(c));
  }
  entity.Codes = std::move(fixed);
}

void gsReadDXFText(std::string_view text, DXFWorkTables& tables) {
  // Clears results of an earlier read, since the section readers append.
  tables = DXFWorkTables{};
  PairReader pairs(text);
  int32_t code = 0;
  std::string_view value;
  while (pairs.NextOrHeld(code, value)) {
    if (code != 0) continue;
    const std::string word = Upper(value);
    if (word == "EOF") break;
    if (word != "SECTION") continue;
    // The section's name.
    if (!pairs.NextOrHeld(code, value)) break;
    if (code != 2) {
      // The section has no name, so the pair is looked at again as ordinary input; it may itself
      // be the next SECTION.
      pairs.PutBack(code, value);
      continue;
    }
    // A section with another name needs no reader: the loop passes over its pairs until the next
    // SECTION or EOF.
    const std::string name = Upper(value);
    if (name == "HEADER")
      ReadHeader(pairs, tables);
    else if (name == "TABLES")
      ReadTables(pairs, tables);
    else if (name == "BLOCKS")
      ReadBlocks(pairs, tables);
    else if (name == "ENTITIES")
      ReadEntities(pairs, tables.DXFEntities, tables, {"ENDSEC"});
  }
  // One entry gives the total from blocks and entities together, instead of one per record.
  if (tables.SkippedEntities > 0)
    gsAddParseError("DXF", "Entities",
                    std::to_string(tables.SkippedEntities) + " records of other kinds skipped",
                    loaderr::kInvalidKeyword);
}

void gsReadDXF(const std::string& path, DXFWorkTables& tables) {
  std::error_code ec;
  // With ec passed, a failing file system query does not throw but counts as not found, so it
  // raises the same error as an empty path or a directory.
  if (path.empty() || !std::filesystem::is_regular_file(path, ec))
    platform::Raise(platform::err::kFileNotFound, "gsReadDXF");
  gsReadDXFText(platform::ReadWholeFile(path), tables);
}

}  // namespace qsb
