// The Qt forms of the data grid, the report window and the report format prompt, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTextCursor>
#include <fstream>
#include <string>

#include "app/base/general_report.h"
#include "app/base/grid_helpers.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/qt/format_prompt_dialog.h"
#include "app/base/qt/general_report_form.h"
#include "app/base/unbound_data_grid.h"
#include "platform/qt/qt_data_grid.h"
#include "platform/qt/qt_pdf_printer.h"
#include "platform/ui/printers.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx {
namespace {

// Drives three Qt widgets offscreen and checks them against the toolkit-independent objects behind
// them. The grid test fills a table, attaches it to a grid and reads the result back through the
// Qt model. The report test builds text in a report window object, shows it in a form, then saves
// and prints it by clicking buttons. The prompt test runs a dialog repeatedly and checks both the
// format in force and the stored setting. Answers to file prompts are queued before the click that
// asks for them.
class GridsReportsQtTest : public test::ShellTest {};

TEST_F(GridsReportsQtTest, DataGridFormAsksForThePagesItShows) {
  platform::QtDataGrid grid({"Net", "Length"});
  clsDataGrid table;
  table.SetColCount(2);
  table.SetColType(1, 1);
  table.SetColName(1, "Length");
  for (int r = 0; r < 100000; ++r) table.AddRow("N" + std::to_string(r) + "|0.5");
  // The view is 280 pixels high, so only a small part of the 100000 rows fits; the request limit
  // checked below relies on that.
  grid.View()->resize(400, 20 * 12 + 40);
  grid.View()->show();
  table.SetGrid(&grid);
  table.Refresh();
  QApplication::processEvents();
  EXPECT_EQ(grid.View()->model()->rowCount(), 100000);
  EXPECT_EQ(grid.View()->model()->index(5, 0).data().toString().toStdString(), "N5");

  // Rows count from 0, so row 60000 holds "N60000", just as index 5 holds "N5" above.
  gsSetGridRow(60000, grid);
  QApplication::processEvents();
  EXPECT_EQ(gfGetGridRow(&grid), 60000);
  EXPECT_EQ(grid.ColumnText(0), "N60000");
  EXPECT_EQ(grid.ColumnText(1), "0.5");
  gsSetGridSelBookmarks(grid, {"59999", "60000"});
  // Unit 3 shows lengths in millimetres: the stored 0.5 becomes 0.5 * 25.4 = 12.7 and the caption
  // gains its unit. The current row and both selected bookmarks must survive this refresh.
  Program().tables.gDisplayUnits = 3;
  table.RefreshDisplay();
  QApplication::processEvents();
  EXPECT_EQ(gfGetGridRow(&grid), 60000);
  EXPECT_EQ(grid.ColumnText(1), "12.7");
  EXPECT_EQ(grid.ColumnCaption(1), "Length (mm)");
  std::vector<std::string> selected;
  EXPECT_EQ(gfGetGridSelBookmarks(grid, selected), 2);
  EXPECT_EQ(grid.View()->selectionModel()->selectedRows().size(), 2);
  EXPECT_LT(grid.SourceRequests(), 20);  // pages in view, not the table

  // Cleared through Qt's selection model, not the grid helpers, so the bookmark count has to
  // follow the view.
  grid.View()->selectionModel()->clearSelection();  // the user's own change
  EXPECT_EQ(grid.SelBookmarkCount(), 0);
}

TEST_F(GridsReportsQtTest, ReportFormShowsSavesAndPrintsToPdf) {
  GeneralReportWindow& window = frmGeneralPrint();
  GeneralReportForm form(window);
  window.SetCaption("Nets Report");
  window.NewReport();
  window.AddReportLine("line 1");
  window.AddReportLine("line 2");
  window.ShowReport("");
  form.Refresh();
  form.resize(640, 480);
  form.show();
  QApplication::processEvents();
  auto* text = form.findChild<QPlainTextEdit*>("RichTextBox1");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->toPlainText().toStdString(), "line 1\nline 2\n");
  EXPECT_EQ(form.windowTitle().toStdString(), "Nets Report");
  EXPECT_EQ(text->font().family().toStdString(), "Courier");
  auto* save = form.findChild<QPushButton*>("cmdPrint0");
  auto* print = form.findChild<QPushButton*>("cmdPrint1");
  ASSERT_NE(save, nullptr);
  ASSERT_NE(print, nullptr);
  EXPECT_EQ(print->x(), save->x() + save->width() + 4);

