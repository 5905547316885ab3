/*
 * Turns pad shapes, sizes and relief into display text and grouping keys, and assigns, clears,
 * counts and lists the classes of a board's nets. Class assignment by name takes pattern lists,
 * such as those in the shared gNetNameLists(), and compares them with each net's name without
 * regard to case. It changes a net only while its class is none or signal, so assigning again from
 * scratch needs gsClearAllNetClasses first. gsSetNetClass has no such guard: it overwrites the
 * class and then runs the hook, if one is installed.
 */
#include "app/model/mod_nets.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/model/my_circuit_board.h"
#include "app/model/net_name_lists.h"
#include "app/model/part_types.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "app/base/code_tables.h"
#include "app/base/display_units.h"
#include "app/base/line_xml.h"
#include "app/base/program_state.h"
#include "app/base/settings_file.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

std::string UpperNetName(std::string text) {
  for (char& c : text) c = platform::AsciiToUpper(c);
  return text;
}

// A side in whole thousandths of an inch: the product is taken in single precision, so a side
// such as 0.0275 (27.5 as a float product) rounds half away from zero to 28.
std::string Thousandths(float inches) {
  const float thousandths = inches * 1000.0f;
  return platform::FormatHashWhole(static_cast<double>(thousandths));
}

}  // namespace

bool gfSideMatches(int32_t netSide, int32_t wantedSide, bool exclusive) {
  // With side 3 on the net and 1 wanted, the exclusive test fails and the loose one succeeds. The
  // 4 has no special meaning here: an exclusive test for 4 matches only a net whose side is itself
  // 4.
  if (exclusive) return netSide == wantedSide;
  return wantedSide == 4 || netSide == wantedSide || netSide == 3;
}

std::string gfGetPadSizeDesc(const std::string& text, int32_t shape, float width, float height) {
  // Shape 5 at 0.06 by 0.0275 with the text "Relief" gives "Oblong, 60x28, Relief"; width and
  // height keep the order in which they were passed.
  std::string desc = gfGetPadShapeName(shape) + ", " + Thousandths(width) + "x" + Thousandths(height);
  if (!text.empty()) desc += ", " + text;
  return desc;
}

std::string gfGetReliefDesc(const std::string& padDesc) {
  // "Masked" is tested first, so a description holding both words is reported as masked.
  if (platform::ContainsNoCase(padDesc, "Masked")) return "Masked";
  if (!platform::ContainsNoCase(padDesc, "Relief")) return "NA";
  const float size = gfGetReliefSizeFromDesc(padDesc);
  // A zero size returns before the unit conversion, so its text carries no unit label.
  if (size == 0.0f) return "0";
  return platform::FormatSingle(gfConvInchesToDisplayUnits(size, 3)) + " " +
         gfGetUnitsLabel(gfDisplayUnits(), false);
}

std::string gfGetPadSizeKey(int32_t shape, float width, float height) {
  // Sorting the two sides makes the key independent of rotation: shape 5 at 0.03 by 0.06 and at
  // 0.06 by 0.03 both give "5x60x30". The raw shape code is used, so codes 2 and 3 get different
  // keys although both are named "Rectangle".
  return platform::FormatInt(shape) + "x" + Thousandths(std::max(width, height)) + "x" +
         Thousandths(std::min(width, height));
}

std::string gfGetPadShapeName(int32_t shape) {
  switch (shape) {
    case 2:
    case 3:
    case 18: return "Rectangle";
    case 5: return "Oblong";
    case 7: return "PolyGon";
    case 8: return "Diamond";
    case 9: return "Hexagon";
    case 10: return "Octagon";
    case 50: return "Complex";
    // An unlisted code, 0 and negative ones included, is named a circle, so the result is never
    // empty.
    default: return "Circle";
  }
}

std::string gfGetPlaceOnWhatName(int32_t code) {
  static const char* kNames[] = {"Pad",     "Connected Nets", "Nets Like ..", "No Connect Nets",
                                 "Any Net", "Drill",          "Circuit"};
  // The limit 6 is the last index of kNames; a name added to the table needs this limit raised
  // with it.
  return code >= 0 && code <= 6 ? kNames[code] : "";
}

// ---- Net classes and net-name patterns ----

void gsSetDefaultNetClassNames() {
  // A freshly constructed NetNameLists carries the built-in patterns. Only the seven class lists
  // are copied from it, so the user's net test flag lists survive a return to the defaults.
  const NetNameLists builtIn;
  NetNameLists& l = gNetNameLists();
  l.gasvPowerNets = builtIn.gasvPowerNets;
  l.gasvGroundNets = builtIn.gasvGroundNets;
  l.gasvClockNets = builtIn.gasvClockNets;
  l.gasvSignalNets = builtIn.gasvSignalNets;
  l.gasvBScanTapNets = builtIn.gasvBScanTapNets;
  l.gasvCriticalNets = builtIn.gasvCriticalNets;
  l.gasvTrueNCNets = builtIn.gasvTrueNCNets;
}

