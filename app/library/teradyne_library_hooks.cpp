// The Teradyne writers take value texts, pin-count checks and pin functions from the library.
#include "app/library/pin_lists.h"
#include "app/library/value_texts.h"
#include "app/testers/teradyne_ipl.h"

namespace qx {

namespace {

const bool kTeradyneLibraryHooksSet = [] {
  TeradyneLibraryHooks& hooks = gTeradyneLibraryHooks();
  hooks.valueText = [](const qsb::CircuitValue* value) { return gfGetValueText(value, false, true); };
  hooks.pinCountValid = [](const std::string& type, int32_t pins) {
    return gfIsPinCountValidForType(type, pins);
  };
  hooks.findPinByFunction = [](const qsb::Device& device, int32_t function) {
    return gfFindPinByFunction(device, function);
  };
  return true;
}();

}  // namespace

}  // namespace qx
