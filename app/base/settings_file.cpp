#include "app/base/settings_file.h"

#include <algorithm>
#include <filesystem>

#include "app/base/file_prompts.h"
#include "app/base/install_folder.h"
#include "app/base/line_xml.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/saved_file.h"
#include "app/base/settings_subsystem.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

using platform::ContainsNoCase;

// Sections of other owners, in their place in the file, and the indent their owner writes at.
struct KeptSection {
  const char* tag;
  const char* indent;
};
constexpr KeptSection kOwnerSectionsBefore[] = {
    {"ProbeParameters", "  "}, {"Components", "  "}, {"HoldDownDefs", "  "}, {"TestJetDefs", "  "}};
constexpr KeptSection kOwnerSectionsMiddle[] = {{"TestPartTypeAs", "  "}, {"DefaultValues", "  "}};
constexpr KeptSection kOwnerSectionsAfterPinMaps[] = {{"SetPartTypes", "  "}, {"TransferBlocks", " "}};
// Read and kept, but written by nobody here.
constexpr const char* kReadOnlySections[] = {"DrillDefs"};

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
    const bool edge = i == 0 || i + 1 == lines.size();
    file.WriteLine((edge ? std::string(section.indent) : inner) + lines[i]);
  }
}

void WriteNetList(platform::TextWriter& file, const SettingsData& data, const char* tag,
                  std::string_view indent) {
  const std::string tagIndent = std::string(indent) + "  ";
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

void ReadNetList(const std::vector<std::string>& lines, size_t& i, const std::string& tag,
                 SettingsData& data) {
  std::vector<std::string>& list = data.netLists[tag];
  list.assign(1, std::string());
  const std::string endTag = "</" + tag + ">";
  for (++i; i < lines.size() && !ContainsNoCase(lines[i], endTag); ++i) {
    if (!ContainsNoCase(lines[i], "<Name>")) continue;
    const std::string name = UnescapeNetPattern(gfXMLGetValue(lines[i], "Name"));
    if (list.size() == 1 && list[0].empty()) {
      list[0] = name;
    } else {
      list.push_back(name);
    }
  }
  if (i >= lines.size()) i = lines.size() - 1;
}

void ReadPinMaps(const std::vector<std::string>& lines, size_t& i, SettingsData& data) {
  for (++i; i < lines.size() && !ContainsNoCase(lines[i], "</PinMaps>"); ++i) {
    for (size_t k = 0; k < std::size(kPinMapNames); ++k) {
      if (!ContainsNoCase(lines[i], "<" + std::string(kPinMapNames[k]) + ">")) continue;
      const std::vector<std::string> parts = SplitBars(gfXMLGetValue(lines[i], kPinMapNames[k]));
      int32_t position = 0, code = 0;
      if (parts.size() >= 2 && platform::TryParseInt32(parts[0], position) &&
          platform::TryParseInt32(parts[1], code) && position >= 1 && position <= kMaxPinMapPosition) {
        std::vector<int32_t>& map = data.pinMaps[k];
        if (map.size() < static_cast<size_t>(position)) map.resize(static_cast<size_t>(position));
        map[static_cast<size_t>(position - 1)] = code;
      }
      break;
    }
  }
  if (i >= lines.size()) i = lines.size() - 1;
}

void ReadMatchFilters(const std::vector<std::string>& lines, size_t& i, SettingsData& data) {
  // The filters read replace theirs; the table keeps its other filters and never shrinks.
  std::vector<MatchFilter> read;
  for (++i; i < lines.size() && !ContainsNoCase(lines[i], "</MatchFilters>"); ++i) {
    const std::string& line = lines[i];
    if (ContainsNoCase(line, "<NetConnectMatch>")) {
      data.netConnectMatch = platform::ToInt32(LeadingNumber(gfXMLGetValue(line, "NetConnectMatch")));
    } else if (ContainsNoCase(line, "<MatchFilter>")) {
      read.emplace_back();
    } else if (read.empty()) {
      continue;  // a filter's element before its first filter: nothing to fill
    } else if (ContainsNoCase(line, "<Enabled>")) {
      bool on = false;
      if (platform::TryParseBool(gfXMLGetValue(line, "Enabled"), on)) read.back().enabled = on;
    } else if (ContainsNoCase(line, "<Field>")) {
      read.back().field = UnescapePipes(gfXMLGetValue(line, "Field"));
    } else if (ContainsNoCase(line, "<MatchDef>")) {
      const std::vector<std::string> parts = SplitBars(gfXMLGetValue(line, "MatchDef"));
      MatchDef def;
      std::string* fields[] = {&def.find, &def.replacement, &def.prefix, &def.suffix};
      for (size_t p = 0; p < 4 && p < parts.size(); ++p) *fields[p] = UnescapePipes(parts[p]);
      read.back().defs.push_back(std::move(def));
    }
  }
  if (i >= lines.size()) i = lines.size() - 1;
  if (data.matchFilters.size() < read.size()) data.matchFilters.resize(read.size());
  for (size_t k = 0; k < read.size(); ++k) data.matchFilters[k] = std::move(read[k]);
  gsCompleteMatchFilters(data.matchFilters);
}

void ReadValueList(const std::vector<std::string>& lines, size_t& i, std::string_view tag,
                   std::vector<NamedValue>& list, bool valuesOnly) {
  psReadValueList(lines, i, tag, list, valuesOnly);
}

void ReadGuidePins(const std::vector<std::string>& lines, size_t& i, std::vector<GuidePin>& list) {
  size_t item = 0;
  for (++i; i < lines.size() && !ContainsNoCase(lines[i], "</GuidePins>"); ++i) {
    if (!ContainsNoCase(lines[i], "<Item>")) continue;
    const std::vector<std::string> parts = SplitBars(gfXMLGetValue(lines[i], "Item"));
    const size_t at = item++;
    if (list.size() <= at) list.resize(at + 1);
    list[at].name = UnescapePipes(parts[0]);
    for (size_t p = 1; p < parts.size() && p <= 4; ++p) {
      float value = 0;
      if (ParseSettingsSingle(parts[p], value)) list[at].values[p - 1] = value;
    }
  }
  if (i >= lines.size()) i = lines.size() - 1;
}

}  // namespace

