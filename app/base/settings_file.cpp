/*
 * Reads and writes the settings XML line by line, moving its values between text and SettingsData.
 * Loading goes from gsLoadXMLSettingsFile to gsReadXMLSettingsLines, which finds the roots, and
 * then to gsReadSettingsSections, which picks a reader for each section. All the readers share one
 * line index by reference and leave it on the last line they used, so the loop above them steps on
 * from there. Saving runs gsWriteSettings through a file writer that is committed at the end.
 * Other modules take part through three function-level registries, which have to be filled before
 * a load or save for their sections to reach them.
 */
#include "app/base/settings_file.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "app/base/file_prompts.h"
#include "app/base/install_folder.h"
#include "app/base/line_xml.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/saved_file.h"
#include "app/base/settings_subsystem.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

using platform::ContainsNoCase;
using qsb::gfDecodePipes;
using qsb::gfEncodePipes;

// Sections of other owners, in their place in the file, and the indent their owner writes at.
struct KeptSection {
  // Looks up both the owner and the kept lines, so its spelling has to match the tag used as key
  // when the section was read.
  const char* tag;
  const char* indent;
};
// These three tables fix where the sections fall in the written file: this one before the net
// lists, the next between the net lists and the pin maps, the last between the pin maps and the
// match filters.
constexpr KeptSection kOwnerSectionsBefore[] = {
    {"ProbeParameters", "  "}, {"Components", "  "}, {"HoldDownDefs", "  "}, {"TestJetDefs", "  "}};
constexpr KeptSection kOwnerSectionsMiddle[] = {{"TestPartTypeAs", "  "}, {"DefaultValues", "  "}};
constexpr KeptSection kOwnerSectionsAfterPinMaps[] = {{"SetPartTypes", "  "}, {"TransferBlocks", " "}};

// Empty parts are kept and the result has at least one part, so callers may use parts[0]
// unchecked: "a||b" gives "a", "" and "b", and empty text gives one empty part.
std::vector<std::string> SplitBars(std::string_view text) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (;;) {
    const size_t bar = text.find('|', from);
    parts.emplace_back(text.substr(from, bar == std::string_view::npos ? bar : bar - from));
    if (bar == std::string_view::npos) return parts;
    from = bar + 1;
  }
}

// A number written with "." (any locale) or "," as its decimal point, for a float field: one
// beyond the float range is no number.
bool ParseSettingsSingle(std::string_view text, float& out) {
  std::string t(text);
  std::replace(t.begin(), t.end(), ',', '.');
  return platform::TryParseSingle(t, out);
}

// Takes both decimal marks by turning commas into points first, so "1,5" is handed on as "1.5".
// Unlike ParseSettingsSingle it has no way to report bad text, so a caller cannot end its section
// on it.
double LeadingNumber(std::string_view text) {
  std::string t(text);
  std::replace(t.begin(), t.end(), ',', '.');
  return platform::LeadingNumber(t);
}
// The same for a float field: a number beyond the float range reads as 0, as no number does.
float LeadingSettingsSingle(std::string_view text) {
  float out = 0;
  return platform::TryNarrowToSingle(LeadingNumber(text), out) ? out : 0.0f;
}

// A registered writer wins over kept lines; without one, the lines stored by ReadKept are written
// back. A section that has neither leaves no trace in the file, not even an empty pair of tags.
void WriteKept(platform::TextWriter& file, const SettingsData& data, const KeptSection& section) {
  const auto owner = SettingsSectionOwners().find(section.tag);
  if (owner != SettingsSectionOwners().end() && owner->second.write) {
    owner->second.write(file);
    return;
  }
  const auto it = data.keptSections.find(section.tag);
  if (it == data.keptSections.end()) return;
  const std::vector<std::string>& lines = it->second;
  const std::string inner = std::string(section.indent) + "  ";
  for (size_t i = 0; i < lines.size(); ++i) {
    // Kept lines carry no indent of their own, so it is rebuilt here: the first and last line are
    // the tags and get the section's indent, those between get two more spaces. With the indent "
    // " of TransferBlocks that is one space and three.
    const bool edge = i == 0 || i + 1 == lines.size();
    file.WriteLine((edge ? std::string(section.indent) : inner) + lines[i]);
  }
}

