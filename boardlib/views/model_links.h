#pragma once
// A view's connections to the System it shows: the view follows the model's announcements
// (model_signals.h) instead of polling flags, and keeps here whether its picture has gone stale.
#include <functional>
#include <memory>

#include "boardlib/model/model_signals.h"
#include "platform/core/signal.h"

namespace qsb {

class System;

class ModelLinks {
 public:
  using Connect = std::function<void(System&, platform::ConnectionList&)>;

  // Follows `system`: when it is not the System followed so far, drops the old connections, marks
  // the picture stale and lets `connect` add the view's connections. True when it changed.
  bool Follow(System& system, const Connect& connect);
  // Drops every connection (the view no longer hears the model).
  void Stop();
  bool Follows(const System& system) const;

  // The model changed in a way the picture shows since the view last painted.
  bool Stale() const { return stale_; }
  void MarkStale() { stale_ = true; }
  void ClearStale() { stale_ = false; }
  // Whether a change of that kind makes a picture of the whole model stale.
  static bool ChangesPicture(ModelChange what);

 private:
  std::weak_ptr<System> system_;
  platform::ConnectionList links_;
  bool stale_ = false;
};

}  // namespace qsb
