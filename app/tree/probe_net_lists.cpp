// The net lists of a board: nets with a property as child nodes of a tree node, or as report lines.
#include <algorithm>
#include <cctype>
#include <string>

#include "app/analysis/dft_analysis.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/base/report_output.h"
#include "app/base/tree_nodes.h"
#include "app/model/mod_nets.h"
#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "app/probes/completion.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// The lambda takes an unsigned char because toupper is undefined for negative character values.
std::string UpperListedName(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}
// Only the text is raised to upper case, so the sought part must be given in capitals: "RBS" is
// found in "x|rbs|", but "rbs" would be found nowhere.
bool HasText(const std::string& text, const char* what) {
  return UpperListedName(text).find(what) != std::string::npos;
}

// A no-connect net is listed only while the progress track includes no-connect nets.
bool NoConnectAllowed(const clsNet& net) { return !net.NoConnect() || Program().flags.probeOptions[0]; }

// Adds or updates the net's node under the list node in the net's completion colour.
void AddNet(platform::TreeView& tree, const platform::TreeNode& nod, clsNet& net) {
  // Both the status and the node are made from the model net, so a net without one gets no node.
  if (!net.mhrNet) return;
  const int32_t status = gfGetNetCompletionStatus(net.mhrNet.get());
  bool added = false;
  gfAddNetNode(tree, *net.mhrNet, nod.Key(), Program().flags.completionColors[static_cast<size_t>(status)],
               added, false);
}

// The placeholder of an empty list; the count label in every case.
void FinishNetListBranch(platform::TreeView& tree, const platform::TreeNode& nod, int32_t count) {
  if (count == 0) gfAddNoneNode(tree, nod);
  gsSetNodeCount(tree, nod, count);
}

// For the lists that keep their children: the placeholder while the list is empty, taken away
// once it lists a net, never added twice.
void KeepPlaceholder(platform::TreeView& tree, const platform::TreeNode& nod, int32_t count) {
  const std::string none = nod.Key() + "None";
  if (count > 0)
    tree.Remove(none);
  else if (!tree.Exists(none))
    gfAddNoneNode(tree, nod);
}

}  // namespace

void colNets::ExpandNetsWithoutDrill(platform::TreeView& Tree, const platform::TreeNode& Nod) {
  try {
    // The side comes from the node's key alone: 2 for "RBS", 1 for "RTS", and 3, meaning either
    // side, for a key with neither.
    const int32_t side = HasText(Nod.Key(), "RBS") ? 2 : HasText(Nod.Key(), "RTS") ? 1 : 3;
    gsRemoveChildNodes(Tree, Nod);
    int32_t count = 0;
    for (const auto& net : mCol) {
      if (net->NetID == 0) continue;
      const int32_t s = net->Side();
      // A net on side 3 reaches both sides and belongs to either list. For side 2, nets with 2 or
      // 3 pass and a net with 1 does not; for side 3 the side excludes nothing.
      if (!(s == side || s == 3 || side == 3) || !NoConnectAllowed(*net)) continue;
      if (net->DrillCount(side) != 0) continue;
      AddNet(Tree, Nod, *net);
      ++count;
    }
    if (count == 0) gfAddNoneNode(Tree, Nod);
    Tree.SetText(Nod.Key(), "Nets Without Drill (" + std::to_string(count) + ")");
  } catch (...) {
  }
}