void WriteNetList(platform::TextWriter& file, const SettingsData& data, const char* tag,
                  std::string_view indent) {
  const std::string tagIndent = std::string(indent) + "  ";
  // The tags are written even when the list is missing or empty, so each net list section appears
  // in the file. Empty names are left out.
  gsXMLWriteTag(file, tag, true, tagIndent);
  const auto it = data.netLists.find(tag);
  if (it != data.netLists.end()) {
    for (const std::string& name : it->second) {
      if (!name.empty()) gsXMLWriteElement(file, "Name", EscapeNetPattern(name), tagIndent + "  ");
    }
  }
  gsXMLWriteTag(file, tag, false, tagIndent);
}

void WriteValueList(platform::TextWriter& file, const char* tag, const std::vector<NamedValue>& list) {
  psWriteValueList(file, tag, "  ", list);
}

// Each reader walks from its section's start line and leaves the index on its end-tag line.
void ReadKept(const std::vector<std::string>& lines, size_t& i, std::string_view tag, SettingsData& data) {
  const auto owner = SettingsSectionOwners().find(std::string(tag));
  if (owner != SettingsSectionOwners().end() && owner->second.read) {
    owner->second.read(lines, i);
    // Pulls the index back to a real line when the section ran off the end; the dispatcher's own
    // step then ends its loop.
    if (i >= lines.size()) i = lines.size() - 1;
    return;
  }
  std::vector<std::string> kept;
  const std::string endTag = "</" + std::string(tag) + ">";
  for (; i < lines.size(); ++i) {
    kept.push_back(lines[i]);
    if (ContainsNoCase(lines[i], endTag)) break;
  }
  if (i >= lines.size()) i = lines.size() - 1;
  data.keptSections[std::string(tag)] = std::move(kept);
}

// The tag comes in the spelling used by the writer, whatever the letter case in the file, because
// it is also the key in netLists. Without a registered reader the lists stay untouched and only
// the index moves on.
void ReadNetList(const std::vector<std::string>& lines, size_t& i, const std::string& tag, SettingsData& data) {
  const std::string endTag = "</" + tag + ">";
  if (const auto& reader = NetNameListReader()) {
    reader(lines, i, endTag, data.netLists[tag]);
  } else {
    while (i < lines.size() && !ContainsNoCase(lines[i], endTag)) ++i;
  }
  if (i >= lines.size()) i = lines.size() - 1;
}

// A bad line ends the reader of one of this file's own sections there: the dispatcher goes on
// after that line, so the rest of the section is passed over and later sections are still read.
[[noreturn]] void BadLine() { platform::Raise(platform::err::kTypeMismatch, "Settings"); }

template <typename Read>
void ReadOwnSection(const std::vector<std::string>& lines, size_t& i, Read read) {
  try {
    read();
  } catch (const platform::Cancelled&) {
    // Cancellation must get through to the caller, so this handler has to stand before the general
    // one, which swallows the error.
    throw;
  } catch (const std::exception&) {
  }
  // The check for an empty vector keeps size() - 1 from wrapping round to a huge index.
  if (!lines.empty() && i >= lines.size()) i = lines.size() - 1;
}

// A missing part counts as a bad line just like text that is no integer, so callers need not check
// how many parts the line had. SinglePart keeps the same rule for floats.
int32_t Int32Part(const std::vector<std::string>& parts, size_t at) {
  int32_t out = 0;
  if (at >= parts.size() || !platform::TryParseInt32(parts[at], out)) BadLine();
  return out;
}

float SinglePart(const std::vector<std::string>& parts, size_t at) {
  float out = 0;
  if (at >= parts.size() || !ParseSettingsSingle(parts[at], out)) BadLine();
  return out;
}

