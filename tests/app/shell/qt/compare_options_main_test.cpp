// The Compare Options window opened from the revision page's "Revision Options", offscreen:
// the defaults, the switches acting at once, the threshold checks, the match filter grid with field
// changes, 3070 resets, adding and deleting items, colour picks, OK and the close question.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "app/analysis/compare_lists.h"
#include "app/analysis/qt/compare_options_window.h"
#include "app/base/program_state.h"
#include "app/base/settings_subsystem.h"
#include "app/model/compare_records.h"
#include "app/shell/main_toolbars.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "tests/app/shell/qt/compare_options_opener.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;

class CompareOptionsMainTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    window = std::make_unique<MainForm>();
    window->show();
    Program().tables.gDisplayUnits = 0;
  }
  void TearDown() override {
    window.reset();
    ShellTest::TearDown();
  }
  CompareOptionsWindow* Open() { return OpenCompareOptions(*window); }
  std::unique_ptr<MainForm> window;
};

TEST_F(CompareOptionsMainTest, DefaultsAndSwitchesActingAtOnce) {
  CompareOptionsWindow* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle().toStdString(), "Compare Options");
  EXPECT_FALSE(w->Box(0, 0).isChecked());
  EXPECT_TRUE(w->Box(0, 1).isChecked());
  EXPECT_FALSE(w->Box(1, 0).isChecked());
  EXPECT_TRUE(w->Box(1, 1).isChecked());
  EXPECT_EQ(w->PadSizeBox().text().toStdString(), "0.024");
  EXPECT_EQ(w->PadShiftBox().text().toStdString(), "0.003");
  // The settled colours: red, light blue (FF8000) and blue.
  EXPECT_EQ(w->Form().Color(0), 255);
  EXPECT_EQ(w->Form().Color(1), 16744448);
  EXPECT_EQ(w->Form().Color(2), 16711680);
  ASSERT_EQ(w->Fields().count(), 5);
  EXPECT_EQ(w->Fields().item(4)->text().toStdString(), "Device");
  EXPECT_EQ(w->Grid().rowCount(), 1);
  // Include No Connect Nets off, Cancel, open again: still off, the selection 0.
  w->Box(0, 1).click();
  w->Box(1, 1).click();
  EXPECT_EQ(ProgramSettingsData()->netConnectMatch, 0);
  EXPECT_TRUE(gIncludeSinglePinParts());
  w->findChild<QPushButton*>("cmdCancel")->click();
  EXPECT_FALSE(w->isVisible());
  w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->Box(0, 1).isChecked());
  EXPECT_FALSE(w->Box(1, 1).isChecked());
  gIncludeSinglePinParts() = false;
  ProgramSettingsData()->netConnectMatch = 6;
  w->close();
}

// The threshold boxes and their captions follow the display units: at opening, and again
// through RefreshDisplay after the units changed.
TEST_F(CompareOptionsMainTest, RefreshDisplayShowsTheThresholdsInTheDisplayUnits) {
  CompareOptionsWindow* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->PadSizeCaption().text().toStdString(), "Minimum Probed Pad Size (In)");
  EXPECT_EQ(w->PadShiftCaption().text().toStdString(), "Pad Shifts Greater Than.. (In)");
  Program().tables.gDisplayUnits = 3;
  w->RefreshDisplay();
  EXPECT_EQ(w->PadSizeBox().text().toStdString(), "0.6096");
  EXPECT_EQ(w->PadShiftBox().text().toStdString(), "0.0762");
  EXPECT_EQ(w->PadSizeCaption().text().toStdString(), "Minimum Probed Pad Size (mm)");
  EXPECT_EQ(w->PadShiftCaption().text().toStdString(), "Pad Shifts Greater Than.. (mm)");
  EXPECT_FALSE(w->Form().Changed());
  Program().tables.gDisplayUnits = 0;
  w->close();
}

// A pad shift of 0 in force (from a settings or rules file, before any compare ran) is the value
// the window shows and OK keeps; the compare's own shift test takes 0.003 for it.
TEST_F(CompareOptionsMainTest, APadShiftOfZeroIsShownAndKeptAsItIs) {
  const float kept = gMinPadShift();
  gMinPadShift() = 0;
  CompareOptionsWindow* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Form().PadShift(), 0.0f);
  EXPECT_EQ(w->PadShiftBox().text().toStdString(), "0");
  w->findChild<QPushButton*>("cmdOK")->click();
  EXPECT_EQ(gMinPadShift(), 0.0f);
  EXPECT_FALSE(gfPadShifted(0, 0, 0.0025f, 0));
  EXPECT_TRUE(gfPadShifted(0, 0, 0.004f, 0));
  gMinPadShift() = kept;
}

