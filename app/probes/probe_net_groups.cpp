// The net object's group filters.
#include "app/model/dft_pads.h"
#include "app/model/mod_nets.h"
#include "app/model/net_name_lists.h"
#include "app/model/probe_net.h"
#include "app/probes/place_probes.h"
#include "app/base/fixture_lookups.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/layers/layer.h"
#include "boardlib/nets/net.h"

namespace qx {

// Decides whether a net takes part in a group's placement, and whether its pads can be probed at
// all. IncludeNet passes the net through group choice, class, boundary scan and the net's own test
// record, and stops at the first refusal; a null group admits the net. InGroup and InClass also
// leave their verdict in the shared program flags, so after an early refusal the later flags still
// hold the previous net's values. LimitedAccess stands apart and asks pad by pad.
bool clsNet::IncludeNet(const clsGroups* Group) {
  if (!Group) return true;
  if (!InGroup(Group->PlaceOnNets(), Group->Net())) return false;
  if (!InClass(Group->NetClass())) return false;
  if (!Group->NetBScanOK(mhrNet.get())) return false;
  bool noProbe = false, noAccess = false, critical = false;
  GetNetTests(noProbe, noAccess, critical);
  return !noProbe;
}

bool clsNet::InGroup(int32_t NetGroup, const std::string& LikeNet) {
  ProjectFlags& f = Program().flags;
  switch (NetGroup) {
    case 0:
    case 4: f.netSelectionState = 2; return true;
    case 1: f.netSelectionState = NoConnect() ? 0 : 2; return !NoConnect();
    case 2: {
      const bool like = gfNameMatchesList(Name, {LikeNet});
      f.netSelectionState = like ? 2 : 0;
      return like;
    }
    case 3:
      if (NoConnect()) {
        f.netSelectionState = 2;
        return true;
      }
      // A connected net is refused here, but the state left behind differs: 0 with probeOptions[0]
      // on, 1 with it off.
      f.netSelectionState = f.probeOptions[0] ? 0 : 1;
      return false;
    default: return false;
  }
}

bool clsNet::InClass(int32_t NetClass) {
  ProjectFlags& f = Program().flags;
  f.netClassState = 0;
  // Class 0 takes any net. The class stored on the board net decides first and the name lists are
  // the fallback: with NetClass 2, a net of another class still gets in when its name matches
  // gasvClockNets. A code without a list, such as 5, can match only by the stored class.
  bool in = NetClass == 0 || (mhrNet && static_cast<int32_t>(mhrNet->Class()) == NetClass);
  if (!in) {
    const NetNameLists& l = gNetNameLists();
    const std::vector<std::string>* list = nullptr;
    switch (NetClass) {
      case 1: list = &l.gasvSignalNets; break;
      case 2: list = &l.gasvClockNets; break;
      case 3: list = &l.gasvPowerNets; break;
      case 4: list = &l.gasvGroundNets; break;
      case 6: list = &l.gasvBScanTapNets; break;
      case 7: list = &l.gasvCriticalNets; break;
      case 8: list = &l.gasvTrueNCNets; break;
      default: break;
    }
    in = list && gfNameMatchesList(Name, *list);
  }
  if (in) f.netClassState = 2;
  return in;
}

void clsNet::GetNetTests(bool& NoProbe, bool& NoAccess, bool& Critical) {
  // The early returns leave the three outputs and the lastNet flags untouched, so a caller must
  // set its variables beforehand, as IncludeNet does.
  if (!mhrNet || !mhrNet->pfHasTests() || mhrNet->Tests().Count() == 0) return;
  auto test = gfGetNetTest(mhrNet.get(), Program().tables.currentTesterKey);
  if (!test) return;
  NoProbe = test->NoProbe();
  NoAccess = test->NoAccess();
  Critical = test->Critical();
  Program().flags.lastNetNoProbe = NoProbe;
  Program().flags.lastNetNoAccess = NoAccess;
}

// True means that no pad on the wanted sides is probeable; the first probeable one ends the search
// with false. Sides 3 and 4 both check top and bottom. A side without a layer is skipped.
bool clsNet::LimitedAccess(int32_t Side) {
  clsDFTPads* pads = gDFTPads();
  if (!pads) return false;
  for (int32_t side : {1, 2}) {
    const bool wanted =
        side == 1 ? (Side == 1 || Side == 3 || Side == 4) : (Side == 2 || Side == 3 || Side == 4);
    if (!wanted) continue;
    LoadPadsArray(side);
    auto layer = gfGetSideLayer(movCB_, side);
    if (!layer) continue;
    for (const PadOnNet& p : pfPads(side)) {
      if (p.PadIndex <= 0) continue;
      bool undersized = false, masked = false, maskedPreferred = false, singlePinPart = false;
      int32_t padStatus = 0, partID = 0;
      if (pads->PadIsProbeable(*layer, p.PadIndex, undersized, masked, maskedPreferred, padStatus, false,
                               false, partID, singlePinPart))
        return false;
    }
  }
  return true;
}

}  // namespace qx
