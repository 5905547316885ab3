#pragma once
// A message service that hands every prompt to another one. Tests that change how one or two
// prompts are answered derive from it and override only those, so a prompt kind added to the
// service later reaches the scripted answers without every such test being edited.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/messages.h"

namespace quorvex::test {

class ForwardingMessages : public platform::MessageService {
 public:
  explicit ForwardingMessages(std::shared_ptr<platform::MessageService> target) : target_(std::move(target)) {}

  platform::MsgBoxResult MsgBox(std::string_view text, platform::MsgBoxStyle style,
                                std::string_view title) override {
    return target_->MsgBox(text, style, title);
  }
  std::string InputBox(std::string_view prompt, std::string_view title, std::string_view defaultText) override {
    return target_->InputBox(prompt, title, defaultText);
  }
  platform::FileAnswer OpenFile(const platform::FilePrompt& prompt) override { return target_->OpenFile(prompt); }
  platform::FileAnswer SaveFile(const platform::FilePrompt& prompt) override { return target_->SaveFile(prompt); }
  platform::ColorAnswer ChooseColor(int32_t initialColor) override { return target_->ChooseColor(initialColor); }
  platform::FontAnswer ChooseFont(const platform::FontSpec& initialFont, int32_t initialColor) override {
    return target_->ChooseFont(initialFont, initialColor);
  }
  platform::ListAnswer ChooseFromList(std::string_view title, const std::vector<std::string>& items,
                                      std::string_view noSelection) override {
    return target_->ChooseFromList(title, items, noSelection);
  }
  platform::PopupAnswer PopupMenu(const platform::PopupRequest& request) override {
    return target_->PopupMenu(request);
  }

 private:
  std::shared_ptr<platform::MessageService> target_;
};

}  // namespace quorvex::test
