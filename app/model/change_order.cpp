// A compared item's revision actions and their stored text.
#include "app/model/change_order.h"

#include "platform/core/conversions.h"

namespace qx {

namespace {

std::string EscapeChangeNote(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '%')
      out += "%25";
    else if (c == ';')
      out += "%3B";
    else if (c == ',')
      out += "%2C";
    else
      out += c;
  }
  return out;
}

std::string UnescapeChangeNote(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const std::string code = text.substr(i + 1, 2);
      if (code == "25" || code == "3B" || code == "2C") {
        out += code == "25" ? '%' : code == "3B" ? ';' : ',';
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::vector<std::string> SplitChangeText(const std::string& text, char at) {
  std::vector<std::string> pieces(1);
  for (char c : text) {
    if (c == at)
      pieces.emplace_back();
    else
      pieces.back() += c;
  }
  return pieces;
}

}  // namespace

std::string clsAction::Description() const {
  static const char* const kNames[] = {"None", "Ignore", "Move", "Remove", "Rename"};
  return ActionType >= 0 && ActionType <= 4 ? kNames[ActionType] : "";
}

bool clsChangeOrder::ActionComplete() const {
  for (const clsAction& a : actions_)
    if (a.ActionType != 0) return true;
  return false;
}

std::string clsChangeOrder::Description() const {
  if (actions_.empty()) return "None";
  std::string text;
  for (const clsAction& a : actions_) text += (text.empty() ? "" : ", ") + a.Description();
  return text;
}

const clsAction* clsChangeOrder::At(int32_t index) const {
  if (actions_.empty()) return nullptr;
  if (index == 0) return &actions_.back();
  if (index < 1 || static_cast<size_t>(index) > actions_.size()) return nullptr;
  return &actions_[static_cast<size_t>(index - 1)];
}

std::string clsChangeOrder::Note(int32_t index) const {
  const clsAction* a = At(index);
  return a ? a->Note : std::string();
}

void clsChangeOrder::psSetActionNote(int32_t index, const std::string& text) {
  if (At(index)) actions_[index == 0 ? actions_.size() - 1 : static_cast<size_t>(index - 1)].Note = text;
}

void clsChangeOrder::AddAction(int32_t actionType) {
  clsAction a;
  a.ActionType = actionType;
  actions_.push_back(a);
}

std::string clsChangeOrder::ChangeOrderDef() const {
  std::string text;
  for (const clsAction& a : actions_) {
    if (!text.empty()) text += ';';
    text += std::to_string(a.ActionType) + "," + EscapeChangeNote(a.Note);
  }
  return text;
}

void clsChangeOrder::SetChangeOrderDef(const std::string& text) {
  actions_.clear();
  if (text.empty()) return;
  for (const std::string& item : SplitChangeText(text, ';')) {
    const std::vector<std::string> fields = SplitChangeText(item, ',');
    int32_t type = 0;
    if (!platform::TryParseInt32(fields[0], type)) continue;
    clsAction a;
    a.ActionType = type;
    if (fields.size() > 1) a.Note = UnescapeChangeNote(fields[1]);
    actions_.push_back(a);
  }
}

}  // namespace qx
