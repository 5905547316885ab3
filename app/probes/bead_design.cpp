#include "app/probes/bead_design.h"

#include <memory>

namespace qx {
namespace {

std::unique_ptr<clsBeadEdit>& MainBeadDesignSlot() {
  static std::unique_ptr<clsBeadEdit> design;
  return design;
}

}  // namespace

clsBeadEdit& MainBeadDesign() {
  auto& slot = MainBeadDesignSlot();
  if (!slot) slot = std::make_unique<clsBeadEdit>();
  return *slot;
}

void ResetMainBeadDesign() { MainBeadDesignSlot().reset(); }

}  // namespace qx