// Each line holds "position|code" with positions counted from 1. "<Diode>3|7</Diode>" makes the
// Diode map three long and sets map[2] to 7; positions 1 and 2 keep their codes, or are 0 if they
// are new. The writer lists positions in rising order, so a written map comes back at its full
// length.
void ReadPinMaps(const std::vector<std::string>& lines, size_t& i, SettingsData& data) {
  for (++i; i < lines.size() && !ContainsNoCase(lines[i], "</PinMaps>"); ++i) {
    // The place of a name in kPinMapNames is also its place in data.pinMaps, so the two have to
    // stay in the same order.
    for (size_t k = 0; k < std::size(kPinMapNames); ++k) {
      if (!ContainsNoCase(lines[i], "<" + std::string(kPinMapNames[k]) + ">")) continue;
      const std::vector<std::string> parts = SplitBars(gfXMLGetValue(lines[i], kPinMapNames[k]));
      const int32_t position = Int32Part(parts, 0);
      const int32_t code = Int32Part(parts, 1);
      // The position sizes the map: one beyond the positions a part can have is a bad line.
      if (position < 1 || position > kMaxPinMapPosition) BadLine();
      std::vector<int32_t>& map = data.pinMaps[k];
      map.resize(static_cast<size_t>(position));  // exactly n: a lower position shrinks the map
      map[static_cast<size_t>(position - 1)] = code;
      break;
    }
  }
}

// The lines form a small state machine: a "<MatchFilter>" line moves to the next filter, and the
// Enabled, Field and MatchDef lines after it apply to that one. The filter's closing line needs no
// handling.
void ReadMatchFilters(const std::vector<std::string>& lines, size_t& i, SettingsData& data) {
  // The old table is dropped at once, leaving a single blank filter. It is the one the first
  // "<MatchFilter>" fills, and it remains if the section has none.
  data.matchFilters.assign(1, MatchFilter());
  std::optional<size_t> current;  // before the first filter
  auto filter = [&]() -> MatchFilter& {
    // The optional is what tells "no filter yet" from "filter 0", since the blank entry exists
    // from the start.
    if (!current) BadLine();  // a filter's element before its first "<MatchFilter>"
    return data.matchFilters[*current];
  };
  for (++i; i < lines.size() && !ContainsNoCase(lines[i], "</MatchFilters>"); ++i) {
    const std::string& line = lines[i];
    if (ContainsNoCase(line, "<NetConnectMatch>")) {
      data.netConnectMatch = platform::ToInt32(LeadingNumber(gfXMLGetValue(line, "NetConnectMatch")));
    } else if (ContainsNoCase(line, "<MatchFilter>")) {
      // The first filter takes entry 0, which is already there; the second makes the index 1 and
      // grows the table to two.
      current = current ? *current + 1 : 0;
      if (data.matchFilters.size() <= *current) data.matchFilters.resize(*current + 1);
      data.matchFilters[*current].defs.clear();
    } else if (ContainsNoCase(line, "<Enabled>")) {
      filter().enabled = platform::TextToBool(gfXMLGetValue(line, "Enabled"));
    } else if (ContainsNoCase(line, "<Field>")) {
      filter().field = gfDecodePipes(gfXMLGetValue(line, "Field"));
    } else if (ContainsNoCase(line, "<MatchDef>")) {
      MatchFilter& f = filter();
      const std::vector<std::string> parts = SplitBars(gfXMLGetValue(line, "MatchDef"));
      MatchDef& def = f.defs.emplace_back();
      // The order of these pointers is the order of the parts in the line, and it must match the
      // order in gsWriteSettings. "GND|VSS||" gives find "GND", replacement "VSS" and an empty
      // prefix and suffix; missing parts stay empty and those after the fourth are ignored.
      std::string* fields[] = {&def.find, &def.replacement, &def.prefix, &def.suffix};
      for (size_t p = 0; p < 4 && p < parts.size(); ++p) *fields[p] = gfDecodePipes(parts[p]);
    }
  }
}

