#include "translator/jobs/engine_state.h"

#include "asciitemplates/core/rowlex_state.h"
#include "translator/editor/window_life.h"
#include "translator/jobs/cls_job.h"

namespace ventrix {
namespace {
std::unique_ptr<VentrixState>& Holder() {
  // Never destroyed: an engine held by another static object clears its links in the state
  // when it goes at program exit, which may come after this function's statics would go.
  static auto* state = new std::unique_ptr<VentrixState>(std::make_unique<VentrixState>());
  return *state;
}
}  // namespace

VentrixState& State() { return *Holder(); }

void ResetState() {
  // A window shows the old state's tree and lists: it goes first.
  gsDropWindowHost();
  // The template controls' shared values go too, so the new state's control starts afresh.
  rowlex::ResetState();
  Holder() = std::make_unique<VentrixState>();
}

}  // namespace ventrix
