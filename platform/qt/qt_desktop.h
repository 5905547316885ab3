#pragma once
// The desktop on Qt: the primary screen's width, the system beep, the system clipboard and
// starting programs. The program installs it at start-up (SetDesktop); without a Qt application
// each member does what the headless desktop does.
#include "platform/ui/desktop.h"

namespace platform {

class QtDesktop final : public Desktop {
 public:
  // The primary screen's width at the 96 pixels per inch the program's surfaces are drawn at.
  double ScreenWidthTwips() const override;
  // Sounded, and counted as the headless desktop counts it.
  void Beep() override;
  void ClearClipboard() override;
  // A Qt picture goes on the system clipboard as an image; another surface's stays in memory as
  // on the headless desktop.
  void SetClipboardImage(const RasterSurface& picture) override;
  // On the system clipboard as plain text, and kept as on the headless desktop.
  void SetClipboardText(const std::string& text) override;
  // A detached process of the program file itself, without arguments; recorded as headless.
  bool StartProgram(const std::string& path) override;
};

}  // namespace platform