// Items are matched to entries by position, not by name: the n-th item overwrites the n-th entry,
// and entries beyond the last item stay. "G1|1|2" sets the name and values[0] and values[1], and
// leaves the other two values alone.
void ReadGuidePins(const std::vector<std::string>& lines, size_t& i, std::vector<GuidePin>& list) {
  size_t item = 0;
  for (++i; i < lines.size() && !ContainsNoCase(lines[i], "</GuidePins>"); ++i) {
    if (!ContainsNoCase(lines[i], "<Item>")) continue;
    const std::vector<std::string> parts = SplitBars(gfXMLGetValue(lines[i], "Item"));
    const size_t at = item++;
    if (list.size() <= at) list.resize(at + 1);
    list[at].name = gfDecodePipes(parts[0]);
    // Parts beyond the fifth are ignored; fewer leave the remaining values as they were.
    for (size_t p = 1; p < parts.size() && p <= 4; ++p) list[at].values[p - 1] = SinglePart(parts, p);
  }
}

}  // namespace

// The map is made on the first call, so a module can register its sections at any time, even while
// globals are still being set up. Callers get the map itself and change it in place.
std::map<std::string, SettingsSectionOwner>& SettingsSectionOwners() {
  static std::map<std::string, SettingsSectionOwner> owners;
  return owners;
}

// Starts as an empty function, which tests as false; ReadNetList relies on this to tell whether a
// reader has been set.
NetNameListReaderFn& NetNameListReader() {
  static NetNameListReaderFn reader;
  return reader;
}

// Used by gsLoadXMLSettingsFile only, which hands it to the scan; a direct caller of
// gsReadXMLSettingsLines passes its own function instead.
std::function<void(const std::vector<std::string>&, size_t&)>& ProbesRootReader() {
  static std::function<void(const std::vector<std::string>&, size_t&)> reader;
  return reader;
}

void psWriteValueList(platform::TextWriter& file, std::string_view tag, std::string_view indent,
                      const std::vector<NamedValue>& list) {
  const std::string tagIndent = std::string(indent) + "  ";
  const std::string itemIndent = std::string(indent) + "    ";
  gsXMLWriteTag(file, tag, true, tagIndent);
  for (const NamedValue& v : list)
    gsXMLWriteElement(file, "Item", gfEncodePipes(v.name) + "|" + platform::FormatSingle(v.value), itemIndent);
  gsXMLWriteTag(file, tag, false, tagIndent);
}

// Entries are matched by position. With valuesOnly the caller's names stay and the names in the
// file are ignored, so the order of the items alone decides which entry gets which value.
void psReadValueList(const std::vector<std::string>& lines, size_t& i, std::string_view tag,
                     std::vector<NamedValue>& list, bool valuesOnly) {
  const std::string endTag = "</" + std::string(tag) + ">";
  ReadOwnSection(lines, i, [&] {
    size_t item = 0;
    for (++i; i < lines.size() && !ContainsNoCase(lines[i], endTag); ++i) {
      if (!ContainsNoCase(lines[i], "<Item>")) continue;
      const std::vector<std::string> parts = SplitBars(gfXMLGetValue(lines[i], "Item"));
      // Parsed before the list is touched, so a bad item neither adds an entry nor changes one.
      const float value = SinglePart(parts, 1);  // an item without "|" or a number ends the list
      const size_t at = item++;
      if (list.size() <= at) list.resize(at + 1);
      list[at].value = value;
      // Decoding has to come after the split: a bar that belongs to the name would otherwise be
      // taken for the separator.
      if (!valuesOnly) list[at].name = gfDecodePipes(parts[0]);
    }
  });
}

// Each character is looked at once, so the "&" of an entity just added is not escaped again:
// "A|B<" becomes "A&pipe;B&lt;". Quotes are passed through, although UnescapeNetPattern also
// accepts "&quot;".
std::string EscapeNetPattern(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '|': out += "&pipe;"; break;
      case '\r': out += "&#13;"; break;
      case '\n': out += "&#10;"; break;
      default: out += c;
    }
  }
  return out;
}

