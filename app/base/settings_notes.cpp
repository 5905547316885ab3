/*
 * Keeps the notes box, its status panels and the session's notes in step, and turns a click in the
 * settings list into a window, a menu or a refresh. The pane itself holds only what is displayed:
 * the current note sits in Program().window and the notes in the current session, and both are
 * looked up afresh on a call. Typing and the toolbar change the notes first; the panels are then
 * rebuilt from them and the window is told through changed.
 */
#include "app/base/settings_notes.h"

#include <chrono>
#include <ctime>
#include <memory>

#include "app/base/general_report.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "boardlib/model/system.h"
#include "platform/core/conversions.h"
#include "platform/ui/desktop.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

using NoteList = platform::KeyedCollection<qsb::Note>;

NoteList& Notes() { return CurrentSession().System().Notes(); }

// The current note's 1-based position in the notes; 0 when there is none or it is not among them.
int32_t CurrentPosition() {
  const auto& current = Program().window.currentNote;
  if (!current) return 0;
  NoteList& notes = Notes();
  // Notes are matched by identity, not by text, so two notes with the same wording keep separate
  // positions.
  for (int32_t i = 1; i <= notes.Count(); ++i)
    if (notes.Item(i) == current) return i;
  return 0;
}

void Beep() { platform::CurrentDesktop().Beep(); }

}  // namespace

double gfNowAsDate() {
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&t, &local);
  // Days from 30 December 1899 to the civil date (days-from-civil), then the time of day.
  int y = local.tm_year + 1900;
  const int m = local.tm_mon + 1, d = local.tm_mday;
  // The year is counted from March, which puts the leap day at its end; January and February
  // therefore belong to the year before.
  y -= m <= 2;
  // Subtracting 399 first makes the division round down for negative years too, which keeps yoe
  // within 0 to 399.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  // Day of the March-based year: 1 March gives 0 and 1 January gives (153 * 10 + 2) / 5 + 1 - 1 =
  // 306.
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years hold 146097 days, and 719468 moves the origin to 1 January 1970. That date has era 4
  // and doe 135080: 584388 + 135080 - 719468 = 0.
  const double unixDays = era * 146097.0 + doe - 719468.0;
  // 25569 days lie between 30 December 1899 and 1 January 1970, so noon on the latter gives
  // 25569.5.
  return unixDays + 25569.0 + (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) / 86400.0;
}

double NotesPane::Now() const { return clock ? clock() : gfNowAsDate(); }

void NotesPane::Show(std::string text) {
  // The text is stored before the callback runs, because the window reads it back through Text().
  text_ = std::move(text);
  if (changed) changed();
}

void NotesPane::ShowText(std::string text) { Show(std::move(text)); }

void NotesPane::UserKeyDown() { Program().flags.gbDataChanged = true; }

void NotesPane::NewNote(std::string text) {
  auto note = std::make_shared<qsb::Note>();
  note->SetText(std::move(text));
  note->SetDateCreated(Now());
  Notes().Add(note);
  Program().window.currentNote = note;
}

void NotesPane::UserChanged(std::string text) {
  // A paste or a drop changes the text without a key press: a change marks the project too, so
  // the close asks before the edit is lost.
  if (text != text_) Program().flags.gbDataChanged = true;
  text_ = std::move(text);
  // A current note that the notes no longer hold counts as none: text written into it would be
  // saved nowhere.
  if (CurrentPosition() == 0) {
    // NewNote takes its argument by value, so text_ is copied and the box keeps its text.
    NewNote(text_);
    // The counter and date are rebuilt only when a note is added; editing the current note changes
    // neither.
    UpdateNoteCount();
  } else {
    Program().window.currentNote->SetText(text_);
  }
}

// With notes present but none of them current, neither branch runs and the panels keep their last
// values.
void NotesPane::UpdateNoteCount() {
  NoteList& notes = Notes();
  if (notes.Count() == 0) {
    count_ = "None";
    created_.clear();
    text_.clear();
    enabled_ = true;
  } else if (const int32_t i = CurrentPosition(); i > 0) {
    count_ = platform::FormatInt(i) + " of " + platform::FormatInt(notes.Count());
    // Keeps at most the first ten characters; a shorter text passes through whole.
    created_ = qsb::gfFormatNoteDate(notes.Item(i)->DateCreated()).substr(0, 10);
  }
  if (changed) changed();
}

void NotesPane::ButtonClick(const std::string& key) {
  MainWindowValues& w = Program().window;
  NoteList& notes = Notes();
  // Taken before any command changes the notes, so it is the old position throughout.
  const int32_t i = CurrentPosition();
  if (key == "Add") {
    auto note = std::make_shared<qsb::Note>();
    note->SetDateCreated(Now());
    notes.Add(note);
    w.currentNote = note;
    Show({});
  } else if (key == "Delete") {
    if (i > 0 && platform::MsgBox("Delete current note?", platform::MsgBoxStyle::YesNo) ==
                     platform::MsgBoxResult::Yes) {
      if (i == 1 && notes.Count() < 2) {
        w.currentNote.reset();
        Show({});
      } else {
        // The neighbour is picked by its position before the removal: deleting 1 of 3 selects item
        // 2, deleting 3 of 3 also selects item 2.
        w.currentNote = notes.Item(i == 1 ? 2 : i - 1);
        Show(w.currentNote->Text());
      }
      // Removal comes last because i and the neighbour's position both count the note being
      // deleted.
      notes.Remove(i);
    }
  } else if (key == "Next" || key == "Previous") {
    if (i == 0) {
      Beep();
    } else if (notes.Count() > 1) {
      // There is no wrap-around: a step past either end beeps and keeps the current note. With a
      // single note the buttons stay silent.
      const int32_t to = key == "Next" ? i + 1 : i - 1;
      if (to < 1 || to > notes.Count()) {
        Beep();
      } else {
        w.currentNote = notes.Item(to);
        Show(w.currentNote->Text());
      }
    }
  } else if (key == "Print") {
    if (i > 0) frmGeneralPrint().TextBox().SetText(w.currentNote->Text());
  }
  UpdateNoteCount();
}

bool NotesPane::HasCurrentNote() const { return CurrentPosition() > 0; }

// The pane belongs to the window state, so fetch it for each use; a kept reference can outlive the
// pane once that state is reset.
NotesPane& ProjectNotes() {
  auto& pane = Program().window.notesPane;
  if (!pane) pane = std::make_shared<NotesPane>();
  return *pane;
}

void gsUpdateNoteCount() { ProjectNotes().UpdateNoteCount(); }

void SettingsListCalls::RunFixtureMenuCommand(int32_t command) {
  if (command == 4) MainWindow().RefreshSettingsList();
}

// An unknown key does nothing. The actions go through the virtual calls, so a derived class
// decides what opens.
void lsvSettings_ItemClick(SettingsListCalls& calls, const std::string& key) {
  if (key == "Tester" || key == "TestPlan") {
    calls.ShowForm("frmProjectTrack");
  } else if (key == "Fixture") {
    calls.RunFixtureMenuCommand(4);
  } else if (key == "Settings") {
    calls.ShowPopupMenu("mnuSettingsFile");
  } else if (key == "DFT") {
    calls.ShowForm("frmDFTSettings");
  } else if (key == "ProbeTips") {
    calls.ShowForm("frmTipTypes");
  } else if (key == "ProbeDef") {
    calls.ShowForm("frmProbeDefs");
  } else if (key == "Macro") {
    calls.ShowPopupMenu("ProbeMacroFileMenu");
  } else if (key == "DrillDef") {
    calls.ShowForm("frmDrillDef");
  }
}

}  // namespace qx
