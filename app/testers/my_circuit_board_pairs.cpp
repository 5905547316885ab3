// The per-board object's net pairs: the parallel-part groups as net pairs in the project tree or a
// report, the pair tests of whole sets of groups, and single pair tests.
#include <string>

#include "app/model/my_circuit_board.h"
#include "app/model/net_pairs.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/probes/completion.h"
#include "app/testers/parallel_parts.h"
#include "app/testers/net_pair_nodes.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// Strips spaces and tabs at both ends and keeps those inside the name; text of blanks alone gives
// an empty string.
std::string TrimPairText(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// The number after the last "|" of the text; 0 when there is none.
int32_t LastNumber(const std::string& text) {
  std::string t = text;
  while (!t.empty() && t.back() == '|') t.pop_back();
  // Closing bars are already gone here, so "N2NPP|12|" has become "N2NPP|12" and yields 12. Text
  // without a bar is taken whole.
  const size_t bar = t.rfind('|');
  const std::string field = bar == std::string::npos ? t : t.substr(bar + 1);
  // Nine digits at most keep std::stoi within 32 bits: 999999999 fits, while a ten-digit field
  // gives 0 and never throws. A sign or a blank also gives 0.
  if (field.empty() || field.size() > 9 || field.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  return std::stoi(field);
}

// The destructor turns the wait cursor off on every way out of a scope, including an early return
// or an exception.
class WaitCursor {
 public:
  WaitCursor() { MainWindow().SetWaitCursor(true); }
  ~WaitCursor() { MainWindow().SetWaitCursor(false); }
};

}  // namespace

// The node's key picks the filter, with "PPRS|" tested before "LINPS|"; a node with neither lists
// nothing. Filters 1 and 2 are the values the methods below derive from a `WhichPair` of 0 and 1.
void clsMyCircuitBoard::ListNetPairs(platform::TreeView& tvParts, const platform::TreeNode& PNod) {
  if (!CB) return;
  int32_t filter = 0;
  if (platform::ContainsNoCase(PNod.Key(), "PPRS|"))
    filter = 1;
  else if (platform::ContainsNoCase(PNod.Key(), "LINPS|"))
    filter = 2;
  else
    return;
  gsListNetPairs(*CB, ParallelPartsCollection(), &tvParts, &PNod, filter, false, nullptr);
}

void clsMyCircuitBoard::ExpandAllParallelPartsNode(platform::TreeView& Tree, const platform::TreeNode& Nod) {
  WaitCursor wait;
  LoadParallelParts(true);
  MainWindow().ShowProgressBar("", false);
  ListNetPairs(Tree, Nod);
}

void clsMyCircuitBoard::PrintNetPairs(int32_t WhichPair, platform::TextWriter& fn) {
  if (!CB) return;
  WaitCursor wait;
  // The null tree and node send the listing to the writer alone. Any `WhichPair` other than 0
  // means filter 2 here, whereas adding and clearing tests accept just 0 and 1.
  gsListNetPairs(*CB, ParallelPartsCollection(), nullptr, nullptr, WhichPair == 0 ? 1 : 2, true, &fn);
}

std::string clsMyCircuitBoard::ExpandParallelPartsNode(platform::TreeView& tvParts,
                                                       const platform::TreeNode& Nod) {
  // Old children go first, so opening the node again doesn't list them twice.
  gsRemoveChildNodes(tvParts, Nod);
  std::shared_ptr<qsb::NetTest> t1, t2;
  if (gfGetN2NPPNodeNets(*this, Nod, t1, t2) && t1) {
    const std::string key = Nod.Key() + "NPTK|";
    const std::string text = gfGetNetPairTestText(t1.get());
    if (gfNodeExists(tvParts, key)) {
      tvParts.SetText(key, text);
    } else if (Nod.Children().empty()) {
      tvParts.Add(Nod.Key(), platform::TreeRelation::Child,
                  {.key = key, .text = text, .image = "NPTK|", .tag = "NPTK|"});
    } else {
      // The group node already has children, so the test row is placed relative to the first of
      // them to stand at the top.
      tvParts.Add(Nod.Children().front()->Key(), platform::TreeRelation::First,
                  {.key = key, .text = text, .image = "NPTK|", .tag = "NPTK|"});
    }
  }
  if (platform::ContainsNoCase(Nod.Key(), "PPRS|") || platform::ContainsNoCase(Nod.Key(), "LINPS|")) {
    // The last number in the tag is the group's position in the collection, not a net or part ID.
    // It therefore fits only as long as the groups keep the order they had when the node was made.
    if (auto group = ParallelPartsCollection().Item(LastNumber(Nod.Tag())))
      group->ExpandParallelParts(&tvParts, &Nod, false, nullptr);
  }
  if (Nod.Children().empty()) gsAddPlaceholderNode(tvParts, &Nod, "");
  return {};
}

int32_t clsMyCircuitBoard::AddNetTestToNetPairs(int32_t WhichPair, int32_t NetPairConnectMenu) {
  if (!CB || (WhichPair != 0 && WhichPair != 1)) return 0;
  std::string connect;
  int32_t wires = 0;
  // Turns the menu choice into the connect text and wire count that the new tests receive.
  gsGetWireModeKey(NetPairConnectMenu, connect, wires);
  WaitCursor wait;
  return gfAddNetTestToNetPairs(*CB, ParallelPartsCollection(), WhichPair == 0 ? 1 : 2, connect, wires);
}

int32_t clsMyCircuitBoard::ClearNetTestsFromNetPairs(int32_t WhichPair) {
  if (!CB || (WhichPair != 0 && WhichPair != 1)) return 0;
  try {
    WaitCursor wait;
    return gfClearNetTestsFromNetPairs(*CB, ParallelPartsCollection(), WhichPair == 0 ? 1 : 2);
  } catch (...) {
    // A failure also returns 0, so the caller can't tell it from a run that cleared nothing.
    return 0;
  }
}

void clsMyCircuitBoard::AddNetPair(const std::string& sNet1, const std::string& sNet2,
                                   const std::string& ParallelParts) {
  if (!CB) return;
  auto n1 = CB->Nets()->LookUp(sNet1);
  auto n2 = CB->Nets()->LookUp(sNet2);
  if (!n1 || !n2) {
    // When both nets are missing, the message names the first one.
    platform::MsgBox("Can't find net '" + (n1 ? sNet2 : sNet1) + "'!", platform::MsgBoxStyle::OK);
    return;
  }
  // The test is stored on the first net only and points to the second by ID in its key and by name
  // in its reference. A second net with ID 14 gives the key "NPA|14".
  const std::string key = "NPA|" + std::to_string(n2->ID());
  // The pair's test under either key form counts as there already.
  if (gfGetNetPairTest(n1.get(), n2.get()) || n1->Tests().Contains(key)) {
    platform::MsgBox("The net pair '" + sNet1 + ":" + sNet2 + "' already exists!", platform::MsgBoxStyle::OK);
    return;
  }
  auto test = std::make_shared<qsb::NetTest>();
  test->Reference().SetRefNet1(n2->Name());
  test->SetTag(ParallelParts);
  test->SetTestType("NTR|");
  test->SetWiring("TWISTED");
  test->SetConnect("2WIRE");
  test->SetKey(key);
  n1->Tests().Add(test, key);
}

// Returns an empty string in every case, so success shows only in the first net's tests.
// Exceptions are swallowed, and a tag whose number matches no group ends the call before the text
// is parsed.
std::string clsMyCircuitBoard::AddNetPairFromPPNode(const platform::TreeNode& Nod) {
  try {
    if (!platform::ContainsNoCase(Nod.Tag(), "N2NPP|")) return {};
    const int32_t index = LastNumber(Nod.Tag());
    const std::string parts = pfParallelGroupText(index);
    if (parts.empty()) return {};
    const std::string& text = Nod.Text();
    const size_t comma = text.find(',');
    if (comma == std::string::npos) return {};
    std::string second = text.substr(comma + 1);
    // For the node text "A1, B2 (3)" the part after the comma is " B2 (3)"; cutting at the bracket
    // and trimming leaves "B2". Without a bracket the whole rest is the name.
    second = second.substr(0, second.find('('));
    AddNetPair(TrimPairText(text.substr(0, comma)), TrimPairText(second), parts);
  } catch (...) {
  }
  return {};
}

std::string clsMyCircuitBoard::ExpandNetTestPairs(platform::TreeView& Tree, const platform::TreeNode& Nod) {
  gsRemoveChildNodes(Tree, Nod);
  // Runs after the children are removed, so that the nets remembered for those nodes count as
  // gone, and before new ones are remembered.
  gsForgetGoneNetPairNodeNets(Tree);
  if (!CB) return {};
  auto nets = CB->Nets();
  for (const auto& net : *nets) {
    if (!net->pfHasTests() || net->Tests().Count() == 0) continue;
    for (const auto& test : net->Tests()) {
      if (test->TestType() != "NTR|") continue;
      const std::string ref = test->Reference().RefNet1();
      // Two nets paired with one partner both hold "NPA|" and its ID: the second one's node
      // takes its own net's ID after the test key, so each pair is listed (the pair node finds
      // its test by the test key inside its key either way).
      std::string key = Nod.Key() + test->Key() + "|";
      // If nets 5 and 9 are both paired with net 14, the first node's key ends in "NPA|14|" and
      // the second one's in "NPA|14|9|".
      if (Tree.Exists(key)) key += std::to_string(net->ID()) + "|";
      if (Tree.Exists(key)) continue;  // the net's own test listed already
      auto other = nets->LookUp(ref);
      const int32_t color = gfGetCompletionColor(gfGetNetPairCompletion(net.get(), other.get()), true);
      const auto* node =
          Tree.Add(Nod.Key(), platform::TreeRelation::Child,
                   {.key = key, .text = net->Name() + ":" + ref, .tag = "NPA|", .color = color});
      // The partner is looked up by name and may no longer be found; the pair is still listed,
      // with 0 as the partner's ID.
      gsKeepNetPairNodeNets(Tree, key, net->ID(), other ? other->ID() : 0);
      // The placeholder gives the new node a child until ExpandNetPair clears it and adds the real
      // rows.
      gsAddPlaceholderNode(Tree, node, "");
    }
  }
  if (Nod.Children().empty()) gsAddPlaceholderNode(Tree, &Nod, "");
  return {};
}

std::string clsMyCircuitBoard::ExpandNetPair(platform::TreeView& Tree, const platform::TreeNode& Nod) {
  gsRemoveChildNodes(Tree, Nod);
  if (!CB) return {};
  const std::string& text = Nod.Text();
  // Reverses the "net:partner" text built by ExpandNetTestPairs. "A:B" gives A and B, and a
  // further colon ends the second name, so "A:B:x" gives the same two. Without a colon the whole
  // text is the first net and there is no second.
  const size_t colon = text.find(':');
  auto nets = CB->Nets();
  auto n1 = nets->LookUp(text.substr(0, colon));
  auto n2 = colon == std::string::npos
                ? nullptr
                : nets->LookUp(text.substr(colon + 1, text.find(':', colon + 1) - colon - 1));
  if (n1 && n1->pfHasTests()) {
    for (const auto& test : n1->Tests()) {
      if (test->TestType() != "NTR|" || Nod.Key().find(test->Key()) == std::string::npos) continue;
      // Pair keys already end in a bar, so a key ending in "NPA|14|" gives a row key ending in
      // "NPA|14||IMP|". The check in `row` keeps a second matching test from adding the same row
      // again.
      const std::string base = Nod.Key() + "|";
      auto row = [&](const char* kind, const std::string& rowText) {
        if (!Tree.Exists(base + kind))
          Tree.Add(Nod.Key(), platform::TreeRelation::Child,
                   {.key = base + kind, .text = rowText, .tag = kind});
      };
      row("IMP|", "Impedance");
      row("WIR|", "Wiring: " + test->Wiring());
      row("CNCT|", "Connect: " + test->Connect());
      // Both nets hang under the pair node, each coloured by its own completion; a partner that
      // wasn't found is skipped.
      for (const auto& net : {n1, n2}) {
        if (!net) continue;
        bool added = false;
        gfAddNetNode(Tree, *net, Nod.Key(), gfGetCompletionColor(gfGetNetCompletionStatus(net.get()), true),
                     added, false);
      }
    }
  }
  if (Nod.Children().empty()) gsAddPlaceholderNode(Tree, &Nod, "");
  return {};
}

}  // namespace qx
