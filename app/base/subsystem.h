#pragma once
// A part of the program that plugs into the shell: it names its panes, adds its commands, loads
// and saves its settings, owns the files the close asks about and follows the model through the
// session's signals. The shell knows subsystems only through this interface and the registry.
#include <string>
#include <vector>

namespace platform {
class CommandTable;
}

namespace qx {

class Session;
struct SavedFile;

// Where a pane sits in the main window.
enum class PanePlace { Explorer, Current };

// A pane of the main window: the window shows the widget made for its key (a placeholder that
// says so when the subsystem has no window yet).
struct PaneSpec {
  std::string key;      // object name of the pane, unique in the window
  std::string caption;  // what the pane shows as its title
  PanePlace place = PanePlace::Explorer;
};

class Subsystem {
 public:
  virtual ~Subsystem() = default;

  virtual std::string Name() const = 0;
  // Joins the program: connect the model watchers to the session's signals here. Called once,
  // when the subsystem is added to the registry.
  virtual void Attach(Session& session) { (void)session; }
  virtual std::vector<PaneSpec> Panes() const { return {}; }
  // Adds the subsystem's menu and toolbar commands (keys unique in the program) with their
  // handlers.
  virtual void AddCommands(platform::CommandTable& table) { (void)table; }
  // The main window loaded / the program is closing for good: read and keep the settings.
  virtual void LoadSettings() {}
  virtual void SaveSettings() {}
  // The files the close asks about, in their order.
  virtual std::vector<SavedFile*> Files() { return {}; }
  // The close asks: each file of Files() in order. False (a Cancel, a failed save) keeps the
  // program running and asks no further subsystem.
  virtual bool QueryClose();
  // Every subsystem agreed to the close: files written without asking.
  virtual void Closing() {}
};

}  // namespace qx
