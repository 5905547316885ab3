#pragma once
// The pop-up command menus and the view helpers as one part of the program: the snap masks and
// the view arrows loaded with the main window, the instance labels and probe label font put on
// every model the session opens, and the menu window unloaded at the close.
#include "app/base/subsystem.h"
#include "platform/core/signal.h"

namespace qx {

class PopupViewsSubsystem final : public Subsystem {
 public:
  std::string Name() const override { return "Pop-up menus and view helpers"; }
  void Attach(Session& session) override;
  void LoadSettings() override;
  void Closing() override;

 private:
  platform::ConnectionList connections_;
};

}  // namespace qx
