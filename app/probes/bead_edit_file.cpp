// The bead design file (".bdf"): line XML with the limits, the registration errors, the paste
// and yield settings, the description, the three definition tables and the six mask thicknesses.
// Numbers are written with "." and read with "." or ","; a load applies a whole file or nothing.
#include <algorithm>
#include <cctype>

#include "app/base/dft_spacing_table.h"
#include "app/base/file_builder.h"
#include "app/base/line_xml.h"
#include "app/base/program_settings.h"
#include "app/base/rule_tables.h"
#include "app/base/settings_file.h"
#include "app/model/bead_edit.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/text_file.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/messages.h"

namespace qx {
namespace {

// True when the line starts with the text, without regard to case.
bool BeadLineStarts(const std::string& line, std::string_view text) {
  // A line shorter than the tag cannot match, and the check keeps line[i] below from reading past
  // its end.
  if (line.size() < text.size()) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(line[i])) != std::tolower(static_cast<unsigned char>(text[i])))
      return false;
  return true;
}

// Cuts at each bar and keeps empty pieces: "1|2|" gives "1", "2" and "". Text without a bar, even
// empty text, gives one field, so the result holds at least one entry and callers check only for
// the count they need.
std::vector<std::string> SplitBeadFields(const std::string& value) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    const size_t bar = value.find('|', start);
    fields.push_back(value.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  // Every field is a value, an empty one too: the bar written after the eighth trace value makes
  // a ninth field that no reader takes, a bar after the fourth an empty fifth value.
  return fields;
}

// A load that stops: the file and line named.
struct BeadFileStop {
  std::string text;
};

// Takes its own copy of the text because the comma is turned into a point before parsing, so "1,5"
// reads as 1.5. A comma is thus a decimal mark here, not a thousands mark. Failure is thrown as
// BeadFileStop, which ends the whole load.
float BeadFileNumber(std::string text, const std::string& where) {
  std::replace(text.begin(), text.end(), ',', '.');
  double number = 0;
  if (!platform::TryParseDouble(text, number)) throw BeadFileStop{where + "'" + text + "' is not a number"};
  float value = 0;
  // A value can parse as a double and still not fit a float; it stops the load here instead of
  // reaching a table.
  if (!platform::TryNarrowToSingle(number, value)) throw BeadFileStop{where + "'" + text + "' is out of range"};
  return value;
}

