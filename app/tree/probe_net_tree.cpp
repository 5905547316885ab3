// A net's nodes in the project tree: its pads with their probes, its parts, its branches and the
// pads under its probes of one type.
#include <string>
#include <vector>

#include "app/model/mod_nets.h"
#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/probes/tp_probe_type.h"
#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "app/probes/completion.h"
#include "app/testers/tester_list.h"
#include "app/base/tree_nodes.h"
#include "app/tree/tree_branches.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {
constexpr int32_t kNetTreeRed = 255;
// The colour holds blue in its high byte and red in its low one: 16711680 is 0xFF0000, and the red
// above is 0x0000FF.
constexpr int32_t kBlue = 16711680;

// Null when the board, its sets or a current set is missing; callers must test it before reading
// test points.
std::shared_ptr<qsb::Fixture> CurrentTestPointSet(qsb::CircuitBoard* cb) {
  auto sets = cb ? cb->Fixtures() : nullptr;
  return sets ? sets->Current() : nullptr;
}

std::string PadDescription(qsb::Layer& layer, int32_t pad) {
  return gfGetPadSizeDesc(layer.PadType(pad), static_cast<int32_t>(layer.PadShape(pad)), layer.PadWidth(pad),
                          layer.PadHeight(pad));
}

// Both texts are lowered, so the case of either does not matter.
bool ContainsNoCase(const std::string& text, const std::string& what) {
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  return lower(text).find(lower(what)) != std::string::npos;
}
}  // namespace

const platform::TreeNode* clsNet::ExpandPadOnNet(platform::TreeView& Tree, const platform::TreeNode* Nod,
                                                 qsb::Layer& Lyr, int32_t Index, int32_t Side) {
  // Without a node the net's usual key is rebuilt from the board's key and the net's ID, ending in
  // "NT|7|" for net 7, so the pad lands under the net's own node.
  const std::string parentKey =
      Nod ? Nod->Key()
          : gfBuildCBKey(movMyCB_ ? movMyCB_->Key : std::string()) + "NT|" + platform::FormatInt(NetID) + "|";
  bool added = false;
  return gfAddPadNode(Side, Index, PadDescription(Lyr, Index), Tree, parentKey, true, &added);
}

void clsNet::ExpandPadsOnNet(platform::TreeView& Tree, const platform::TreeNode* Nod, int32_t PadIndex,
                             int32_t NodeSide) {
  // Every step runs even when one before it failed.
  auto step = [](auto&& body) {
    // A failure is dropped inside its own step, so results that later steps rely on, such as the
    // layer or the pad node, may stay null and are tested before use.
    try {
      body();
    } catch (...) {
    }
  };
  step([&] {
    if (Nod && !Nod->Children().empty()) gsRemovePlaceholderNode(Tree, Nod->Children().front());
  });
  // The node's text decides the side: "Top" in any case gives 1, anything else 2. NodeSide counts
  // only when there is no node.
  const int32_t side = Nod ? (ContainsNoCase(Nod->Text(), "Top") ? 1 : 2) : (NodeSide == 1 ? 1 : 2);
  const std::string parentKey = Nod ? Nod->Key() : std::string();
  std::shared_ptr<qsb::Fixture> set;
  step([&] { set = CurrentTestPointSet(movCB_); });
  std::shared_ptr<qsb::Layer> layer;
  step([&] {
    layer = gfGetSideLayer(movCB_, side);
    psEnsurePadsLoaded(side);
  });
  // Must come after the step above, which loads the side's pads when needed.
  const auto& pads = pfPads(side);
  // Entry 0 is not a pad, so a list of one entry is as empty as a list of none.
  if (pads.size() < 2) {
    step([&] {
      Tree.Add(parentKey, platform::TreeRelation::Child,
               {.key = parentKey + (side == 1 ? "TP0|" : "BP0|"), .text = "None", .tag = "|"});
    });
    return;
  }
  if (!layer) return;
  for (size_t i = 1; i < pads.size(); ++i) {
    const int32_t p = pads[i].PadIndex;
    // PadIndex 0 takes the pads with a number above 0; any other value takes just the pad with
    // that number.
    if (PadIndex == 0 ? p <= 0 : p != PadIndex) continue;
    const platform::TreeNode* padNode = nullptr;
    step([&] { padNode = ExpandPadOnNet(Tree, Nod, *layer, p, side); });
    if (!padNode) continue;
    step([&] {
      const int32_t tpid = movMyCB_ ? movMyCB_->PadTPID(p, side) : 0;
      // A pad without a test point is marked red and gets no probe node.
      if (tpid < 1) {
        Tree.SetColor(padNode->Key(), kNetTreeRed);
        return;
      }
      if (!set) return;
      // The pad stores the test point's ID, while the set is read by index, so the ID has to be
      // translated first.
      const int32_t index = movMyCB_->GetTPIndex(set.get(), tpid);
      if (index < 1) return;
      std::string text = "Probe: " + gfLookupProbeTypeName(gfGetProbeTypeForTP(*set, index));
      if (side == 2 && !set->TPPartNumber(index).empty()) text += ", " + set->TPPartNumber(index);
      Tree.SetColor(padNode->Key(), kBlue);
      // Keyed by the test point's ID, so expanding again rewrites the probe's text instead of
      // adding a second node.
      const std::string key = padNode->Key() + "|TP" + platform::FormatInt(tpid);
      if (Tree.Exists(key))
        Tree.SetText(key, text);
      else
        Tree.Add(padNode->Key(), platform::TreeRelation::Child, {.key = key, .text = text});
    });
    // With a single pad asked for, its node is opened to show the probe and the search ends.
    if (PadIndex > 0) {
      step([&] { Tree.SetExpanded(padNode->Key(), true); });
      break;
    }
  }
}

