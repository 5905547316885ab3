// The 3070 board file: sections, board blocks, connections, devices, options, families, fixed
// nodes and versions.
#include <unordered_map>

#include "boardlib/devices/family.h"
#include "boardlib/devices/power.h"
#include "boardlib/enums/gencam.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/model_helpers.h"
#include "cadreader/core/value_texts.h"
#include "cadreader/cv3070/cv3070_reader.h"
#include "cadreader/cv3070/cv3070_text.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qdr::cv3070 {

namespace {

using platform::ContainsNoCase;
using platform::EqualsNoCase;
using platform::FindNoCase;
using text::Trimmed;
using text::Without;

// The board's nets by folded name, so that a net is found without a scan of the board.
std::unordered_map<std::string, std::shared_ptr<qsb::Net>>& NetIndex() {
  // Built on first use and shared by the whole process; its content counts only while gIndexedNets
  // names the list it was filled from.
  static std::unordered_map<std::string, std::shared_ptr<qsb::Net>> index;
  return index;
}
// The list NetIndex was filled from, null outside a load. pfGetOrAddNet compares addresses with
// it, so a different net list is never answered from this board's index. There is one index, so
// two loads must not overlap.
const qsb::Nets* gIndexedNets = nullptr;

std::unordered_map<std::string, std::shared_ptr<qsb::Part>>& PartIndex() {
  static std::unordered_map<std::string, std::shared_ptr<qsb::Part>> index;
  return index;
}
const qsb::Parts* gIndexedParts = nullptr;

// Filling and lookup must both pass through here, or names differing in letter case would miss
// each other: "Gnd" and "GND" share the slot "gnd".
std::string Folded(std::string text) {
  for (char& ch : text) ch = platform::AsciiToLower(ch);
  return text;
}

// Enters a part under its key and its name, so either finds it. emplace keeps an entry that is
// already there, so on a duplicate the earlier part stays.
void IndexParts(qsb::Parts& parts) {
  auto& index = PartIndex();
  index.clear();
  gIndexedParts = &parts;
  for (const auto& part : parts) {
    index.emplace(Folded(part->Key()), part);
    index.emplace(Folded(part->Name()), part);
  }
}

// Aliases, numbered from 1, are entered beside the names, so a file line that uses an alias
// reaches the existing net instead of adding a second one. The first entry for a folded name
// stays.
void IndexNets(qsb::Nets& nets) {
  auto& index = NetIndex();
  index.clear();
  gIndexedNets = &nets;
  for (const auto& net : nets) {
    index.emplace(Folded(net->Name()), net);
    for (int32_t i = 1; i <= net->NetAliasesCount(); ++i) index.emplace(Folded(net->NetAlias(i)), net);
  }
}


// The size test is needed because substr throws when the start lies past the end; a statement that
// stops after its keyword gives an empty text instead.
std::string After(const std::string& text, size_t count) {
  return count < text.size() ? text.substr(count) : std::string();
}

// Reads with "." as the only decimal point whatever the locale, and gives 0 when no number leads
// the text.
float Leading(const std::string& text) { return gfDRSingle(pfLeadingNumber(Trimmed(text))); }

// The whole line must match in capitals: "RESISTOR" is a header, "Resistor" or "RESISTOR 1" is
// not. The pointer goes into a static table and stays valid; null means no header.
const DeviceKind* HeaderKind(const std::string& line) {
  static const std::pair<const char*, DeviceKind> kHeaders[] = {{"RESISTOR", DeviceKind::Resistor},
                                                                {"CAPACITOR", DeviceKind::Capacitor},
                                                                {"DIODE", DeviceKind::Diode},
                                                                {"INDUCTOR", DeviceKind::Inductor},
                                                                {"CONNECTOR", DeviceKind::Connector},
                                                                {"JUMPER", DeviceKind::Jumper},
                                                                {"FET", DeviceKind::Fet},
                                                                {"FUSE", DeviceKind::Fuse},
                                                                {"TRANSISTOR", DeviceKind::Transistor},
                                                                {"ZENER", DeviceKind::Zener},
                                                                {"POTENTIOMETER", DeviceKind::Potentiometer},
                                                                {"PIN LIBRARY", DeviceKind::PinLibrary},
                                                                {"SWITCH", DeviceKind::Switch}};
  for (const auto& [word, kind] : kHeaders)
    if (line == word) return &kind;
  return nullptr;
}

// What LoadBoard remembers from line to line. A device block and a section exclude each other:
// entering a block sets section to None, and a section word clears inBlock.
struct Pass {
  Section section = Section::None;
  bool inBlock = false;
  DeviceKind kind = DeviceKind::Resistor;
  // False while the lines belong to another board of a panel; a BOARD line sets it anew.
  bool active = true;
  // Set by the first connection entry of a board. From then on device headers and DEVICES entries
  // are no longer taken, until the next BOARD line clears it.
  bool connectionsSeen = false;
  // True between the line that names a net or device and the ";" that ends its pin list; it
  // decides whether an unterminated line is a name or a pin.
  bool open = false;
  // Stays set after the list is closed, so further pieces on the closing line still go to the same
  // net.
  std::shared_ptr<qsb::Net> openNet;
  std::string openDevice, family;
  std::shared_ptr<qsb::Part> lastPart;
  std::vector<std::string> fixedNodes;
};

}  // namespace

