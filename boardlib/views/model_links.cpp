/*
 * Ties a view to one System at a time and decides which model changes outdate its picture. The
 * System is held weakly, so following it does not keep it alive.
 */
#include "boardlib/views/model_links.h"

#include "boardlib/model/system.h"

namespace qsb {

bool ModelLinks::Follow(System& system, const Connect& connect) {
  if (Follows(system)) return false;
  links_.DisconnectAll();
  system_ = system.weak_from_this();
  stale_ = true;
  if (connect) connect(system, links_);
  return true;
}

void ModelLinks::Stop() {
  links_.DisconnectAll();
  system_.reset();
}

// A destroyed System matches nothing, not even a new one at the same address.
bool ModelLinks::Follows(const System& system) const {
  auto followed = system_.lock();
  return followed && followed.get() == &system;
}

bool ModelLinks::ChangesPicture(ModelChange what) {
  switch (what) {
    case ModelChange::Drawing:
    case ModelChange::Highlight:
    case ModelChange::DrawingObjects:
    case ModelChange::Drawings:
    case ModelChange::BoardLoaded: return true;
    default: return false;
  }
}

}  // namespace qsb