std::map<std::string, SettingsSectionOwner>& SettingsSectionOwners() {
  static std::map<std::string, SettingsSectionOwner> owners;
  return owners;
}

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
    gsXMLWriteElement(file, "Item", EscapePipes(v.name) + "|" + platform::FormatSingle(v.value), itemIndent);
  gsXMLWriteTag(file, tag, false, tagIndent);
}

void psReadValueList(const std::vector<std::string>& lines, size_t& i, std::string_view tag,
                     std::vector<NamedValue>& list, bool valuesOnly) {
  const std::string endTag = "</" + std::string(tag) + ">";
  size_t item = 0;
  for (++i; i < lines.size() && !ContainsNoCase(lines[i], endTag); ++i) {
    if (!ContainsNoCase(lines[i], "<Item>")) continue;
    const std::vector<std::string> parts = SplitBars(gfXMLGetValue(lines[i], "Item"));
    float value = 0;
    const size_t at = item++;
    if (parts.size() < 2 || !ParseSettingsSingle(parts[1], value)) continue;  // a bad item leaves its entry
    if (list.size() <= at) list.resize(at + 1);
    list[at].value = value;
    if (!valuesOnly) list[at].name = UnescapePipes(parts[0]);
  }
  if (!lines.empty() && i >= lines.size()) i = lines.size() - 1;
}

std::string EscapePipes(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '|') {
      out += "&pipe;";
    } else {
      out += c;
    }
  }
  return out;
}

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

