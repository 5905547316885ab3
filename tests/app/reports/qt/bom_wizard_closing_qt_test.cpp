// Closing the import wizard by its close box: the questions asked (only source 1's unsaved data,
// then the parser and the scan function) and what their answers do to the window.
#include <QAction>
#include <QComboBox>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>
#include <string>
#include <vector>

#include "app/analysis/compare_state.h"
#include "app/base/session.h"
#include "app/reports/qt/bom_wizard_window.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using BomWizardClosingTest = ShellTest;

// Looks only among the main window's children, by object name, and skips wizards that are hidden,
// so a closed one still alive is not taken for the open one. Null means no wizard is showing.
BomWizardWindow* BwcShown(QWidget& main) {
  for (QMainWindow* w : main.findChildren<QMainWindow*>("frmBOM"))
    if (auto* typed = dynamic_cast<BomWizardWindow*>(w); typed && typed->isVisible()) return typed;
  return nullptr;
}

// Texts come back in the order they were shown, so the front is the first question asked. Calling
// ClearShown just before the close keeps earlier messages out of the list.
std::vector<std::string> BwcAsked(const platform::ScriptedMessages& messages) {
  std::vector<std::string> asked;
  for (const auto& shown : messages.Shown()) asked.push_back(shown.text);
  return asked;
}

TEST_F(BomWizardClosingTest, UnsavedResultsOfTheCompareSecondSourceAreNotAskedAbout) {
  auto product = CurrentSession().System().Products().Add("PROD", "PROD|");
  std::shared_ptr<qsb::CircuitBoard> boards[2];
  // Both boards get an R1 without a value, so a value on the second board's R1 at the end could
  // only have come from a store.
  for (int i = 0; i < 2; ++i) {
    boards[i] = product->CircuitBoards().Add("B" + std::to_string(i + 1), "");
    boards[i]->Parts()->Add("R1");
  }
  // The compare pair has to be set before the menu entry is triggered: the wizard opens as type 2
  // with the second of these as its board 1.
  gCompareState().CompareCB1 = boards[0];
  gCompareState().CompareCB2 = boards[1];
  MainForm w;
  w.resize(1000, 700);
  w.show();
  QAction* entry = w.MainBars().EntryAction("mnuBoardTools(1)");
  ASSERT_NE(entry, nullptr);
  entry->trigger();
  QPointer<BomWizardWindow> wizard = BwcShown(w);
  ASSERT_NE(wizard, nullptr);
  ASSERT_EQ(wizard->Wizard().WizardType(), 2);
  ASSERT_EQ(wizard->Wizard().CircuitBoard(1), boards[1]);

  // Source 2 run and merged: its results wait for "&Save To CB".
  wizard->findChild<QRadioButton*>("optSource1")->click();
  // The source is chosen before the file is loaded, so that run and merge work on source 1 and
  // leave source 0 saved.
  ASSERT_EQ(wizard->Wizard().Source(), 1);
  wizard->LoadAndShowSource(WriteFile("two.csv", "R1,12K\n"));
  wizard->findChild<QComboBox*>("cmbDelimiter")->setCurrentIndex(2);
  auto& fields = wizard->Wizard().MutableParsers()[1].Fields;
  // Column codes for the line "R1,12K": 1 takes R1 as the part and 3 takes 12K as its value.
  fields[0].FieldCode = 1;
  fields[1].FieldCode = 3;
  wizard->findChild<QPushButton*>("cmdRun")->click();
  wizard->findChild<QPushButton*>("cmdMerge")->click();
  ASSERT_FALSE(wizard->Wizard().Saved(1));
  ASSERT_TRUE(wizard->Wizard().Saved(0));

  messages->ClearShown();
  EXPECT_TRUE(wizard->close());
  EXPECT_TRUE(BwcAsked(*messages).empty());
  EXPECT_TRUE(boards[1]->Parts()->LookUp("R1")->Value().empty());  // nothing was stored
}