void gsClearNetTestNameLists() {
  NetNameLists& l = gNetNameLists();
  // One empty element is the form of an empty list here: gfNameMatchesList skips empty patterns,
  // so a cleared list matches no net.
  for (auto* list : {&l.gasvNoProbeNets, &l.gasvNoAccessNets, &l.gasvNoManualNets, &l.gasvCriticalProbeNets,
                     &l.gasvDualStageNets})
    list->assign(1, std::string());
}

void gsReadNetNameList(const std::vector<std::string>& lines, int32_t& index, const std::string& closingTag,
                       std::vector<std::string>& list) {
  // The old contents go even when no name is found, which leaves the single empty element. The
  // first name read overwrites that element, so patterns start at position 0.
  list.assign(1, std::string());
  size_t next = 0;
  while (index >= 0 && index < static_cast<int32_t>(lines.size())) {
    const std::string& line = lines[static_cast<size_t>(index)];
    // The break comes before the increment, so the index stays on the closing line and the caller
    // decides how to step past it. Without a closing line the index ends at lines.size().
    if (platform::ContainsNoCase(line, closingTag)) break;
    if (platform::ContainsNoCase(line, "Name")) {
      if (next >= list.size()) list.resize(next + 1);
      // The settings writers escape a pattern's "&", "<", ">", "|" and line breaks.
      list[next++] = UnescapeNetPattern(gfXMLGetValue(line, "NAME"));
    }
    ++index;
  }
}

namespace {
// The settings file and the net class file read their net-name lists with the reader above.
const bool kNetNameListReaderRegistered = [] {
  NetNameListReader() = [](const std::vector<std::string>& lines, size_t& index, const std::string& closingTag,
                           std::vector<std::string>& list) {
    // gsReadNetNameList counts in int32_t while this caller's index is a size_t. The cap keeps the
    // cast from turning a huge index negative, and the position reached is handed back afterwards.
    auto at = static_cast<int32_t>(std::min<size_t>(index, static_cast<size_t>(INT32_MAX)));
    gsReadNetNameList(lines, at, closingTag, list);
    index = static_cast<size_t>(at);
  };
  return true;
}();
}  // namespace

bool gfNameMatchesList(const std::string& name, const std::vector<std::string>& list) {
  const std::string upper = UpperNetName(name);
  // The name is upper-cased once, but each pattern is upper-cased again on every call. The
  // assignment functions below, which test many nets against the same list, use
  // CompiledNamePatterns instead.
  for (const auto& pattern : list)
    if (!pattern.empty() && gfTextLike(upper, UpperNetName(pattern))) return true;
  return false;
}

int32_t gfSetNetClassByName(qsb::CircuitBoard* board, const std::vector<std::string>& list,
                            int32_t netClass) {
  if (!board) return 0;
  int32_t count = 0;
  const CompiledNamePatterns patterns(list);
  // A list without usable patterns ends here, before any net is visited.
  if (patterns.Empty()) return 0;
  for (const auto& net : *board->Nets()) {
    const auto c = net->Class();
    // Any class other than none or signal is kept, so a net already classed as ground is not taken
    // over by a power pattern that also fits its name.
    if ((c == qsb::qviGCNetClass::qvNCNone || c == qsb::qviGCNetClass::qvNCSignal) &&
        patterns.Matches(net->Name(0))) {
      net->SetClass(static_cast<qsb::qviGCNetClass>(netClass));
      Program().flags.gbDataChanged = true;
      ++count;
    }
  }
  return count;
}

int32_t gfSetAllNetClassesByName(qsb::CircuitBoard& board) {
  const NetNameLists& l = gNetNameLists();
  // The lists in the order a list at a time over all nets takes them: a net's class after one
  // list decides whether the next may set it, and no net's answer depends on another's, so one
  // pass over the nets trying each list in turn sets the same classes (each name upper-cased once).
  const std::pair<const std::vector<std::string>*, int32_t> lists[] = {
      {&l.gasvClockNets, 2},    {&l.gasvPowerNets, 3},    {&l.gasvGroundNets, 4},
      {&l.gasvSignalNets, 1},   {&l.gasvBScanTapNets, 6}, {&l.gasvCriticalNets, 7},
      {&l.gasvTrueNCNets, 8}};
  std::vector<std::pair<CompiledNamePatterns, qsb::qviGCNetClass>> compiled;
  for (const auto& [list, netClass] : lists) {
    CompiledNamePatterns patterns(*list);
    // Empty lists are dropped here so that the inner loop does not try them for every net; the
    // remaining ones keep their order.
    if (!patterns.Empty()) compiled.emplace_back(std::move(patterns), static_cast<qsb::qviGCNetClass>(netClass));
  }
  if (compiled.empty()) return 0;
  int32_t count = 0;
  std::string upper;
  for (const auto& net : *board.Nets()) {
    bool named = false;
    for (const auto& [patterns, netClass] : compiled) {
      const auto c = net->Class();
      // The class is read again for each list because an earlier list may just have set it. A net
      // matching both clock and power becomes 2 and stays so.
      if (c != qsb::qviGCNetClass::qvNCNone && c != qsb::qviGCNetClass::qvNCSignal) continue;
      if (!named) {
        // The name is fetched and upper-cased only when the first list that may change the net is
        // reached; nets with a fixed class skip this work.
        upper = CompiledNamePatterns::Upper(net->Name(0));
        named = true;
      }
      if (!patterns.MatchesUpper(upper)) continue;
      net->SetClass(netClass);
      Program().flags.gbDataChanged = true;
      // Counts assignments, not nets: a net matching the signal and critical lists goes to 1, then
      // to 7, and adds 2.
      ++count;
    }
  }
  return count;
}

