// Pad nodes of the project tree: why the current placement step would or would not probe a pad
// (its access, the pad rules it breaks, its net's group rules), and showing a pad or a test point
// in the main view.
#include <exception>
#include <string>
#include <vector>

#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "app/probes/place_probes.h"
#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "app/base/net_part_tests.h"
#include "app/base/program_state.h"
#include "app/tree/tree_branches.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "app/views/view_helpers.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

bool PadNodeTextContains(const std::string& text, const char* what) { return text.find(what) != std::string::npos; }

// Missing or non-numeric key parts give 0, which callers treat as no index because pads are
// counted from 1.
int32_t KeyNumber(const char* prefix, const std::string& key) {
  int32_t n = 0;
  return platform::TryParseInt32(gfGetKeyPart(prefix, key, false), n) ? n : 0;
}

// Runs the body and turns a standard exception into false. A plain return inside the body still
// yields true, so true means "no error" and not "something was shown".
template <typename F>
bool PadNodeStepTrapped(F&& body) {
  try {
    body();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void ShowInMainView(float x, float y, int32_t side) {
  MainView().SetSide(static_cast<qsb::qviSides>(side), x, y);
}

}  // namespace

// Rebuilds the node's children from the current placement step: first the access line, then broken
// pad rules, then group rules. Without a step the existing children stay; with one they are
// removed before the tag is checked, so a node tagged for neither side ends up empty.
bool clsMyCircuitBoard::ExpandPad(platform::TreeView& Tree, const platform::TreeNode& Nod) {
  return PadNodeStepTrapped([&] {
    if (!Program().currentPlaceStep) return;
    gsRemoveChildNodes(Tree, Nod);
    int32_t side = 0;
    if (PadNodeTextContains(Nod.Tag(), "TPAD|"))
      side = 1;
    else if (PadNodeTextContains(Nod.Tag(), "BPAD|"))
      side = 2;
    else
      return;
    std::vector<std::string> list, groupList;
    // Stays 0 when the lookup below fails before it reads the pad, and the access line then names
    // type 0.
    int32_t access = 0;
    GetPadRulesListFromNode(Tree, Nod, list, access, groupList);
    Tree.Add(Nod.Key(), platform::TreeRelation::Child,
             {.key = Nod.Key() + "PA", .text = "Access: " + gfGetAccessTypeName(access)});
    ExpandPadRules(Tree, Nod, list);
    ExpandGroupRules(Tree, Nod, groupList, side);
  });
}

// Fills List, Access and GroupList for the pad behind the node and returns the pad's index. The
// result is 0 without a step or after an exception, and in the latter case the outputs keep
// whatever was filled before the failure.
int32_t clsMyCircuitBoard::GetPadRulesListFromNode(platform::TreeView& /*Tree*/,
                                                   const platform::TreeNode& Nod,
                                                   std::vector<std::string>& List, int32_t& Access,
                                                   std::vector<std::string>& GroupList) {
  auto step = Program().currentPlaceStep;
  if (!step) return 0;
  try {
    int32_t side = 0;
    if (PadNodeTextContains(Nod.Tag(), "TPAD|"))
      side = 1;
    else if (PadNodeTextContains(Nod.Tag(), "BPAD|"))
      side = 2;
    PadOfNode pad;
    if (side) {
      pad = gfGetPadFromNode(CB.get(), Nod);
      Access = pad.access;
      step->GetPadRulesList(CB.get(), pad.x, pad.y, pad.width, pad.height, pad.type, pad.shape, side, List,
                            Access, step->OKToResize());
    }
    // Without a pad index there is no net to look up, and the group rules are asked for with a
    // null net.
    auto net = pad.index ? GetNetFromNetID(pad.netID) : nullptr;
    step->GetGroupRulesList(GroupList, CB.get(), net.get(), side);
    return pad.index;
  } catch (const std::exception&) {
    return 0;
  }
}

// Turns the flat rule list into a heading node with one child per rule. For {"Pad Rules Broken",
// "A", "Number 1"} the heading gets key parent + "|BR", "A" becomes its child with "|BR|1", and
// the "Number" line ends the listing. Lines ahead of the heading are skipped.
bool clsMyCircuitBoard::ExpandPadRules(platform::TreeView& Tree, const platform::TreeNode& Nod,
                                       const std::vector<std::string>& List) {
  return PadNodeStepTrapped([&] {
    const std::string parent = Nod.Key();
    std::string section;
    bool sawSection = false;
    int32_t rules = 0;
    for (size_t i = 0; i < List.size(); ++i) {
      const std::string& line = List[i];
      if (platform::ContainsNoCase(line, "Pad Rules Broken")) {
        section = parent + "|BR";
        Tree.Add(parent, platform::TreeRelation::Child, {.key = section, .text = "Pad Rules Broken: "});
        sawSection = true;
        rules = 0;
      } else if (PadNodeTextContains(line, "Number")) {
        return;  // the rules end here: no summary, no placeholder
      } else if (!section.empty()) {
        // The key uses the position in the list and not the rule count, so each line of one list
        // gets a different key.
        Tree.Add(section, platform::TreeRelation::Child,
                 {.key = section + "|" + platform::FormatInt(static_cast<int64_t>(i)), .text = line});
        ++rules;
      }
    }
    // Without a heading a single node says so; a heading with no rules after it is relabelled
    // instead, so the same wording appears either way.
    if (!sawSection)
      Tree.Add(parent, platform::TreeRelation::Child, {.key = parent + "|BR", .text = "No Pad Rules Broken"});
    else if (rules == 0)
      Tree.SetText(section, "No Pad Rules Broken");
    if (Nod.Children().empty()) gsAddPlaceholderNode(Tree, &Nod, "None");
  });
}

// The first list entry is the heading and the others become its children, keyed "|BGR1", "|BGR2"
// and so on beneath it. An empty list adds nothing and still counts as success.
bool clsMyCircuitBoard::ExpandGroupRules(platform::TreeView& Tree, const platform::TreeNode& Nod,
                                         const std::vector<std::string>& List, int32_t /*Side*/) {
  return PadNodeStepTrapped([&] {
    if (List.empty()) return;
    const std::string key = Nod.Key() + "|BGRM";
    // The children hang on this key, so a heading that can't be added raises an error before any
    // rule is attempted.
    if (!Tree.Add(Nod.Key(), platform::TreeRelation::Child, {.key = key, .text = List[0]}))
      platform::Raise(platform::err::kDuplicateKey, "ExpandGroupRules");
    for (size_t i = 1; i < List.size(); ++i)
      Tree.Add(key, platform::TreeRelation::Child,
               {.key = key + "|BGR" + platform::FormatInt(static_cast<int64_t>(i)), .text = List[i]});
  });
}

// Any key without "TPAD|" is read as a bottom pad. If it has no "BPAD|" number either, the index
// is 0 and the range check ends the click quietly.
bool clsMyCircuitBoard::NodeClickPadInCol(const std::string& PadKey, int32_t Button) {
  return PadNodeStepTrapped([&] {
    int32_t index = 0, side = 0;
    std::shared_ptr<qsb::Layer> layer;
    if (PadNodeTextContains(PadKey, "TPAD|")) {
      index = KeyNumber("TPAD|", PadKey);
      layer = gfGetTopLayer(CB.get());
      side = 1;
    } else {
      index = KeyNumber("BPAD|", PadKey);
      layer = gfGetBottomLayer(CB.get());
      side = 2;
    }
    // Pads count from 1 up to and including PadCount(). Clicks with any button other than 1 are
    // ignored, yet the result is still true.
    if (!layer || Button != 1 || index < 1 || index > layer->PadCount()) return;
    const float x = layer->PadX(index), y = layer->PadY(index);
    const int32_t netID = layer->PadNetID(index);
    // A pad without a net is still shown; only the change of current net is skipped.
    if (netID > 0) {
      if (auto net = GetNetFromNetID(netID); net && net->mhrNet)
        MainWindow().SetCurrentNet(net->mhrNet.get(), true, nullptr);
    }
    gsSetViewArrow(x, y, side, true);
    ShowInMainView(x, y, side);
  });
}

// Centres the view on the node's pad and, when the node lies beneath a net, makes that net the
// current one first.
bool clsMyCircuitBoard::CenterOnPad(const platform::TreeNode& Nod) {
  return PadNodeStepTrapped([&] {
    const std::string& key = Nod.Key();
    // "BPAD|" is tested first and wins if a key holds both. A key with neither, or with a pad
    // number of 0, leaves the view alone.
    const char* prefix = PadNodeTextContains(key, "BPAD|") ? "BPAD|" : PadNodeTextContains(key, "TPAD|") ? "TPAD|" : nullptr;
    if (!prefix || KeyNumber(prefix, key) == 0) return;
    const PadOfNode pad = gfGetPadFromNode(CB.get(), Nod);
    if (PadNodeTextContains(key, "NT|")) {
      auto net = colNets()->Item(platform::FormatInt(KeyNumber("NT|", key)));
      if (net && net->mhrNet && CB) {
        auto& nets = *CB->Nets();
        auto current = nets.Current(qsb::qviWhichNet::qvNet1);
        const std::string& name = net->mhrNet->Name();
        // With no current net the net is simply selected. The status text and the group rules are
        // refreshed only when it replaces a net of another name, and a net that is already current
        // is left as it is.
        if (!current) {
          nets.SetCurrent(qsb::qviWhichNet::qvNet1, nets.LookUp(name));
        } else if (current->Name() != name) {
          auto found = nets.LookUp(name);
          nets.SetCurrent(qsb::qviWhichNet::qvNet1, found);
          MainWindow().SetViewStatusText("Net", "Net: " + name);
          gsShowNetGroupRules(found.get());
        }
      }
    }
    ShowInMainView(pad.x, pad.y, pad.side);
    gsSetViewArrow(pad.x, pad.y, pad.side, true);
    MainWindow().SetSideView(pad.side);
  });
}

// A null fixture means the board's own test points. The index runs from 1 to TPCount(), and
// anything outside that does nothing and returns true.
bool clsMyCircuitBoard::CenterOnTestPoint(qsb::Fixture* Fxr, int32_t TPIndex) {
  return PadNodeStepTrapped([&] {
    qsb::Fixture* set = Fxr ? Fxr : movCBTestPoints.get();
    if (!set || TPIndex < 1 || TPIndex > set->TPCount()) return;
    const float x = set->TPX(TPIndex), y = set->TPY(TPIndex);
    const int32_t side = static_cast<int32_t>(set->TPSide(TPIndex));
    ShowInMainView(x, y, side);
    MainWindow().SetSideView(side);
    gsSetViewArrow(x, y, side, true);
  });
}

}  // namespace qx
