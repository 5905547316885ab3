// The explorer's notes: the toolbar's commands, the counter, typing, a project round trip; and
// the settings list's clicks.
#include "app/base/settings_notes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/base/general_report.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "boardlib/model/system.h"
#include "platform/ui/desktop.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

class NotesPaneTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    CurrentSession().NewModel();
    pane().clock = [] { return 45000.5; };  // 2023-03-15 12:00
  }
  static NotesPane& pane() { return ProjectNotes(); }
  static platform::KeyedCollection<qsb::Note>& notes() { return CurrentSession().System().Notes(); }
  // n notes with the texts "1" .. "n", dated 1 January 2024 + i days; the k-th current.
  void MakeNotes(int n, int k) {
    for (int i = 1; i <= n; ++i) {
      auto note = std::make_shared<qsb::Note>();
      note->SetText(std::to_string(i));
      note->SetDateCreated(45292 + i - 1);
      notes().Add(note);
    }
    Program().window.currentNote = notes().Item(k);
    pane().ShowText(std::to_string(k));
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (int i = 1; i <= notes().Count(); ++i) out.push_back(notes().Item(i)->Text());
    return out;
  }
  std::string Current() {
    return Program().window.currentNote ? Program().window.currentNote->Text() : "(none)";
  }
};

TEST_F(NotesPaneTest, Delete) {
  struct Case {
    int count, current;
    std::vector<std::string> left;
    std::string shown;
  };
  const Case cases[] = {
      {1, 1, {}, "(none)"}, {5, 1, {"2", "3", "4", "5"}, "2"}, {5, 3, {"1", "2", "4", "5"}, "2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.current) + " of " + std::to_string(c.count));
    CurrentSession().System().Notes().Clear();
    MakeNotes(c.count, c.current);
    messages->QueueAnswer(platform::MsgBoxResult::Yes);
    pane().ButtonClick("Delete");
    EXPECT_EQ(messages->Last().text, "Delete current note?");
    EXPECT_EQ(Texts(), c.left);
    EXPECT_EQ(Current(), c.shown);
    EXPECT_EQ(pane().Text(), c.shown == "(none)" ? "" : c.shown);
  }
  EXPECT_EQ(pane().CountPanel(), "2 of 4");
  messages->QueueAnswer(platform::MsgBoxResult::No);
  pane().ButtonClick("Delete");
  EXPECT_EQ(notes().Count(), 4);
  // Deleting the only note leaves no note: emptying the box from code makes none.
  notes().Clear();
  MakeNotes(1, 1);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  pane().ButtonClick("Delete");
  EXPECT_EQ(notes().Count(), 0);
  EXPECT_EQ(pane().CountPanel(), "None");
  EXPECT_EQ(pane().CreatedPanel(), "");
  EXPECT_TRUE(pane().Enabled());
}

TEST_F(NotesPaneTest, NextAndPreviousAtTheEnds) {
  MakeNotes(5, 5);
  const auto beeps = [] { return platform::CurrentDesktop().Beeps(); };
  const auto start = beeps();
  pane().ButtonClick("Next");
  EXPECT_EQ(beeps(), start + 1);
  EXPECT_EQ(Current(), "5");
  pane().ButtonClick("Previous");
  EXPECT_EQ(Current(), "4");
  EXPECT_EQ(pane().Text(), "4");
  EXPECT_EQ(pane().CountPanel(), "4 of 5");
  EXPECT_EQ(pane().CreatedPanel(), "2024-01-04");
  Program().window.currentNote = notes().Item(1);
  pane().ButtonClick("Previous");
  EXPECT_EQ(beeps(), start + 2);
  EXPECT_EQ(Current(), "1");
  // A current note the notes no longer hold counts as none: a beep, never position 0.
  Program().window.currentNote = std::make_shared<qsb::Note>();
  pane().ButtonClick("Previous");
  pane().ButtonClick("Next");
  EXPECT_EQ(beeps(), start + 4);
  pane().ButtonClick("Delete");
  EXPECT_EQ(notes().Count(), 5);
  // One note: neither beeps.
  notes().Clear();
  MakeNotes(1, 1);
  const auto before = beeps();
  pane().ButtonClick("Next");
  pane().ButtonClick("Previous");
  EXPECT_EQ(beeps(), before);
}

TEST_F(NotesPaneTest, AddTypingAndCounter) {
  EXPECT_TRUE(messages->Shown().empty());
  pane().UpdateNoteCount();
  EXPECT_EQ(pane().CountPanel(), "None");
  // A key that changes nothing still marks the project.
  pane().UserKeyDown();
  EXPECT_TRUE(Program().flags.gbDataChanged);
  pane().UserChanged("h");
  ASSERT_EQ(notes().Count(), 1);
  EXPECT_EQ(notes().Item(1)->DateCreated(), 45000.5);
  EXPECT_EQ(pane().CountPanel(), "1 of 1");
  EXPECT_EQ(pane().CreatedPanel(), "2023-03-15");
  pane().UserChanged("hi");
  EXPECT_EQ(notes().Count(), 1);
  EXPECT_EQ(notes().Item(1)->Text(), "hi");
  // Text from code makes no note.
  Program().window.currentNote.reset();
  pane().ShowText("");
  EXPECT_EQ(notes().Count(), 1);
  // Add appends whatever is current.
  Program().window.currentNote = notes().Item(1);
  pane().ButtonClick("Add");
  EXPECT_EQ(notes().Count(), 2);
  EXPECT_EQ(Program().window.currentNote, notes().Item(2));
  EXPECT_EQ(pane().Text(), "");
  EXPECT_EQ(pane().CountPanel(), "2 of 2");
  pane().ButtonClick("Print");
  EXPECT_EQ(frmGeneralPrint().TextBox().Text(), "");
  pane().ButtonClick("Previous");
  pane().ButtonClick("Print");
  EXPECT_EQ(frmGeneralPrint().TextBox().Text(), "hi");
}

TEST_F(NotesPaneTest, NoteSurvivesProjectSaveAndLoad) {
  const std::string text = "line one\rif a < b & c | d\rlast";
  pane().UserChanged(text);
  const std::string path = (dir / "notes.qxf").string();
  CurrentSession().SaveProject(path);
  CurrentSession().NewModel();
  Program().window.currentNote.reset();
  ASSERT_TRUE(CurrentSession().Open(path)) << CurrentSession().LastFailure();
  ASSERT_EQ(notes().Count(), 1);
  EXPECT_EQ(notes().Item(1)->Text(), text);
  EXPECT_EQ(notes().Item(1)->DateCreated(), 45000.5);
}

struct RecordingCalls final : SettingsListCalls {
  std::vector<std::string> calls;
  void ShowForm(const std::string& name) override { calls.push_back("form " + name); }
  void RunFixtureMenuCommand(int32_t c) override { calls.push_back("fixture " + std::to_string(c)); }
  void ShowPopupMenu(const std::string& name) override { calls.push_back("menu " + name); }
};

TEST_F(NotesPaneTest, SettingsListClicksByKey) {
  const std::pair<const char*, const char*> cases[] = {{"Tester", "form frmProjectTrack"},
                                                       {"TestPlan", "form frmProjectTrack"},
                                                       {"Fixture", "fixture 4"},
                                                       {"FixtureSize", ""},
                                                       {"Settings", "menu mnuSettingsFile"},
                                                       {"DFT", "form frmDFTSettings"},
                                                       {"ProbeTips", "form frmTipTypes"},
                                                       {"ProbeDef", "form frmProbeDefs"},
                                                       {"Macro", "menu ProbeMacroFileMenu"},
                                                       {"DrillDef", "form frmDrillDef"},
                                                       {"Project", ""},
                                                       {"tester", ""}};
  for (const auto& [key, want] : cases) {
    RecordingCalls calls;
    lsvSettings_ItemClick(calls, key);
    EXPECT_EQ(calls.calls,
              std::string(want).empty() ? std::vector<std::string>{} : std::vector<std::string>{want})
        << key;
  }
}

}  // namespace
}  // namespace qx::test