// Decodes in a single pass and never looks again at what it has put out. "&amp;lt;" therefore
// gives the text "&lt;" and not "<", which is what makes it the reverse of EscapeNetPattern.
std::string UnescapeNetPattern(std::string_view text) {
  static constexpr struct {
    std::string_view entity;
    char ch;
  } kEntities[] = {{"&amp;", '&'},  {"&lt;", '<'},   {"&gt;", '>'},  {"&quot;", '"'},
                   {"&pipe;", '|'}, {"&#13;", '\r'}, {"&#10;", '\n'}};
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    bool replaced = false;
    if (text[i] == '&') {
      for (const auto& e : kEntities) {
        // The length test keeps a cut-off entity at the end of the text from matching; its "&" is
        // then copied as an ordinary character, as is one that starts no known entity.
        if (text.size() - i >= e.entity.size() &&
            platform::EqualsNoCase(text.substr(i, e.entity.size()), e.entity)) {
          out += e.ch;
          i += e.entity.size();
          replaced = true;
          break;
        }
      }
    }
    if (!replaced) out += text[i++];
  }
  return out;
}

void gsInitMatchFilterFields(std::vector<MatchFilter>& filters) {
  // Blank filters suffice here, because the completing step fills in the names and the empty
  // rules.
  filters.assign(std::size(kMatchFilterFields), MatchFilter());
  gsCompleteMatchFilters(filters);
}

// Only gaps are filled: names, rules and enabled flags already present stay. Filters past the
// fifth are kept and get a rule if they have none, but no name, since there is no field for their
// position.
void gsCompleteMatchFilters(std::vector<MatchFilter>& filters) {
  if (filters.size() < std::size(kMatchFilterFields)) filters.resize(std::size(kMatchFilterFields));
  for (size_t k = 0; k < filters.size(); ++k) {
    if (filters[k].field.empty() && k < std::size(kMatchFilterFields))
      filters[k].field = kMatchFilterFields[k];
    if (filters[k].defs.empty()) filters[k].defs.assign(1, MatchDef());
  }
}

// The order of the calls is the layout of the file. The reader finds sections by tag and does not
// depend on it, but within a line the order of the parts must match the reader's.
void gsWriteSettings(platform::TextWriter& file, const SettingsData& data) {
  gsXMLWriteTag(file, "TarnwickSettings", true, "");
  gsXMLWriteElement(file, "Version",
                    std::to_string(kProgramVersionMajor) + "." + std::to_string(kProgramVersionMinor), "  ");
  gsXMLWriteElement(file, "MaxShortSep", platform::FormatSingle(data.maxShortSep), "  ");
  for (const KeptSection& s : kOwnerSectionsBefore) WriteKept(file, data, s);
  for (const char* tag : kNetClassSections) WriteNetList(file, data, tag, "  ");
  for (const char* tag : kNetProbeSections) WriteNetList(file, data, tag, "  ");
  for (const KeptSection& s : kOwnerSectionsMiddle) WriteKept(file, data, s);

  gsXMLWriteTag(file, "PinMaps", true, "  ");
  // An empty map writes no line, so reading the file back leaves whatever map the receiving
  // SettingsData already had.
  for (size_t k = 0; k < data.pinMaps.size(); ++k) {
    for (size_t p = 0; p < data.pinMaps[k].size(); ++p) {
      gsXMLWriteElement(file, kPinMapNames[k],
                        std::to_string(p + 1) + "|" + std::to_string(data.pinMaps[k][p]), "    ");
    }
  }
  gsXMLWriteTag(file, "PinMaps", false, "  ");
  for (const KeptSection& s : kOwnerSectionsAfterPinMaps) WriteKept(file, data, s);

  gsXMLWriteTag(file, "MatchFilters", true, "  ");
  gsXMLWriteElement(file, "NetConnectMatch", std::to_string(data.netConnectMatch), "  ");
  for (const MatchFilter& f : data.matchFilters) {
    gsXMLWriteTag(file, "MatchFilter", true, "    ");
    gsXMLWriteElement(file, "Enabled", platform::BoolText(f.enabled), "    ");
    gsXMLWriteElement(file, "Field", gfEncodePipes(f.field), "    ");
    for (const MatchDef& d : f.defs) {
      gsXMLWriteElement(file, "MatchDef",
                        gfEncodePipes(d.find) + "|" + gfEncodePipes(d.replacement) + "|" + gfEncodePipes(d.prefix) +
                            "|" + gfEncodePipes(d.suffix),
                        "    ");
    }
    gsXMLWriteTag(file, "MatchFilter", false, "    ");
  }
  gsXMLWriteTag(file, "MatchFilters", false, "  ");

  WriteValueList(file, "PlateVariables", data.plateVariables);
  gsXMLWriteTag(file, "GuidePins", true, "    ");
  for (const GuidePin& g : data.guidePins) {
    std::string value = gfEncodePipes(g.name);
    // All four values are written each time, so a guide pin line has five parts, the most
    // ReadGuidePins takes.
    for (float v : g.values) value += "|" + platform::FormatSingle(v);
    gsXMLWriteElement(file, "Item", value, "      ");
  }
  gsXMLWriteTag(file, "GuidePins", false, "    ");
  WriteValueList(file, "ProbeClearance", data.probeClearances);
  WriteValueList(file, "RouteSettings", data.routeSettings);
  // "DrillDefs" is read (older files hold it) but never written: the drill definition file keeps them.
  gsXMLWriteTag(file, "TarnwickSettings", false, "");
}

