// The print window offscreen: opened by Print > "Graphics" and the button-menu item "PRG" of the
// main window, it prints the board (its parts and probes) with its title box and probes legend to
// a PDF file that pdftoppm renders with ink and pdftotext reads back; closing ends the page preview.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <set>

#include "app/analysis/qt/dft_panel_widget.h"
#include "app/base/general_report.h"
#include "app/base/main_window_services.h"
#include "app/base/qt/general_report_form.h"
#include "app/reports/qt/print_window.h"
#include "app/shell/main_commands.h"
#include "app/shell/main_toolbars.h"
#include "app/shell/qt/main_panes.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/views/main_views.h"
#include "boardlib/rendering/grid_view.h"
#include "boardlib/rendering/print_control.h"
#include "boardlib/views/quorvex.h"
#include "platform/qt/qt_pdf_printer.h"
#include "platform/qt/qt_system_printer.h"
#include "platform/ui/print_dialog.h"
#include "platform/ui/printers.h"
#include "tests/app/reports/reports_fixture.h"

namespace qx::test {
namespace {

using PrintWindowQtTest = ReportsTest;

// Runs a poppler tool; false when it is missing or fails.
bool PwqRun(const QString& tool, const QStringList& args, QByteArray& out) {
  QProcess process;
  process.start(tool, args);
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0)
    return false;
  out = process.readAllStandardOutput();
  return true;
}

TEST_F(PrintWindowQtTest, OpensFromTheMainWindowAndPrintsTheBoardToPdf) {
  auto set = MainSet();
  for (int i = 0; i < 4; ++i) {
    const int32_t tp =
        set->TPAdd(20 + i, "Q" + std::to_string(i), 0.5f + 0.3f * i, 1.5f, qsb::qviSides::qvTop, 0.05f);
    set->SetTPPartNumber(tp, i < 3 ? "PN-75" : "PN-100");
    set->SetTPFamily(tp, 2);
  }
  board->Parts()->Add("FAR", qsb::qviSides::qvTop, 40.0f, 40.0f, 0.1f, 0.05f);
  board->Layers()->Item(1)->AddTrace(0, 0, 3, 3, 0.01f, 0);  // the board spans 3 inches
  board->psSetReady(true);  // drawn like a loaded board
  MainForm w;
  w.resize(1000, 700);
  w.show();
  MainView().SetCurrentCircuitBoard(board);
  MainView().SetSide(qsb::qviSides::qvTop);
  MainView().FitObjectInView(board.get(), 90);
  // Arrows pointing at the board before the window opens.
  qsb::ArrowArguments arrow;
  arrow.X = arrow.Y = 1.0f;
  arrow.Side = qsb::qviSides::qvTop;
  MainView().SetArrow(1, arrow, true);
  MainView().SetArrow(2, arrow, true);
  ASSERT_TRUE(MainView().Arrow(1) && MainView().Arrow(2));
  QAction* entry = w.MainBars().EntryAction("mnuPrint(2)");
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->isEnabled());
  entry->trigger();
  auto* window = w.findChild<PrintWindow*>("frmPrint");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  // The plot shows no arrows.
  EXPECT_FALSE(MainView().Arrow(1));
  EXPECT_FALSE(MainView().Arrow(2));
  EXPECT_EQ(window->windowTitle().toStdString(), "Print Graphics");
  EXPECT_TRUE(MainView().PrintControl().Preview());
  // Ctrl in the window hands the focus to the board view.
  QWidget* boardView = w.findChild<QWidget*>("Quorvex1");
  ASSERT_NE(boardView, nullptr);
  window->activateWindow();
  window->setFocus();
  QTest::keyClick(window, Qt::Key_Control, Qt::ControlModifier);
  EXPECT_EQ(boardView->window()->focusWidget(), boardView);
  w.MainMenuCommands().tbToolBar_ButtonMenuClick(kMainToolbar, "Print", "PRG");
  EXPECT_EQ(w.findChildren<PrintWindow*>("frmPrint").size(), 1);
  ASSERT_EQ(window->Form().partNumbers.size(), 3u);  // P-100, PN-75, PN-100
  // The "Probes" page lists them with their counts, all checked; with "Print Selected" an
  // unchecked part number's points are hidden, checked again they show.
  auto* list = window->findChild<QTreeWidget*>("lstProbes");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->headerItem()->text(0).toStdString(), "Probe Part Numbers - TOP");
  EXPECT_EQ(list->headerItem()->text(1).toStdString(), "Qty");
  ASSERT_EQ(list->topLevelItemCount(), 3);
  EXPECT_EQ(list->topLevelItem(1)->text(0).toStdString(), "PN-75");
  EXPECT_EQ(list->topLevelItem(1)->text(1).toStdString(), "3");
  EXPECT_EQ(list->topLevelItem(1)->checkState(0), Qt::Checked);
  window->findChild<QRadioButton*>("optPrintPartNumbers1")->click();
  list->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
  int shownPn75 = 0;
  for (int32_t i = 1; i <= set->TPCount(); ++i) shownPn75 += set->TPPartNumber(i) == "PN-75" && set->TPVisible(i);
  EXPECT_EQ(shownPn75, 0);
  list->topLevelItem(1)->setCheckState(0, Qt::Checked);
  window->findChild<QRadioButton*>("optPrintPartNumbers0")->click();
  // A click on an item's count picks the colour of its part number's points.
  window->show();
  window->findChild<QTabWidget*>("TabStrip1")->setCurrentIndex(2);
  messages->QueueColor(0x0000C0);
  const QRect qty = list->visualItemRect(list->topLevelItem(0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(list->columnViewportPosition(1) + 5, qty.center().y()));
  EXPECT_EQ(window->Form().partNumbers[0].Color, 0x0000C0);
  EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Checked);
  window->findChild<QTabWidget*>("TabStrip1")->setCurrentIndex(0);
  for (int32_t i = 1; i <= set->TPCount(); ++i) EXPECT_TRUE(set->TPVisible(i)) << set->TPName(i);
  // The main window tells the open window the viewed side: no part numbers on the bottom.
  w.Views().SetSideView(2);
  EXPECT_EQ(window->Form().side, 2);
  EXPECT_TRUE(window->Form().partNumbers.empty());
  EXPECT_EQ(list->headerItem()->text(0).toStdString(), "Probe Part Numbers - BOTTOM");
  EXPECT_EQ(list->topLevelItemCount(), 0);
  w.Views().SetSideView(1);
  ASSERT_EQ(window->Form().partNumbers.size(), 3u);

  // The probe font from the "Font" menu goes to the test points and its label; the "Probes"
  // menu's style shows in the options.
  messages->QueueFont(platform::FontSpec{"Mono Face", 9});
  window->findChild<QAction*>("mnuFont0")->trigger();
  EXPECT_EQ(window->findChild<QPushButton*>("lblProbeFont")->text().toStdString(), "Mono Face, 9");
  EXPECT_EQ(MainSet()->Font()->name, "Mono Face");
  window->findChild<QAction*>("mnuProbes2")->trigger();
  EXPECT_TRUE(window->findChild<QRadioButton*>("optPrintProbes2")->isChecked());
  EXPECT_TRUE(window->findChild<QAction*>("mnuProbes2")->isChecked());
  EXPECT_FALSE(window->findChild<QAction*>("mnuProbes0")->isChecked());
  messages->ClearShown();

  auto* title = window->findChild<QLineEdit*>("txtMainTitle");
  title->setText("Video Fixture");
  QTest::keyClick(title, Qt::Key_Return);
  EXPECT_EQ(window->Form().mainTitle, "Video Fixture");
  window->findChild<QCheckBox*>("chkLegend")->click();
  window->findChild<QRadioButton*>("optBorderStyle3")->click();  // "Coordinates"
  // The view's coordinate grid that the border letters and numbers: columns A to C and rows 1 to 3
  // of an inch each.
  qsb::GridView& grid = *MainView().Grid();
  grid.SetInterval(qsb::qviAxes::qvXAxis, 1);
  grid.SetInterval(qsb::qviAxes::qvYAxis, 1);
  for (int i = 1; i <= 3; ++i) {
    grid.SetCoordinates(i, qsb::qviAxes::qvXAxis, std::string(1, char('A' + i - 1)));
    grid.SetCoordinates(i, qsb::qviAxes::qvYAxis, std::to_string(i));
  }
  grid.SetRows(3);
  grid.SetColumns(3);
  grid.SetView(qsb::qviGridView::qvGVCoordinates);

  const std::string pdf = (dir / "board.pdf").string();
  std::string scale;
  {
    auto list = std::make_shared<platform::FixedPrinterList>();
    list->Add(std::make_shared<platform::QtPdfPrinter>(pdf));
    platform::Services().printers = list;
    auto dialog = std::make_shared<platform::ScriptedPrintDialog>();
    dialog->Queue({.confirmed = true, .deviceName = "PDF"});
    platform::PrintDialog() = dialog;
    window->findChild<QPushButton*>("cmdOK")->click();
    EXPECT_TRUE(messages->Shown().empty()) << messages->Last().text;
    scale = window->Form().scaleText;
    // The coordinate reports from the window's menu reach the report window with the labels of
    // the page just printed; the part off the page is left out.
    window->findChild<QAction*>("PrintPartsMenu")->trigger();
    const std::string parts = frmGeneralPrint().ReportText();
    EXPECT_EQ(parts.rfind("Quorvex Parts Coordinates Reference", 0), 0u);
    EXPECT_NE(parts.find("\r\n  R1                           B       2\r\n"), std::string::npos) << parts;
    EXPECT_EQ(parts.find("FAR"), std::string::npos);
    window->findChild<QAction*>("mnuPrint0")->trigger();
    const std::string probes = frmGeneralPrint().ReportText();
    EXPECT_NE(probes.find("\r\n  23     Q3             B    2\r\n"), std::string::npos) << probes;
    // The view port saved as a bitmap through the file dialog.
    const std::string bmp = (dir / "view.bmp").string();
    messages->QueueText(bmp);
    window->findChild<QPushButton*>("cmdPrintBitmap")->click();
    EXPECT_EQ(ShellTest::ReadFile(bmp).substr(0, 2), "BM");
    // "Done" ends the page preview (the printer still installed, as in the program).
    window->findChild<QPushButton*>("cmdCancel")->click();
    EXPECT_FALSE(MainView().PrintControl().Preview());
    platform::ResetPrintDialog();
  }
  ASSERT_TRUE(std::filesystem::exists(pdf));

  QByteArray text, picture;
  if (!PwqRun("pdftotext", {"-layout", QString::fromStdString(pdf), "-"}, text) ||
      !PwqRun("pdftoppm", {"-r", "20", "-gray", QString::fromStdString(pdf)}, picture))
    GTEST_SKIP() << "poppler-utils not available";
  const QString printed = QString::fromUtf8(text).simplified();
  // The title box with the scale the printer gave the view, the legend, and the board itself: a
  // part name and the probe numbers.
  EXPECT_NE(scale, "0 To 1");
  for (const std::string& expected : {std::string("Video Fixture"), std::string("Company Name"), std::string("Author"),
                                     std::string("Probes Legend - Top"), std::string("PN-75, (3)"),
                                     std::string("PN-100, (1)"), std::string("P-100, (1)"), scale, std::string(" R1 "),
                                     std::string(" 20 "), std::string(" 23 ")})
    EXPECT_TRUE(printed.contains(QString::fromStdString(expected))) << expected << " in " << printed.toStdString();
  // The rendered page has ink: some pixel of the grey picture below white.
  int dark = 0;
  const int header = picture.indexOf("255\n") + 4;
  for (int i = header; i < picture.size(); ++i)
    if (static_cast<unsigned char>(picture[i]) < 200) ++dark;
  EXPECT_GT(dark, 20);
}

