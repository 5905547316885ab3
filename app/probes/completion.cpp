/*
 * Rates how far nets, pins, parts and sides are done as 0 (open), 1 (optional or excused) or 2
 * (complete), and picks the colour for a rating. Most net ratings compare the probes in the
 * board's main test-point set with the number the net needs. gfGetNetProbeCompletion does that
 * comparison, gfGetNetCompletionStatus adjusts it to the view mode, and gfGetNetsCompletion
 * reduces many nets to their lowest status. The options in the shared program state decide when a
 * shortfall counts as 0 and when as 1; they are read on each call and not changed here.
 */
#include "app/probes/completion.h"

#include <algorithm>

#include "app/base/fixture_lookups.h"
#include "app/base/main_window_values.h"
#include "app/base/net_part_tests.h"
#include "app/base/program_state.h"
#include "app/model/probe_net.h"
#include "app/model/tester_rules.h"
#include "app/probes/nets_group.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/devices/power.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

using qsb::qviSides;

// The board's main test-point set ("MFK|", else its first set); none when it has none (a status
// never adds one).
std::shared_ptr<qsb::Fixture> CompletionProbeSet(qsb::CircuitBoard* board) {
  if (!board) return nullptr;
  auto sets = board->Fixtures();
  if (!sets) return nullptr;
  if (auto main = sets->Item(std::string_view("MFK|"))) return main;
  return sets->Count() > 0 ? sets->Item(1) : nullptr;
}

// The net's probes on the side in the main set; its counts by net and side are built once and
// kept until the set changes, so a walk over every net does not scan the set per net.
int32_t NetProbesOnSide(qsb::Net& net, qviSides side) {
  // A net whose board has no test-point set counts as having no probes.
  if (auto main = CompletionProbeSet(net.CircuitBoard())) return main->NetIsProbed(net.ID(), side);
  return 0;
}

// The probes the net needs by its tests, supply and ground rule; `noProbe` from its net test.
int32_t NetProbesNeeded(qsb::Net& net, bool& noProbe) {
  // One probe is the least any net needs, and each rule can only raise that: a net test asking for
  // 2, a part test for 3 and a current limit for 4 give 4. Minimums below 1 are ignored.
  int32_t needed = 1;
  noProbe = false;
  if (auto test = gfGetNetTest(&net, Program().tables.currentTesterKey)) {
    noProbe = test->NoProbe();
    if (test->MinProbeCount() >= 1) needed = test->MinProbeCount();
  }
  if (auto pair = gfGetNPANetTest(&net))
    if (pair->MinProbeCount() >= 1 && pair->MinProbeCount() > needed) needed = pair->MinProbeCount();
  needed = std::max(needed, gfGetProbesForCurrentLimit(&net));
  if (net.Class() == qsb::qviGCNetClass::qvNCGround) needed = std::max(needed, gfGetGroundNetProbeCount(&net));
  return needed;
}

}  // namespace

int32_t gfGetCompletionColor(int32_t status, bool required) {
  const auto& colors = Program().flags.completionColors;
  if (status == 0 && !required) return colors[1];
  // The clamp keeps an unexpected status inside the three colours: -1 takes colour 0 and 5 takes
  // colour 2.
  return colors[static_cast<size_t>(std::clamp(status, 0, 2))];
}