// Tells whether a line opens a section; kind is written only when the result is true. Apart from
// the BOARD words, which ignore case when a blank follows, the line must equal the table word
// exactly.
bool pfBoardDataType(const std::string& line, Section& kind) {
  if (line.empty()) return false;
  // "BOARDS" is tested before "BOARD". A longer word such as "BOARDX" is refused at once, since no
  // word in the table below begins with BOARD.
  if (line[0] == 'B' && line.size() >= 5 && EqualsNoCase(line.substr(0, 5), "BOARD")) {
    // "BOARDS" alone in capitals, or followed by a blank in any letter case.
    if (line == "BOARDS" || (line.size() > 7 && EqualsNoCase(line.substr(0, 7), "BOARDS "))) {
      kind = Section::Boards;
      return true;
    }
    if (line == "BOARD" || (line.size() > 6 && EqualsNoCase(line.substr(0, 6), "BOARD "))) {
      kind = Section::Board;
      return true;
    }
    return false;
  }
  // Words mapped to None still return true: they end the running section, and the lines after them
  // match no branch in LoadBoard. "PIN LIBRARY" gets this far when gfLineIsDeviceType declines it,
  // in a pin map or after connections.
  static const std::pair<const char*, Section> kWords[] = {{"HEADING", Section::Heading},
                                                           {"VERSIONS", Section::Versions},
                                                           {"GLOBAL OPTIONS", Section::Options},
                                                           {"DEVICE OPTIONS", Section::Options},
                                                           {"FAMILY OPTIONS", Section::Families},
                                                           {"FIXED NODE OPTIONS", Section::FixedNodes},
                                                           {"CONNECTIONS", Section::Connections},
                                                           {"DEVICES", Section::Devices},
                                                           {"PIN_MAP", Section::PinMap},
                                                           {"CRITICAL PINS", Section::CriticalPins},
                                                           {"BOUNDARY SCAN CHAINS", Section::BoundaryScan},
                                                           {"TAP SIGNAL OVERRIDES", Section::TapOverrides},
                                                           {"CARD OPTIONS", Section::None},
                                                           {"LIBRARY OPTIONS", Section::None},
                                                           {"END", Section::None},
                                                           {"PIN LIBRARY", Section::None}};
  for (const auto& [word, section] : kWords)
    if (line == word) {
      kind = section;
      return true;
    }
  return false;
}