void clsNet::ExpandNet(platform::TreeView& Tree, const platform::TreeNode& Nod) {
  try {
    if (!mhrNet) return;
    std::string placed;
    // The call also fills the text for the "Probes (...)" label, so it has to run before the node
    // is expanded.
    const int32_t status = gfGetNetProbeCompletion(mhrNet.get(), placed);
    const int32_t probeColor = Program().flags.completionColors[static_cast<size_t>(status)];
    const int32_t powerColor =
        gfGetCompletionColor(gfGetNetPowerCompletion(mhrNet.get()), Program().flags.completionOptions[1]);
    // Personality pins are a fixture item of the first tester of the list only.
    const bool personalityPins = TesterTrack().gCurrentTester == 0;
    // A net opened below the power supplies branch is recognised by its key and passed on as such.
    gsExpandNetNode(Tree, Nod, *mhrNet, "Probes (" + placed + ")", MainWindow().DesignPanel() == 1,
                    probeColor, powerColor, Nod.Key().find("PWRSUPS|") != std::string::npos, personalityPins);
  } catch (...) {
  }
}

void clsNet::ExpandParts(platform::TreeView& Tree, const platform::TreeNode& Nod) {
  gsRemoveChildNodes(Tree, Nod);
  int32_t count = 0;
  auto parts = movCB_ ? movCB_->Parts() : nullptr;
  if (parts) {
    const std::vector<int32_t> ids{NetID};
    for (const auto& part : *parts) {
      if (!part || !part->OnNets(ids, 1)) continue;
      const int32_t status = gfGetPartCompletionStatus(&Nod, *part);
      gfAddPartNode(Tree, *part, Nod.Key(), Program().flags.completionColors[static_cast<size_t>(status)],
                    false);
      ++count;
    }
  }
  // Looks at the node's actual children rather than the count, so the placeholder appears only
  // when nothing was added.
  if (Nod.Children().empty()) gfAddNoneNode(Tree, Nod);
  gsSetNodeCount(Tree, Nod, count);
}

// Lists the pads under the net's probes whose family equals Size. The probes come from the board's
// current set, and without one nothing is added.
void clsNet::ExpandProbeSize(const std::string& CBKey, platform::TreeView& Tree,
                             const platform::TreeNode& Nod, int32_t Size) {
  auto topLayer = gfGetSideLayer(movCB_, 1);
  auto bottomLayer = gfGetSideLayer(movCB_, 2);
  auto set = CurrentTestPointSet(movCB_);
  if (!set) return;
  std::vector<int32_t> indexes;
  set->NetProbes(NetID, qsb::qviSides::qvAny, indexes);
  for (int32_t t : indexes) {
    // The set returns the net's probes of any family, so the family is filtered here; the index
    // and net are checked again before the test point is used.
    if (t < 1 || set->TPNetID(t) != NetID || set->TPFamily(t) != Size) continue;
    const bool bottom = set->TPSide(t) == qsb::qviSides::qvBottom;
    auto& layer = bottom ? bottomLayer : topLayer;
    if (!layer) continue;
    // The pad is found by the probe's position on its side's layer; a probe that stands on no pad
    // has nothing to show.
    const int32_t pad = layer->FindPad(set->TPX(t), set->TPY(t));
    if (pad < 1) continue;
    const std::string prefix = set->TPSide(t) == qsb::qviSides::qvTop ? "TPAD|" : "BPAD|";
    // Keyed like the net's other pad nodes, so that a second expansion updates them.
    const std::string key = Nod.Key() + prefix + platform::FormatInt(pad) + "|";
    const std::string text = PadDescription(*layer, pad);
    // Two probes on the same pad give the same key, so the second only rewrites the text.
    if (Tree.Exists(key)) {
      Tree.SetText(key, text);
      continue;
    }
    Tree.Add(Nod.Key(), platform::TreeRelation::Child,
             {.key = key, .text = text, .image = prefix, .tag = prefix + CBKey});
  }
}

}  // namespace qx
