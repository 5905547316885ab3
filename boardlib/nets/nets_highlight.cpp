// The two highlight slots of the nets: the current net of a slot and the composite nets (a list
// of nets shown together as one).
#include <algorithm>
#include <exception>

#include "boardlib/core/library_state.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/model_signals.h"
#include "boardlib/model/net_highlight.h"
#include "boardlib/nets/nets.h"
#include "boardlib/nets/nets_state.h"
#include "platform/core/error.h"

namespace qsb {

namespace {

// Every value but qvNet1 maps to slot 2, the same split CompositeList makes, so a slot number and
// its composite list always belong together.
int32_t SlotOf(qviWhichNet which) { return which == qviWhichNet::qvNet1 ? 1 : 2; }

}  // namespace

// A slot other than 1 or 2 is no error here, unlike in Current: it reads as 0, and the setter
// below ignores it.
int32_t Nets::pfGetCurrentNetID(int32_t slot) const {
  return slot == 1 || slot == 2 ? currentNetIDs_[static_cast<size_t>(slot - 1)] : 0;
}

void Nets::psSetCurrentNetID(int32_t slot, int32_t id) {
  if (slot == 1 || slot == 2) currentNetIDs_[static_cast<size_t>(slot - 1)] = id;
}

std::shared_ptr<Net> Nets::Current(qviWhichNet WhichNet) {
  const int32_t slot = static_cast<int32_t>(WhichNet);
  if (slot != 1 && slot != 2) platform::Raise(platform::err::kSubscriptOutOfRange, "Nets.Current");
  // The stored ID is 0 for no net and -1 while the composite net is shown; both fall below 1 and
  // give none.
  const int32_t id = currentNetIDs_[static_cast<size_t>(slot - 1)];
  return id < 1 ? nullptr : LookUpID(id);
}

void Nets::SetCurrent(qviWhichNet WhichNet, const std::shared_ptr<Net>& net) {
  const int32_t slot = static_cast<int32_t>(WhichNet);
  if (slot != 1 && slot != 2) return;
  try {
    if (!net) {
      if (owner_) gsClearNetHighlight(*owner_, slot);
      currentNetIDs_[static_cast<size_t>(slot - 1)] = 0;
    } else if (pfIsMemberNet(*net)) {
      // Stored before the highlight call, so an exception from that call, which is swallowed
      // below, cannot keep the ID from being set.
      currentNetIDs_[static_cast<size_t>(slot - 1)] = net->ID();
      if (owner_) gfHighlightNet(*owner_, slot, false, net->ID(), currentNetPadsOnly_, allLayersHighlight_);
    }
  } catch (const std::exception&) {
  }
}

// A nonzero ID wins and the name is then not looked at, nor is the ID checked against the nets
// held; 0 comes back when the name finds no net.
int32_t Nets::CompositeID(const std::string& name, int32_t id) const {
  return id != 0 ? id : pfGetNetIDByName(name);
}

void Nets::CompositeNetAdd(qviWhichNet WhichNet, const std::string& NetName, int32_t NetID) {
  const int32_t id = CompositeID(NetName, NetID);
  if (id == 0) return;
  std::vector<int32_t>& list = CompositeList(WhichNet);
  if (std::find(list.begin(), list.end(), id) != list.end()) return;
  // The list is never empty: a lone 0 stands for "no nets" and is overwritten by the first ID.
  // From {0}, adding 5 gives {5}, adding 7 gives {5, 7}, and adding 5 again changes nothing.
  if (list.back() != 0)
    list.push_back(id);
  else
    list.back() = id;
}

void Nets::CompositeNetDelete(qviWhichNet WhichNet, const std::string& NetName, int32_t NetID) {
  const int32_t id = CompositeID(NetName, NetID);
  if (id == 0) return;
  std::vector<int32_t>& list = CompositeList(WhichNet);
  list.erase(std::remove(list.begin(), list.end(), id), list.end());
  // Puts the lone 0 back after the last ID goes, because CompositeNetAdd calls back() on the list
  // without testing for empty.
  if (list.empty()) list.push_back(0);
}

void Nets::CompositeNetClear(qviWhichNet WhichNet) {
  CompositeList(WhichNet).assign(1, 0);
  const int32_t slot = SlotOf(WhichNet);
  if (owner_)
    gsClearNetHighlight(*owner_, slot);
  else
    psSetCurrentNetID(slot, 0);
}

void Nets::CompositeNetShow(qviWhichNet WhichNet) {
  const int32_t slot = SlotOf(WhichNet);
  try {
    if (owner_) {
      std::vector<int32_t>& highlight = NetsState().highlightLists[static_cast<size_t>(slot - 1)];
      // This list is shared state that outlives the call, so it restarts from the lone 0;
      // otherwise nets of an earlier show would stay in it.
      highlight.assign(1, 0);
      for (int32_t id : CompositeList(WhichNet)) psAddNetToHighlightList(*owner_, id, highlight);
      // The current test-point set marks its points on every net of the composite net.
      psHighlightNetProbesOfList(*owner_, slot, CompositeList(WhichNet));
      psHighlightNetOnLayers(*owner_->Layers(), slot, highlight, currentNetPadsOnly_, allLayersHighlight_);
      // Written only after the highlighting calls: if one of them throws, this line is skipped and
      // the slot is not marked as composite here.
      psSetBoardCurrentNetID(*owner_, slot, -1);
      gsAnnounceModelChange(ModelChange::HighlightSets, owner_);
    } else {
      psSetCurrentNetID(slot, -1);
    }
  } catch (const std::exception&) {
  }
}

int32_t Nets::CompositeNetCount(qviWhichNet WhichNet) const {
  const std::vector<int32_t>& list = CompositeList(WhichNet);
  // A single entry may be the placeholder: {0} counts 0, {5} counts 1, {5, 7} counts 2.
  if (list.size() == 1) return list[0] != 0 ? 1 : 0;
  return static_cast<int32_t>(list.size());
}

std::shared_ptr<Net> Nets::CompositeNet(qviWhichNet WhichNet, int32_t Index) {
  const std::vector<int32_t>& list = CompositeList(WhichNet);
  if (Index < 1 || static_cast<size_t>(Index) > list.size()) return nullptr;
  // The list holds IDs, not nets, so an ID whose net has since been removed gives none.
  return LookUpID(list[static_cast<size_t>(Index - 1)]);
}

// Only records the view; the flag takes effect at the next SetCurrent or CompositeNetShow, which
// pass it on.
void Nets::SetView(qviNetsView v) {
  view_ = v;
  allLayersHighlight_ = v == qviNetsView::qvNetsHighlightNetAllLayers;
}

}  // namespace qsb