bool gsSaveSettingsFile(const std::string& path, SettingsData& data, std::string* written) {
  // The target may differ from the path asked for, so the messages, the stored default and the
  // caller's copy all use the target.
  const std::string target = gfWritablePath(path);
  try {
    if (target != path) MakeFolderFor(target);  // the user's copy of a shipped folder
    platform::FileTextWriter file(target);
    gsWriteSettings(file, data);
    file.Commit();
  } catch (const std::exception& e) {
    ReportSaveFailure(target, e);
    return false;
  }
  SaveTarnwickSetting("DefaultSettingsFile", target);
  // Reached only after the commit went through; a failed save leaves the flag set, and the user is
  // asked again at the next prompt.
  data.changed = false;
  if (written) *written = target;
  return true;
}

// Works on top of what data already holds: a section absent from the file leaves its values as
// they were. The changed flag is cleared at the end tag or at the end of the lines, but not when a
// reader's failure ends the walk.
void gsReadSettingsSections(const std::vector<std::string>& lines, size_t& index, SettingsData& data) {
  // The first test the line passes decides; each names the section's tag as its reader needs it.
  enum class Reader { Stop, Kept, NetList, PinMaps, MatchFilters, PlateVariables, GuidePins, ProbeClearance,
                      RouteSettings, MaxShortSep };
  struct Row {
    // Looked for anywhere in the line, in any letter case. The rows without angle brackets match a
    // closing line as well, so their readers must leave the index on that line; stopping before it
    // would start the section a second time.
    const char* test;
    Reader reader;
    // Spelled as the writer spells it, because the maps it is looked up in tell upper from lower
    // case.
    const char* tag;
  };
  static constexpr Row kRows[] = {
      {"</TARNWICKSETTINGS>", Reader::Stop, ""},
      {"<PROBEPARAMETERS>", Reader::Kept, "ProbeParameters"},
      {"<COMPONENTS>", Reader::Kept, "Components"},
      {"<HOLDDOWNDEFS>", Reader::Kept, "HoldDownDefs"},
      {"TESTJETDEFS", Reader::Kept, "TestJetDefs"},
      {"POWERNETS", Reader::NetList, "PowerNets"},
      {"CLOCKNETS", Reader::NetList, "ClockNets"},
      {"GROUNDNETS", Reader::NetList, "GroundNets"},
      {"SIGNALNETS", Reader::NetList, "SignalNets"},
      {"BSCANTAPNETS", Reader::NetList, "BSCANTapNets"},
      {"CRITICALNETS", Reader::NetList, "CriticalNets"},
      {"TRUENCNETS", Reader::NetList, "TrueNCNets"},
      {"NOPROBENETS", Reader::NetList, "NoProbeNets"},
      {"NOACCESSNETS", Reader::NetList, "NoAccessNets"},
      {"NOMANUALNETS", Reader::NetList, "NoManualNets"},
      {"CRITICALPROBENETS", Reader::NetList, "CriticalProbeNets"},
      {"DUALSTAGENETS", Reader::NetList, "DualStageNets"},
      {"<TestPartTypeAs>", Reader::Kept, "TestPartTypeAs"},
      {"<DefaultValues>", Reader::Kept, "DefaultValues"},
      {"<PinMaps>", Reader::PinMaps, ""},
      {"<DrillDefs>", Reader::Kept, "DrillDefs"},
      {"<SetPartTypes>", Reader::Kept, "SetPartTypes"},
      {"<TransferBlocks>", Reader::Kept, "TransferBlocks"},
      {"<MatchFilters>", Reader::MatchFilters, ""},
      {"<PlateVariables>", Reader::PlateVariables, ""},
      {"<GuidePins>", Reader::GuidePins, ""},
      {"<ProbeClearance>", Reader::ProbeClearance, ""},
      {"<RouteSettings>", Reader::RouteSettings, ""},
      {"<MaxShortSep>", Reader::MaxShortSep, ""},
  };
  try {
    // The index belongs to the caller and is moved by the readers too. This step takes it from a
    // section's last line to the line after it.
    for (; index < lines.size(); ++index) {
      const std::string& line = lines[index];
      const Row* row = nullptr;
      for (const Row& r : kRows) {
        if (ContainsNoCase(line, r.test)) {
          row = &r;
          break;
        }
      }
      if (!row) continue;  // the root's line, "Version", blank lines, other content
      switch (row->reader) {
        // The index stays on the end tag, and the caller's loop moves past it.
        case Reader::Stop: data.changed = false; return;
        case Reader::Kept: ReadKept(lines, index, row->tag, data); break;
        case Reader::NetList: ReadNetList(lines, index, row->tag, data); break;
        case Reader::PinMaps: ReadOwnSection(lines, index, [&] { ReadPinMaps(lines, index, data); }); break;
        case Reader::MatchFilters:
          ReadOwnSection(lines, index, [&] { ReadMatchFilters(lines, index, data); });
          break;
        case Reader::PlateVariables:
          psReadValueList(lines, index, "PlateVariables", data.plateVariables, false);
          break;
        case Reader::GuidePins:
          ReadOwnSection(lines, index, [&] { ReadGuidePins(lines, index, data.guidePins); });
          break;
        case Reader::ProbeClearance:
          psReadValueList(lines, index, "ProbeClearance", data.probeClearances, false);
          break;
        // The names of the route settings come from the program's own list, so only the values are
        // taken from the file.
        case Reader::RouteSettings: psReadValueList(lines, index, "RouteSettings", data.routeSettings, true); break;
        case Reader::MaxShortSep: data.maxShortSep = LeadingSettingsSingle(gfXMLGetValue(line, "MaxShortSep")); break;
      }
    }
  } catch (const platform::Cancelled&) {
    throw;
  } catch (const std::exception&) {
    return;  // a failure of another owner's reader ends the walk; the changed flag stays
  }
  data.changed = false;
}