// The top side printed to PDF from the print window holds the plate's drill marks its preview
// draws: the page has more ink with the plate's drill object shown than with it hidden.
TEST_F(PrintWindowQtTest, TheTopSidesPdfHoldsThePlatesDrillMarks) {
  board->Layers()->Item(1)->AddTrace(0, 0, 3, 3, 0.01f, 0);
  board->psSetReady(true);
  MainForm w;
  w.resize(1000, 700);
  w.show();
  MainView().SetCurrentCircuitBoard(board);
  MainView().SetSide(qsb::qviSides::qvTop);
  MainView().FitObjectInView(board.get(), 90);
  w.MainBars().EntryAction("mnuPrint(2)")->trigger();
  auto* window = w.findChild<PrintWindow*>("frmPrint");
  ASSERT_NE(window, nullptr);
  auto drills = plate->DrawingObjects().Item(std::string_view("MNDK|"));
  ASSERT_TRUE(drills);
  // The grey picture of the page printed with the drill object shown or hidden; empty without
  // poppler.
  const std::string pdf = (dir / "page.pdf").string();
  auto list = std::make_shared<platform::FixedPrinterList>();
  list->Add(std::make_shared<platform::QtPdfPrinter>(pdf));
  platform::Services().printers = list;
  auto page = [&](bool shown) {
    drills->SetVisible(shown);
    auto dialog = std::make_shared<platform::ScriptedPrintDialog>();
    dialog->Queue({.confirmed = true, .deviceName = "PDF"});
    platform::PrintDialog() = dialog;
    window->findChild<QPushButton*>("cmdOK")->click();
    platform::ResetPrintDialog();
    QByteArray picture;
    if (!PwqRun("pdftoppm", {"-r", "100", "-gray", QString::fromStdString(pdf)}, picture)) return QByteArray();
    return picture.mid(picture.indexOf("255\n") + 4);
  };
  const QByteArray without = page(false), with = page(true);
  window->findChild<QPushButton*>("cmdCancel")->click();
  if (with.isEmpty() || without.isEmpty()) GTEST_SKIP() << "poppler-utils not available";
  ASSERT_EQ(with.size(), without.size());
  // The pixels the drill marks darken.
  int marked = 0;
  for (int i = 0; i < with.size(); ++i)
    marked += static_cast<unsigned char>(with[i]) + 60 < static_cast<unsigned char>(without[i]);
  EXPECT_EQ(MainView().Side(), qsb::qviSides::qvTop);
  EXPECT_GT(marked, 100) << "the drill marks are printed";
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// The fill style every part of the board is drawn with.
std::set<qsb::qviFillStyle> PwqFillStyles(const qsb::Parts& parts) {
  std::set<qsb::qviFillStyle> styles;
  for (const auto& part : parts) styles.insert(part->FillStyle());
  return styles;
}

TEST_F(PrintWindowQtTest, MainWindowClosedWithThePrintWindowOpen) {
  {
    MainForm w;
    MainView().SetCurrentCircuitBoard(board);
    auto font = std::make_shared<platform::FontSpec>();
    font->name = "Own Face";
    MainSet()->SetFont(font);
    w.MainBars().EntryAction("mnuPrint(2)")->trigger();
    auto* window = w.findChild<PrintWindow*>("frmPrint");
    ASSERT_NE(window, nullptr);
    window->findChild<QCheckBox*>("chkShowParts3")->click();
    EXPECT_EQ(PwqFillStyles(*board->Parts()), std::set{qsb::qviFillStyle::qvFillTransparent});
  }
  // The model gets its own state back, the parts drawn solid again.
  EXPECT_EQ(MainSet()->Font()->name, "Own Face");
  EXPECT_EQ(PwqFillStyles(*board->Parts()), std::set{qsb::qviFillStyle::qvFillSolid});
}

// The DFT panel's access "Plot" shows the ICT access pads legend in the colours the pads are drawn
// with (the options' table, defaults where it is short), the legend included and no legend option
// of the window chosen.
TEST_F(PrintWindowQtTest, AccessPlotLegendTakesTheProgramsPadColours) {
  MainForm w;
  w.show();
  Program().tables.rules.gDFTPadColors = {0x123456};  // as the options window leaves it
  CurrentSession().SetCurrentBoard(board);
  MainView().SetCurrentCircuitBoard(board);
  w.MainBars().EntryAction("mnuPrint(2)")->trigger();
  auto* window = w.findChild<PrintWindow*>("frmPrint");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->findChild<QRadioButton*>("optLegendType0")->isChecked());
  DftPanelWidget* dft = w.Panes().DftPanel();
  ASSERT_NE(dft, nullptr);
  QAction* plot = dft->findChild<QToolBar*>("tbDFTAccess(2)")->findChild<QAction*>("Plot");
  ASSERT_NE(plot, nullptr);
  plot->trigger();
  qsb::PrintControl& pc = MainView().PrintControl();
  pc.SetCaptionBox(2);
  ASSERT_EQ(pc.CaptionRows(), 5);
  EXPECT_EQ(pc.CaptionText(1, 1), "ICT Access Pads Legend");
  EXPECT_EQ(pc.CaptionText(2, 1), "Accessible Pads");
  EXPECT_EQ(pc.CaptionColor(2, 1), 0x123456);
  EXPECT_EQ(pc.CaptionColor(3, 1), 0xFF80FF);
  EXPECT_EQ(pc.CaptionColor(4, 1), 0x0000FF);
  EXPECT_EQ(pc.CaptionColor(5, 1), 0x4080FF);
  EXPECT_TRUE(window->findChild<QCheckBox*>("chkLegend")->isChecked());
  for (int i = 0; i < 3; ++i)
    EXPECT_FALSE(window->findChild<QRadioButton*>(QString("optLegendType%1").arg(i))->isChecked()) << i;
  // Choosing a legend again works as before.
  window->findChild<QRadioButton*>("optLegendType2")->click();
  EXPECT_TRUE(window->findChild<QRadioButton*>("optLegendType2")->isChecked());
  EXPECT_EQ(window->Form().legendType, 2);
}

