// The Versions Editor opened from the real main window, offscreen, on the video board: Tools
// "Version Editor" binds it to the current board; "Add Version" adds V2 and an "n" typed in R1's
// V2 cell hides R1 in the main view; the toolbar button and a combo's "Edit Versions" reach the
// same single window.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QProcess>
#include <QRadioButton>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <string>

#include "app/base/main_window_services.h"
#include "app/base/session.h"
#include "app/model/board_versions.h"
#include "app/model/qt/assembly_pane.h"
#include "app/model/qt/versions_window.h"
#include "app/reports/qt/print_window.h"
#include "app/shell/main_toolbars.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/testers/qt/corvane5dx_window.h"
#include "app/testers/qt/select_tester_window.h"
#include "app/views/main_views.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/model/product.h"
#include "boardlib/rendering/print_control.h"
#include "boardlib/views/quorvex.h"
#include "platform/qt/qt_flex_grid.h"
#include "platform/qt/qt_data_grid.h"
#include "platform/qt/qt_pdf_printer.h"
#include "platform/services.h"
#include "platform/ui/print_dialog.h"
#include "platform/ui/printers.h"
#include "platform/ui/combo_box.h"
#include "tests/app/shell/qt/shown_main_window.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

class VersionsWindowMainTest : public ShownMainWindowTest {
 protected:
  VersionsWindow* Shown() const { return ShownWindow<VersionsWindow>(); }
};

TEST_F(VersionsWindowMainTest, ToolsEntryOpensTheEditorAndAVersionHidesR1) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  ASSERT_TRUE(window->LoadQuorvexXMLFile(path.string()));
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board);
  auto r1 = board->Parts()->LookUp("R1");
  ASSERT_TRUE(r1);
  ASSERT_TRUE(r1->Visible());

  QAction* entry = window->MainBars().EntryAction("mnuBoardTools(2)");
  ASSERT_NE(entry, nullptr);
  ASSERT_EQ(entry->text().remove('&').toStdString(), "Version Editor");
  ASSERT_TRUE(entry->isEnabled());
  entry->trigger();
  VersionsWindow* w = Shown();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle().toStdString(), "Versions Editor");
  EXPECT_EQ(w->Editor().Board(), board.get());
  QTableView* view = w->Grid().View();
  ASSERT_EQ(view->model()->rowCount(), board->Parts()->Count());
  EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal).toString().toStdString(), "Parts");
  EXPECT_EQ(w->VersionCombo().count(), 1);

  // "Add Version" with the scripted name V2: a new column, V2 current in the combo.
  messages->QueueText("V2");
  QAction* add = w->EditItem("Add Version");
  ASSERT_NE(add, nullptr);
  add->trigger();
  ASSERT_EQ(view->model()->columnCount(), 3);
  EXPECT_EQ(w->VersionCombo().currentText().toStdString(), "V2");
  EXPECT_EQ(board->Version(0), "V2");
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  // The main window's version combos follow, with the edit entries.
  const platform::ComboBox& mainCombo = window->Views().Port(0).cmbCurrentVersion;
  ASSERT_EQ(mainCombo.ListCount(), 4);
  EXPECT_EQ(mainCombo.List(mainCombo.ListIndex()), "V2");
  EXPECT_EQ(mainCombo.List(3), "Edit Versions");

  // "n" typed in R1's V2 cell: R1 not fitted in V2, hidden in the main view.
  int r1Row = -1;
  for (int r = 0; r < view->model()->rowCount(); ++r)
    if (view->model()->index(r, 0).data().toString() == "R1") r1Row = r;
  ASSERT_GE(r1Row, 0);
  view->setCurrentIndex(view->model()->index(r1Row, 2));
  QTest::keyClick(view, Qt::Key_N, Qt::NoModifier);
  EXPECT_TRUE(r1->NotInstalled("V2"));
  EXPECT_FALSE(r1->Visible());
  EXPECT_EQ(view->model()->index(r1Row, 2).data().toString().toStdString(), "NON-POP");
  EXPECT_EQ(view->currentIndex().row(), r1Row);
  // Changes Only lists R1 alone; choosing "Base Version" in the combo shows R1 again.
  w->ViewOption(1).click();
  ASSERT_EQ(view->model()->rowCount(), 1);
  EXPECT_EQ(view->model()->headerData(2, Qt::Horizontal).toString().toStdString(),
            "V2\r\nNon-Pop: 1\r\nPN Change: 0");
  w->VersionCombo().setCurrentIndex(0);
  Q_EMIT w->VersionCombo().activated(0);
  EXPECT_EQ(board->Version(0), "BASE");
  EXPECT_TRUE(r1->Visible());
  EXPECT_EQ(mainCombo.ListIndex(), 0);

  // The toolbar button and "Edit Versions" of a combo reach the one window, re-bound.
  w->ViewOption(1).click();
  QAction* button = window->MainBars().ButtonAction(kMainToolbar, "Version");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isEnabled());
  platform::ComboBox combo;
  gsFillVersionsCombo(combo, board.get(), true);
  combo.SetListIndex(combo.ListCount() - 1);
  EXPECT_FALSE(gfSetCBVersionFromCombo(combo, board.get()));
  EXPECT_EQ(Shown(), w);
  EXPECT_FALSE(w->Editor().ChangesOnly());
  EXPECT_TRUE(w->ViewOption(0).isChecked());
  w->close();
}

