/*
 * Works out test access pin by pin: from the pin to its net ID, from the ID to the net object, and
 * from there to that net's pad or probe count on a side. The missing-pin counts and the pin list
 * share this path, so they agree on which pins have a net. A part without a QXPart gives 0 or an
 * empty string.
 */
#include "app/analysis/dft_part_access.h"

#include "app/model/compare_part.h"
#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "boardlib/parts/part.h"
#include "platform/core/conversions.h"

namespace qx {

namespace {

std::shared_ptr<clsNet> PinAccessNet(clsPart& part, int32_t pin) {
  clsMyCircuitBoard* my = part.pfMyCB();
  if (!my || !my->pfHasNets()) return nullptr;
  const int32_t id = part.QXPart()->PinNetID(pin);
  return id > 0 ? my->colNets()->Item(std::to_string(id)) : nullptr;
}

int32_t PinAccessCount(clsNet& net, int32_t side, int32_t accessType) {
  // For probes, a side other than 1 or 2 becomes 4, so 0 and 3 both ask ProbeCount(4); the pad
  // count gets the side unchanged.
  return accessType == 0 ? net.ICTAccessPadsCount(side) : net.ProbeCount(side == 1 || side == 2 ? side : 4);
}

int32_t PinsMissingAccess(clsPart& part, bool includeNC, int32_t side, int32_t accessType) {
  if (!part.QXPart()) return 0;
  int32_t missing = 0;
  for (int32_t pin = 1; pin <= part.QXPart()->PinCount(); ++pin) {
    auto net = PinAccessNet(part, pin);
    // A pin without a net is passed over, not counted as missing.
    if (!net || (!includeNC && net->NoConnect())) continue;
    if (PinAccessCount(*net, side, accessType) == 0) ++missing;
  }
  return missing;
}

}  // namespace

int32_t gfPinsMissingICTAccess(clsPart& Part, bool IncludeNC, int32_t Side) {
  Part.HasCountedICTPadAccess = true;
  return PinsMissingAccess(Part, IncludeNC, Side, 0);
}

int32_t gfPinsMissingProbeAccess(clsPart& Part, bool IncludeNC, int32_t Side) {
  Part.HasCountedProbeAccess = true;
  return PinsMissingAccess(Part, IncludeNC, Side, 1);
}

std::string gfPartPinList(clsPart& Part, const std::string& Delim, int32_t Side, int32_t AccessType) {
  std::string list;
  if (!Part.QXPart()) return list;
  for (int32_t pin = 1; pin <= Part.QXPart()->PinCount(); ++pin) {
    if (pin > 1) list += Delim;
    list += Part.QXPart()->PinName(pin) + ":";
    if (auto net = PinAccessNet(Part, pin))
      list += net->Name + "(" + platform::FormatInt(PinAccessCount(*net, Side, AccessType)) + ")";
  }
  return list;
}

}  // namespace qx