// Inside PIN_MAP a line equal to a device word is content, not a header. kind is left alone when
// the result is false.
bool gfLineIsDeviceType(const std::string& line, Section current, DeviceKind& kind) {
  if (current == Section::PinMap) return false;
  const DeviceKind* k = HeaderKind(line);
  if (!k) return false;
  kind = *k;
  return true;
}

// Compares the second word with the board's name, case-sensitive. A BOARD line without a name
// gives false, which makes LoadBoard pass over that board's statements.
bool pfParseBoardLine(const std::string& line, const qsb::CircuitBoard& board) {
  std::vector<std::string> words;
  if (gfDRGetSpaceDelimitedParams(line, words, false) < 2) return false;
  return Trimmed(words[1]) == board.Name();
}

// Returns the first table option found in the statement, or an empty text, and stores four of the
// options in the import context on the way. Values are cut at a fixed offset from the statement's
// start, the option's length plus one blank: "Heavy Probe Force 8" is read from offset 18, giving
// 8.
std::string pfSetOption(const std::string& statement) {
  static const char* const kOptions[] = {"Tolerance Multiplier",
                                         "Remote Sensing",
                                         "Fuse Threshold",
                                         "Diode Current",
                                         "Zener Current",
                                         "Adjust",
                                         "Upstream Disable",
                                         "Upstream Condition",
                                         "Top Probes Allowed",
                                         "Fixture Type",
                                         "Fixture Size",
                                         "Heavy Probe Force",
                                         "Light Probe Force",
                                         "Mechanical Density Threshold",
                                         "Vacuum Density Threshold",
                                         "Test Strategy",
                                         "WireWrapping",
                                         "Metric Units",
                                         "Common Lead Resistance",
                                         "Common Lead Inductance",
                                         "Capacitance Compensation",
                                         "IPG Digital Resistance Threshold",
                                         "Preconditioning Levels",
                                         "Boundary Scan Overdrive"};
  DRImportContext& c = ImportContext();
  for (const char* option : kOptions) {
    if (!ContainsNoCase(statement, option)) continue;
    const std::string name(option);
    if (name == "Fixture Type") c.fixtureType3070 = Trimmed(After(statement, 13));
    if (name == "Fixture Size") c.fixtureSize3070 = Trimmed(After(statement, 13));
    if (name == "Heavy Probe Force") c.heavyProbeForce3070 = Leading(After(statement, 18));
    if (name == "Light Probe Force") c.lightProbeForce3070 = Leading(After(statement, 18));
    return name;
  }
  return {};
}

// Keeps one product parameter per known option: with "Heavy Probe Force 8" stored, "Heavy Probe
// Force 10;" replaces it. A statement with no known option is appended. With add false, the stored
// parameters are merely applied to the context again.
void SetGlobalOptions(qsb::Product& product, bool add, const std::string& statement) {
  const std::string text = Without(statement, ';');
  const int32_t count = product.ParameterCount();
  for (int32_t i = 1; i <= count; ++i) {
    // This call also writes the stored option's old value to the context, which is why the new
    // text is applied after it, both on replacing and on appending.
    const std::string name = pfSetOption(product.Parameters(i));
    if (add && !name.empty() && ContainsNoCase(text, name)) {
      product.SetParameters(i, text);
      pfSetOption(text);
      return;
    }
  }
  if (add) {
    // Parameters count from 1, so count + 1 is the first free place.
    product.SetParameters(count + 1, text);
    pfSetOption(text);
  }
}

std::shared_ptr<qsb::Family> pfGetOrAddFamily(qsb::Product& product, const std::string& name) {
  auto& families = product.Families();
  if (auto family = families.Item(name)) return family;
  auto family = std::make_shared<qsb::Family>();
  family->SetName(name);
  family->SetKey(name);
  families.Add(family, name);
  return family;
}

