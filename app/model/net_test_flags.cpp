/*
 * Sets, clears, reads and lists five yes/no probe flags kept on a net's test for the current
 * tester. Flags are numbered 1 to 5, and that number selects the accessor in ReadFlag and
 * WriteFlag as well as the key and texts in kFlags. The by-name functions match net names against
 * the shared lists and pass the hits to gfSetNetTestFlag. Reading adds no test to a net, whereas
 * setting may add one. The rest handles minimum probe counts, GP relay tests and the no-connect
 * mark.
 */
#include "app/model/net_test_flags.h"

#include "app/model/my_circuit_board.h"
#include "app/model/net_name_lists.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "app/base/fixture_lookups.h"
#include "app/base/main_window_services.h"
#include "app/base/net_part_tests.h"
#include "app/base/program_state.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/ui/messages.h"
#include "platform/ui/tree_view.h"

namespace qx {
namespace {

struct FlagRow {
  const char* key;
  const char* onText;
  const char* offText;
};
// Row flag - 1 belongs to the flag, so the order must agree with the cases of ReadFlag and
// WriteFlag. The key serves as both the tag and the ending of a tree node's key.
constexpr FlagRow kFlags[] = {{"NNP|", "No Probe", "Probe"},
                              {"NNA|", "No Access", "Accessible"},
                              {"NNM|", "No Manual", "Manual"},
                              {"NCR|", "Critical", "Non-Critical"},
                              {"NDSG|", "Dual Stage", "Single Stage"}};

// A number outside 1 to 5 reads as not set, and WriteFlag ignores it.
bool ReadFlag(const qsb::NetTest& t, int32_t flag) {
  switch (flag) {
    case 1: return t.NoProbe();
    case 2: return t.NoAccess();
    case 3: return t.NoManual();
    case 4: return t.Critical();
    case 5: return t.DualStage();
    default: return false;
  }
}

void WriteFlag(qsb::NetTest& t, int32_t flag, bool value) {
  switch (flag) {
    case 1: t.SetNoProbe(value); break;
    case 2: t.SetNoAccess(value); break;
    case 3: t.SetNoManual(value); break;
    case 4: t.SetCritical(value); break;
    case 5: t.SetDualStage(value); break;
    default: break;
  }
}

// The net's test for the current tester, without adding one.
std::shared_ptr<qsb::NetTest> CurrentTest(qsb::Net* net) {
  return gfGetNetTest(net, Program().tables.currentTesterKey);
}

}  // namespace

const char* gfNetTestFlagKey(int32_t flag) { return flag >= 1 && flag <= 5 ? kFlags[flag - 1].key : ""; }

std::string gfSetNetTestFlag(qsb::Net* net, int32_t flag, bool clear) {
  if (!net) return {};
  auto t = gfGetOrAddNetTest(net);
  if (!t || flag < 1 || flag > 5) return {};
  WriteFlag(*t, flag, !clear);
  // The text comes from the flag as read back: setting flag 1 gives "No Probe", clearing it gives
  // "Probe".
  return ReadFlag(*t, flag) ? kFlags[flag - 1].onText : kFlags[flag - 1].offText;
}

// A net without a test for the current tester counts as not flagged.
bool gfNetHasTestFlag(qsb::Net* net, int32_t flag) {
  auto t = CurrentTest(net);
  return t && ReadFlag(*t, flag);
}

// Returns the number of nets whose name matches, including those that already had the wanted
// value. A list of empty or malformed patterns gives 0 and leaves the data-changed mark alone.
int32_t gfSetNetTestFlagByName(qsb::CircuitBoard* board, const std::vector<std::string>& list, int32_t flag,
                               bool clear) {
  if (!board) return 0;
  // Compiled once: the lists are short, the nets many (and an empty list reads no name).
  const CompiledNamePatterns patterns(list);
  if (patterns.Empty()) return 0;
  int32_t n = 0;
  for (const auto& net : *board->Nets())
    if (patterns.Matches(net->Name(0))) {
      gfSetNetTestFlag(net.get(), flag, clear);
      Program().flags.gbDataChanged = true;
      ++n;
    }
  return n;
}

// Clearing goes through the same lists as setting, so a flag on a net whose name matches no
// pattern stays as it is.
void gsSetAllNetTestFlagsByName(qsb::CircuitBoard& board, bool clearFlags) {
  const NetNameLists& l = gNetNameLists();
  gfSetNetTestFlagByName(&board, l.gasvNoProbeNets, 1, clearFlags);
  gfSetNetTestFlagByName(&board, l.gasvNoAccessNets, 2, clearFlags);
  gfSetNetTestFlagByName(&board, l.gasvNoManualNets, 3, clearFlags);
  gfSetNetTestFlagByName(&board, l.gasvCriticalProbeNets, 4, clearFlags);
  gfSetNetTestFlagByName(&board, l.gasvDualStageNets, 5, clearFlags);
}

void gsGetNetsByProbeTypeOrName(clsMyCircuitBoard* board, const std::vector<std::string>& list,
                                std::vector<NetListEntry>& nets, int32_t flag, bool flagOnly) {
  // Element 0 is an empty entry, so the nets found start at index 1; with a null board it is the
  // sole element.
  nets.assign(1, NetListEntry{});
  if (!board) return;
  for (const auto& net : *board->colNets()) {
    // A set flag takes the net whatever its name. The name test runs just for unflagged nets, and
    // flagOnly switches it off.
    const bool take =
        gfNetHasTestFlag(net->mhrNet.get(), flag) || (!flagOnly && gfNameMatchesList(net->Name, list));
    if (take) nets.push_back({net->Name, net->NetID, net->ProbeCount(4)});
  }
}

void gsExpandNetTestNodes(platform::TreeView& tree, const platform::TreeNode& node, qsb::Net* net) {
  const std::string key = node.Key();
  // The old children go first, so that expanding a node again does not add the same keys twice.
  tree.RemoveChildren(key);
  if (net) {
    auto t = CurrentTest(net);
    for (int32_t flag = 1; flag <= 5; ++flag) {
      const FlagRow& row = kFlags[flag - 1];
      // Without a test the five nodes still appear, showing the off texts such as "Probe" and
      // "Accessible".
      const bool on = t && ReadFlag(*t, flag);
      tree.Add(key, platform::TreeRelation::Child,
               {.key = key + row.key, .text = on ? row.onText : row.offText, .tag = row.key});
    }
  }
  // With a null net no flag nodes were added, and a "None" child takes their place.
  const auto* again = tree.Find(key);
  if (again && again->Children().empty())
    tree.Add(key, platform::TreeRelation::Child, {.key = key + "None", .text = "None", .image = "None"});
}

bool gfClearNetMinProbeCount(qsb::Net* net) {
  auto t = CurrentTest(net);
  // A count of 0 or 1 is left alone and reported as not cleared, so gfClearMinProbeCounts counts
  // the nets that had 2 or more.
  if (!t || t->MinProbeCount() < 2) return false;
  t->SetMinProbeCount(0);
  return true;
}

int32_t gfClearMinProbeCounts(qsb::CircuitBoard* board) {
  if (!board) return 0;
  int32_t n = 0;
  for (const auto& net : *board->Nets())
    if (gfClearNetMinProbeCount(net.get())) ++n;
  return n;
}

void gsAddGPRelayToNet(qsb::Net* net) {
  if (!net) return;
  // A net holds at most one relay test added here. The fixed key "GPR|" is independent of the
  // tester, unlike the key the flags use.
  if (gfGetNetTest(net, "GPR|")) {
    platform::MsgBox("Net already has GP Relay");
    return;
  }
  auto t = std::make_shared<qsb::NetTest>();
  t->SetKey("GPR|");
  t->SetTestType("GPRELAY");
  net->Tests().Add(t, "GPR|");
}

void gsSetNetNoConnect(clsMyCircuitBoard* board, clsNet* net, bool noConnect) {
  if (!net || !net->mhrNet) return;
  qsb::Net& model = *net->mhrNet;
  using platform::MsgBoxResult;
  using platform::MsgBoxStyle;
  if (noConnect) {
    // The question is asked from two pins up; with 0 or 1 pin the mark is set straight away.
    // Removing the mark asks just for an internal no-connect net.
    if (model.PinCount() < 2 || platform::MsgBox("This net has more than one pin!  Continue?",
                                                 MsgBoxStyle::YesNo, "Set No Connect") == MsgBoxResult::Yes)
      model.SetNoConnect(true);
  } else {
    if (model.Class() != qsb::qviGCNetClass::qvNCInternalNoConnect ||
        platform::MsgBox("This net is an internal no connect net!  Continue?", MsgBoxStyle::YesNo,
                         "Set No Connect") == MsgBoxResult::Yes)
      model.SetNoConnect(false);
  }
  // The probes tree's counts and the main window's count display follow.
  if (board) {
    // The recount follows the change to the net, since counts taken before it would show the old
    // state.
    board->CountNetTypes();
    board->UpdateProbeCounts(MainWindow().ProbesTree(), true);
  }
  MainWindow().ListCBProbeCounts();
  Program().flags.gbDataChanged = true;
}

}  // namespace qx