// ProbeCount selects the kind of list: -1 for nets without probes, 0 for nets whatever their
// count, and a number above 0 for nets with at least that many.
int32_t colNets::ExpandNets(platform::TreeView& Tree, const platform::TreeNode& Nod, int32_t ProbeCount,
                            int32_t Side, bool Exclusive) {
  try {
    gsRemoveChildNodes(Tree, Nod);
    // The board's current set is switched to its test points before any count is read, and it
    // stays switched after the call.
    if (movCB_ && movMyCB_)
      if (auto sets = movCB_->Fixtures()) sets->SetCurrent(movMyCB_->movCBTestPoints);
    int32_t count = 0;
    for (const auto& net : mCol) {
      // Nets that are kept out of the probe counts are still listed when ProbeCount is 0, since
      // that list does not depend on counts.
      if (ProbeCount != 0 && !net->IncludeNetInProbeCounts()) continue;
      if (net->NetID == 0) continue;
      const int32_t s = net->Side();
      bool take;
      if (Side == 4 && ProbeCount == -1) {
        take = net->ProbeCount(4) == 0;
      } else if (Side == 4 && ProbeCount <= 0) {
        // No count is below 0: the list of every net asks for none.
        take = s == 0 || s == 1 || s == 2 || s == 3;
      } else if (Side == 4) {
        // The sides are tested apart, not added up. With ProbeCount 2, a net on side 3 with 1 top
        // and 2 bottom probes is taken by its bottom side, while one with 1 and 1 is not. A net
        // with side 0 is taken without a count.
        take = ((s == 1 || s == 3) && net->ProbeCount(1) >= ProbeCount) ||
               ((s == 2 || s == 3) && net->ProbeCount(2) >= ProbeCount) || s == 0;
      } else {
        take = gfSideMatches(s, Side, Exclusive) &&
               (ProbeCount == -1 ? net->ProbeCount(4) == 0 : net->ProbeCount(4) >= ProbeCount);
      }
      if (!take || !NoConnectAllowed(*net)) continue;
      AddNet(Tree, Nod, *net);
      ++count;
    }
    if (count > 0)
      gsSetNodeCount(Tree, Nod, count);
    else
      gfAddNoneNode(Tree, Nod);
    return count;
  } catch (...) {
    return 0;
  }
}

int32_t colNets::ListNets(const ReportLineOutput& Out, int32_t ProbeCount, int32_t Side, bool Exclusive,
                          const std::string& Indent, bool ListNetPads, int32_t PrintWhere, int32_t ListFormat,
                          const std::string& Delim, const std::vector<int16_t>& Cols,
                          const std::string& Header, bool ListDFTPadsOnly) {
  // Gathers the facts anew and hands them on; a caller that already has them can use the other
  // overload directly.
  return ListNets(ProbeFacts(), Out, ProbeCount, Side, Exclusive, Indent, ListNetPads, PrintWhere, ListFormat, Delim,
                  Cols, Header, ListDFTPadsOnly);
}

// Side, no-connect state and counts come from the facts, while the name, the ID and the pads come
// from the net itself, so the facts' net pointers must stay valid during the call. Format 0 writes
// a line per net; a format above 0 writes the header and leaves the rows to the pad listing.
int32_t colNets::ListNets(const std::vector<NetProbeFacts>& Facts, const ReportLineOutput& Out, int32_t ProbeCount,
                          int32_t Side, bool Exclusive, const std::string& Indent, bool ListNetPads,
                          int32_t PrintWhere, int32_t ListFormat, const std::string& Delim,
                          const std::vector<int16_t>& Cols, const std::string& Header, bool ListDFTPadsOnly) {
  // A failing step ends the list quietly with the lines already written; a line that could not be
  // written goes on to the caller, so that a report is never said to be written when it was not.
  int32_t count = 0;
  try {
    // Fetched once, as the same two layers serve the pad listing of the whole loop.
    auto topLayer = gfGetTopLayer(movCB_);
    auto bottomLayer = gfGetBottomLayer(movCB_);
    // Written before any net is tested, so a list without nets still has its header.
    if (ListFormat > 0) Out.WriteLine(PrintWhere, Header);
    const bool noConnectAllowed = Program().flags.probeOptions[0];
    for (const NetProbeFacts& facts : Facts) {
      clsNet* net = facts.net;
      if (net->NetID == 0 || !gfSideMatches(facts.side, Side, Exclusive) || (facts.noConnect && !noConnectAllowed))
        continue;
      if (ProbeCount == -1) {
        if (facts.ProbeCount(4) != 0) continue;
      } else if (facts.ProbeCount(Exclusive ? Side : 4) < ProbeCount) {
        continue;
      }
      if (ListFormat == 0) Out.WriteLine(PrintWhere, Indent + net->Name + (facts.noConnect ? " (N/C)" : ""));
      if (ListNetPads)
        net->ListPads(Out, Indent + "  ", Side, topLayer.get(), bottomLayer.get(), PrintWhere, ListFormat,
                      Delim, Cols, false, nullptr, ListDFTPadsOnly);
      ++count;
    }
  } catch (...) {
    if (Out.writeFailed) throw;
  }
  // Counts the nets listed, not the lines written; after a quiet failure it holds the nets
  // finished before it.
  return count;
}

