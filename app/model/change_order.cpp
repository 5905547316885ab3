// A compared item's revision actions and their stored text.
#include "app/model/change_order.h"

#include <cctype>
#include <charconv>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/units.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"

namespace qx {

namespace {

// The shortest text that reads back to the same single: "." and an upper-case exponent.
std::string ChangeOrderNumberText(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, result.ptr);
  for (char& c : text)
    if (c == 'e') c = 'E';
  return text;
}

void EraseChangeOrderTag(std::string& text, const std::string& tag) {
  for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at)) text.erase(at, tag.size());
}

bool ChangeOrderWholeNumber(const std::string& text, int32_t& value) {
  if (text.empty()) return false;
  size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
  if (i == text.size()) return false;
  for (size_t j = i; j < text.size(); ++j)
    if (!std::isdigit(static_cast<unsigned char>(text[j]))) return false;
  return platform::TryParseInt32(text, value);
}

}  // namespace

std::string clsAction::Description() const {
  static const char* const kNames[] = {"None", "Ignore", "Move", "Remove", "Rename"};
  std::string text = ActionType >= 0 && ActionType <= 4 ? kNames[ActionType] : "";
  if (ActionType == 2 && (X != 0 || Y != 0))
    text = "Move To " + platform::FormatSingle(gfConvInchesToDisplayUnits(X, 4)) + ", " +
           platform::FormatSingle(gfConvInchesToDisplayUnits(Y, 4));
  if (!Note.empty()) text += ": " + Note;
  return text;
}

std::string clsAction::ActionDef() const {
  return "<AD>" + std::to_string(ActionType) + "|X:" + ChangeOrderNumberText(X) + "|Y:" +
         ChangeOrderNumberText(Y) + "</AD>";
}

bool clsAction::SetActionDef(const std::string& definition) {
  std::string text = definition;
  EraseChangeOrderTag(text, "<AD>");
  EraseChangeOrderTag(text, "</AD>");
  std::vector<std::string> fields(1);
  for (char c : text) {
    if (c == '|')
      fields.emplace_back();
    else
      fields.back() += c;
  }
  int32_t type = 0;
  if (!ChangeOrderWholeNumber(fields[0], type)) return false;
  float x = 0, y = 0;
  for (size_t i = 1; i < fields.size(); ++i) {
    std::string field = fields[i];
    if (field.empty()) continue;
    if (const size_t at = field.find("X:"); at != std::string::npos) {
      field.erase(at, 2);
      x = platform::LeadingSingle(field);
    } else if (const size_t atY = field.find("Y:"); atY != std::string::npos) {
      field.erase(atY, 2);
      y = platform::LeadingSingle(field);
    }
  }
  ActionType = type;
  X = x;
  Y = y;
  return true;
}

bool clsChangeOrder::ActionComplete() const {
  if (!actions_) return false;
  for (const auto& a : *actions_)
    if (a->ActionType != 0) return true;
  return false;
}

std::string clsChangeOrder::Description() const {
  if (!actions_) return "None";
  std::string text;
  for (const auto& a : *actions_) {
    if (!text.empty()) text += "\r\n";
    text += a->Description();
  }
  return text;
}

const std::vector<std::shared_ptr<clsAction>>& clsChangeOrder::Actions() {
  if (!actions_) actions_.emplace();
  return *actions_;
}

clsAction* clsChangeOrder::At(int32_t index) const {
  if (!actions_ || actions_->empty()) return nullptr;
  if (index == 0) return actions_->back().get();
  if (index < 1 || static_cast<size_t>(index) > actions_->size()) return nullptr;
  return (*actions_)[static_cast<size_t>(index - 1)].get();
}

std::string clsChangeOrder::Note(int32_t index) const {
  const clsAction* a = At(index);
  return a ? a->Note : std::string();
}

void clsChangeOrder::psSetActionNote(int32_t index, const std::string& text) {
  if (clsAction* a = At(index)) a->Note = text;
}

std::shared_ptr<clsAction> clsChangeOrder::AddAction(int32_t actionType) {
  if (actionType == 0) return nullptr;
  auto action = std::make_shared<clsAction>();
  action->ActionType = actionType;
  if (actionType == 1) ClearActions();  // an Ignore replaces every earlier action
  if (!actions_) actions_.emplace();
  actions_->push_back(action);
  CurrentSession().SetProjectChanged(true);
  return action;
}

std::string clsChangeOrder::ChangeOrderDef() const {
  std::string text;
  if (actions_)
    for (const auto& a : *actions_) text += a->ActionDef();
  return text;
}

void clsChangeOrder::SetChangeOrderDef(const std::string& text) {
  if (text.empty()) return;
  ClearActions();
  actions_.emplace();
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find("</AD>", start);
    const std::string chunk = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    start = end == std::string::npos ? text.size() : end + 5;
    if (chunk.empty()) continue;
    auto action = std::make_shared<clsAction>();
    if (action->SetActionDef(chunk)) actions_->push_back(action);
  }
}

}  // namespace qx
