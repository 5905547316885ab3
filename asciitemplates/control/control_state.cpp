#include "asciitemplates/control/control_state.h"

#include "asciitemplates/core/rowlex_state.h"

namespace rowlex {

std::shared_ptr<ControlShared> SharedControlState() {
  std::shared_ptr<ControlShared>& shared = State().control;
  if (!shared) shared = std::make_shared<ControlShared>();
  return shared;
}

}  // namespace rowlex
