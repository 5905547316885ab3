// The flying-probe writer (below the library) reaches the device library's pin look-ups and
// default values through the calls set here when the library loads.
#include "app/library/device_library_state.h"
#include "app/library/value_texts.h"
#include "app/testers/flying_probe_program.h"
#include "platform/core/text_compare.h"

namespace qx {

namespace {

// The first entry whose type name matches in any letter case and which holds a default value wins;
// a matching entry without a value is passed over and the search goes on. On false both outputs
// keep what the caller put in them.
bool FpdcDefaultTolerances(const std::string& typeName, float& pTol, float& nTol) {
  for (const DeviceDefault& entry : DeviceLib().DeviceDefaults)
    if (platform::EqualsNoCase(entry.TypeName, typeName) && entry.DefaultValue) {
      pTol = entry.DefaultValue->pTol();
      nTol = entry.DefaultValue->nTol();
      return true;
    }
  return false;
}

bool FpdcDefaultTolerancesAt(int32_t position, float& pTol, float& nTol) {
  const auto& table = DeviceLib().DeviceDefaults;
  // The sign is tested before the cast, because a negative position would become a huge index.
  if (position < 0 || static_cast<size_t>(position) >= table.size() || !table[static_cast<size_t>(position)].DefaultValue)
    return false;
  pTol = table[static_cast<size_t>(position)].DefaultValue->pTol();
  nTol = table[static_cast<size_t>(position)].DefaultValue->nTol();
  return true;
}

// The lambda runs once, while this constant is initialised, and fills the shared call table; the
// constant's own value carries no information.
const bool kFpdcCallsSet = [] {
  CA8DeviceCalls& calls = gCA8DeviceCalls();
  calls.nextDiodePins = gfGetNextDiodePins;
  calls.deviceTransistorPins = gfGetDeviceTransistorPins;
  calls.elementTransistorPins = gfGetElementTransistorPins;
  calls.defaultTolerances = FpdcDefaultTolerances;
  calls.defaultTolerancesAt = FpdcDefaultTolerancesAt;
  return true;
}();

}  // namespace

}  // namespace qx
