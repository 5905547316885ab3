#pragma once
// The explorer's notes and settings panes. The notes box shows the current note
// (Program().window.currentNote) of the System's Notes; typing into it writes the note, and the
// first character typed into a project without a current note makes one. Text put into the box
// by the program (a project load, a deletion, a new note) makes no note. The notes toolbar adds,
// deletes, steps through and prints notes. The settings list acts on a click by its row's key.
// The window mirrors NotesPane's text, enabled state and status panels (changed()).
#include <cstdint>
#include <functional>
#include <string>

namespace qx {

class NotesPane {
 public:
  // The box's text, enabled state and the status bar's "Count" and "Created" panels.
  const std::string& Text() const { return text_; }
  bool Enabled() const { return enabled_; }
  const std::string& CountPanel() const { return count_; }
  const std::string& CreatedPanel() const { return created_; }

  // The program puts a text into the box: no note is made or changed.
  void ShowText(std::string text);
  // A key pressed in the box: the project has changed (before the text changes).
  void UserKeyDown();
  // The user changed the box's text.
  void UserChanged(std::string text);
  // The counter ("2 of 5") and the current note's date; "None" and no date for no notes.
  void UpdateNoteCount();

  // A note is current and among the project's notes (a note the notes no longer hold counts as
  // none).
  bool HasCurrentNote() const;

  // The notes toolbar tbExplorer(2) by button key: "Add", "Delete", "Previous", "Next", "Print".
  // Every command ends with UpdateNoteCount.
  void ButtonClick(const std::string& key);

  // Tells the window to show the pane's state again.
  std::function<void()> changed;
  // The present date and time as days since 30 December 1899; the local clock when unset.
  std::function<double()> clock;

 private:
  void Show(std::string text);
  void NewNote(std::string text);
  double Now() const;
  std::string text_, count_, created_;
  bool enabled_ = true;
};

// The main window's notes pane (made on first use, part of the program's state).
NotesPane& ProjectNotes();
// The main window's UpdateNoteCount.
void gsUpdateNoteCount();

// The present local date and time as days since 30 December 1899.
double gfNowAsDate();

// What a click in the settings list opens. Nothing by default; RunFixtureMenuCommand(4)
// refreshes the settings list.
class SettingsListCalls {
 public:
  virtual ~SettingsListCalls() = default;
  // A window by its name ("frmProjectTrack", "frmDFTSettings", "frmTipTypes", "frmProbeDefs",
  // "frmDrillDef"), beside the main window.
  virtual void ShowForm(const std::string& /*name*/) {}
  virtual void RunFixtureMenuCommand(int32_t command);
  // A menu as a popup ("mnuSettingsFile", "ProbeMacroFileMenu").
  virtual void ShowPopupMenu(const std::string& /*name*/) {}
};

// lsvSettings' ItemClick by the row's key (exact).
void lsvSettings_ItemClick(SettingsListCalls& calls, const std::string& key);

}  // namespace qx