// Returns the status and sets `text` to the count placed, as "1", or "1 of 2" when two or more are
// needed. A null net gives 0 and an empty text.
int32_t gfGetNetProbeCompletion(qsb::Net* net, std::string& text) {
  text.clear();
  if (!net) return 0;
  const auto& plan = Program().flags.probeOptions;
  bool noProbe = false;
  const int32_t needed = NetProbesNeeded(*net, noProbe);
  int32_t placed = 0;
  int32_t status = 0;
  switch (net->Side()) {
    case qviSides::qvBoth: {
      const int32_t top = NetProbesOnSide(*net, qviSides::qvTop);
      const int32_t bottom = NetProbesOnSide(*net, qviSides::qvBottom);
      // Option 1 asks for the full number on each side. With 2 needed, 3 on top and 1 at the
      // bottom, the text reads "4 of 2" and yet the status is 0.
      if (plan[1]) {
        placed = top + bottom;
        status = top >= needed && bottom >= needed ? 2 : 0;
      } else if (plan[2]) {
        placed = top + bottom;
        status = placed >= needed ? 2 : 0;
      } else {
        // With neither option set, only bottom probes count for a net that has both sides.
        placed = bottom;
        status = placed >= needed ? 2 : 0;
      }
      break;
    }
    case qviSides::qvTop:
      placed = NetProbesOnSide(*net, qviSides::qvAny);
      // A net reachable only from the top is merely optional while option 2 is off; a bottom net
      // that falls short, below, is open at once.
      status = placed >= needed ? 2 : plan[2] ? 0 : 1;
      break;
    case qviSides::qvBottom:
      placed = NetProbesOnSide(*net, qviSides::qvAny);
      status = placed >= needed ? 2 : 0;
      break;
    default:
      break;
  }
  // Excuses lift 0 to 1 and never touch a complete net. Setting option 0, 3 or 4 withdraws the
  // excuse tied to it; a net test marked no probe excuses whatever the options.
  if (status == 0) {
    if (noProbe || (net->NoConnect() && !plan[0]) ||
        (net->Coverage() == qsb::qviCoverage::qvCComplete && !plan[3]) ||
        (net->Status(qsb::qviNetStatusType::qvNSConnectsToHiddenPartsOnly) && !plan[4]))
      status = 1;
  }
  text = platform::FormatInt(placed);
  if (needed >= 2) text += " of " + platform::FormatInt(needed);
  return status;
}

// A null net counts as complete here, unlike in gfGetNetProbeCompletion, so it cannot hold back a
// combined status.
int32_t gfGetNetCompletionStatus(qsb::Net* net) {
  if (!net) return 2;
  std::string text;
  const int32_t status = gfGetNetProbeCompletion(net, text);
  // An open net shows as 0 only in view mode 1; in the other modes it is softened to 1.
  return status == 0 && Program().window.designViewMode != 1 ? 1 : status;
}

int32_t gfGetNetPowerCompletion(const qsb::Net* net) {
  if (!net || !net->Power()) return 1;
  const qsb::Power& p = *net->Power();
  // All three values must be present. Voltage and limit are compared with zero only, so a negative
  // supply counts as set.
  if (p.Voltage() != 0.0f && p.CurrentLimit() != 0.0f && !p.NetReference().empty()) return 2;
  return Program().flags.setupCriteria[1] ? 0 : 1;
}

int32_t gfGetPartTestCompletion(qsb::Part* part) {
  if (!part) return 0;
  // Comes before the test count, so a part that is not testable or marked no test rates 1 even if
  // it has tests.
  if (!part->Testable() || part->NoTest()) return 1;
  return part->Tests().Count() > 0 ? 2 : 0;
}

// What is rated depends on the tree node's key: probing for "PB|", tests for "TSTR|", the device
// for "BRDDEF|", looked for in that order anywhere in the key and in either case. Without a node
// the key is empty and the last branch applies, which never yields 0.
int32_t gfGetPartCompletionStatus(const platform::TreeNode* node, qsb::Part& part) {
  const ProjectFlags& f = Program().flags;
  const int32_t testStatus = gfGetPartTestCompletion(&part);
  int32_t probeStatus = 0;
  if (f.probeOptions[1])
    probeStatus = part.IsProbed(qviSides::qvBottom) || part.IsProbed(qviSides::qvTop) ? 2 : 0;
  else
    probeStatus = part.IsProbed(qviSides::qvAny) ? 2 : 0;
  const std::string key = node ? node->Key() : std::string();
  int32_t status = 0;
  if (platform::ContainsNoCase(key, "PB|")) {
    status = probeStatus;
    // An unprobed part still rates 1 when the pins connected to it are probed, unless option 0 is
    // set.
    if (status == 0 && !f.probeOptions[0])
      if (qsb::CircuitBoard* board = part.CircuitBoard())
        if (auto main = CompletionProbeSet(board))
          if (main->PartConnectedPinsAreProbed(part, qviSides::qvAny)) status = 1;
  } else if (platform::ContainsNoCase(key, "TSTR|")) {
    // Tests matter only once the part is probed; before that the tester branch reports 1, not 0.
    status = probeStatus == 2 ? testStatus : 1;
    if ((!part.Testable() || part.NoTest()) && status != 2) status = 1;
  } else if (platform::ContainsNoCase(key, "BRDDEF|")) {
    status = part.Device() ? 2 : f.deviceCriteria[5] ? 0 : 1;
  } else {
    status = probeStatus == 0 ? 1 : probeStatus;
  }
  // Runs after all branches, so a hidden part is never reported as open.
  if (!part.Visible() && status == 0) status = 1;
  return status;
}