void colNets::ExpandNoConnectNets(platform::TreeView& Tree, const platform::TreeNode& Nod, bool MultiplePads,
                                  bool InternalNoConnect) {
  try {
    gsRemoveChildNodes(Tree, Nod);
    int32_t count = 0;
    for (const auto& net : mCol) {
      if (!net->NoConnect() || net->NetID == 0) continue;
      // The internal class takes precedence, and MultiplePads is then not looked at. With both
      // flags off the list holds the no-connect nets with a NetID other than 0, and the progress
      // track's option is not asked.
      if (InternalNoConnect) {
        if (!net->mhrNet || net->mhrNet->Class() != qsb::qviGCNetClass::qvNCInternalNoConnect) continue;
      } else if (MultiplePads && !net->MultiplePadsOnNet()) {
        continue;
      }
      AddNet(Tree, Nod, *net);
      ++count;
    }
    FinishNetListBranch(Tree, Nod, count);
  } catch (...) {
  }
}

void colNets::ExpandScannedNets(platform::TreeView& Tree, const platform::TreeNode& Nod) {
  try {
    // The tag must match exactly; a node with any tag other than these two lists the nets without
    // coverage.
    const qsb::qviCoverage wanted = Nod.Tag() == "FSNK|"   ? qsb::qviCoverage::qvCComplete
                                    : Nod.Tag() == "PSNK|" ? qsb::qviCoverage::qvCPartial
                                                           : qsb::qviCoverage::qvCNone;
    gsRemoveChildNodes(Tree, Nod);
    int32_t count = 0;
    for (const auto& net : mCol) {
      if (!net->mhrNet || net->mhrNet->Coverage() != wanted || net->NetID == 0) continue;
      AddNet(Tree, Nod, *net);
      ++count;
    }
    FinishNetListBranch(Tree, Nod, count);
  } catch (...) {
  }
}

void colNets::ExpandNetsConnectedToHiddenPartsOnly(platform::TreeView& Tree, const platform::TreeNode& Nod) {
  try {
    // The children are not removed here, so nodes already listed are updated in place; that is why
    // the placeholder needs its own handling afterwards.
    int32_t count = 0;
    for (const auto& net : mCol) {
      if (!net->mhrNet || !net->mhrNet->Status(qsb::qviNetStatusType::qvNSConnectsToHiddenPartsOnly))
        continue;
      AddNet(Tree, Nod, *net);
      ++count;
    }
    KeepPlaceholder(Tree, Nod, count);
    gsSetNodeCount(Tree, Nod, count);
  } catch (...) {
  }
}

void colNets::ExpandNoConnectPadsOnNet(platform::TreeView& Tree, const platform::TreeNode& Nod,
                                       int32_t PadType) {
  try {
    int32_t count = 0;
    for (const auto& net : mCol) {
      if (!net->NoConnect() || net->NetID == 0) continue;
      int32_t masked = 0, undersized = 0, maskedPreferred = 0;
      // The call also fills three separate counts, but only its return value decides: a net
      // without a pad of the type is left out.
      if (net->PadTypeCount(PadType, 4, nullptr, 0, masked, undersized, maskedPreferred) < 1) continue;
      AddNet(Tree, Nod, *net);
      ++count;
    }
    KeepPlaceholder(Tree, Nod, count);
    gsSetNodeCount(Tree, Nod, count);
  } catch (...) {
  }
}

void colNets::ExpandLimitedAccessNets(platform::TreeView& Tree, const platform::TreeNode& Nod) {
  try {
    // The value 4 stands for a node whose tag names neither side, and it is passed on as it is to
    // the side match and the access check.
    const int32_t side = HasText(Nod.Tag(), "LABK|") ? 2 : HasText(Nod.Tag(), "LATK|") ? 1 : 4;
    // The top list is always exclusive; the others are so only below a node whose key has "|RBS|"
    // in it.
    const bool exclusive = side == 1 || Nod.Key().find("|RBS|") != std::string::npos;
    // Taken before the text is replaced at the end, where the label and the new count are joined:
    // "X" with 5 nets becomes "X: 5".
    const std::string label = gfGetNodeLabel(Nod.Text());
    int32_t count = 0;
    for (const auto& net : mCol) {
      if (!gfSideMatches(net->Side(), side, exclusive) || !NoConnectAllowed(*net)) continue;
      if (!net->LimitedAccess(side)) continue;
      AddNet(Tree, Nod, *net);
      ++count;
    }
    KeepPlaceholder(Tree, Nod, count);
    Tree.SetText(Nod.Key(), label + ": " + std::to_string(count));
  } catch (...) {
  }
}

}  // namespace qx
