/*
 * Ties net class codes to lists of net-name patterns, and uses these lists to set or count nets on
 * a board. The lists in force are shared program state; they are copied to and from settings data,
 * whose sections are matched to the lists by position. Reading a settings file replaces them
 * through a hook installed at start-up, while the identifier file functions carry just the class
 * lists and go through temporary settings data.
 */
#include "app/model/net_class_identifiers.h"

#include "app/model/mod_nets.h"
#include "app/model/net_name_lists.h"
#include "app/base/file_helpers.h"
#include "app/base/program_state.h"
#include "app/base/settings_file.h"
#include "app/base/settings_subsystem.h"
#include "boardlib/enums/parts.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

std::string gfNetClassWord(int32_t code) {
  static const char* const kWords[] = {"None",   "Signal",    "Clock",    "Fixed",  "Ground",
                                       "Unused", "BSCAN Tap", "Critical", "True NC"};
  // A code outside 0 to 8 gives an empty word.
  return code >= 0 && code <= 8 ? kWords[code] : "";
}

// The pointer leads into the given lists, so writing through it changes them. Codes 0 and 5, None
// and Unused, have no list and give null, as do unknown codes. Code 3, worded Fixed, uses
// gasvPowerNets.
std::vector<std::string>* gfNetClassList(NetNameLists& l, int32_t code) {
  switch (code) {
    case 1: return &l.gasvSignalNets;
    case 2: return &l.gasvClockNets;
    case 3: return &l.gasvPowerNets;
    case 4: return &l.gasvGroundNets;
    case 6: return &l.gasvBScanTapNets;
    case 7: return &l.gasvCriticalNets;
    case 8: return &l.gasvTrueNCNets;
    default: return nullptr;
  }
}

const std::vector<std::string>* gfNetClassList(int32_t code) { return gfNetClassList(gNetNameLists(), code); }

int32_t pfSetClassFromIdentifiers(qsb::CircuitBoard* board, int32_t code) {
  const auto* list = gfNetClassList(code);
  return list ? gfSetNetClassByName(board, *list, code) : 0;
}

int32_t pfCountNetsMatchingList(qsb::CircuitBoard* board, const std::vector<std::string>& list) {
  if (!board) return 0;
  int32_t n = 0;
  // The patterns are compiled once for the whole walk. A net that matches several of them still
  // counts once.
  const CompiledNamePatterns patterns(list);
  if (patterns.Empty()) return 0;
  for (const auto& net : *board->Nets())
    if (patterns.Matches(net->Name(0))) ++n;
  return n;
}

int32_t pfCountIdentifiedNets(qsb::CircuitBoard* board, int32_t code) {
  const auto* list = gfNetClassList(code);
  // A class without a list counts 0, and counting changes no net.
  return list ? pfCountNetsMatchingList(board, *list) : 0;
}

int32_t pfClearNetClass(qsb::CircuitBoard* board, int32_t code) {
  int32_t n = 0;
  if (board) {
    for (const auto& net : *board->Nets()) {
      if (static_cast<int32_t>(net->Class()) == code) {
        net->SetClass(qsb::qviGCNetClass::qvNCNone);
        ++n;
      }
    }
  }
  Program().flags.gbDataChanged = true;
  return n;
}

int32_t pfSetBSCANTapFromParts(qsb::CircuitBoard* board) {
  if (!board) return 0;
  int32_t n = 0;
  const auto nets = board->Nets();
  for (const auto& part : *board->Parts()) {
    // Parts with one or two pins are passed over without looking at their pin types.
    if (part->PinCount() <= 2) continue;
    for (int32_t pin = 1; pin <= part->PinCount(); ++pin) {
      const auto type = static_cast<int32_t>(part->PinBoundaryScanType(pin));
      // The test relies on the enum order: the types from qvBSTTCK to qvBSTRST must stay together,
      // with no other type between them.
      if (type < static_cast<int32_t>(qsb::qviBoundaryScanType::qvBSTTCK) ||
          type > static_cast<int32_t>(qsb::qviBoundaryScanType::qvBSTRST))
        continue;
      const auto net = nets->LookUpID(part->PinNetID(pin));
      // A net reached by several tap pins is counted once, because it already has the class at the
      // second pin: one net joining the clock pins of two parts gives 1. Whatever other class the
      // net had is replaced.
      if (net && net->Class() != qsb::qviGCNetClass::qvNCTapPort) {
        net->SetClass(qsb::qviGCNetClass::qvNCTapPort);
        ++n;
      }
    }
  }
  return n;
}