TEST_F(CompareOptionsMainTest, ThresholdsColoursAndTheCloseQuestion) {
  CompareOptionsWindow* w = Open();
  ASSERT_NE(w, nullptr);
  const float sizeBefore = gMinPadSize();
  w->PadShiftBox().setText("0.2");
  w->LeaveThreshold(false);
  EXPECT_EQ(messages->Last().text, "Enter a value from 0.0001 to 0.1!");
  EXPECT_EQ(w->PadShiftBox().text().toStdString(), "0.003");
  w->PadShiftBox().setText("wide");
  w->LeaveThreshold(false);
  EXPECT_EQ(messages->Last().text, "'wide' is not a valid value!");
  EXPECT_FALSE(w->Form().Changed());
  // A colour pick marks the window changed and leaves the thresholds alone.
  messages->QueueColor(65280);
  w->Swatch(2).click();
  EXPECT_EQ(w->Form().Color(2), 65280);
  EXPECT_TRUE(w->Form().Changed());
  EXPECT_EQ(gMinPadSize(), sizeBefore);
  // A valid size, then the close box: No keeps the size and the colours in force.
  w->PadSizeBox().setText("0.5");
  w->LeaveThreshold(true);
  EXPECT_FLOAT_EQ(w->Form().PadSize(), 0.5f);
  messages->QueueAnswer(MsgBoxResult::Cancel);
  w->close();
  EXPECT_TRUE(w->isVisible());
  messages->QueueAnswer(MsgBoxResult::No);
  w->close();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(messages->Last().text, "Settings have changed! Save Changes?");
  EXPECT_EQ(gMinPadSize(), sizeBefore);
  EXPECT_EQ(Program().flags.completionColors[2], 16711680);
}

TEST_F(CompareOptionsMainTest, MatchItemsAcrossFieldsAnd3070ThenOk) {
  CompareOptionsWindow* w = Open();
  ASSERT_NE(w, nullptr);
  // "Corvane 3070 Nets" while "Part Name" is shown: no change until "Net Name" is chosen.
  messages->QueueAnswer(MsgBoxResult::Yes);
  w->MenuItem("Corvane 3070 Nets")->trigger();
  EXPECT_EQ(w->Grid().rowCount(), 1);
  EXPECT_FALSE(w->Form().Changed());
  w->Fields().setCurrentRow(1);
  ASSERT_EQ(w->Grid().rowCount(), 9);
  EXPECT_EQ(w->Grid().item(0, 2)->text().toStdString(), "<Period>");
  EXPECT_EQ(w->Grid().item(8, 3)->text().toStdString(), "_");
  // An edit in "Package" enables it and survives a field change.
  w->Fields().setCurrentRow(3);
  EXPECT_FALSE(w->EnabledBox().isChecked());
  w->Grid().item(0, 0)->setText("X-");
  EXPECT_TRUE(w->EnabledBox().isChecked());
  EXPECT_TRUE(w->Form().Changed());
  w->Fields().setCurrentRow(0);
  w->Fields().setCurrentRow(3);
  EXPECT_EQ(w->Grid().item(0, 0)->text().toStdString(), "X-");
  // Deleting the only item of "Device" leaves one empty row; an added item is stored empty.
  w->Fields().setCurrentRow(4);
  w->MenuItem("Delete Match Item")->trigger();
  EXPECT_EQ(w->Grid().rowCount(), 1);
  w->MenuItem("Add Match Item")->trigger();
  EXPECT_EQ(w->Grid().rowCount(), 2);
  w->findChild<QPushButton*>("cmdOK")->click();
  EXPECT_FALSE(w->isVisible());
  const auto& filters = MatchFilters();
  ASSERT_GE(filters.size(), 5u);
  EXPECT_EQ(filters[1].defs.size(), 9u);
  EXPECT_FALSE(filters[1].enabled);  // reset while another field was shown: its state stays
  EXPECT_TRUE(filters[3].enabled);
  EXPECT_EQ(filters[3].defs[0].prefix, "X-");
  EXPECT_EQ(filters[4].defs.size(), 2u);
  EXPECT_TRUE(ProgramSettingsData()->changed);
}

}  // namespace
}  // namespace qx::test
