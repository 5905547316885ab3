/*
 * Converts the 3070 output options to and from a small tagged text file, and sets them from
 * presets held in code. Two static tables, one for the pad access entries and one for the format
 * options, drive both directions, so writer and reader share the same element names. Saving
 * renders the options to lines and writes them to a redirected, writable path. Loading checks for
 * the root text, gathers the lines, then hands each block to its own reader, and both readers
 * advance one shared line index. The presets and resets at the end skip the file and write
 * straight into the caller's options.
 */
#include "app/testers/settings_profile.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "app/base/file_helpers.h"
#include "app/base/install_folder.h"
#include "app/base/line_xml.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/ui/messages.h"
#include "boardlib/fileformat/file_helpers.h"

namespace qx {

namespace {

constexpr const char* kSpRoot = "3070 Settings Profile";

// The pad access elements in file order, each with the table key it carries.
const std::vector<std::pair<const char*, const char*>>& SpPadElements() {
  // The first string of a pair is the tag in the file, the second the key given to
  // gfPadAccessIndex. Changing a tag stops existing profiles from filling that entry. Each key
  // must be one gfPadAccessIndex knows, because gfSettingsProfileLines indexes PadAccessTable with
  // the result directly.
  static const std::vector<std::pair<const char*, const char*>> elements{
      {"TestPad", "TestPad"},
      {"MaskedPad", "MaskedPad"},
      {"SMPin", "SMPin"},
      {"ProbedPad", "ProbedPad"},
      {"THLeg", "THLeg"},
      {"Via", "Via"},
      {"DrilledAlternate", "DrilledAlternate"},
      {"BeadPads", "BeadPads"},
      {"TPParts", "TPParts"},
      {"BDParts", "BDParts"},
      {"ViaNoAccess", "ViaNoAccess"},
      {"BScan", "BScan"},
      {"ProbedBScan", "ProbedBScan"},
      {"THPin", "THPin"},
      {"THLegNoAccess", "THLegNoAccess"}};
  return elements;
}

std::string SpNumber(float value) {
  std::string text = platform::FormatSingle(value);
  return text;
}

// One format element: its name, its text and how a read value is applied (false: not read).
struct SpFormatElement {
  // Held as a bare pointer, so the name must outlive the table; the entries use string literals.
  const char* name;
  std::function<std::string(const TestProgrammerOptions&)> text;
  std::function<bool(const std::string&, TestProgrammerOptions&)> read;
};

// Reads through a copy in which every comma becomes a point, so the caller's text stays as it was.
bool SpReadInt(const std::string& text, int32_t& out) {
  std::string t = text;
  for (char& c : t)
    if (c == ',') c = '.';
  return platform::TryParseInt32(t, out);
}

// A decimal comma is accepted: "0,5" is parsed as "0.5". A comma is never a thousands separator
// here, so "1,234" is parsed as "1.234".
bool SpReadSingle(const std::string& text, float& out) {
  std::string t = text;
  for (char& c : t)
    if (c == ',') c = '.';
  return platform::TryParseSingle(t, out);
}

// Builds the writer and reader for one Boolean option from a pointer to its member. The text is
// parsed into a local first, so a value that does not read leaves the option as it was.
SpFormatElement SpBool(const char* name, bool TestProgrammerOptions::*member) {
  return {name,
          [member](const TestProgrammerOptions& o) { return std::string(platform::BoolText(o.*member)); },
          [member](const std::string& t, TestProgrammerOptions& o) {
            bool v = false;
            if (!platform::TryParseBool(t, v)) return false;
            o.*member = v;
            return true;
          }};
}

SpFormatElement SpInt(const char* name, int32_t TestProgrammerOptions::*member) {
  return {name, [member](const TestProgrammerOptions& o) { return platform::FormatInt(o.*member); },
          [member](const std::string& t, TestProgrammerOptions& o) {
            int32_t v = 0;
            if (!SpReadInt(t, v)) return false;
            o.*member = v;
            return true;
          }};
}

// The format elements in file order.
const std::vector<SpFormatElement>& SpFormatElements() {
  using O = TestProgrammerOptions;
  // The order here is the order in the written file. The tag is independent of the member name:
  // "PartNumberSource" is stored in the member PartNumberSouce, so a member can be renamed without
  // changing the file.
  static const std::vector<SpFormatElement> elements{
      SpBool("SubstituteProbeName", &O::SubstituteProbeName),
      SpInt("NetSubstituteOptions", &O::NetSubstituteOptions),
      SpBool("IncludePage", &O::IncludePage),
      SpBool("UsePartNumber", &O::UsePartNumber),
      SpBool("ReplacePeriod", &O::ReplacePeriod),
      SpBool("ReplaceComma", &O::ReplaceComma),
      SpBool("SeparateNC", &O::SeparateNC),
      SpInt("ListICTAccessViasOnly", &O::ListICTAccessViasOnly),
      SpInt("ListSelectedPads", &O::ListSelectedPads),
      SpInt("List1PinTPs", &O::List1PinTPs),
      SpBool("ListBeadsAsOther", &O::ListBeadsAsOther),
      SpInt("BoardXYUnits", &O::BoardXYUnits),
      SpBool("ListPadsAsOther", &O::ListPadsAsOther),
      SpBool("IncludePNComments", &O::IncludePNComments),
      SpBool("IncludePartLocation", &O::IncludePartLocation),
      SpBool("NoProbeNoConnect", &O::NoProbeNoConnect),
      SpBool("ReplaceIllegals", &O::ReplaceIllegals),
      SpInt("PartNumberSource", &O::PartNumberSouce),
      SpBool("ListLoValResAsJumper", &O::ListLoValResAsJumper),
      SpBool("ListNPResAsJumper", &O::ListNPResAsJumper),
      SpBool("IncludeDevices", &O::IncludeDevices),
      SpBool("NoTestOnDefault", &O::NoTestOnDefault),
      {"ListProbedNCAsNet", [](const O& o) { return platform::FormatInt(o.ListProbedNCAsNet != 0 ? -1 : 0); },
       [](const std::string& t, O& o) {
         // The option is an integer but is read as a Boolean, so it ends up as -1 or 0 only. The
         // writer does the same: a member holding 1 is written as -1.
         bool v = false;
         if (!platform::TryParseBool(t, v)) return false;
         o.ListProbedNCAsNet = v ? -1 : 0;
         return true;
       }},
      SpBool("ListTHPins", &O::ListTHPins),
      SpBool("ListViasAsOther", &O::ListViasAsOther),
      {"ResistorThreshold", [](const O& o) { return SpNumber(o.ResistorThreshold); },
       [](const std::string& t, O& o) { return SpReadSingle(t, o.ResistorThreshold); }},
      SpInt("PinFormat", &O::PinFormat),
  };
  return elements;
}

// The value goes in unescaped, which holds because both tables supply only numbers and Boolean
// text.
std::string SpElement(const std::string& name, const std::string& value) {
  return "  <" + name + ">" + value + "</" + name + ">";
}

// Matches anywhere in the line and ignores case, so indentation or other text around a tag does
// not matter.
bool SpHas(const std::string& line, const std::string& text) { return platform::ContainsNoCase(line, text); }

std::string SpTrim(const std::string& text) {
  const size_t a = text.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  // Only spaces are cut, not tabs. For "  ab " the first kept index is 2 and the last 3, giving a
  // length of 2.
  return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

// Reads the pad access block from line i on, up to its closing line; i ends on that line.
void SpReadPadAccess(const std::vector<std::string>& lines, size_t& i, TestProgrammerOptions& o) {
  // Starts after the opening line, so an element on that same line is not read. Without a closing
  // tag the loop runs to the end of the lines, and the caller's loop then ends too.
  for (++i; i < lines.size(); ++i) {
    const std::string line = SpTrim(lines[i]);
    if (SpHas(line, "</PadAccessDefaults>")) return;
    if (SpHas(line, "</Override>")) {
      int32_t v = 0;
      if (SpReadInt(gfXMLGetValue(line, "Override"), v)) o.Override = v;
      continue;
    }
    for (const auto& [name, key] : SpPadElements()) {
      // Comparing the whole closing tag keeps similar names apart: "</Via>" is not found in
      // "</ViaNoAccess>", nor "</BScan>" in "</ProbedBScan>".
      if (!SpHas(line, std::string("</") + name + ">")) continue;
      int32_t v = 0;
      const int32_t index = gfPadAccessIndex(key);
      // An unknown key or unreadable number leaves the table entry alone. If an element appears
      // twice, the later readable value wins.
      if (index >= 0 && SpReadInt(gfXMLGetValue(line, name), v))
        o.PadAccessTable[static_cast<size_t>(index)] = v;
      break;
    }
  }
}

// Walks the format block under the same index rule as SpReadPadAccess: i enters on the opening
// line and leaves on the closing one.
void SpReadFormat(const std::vector<std::string>& lines, size_t& i, TestProgrammerOptions& o) {
  // "ListSelectedPads" is tried before "ListICTAccessViasOnly" (the first tag found wins).
  std::vector<const SpFormatElement*> order;
  // The pointers refer to the static table, which is never changed after it is built, so they stay
  // valid.
  for (const SpFormatElement& e : SpFormatElements()) order.push_back(&e);
  auto vias = std::find_if(order.begin(), order.end(), [](const SpFormatElement* e) {
    return std::string(e->name) == "ListICTAccessViasOnly";
  });
  auto pads = std::find_if(order.begin(), order.end(), [](const SpFormatElement* e) {
    return std::string(e->name) == "ListSelectedPads";
  });
  // Both names must remain in SpFormatElements, since the two iterators are dereferenced here
  // without a check for end().
  std::iter_swap(vias, pads);
  for (++i; i < lines.size(); ++i) {
    const std::string line = SpTrim(lines[i]);
    if (SpHas(line, "</FormatDefaults>")) return;
    for (const SpFormatElement* e : order) {
      if (!SpHas(line, std::string("</") + e->name + ">")) continue;
      e->read(gfXMLGetValue(line, e->name), o);  // a value that does not read leaves the option
      break;
    }
  }
}

}  // namespace

std::vector<std::string> gfSettingsProfileLines(const TestProgrammerOptions& o) {
  // The count of 49 is 6 tag lines (root, two blocks, each opened and closed), Override, 15 pad
  // elements and 27 format elements. A new table row changes it.
  std::vector<std::string> lines;
  lines.push_back(std::string("<") + kSpRoot + ">");
  lines.push_back("<PadAccessDefaults>");
  lines.push_back(SpElement("Override", platform::FormatInt(o.Override)));
  for (const auto& [name, key] : SpPadElements())
    lines.push_back(
        SpElement(name, platform::FormatInt(o.PadAccessTable[static_cast<size_t>(gfPadAccessIndex(key))])));
  lines.push_back("</PadAccessDefaults>");
  lines.push_back("<FormatDefaults>");
  for (const SpFormatElement& e : SpFormatElements()) lines.push_back(SpElement(e.name, e.text(o)));
  lines.push_back("</FormatDefaults>");
  lines.push_back(std::string("</") + kSpRoot + ">");
  return lines;
}

bool gfSaveSettingsProfile(const std::string& path, const TestProgrammerOptions& options, std::string& written) {
  // Set before anything can fail, so the caller has the target path even when false is returned.
  written = gfWritablePath(path);
  const std::filesystem::path folder = std::filesystem::path(written).parent_path();
  std::error_code ignored;
  // An error here is ignored because opening the file below then fails and reports the reason.
  if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
  // The open routine shows "Error opening file: " with the reason when the file cannot be made.
  std::unique_ptr<platform::FileTextWriter> file;
  if (!qsb::gfOpenOutputFile(written, file)) return false;
  try {
    for (const std::string& line : gfSettingsProfileLines(options)) file->Write(line + "\r\n");
    // Must come after the last write: an exception in the loop skips it and goes to the handler.
    file->Commit();
  } catch (const std::exception& e) {
    // Written in part: the old file stays, and the user is told as for a file not opened.
    platform::MsgBox("Error opening file: " + std::string(e.what()), platform::MsgBoxStyle::OK);
    return false;
  }
  return true;
}

bool gfApplySettingsProfile(const std::vector<std::string>& lines, TestProgrammerOptions& o) {
  bool isProfile = false;
  // The text counts anywhere in a line, with or without its brackets, but only in indexes 0 to 99.
  for (size_t i = 0; i < lines.size() && i < 100 && !isProfile; ++i) isProfile = SpHas(lines[i], kSpRoot);
  if (!isProfile) return false;
  // The block readers move i themselves, to their closing line, and the loop then steps past it.
  // The blocks may therefore come in either order.
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string line = SpTrim(lines[i]);
    if (SpHas(line, std::string("</") + kSpRoot + ">")) break;
    if (SpHas(line, "<PadAccessDefaults>"))
      SpReadPadAccess(lines, i, o);
    else if (SpHas(line, "<FormatDefaults>"))
      SpReadFormat(lines, i, o);
  }
  return true;
}

bool gfLoadSettingsProfile(const std::string& path, TestProgrammerOptions& options) {
  // What was saved in place of an install-folder path is read back from there.
  const std::string source = gfReadablePath(path);
  if (source.empty() || !gfFileContainsText(source, kSpRoot, 99)) return false;
  std::unique_ptr<platform::FileTextReader> file;
  if (!gfOpenFileForInput(source, file)) return false;
  // All lines are gathered before any option is touched, so a read error halfway leaves the
  // options unchanged.
  std::vector<std::string> lines;
  std::string line;
  try {
    // A profile is small; a file far past any profile's size is not read further.
    while (lines.size() < 100000 && file->ReadLine(line)) lines.push_back(line);
  } catch (const std::exception& e) {
    platform::MsgBox("Error opening file: " + std::string(e.what()), platform::MsgBoxStyle::OK);
    return false;
  }
  return gfApplySettingsProfile(lines, options);
}

const std::vector<std::string>& gfBuiltInProfileNames() {
  // The position of a name is the index that gsApplyBuiltInProfile takes, so both must be kept in
  // the same order.
  static const std::vector<std::string> names{
      "Default: List Accessible TestPads & Vias In Nets Alternates",
      "List Accessible TestPads As Connectors, Vias In Nets Alternates",
      "List Only Preferred TestPads & Vias As Connectors"};
  return names;
}

void gsApplyBuiltInProfile(int32_t index, TestProgrammerOptions& o) {
  if (index < 0 || index > 2) return;
  o.Override = 2;
  o.List1PinTPs = 0;
  o.ListBeadsAsOther = index >= 1;
  o.ListPadsAsOther = index >= 1;
  o.ListViasAsOther = index == 2;
  o.ListSelectedPads = index == 2 ? 3 : 1;
  o.ListICTAccessViasOnly = index == 2 ? 4 : 3;
  // This option has no element in the profile file, so a loaded profile does not set it.
  o.ListPadSide = 3;
  o.ListTHPins = false;
  // The four groups below cover all 15 pad elements of the file, so no earlier value survives in
  // them. The keys must be known to gfPadAccessIndex.
  auto set = [&](std::initializer_list<const char*> keys, int32_t value) {
    for (const char* key : keys) o.PadAccessTable[static_cast<size_t>(gfPadAccessIndex(key))] = value;
  };
  // True for profiles 0 and 1, whose pad tables are identical: TestPad gets 3 and SMPin 2. Profile
  // 2 sets both to 0, and only the last group keeps 2.
  const bool preferred = index != 2;
  set({"ProbedPad", "TestPad", "THLeg", "DrilledAlternate", "BeadPads", "TPParts", "BDParts"},
      preferred ? 3 : 0);
  set({"SMPin", "MaskedPad", "ViaNoAccess"}, preferred ? 2 : 0);
  set({"Via"}, 0);
  set({"BScan", "ProbedBScan", "THPin", "THLegNoAccess"}, 2);
}

void gsResetPadAccess(int32_t index, TestProgrammerOptions& o) {
  if (index == 0) {
    o.PadAccessTable.fill(0);
  } else if (index == 1) {
    o.Override = 2;
    const auto& entries = gfPadAccessEntries();
    // Relies on gfPadAccessEntries being in the index order of PadAccessTable and no longer than
    // it.
    for (size_t i = 0; i < entries.size(); ++i) o.PadAccessTable[i] = entries[i].profile1;
  }
}

std::string gfSettingsProfileFolder() { return gfGetInstallFolder() + "/Settings"; }

std::string gfSettingsProfileOpenFolder() {
  const std::string installed = gfSettingsProfileFolder();
  const std::string saved = gfWritablePath(installed);
  std::error_code ec;
  // When the path is not redirected the two strings are equal and the disk is not queried. With
  // the error code overload, a failed query counts as no folder instead of throwing.
  return saved != installed && std::filesystem::is_directory(saved, ec) ? saved : installed;
}

}  // namespace qx