std::string UnescapePipes(std::string_view text) {
  std::string out(text);
  for (size_t at = 0; (at = platform::FindNoCase(out, "&pipe;", at)) != std::string::npos; ++at)
    out.replace(at, 6, "|");
  return out;
}

void gsInitMatchFilterFields(std::vector<MatchFilter>& filters) {
  filters.assign(std::size(kMatchFilterFields), MatchFilter());
  gsCompleteMatchFilters(filters);
}

void gsCompleteMatchFilters(std::vector<MatchFilter>& filters) {
  if (filters.size() < std::size(kMatchFilterFields)) filters.resize(std::size(kMatchFilterFields));
  for (size_t k = 0; k < filters.size(); ++k) {
    if (filters[k].field.empty() && k < std::size(kMatchFilterFields))
      filters[k].field = kMatchFilterFields[k];
    if (filters[k].defs.empty()) filters[k].defs.assign(1, MatchDef());
  }
}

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
    gsXMLWriteElement(file, "Field", EscapePipes(f.field), "    ");
    for (const MatchDef& d : f.defs) {
      gsXMLWriteElement(file, "MatchDef",
                        EscapePipes(d.find) + "|" + EscapePipes(d.replacement) + "|" + EscapePipes(d.prefix) +
                            "|" + EscapePipes(d.suffix),
                        "    ");
    }
    gsXMLWriteTag(file, "MatchFilter", false, "    ");
  }
  gsXMLWriteTag(file, "MatchFilters", false, "  ");

  WriteValueList(file, "PlateVariables", data.plateVariables);
  gsXMLWriteTag(file, "GuidePins", true, "    ");
  for (const GuidePin& g : data.guidePins) {
    std::string value = EscapePipes(g.name);
    for (float v : g.values) value += "|" + platform::FormatSingle(v);
    gsXMLWriteElement(file, "Item", value, "      ");
  }
  gsXMLWriteTag(file, "GuidePins", false, "    ");
  WriteValueList(file, "ProbeClearance", data.probeClearances);
  WriteValueList(file, "RouteSettings", data.routeSettings);
  for (const char* tag : kReadOnlySections) WriteKept(file, data, {tag, "  "});
  gsXMLWriteTag(file, "TarnwickSettings", false, "");
}

bool gsSaveSettingsFile(const std::string& path, SettingsData& data, std::string* written) {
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
  data.changed = false;
  if (written) *written = target;
  return true;
}

void gsReadSettingsSections(const std::vector<std::string>& lines, size_t& index, SettingsData& data) {
  for (; index < lines.size(); ++index) {
    const std::string& line = lines[index];
    if (ContainsNoCase(line, "</TARNWICKSETTINGS>")) break;
    bool handled = false;
    for (const auto& list :
         {std::vector<KeptSection>(std::begin(kOwnerSectionsBefore), std::end(kOwnerSectionsBefore)),
          std::vector<KeptSection>(std::begin(kOwnerSectionsMiddle), std::end(kOwnerSectionsMiddle)),
          std::vector<KeptSection>(std::begin(kOwnerSectionsAfterPinMaps),
                                   std::end(kOwnerSectionsAfterPinMaps)),
          std::vector<KeptSection>{{"DrillDefs", "  "}}}) {
      for (const KeptSection& s : list) {
        if (!handled && ContainsNoCase(line, "<" + std::string(s.tag) + ">")) {
          ReadKept(lines, index, s.tag, data);
          handled = true;
        }
      }
    }
    if (handled) continue;
    // The net lists are found by their name anywhere in the line, critical before critical-probe.
    static const char* const kNetOrder[] = {
        "PowerNets",  "ClockNets",   "GroundNets",   "SignalNets",   "BSCANTapNets",      "CriticalNets",
        "TrueNCNets", "NoProbeNets", "NoAccessNets", "NoManualNets", "CriticalProbeNets", "DualStageNets"};
    for (const char* tag : kNetOrder) {
      if (ContainsNoCase(line, tag)) {
        ReadNetList(lines, index, tag, data);
        handled = true;
        break;
      }
    }
    if (handled) continue;
    if (ContainsNoCase(line, "<PinMaps>")) {
      ReadPinMaps(lines, index, data);
    } else if (ContainsNoCase(line, "<MatchFilters>")) {
      ReadMatchFilters(lines, index, data);
    } else if (ContainsNoCase(line, "<PlateVariables>")) {
      ReadValueList(lines, index, "PlateVariables", data.plateVariables, false);
    } else if (ContainsNoCase(line, "<GuidePins>")) {
      ReadGuidePins(lines, index, data.guidePins);
    } else if (ContainsNoCase(line, "<ProbeClearance>")) {
      ReadValueList(lines, index, "ProbeClearance", data.probeClearances, false);
    } else if (ContainsNoCase(line, "<RouteSettings>")) {
      ReadValueList(lines, index, "RouteSettings", data.routeSettings, true);
    } else if (ContainsNoCase(line, "<MaxShortSep>")) {
      data.maxShortSep = LeadingSettingsSingle(gfXMLGetValue(line, "MaxShortSep"));
    }
  }
  data.changed = false;
}

