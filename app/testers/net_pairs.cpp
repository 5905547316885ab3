// Net pairs: showing a pair and stepping its shorts, power-to-ground nodes, pair tests and the
// listing of parallel-part groups as net pairs.
#include "app/model/net_pairs.h"

#include <utility>

#include "app/model/mod_nets.h"
#include "app/base/fixture_lookups.h"
#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/probes/completion.h"
#include "app/testers/parallel_parts.h"
#include "app/testers/net_pair_nodes.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/text_file.h"
#include "platform/ui/desktop.h"
#include "platform/ui/messages.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// Keeps the tests that tie two nets together and drives what is shown for a pair. A pair is held
// as one test on either net, each naming the other, so adding, removing and reading work on both
// sides. A test is filed under the current tester key and the net's own ID, or under the partner's
// ID, and lookups try the own key first. Groups of parallel parts feed the bulk operations, which
// share one filter rule. Stepping through shorts relies on two positions in the program flags that
// persist between calls.
std::string OwnPairKey(const qsb::Net& net) {
  // With tester key "T1|" and net ID 12 this gives "T1|NPA|12". Changing the current tester key
  // therefore changes which test counts as the net's own.
  return Program().tables.currentTesterKey + "NPA|" + std::to_string(net.ID());
}
std::string PartnerPairKey(const qsb::Net& partner) { return "NPA|" + std::to_string(partner.ID()); }

std::shared_ptr<qsb::NetTest> TestUnder(qsb::Net& net, const std::string& key) {
  // Asking first whether the net has tests avoids touching the collection of a net without any.
  if (!net.pfHasTests()) return nullptr;
  return net.Tests().Item(std::string_view(key));
}

bool NamesNet(const qsb::NetTest& test, const qsb::Net& partner) {
  if (!test.pfHasReference()) return false;
  return const_cast<qsb::NetTest&>(test).Reference().RefNet1() == partner.Name();
}