TEST_F(BomWizardClosingTest, YesToTheParserQuestionWithItsDialogCancelledStillCloses) {
  auto product = CurrentSession().System().Products().Add("PROD", "PROD|");
  CurrentSession().SetCurrentBoard(product->CircuitBoards().Add("B1", ""));
  MainForm w;
  w.resize(1000, 700);
  w.show();
  QAction* entry = w.MainBars().EntryAction("mnuBoardTools(0)");
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(entry->isEnabled());
  entry->trigger();
  QPointer<BomWizardWindow> wizard = BwcShown(w);
  ASSERT_NE(wizard, nullptr);
  // "&Edit" > "&Parser Fields" > "Add Field" > "Part" over typed columns changes the parser.
  messages->QueuePopup({"Add Field", "Part"});
  messages->QueueText("1");
  messages->QueueText("5");
  QAction* fields = wizard->findChild<QAction*>("EditParser");
  ASSERT_NE(fields, nullptr);
  fields->trigger();
  ASSERT_TRUE(wizard->Wizard().ParserChanged());
  ASSERT_EQ(wizard->Wizard().Parsers()[0].Fields[0].FieldCode, 1);

  messages->ClearShown();
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  messages->QueueCancel();  // the parser's save dialog
  EXPECT_TRUE(wizard->close());
  // Stops the test here when nothing was asked, since front() on an empty vector is undefined.
  ASSERT_FALSE(BwcAsked(*messages).empty());
  EXPECT_EQ(BwcAsked(*messages).front(), "The parser has changed!  Save Now?");
  // Either outcome counts as closed: the window deleted, which clears the QPointer, or merely
  // hidden.
  EXPECT_TRUE(!wizard || !wizard->isVisible());
  EXPECT_EQ(messages->PendingAnswers(), 0u);
}

// Yes to "Parts data has not been saved!  Save Now?" and then No at the store's own question:
// nothing is stored and the window stays open with its results.
TEST_F(BomWizardClosingTest, AStoreStoppedAtItsOwnQuestionKeepsTheWindowOpen) {
  auto product = CurrentSession().System().Products().Add("PROD", "PROD|");
  auto board = product->CircuitBoards().Add("B1", "");
  // R1 starts at 10K against the source's 12K, so the board's value tells whether the store went
  // through.
  for (const char* name : {"R1", "R2"}) {
    auto part = board->Parts()->Add(name);
    part->SetPartType("RES");
    part->SetValue("10K");
  }
  QPointer<BomWizardWindow> wizard = new BomWizardWindow;
  // A close that succeeded would delete the wizard and null the QPointer, which the check after
  // the close relies on.
  wizard->setAttribute(Qt::WA_DeleteOnClose);
  wizard->resize(900, 700);
  wizard->show();
  wizard->SetWizardType(0);
  wizard->SetCircuitBoard(0, board);
  wizard->LoadAndShowSource(WriteFile("one.csv", "R1,12K\n"));
  wizard->findChild<QComboBox*>("cmbDelimiter")->setCurrentIndex(2);
  auto& fields = wizard->Wizard().MutableParsers()[1].Fields;
  fields[0].FieldCode = 1;
  fields[1].FieldCode = 3;
  wizard->findChild<QPushButton*>("cmdRun")->click();
  wizard->findChild<QPushButton*>("cmdMerge")->click();
  ASSERT_FALSE(wizard->Wizard().Saved(0));
  wizard->Wizard().SelectNonPopChoice(2, false);  // the store asks before hiding the BOM's parts

  messages->ClearShown();
  // Answers are used in queue order, so Yes must come before No.
  messages->QueueAnswer(platform::MsgBoxResult::Yes);  // "Save Now?"
  messages->QueueAnswer(platform::MsgBoxResult::No);   // the store's own question
  EXPECT_FALSE(wizard->close());
  const auto asked = BwcAsked(*messages);
  // Exactly two: once the store is refused, the close ends without going on to the parser or scan
  // function questions.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], "Parts data has not been saved!  Save Now?");
  ASSERT_TRUE(wizard);
  EXPECT_TRUE(wizard->isVisible());
  EXPECT_FALSE(wizard->Wizard().Saved(0));
  // The merged 12K is still held in the wizard while the board keeps 10K, so the user can try the
  // save again.
  EXPECT_EQ(wizard->Wizard().BoardParts(0).Items.at(0).Value, "12K");
  EXPECT_EQ(board->Parts()->LookUp("R1")->Value(), "10K");
  // The refused close left the window alive and it has no parent to free it, so the test deletes
  // it.
  delete wizard.data();
}

}  // namespace
}  // namespace qx::test
