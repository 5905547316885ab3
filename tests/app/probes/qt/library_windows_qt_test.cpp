// The probe library's editor windows offscreen: they show their logic and hand it the user's
// actions.
#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractItemModel>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include "app/probes/qt/library_windows.h"
#include "platform/qt/qt_data_grid.h"
#include "tests/app/probes/probes_fixture.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;
using LibraryWindowsQtTest = ProbesTest;

// Reads the model, not the painted view, so a cell scrolled out of sight still gives its text. Row
// and column count from 0.
std::string CellText(QTableView& view, int row, int column) {
  return view.model()->data(view.model()->index(row, column)).toString().toStdString();
}

TEST_F(LibraryWindowsQtTest, SpringWindowShowsTheFamilysSpringsAndCommitsOnOk) {
  SpringWindow window;
  window.show();
  EXPECT_EQ(window.windowTitle().toStdString(), "Spring Definition");
  EXPECT_EQ(window.Families().count(), window.Logic().cmbProbes.ListCount());
  QTableView& view = *window.Grid().View();
  // An assert, because the cell reads below rely on these rows: three springs at the start, so the
  // added one lands in row 3.
  ASSERT_EQ(view.model()->rowCount(), 3);
  EXPECT_EQ(CellText(view, 1, 0), "Low");
  // The combo box counts from 0 and the families from 1, so index 1 gives family 2.
  window.Families().setCurrentIndex(1);
  EXPECT_EQ(window.Logic().CurrentFamily(), 2);
  // The name has to be queued before the trigger, since the command asks for it while it runs.
  messages->QueueText("Soft");
  window.EditMenu().actions()[0]->trigger();  // "Add Spring"
  EXPECT_EQ(view.model()->rowCount(), 4);
  EXPECT_EQ(CellText(view, 3, 0), "Soft");
  window.Button(0).click();
  EXPECT_FALSE(window.isVisible());
  // The new spring is looked for in the shared tables only after the OK click, where it must be
  // the last entry.
  EXPECT_EQ(Tables().SpringDefs.back().Name, "Soft");
}

TEST_F(LibraryWindowsQtTest, ClosingAnEditedSpringWindowAsks) {
  SpringWindow window;
  window.show();
  // Makes the first row current, so that the delete has a spring to act on.
  window.Logic().RowColChange(0);
  window.EditMenu().actions()[1]->trigger();  // "Delete Spring"
  // Closing asks at once, so each answer is queued before its close. Cancel keeps the window and
  // its edit, which is why the second close asks again; No then lets it go.
  messages->QueueAnswer(MsgBoxResult::Cancel);
  window.close();
  EXPECT_TRUE(window.isVisible());
  messages->QueueAnswer(MsgBoxResult::No);
  window.close();
  EXPECT_FALSE(window.isVisible());
}