// "Draw Fill" decides how every part of the model is drawn while the window is open; "Done" makes
// them solid again.
TEST_F(PrintWindowQtTest, DrawFillSetsThePartsFillAndDoneMakesThemSolid) {
  auto other = AddBoard("B2");
  board->Parts()->Item(1)->SetFillStyle(qsb::qviFillStyle::qvFillTransparent);
  MainForm w;
  w.show();
  MainView().SetCurrentCircuitBoard(board);
  w.MainBars().EntryAction("mnuPrint(2)")->trigger();
  auto* window = w.findChild<PrintWindow*>("frmPrint");
  ASSERT_NE(window, nullptr);
  auto* drawFill = window->findChild<QCheckBox*>("chkShowParts3");
  ASSERT_NE(drawFill, nullptr);
  EXPECT_EQ(drawFill->text().toStdString(), "Draw Fill");
  EXPECT_TRUE(drawFill->isChecked());
  EXPECT_EQ(PwqFillStyles(*board->Parts()), std::set{qsb::qviFillStyle::qvFillSolid});
  drawFill->click();
  for (const auto& b : {board, other})
    EXPECT_EQ(PwqFillStyles(*b->Parts()), std::set{qsb::qviFillStyle::qvFillTransparent}) << b->Name();
  window->findChild<QPushButton*>("cmdCancel")->click();
  for (const auto& b : {board, other})
    EXPECT_EQ(PwqFillStyles(*b->Parts()), std::set{qsb::qviFillStyle::qvFillSolid}) << b->Name();
}

