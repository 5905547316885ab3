#include "platform/ui/command_table.h"

namespace platform {

bool CommandTable::Add(Command command) {
  if (command.key.empty() || Find(command.key)) return false;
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
    if (k == key && h) {
      h(key);
      return true;
    }
  }
  if (!defaultHandler_) return false;
  defaultHandler_(key);
  return true;
}

}  // namespace platform