// The open editor is bound again, with "All Parts", by a second Tools "Version Editor" and by
// "Edit Versions" in the X-ray programmer's version combo (bound to that programmer's board).
TEST_F(VersionsWindowMainTest, OpenEditorIsBoundAgainByToolsAndXRayEditVersions) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  ASSERT_TRUE(window->LoadQuorvexXMLFile(path.string()));
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board);
  QAction* entry = window->MainBars().EntryAction("mnuBoardTools(2)");
  entry->trigger();
  VersionsWindow* w = Shown();
  ASSERT_NE(w, nullptr);
  w->ViewOption(1).click();
  ASSERT_TRUE(w->Editor().ChangesOnly());
  entry->trigger();
  EXPECT_EQ(Shown(), w);
  EXPECT_FALSE(w->Editor().ChangesOnly());
  EXPECT_TRUE(w->ViewOption(0).isChecked());
  EXPECT_EQ(w->Editor().Board(), board.get());

  w->ViewOption(1).click();
  window->MainBars().EntryAction("mnuTesters(2)")->trigger();
  QApplication::processEvents();
  auto* list = ShownWindow<SelectTesterWindow>();
  ASSERT_NE(list, nullptr);
  const auto rows = list->Testers().findItems("Corvane 5DX", Qt::MatchExactly);
  ASSERT_EQ(rows.size(), 1);
  list->Testers().setCurrentItem(rows.front());
  list->findChild<QPushButton*>("cmdOK")->click();
  QApplication::processEvents();
  auto* xray = ShownWindow<Corvane5DXWindow>();
  ASSERT_NE(xray, nullptr);
  ASSERT_TRUE(xray->Project().Board());
  auto* combo = xray->findChild<QComboBox*>("cmbBOM");
  ASSERT_NE(combo, nullptr);
  const int edit = combo->count() - 1;
  ASSERT_EQ(combo->itemText(edit).toStdString(), "Edit Versions");
  combo->setCurrentIndex(edit);
  Q_EMIT combo->activated(edit);
  EXPECT_EQ(Shown(), w);
  EXPECT_EQ(w->Editor().Board(), xray->Project().Board().get());
  EXPECT_FALSE(w->Editor().ChangesOnly());
  EXPECT_TRUE(w->ViewOption(0).isChecked());
  EXPECT_EQ(combo->currentIndex(), 0);
  xray->close();
  w->close();
}

TEST_F(VersionsWindowMainTest, AssemblyTabColoursAPartNumberAndDrawsIt) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  ASSERT_TRUE(window->LoadQuorvexXMLFile(path.string()));
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board);
  window->MainBars().EntryAction("mnuBoardTools(2)")->trigger();
  VersionsWindow* w = Shown();
  ASSERT_NE(w, nullptr);
  w->Tabs().setCurrentIndex(1);
  AssemblyPane& pane = w->Assembly();
  EXPECT_FALSE(pane.DrawButton()->isEnabled()) << "no drawing chosen yet";
  messages->QueueText("Top Side");
  QAction* add = w->EditItem("Add Assembly Drawing");
  ASSERT_NE(add, nullptr);
  add->trigger();
  EXPECT_EQ(pane.Combo()->currentText().toStdString(), "Top Side");
  EXPECT_TRUE(pane.DrawButton()->isEnabled());
  auto product = board->Container();
  ASSERT_GT(product->Devices().Count(), 0);
  QTableWidget* devices = pane.PartNumbers().Table();
  ASSERT_EQ(devices->rowCount(), product->Devices().Count());
  // The first part number's part colour, picked by a double click in its Part Color cell.
  devices->setCurrentCell(0, 1);
  messages->QueueColor(0x00C000);
  Q_EMIT devices->cellDoubleClicked(0, 1);
  auto device = product->Devices().Item(1);
  EXPECT_EQ(device->Color(), 0x00C000);
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  std::shared_ptr<qsb::Part> coloured;
  for (const auto& p : *board->Parts())
    if (p->Device() == device && p->Visible()) coloured = p;
  ASSERT_TRUE(coloured);
  pane.DrawButton()->click();
  EXPECT_EQ(coloured->FillColor(qsb::qviSetColor::qvSCScreen), 0x00C000);

  // The part carries another part number, of another colour, in a version V2: choosing V2 in
  // the editor's combo while the assembly is drawn colours it by V2's part number, and choosing
  // the base version again by the base one.
  std::shared_ptr<qsb::Device> other;
  for (const auto& d : product->Devices())
    if (d != device && product->Devices().Item(d->PartName()) == d) other = d;
  ASSERT_TRUE(other);
  other->SetColor(0x0000C0);
  coloured->SetVersionDevice("V2", other->PartName());
  messages->QueueText("V2");
  w->EditItem("Add Version")->trigger();
  ASSERT_EQ(w->VersionCombo().count(), 2);
  for (int index : {0, 1}) {
    w->VersionCombo().setCurrentIndex(index);
    Q_EMIT w->VersionCombo().activated(index);
    EXPECT_EQ(coloured->Device(), index == 1 ? other : device);
    EXPECT_EQ(coloured->FillColor(qsb::qviSetColor::qvSCScreen), index == 1 ? 0x0000C0 : 0x00C000) << index;
  }
  pane.ClearDrawButton()->click();
  EXPECT_NE(coloured->FillColor(qsb::qviSetColor::qvSCScreen), 0x00C000);
  w->close();
}