// The print options the form holds show in the window's controls when it shows its state.
TEST_F(PrintWindowQtTest, TheOptionsShowTheFormsCurrentBoardDatumAndPartsChoices) {
  MainForm w;
  w.show();
  MainView().SetCurrentCircuitBoard(board);
  w.MainBars().EntryAction("mnuPrint(2)")->trigger();
  auto* window = w.findChild<PrintWindow*>("frmPrint");
  ASSERT_NE(window, nullptr);
  auto* currentOnly = window->findChild<QCheckBox*>("chkCurrentCBOnly");
  auto* datum = window->findChild<QCheckBox*>("chkPrintMarkers");
  auto* hideParts = window->findChild<QRadioButton*>("optPrintParts2");
  ASSERT_TRUE(currentOnly && datum && hideParts);
  EXPECT_FALSE(currentOnly->isChecked());
  EXPECT_TRUE(datum->isChecked());
  EXPECT_FALSE(hideParts->isChecked());
  window->Form().SetCurrentCBOnly(true);
  window->Form().SetPrintDatum(false);
  window->Form().SetPrintParts(2);
  window->ShowState();
  EXPECT_TRUE(currentOnly->isChecked());
  EXPECT_FALSE(datum->isChecked());
  EXPECT_TRUE(hideParts->isChecked());
  EXPECT_FALSE(window->findChild<QRadioButton*>("optPrintParts0")->isChecked());
  window->findChild<QPushButton*>("cmdCancel")->click();
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// The PDF printer of the desktop's printer list writes to the file the print dialog names, not to
// its own default file.
TEST_F(PrintWindowQtTest, TheGraphicsGoToThePdfFileThePrintDialogNames) {
  board->Layers()->Item(1)->AddTrace(0, 0, 3, 3, 0.01f, 0);
  board->psSetReady(true);
  MainForm w;
  w.resize(1000, 700);
  w.show();
  MainView().SetCurrentCircuitBoard(board);
  MainView().FitObjectInView(board.get(), 90);
  const std::string fallback = (dir / "Printout.pdf").string(), named = (dir / "named" / "board.pdf").string();
  std::filesystem::create_directories(dir / "named");
  platform::Services().printers = std::make_shared<platform::QtPrinterList>(fallback);
  auto dialog = std::make_shared<platform::ScriptedPrintDialog>();
  platform::PrintDialogAnswer answer{.confirmed = true, .deviceName = "PDF"};
  answer.outputFile = named;
  dialog->Queue(answer);
  platform::PrintDialog() = dialog;
  w.MainBars().EntryAction("mnuPrint(2)")->trigger();
  auto* window = w.findChild<PrintWindow*>("frmPrint");
  ASSERT_NE(window, nullptr);
  window->findChild<QPushButton*>("cmdOK")->click();
  window->findChild<QPushButton*>("cmdCancel")->click();
  platform::ResetPrintDialog();
  EXPECT_TRUE(std::filesystem::exists(named));
  EXPECT_GT(std::filesystem::exists(named) ? std::filesystem::file_size(named) : 0u, 100u);
  EXPECT_FALSE(std::filesystem::exists(fallback)) << "the default file was written instead";
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// The visible report viewer, if one is shown.
GeneralReportForm* PwqShownReport() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* form = dynamic_cast<GeneralReportForm*>(w); form && form->isVisible()) return form;
  return nullptr;
}