void gsLoadXMLSettingsFile(const std::string& path, SettingsData& data) {
  std::vector<std::string> lines;
  // A file that cannot be read is reported and leaves data untouched.
  if (gfReadFileLines(path, lines) != 0) {
    platform::MsgBox("Error loading XML file " + path + "!", platform::MsgBoxStyle::OK, "Load XML");
    return;
  }
  try {
    gsReadXMLSettingsLines(lines, data, ProbesRootReader());
  } catch (const platform::Cancelled&) {
    throw;
  } catch (const std::exception&) {
    // A failure inside the scan (a probes root's reader) ends it; what was read stays.
  }
}

void gsReadXMLSettingsLines(const std::vector<std::string>& lines, SettingsData& data,
                            const std::function<void(const std::vector<std::string>&, size_t&)>& probesRoot) {
  for (size_t i = 0; i < lines.size(); ++i) {
    // A root read to its end leaves the index on its end tag, which the loop steps over, so a
    // further root is still read. An end tag met here, as after a walk cut short by a failure,
    // ends the whole scan.
    if (ContainsNoCase(lines[i], "</TARNWICKSETTINGS>")) break;
    if (ContainsNoCase(lines[i], "<TARNWICKSETTINGS>")) {
      gsReadSettingsSections(lines, i, data);
    } else if (ContainsNoCase(lines[i], "<TARNWICKPROBES>") && probesRoot) {
      probesRoot(lines, i);
    }
  }
}