// "Print Assembly" draws the coloured assembly and opens the print window over it, which leaves
// the assembly's part display alone; printed to PDF, the page shows the part-number colour.
TEST_F(VersionsWindowMainTest, PrintAssemblyPrintsTheColouredBoardToPdf) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  ASSERT_TRUE(window->LoadQuorvexXMLFile(path.string()));
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board);
  window->MainBars().EntryAction("mnuBoardTools(2)")->trigger();
  VersionsWindow* w = Shown();
  ASSERT_NE(w, nullptr);
  w->Tabs().setCurrentIndex(1);
  AssemblyPane& pane = w->Assembly();
  EXPECT_FALSE(pane.PrintButton()->isEnabled()) << "no drawing chosen yet";
  messages->QueueText("Top Side");
  w->EditItem("Add Assembly Drawing")->trigger();
  ASSERT_TRUE(pane.PrintButton()->isEnabled());
  // Every part number in one bright green, so that the printed bodies show it.
  QTableWidget* devices = pane.PartNumbers().Table();
  for (int row = 0; row < devices->rowCount(); ++row) {
    devices->setCurrentCell(row, 1);
    messages->QueueColor(0x00D000);
    Q_EMIT devices->cellDoubleClicked(row, 1);
  }
  pane.Tab().SetShadowColor(0x808080);
  pane.PrintButton()->click();
  EXPECT_TRUE(pane.Tab().drawn);
  EXPECT_EQ(MainView().HighlightColors(qsb::qviHighlightTypes::qvHLShadowParts,
                                                       qsb::qviSetColor::qvSCPrinterColor),
            0x808080);
  auto* print = ShownWindow<PrintWindow>();
  ASSERT_NE(print, nullptr);
  EXPECT_EQ(print->objectName().toStdString(), "frmPrint");
  EXPECT_TRUE(MainView().PrintControl().Preview());
  // The print window keeps the assembly's transparent pins and its name choices.
  EXPECT_EQ(board->Parts()->PinsFillStyle(), qsb::qviFillStyle::qvFillTransparent);
  EXPECT_FALSE(board->Parts()->PrintPinsNames());

  const std::string pdf = (dir / "assembly.pdf").string();
  auto list = std::make_shared<platform::FixedPrinterList>();
  list->Add(std::make_shared<platform::QtPdfPrinter>(pdf));
  platform::Services().printers = list;
  auto dialog = std::make_shared<platform::ScriptedPrintDialog>();
  dialog->Queue({true, "PDF"});
  platform::PrintDialog() = dialog;
  print->findChild<QPushButton*>("cmdOK")->click();
  // "Custom": the title box names the scale the printer gave the view.
  const std::string scaleText = print->Form().scaleText;
  EXPECT_NE(scaleText, "0 To 1");
  print->close();
  platform::ResetPrintDialog();
  EXPECT_FALSE(MainView().PrintControl().Preview());
  ASSERT_TRUE(std::filesystem::exists(pdf));

  QProcess toPicture;
  const std::string png = (dir / "assembly_page").string();
  toPicture.start("pdftoppm", {"-r", "60", "-f", "1", "-l", "1", "-png", "-singlefile", QString::fromStdString(pdf),
                               QString::fromStdString(png)});
  if (!toPicture.waitForFinished(60000) || toPicture.exitCode() != 0)
    GTEST_SKIP() << "pdftoppm is not available (scripts/setup.sh installs poppler-utils)";
  QProcess toText;
  toText.start("pdftotext", {QString::fromStdString(pdf), "-"});
  ASSERT_TRUE(toText.waitForFinished(60000));
  EXPECT_TRUE(QString::fromUtf8(toText.readAllStandardOutput()).contains(QString::fromStdString(scaleText)))
      << scaleText;
  QImage page(QString::fromStdString(png + ".png"));
  ASSERT_FALSE(page.isNull());
  int green = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const QRgb c = page.pixel(x, y);
      green += qGreen(c) > 150 && qRed(c) < 90 && qBlue(c) < 90;
    }
  EXPECT_GT(green, 50) << "the part-number colour is not on the page";
  w->close();
}

}  // namespace
}  // namespace qx::test
