#pragma once
// Commands of the program's menus, toolbars and button menus, kept as data: a window builds its
// menu bar and toolbars from a table and hands every choice back by key, so the logic behind a
// command is tested without a window.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct Command {
  std::string key{};      // unique in its table; what a choice dispatches
  std::string caption{};  // "&Open Project..." ("&" marks the access key); "-" is a separator
  std::string tooltip{};
  std::string shortcut{};  // "Ctrl+O", "F5", "" for none
  std::string image{};     // image key of the toolbar button, "" for none
  std::string parent{};    // key of the menu that holds it; "" for a top-level menu
  bool checkable = false;
  bool checked = false;
  bool enabled = true;
  bool visible = true;
  bool onToolbar = false;  // also shown as a toolbar button
};

// An ordered table of commands with dispatch by key.
class CommandTable {
 public:
  using Handler = std::function<void(const std::string& key)>;

  // Adds a command; false (and nothing added) when its key is empty or already in the table.
  bool Add(Command command);
  const Command* Find(const std::string& key) const;
  Command* Find(const std::string& key);
  const std::vector<Command>& Commands() const { return commands_; }
  std::size_t Count() const { return commands_.size(); }

  // Sets what runs when a command is chosen; a command without a handler of its own goes to the
  // table's default handler.
  void SetHandler(const std::string& key, Handler handler);
  void SetDefaultHandler(Handler handler) { defaultHandler_ = std::move(handler); }
  // Runs the command's handler; false when the key is unknown, disabled or has no handler.
  bool Dispatch(const std::string& key) const;

  // Change a command and tell the menus and toolbars that show it; false for an unknown key.
  bool SetEnabled(const std::string& key, bool enabled);
  bool SetChecked(const std::string& key, bool checked);
  bool SetVisible(const std::string& key, bool visible);
  bool SetCaption(const std::string& key, std::string caption);
  // Told of every change made through the setters above (one listener: the window's bars).
  void SetChangeHandler(std::function<void(const Command&)> handler) { changed_ = std::move(handler); }

 private:
  std::vector<Command> commands_;
  std::vector<std::pair<std::string, Handler>> handlers_;
  Handler defaultHandler_;
  std::function<void(const Command&)> changed_;
};

}  // namespace platform