  const std::string target = (dir / "nets.rpt").string();
  messages->QueueText(target);
  save->click();
  // The box holds bare line feeds, while the saved file has a carriage return and line feed after
  // each line.
  EXPECT_EQ(ReadFile(target), "line 1\r\nline 2\r\n");
  EXPECT_EQ(window.ReportTitle(), "nets.rpt");

  QTextCursor cursor = text->textCursor();
  cursor.setPosition(7);
  cursor.setPosition(13, QTextCursor::KeepAnchor);
  text->setTextCursor(cursor);
  EXPECT_EQ(window.TextBox().SelectedText(), "line 2");

  const std::string pdf = (dir / "report.pdf").string();
  auto printers = std::make_shared<platform::FixedPrinterList>();
  printers->Add(std::make_shared<platform::QtPdfPrinter>(pdf));
  // The printer list must be in place before the click, since printing takes its printer from
  // these services.
  platform::Services().printers = printers;
  print->click();
  std::ifstream in(pdf, std::ios::binary);
  // Four zero bytes stay in place if no file was written, so the comparison then fails.
  std::string head(4, '\0');
  in.read(head.data(), 4);
  EXPECT_EQ(head, "%PDF");
}

// Enter and "&OK" end the prompt as accepted, Esc and "&Cancel" as rejected.
TEST_F(GridsReportsQtTest, FormatPromptTakesEnterAndEsc) {
  struct Case {
    int option;
    int key;  // 0 the "&OK" button, 1 the "&Cancel" button, else a key
    int32_t after;
    std::string setting;
    QDialog::DialogCode result;
  };
  // The cases depend on their order, because the format carries over from one dialog to the next.
  // Accepting option 2 gives format 3, the next two rejections leave it at 3, and accepting option
  // 1 gives 2.
  for (const Case& c : std::vector<Case>{{2, Qt::Key_Return, 3, "3", QDialog::Accepted},
                                         {1, Qt::Key_Escape, 3, "", QDialog::Rejected},
                                         {0, 1, 3, "", QDialog::Rejected},
                                         {1, 0, 2, "2", QDialog::Accepted},
                                         {2, Qt::Key_Escape, 2, "", QDialog::Rejected}}) {
    // Deleting the setting first means an empty value afterwards proves that a rejected prompt
    // stored nothing.
    settings->DeleteSetting(Program().settingsApp, "Settings", "FormatPrompt");
    FormatPromptDialog dialog;
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Report Format");
    auto* option = dialog.findChild<QRadioButton*>(QString("optFormat%1").arg(c.option));
    ASSERT_NE(option, nullptr);
    option->setChecked(true);
    dialog.show();
    if (c.key == 0 || c.key == 1) {
      dialog.findChild<QPushButton*>(c.key == 0 ? "cmdOK" : "cmdCancel")->click();
    } else {
      QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
      QApplication::sendEvent(&dialog, &press);
    }
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), c.result) << c.key;
    EXPECT_EQ(gfReportFormat(), c.after);
    EXPECT_EQ(GetTarnwickSetting("FormatPrompt", ""), c.setting);
  }
  // The last accepted format was 2, so a new prompt opens with option 1 checked.
  FormatPromptDialog again;
  EXPECT_TRUE(again.findChild<QRadioButton*>("optFormat1")->isChecked());
  EXPECT_EQ(again.findChild<QRadioButton*>("optFormat0")->text().toStdString(), "Column Delimitted");
}

}  // namespace
}  // namespace qx