int32_t gfGetPinNetCompletionStatus(qsb::Nets& nets, int32_t netID) {
  auto net = nets.LookUpID(netID);
  if (!net) return 1;
  // One probe on any side is enough for a pin; the number the net needs is not consulted.
  if (NetProbesOnSide(*net, qviSides::qvAny) > 0) return 2;
  if (net->NoConnect()) return Program().flags.probeOptions[0] ? 0 : 1;
  return 0;
}

// `pinCountMode` 0 takes nets with more than one pin, 1 those with at most one, and other values
// take both. With no net left to rate the result is 2.
int32_t gfGetNetsCompletion(qsb::CircuitBoard& board, int32_t side, bool exclusive, int32_t pinCountMode) {
  int32_t result = 2;
  auto nets = board.Nets();
  if (!nets) return result;
  for (const auto& net : *nets) {
    if (!net || !net->OnSide(static_cast<qviSides>(side), exclusive)) continue;
    if (pinCountMode == 0 && net->PinCount() <= 1) continue;
    if (pinCountMode == 1 && net->PinCount() > 1) continue;
    const int32_t s = gfGetNetCompletionStatus(net.get());
    // Nothing ranks below 0, so the walk can stop here; a 1 must go on, as a later net may still
    // be open.
    if (s == 0) return 0;
    if (s == 1) result = 1;
  }
  return result;
}

int32_t gfGetSideCompletion(int32_t netSide, int32_t groupSide) {
  if (netSide == static_cast<int32_t>(qviSides::qvBoth)) return 2;
  // For a top net the group's side plays no part; option 2 alone decides between 2 and 1.
  if (netSide == static_cast<int32_t>(qviSides::qvTop)) return Program().flags.probeOptions[2] ? 2 : 1;
  return netSide == groupSide ? 2 : 0;
}

int32_t gfGetNetSideCompletion(const clsNet& net, const clsGroups& group, int32_t netCount) {
  qsb::Net* mhr = net.mhrNet.get();
  const auto& plan = Program().flags.probeOptions;
  const int32_t maxCount = group.ProbesForNets(1, netCount);
  // The largest of the group's minimum, the net's own and the one for its current, raised below
  // for a ground net. `mhr` may be null, hence the check before its class is read.
  int32_t minCount = std::max({group.ProbesForNets(0, netCount), gfGetNetMinProbeCount(mhr),
                               gfGetProbesForCurrentLimit(mhr)});
  if (mhr && mhr->Class() == qsb::qviGCNetClass::qvNCGround) minCount = std::max(minCount, gfGetGroundNetProbeCount(mhr));
  const auto enough = [&](int32_t side) {
    // Without option 1 the count is asked for with 4 instead of a side, so enough(1) and enough(2)
    // give the same answer.
    const int32_t count = net.ProbeCount(plan[1] ? side : 4);
    // Both limits must be reached: with a minimum of 2 and a group maximum of 3, two probes are
    // not enough.
    return count >= minCount && count >= maxCount;
  };
  switch (net.Side()) {
    case 3:
      if (!enough(2)) return 0;
      // Side 2 has already passed; side 1 is asked for separately only under option 1.
      return !plan[1] || enough(1) ? 2 : 0;
    case 1:
      return enough(1) ? 2 : plan[2] ? 0 : 1;
    case 2:
      return enough(2) ? 2 : 0;
    default:
      return 0;
  }
}

}  // namespace qx