void gsClearAllNetClasses(qsb::CircuitBoard& board) {
  for (const auto& net : *board.Nets()) net->SetClass(qsb::qviGCNetClass::qvNCNone);
  Program().flags.gbDataChanged = true;
}

void gsClearNetClass(qsb::CircuitBoard* board, int32_t netClass) {
  if (!board) return;
  for (const auto& net : *board->Nets())
    if (static_cast<int32_t>(net->Class()) == netClass) net->SetClass(qsb::qviGCNetClass::qvNCNone);
}

int32_t gfCountNetsOfClass(qsb::CircuitBoard* board, int32_t netClass) {
  if (!board) return 0;
  int32_t n = 0;
  for (const auto& net : *board->Nets())
    if (static_cast<int32_t>(net->Class()) == netClass) ++n;
  return n;
}

std::shared_ptr<qsb::Net> gfGetGroundNet(qsb::CircuitBoard& board) {
  for (const auto& net : *board.Nets())
    if (net->Class() == qsb::qviGCNetClass::qvNCGround) return net;
  return nullptr;
}

std::function<void(qsb::Net&, int32_t)>& NetClassSetHook() {
  // A function-local static is constructed on first use, so the hook can be installed during
  // start-up from another source. There is one slot: a new assignment replaces the earlier
  // follow-up.
  static std::function<void(qsb::Net&, int32_t)> hook;
  return hook;
}

void gsSetNetClass(qsb::CircuitBoard* /*board*/, qsb::Net* net, int32_t netClass) {
  if (!net) return;
  net->SetClass(static_cast<qsb::qviGCNetClass>(netClass));
  Program().flags.gbDataChanged = true;
  // Runs last, so the follow-up already sees the new class on the net. An empty hook is skipped.
  if (auto& follow = NetClassSetHook()) follow(*net, netClass);
}

std::string gfGetNoConnectClassKey(int32_t netClass) {
  static const char* kKeys[] = {"NCANY|", "NCSGN|",  "NCCLK|",  "NCFXD|",  "NCGND|",
                                "NCUN|",  "NCBSTP|", "NCCRIT|", "NCNOINT|"};
  return netClass >= 0 && netClass <= 8 ? kKeys[netClass] : "";
}

void gsAddNetClassNodes(qsb::CircuitBoard* board, platform::TreeView& tree,
                        const platform::TreeNode& parent) {
  const std::string parentKey = parent.Key();
  const auto* classes =
      tree.Add(parentKey, platform::TreeRelation::Child,
               {.key = parentKey + "NCLS|", .text = "Net Class", .image = "NCLS|", .tag = "NCLS|"});
  // Add hands back null when it makes no node, which is reported as a duplicate key; calling this
  // twice for the same parent would end that way.
  if (!classes) platform::Raise(platform::err::kDuplicateKey, "gsAddNetClassNodes");
  const std::string classesKey = classes->Key();
  // Classes 0 and 5 have keys but get no node.
  for (int32_t c : {1, 2, 3, 4, 6, 7, 8}) {
    const std::string key = gfGetNoConnectClassKey(c);
    const auto* node = tree.Add(
        classesKey, platform::TreeRelation::Child,
        {.key = classesKey + key,
         .text = gfGetNetClassName(c, false) + ": " + platform::FormatInt(gfCountNetsOfClass(board, c)),
         .image = key,
         .tag = key});
    if (!node) platform::Raise(platform::err::kDuplicateKey, "gsAddNetClassNodes");
    tree.Add(node->Key(), platform::TreeRelation::Child,
             {.key = node->Key() + "None", .text = "None", .image = "None"});
  }
}

void gsGetNetsByClassOrName(clsMyCircuitBoard* board, const std::vector<std::string>& list,
                            std::vector<NetListEntry>& nets, int32_t netClass, bool byClass) {
  // Real entries start at position 1, so an empty answer, also for a null board, has size 1.
  nets.assign(1, NetListEntry{});
  if (!board) return;
  for (const auto& net : *board->colNets()) {
    // By class, a record without a model net is passed over and the list is ignored; by name,
    // netClass is ignored.
    const bool take = byClass ? (net->mhrNet && static_cast<int32_t>(net->mhrNet->Class()) == netClass)
                              : gfNameMatchesList(net->Name, list);
    if (take) nets.push_back({net->Name, net->NetID, net->ProbeCount(4)});
  }
}

}  // namespace qx