// Sets one value of the named family, adding the family when it is new. The first key word found
// decides, so a statement carries one option.
void ParseFamilyOptionsLine(qsb::Product& product, const std::string& statement,
                            const std::string& familyName) {
  auto family = pfGetOrAddFamily(product, familyName);
  if (!family) return;
  struct Key {
    const char* word;
    size_t skip;
  };
  // skip counts from the start of the key word to its value. It is the word's length plus one
  // blank, except for "Open Input", where 19 passes nine characters beyond the word. "Drive High
  // 3.5" is read from offset 11, giving 3.5.
  static const Key kKeys[] = {{"Drive High", 11},  {"Drive Low", 10},  {"Receive High", 13},
                              {"Receive Low", 12}, {"Edge Speed", 11}, {"Open Input", 19},
                              {"Load", 5}};
  for (const Key& k : kKeys) {
    const size_t at = FindNoCase(statement, k.word);
    if (at == std::string::npos) continue;
    const std::string rest = After(statement, at + k.skip);
    const std::string word(k.word);
    if (word == "Drive High")
      family->SetDriveHi(Leading(rest));
    else if (word == "Drive Low")
      family->SetDriveLo(Leading(rest));
    else if (word == "Receive High")
      family->SetReceiveHi(Leading(rest));
    else if (word == "Receive Low")
      family->SetReceiveLo(Leading(rest));
    else if (word == "Edge Speed")
      family->SetEdgeSpeed(Leading(rest));
    else if (word == "Open Input")
      family->SetOpenInputLogic(Trimmed(rest));
    else
      family->SetLoad(Trimmed(rest));
    return;
  }
}

// The first word names the net, which is added when the board lacks it; the keyword found in the
// statement then decides which further words are read. Missing words end the work early, and what
// was set before stays.
void ParseFixedNodeLine(const std::string& statement, qsb::Nets& nets) {
  std::vector<std::string> words;
  const int32_t n = gfDRGetSpaceDelimitedParams(statement, words, false);
  if (n < 1) return;
  words.resize(static_cast<size_t>(n));
  auto net = pfGetOrAddNet(words[0], nets);
  if (!net) return;
  // Words are counted from 1 here, as the positions below are; null means the statement is too
  // short.
  auto word = [&](size_t i) -> const std::string* { return i <= words.size() ? &words[i - 1] : nullptr; };
  if (ContainsNoCase(statement, "Ground")) {
    net->SetClass(qsb::qviGCNetClass::qvNCGround);
  } else if (ContainsNoCase(statement, "Family")) {
    net->SetClass(qsb::qviGCNetClass::qvNCFixed);
    if (!word(3)) return;
    net->SetFamilyRef(*word(3));
    if (!word(5)) return;
    net->SetLevel(*word(5));
  } else if (ContainsNoCase(statement, "No_Supply")) {
    // Must be tested before "Supply", which is contained in "No_Supply" and would otherwise take
    // these statements.
    net->SetTag(net->Tag() + "|No_Supply");
  } else if (ContainsNoCase(statement, "Supply")) {
    if (!word(7)) return;  // the supply statement needs its number, voltage and limit
    int32_t number = 0;
    // The number is checked before the supply is defined, so a statement that is logged here
    // leaves no supply without its number on the net.
    if (!pfLeadingWhole(*word(3), number)) {
      gsDRLogWarning("Board file", "FIXED NODE", statement);  // a supply number beyond 32 bits
      return;
    }
    auto power = net->PowerSupplyDef(*word(3), *word(5), *word(7), "");
    if (power) power->SetID(number);
  }
}

// Trims the name and strips its quotes before looking it up, so quoted and plain spellings meet in
// one net. A list other than the indexed one is searched directly.
std::shared_ptr<qsb::Net> pfGetOrAddNet(const std::string& rawName, qsb::Nets& nets) {
  const std::string name = gfDRTrimQuotes(Trimmed(rawName));
  if (gIndexedNets == &nets) {
    // The subscript creates an empty slot for an unknown name and Add fills it, which keeps the
    // index in step with the list. Were Add to fail, the slot would stay empty and the next call
    // would try again.
    auto& slot = NetIndex()[Folded(name)];
    if (!slot) slot = nets.Add(name);
    return slot;
  }
  if (auto net = nets.LookUp(name)) return net;
  return nets.Add(name);
}

