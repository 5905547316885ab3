#include "app/views/main_views_calls.h"

#include "app/probes/rule_panels.h"

namespace qx {

void MainViewsCalls::gsShowNetGroupRules(qsb::Net* net) { qx::gsShowNetGroupRules(net); }

bool MainViewsCalls::MenuChecked(const std::string& control, int32_t index) const {
  const auto it = checks_.find({control, index});
  return it != checks_.end() && it->second;
}

void MainViewsCalls::SetMenuChecked(const std::string& control, int32_t index, bool checked) {
  checks_[{control, index}] = checked;
}

}  // namespace qx
