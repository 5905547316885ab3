#include "translator/jobs/engine_state.h"

#include "translator/jobs/cls_job.h"

namespace ventrix {
namespace {
std::unique_ptr<VentrixState>& Holder() {
  static std::unique_ptr<VentrixState> state = std::make_unique<VentrixState>();
  return state;
}
}  // namespace

VentrixState& State() { return *Holder(); }

void ResetState() { Holder() = std::make_unique<VentrixState>(); }

}  // namespace ventrix
