#pragma once
// The settings file ("tws", root "TarnwickSettings"): the user's probe and fixture rules outside
// any project. The sections this module owns (version, short separation, net class lists, pin
// maps, match filters, value lists, guide pins) are read into SettingsData; sections of other
// owners are kept as read and written back in their place.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/file_helpers.h"

namespace platform {
class TextWriter;
}

namespace qx {

struct NamedValue {
  std::string name;
  float value = 0;
};

struct GuidePin {
  std::string name;
  std::array<float, 4> values{};
};

struct MatchDef {
  std::string find, replacement, prefix, suffix;
};

struct MatchFilter {
  std::string field;
  bool enabled = false;
  std::vector<MatchDef> defs;
};

// The name match filters of the program: five, in this order, by field.
inline constexpr const char* kMatchFilterFields[] = {"Part Name", "Net Name", "Part Number", "Package",
                                                     "Device"};
// Makes the five filters afresh: named, disabled, each with one empty rule.
void gsInitMatchFilterFields(std::vector<MatchFilter>& filters);
// Completes a table: at least the five filters (the missing ones named and made as above), a
// filter without a name gets its field's, a filter without rules one empty rule.
void gsCompleteMatchFilters(std::vector<MatchFilter>& filters);

// The device kinds with a default pin map, in the file's order.
enum class PinMapKind { Diode, Zener, FET, Transistor, PCAP };
inline constexpr const char* kPinMapNames[] = {"Diode", "Zener", "FET", "Transistor", "PCAP"};
// Pin positions a map may hold (from 1).
inline constexpr int kMaxPinMapPosition = 16;

// The net class lists, in the order of their sections in the file.
inline constexpr const char* kNetClassSections[] = {"PowerNets",    "GroundNets",   "ClockNets", "SignalNets",
                                                    "BSCANTapNets", "CriticalNets", "TrueNCNets"};
inline constexpr const char* kNetProbeSections[] = {"NoProbeNets", "NoAccessNets", "NoManualNets",
                                                    "CriticalProbeNets", "DualStageNets"};

struct SettingsData {
  std::string currentPath;
  bool changed = false;
  float maxShortSep = 0;
  std::array<std::vector<int32_t>, 5> pinMaps;
  // Keyed by section tag as written (kNetClassSections, kNetProbeSections).
  std::map<std::string, std::vector<std::string>> netLists;
  std::vector<MatchFilter> matchFilters;
  int32_t netConnectMatch = 6;
  std::vector<NamedValue> plateVariables, probeClearances, routeSettings;
  std::vector<GuidePin> guidePins;
  // Sections of other owners, by tag, as read (trimmed lines, start and end tag included).
  std::map<std::string, std::vector<std::string>> keptSections;
};

// The owner of a section of the settings file: it writes the whole section (start and end tags
// included, at their place in the file) and reads it from its start line, leaving the index on
// its end line. A section without an owner is kept as read and written back.
struct SettingsSectionOwner {
  std::function<void(platform::TextWriter&)> write;
  std::function<void(const std::vector<std::string>&, size_t&)> read;
};
// The owners by section tag as the file writes it.
std::map<std::string, SettingsSectionOwner>& SettingsSectionOwners();
// The nets model's reader of one net-name list section (from its opening line to the line holding
// the closing tag, where the index is left), set by that model. None: such sections are passed over.
using NetNameListReaderFn = std::function<void(const std::vector<std::string>&, size_t&, const std::string& closingTag,
                                               std::vector<std::string>& list)>;
NetNameListReaderFn& NetNameListReader();
// The reader of a "TarnwickProbes" root met while a settings XML file is read: from the root's
// line, leaving the index on its end line. None: such roots are skipped.
std::function<void(const std::vector<std::string>&, size_t&)>& ProbesRootReader();

// The layout of the file, in order, to any writer.
void gsWriteSettings(platform::TextWriter& file, const SettingsData& data);
// Writes the whole file safely (the previous file stays when it fails; failures are reported,
// false). A path inside the install folder is written under the user's data folder. On success
// the written path is stored as "DefaultSettingsFile" (and in `written`) and the changed flag
// cleared.
bool gsSaveSettingsFile(const std::string& path, SettingsData& data, std::string* written = nullptr);
// Reads the sections of one settings root from lines[index] on; index ends on the last line read.
void gsReadSettingsSections(const std::vector<std::string>& lines, size_t& index, SettingsData& data);
// Loads a combined settings XML file (settings roots among other content).
void gsLoadXMLSettingsFile(const std::string& path, SettingsData& data);
// The loader's scan over a file's lines: each settings root is read into data, each
// "TarnwickProbes" root goes to probesRoot (skipped when it is empty). A failure of probesRoot
// reaches the caller (gsLoadXMLSettingsFile ends the scan there silently).
void gsReadXMLSettingsLines(const std::vector<std::string>& lines, SettingsData& data,
                            const std::function<void(const std::vector<std::string>&, size_t&)>& probesRoot);
// True when a trimmed line of the file holds "Tarnwick" in any letter case.
bool gfIsTarnwickFile(const std::string& path);
// Asks whether to save changed settings: 6 saved, 7 no (or unchanged), 2 cancelled or failed.
int gfPromptSaveSettings(CommonDialog& dialog, SettingsData& data);
// After the save prompt, asks for a settings file and loads it; true when one was loaded.
bool gsOpenSettingsFile(CommonDialog& dialog, SettingsData& data);

// The net class identifier file ("tnc"): root "NetClassIdentifiers" around the seven net class
// sections. The save is safe as gsSaveSettingsFile's (false, reported, old file kept); the load
// reads the seven lists and gives false, after "Error loading XML file ", when it cannot.
bool gsSaveNetClassFile(const std::string& path, const SettingsData& data);
bool gfLoadNetClassFile(const std::string& path, SettingsData& data);

// A net-name pattern as the net lists write it: "&", "<", ">", "|" and line breaks as entities
// ("&amp;", "&lt;", "&gt;", "&pipe;", "&#13;", "&#10;"); the reader takes them (any letter case)
// and the characters as they stand.
std::string EscapeNetPattern(std::string_view text);
std::string UnescapeNetPattern(std::string_view text);

// A value list section: the tag at indent + 2 spaces, one "Item" (name|value) per entry at
// indent + 4 spaces. The reader walks from the tag's line to its end tag (the index left on it)
// and sets entry i from the i-th item (values only: names kept); the list grows, never shrinks.
// An item without "|" or whose value is no float ends the reading there (the index left on it).
void psWriteValueList(platform::TextWriter& file, std::string_view tag, std::string_view indent,
                      const std::vector<NamedValue>& list);
void psReadValueList(const std::vector<std::string>& lines, size_t& index, std::string_view tag,
                     std::vector<NamedValue>& list, bool valuesOnly);

}  // namespace qx