void gsNetClassListsToSettings(SettingsData& data) {
  NetNameLists& l = gNetNameLists();
  // The list pointer is used unchecked, so the codes in kNetClassListCodes must have a list in
  // gfNetClassList, in the same order as the section names.
  for (size_t i = 0; i < std::size(kNetClassSections); ++i)
    data.netLists[kNetClassSections[i]] = *gfNetClassList(l, kNetClassListCodes[i]);
}

void gsNetClassListsFromSettings(const SettingsData& data) {
  NetNameLists& l = gNetNameLists();
  for (size_t i = 0; i < std::size(kNetClassSections); ++i) {
    const auto it = data.netLists.find(kNetClassSections[i]);
    // A missing section keeps its current list, while a section that is present but empty clears
    // it.
    if (it != data.netLists.end()) *gfNetClassList(l, kNetClassListCodes[i]) = it->second;
  }
}

namespace {

std::vector<std::string>* ProbeList(NetNameLists& l, size_t i) {
  // The order here must follow kNetProbeSections, since the callers use one index for both. A new
  // section needs a list at the same position, as the index is not checked.
  std::vector<std::string>* lists[] = {&l.gasvNoProbeNets, &l.gasvNoAccessNets, &l.gasvNoManualNets,
                                       &l.gasvCriticalProbeNets, &l.gasvDualStageNets};
  return lists[i];
}

}  // namespace

void gsNetNameListsFromSettings(const SettingsData& data) {
  gsNetClassListsFromSettings(data);
  NetNameLists& l = gNetNameLists();
  for (size_t i = 0; i < std::size(kNetProbeSections); ++i) {
    const auto it = data.netLists.find(kNetProbeSections[i]);
    if (it != data.netLists.end()) *ProbeList(l, i) = it->second;
  }
}

// A settings file read makes its net-name lists the ones in force.
const bool kNetNameListsFollowSettings = [] {
  // The assignment runs while static objects are initialized; the constant exists to carry it and
  // its value has no other use.
  SettingsReadHook() = gsNetNameListsFromSettings;
  return true;
}();

void gsMarkNetListsSettingsChanged() {
  SettingsData* data = ProgramSettingsData();
  // Without loaded program settings there is nothing to update, and the lists in force stay as
  // they are.
  if (!data) return;
  gsNetClassListsToSettings(*data);
  NetNameLists& l = gNetNameLists();
  for (size_t i = 0; i < std::size(kNetProbeSections); ++i)
    data->netLists[kNetProbeSections[i]] = *ProbeList(l, i);
  // The flag is set after the class and probe lists have been copied in, so the data marked as
  // changed already holds them.
  data->changed = true;
}

bool gfSaveNetClassIdentifiers(const std::string& path) {
  // A temporary object keeps the program's own settings and their changed flag out of the export.
  SettingsData data;
  gsNetClassListsToSettings(data);
  return gsSaveNetClassFile(path, data);
}

bool gfLoadNetClassIdentifiers(const std::string& path) {
  std::vector<std::string> lines;
  if (gfReadFileLines(path, lines) != 0) {
    platform::MsgBox("Error loading XML file " + path + "!", platform::MsgBoxStyle::OK, "Load XML");
    return false;
  }
  bool root = false;
  // The root tag is searched without regard to case in the first ten lines; if it comes later, the
  // file is refused without a message.
  for (size_t i = 0; i < lines.size() && i < 10 && !root; ++i)
    root = platform::ContainsNoCase(lines[i], "<NetClassIdentifiers>");
  if (!root) return false;
  // The file is read into temporary data, so a failed load returns before the lists in force are
  // touched.
  SettingsData data;
  if (!gfLoadNetClassFile(path, data)) return false;
  gsNetClassListsFromSettings(data);
  return true;
}

}  // namespace qx
