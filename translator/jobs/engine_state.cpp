#include "translator/jobs/engine_state.h"

#include "translator/editor/window_life.h"
#include "translator/jobs/cls_job.h"

namespace ventrix {
namespace {
std::unique_ptr<VentrixState>& Holder() {
  static std::unique_ptr<VentrixState> state = std::make_unique<VentrixState>();
  return state;
}
}  // namespace

VentrixState& State() { return *Holder(); }

void ResetState() {
  // A window shows the old state's tree and lists: it goes first.
  gsDropWindowHost();
  Holder() = std::make_unique<VentrixState>();
}

}  // namespace ventrix