// The net's own pair test (the tester key, "NPA|" and its own ID) whichever net it names; else,
// with a partner given, the test the board's AddNetPair keyed with the partner's ID.
std::shared_ptr<qsb::NetTest> HeldPairTest(qsb::Net* net, qsb::Net* partner) {
  if (!net) return nullptr;
  if (auto own = gfGetNPANetTest(net)) return own;
  return partner ? TestUnder(*net, PartnerPairKey(*partner)) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- showing a pair, shorts

void gsShowNetPair(const NetPairRecord& pair) {
  if (!pair.board) return;
  // The search limit is one percent above the recorded distance, so 10 becomes about 10.1.
  const float distance = pair.shortDistance * 1.01f;
  auto nets = pair.board->Nets();
  nets->SetCurrentNetPadsOnly(true);
  auto net1 = nets->LookUpID(pair.net1ID);
  auto net2 = nets->LookUpID(pair.net2ID);
  auto& flags = Program().flags;
  // The positions restart when either net changes. Showing the same pair again keeps them, so the
  // repeated call moves on to the next short.
  if (nets->Current(qsb::qviWhichNet::qvNet1) != net1) {
    MainWindow().SetCurrentNet(net1.get(), true, nullptr);
    flags.shortTopPosition = flags.shortBottomPosition = 0;
  }
  if (nets->Current(qsb::qviWhichNet::qvNet2) != net2) {
    nets->SetCurrent(qsb::qviWhichNet::qvNet2, net2);
    flags.shortTopPosition = flags.shortBottomPosition = 0;
  }
  gsShowNextShort(*pair.board, distance);
  // The pads-only setting is switched off after the short has been shown, whatever it was before
  // the call.
  nets->SetCurrentNetPadsOnly(false);
}

void gsShowNextShort(qsb::CircuitBoard& board, float shortDistance) {
  auto topLayer = gfGetTopLayer(&board);
  auto bottomLayer = gfGetBottomLayer(&board);
  const int32_t T = topLayer ? topLayer->ShortsCount(shortDistance, 0.3f) : 0;
  const int32_t B = bottomLayer ? bottomLayer->ShortsCount(shortDistance, 0.3f) : 0;
  int32_t& top = Program().flags.shortTopPosition;
  int32_t& bottom = Program().flags.shortBottomPosition;
  // Positions are 1-based and name the short to show next; 0 means the side is not in use. With 2
  // shorts on top and 1 at the bottom, successive calls show top 1, top 2, bottom 1 and then top 1
  // again.
  if (top > 0 && top > T) {
    if (B > 0) {
      bottom = 1;
      top = 0;
    } else {
      // With no shorts at the bottom, the top side wraps to its own first short.
      top = 1;
    }
  }
  if (bottom > 0 && bottom > B) {
    if (T > 0) {
      top = 1;
      bottom = 0;
    } else {
      bottom = 1;
    }
  }
  // Neither side is active after a reset, so the walk starts on top if it has shorts, else at the
  // bottom.
  if (top == 0 && bottom == 0) {
    if (T > 0)
      top = 1;
    else if (B > 0)
      bottom = 1;
  }
  auto show = [&](qsb::Layer& layer, int32_t& position, int32_t side) {
    layer.SetShortsDraw(qsb::qviShortsDrawStyle::qvSDStandard);
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    layer.ShortGet(position, x1, y1, x2, y2);
    qsb::Quorvex& view = MainView();
    // Sides are 1 and 2, so 3 minus the side is the opposite one. The main window is switched when
    // the view shows exactly that side; other view settings are kept.
    if (static_cast<int32_t>(view.Side()) == 3 - side) MainWindow().SetSideView(side);
    view.SetSide(static_cast<qsb::qviSides>(side), x1, y1);
    // Moving past the last short is allowed here, as the next call's range checks do the wrapping.
    ++position;
  };
  // The range is tested again because a position may have been set to 1 on a side with no shorts;
  // that case ends in the beep.
  if (top > 0 && topLayer && top <= T)
    show(*topLayer, top, 1);
  else if (bottom > 0 && bottomLayer && bottom <= B)
    show(*bottomLayer, bottom, 2);
  else
    platform::CurrentDesktop().Beep();
}

// ---------------------------------------------------------------- power-to-ground nodes

bool gfAddPowerToGroundNodes(const std::vector<NetListEntry>& power, const std::vector<NetListEntry>& ground,
                             platform::TreeView& tree, const platform::TreeNode& node) {
  // The placeholder has to go before real pair nodes are added; pair nodes from an earlier
  // expansion are found by key and reused.
  if (!node.Children().empty()) gsRemovePlaceholderNode(tree, node.Children().front());
  bool handled = false;
  for (const auto& p : power) {
    for (const auto& g : ground) {
      if (p.NetID <= 0 || g.NetID <= 0) continue;
      // Node key "K" with net IDs 12 and 7 gives "K|P2G|12|7"; ExpandByPassParts depends on the
      // two IDs following the marker in this order.
      const std::string key = node.Key() + "|P2G|" + std::to_string(p.NetID) + "|" + std::to_string(g.NetID);
      if (!tree.Exists(key)) {
        const auto* added =
            tree.Add(node.Key(), platform::TreeRelation::Child, {.key = key, .text = p.Name + "-" + g.Name});
        if (!added) continue;
        gsSetNodeImage(tree, *added, "PwrToGnd|");
        gsAddPlaceholderNode(tree, added, "");
      }
      tree.SetTag(key, "PwrToGnd|");
      // Pairs already in the tree count as handled too, so a repeated expansion does not make the
      // caller add a placeholder.
      handled = true;
    }
  }
  return handled;
}

// ---------------------------------------------------------------- pair tests

std::shared_ptr<qsb::NetTest> gfGetNetPairTest(qsb::Net* net, qsb::Net* partner) {
  if (!net || !partner) return nullptr;
  // A test under the net's own key is accepted only if it names this partner, since that one slot
  // may be taken by a different pair.
  if (auto own = TestUnder(*net, OwnPairKey(*net)); own && NamesNet(*own, *partner)) return own;
  return TestUnder(*net, PartnerPairKey(*partner));
}

std::shared_ptr<qsb::NetTest> gfGetOrAddNetPairTest(qsb::Net& net, const std::string& otherName,
                                                    std::string* conflict) {
  try {
    std::shared_ptr<qsb::Net> other;
    if (net.CircuitBoard()) other = net.CircuitBoard()->Nets()->LookUp(otherName);
    // If the other net cannot be looked up, the search goes on with the name alone, against the
    // test under the own key.
    if (other)
      if (auto found = gfGetNetPairTest(&net, other.get())) return found;
    const std::string key = OwnPairKey(net);
    if (auto own = TestUnder(net, key)) {
      if (own->Reference().RefNet1() == otherName) return own;
      // The own key holds one test, so a test naming another partner blocks this pair. The name it
      // holds goes to the caller, and null is returned with nothing changed.
      if (conflict) *conflict = own->Reference().RefNet1();
      return nullptr;
    }
    auto test = std::make_shared<qsb::NetTest>();
    test->SetKey(key);
    test->SetTestType("NTR|");
    test->Reference().SetRefNet1(otherName);
    // The collection key equals the test's own Key, which gfRemoveNetPairTests relies on when it
    // removes the test.
    net.Tests().Add(test, key);
    return test;
  } catch (...) {
    // An exception on the way is reported as null, the same result as a conflict but without a
    // conflict name.
    return nullptr;
  }
}

bool gsAddNetPairTest(qsb::CircuitBoard& board, const std::string& net1, const std::string& net2,
                      const std::string& connect, int32_t minProbeCount, bool showMessages) {
  auto n1 = board.Nets()->LookUp(net1);
  if (!n1) {
    if (showMessages) platform::MsgBox("Can't find net '" + net1 + "'!", platform::MsgBoxStyle::OK);
    return false;
  }
  auto n2 = board.Nets()->LookUp(net2);
  if (!n2) {
    if (showMessages) platform::MsgBox("Can't find net '" + net2 + "'!", platform::MsgBoxStyle::OK);
    return false;
  }
  // Both nets are checked before either is changed: a net whose own-ID pair test names another
  // partner keeps it, and the pair is left as it was.
  for (const auto& [holder, partner] : {std::pair{n1, n2}, std::pair{n2, n1}}) {
    // A test that already ties the holder to this partner is no conflict; its settings are
    // overwritten further down.
    if (gfGetNetPairTest(holder.get(), partner.get())) continue;
    auto own = TestUnder(*holder, OwnPairKey(*holder));
    if (!own) continue;
    if (showMessages)
      platform::MsgBox("Net '" + holder->Name() + "' already has a net pair test with '" +
                           own->Reference().RefNet1() + "'!",
                       platform::MsgBoxStyle::OK);
    return false;
  }
  auto t1 = gfGetOrAddNetPairTest(*n1, n2->Name());
  auto t2 = gfGetOrAddNetPairTest(*n2, n1->Name());
  if (!t1 || !t2) return false;
  // Both sides get the same wiring and minimum, which lets the pair's probe total be computed from
  // one test.
  for (auto* t : {t1.get(), t2.get()}) {
    t->SetConnect(connect);
    t->SetMinProbeCount(minProbeCount);
  }
  return true;
}

bool gfParallelPartsMatch(const clsParallelParts& group, int32_t filter) {
  switch (filter) {
    case 0: return true;
    case 1: return group.PartsCount() > 1;
    case 2: return group.LoImpedance();
    // Unknown filter values match no group, so the bulk operations then do nothing.
    default: return false;
  }
}

int32_t gfAddNetTestToNetPairs(qsb::CircuitBoard& board, platform::KeyedCollection<clsParallelParts>& groups,
                               int32_t filter, const std::string& connect, int32_t minProbeCount) {
  int32_t count = 0;
  std::string refused;
  for (const auto& group : groups) {
    if (!gfParallelPartsMatch(*group, filter)) continue;
    auto n1 = group->Net(1), n2 = group->Net(2);
    if (!n1 || !n2) continue;
    // Messages are turned off per pair; refused pairs are collected as "A:B" and reported in one
    // box after the loop.
    if (!gsAddNetPairTest(board, n1->Name(), n2->Name(), connect, minProbeCount, false))
      refused += (refused.empty() ? "" : ", ") + n1->Name() + ":" + n2->Name();
    // The count covers every matching group with both nets present, refused pairs included.
    ++count;
  }
  if (!refused.empty())
    platform::MsgBox("Net pair tests not changed, a net already has a pair test with another net: " + refused,
                     platform::MsgBoxStyle::OK);
  return count;
}

bool gfRemoveNetPairTests(qsb::Net* net1, qsb::Net* net2) {
  bool removed = false;
  try {
    // The shared pointer keeps the test alive while its key is used to remove it. HeldPairTest
    // does not check which net an own-key test names, so a test for another partner is removed as
    // well.
    if (auto t = HeldPairTest(net1, net2)) {
      net1->Tests().Remove(std::string_view(t->Key()));
      removed = true;
    }
    // The result speaks for net 1 alone; removing a test from net 2 does not set it.
    if (auto t = HeldPairTest(net2, net1)) net2->Tests().Remove(std::string_view(t->Key()));
  } catch (...) {
  }
  return removed;
}

int32_t gfClearNetTestsFromNetPairs(qsb::CircuitBoard& /*board*/,
                                    platform::KeyedCollection<clsParallelParts>& groups, int32_t filter) {
  int32_t count = 0;
  for (const auto& group : groups) {
    if (!gfParallelPartsMatch(*group, filter)) continue;
    auto n1 = group->Net(1), n2 = group->Net(2);
    // Missing nets need no check here, since a null net holds no test and yields false.
    if (gfRemoveNetPairTests(n1.get(), n2.get())) ++count;
  }
  return count;
}

bool gfGetNetPairTests(qsb::Net* net1, qsb::Net* net2, std::shared_ptr<qsb::NetTest>& test1,
                       std::shared_ptr<qsb::NetTest>& test2) {
  if (!net1 || !net2) return false;
  // Both outputs are written even when one test is missing and the result is false; they stay
  // untouched when a net is null.
  test1 = HeldPairTest(net1, net2);
  test2 = HeldPairTest(net2, net1);
  return test1 && test2;
}

std::string gfGetNetPairTestText(const qsb::NetTest* test) {
  if (!test) return "No Test";
  // The minimum is per net, so it is doubled for the pair: "4WIRE" with a minimum of 2 reads
  // "4WIRE, 4 Probes".
  return test->Connect() + ", " + std::to_string(2 * test->MinProbeCount()) + " Probes";
}

void gsListNetPairs(qsb::CircuitBoard& board, platform::KeyedCollection<clsParallelParts>& groups,
                    platform::TreeView* tree, const platform::TreeNode* node, int32_t filter, bool print,
                    platform::TextWriter* file) {
  if (!print && tree && node) {
    gsRemoveChildNodes(*tree, *node);
    // Kept nets are dropped if their node is gone from the tree, so this must follow the removal
    // of the children.
    gsForgetGoneNetPairNodeNets(*tree);
  }
  int32_t listed = 0;
  // The index is the group's 1-based position in the whole collection, not among the listed ones.
  // If the filter skips groups 1 and 2, the first node still carries "N2NPP|3".
  for (int32_t i = 1; i <= groups.Count(); ++i) {
    auto group = groups.Item(i);
    if (!gfParallelPartsMatch(*group, filter)) continue;
    auto n1 = group->Net(1), n2 = group->Net(2);
    const std::string name1 = n1 ? n1->Name() : std::string(), name2 = n2 ? n2->Name() : std::string();
    if (print) {
      // Printing without a file ends the whole listing at the first matching group.
      if (!file) return;
      file->WriteLine(name1 + ":" + name2);
      group->ExpandParallelParts(nullptr, nullptr, true, file);
    } else if (tree && node) {
      if (const auto* added = gfAddN2NPPNode(*tree, *node, board, name1, name2, i)) {
        // IDs are kept under the key of the node actually returned, with 0 standing for a missing
        // net.
        gsKeepNetPairNodeNets(*tree, added->Key(), n1 ? n1->ID() : 0, n2 ? n2->ID() : 0);
        // The colour set by name lookup is replaced by one worked out from the group's own nets.
        tree->SetColor(added->Key(), gfGetCompletionColor(gfGetNetPairCompletion(n1.get(), n2.get()), true));
      }
    }
    ++listed;
  }
  // The placeholder depends on how many groups passed the filter, not on how many nodes could be
  // added.
  if (!print && tree && node && listed == 0) gsAddPlaceholderNode(*tree, node, "");
}

}  // namespace qx
