#pragma once
// The program-wide values of the main window that other windows read or set: the view-port
// rectangle, the arrangement of the board views, the add-circuit-board dialog's flag, the update
// download's time-out flag and the drill definitions file in force. Part of the program's state
// object (`Program().window`).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/base/shell_owner_calls.h"

namespace platform {
class TreeView;
}
namespace qsb {
class Note;
}

namespace qx {

class ProjectTreeCalls;
class TreeClickCalls;
class NotesPane;

struct MainWindowValues {
  // The view-port rectangle in twips of the main window's inner area (written by
  // SetViewPortSizes).
  float gsngViewPortLeft = 0, gsngViewPortTop = 0, gsngViewPortWidth = 0, gsngViewPortHeight = 0;
  // Two board views one above the other; the schematic in place of the second view.
  bool gbSplitView = false;
  bool gbSchematicView = false;
  // The name of the window the main window tiled last over its lower part (TileForm); a tiled
  // window that unloads empties it when it holds its own name.
  std::string gTiledFormName;
  // True while the add-circuit-board dialog is loaded: the sideways splitters ignore the mouse.
  bool gbAddBoardOpen = false;
  // Set by the general-purpose timer while the update check waits for its download.
  bool gbDownloadTimedOut = false;

  // ---- Keys (main_keys) ----
  // The Shift bits of the last key press, 0 once the key is released.
  int32_t heldShift = 0;
  // The key code the last completed key press left (0 when a handler consumed it).
  int32_t lastKeyCode = 0;
  // True while a numeric text box of the placement panel has the focus.
  bool textBoxFocus = false;
  // The design centre's panel: 1 coverage, 2 fixture plates, 3 bead design, 4 revisions, 5 DFT.
  int32_t designViewMode = 0;
  // True while beads are being placed (the bead editor's run).
  bool beadPlacing = false;

  // ---- Project trees (main_tree_events) ----
  // tvProject(0..9) and tvTemplate, made by InitTreeViews; null before.
  std::array<std::shared_ptr<platform::TreeView>, 10> tvProject{};
  std::shared_ptr<platform::TreeView> tvTemplate;
  // What the tree events hand to the project tree; null: nothing.
  std::shared_ptr<ProjectTreeCalls> treeCalls;
  // What the project tree's clicks ask of the main window (TreeClicks()); null: the defaults.
  std::shared_ptr<TreeClickCalls> treeClickCalls;
  // Rebuilds the project trees (MainWindowServices::RebuildProjectTree); set by the project tree.
  std::function<void()> rebuildProjectTree;
  // The button of the last mouse press or release in a tree (1 left, 2 right).
  int32_t lastMouseButton = 1;
  // The project tree last pressed or released with the mouse (-1 none); SetCurrentNet resets it.
  int32_t gTreeClickSource = -1;
  // The tree that has the keyboard focus (-1 none).
  int32_t activeTree = -1;
  // True while a node click is handled: making an item current selects no node then.
  bool treeClick = false;
  // True while two revisions are set up side by side: tree events start no redraw.
  bool splitChange = false;
  // The current-item toolbar's "ListScipped" button pressed.
  bool listSkipped = false;
  // The compare list filter of the revision toolbar's "ListRecords" items: 0 all records,
  // 1 action required, 2 action complete; the probe reports list by it.
  int32_t listFilter = 0;

  // ---- Notes (settings_notes) ----
  std::shared_ptr<qsb::Note> currentNote;
  // The notes box and its status bar, made on first use (ProjectNotes).
  std::shared_ptr<NotesPane> notesPane;

  // ---- Display refresh (display_refresh) ----
  // The nudge step of the design panels, inches.
  float nudgeStep = 0.01f;

  // ---- Help (help_tips) ----
  // Opens a local document in the desktop's viewer (set by the window); unset: none can be.
  std::function<bool(const std::string&)> openLocalFile;

  // What the shell's interfaces hand on to the subsystems that own the work.
  ShellOwnerCalls owners;
};

// The split-change flag held up while the split or overlay view of two revisions is being set: a
// tree event that comes in meanwhile (a long redraw lets events through) starts no redraw of its
// own. Put back as it was, so that a nested change keeps it up for the outer one.
class SplitChangeScope {
 public:
  explicit SplitChangeScope(MainWindowValues& window) : flag_(window.splitChange), was_(flag_) { flag_ = true; }
  ~SplitChangeScope() { flag_ = was_; }
  SplitChangeScope(const SplitChangeScope&) = delete;
  SplitChangeScope& operator=(const SplitChangeScope&) = delete;

 private:
  bool& flag_;
  bool was_;
};

}  // namespace qx