// Uses the same section writer as the settings file, so the lists look alike in both. Neither the
// changed flag nor the stored default file is touched, as this is only a copy of part of the
// settings.
bool gsSaveNetClassFile(const std::string& path, const SettingsData& data) {
  const std::string target = gfWritablePath(path);
  try {
    if (target != path) MakeFolderFor(target);
    platform::FileTextWriter file(target);
    gsXMLWriteTag(file, "NetClassIdentifiers", true, "");
    for (const char* tag : kNetClassSections) WriteNetList(file, data, tag, "  ");
    gsXMLWriteTag(file, "NetClassIdentifiers", false, "");
    file.Commit();
  } catch (const std::exception& e) {
    ReportSaveFailure(target, e);
    return false;
  }
  return true;
}

bool gfLoadNetClassFile(const std::string& path, SettingsData& data) {
  std::vector<std::string> lines;
  if (gfReadFileLines(path, lines) != 0) {
    platform::MsgBox("Error loading XML file " + path + "!", platform::MsgBoxStyle::OK, "Load XML");
    return false;
  }
  static const char* const kOrder[] = {"PowerNets",    "ClockNets",    "GroundNets", "SignalNets",
                                       "BSCANTapNets", "CriticalNets", "TrueNCNets"};
  // The tags are tested without brackets. ReadNetList leaves the index on the section's closing
  // line and the loop steps over it, so that line does not open the section again.
  for (size_t i = 0; i < lines.size(); ++i) {
    if (ContainsNoCase(lines[i], "</NetClassSettings>")) break;
    for (const char* tag : kOrder) {
      if (ContainsNoCase(lines[i], tag)) {
        ReadNetList(lines, i, tag, data);
        break;
      }
    }
  }
  return true;
}

bool gfIsTarnwickFile(const std::string& path) { return gfFileContainsText(path, "Tarnwick", 0); }

int gfPromptSaveSettings(CommonDialog& dialog, SettingsData& data) {
  // Unchanged settings count as "no", which lets gsOpenSettingsFile go on without a question.
  if (!data.changed) return kAnswerNo;
  const int answer = AskSaveQuestion("Save changes to the current Settings file?", "Load Settings");
  if (answer != kAnswerYes) return answer;
  std::string path =
      data.currentPath.empty() ? gfGetFileNameByKind(dialog, "Settings", false, "") : data.currentPath;
  // Leaving the file dialog without a name counts as cancelling, so the caller does not go on and
  // replace unsaved settings. A failed save below is answered the same way.
  if (path.empty()) return kAnswerCancel;
  // The shipped standard file is never overwritten: its name becomes "MySettings.tws" (in the
  // user's data folder, where every write to the install folder goes).
  const bool redirected = AvoidStandardSettings(path) != path;
  path = AvoidStandardSettings(path);
  std::string written;
  if (!gsSaveSettingsFile(path, data, &written)) return kAnswerCancel;
  // Takes the path really written, since the save may have moved the file to the user's data
  // folder.
  if (redirected || !data.currentPath.empty()) data.currentPath = written;
  return kAnswerYes;
}

bool gsOpenSettingsFile(CommonDialog& dialog, SettingsData& data) {
  const int answer = gfPromptSaveSettings(dialog, data);
  if (answer != kAnswerYes && answer != kAnswerNo) return false;
  const std::string path = gfGetFileNameByKind(dialog, "Settings", true, "");
  if (path.empty()) return false;
  // Tested before anything is loaded, so choosing a foreign file leaves the current settings in
  // place.
  if (!gfIsTarnwickFile(path)) {
    platform::MsgBox(path + " is not a Quorvex Ruvavudez File!", platform::MsgBoxStyle::OK,
                     "Load Settings File");
    return false;
  }
  gsLoadXMLSettingsFile(path, data);
  // The hook must run after the load, as it works on the lists just read; it is optional and is
  // skipped when none is set.
  if (SettingsReadHook()) SettingsReadHook()(data);  // the opened file's net-name lists take effect
  InitProbeSettings(data, path);
  SaveTarnwickSetting("DefaultSettingsFile", path);
  data.currentPath = path;
  return true;
}

}  // namespace qx