TEST_F(LibraryWindowsQtTest, TipWindowShowsTheSeriesVendorAndShapes) {
  ProbeTipsWindow window;
  window.show();
  EXPECT_EQ(window.Vendors().currentText().toStdString(), "Custom");
  EXPECT_EQ(window.Series().currentIndex(), 0);
  QTableView& view = *window.Grid().View();
  ASSERT_GT(view.model()->rowCount(), 0);
  EXPECT_EQ(CellText(view, 0, 0), window.Logic().RowTexts(0)[0]);
  window.Logic().RowColChange(0);
  window.Shape(3).click();
  EXPECT_TRUE(window.Shape(3).isChecked());
  EXPECT_FALSE(window.Shape(0).isChecked());
  // Rows() maps a grid row to its index in WorkingTips(), so the tip is reached through it and not
  // by the row number itself.
  EXPECT_EQ(window.Logic().WorkingTips()[static_cast<size_t>(window.Logic().Rows()[0])].THShape, 3);
  // The shape buttons show their symbols: the current one on blue, the others on white.
  const auto shown = [&](int shape, int x, int y) {
    // In the 24 by 24 picture, pixel (1, 1) lies in the corner and shows the background, while
    // (12, 12) falls on the symbol.
    return window.Shape(shape).icon().pixmap(QSize(24, 24)).toImage().pixelColor(x, y);
  };
  EXPECT_EQ(shown(3, 1, 1), QColor(Qt::blue));
  EXPECT_EQ(shown(0, 1, 1), QColor(Qt::white));
  EXPECT_EQ(shown(0, 12, 12), QColor(Qt::black));  // the cross of "None" at the centre
  // The shapes count from 0, so the ninth, "Other", is 8.
  EXPECT_EQ(shown(9 - 1, 1, 1), QColor(Qt::white));
  // The tip panel and the shape pictures sit in their frames, each picture over its name.
  std::vector<std::string> frames;
  for (QGroupBox* box : window.findChildren<QGroupBox*>()) frames.push_back(box->title().toStdString());
  EXPECT_NE(std::find(frames.begin(), frames.end(), "Probe Tip"), frames.end());
  EXPECT_NE(std::find(frames.begin(), frames.end(), "Print Shape"), frames.end());
  auto* printShape = window.findChild<QGroupBox*>("fraPrintShape");
  ASSERT_NE(printShape, nullptr);
  std::vector<std::string> names;
  for (QLabel* label : printShape->findChildren<QLabel*>()) names.push_back(label->text().toStdString());
  // Comparing whole vectors checks the order of the names as well as their presence.
  EXPECT_EQ(names, (std::vector<std::string>{"None", "Spear", "Chisel", "Crown", "Tulip4", "Tulip3", "Castle",
                                             "Radius", "Other"}));
  // The tip picture window names the current tip; emptying the tip's picture clears it.
  window.findChild<QPushButton*>("cmdTipPicture")->click();
  ASSERT_NE(window.TipPicture(), nullptr);
  // Copied before the edit below, so the expected title does not depend on later changes to the
  // tip.
  const std::string partNumber =
      window.Logic().WorkingTips()[static_cast<size_t>(window.Logic().Rows()[0])].PartNumber;
  EXPECT_EQ(window.TipPicture()->windowTitle().toStdString(), "PN: " + partNumber);
  window.Logic().AfterColEdit(0, 6, "");
  // The edit went straight to the logic, so the window is told to show the new state before its
  // title is read.
  window.ShowState();
  EXPECT_EQ(window.TipPicture()->windowTitle().toStdString(), "PN: None");
  window.Series().setCurrentIndex(5);
  EXPECT_EQ(window.Logic().CurrentFamily(), 6);
  messages->QueueAnswer(MsgBoxResult::Yes);
  window.close();
  EXPECT_FALSE(window.isVisible());
}

TEST_F(LibraryWindowsQtTest, DefaultTipsWindowShowsTheRowsTips) {
  DefaultTipsWindow window;
  window.show();
  EXPECT_EQ(window.Tip(0).currentText().toStdString(), window.Logic().tipText[0]);
  // Without this check, two empty texts would pass the comparison above.
  EXPECT_FALSE(window.Logic().tipText[0].empty());
  window.Family().setCurrentIndex(2);
  EXPECT_EQ(window.Logic().CurrentFamily(), 3);
  EXPECT_EQ(window.Tip(1).count(), window.Logic().cmbTip[1].ListCount());
}

// A row whose cell has no part number shows the empty tip record's text, ":  " (a loaded
// library's entry 0).
TEST_F(LibraryWindowsQtTest, DefaultTipsWindowShowsAnUnassignedRowAsTheEmptyTip) {
  // Inserted at the front, the empty record becomes entry 0 and moves the other tips up by one.
  auto& tips = ProbeLib().tables.ProbePointDefs;
  tips.insert(tips.begin(), ProbePointDef{});
  auto& cells = ProbeLib().tables.ProbePadAssignments;
  const auto padType = static_cast<size_t>(GetPadTypeFromIndex(0));
  ASSERT_GT(cells.size(), 1u);
  ASSERT_GT(cells[1].size(), padType);
  // Only this cell of family 1 loses its part number, and it does so before the window is built,
  // so the window's first showing already meets the unassigned row.
  cells[1][padType].PartNumber.clear();
  DefaultTipsWindow window;
  window.show();
  EXPECT_EQ(window.Logic().tipText[0], ":  ");
  EXPECT_EQ(window.Tip(0).currentText().toStdString(), ":  ");
  // The next row was left alone and must still show a text.
  EXPECT_FALSE(window.Tip(1).currentText().isEmpty());
}

}  // namespace
}  // namespace qx::test
