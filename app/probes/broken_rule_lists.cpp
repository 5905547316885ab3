// The broken-rule lists of a step: which of its rules a pad or a net breaks, line by line.
#include "app/model/part_types.h"
#include "app/model/probe_net.h"
#include "app/probes/place_probes.h"
#include "app/base/program_state.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/error.h"

namespace qx {

// Besides filling the list, this sets the three state flags in the shared project flags: 2 where a
// rule is met, 1 for all three when there is no net to judge. The side rule is checked even
// without a net.
void clsPlaceProbes::GetGroupRulesList(std::vector<std::string>& List, qsb::CircuitBoard* CB, clsNet* MyNet,
                                       int32_t Side) {
  // The heading takes entry 0, so a size of 1 at the end means that no rule was broken.
  List.assign(1, "Group Rules Broken:");
  auto group = Group();
  if (!group) platform::Raise(platform::err::kObjectNotSet, "GetGroupRulesList");
  ProjectFlags& f = Program().flags;
  if (Side != group->Side()) List.emplace_back("Wrong Side");
  if (!MyNet) {
    f.netSelectionState = 1;
    f.netClassState = 1;
    f.partTypesState = 1;
  } else {
    if (MyNet->InGroup(group->PlaceOnNets(), group->Net()))
      f.netSelectionState = 2;
    else
      List.emplace_back("Not In Group");
    // Value 6 counts as met without a look at the parts.
    if (group->PlaceOnPartTypes() == 6) {
      f.partTypesState = 2;
    } else {
      // Starts as not met; the first part that is on the net and passes the group's filter raises
      // it to 2 and ends the search.
      f.partTypesState = 0;
      if (CB && CB->Parts()) {
        const std::vector<int32_t> net{MyNet->NetID};
        qsb::Parts& parts = *CB->Parts();
        for (int32_t i = 1; i <= parts.Count(); ++i) {
          auto part = parts.Item(i);
          if (part && part->OnNets(net, 1) &&
              gfPartMatchesFilter(*part, group->PlaceOnPartTypes(), group->PartsLike())) {
            f.partTypesState = 2;
            break;
          }
        }
      }
    }
    if (MyNet->InClass(group->NetClass())) {
      f.netClassState = 2;
    } else {
      List.emplace_back("Not In Class");
      f.netClassState = 0;
    }
    bool noProbe = false, noAccess = false, critical = false;
    MyNet->GetNetTests(noProbe, noAccess, critical);
    if (noProbe) List.emplace_back("Net Is No Probe");
  }
  if (List.size() == 1) List[0] = "No Group Rules Broken";
}

}  // namespace qx