// Works like pfGetOrAddNet, but takes the name as given, without trimming. New parts start with no
// side.
std::shared_ptr<qsb::Part> GetOrAddPart(const std::string& name, qsb::Parts& parts) {
  if (gIndexedParts != &parts) return gfDRGetOrAddPart(name, parts);
  auto& slot = PartIndex()[Folded(name)];
  if (!slot) slot = parts.Add(name, qsb::qviSides::qvNone);
  return slot;
}

// Takes a part and pin text from a CONNECTIONS list. net is null when no net line came first; such
// a pin is dropped, as is one whose part or pin is empty.
void SetConnectionsPinNetID(const std::string& text, qsb::Net* net) {
  if (!net) return;
  std::string part, pin;
  gsDRGetPartPin(text, part, pin);
  part = pfGetPartName(part);
  if (!part.empty() && !pin.empty()) net->CompPin(part, pin, "", "");
}

// DEVICES entries run the other way round from CONNECTIONS: the device is known and the text gives
// pin, then net. "3.GND" is pin 3 on GND, and anything after a second dot is ignored. Without a
// dot nothing happens.
void SetDevicesPinNetID(qsb::Nets& nets, const std::string& text, const std::string& deviceName) {
  const std::string device = pfGetPartName(deviceName);
  const size_t dot = text.find('.');
  if (dot == std::string::npos) return;
  const size_t second = text.find('.', dot + 1);
  const std::string pin = text.substr(0, dot);
  auto net =
      pfGetOrAddNet(text.substr(dot + 1, second == std::string::npos ? second : second - dot - 1), nets);
  if (net && !device.empty() && !pin.empty()) net->CompPin(device, pin, "", "");
}