void gsLoadXMLSettingsFile(const std::string& path, SettingsData& data) {
  std::vector<std::string> lines;
  if (gfReadFileLines(path, lines) != 0) {
    platform::MsgBox("Error loading XML file " + path + "!", platform::MsgBoxStyle::OK, "Load XML");
    return;
  }
  gsReadXMLSettingsLines(lines, data, ProbesRootReader());
}

void gsReadXMLSettingsLines(const std::vector<std::string>& lines, SettingsData& data,
                            const std::function<void(const std::vector<std::string>&, size_t&)>& probesRoot) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (ContainsNoCase(lines[i], "</TARNWICKSETTINGS>")) break;
    if (ContainsNoCase(lines[i], "<TARNWICKSETTINGS>")) {
      gsReadSettingsSections(lines, i, data);
    } else if (ContainsNoCase(lines[i], "<TARNWICKPROBES>") && probesRoot) {
      probesRoot(lines, i);
    }
  }
}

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

int gfPromptSaveSettings(CommonDialog& dialog, SettingsData& data, const std::string& title) {
  if (!data.changed) return kAnswerNo;
  const int answer = AskSaveQuestion("Save changes to the current Settings file?", title);
  if (answer != kAnswerYes) return answer;
  std::string path =
      data.currentPath.empty() ? gfGetFileNameByKind(dialog, "Settings", false, "") : data.currentPath;
  if (path.empty()) return kAnswerCancel;
  // The shipped standard file is never overwritten: its name becomes "MySettings.tws" (in the
  // user's data folder, where every write to the install folder goes).
  const bool redirected = AvoidStandardSettings(path) != path;
  path = AvoidStandardSettings(path);
  std::string written;
  if (!gsSaveSettingsFile(path, data, &written)) return kAnswerCancel;
  if (redirected || !data.currentPath.empty()) data.currentPath = written;
  return kAnswerYes;
}

bool gsOpenSettingsFile(CommonDialog& dialog, SettingsData& data) {
  const int answer = gfPromptSaveSettings(dialog, data);
  if (answer != kAnswerYes && answer != kAnswerNo) return false;
  const std::string path = gfGetFileNameByKind(dialog, "Settings", true, "");
  if (path.empty()) return false;
  if (!gfIsTarnwickFile(path)) {
    platform::MsgBox(path + " is not a Quorvex Ruvavudez File!", platform::MsgBoxStyle::OK,
                     "Load Settings File");
    return false;
  }
  gsLoadXMLSettingsFile(path, data);
  if (SettingsReadHook()) SettingsReadHook()(data);  // the opened file's net-name lists take effect
  InitProbeSettings(data, path);
  SaveTarnwickSetting("DefaultSettingsFile", path);
  data.currentPath = path;
  return true;
}

}  // namespace qx
