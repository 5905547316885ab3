#pragma once
// Two panes of the main window's explorer: the project settings list (lsvSettings: the files and
// choices in force, red while changed; a click opens the row's window or menu) and the project
// notes (rtbNotes with its count bar sbNoteCount) over ProjectNotes().
#include <functional>
#include <memory>
#include <string>

#include <QStatusBar>
#include <QTextEdit>
#include <QWidget>

#include "app/base/settings_notes.h"
#include "platform/core/signal.h"

class QLabel;
class QMenu;

namespace platform {
class ListView;
class QtListView;
}  // namespace platform

namespace qx {

class FormHost;

class SettingsListPane final : public QWidget, public SettingsListCalls {
 public:
  // settingsMenu runs the File menu's "Settings" entries (0 open, 1 save); fixtureCommand the
  // main window's project commands by File menu index (4: only the refresh after one).
  SettingsListPane(FormHost& host, std::function<void(int)> settingsMenu,
                   std::function<void(int)> fixtureCommand = {}, QWidget* parent = nullptr);
  ~SettingsListPane() override;
  // Shows the files in force again.
  void Refresh();
  platform::ListView& List() { return *list_; }
  // The popup menu last shown (the "Settings" row's), null before any.
  QMenu* LastPopup() const { return popup_; }

  void ShowForm(const std::string& name) override;
  void RunFixtureMenuCommand(int32_t command) override;
  void ShowPopupMenu(const std::string& name) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  FormHost& host_;
  std::function<void(int)> settingsMenu_;
  std::function<void(int)> fixtureCommand_;
  std::unique_ptr<platform::ListView> list_;
  std::unique_ptr<platform::QtListView> view_;
  QMenu* popup_ = nullptr;
  platform::ScopedConnection modelFollower_;
};

// The notes box: the user's typing writes the current note; text the program puts in makes none.
class NotesBox final : public QTextEdit {
 public:
  explicit NotesBox(QWidget* parent = nullptr);
  ~NotesBox() override;
  // Shows the notes pane's text and enabled state.
  void ShowPane();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool showing_ = false;
};

// The notes' count bar: the panels "Count" and "Created".
class NoteCountBar final : public QStatusBar {
 public:
  explicit NoteCountBar(QWidget* parent = nullptr);
  void ShowPane();
  QLabel& Count() { return *count_; }
  QLabel& Created() { return *created_; }

 private:
  QLabel* count_ = nullptr;
  QLabel* created_ = nullptr;
};

// The notes pane's changes shown in the box and the bar (either may be null).
void FollowProjectNotes(NotesBox* box, NoteCountBar* bar);

}  // namespace qx