// Each coordinate report row of the "Print" menu shows the report viewer, owned by the print
// window, holding the report just written.
TEST_F(PrintWindowQtTest, CoordinateReportRowsShowTheReportOverThePrintWindow) {
  const struct {
    const char* row;
    const char* heading;
  } rows[] = {{"PrintPartsMenu", "Quorvex Parts Coordinates Reference"},
              {"mnuPrint0", "Quorvex Probes Coordinates Reference"}};
  for (const auto& row : rows) {
    MainForm w;
    w.show();
    CurrentSession().SetCurrentBoard(board);
    MainView().SetCurrentCircuitBoard(board);
    w.MainBars().EntryAction("mnuPrint(2)")->trigger();
    auto* window = w.findChild<PrintWindow*>("frmPrint");
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(PwqShownReport(), nullptr) << row.row;
    auto* action = window->findChild<QAction*>(row.row);
    ASSERT_NE(action, nullptr) << row.row;
    action->trigger();
    GeneralReportForm* report = PwqShownReport();
    ASSERT_NE(report, nullptr) << row.row << ": no report shown";
    EXPECT_EQ(report->parentWidget(), window) << row.row;
    auto* text = report->findChild<QPlainTextEdit*>("RichTextBox1");
    ASSERT_NE(text, nullptr);
    const std::string shown = text->toPlainText().toStdString();
    EXPECT_EQ(shown.rfind(row.heading, 0), 0u) << shown;
    EXPECT_NE(shown.find("Ciruit Board "), std::string::npos) << shown;
    window->close();
  }
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// The DFT panel's access "Plot" with the print window closed: the window opens while the main
// window keeps its views hidden, and both view ports are shown again when the plot is set up.
TEST_F(PrintWindowQtTest, AccessPlotOpeningThePrintWindowShowsBothViewPortsAgain) {
  MainForm w;
  w.resize(1000, 700);
  w.show();
  CurrentSession().SetCurrentBoard(board);
  MainView().SetCurrentCircuitBoard(board);
  w.Views().SetSplitView(true);
  ASSERT_TRUE(w.Views().SecondViewVisible());
  ASSERT_FALSE(w.Views().Quorvex2().HideView());
  ASSERT_EQ(w.findChild<PrintWindow*>("frmPrint"), nullptr);
  DftPanelWidget* dft = w.Panes().DftPanel();
  ASSERT_NE(dft, nullptr);
  QAction* plot = dft->findChild<QToolBar*>("tbDFTAccess(2)")->findChild<QAction*>("Plot");
  ASSERT_NE(plot, nullptr);
  plot->trigger();
  auto* window = w.findChild<PrintWindow*>("frmPrint");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(w.Views().gViewsHidden);
  EXPECT_FALSE(w.Views().Quorvex1().HideView());
  EXPECT_FALSE(w.Views().Quorvex2().HideView()) << "the second view port stays blank";
  window->close();
}

// What is typed into the scale and side texts reaches the title box only at its next refresh
// (here the title box check box), not when the edit ends.
TEST_F(PrintWindowQtTest, ScaleAndSideTextsReachTheTitleBoxAtItsNextRefresh) {
  MainForm w;
  w.show();
  MainView().SetCurrentCircuitBoard(board);
  w.MainBars().EntryAction("mnuPrint(2)")->trigger();
  auto* window = w.findChild<PrintWindow*>("frmPrint");
  ASSERT_NE(window, nullptr);
  qsb::PrintControl& pc = MainView().PrintControl();
  pc.SetCaptionBox(1);
  const std::string scaleBefore = pc.CaptionText(3, 1), sideBefore = pc.CaptionText(3, 2);
  for (const char* name : {"txtScale", "txtSideView"}) {
    auto* edit = window->findChild<QLineEdit*>(name);
    ASSERT_NE(edit, nullptr) << name;
    edit->selectAll();
    QTest::keyClicks(edit, std::string(name) == "txtScale" ? "3 To 1" : "Bottom Side");
    edit->editingFinished();
  }
  pc.SetCaptionBox(1);
  EXPECT_EQ(pc.CaptionText(3, 1), scaleBefore);
  EXPECT_EQ(pc.CaptionText(3, 2), sideBefore);
  auto* titleBox = window->findChild<QCheckBox*>("chkTitleBox");
  titleBox->click();
  titleBox->click();
  ASSERT_TRUE(titleBox->isChecked());
  pc.SetCaptionBox(1);
  EXPECT_EQ(pc.CaptionText(3, 1), "3 To 1");
  EXPECT_EQ(pc.CaptionText(3, 2), "Bottom Side");
  window->close();
}

// "Include Legend" with the view turned to the other side by a path that tells the window
// nothing: the part-number groups and the "Probes" page's list are those of the view's side.
TEST_F(PrintWindowQtTest, IncludeLegendRefillsThePartNumberListForTheViewsSide) {
  auto set = MainSet();
  for (int i = 0; i < 3; ++i)
    set->SetTPPartNumber(set->TPAdd(30 + i, "BT" + std::to_string(i), 1, 1, qsb::qviSides::qvBottom, 0.05f),
                         i < 2 ? "BOT-A" : "BOT-B");
  MainForm w;
  w.show();
  MainView().SetCurrentCircuitBoard(board);
  MainView().SetSide(qsb::qviSides::qvTop);
  w.MainBars().EntryAction("mnuPrint(2)")->trigger();
  auto* window = w.findChild<PrintWindow*>("frmPrint");
  ASSERT_NE(window, nullptr);
  auto* list = window->findChild<QTreeWidget*>("lstProbes");
  ASSERT_EQ(list->headerItem()->text(0).toStdString(), "Probe Part Numbers - TOP");
  MainView().SetSide(qsb::qviSides::qvBottom);  // not through the main views: no SetSide call
  window->findChild<QCheckBox*>("chkLegend")->click();
  EXPECT_EQ(window->Form().side, 2);
  EXPECT_EQ(list->headerItem()->text(0).toStdString(), "Probe Part Numbers - BOTTOM");
  ASSERT_EQ(list->topLevelItemCount(), 2);
  EXPECT_EQ(list->topLevelItem(0)->text(0).toStdString(), "BOT-A");
  EXPECT_EQ(list->topLevelItem(0)->text(1).toStdString(), "2");
  qsb::PrintControl& pc = MainView().PrintControl();
  pc.SetCaptionBox(2);
  EXPECT_EQ(pc.CaptionText(1, 1), "Probes Legend - Bottom");
  window->close();
}

// Enter in the percent box, and leaving it, refit the window's view at the percent even when the
// value is the one it holds; a refused value puts the previous one back.
TEST_F(PrintWindowQtTest, PercentOfPageRefitsOnEnterAndOnLeavingUnchanged) {
  board->Layers()->Item(1)->AddTrace(0, 0, 3, 3, 0.01f, 0);
  MainForm w;
  w.resize(1000, 700);
  w.show();
  MainView().SetCurrentCircuitBoard(board);
  w.MainBars().EntryAction("mnuPrint(2)")->trigger();
  auto* window = w.findChild<PrintWindow*>("frmPrint");
  ASSERT_NE(window, nullptr);
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  auto* scale = window->findChild<QComboBox*>("cmbScale");
  ASSERT_NE(scale, nullptr);
  scale->setCurrentIndex(3);
  Q_EMIT scale->activated(3);  // "Fit To Printer": fitted at the percent, the box enabled
  auto* percent = window->findChild<QLineEdit*>("txtPercentOfPage");
  ASSERT_NE(percent, nullptr);
  ASSERT_TRUE(percent->isEnabled());
  ASSERT_EQ(percent->text().toStdString(), "80");
  qsb::Quorvex* view = window->Form().View();
  ASSERT_NE(view, nullptr);
  const float fitted = view->ViewScaleWidth();
  const size_t shownBefore = messages->Shown().size();
  auto zoomAway = [&] {
    view->FitObjectInView(board.get(), 40);
    ASSERT_NE(view->ViewScaleWidth(), fitted);
  };
  zoomAway();
  percent->setFocus();
  QTest::keyClick(percent, Qt::Key_Return);
  EXPECT_FLOAT_EQ(view->ViewScaleWidth(), fitted) << "Enter";
  zoomAway();
  window->findChild<QLineEdit*>("txtMainTitle")->setFocus();
  EXPECT_FLOAT_EQ(view->ViewScaleWidth(), fitted) << "leaving";
  EXPECT_EQ(messages->Shown().size(), shownBefore);
  // 30 is refused once, with the range message, and 80 comes back.
  percent->setFocus();
  percent->setText("30");
  QTest::keyClick(percent, Qt::Key_Return);
  ASSERT_EQ(messages->Shown().size(), shownBefore + 1);
  EXPECT_EQ(messages->Last().title, "Percent of Page");
  EXPECT_EQ(percent->text().toStdString(), "80");
  window->close();
}

// The title box takes the date when the date box is left, not on Enter; Enter in the author box
// refreshes it.
TEST_F(PrintWindowQtTest, TheDateReachesTheTitleBoxOnLeavingTheAuthorOnEnter) {
  MainForm w;
  w.show();
  MainView().SetCurrentCircuitBoard(board);
  w.MainBars().EntryAction("mnuPrint(2)")->trigger();
  auto* window = w.findChild<PrintWindow*>("frmPrint");
  ASSERT_NE(window, nullptr);
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  qsb::PrintControl& pc = MainView().PrintControl();
  auto cell = [&pc](int32_t row, int32_t column) {
    pc.SetCaptionBox(1);
    return pc.CaptionText(row, column);
  };
  auto* date = window->findChild<QLineEdit*>("txtDate");
  auto* author = window->findChild<QLineEdit*>("txtAuthor");
  ASSERT_NE(date, nullptr);
  ASSERT_NE(author, nullptr);
  const std::string dateBefore = cell(4, 2);
  date->setFocus();
  date->selectAll();
  QTest::keyClicks(date, "1999-01-02");
  QTest::keyClick(date, Qt::Key_Return);
  EXPECT_EQ(cell(4, 2), dateBefore);
  author->setFocus();
  EXPECT_EQ(cell(4, 2), "1999-01-02");
  author->selectAll();
  QTest::keyClicks(author, "A. Writer");
  QTest::keyClick(author, Qt::Key_Return);
  EXPECT_EQ(cell(4, 1), "A. Writer");
  window->close();
}

// No current board, so no main test-point set: turning the view to the bottom builds no
// part-number groups, and the groups' side stays the one they had (the top).
TEST_F(PrintWindowQtTest, WithoutAMainSetTheSideTurnLeavesThePartNumberSide) {
  MainForm w;
  w.show();
  MainView().SetCurrentCircuitBoard(nullptr);
  MainView().SetSide(qsb::qviSides::qvTop);
  w.MainBars().EntryAction("mnuPrint(2)")->trigger();
  auto* window = w.findChild<PrintWindow*>("frmPrint");
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->Form().side, 1);
  QAction* bottom = w.MainBars().EntryAction("mnuViewPort(1)");
  ASSERT_NE(bottom, nullptr);
  bottom->trigger();
  EXPECT_EQ(window->Form().side, 1);
  EXPECT_TRUE(window->Form().partNumbers.empty());
  window->close();
}

