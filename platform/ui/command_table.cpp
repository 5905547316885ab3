/*
 * Finds commands by key with a linear scan over the order they were added in. Dispatch checks the
 * command first, then picks its own handler or the default one; the setters share ChangeCommand,
 * which edits the stored command in place.
 */
#include "platform/ui/command_table.h"

namespace platform {

bool CommandTable::Add(Command command) {
  if (command.key.empty() || Find(command.key)) return false;
  // This may move the stored commands, so a pointer from an earlier Find must not be used after an
  // Add.
  commands_.push_back(std::move(command));
  return true;
}

const Command* CommandTable::Find(const std::string& key) const {
  for (const Command& c : commands_)
    if (c.key == key) return &c;
  return nullptr;
}

Command* CommandTable::Find(const std::string& key) {
  for (Command& c : commands_)
    if (c.key == key) return &c;
  return nullptr;
}

// The key need not be in the table yet, so handlers may be set before their commands.
void CommandTable::SetHandler(const std::string& key, Handler handler) {
  for (auto& [k, h] : handlers_) {
    if (k == key) {
      h = std::move(handler);
      return;
    }
  }
  handlers_.emplace_back(key, std::move(handler));
}

bool CommandTable::Dispatch(const std::string& key) const {
  const Command* c = Find(key);
  if (!c || !c->enabled) return false;
  for (const auto& [k, h] : handlers_) {
    // An empty handler is passed over, so setting one sends the command back to the default.
    if (k == key && h) {
      h(key);
      return true;
    }
  }
  if (!defaultHandler_) return false;
  defaultHandler_(key);
  return true;
}

namespace {
template <class Change>
bool ChangeCommand(CommandTable& table, const std::string& key,
                   const std::function<void(const Command&)>& changed, Change change) {
  Command* c = table.Find(key);
  if (!c) return false;
  change(*c);
  // Called after the edit, even when the value stayed the same.
  if (changed) changed(*c);
  return true;
}
}  // namespace

bool CommandTable::SetEnabled(const std::string& key, bool enabled) {
  return ChangeCommand(*this, key, changed_, [&](Command& c) { c.enabled = enabled; });
}

bool CommandTable::SetChecked(const std::string& key, bool checked) {
  return ChangeCommand(*this, key, changed_, [&](Command& c) { c.checked = checked; });
}

bool CommandTable::SetVisible(const std::string& key, bool visible) {
  return ChangeCommand(*this, key, changed_, [&](Command& c) { c.visible = visible; });
}

bool CommandTable::SetCaption(const std::string& key, std::string caption) {
  return ChangeCommand(*this, key, changed_, [&](Command& c) { c.caption = std::move(caption); });
}

}  // namespace platform