// Reads the file in one pass. A line without a final ";" is a header, a name or a list entry; a
// line with one holds statements and closes the open list. The NET1, R1.1, "R2.1;" lines of
// CONNECTIONS thus put two pins on NET1.
bool LoadBoard(int16_t /*fileNumber*/, std::shared_ptr<qsb::CircuitBoard>& board, bool panel) {
  DRImportContext& c = ImportContext();
  auto reader = c.gFileReader;
  if (!reader || !board) return false;
  qsb::Product* product = c.gProduct.get();
  auto parts = board->Parts();
  auto nets = board->Nets();
  // Must come before the first line is read: from here on the get-or-add helpers recognise these
  // two lists by address and use the indexes.
  IndexNets(*nets);
  IndexParts(*parts);
  // The indexes are dropped on every way out, a failure included.
  struct DropIndexes {
    // Clearing the pointers keeps a later list at the same address from matching old entries;
    // clearing the maps releases the nets and parts they share ownership of.
    ~DropIndexes() {
      gIndexedNets = nullptr;
      NetIndex().clear();
      gIndexedParts = nullptr;
      PartIndex().clear();
    }
  } dropIndexes;
  c.overrideMode3070 = false;  // nothing carries over from an earlier import
  Pass p;
  // In a panel file nothing is active until a BOARD line names this board; a single-board file is
  // active from its first line.
  p.active = !panel;
  std::vector<std::string> lines;
  while (reader->GetLines(lines)) {
    for (const std::string& raw : lines) {
      const std::string line = Without(Trimmed(raw), '\r');
      if (line.empty() || line[0] == '!') continue;
      if (line.back() != ';') {
        DeviceKind kind;
        Section section;
        // Device headers are tried before section words because "PIN LIBRARY" is in both tables.
        // Once connections were seen, a line such as "FUSE" is no longer a header.
        if (!p.connectionsSeen && gfLineIsDeviceType(line, p.section, kind)) {
          p.inBlock = true;
          p.kind = kind;
          p.section = Section::None;
        } else if (pfBoardDataType(line, section)) {
          p.inBlock = false;
          p.section = section;
          if (section == Section::Board) {
            p.active = pfParseBoardLine(line, *board);
            // The next board's device blocks are to be recognised again, so the mark left by the
            // previous board's connections is cleared.
            p.connectionsSeen = false;
          }
        } else if (p.inBlock) {
          ParseDeviceLine(line, *parts, p.lastPart, p.kind);
        } else if (p.section == Section::Connections && p.active) {
          // The first line after a closed list names the net; the following ones are its pins
          // until a ";" comes.
          if (!p.open) {
            p.openNet = pfGetOrAddNet(line, *nets);
            p.open = true;
          } else {
            SetConnectionsPinNetID(line, p.openNet.get());
          }
          p.connectionsSeen = true;
        } else if (p.section == Section::Families) {
          // Stays in force for the statements below it until another name replaces it.
          p.family = line;
        } else if (p.section == Section::Devices && p.active && !p.connectionsSeen) {
          if (!p.open) {
            p.openDevice = line;
            p.open = !line.empty();
          } else {
            SetDevicesPinNetID(*nets, line, p.openDevice);
          }
        } else if (p.section == Section::Versions) {
          board->SetVersion(0, Without(line, ','));
        }
        continue;
      }
      // Statement lines.
      if (p.section == Section::Options && !p.inBlock) {
        // Options belong to the product, not to one board, so they are taken before the active
        // test and as a whole line, without splitting at ";".
        if (product) SetGlobalOptions(*product, true, line);
        continue;
      }
      if (!p.inBlock && (p.section == Section::Heading || p.section == Section::Boards)) continue;
      if (!p.inBlock && p.section == Section::Versions) {
        board->SetVersion(0, Without(line, ';'));
        // The ";" ends the version list, so later statements are not taken for versions.
        p.section = Section::None;
        continue;
      }
      if (!p.active) continue;
      size_t start = 0;
      // One line may hold several statements. For "a;b;" the pieces are "a", "b" and an empty
      // rest, which is skipped; start then passes the end and the loop stops.
      while (start <= line.size()) {
        size_t semi = line.find(';', start);
        if (semi == std::string::npos) semi = line.size();
        const std::string piece = Trimmed(line.substr(start, semi - start));
        start = semi + 1;
        if (piece.empty()) continue;
        if (p.inBlock) {
          ParseDeviceLine(piece, *parts, p.lastPart, p.kind);
        } else if (p.section == Section::Connections) {
          SetConnectionsPinNetID(piece, p.openNet.get());
          // The next unterminated line names a new net, while openNet still serves the remaining
          // pieces of this line.
          p.open = false;
          p.connectionsSeen = true;
        } else if (p.section == Section::Devices && !p.connectionsSeen) {
          SetDevicesPinNetID(*nets, piece, p.openDevice);
          p.open = false;
        } else if (p.section == Section::FixedNodes) {
          // Held back until the whole file is read, so a fixed node joins a net the connections or
          // devices have already added, wherever its section stands.
          p.fixedNodes.push_back(piece);
        } else if (p.section == Section::Families) {
          if (product) ParseFamilyOptionsLine(*product, piece, p.family);
        }
      }
    }
  }
  reader->CloseFile();
  // Runs while the indexes are still in place, as they are dropped on return; the reader is no
  // longer needed because the statements were copied.
  for (const std::string& statement : p.fixedNodes) {
    try {
      ParseFixedNodeLine(statement, *nets);
    } catch (...) {
      // A fixed-node statement that fails keeps what it set; the others still apply.
    }
  }
  return false;
}

}  // namespace qdr::cv3070
