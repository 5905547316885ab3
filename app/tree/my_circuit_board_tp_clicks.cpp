// Clicks on a test point node of the project tree: a left click selects the test point, another
// button carries out the tree menu's command (renumber, rename, delete).
#include <exception>
#include <string>

#include "app/model/my_circuit_board.h"
#include "app/probes/place_probes.h"
#include "app/probes/probe_editing.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/tree/tree_branches.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "boardlib/enums/test_points.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/core/conversions.h"
#include "platform/ui/messages.h"
#include "platform/core/text_compare.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// Gives an empty name when there is no board or the ID matches no net, so callers can build a node
// text without checking first.
std::string NetNameOf(qsb::CircuitBoard* board, int32_t netID) {
  if (!board) return "";
  auto net = board->Nets()->LookUpID(netID);
  return net ? net->Name() : "";
}

// Runs one step and drops a std::exception from it, so that the steps after it still run.
template <typename F>
void Ignoring(F&& step) {
  try {
    step();
  } catch (const std::exception&) {
  }
}

}  // namespace

// Returns the test point's index, or 0 when the node leads to no test point or the point was
// deleted. A trapped std::exception ends the click quietly and returns whatever index was stored
// last.
int32_t clsMyCircuitBoard::NodeClickTestPoint(platform::TreeView& Tree, const platform::TreeNode& Nod,
                                              int32_t Button) {
  int32_t result = 0;
  try {
    auto set = gfGetFixtureFromNode(CB.get(), Nod);
    if (!set) return 0;
    int32_t tpid = 0;
    // The ID follows "PO|" in the node key. It identifies the test point across sorting, while the
    // index used by the set's calls has to be looked up from it.
    if (!platform::TryParseInt32(gfGetKeyPart("PO|", Nod.Key(), false), tpid)) return 0;
    const int32_t index = GetTPIndex(set.get(), tpid);
    result = index;
    // Index 0 means that the set has no test point with this ID, so nothing below may use it.
    if (index == 0) return 0;
    auto& flags = Program().flags;
    const int32_t listMode = Program().tables.gnProbeListView;

    if (Button == 1) {
      float width = 0, height = 0;
      std::string padType;
      int32_t shape = 0, access = 0, netID = 0;
      const int32_t side = static_cast<int32_t>(set->TPSide(index));
      // Finds the pad under the test point from its position and side. Only the returned pad index
      // is used here; the other output arguments are just required by the call.
      const int32_t pad = GetPadIndexFromLocation(set->TPX(index), set->TPY(index), side, width, height,
                                                  padType, shape, access, netID);
      MainWindow().SetCurrentTP(set.get(), index, true);
      gsShowPadRules(pad, set->TPNetID(index), this, side);
      if (MainWindow().ProbesEditorVisible()) {
        MainWindow().ProbesEditorClearSelectOptions();
        MainWindow().ProbesEditorSelectProbes(CurrentSession().CurrentBoard().get());
      }
      return result;
    }

    // Commands without a case here change nothing, and the index found above is returned.
    switch (flags.treeTPMenuCommand) {
      case 1: {  // renumber
        int32_t number = 0;
        // Alternates have their own number prompt, get a node text without a net name, and are not
        // sorted again. Leaving either prompt without a number keeps the node text as it is.
        if (set->Key() != "ALTF|") {
          if (!PromptForNumber(index, number, set.get(), 0, false)) break;
          Tree.SetText(Nod.Key(),
                       gfGetTPNodeText(*set, index, 4, NetNameOf(CB.get(), set->TPNetID(index))));
          // The set takes the order the tree lists it in: by name for list mode 1, else by number.
          set->SetSort(listMode == 1 ? qsb::qviSortTestPoints::qvSortTPByName
                                     : qsb::qviSortTestPoints::qvSortTPByNumber);
          // Sorting can move the test point to another index, so the index is looked up again by
          // ID before it is returned.
          result = GetTPIndex(set.get(), tpid);
        } else {
          if (!gfPromptTestPointNumber(index, number, set.get())) break;
          Tree.SetText(Nod.Key(), gfGetTPNodeText(*set, index, 4, ""));
          MainWindow().RedrawViewPorts();
          flags.gbDataChanged = true;
        }
        break;
      }
      case 2: {  // rename
        const std::string answer =
            platform::InputBox("Enter the new name!", "Edit Test Point", set->TPName(index));
        // An empty answer leaves the name unchanged.
        if (answer.empty()) break;
        const std::string netName = NetNameOf(CB.get(), set->TPNetID(index));
        // The name has to be set before the node text is built, because that text is read back
        // from the set.
        set->SetTPName(index, answer);
        Tree.SetText(Nod.Key(), gfGetTPNodeText(*set, index, 4, netName));
        flags.gbDataChanged = true;
        break;
      }
      case 4: {  // delete
        if (platform::MsgBox("Delete the current test point?", platform::MsgBoxStyle::YesNo,
                             "Edit Test Point") != platform::MsgBoxResult::Yes)
          break;
        // The node may go while the trees are rebuilt below (its net node re-expanded): keep its key.
        const std::string key = Nod.Key();
        auto& window = MainWindow();
        const std::string& setKey = set->Key();
        // The kind of set decides how the point is removed. Alternates and the board's own test
        // points go through this class's delete methods, while a transfer set is edited directly.
        if (setKey == "ALTF|") {
          DeleteAlternate(index, tpid);
          window.SetCurrentTPIsAlternate(false);
        } else if (setKey == "XFRF|" || setKey == "TRPK|" ||
                   (platform::ContainsNoCase(key, "XFRF|") && set != movCBTestPoints)) {
          // A transfer probe: the probe plate's set alone.
          set->TPDelete(index);
          flags.gbDataChanged = true;
        } else {
          DeleteTestPoint(index, tpid);
          platform::TreeView* probesTree = window.ProbesTree();
          platform::TreeView* netTree = window.CurrentNetTree();
          // The clicked tree and its counterpart are both brought up to date. A delete in the
          // probes tree also re-expands the net tree if there is one, and a delete in the net tree
          // also updates the probes tree's counts if there is one.
          if (&Tree == probesTree) {
            UpdateProbeCounts(probesTree, false);
            if (netTree) gsReExpandNodeByTag(*netTree, "NT|");
          } else if (&Tree == netTree) {
            gsReExpandNodeByTag(*netTree, "NT|");
            if (probesTree) UpdateProbeCounts(probesTree, true);
          }
          window.ListCBProbeCounts();
        }
        window.RedrawViewPorts();
        flags.gbDataChanged = true;
        result = 0;
        // The rebuild above may already have removed this node, so each removal is allowed to fail
        // by itself without stopping the editor refresh below.
        Ignoring([&] { Tree.RemoveChildren(key); });
        Ignoring([&] { Tree.Remove(key); });
        // The probes editor keeps the main window's current board, whichever board the node is on.
        if (window.ProbesEditorVisible()) {
          const auto current = CurrentSession().CurrentBoard();
          Ignoring([&] { window.ProbesEditorClearSelectOptions(); });
          Ignoring([&] { window.ProbesEditorShowProbes(current.get()); });
          Ignoring([&] { window.ProbesEditorSelectProbes(current.get()); });
        }
        break;
      }
      default: break;
    }
  } catch (const std::exception&) {
  }
  return result;
}

}  // namespace qx
