// The X-ray programmer's files when they do not open: "Print Selected", "Print All" and File > Save
// of the substitution file say "Error opening file: " and the reason; the substitution save keeps
// the setting, the table and the changed flag, and the close prompt after an edit is titled with
// the program's title.
#include <QAction>
#include <QPushButton>
#include <QTabBar>

#include <filesystem>
#include <string>

#include "app/base/program_state.h"
#include "app/base/rule_tables.h"
#include "app/base/session.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/testers/qt/corvane5dx_window.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "platform/ui/messages.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using Corvane5DXOpenFailuresTest = ShellTest;

TEST_F(Corvane5DXOpenFailuresTest, SaveOntoAFileThatDoesNotOpen) {
  const std::string kept = WriteFile("kept.csf", "<NDFCharSubs>\r\n</NDFCharSubs>\r\n");
  settings->SaveSetting("Quorvex", "Settings", "NDFCharSubs", kept);
  MainForm w;
  Program().tables.currentTesterKey = "C5DX|";
  w.MainBars().EntryAction("mnuTesters(0)")->trigger();
  auto* window = w.findChild<Corvane5DXWindow*>("frmCorvane5DX");
  ASSERT_NE(window, nullptr);
  window->ShowTab("CharSub");
  messages->QueueText("PLUS");
  window->EditCharSub(0);
  ASSERT_TRUE(window->CharSubsChanged());
  // A plain file where the folder should be: the file cannot be made.
  const std::string plain = WriteFile("plain", "x");
  window->askSavePath = [&](const std::string&, const std::string&) { return plain + "/subs.csf"; };
  messages->ClearShown();
  window->findChild<QAction*>("mnuFile1")->trigger();
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Last().text.rfind("Error opening file: ", 0), 0u) << messages->Last().text;
  EXPECT_GT(messages->Last().text.size(), std::string("Error opening file: ").size());
  EXPECT_FALSE(std::filesystem::exists(plain + "/subs.csf"));
  EXPECT_EQ(settings->GetSetting("Quorvex", "Settings", "NDFCharSubs", ""), kept);
  EXPECT_TRUE(window->CharSubsChanged());
  EXPECT_EQ(Program().tables.rules.gCharacterSubstitutions[1].substitute, "PLUS");

  // Closing asks under the program's title; Yes with the file failing again closes the window.
  messages->ClearShown();
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window->close();
  ASSERT_EQ(messages->Shown().size(), 2u);
  EXPECT_EQ(messages->Shown()[0].text, "The NDF Character Substitution Table has changed. Save Changes?");
  EXPECT_EQ(messages->Shown()[0].title, kProgramTitle);
  EXPECT_EQ(messages->Shown()[1].text.rfind("Error opening file: ", 0), 0u);
  EXPECT_EQ(ReadFile(kept), "<NDFCharSubs>\r\n</NDFCharSubs>\r\n");
}

TEST_F(Corvane5DXOpenFailuresTest, PrintOntoFilesThatDoNotOpen) {
  auto product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("B1");
  board->SetName("B1");
  product->CircuitBoards().SetName("PANEL");
  MainForm w;
  CurrentSession().SetCurrentProduct(product);
  CurrentSession().SetCurrentBoard(board);
  Program().tables.currentTesterKey = "C5DX|";
  w.MainBars().EntryAction("mnuTesters(0)")->trigger();
  auto* window = w.findChild<Corvane5DXWindow*>("frmCorvane5DX");
  ASSERT_NE(window, nullptr);
  // "Print Selected" into a folder that is not there.
  const std::string missing = (dir / "missing" / "panel.ndf").string();
  window->askSavePath = [&](const std::string&, const std::string&) { return missing; };
  messages->ClearShown();
  window->findChild<QPushButton*>("cmdPrint0")->click();
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Last().text.rfind("Error opening file: ", 0), 0u) << messages->Last().text;
  EXPECT_NE(messages->Last().text.find(missing), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
  // "Print All" where a plain file stands for the project folder: no file opens. Each is named
  // as it is skipped, in the order written, and the closing message says none was written.
  const std::string plain = WriteFile("out/1NJXIM47", "x");
  window->askSavePath = [&](const std::string&, const std::string&) { return (dir / "out" / "abc").string(); };
  messages->ClearShown();
  messages->QueueAnswer(platform::MsgBoxResult::Yes);  // the project folder exists
  window->findChild<QPushButton*>("cmdPrint1")->click();
  const auto& shown = messages->Shown();
  ASSERT_EQ(shown.size(), 12u);
  const char* files[] = {"DIR_ID.DAT", "landpat.ndf", "padgeom.ndf", "panel.ndf", "DIR_ID.DAT",
                         "board.ndf",  "componen.ndf", "DIR_ID.DAT", "board.ndf", "componen.ndf"};
  for (size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(shown[i + 1].text.rfind("Error opening file: ", 0), 0u) << shown[i + 1].text;
    EXPECT_NE(shown[i + 1].text.find(files[i]), std::string::npos) << shown[i + 1].text;
  }
  EXPECT_EQ(messages->Last().text, "No NDF file could be written in folder 1NJXIM47.");
  EXPECT_EQ(ReadFile(plain), "x");
  window->close();
}

}  // namespace
}  // namespace qx::test
