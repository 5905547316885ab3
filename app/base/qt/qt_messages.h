#pragma once
// The program's prompts as Qt dialogs, and the event-loop driver of the controls' timer clock.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/messages.h"

namespace qx {

class QtMessages final : public platform::MessageService {
 public:
  platform::MsgBoxResult MsgBox(std::string_view text, platform::MsgBoxStyle style,
                                std::string_view title) override;
  std::string InputBox(std::string_view prompt, std::string_view title,
                       std::string_view defaultText) override;
  platform::FileAnswer OpenFile(const platform::FilePrompt& prompt) override;
  platform::FileAnswer SaveFile(const platform::FilePrompt& prompt) override;
  platform::ColorAnswer ChooseColor(int32_t initialColor) override;
  platform::FontAnswer ChooseFont(const platform::FontSpec& initialFont, int32_t initialColor) override;
  // The list window (ListChoiceWindow) over the active window.
  platform::ListAnswer ChooseFromList(std::string_view title, const std::vector<std::string>& items,
                                      std::string_view noSelection) override;
  // A QMenu of the rows at the mouse, over the active window.
  platform::PopupAnswer PopupMenu(const platform::PopupRequest& request) override;
};

// Installs the Qt prompts, the Qt desktop (clipboard, beep, screen) and a Qt timer that advances the controls' clock by the real time
// that passed. Needs the QApplication.
void InstallDesktopServices();
// Services of higher areas that InstallDesktopServices installs too; each adds itself when the
// library loads (the window queries of app/views/qt/form_queries_qt.cpp).
std::vector<void (*)()>& DesktopServiceInstallers();

}  // namespace qx
