#pragma once
// Menus and toolbars built from a command table: one QAction per command, shown in its menu
// and, for toolbar commands, on the toolbar; a choice dispatches the command's key through the
// table. Changes made through the table's setters reach the actions at once; Sync() reads every
// command again (after edits made through Find).
#include <functional>
#include <memory>
#include <string>

class QAction;
class QIcon;
class QMenuBar;
class QToolBar;

namespace platform {

class CommandTable;

class QtCommandBars {
 public:
  using ImageLookup = std::function<QIcon(const std::string& imageKey)>;

  // Fills the menu bar and the toolbar (either may be null) from the table, which must outlive
  // the bars' use.
  QtCommandBars(CommandTable& table, QMenuBar* menuBar, QToolBar* toolBar, ImageLookup images = {});
  ~QtCommandBars();
  QtCommandBars(const QtCommandBars&) = delete;
  QtCommandBars& operator=(const QtCommandBars&) = delete;

  QAction* Action(const std::string& key) const;
  void Sync();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The menus and the toolbar as text, one item a line, for comparing with a checked-in text.
std::string DumpCommandBars(const QMenuBar* menuBar, const QToolBar* toolBar);

}  // namespace platform