// "Print Bitmap" and "Print Bitmap To File" ask in the save form, so a new name can be typed; an
// existing file is replaced only after the question agrees.
TEST_F(PrintWindowQtTest, PrintBitmapAsksForANewFileInTheSaveForm) {
  MainForm w;
  w.show();
  MainView().SetCurrentCircuitBoard(board);
  w.MainBars().EntryAction("mnuPrint(2)")->trigger();
  auto* window = w.findChild<PrintWindow*>("frmPrint");
  ASSERT_NE(window, nullptr);
  const std::string bmp = WriteFile("pictures/new picture.bmp", "");
  std::filesystem::remove(bmp);
  messages->QueueText(bmp);
  window->findChild<QPushButton*>("cmdPrintBitmap")->click();
  EXPECT_EQ(messages->Last().kind, platform::PromptKind::SaveFile);
  EXPECT_EQ(messages->Last().title, "Print ViewPort To File");
  EXPECT_EQ(ShellTest::ReadFile(bmp).substr(0, 2), "BM");
  // Over the existing file: No keeps it.
  WriteFile("pictures/new picture.bmp", "keep");
  messages->QueueText(bmp);
  messages->QueueAnswer(platform::MsgBoxResult::No);
  window->findChild<QAction*>("mnuPrint5")->trigger();
  EXPECT_EQ(ShellTest::ReadFile(bmp), "keep");
  window->close();
}

}  // namespace
}  // namespace qx::test