// The folder goes first, so dots in folder names do no harm. The name then ends at its first dot,
// not its last: "C:\jobs\board.v2.bdf" gives "board".
std::string BeadFileTitle(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.find('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

// The element names and the order of values within a row are the contract with
// LoadBeadDefinitionFile; a change here needs the same change there.
void clsBeadEdit::SaveBeadDefinitionFile(platform::TextWriter& file) const {
  const auto num = [](float v) { return platform::FormatSingle(v); };
  gsXMLWriteTag(file, "BeadEdit", true, "");
  gsXMLWriteElement(file, "MaxBeads", std::to_string(maxBeadsPerNet_), "");
  gsXMLWriteElement(file, "MaxPLBeads", std::to_string(maxBeadsPerSegment_), "");
  // The two registration errors are held in the DFT spacing table, not in this object, so loading
  // a design file changes them there too.
  gsXMLWriteElement(file, "FixtureRegistrationError", num(gfDFTSpacing(kDftFixtureRegistration)), "");
  gsXMLWriteElement(file, "MaskRegistrationError", num(gfDFTSpacing(kDftMaskRegistration)), "");
  gsXMLWriteElement(file, "PasteMetalRatio", num(PasteMetalRatio), "");
  gsXMLWriteElement(file, "SolderYieldStrength", num(SolderYieldStrength()), "");
  gsXMLWriteElement(file, "Description", EscapeNetPattern(description_), "");
  gsXMLWriteTag(file, "BeadDefs", true, "");
  for (const BeadDefRow& r : TraceBeadDefs) {
    std::string line;
    // The load assigns these eight values by position through its members array, so both lists
    // must keep the same order.
    for (float v : {r.MinWidth, r.MaxWidth, r.BeadWidth, r.AspectRatio, r.BeadLen, r.NominalWidth, r.FixedHeight,
                    r.SMSize})
      line += num(v) + "|";
    gsXMLWriteElement(file, "Def", line, "");
  }
  gsXMLWriteTag(file, "BeadDefs", false, "");
  // Via and pad lines: five values as ever, then the solder mask diameter (five-value readers
  // stop before it).
  const auto writeRows = [&](const char* container, const char* tag, const BeadDefTable& table) {
    gsXMLWriteTag(file, container, true, "");
    for (const BeadDefRow& r : table)
      gsXMLWriteElement(file, tag,
                        num(r.MinWidth) + "|" + num(r.MaxWidth) + "|" + num(r.BeadWidth) + "|" + num(r.DrillLimit) +
                            "|" + num(r.PMSize) + "|" + num(r.SMSize),
                        "");
    gsXMLWriteTag(file, container, false, "");
  };
  writeRows("BeadVias", "BeadViaDef", ViaBeadDefs);
  writeRows("BeadPads", "BeadPadDef", PadBeadDefs);
  gsXMLWriteTag(file, "MaskThickness", true, "");
  // The thicknesses carry no index. The nth Mask line belongs to slot n, so the array's order is
  // part of the file format.
  for (float v : maskThickness_) gsXMLWriteElement(file, "Mask", num(v), "");
  gsXMLWriteTag(file, "MaskThickness", false, "");
  // This closing line must come last: the load puts its values in force on reaching it and reads
  // nothing after it.
  gsXMLWriteTag(file, "BeadEdit", false, "");
}

bool clsBeadEdit::LoadBeadDefinitionFile(const std::string& fileName, std::string* error,
                                         std::vector<std::string>* warnings, bool* brokenLine) {
  if (brokenLine) *brokenLine = false;
  const auto fail = [&](const std::string& text) {
    if (error) *error = text;
    return false;
  };
  cFileBuilder reader;
  // Tags are compared from the first character of a line, so an indented line would otherwise go
  // unrecognised.
  reader.SetTrimLines(true);
  if (reader.OpenFile(fileName) == 0) return fail(fileName + ": the file cannot be opened");
  // Everything is read into copies and put in force only when the whole file was read.
  int32_t maxBeads = maxBeadsPerNet_, maxPLBeads = maxBeadsPerSegment_;
  float fixtureReg = gfDFTSpacing(kDftFixtureRegistration), maskReg = gfDFTSpacing(kDftMaskRegistration);
  float strength = SolderYieldStrength();
  std::string description = description_;
  // The copies start from the rows in force, not from empty ones. A file row with fewer values
  // therefore keeps the rest from the current row at the same position: a five-value via row
  // leaves that row's SMSize as it was.
  BeadDefTable trace = TraceBeadDefs, via = ViaBeadDefs, pad = PadBeadDefs;
  size_t traceRows = 0, viaRows = 0, padRows = 0, maskRows = 0;
  auto mask = maskThickness_;
  std::vector<std::string> notes;
  std::vector<std::string> lines;
  int64_t lineNumber = 0;
  try {
    while (reader.GetLines(lines)) {
      for (const std::string& line : lines) {
        ++lineNumber;
        const std::string where = fileName + ", line " + std::to_string(lineNumber) + ": ";
        const auto value = [&](const char* tag) { return gfXMLGetValue(line, tag); };
        // Text that is no whole number stops the load, while a number out of range is only noted:
        // with 4 in force, "1200" leaves 4 and adds a warning.
        const auto limit = [&](const char* tag, int32_t& target) {
          const std::string text = value(tag);
          int32_t n = 0;
          if (!platform::TryParseInt32(text, n)) throw BeadFileStop{where + "'" + text + "' is not a whole number"};
          if (n < 1 || n > 999)
            notes.push_back(where + tag + " " + text + " is outside 1 to 999; " + std::to_string(target) + " kept");
          else
            target = n;
        };
        // Reads a via or pad row of three to six values. The fourth and fifth are taken only
        // together, so a row of four fields sets just the three widths.
        const auto readRow = [&](const char* tag, BeadDefTable& table, size_t& count) {
          const std::vector<std::string> f = SplitBeadFields(value(tag));
          if (f.size() < 3) throw BeadFileStop{where + tag + " holds fewer than three values"};
          // The file may hold more rows than the table in force, so the table grows by one row
          // when needed. The reference below is taken after this, since resizing can move the
          // rows.
          if (count >= table.size()) table.resize(count + 1);
          BeadDefRow& r = table[count++];
          r.MinWidth = BeadFileNumber(f[0], where);
          r.MaxWidth = BeadFileNumber(f[1], where);
          r.BeadWidth = BeadFileNumber(f[2], where);
          if (f.size() >= 5) {
            r.DrillLimit = BeadFileNumber(f[3], where);
            r.PMSize = BeadFileNumber(f[4], where);
          }
          if (f.size() >= 6 && f[5].find_first_not_of(' ') != std::string::npos)
            r.SMSize = BeadFileNumber(f[5], where);
        };
        // The only place where the object changes. Every value has been parsed by now, so no
        // unreadable line can leave the settings half replaced.
        if (BeadLineStarts(line, "</BeadEdit>")) {
          // Rows left over from the old table are cut: with 10 rows in force and 6 in the file, 6
          // remain. A file with no rows of a kind leaves that table whole.
          if (traceRows > 0) trace.resize(traceRows);
          if (viaRows > 0) via.resize(viaRows);
          if (padRows > 0) pad.resize(padRows);
          maxBeadsPerNet_ = maxBeads;
          maxBeadsPerSegment_ = maxPLBeads;
          gsSetDFTSpacing(kDftFixtureRegistration, fixtureReg);
          gsSetDFTSpacing(kDftMaskRegistration, maskReg);
          SetSolderYieldStrength(strength);
          description_ = description;
          TraceBeadDefs = std::move(trace);
          ViaBeadDefs = std::move(via);
          PadBeadDefs = std::move(pad);
          maskThickness_ = mask;
          // Built after description_ is assigned, so the caption shows the loaded description.
          caption_ = "Bead Design File: " + BeadFileTitle(fileName) + ", " + description_;
          BeadDefsChanged() = false;
          // Notes are added behind whatever the caller's list already holds, and only on success;
          // a failed load drops them.
          if (warnings) warnings->insert(warnings->end(), notes.begin(), notes.end());
          return true;
        }
        // The closing ">" is part of each comparison, so a tag cannot match a longer one that
        // begins alike. Lines matching no branch, such as the container tags, are passed over.
        if (BeadLineStarts(line, "<MaxBeads>")) {
          limit("MaxBeads", maxBeads);
        } else if (BeadLineStarts(line, "<MaxPLBeads>")) {
          limit("MaxPLBeads", maxPLBeads);
        } else if (BeadLineStarts(line, "<FixtureRegistrationError>")) {
          fixtureReg = BeadFileNumber(value("FixtureRegistrationError"), where);
        } else if (BeadLineStarts(line, "<MaskRegistrationError>")) {
          maskReg = BeadFileNumber(value("MaskRegistrationError"), where);
        } else if (BeadLineStarts(line, "<SolderYieldStrength>")) {
          strength = BeadFileNumber(value("SolderYieldStrength"), where);
        } else if (BeadLineStarts(line, "<Description>")) {
          description = UnescapeNetPattern(value("Description"));
        } else if (BeadLineStarts(line, "<Def>")) {
          const std::vector<std::string> f = SplitBeadFields(value("Def"));
          if (f.size() < 4) throw BeadFileStop{where + "Def holds fewer than four values"};
          if (traceRows >= trace.size()) trace.resize(traceRows + 1);
          BeadDefRow& r = trace[traceRows++];
          float* members[8] = {&r.MinWidth, &r.MaxWidth, &r.BeadWidth,   &r.AspectRatio,
                               &r.BeadLen,  &r.NominalWidth, &r.FixedHeight, &r.SMSize};
          // Stopping at eight leaves the empty ninth field of a saved row unparsed.
          for (size_t i = 0; i < f.size() && i < 8; ++i) *members[i] = BeadFileNumber(f[i], where);
        } else if (BeadLineStarts(line, "<BeadViaDef>")) {
          readRow("BeadViaDef", via, viaRows);
        } else if (BeadLineStarts(line, "<BeadPadDef>")) {
          readRow("BeadPadDef", pad, padRows);
        } else if (BeadLineStarts(line, "<Mask>")) {
          // Mask lines beyond the array are counted but not parsed, so even an unreadable one
          // there does not stop the load. Slots the file does not reach keep their thickness.
          if (maskRows < mask.size()) mask[maskRows] = BeadFileNumber(value("Mask"), where);
          ++maskRows;
        }
      }
    }
  } catch (const BeadFileStop& stop) {
    // Set only for a line that could not be read, which lets the caller tell this from a file that
    // did not open or ended early.
    if (brokenLine) *brokenLine = true;
    return fail(stop.text);
  }
  // Reached when the lines run out without the closing tag; the copies are dropped and the
  // settings stay as they were.
  return fail(fileName + ": the file ends before </BeadEdit>");
}

bool clsBeadEdit::OpenBeadDefinitionFileTellingUser(const std::string& fileName) {
  std::string error;
  std::vector<std::string> warnings;
  bool brokenLine = false;
  if (!LoadBeadDefinitionFile(fileName, &error, &warnings, &brokenLine)) {
    // A file that cannot be opened or has no closing root line gets the message alone.
    platform::MsgBox(fileName + " is not a Bead Definition file!" + (brokenLine ? "\r\n" + error : std::string()));
    return false;
  }
  // The values are already in force here; each out-of-range limit gets its own message.
  for (const std::string& w : warnings) platform::MsgBox(w);
  return true;
}

void clsBeadEdit::FillBeadDesignListCombo(platform::ComboBox& cmbBeadList) {
  // Emptied first so that filling the list again does not double its entries.
  cmbBeadList.Clear();
  cmbBeadList.AddItem("HDI Bead Design: Max 2 Mil SM Reg Error");
  cmbBeadList.AddItem("Bead Design: Max 3 Mil SM Reg Error");
  int32_t chosen = 1;
  platform::TryParseInt32(GetTarnwickSetting("BeadDesignList", "1"), chosen);
  // The setting counts from 1 and the list index from 0: the default "1" gives index 0.
  cmbBeadList.SetListIndex(chosen - 1);
}

}  // namespace qx
