// The per-board object: the pins of parts on unprobed nets and stepping through a net's probes.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/model/unprobed_pins.h"
#include "app/probes/test_point_lookups.h"
#include "app/base/fixture_lookups.h"
#include "app/views/view_helpers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/desktop.h"

namespace qx {

// Uses the caller's index from net ID to test point instead of searching the fixture. Without a
// board the text is empty.
std::string clsMyCircuitBoard::GetUnprobedPins(qsb::Part& lPart,
                                               const std::map<int32_t, int32_t>& NetIDTPPointers,
                                               bool IncludeNC) {
  if (!CB) return {};
  // A net the index does not hold has no test point.
  return gfUnprobedPinsText(
      *CB, lPart,
      [&NetIDTPPointers](int32_t n) {
        auto it = NetIDTPPointers.find(n);
        // An entry of 0 also means unprobed: with {5: 12, 6: 0} only net 5 counts as probed.
        return it != NetIDTPPointers.end() && it->second != 0;
      },
      IncludeNC);
}

// Counts by building the full list with firstOnly set. A failure gives 0, which can't be told from
// a board with no such parts.
int32_t clsMyCircuitBoard::CountPartsWithoutProbes(bool IncludeNC) {
  try {
    return static_cast<int32_t>(UnprobedParts(IncludeNC, true).size());
  } catch (...) {
    return 0;
  }
}

std::vector<std::pair<qsb::Part*, std::string>> clsMyCircuitBoard::UnprobedParts(bool IncludeNC, bool firstOnly) {
  std::vector<std::pair<qsb::Part*, std::string>> unprobed;
  if (!CB) return unprobed;
  // Built once for the whole board and shared by all parts in the loop.
  const ProbedNets probed(CB.get());
  if (auto parts = CB->Parts())
    for (const auto& part : *parts) {
      if (!part) continue;
      std::string pins = gfUnprobedPinsText(*CB, *part, probed, IncludeNC, firstOnly);
      // A part belongs in the result exactly when its pin text isn't empty. The part pointers
      // don't own anything, so they are valid only while the board keeps its parts.
      if (!pins.empty()) unprobed.emplace_back(part.get(), std::move(pins));
    }
  return unprobed;
}

// Shows a probe of the net and returns its name; a null or unknown net, or one without a probe,
// beeps and returns an empty string.
std::string clsMyCircuitBoard::FindTPOnNet(qsb::Net* lNet, qsb::Quorvex& QX) {
  if (lNet && GetNetFromNetID(lNet->ID())) {
    int32_t side = static_cast<int32_t>(QX.Side());
    float x = 0, y = 0;
    std::string name;
    int32_t index = 0;
    if (gfGetNextNetProbe(movCBTestPoints.get(), lNet->ID(), side, x, y, name, index)) {
      // The view keeps its own side and only moves to the probe, while the arrow gets the side as
      // the search left it.
      QX.SetSide(QX.Side(), x, y);
      gsSetViewArrow(x, y, side, true);
      return name;
    }
  }
  platform::CurrentDesktop().Beep();
  return {};
}

}  // namespace qx
