// A test engineer's whole job on one real board, from the main window offscreen: the board
// imported from the add-board window, probes placed by a macro and numbered, the DFT panel and the
// testability report, the probe plate drilled under the probes and its router program written,
// each tester's files written from the programmer chosen in Testers > Select (3070, CA8,
// Teradyne, TRI, I1000, 5DX, optical), the IPC-D-356 netlist, the board printed to a PDF, the
// project saved and opened again, and the same board's ODB++ job loaded as a revision and
// compared. Each output is checked for what the machine that reads it needs of it.
#include <QAction>
#include <QListWidget>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>
#include <QHeaderView>
#include <QImage>
#include <QTableView>

#include <cctype>
#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <regex>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "app/analysis/dft_analysis.h"
#include "app/analysis/dft_panel.h"
#include "app/analysis/qt/dft_panel_widget.h"
#include "app/analysis/qt/testability_window.h"
#include "app/analysis/compare_run.h"
#include "app/analysis/compare_state.h"
#include "app/base/fixture_lookups.h"
#include "app/base/general_report.h"
#include "app/views/board_commands.h"
#include "app/views/main_views.h"
#include "app/views/qt/quorvex_widget.h"
#include "app/base/toolbar_indexes.h"
#include "boardlib/views/quorvex.h"
#include "tests/common/ipc356_netlist.h"
#include "app/base/session.h"
#include "app/fixture/plate_holes.h"
#include "app/fixture/probe_drilling.h"
#include "app/fixture/qt/plate_reports_window.h"
#include "app/fixture/qt/plates_window.h"
#include "app/model/plate_lookups.h"
#include "app/probes/probes_panel.h"
#include "app/reports/qt/bom_wizard_window.h"
#include "app/reports/qt/print_window.h"
#include "app/probes/qt/numbering_page_widget.h"
#include "app/probes/qt/probes_panel_widget.h"
#include "app/shell/main_commands.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_panes.h"
#include "app/testers/qt/corvane5dx_window.h"
#include "app/testers/qt/corvane_i1000_window.h"
#include "app/testers/qt/flying_probes_window.h"
#include "app/testers/qt/select_tester_window.h"
#include "app/testers/qt/teradyne_window.h"
#include "app/testers/qt/test_programmer_window.h"
#include "app/testers/qt/tri_window.h"
#include "app/testers/qt/vision_window.h"
#include "app/base/program_state.h"
#include "app/views/qt/design_centre_widget.h"
#include "app/views/qt/plates_page_widget.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/parts.h"
#include "platform/qt/qt_raster_surface.h"
#include "platform/qt/qt_system_printer.h"
#include "platform/services.h"
#include "platform/ui/print_dialog.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/qt/design_centre_clicks.h"
#include "tests/app/shell/qt/shown_main_window.h"
#include "tests/app/shell/qt/toolbar_clicks.h"
#include "tests/common/shared_data.h"

#include "tests/app/fixture/hardware_tools.h"

namespace qx::test {
namespace {

namespace fs = std::filesystem;

class WholeJobMainTest : public ShownMainWindowTest {
 protected:
  // A copy of the sample in the test's folder: the readers write their logs beside their input.
  fs::path Sample(const char* sub, const char* name) const {
    const fs::path copy = quorvex::test::CopySharedSample(dir / "samples" / sub, std::string(sub) + "/" + name);
    return copy.empty() ? fs::path(quorvex::test::SharedDataDir()) / sub / name : copy;
  }
  std::shared_ptr<qsb::Fixture> Probes() const {
    auto board = CurrentSession().CurrentBoard();
    return board ? gfGetFixture(board.get(), "MFK|") : nullptr;
  }
  // Testers > Select, the tester's line chosen and OK: its programmer opens.
  void ChooseTester(const char* name) {
    window->MainBars().EntryAction("mnuTesters(2)")->trigger();
    QApplication::processEvents();
    auto* list = ShownWindow<SelectTesterWindow>();
    ASSERT_NE(list, nullptr);
    const auto rows = list->Testers().findItems(name, Qt::MatchExactly);
    ASSERT_EQ(rows.size(), 1) << name;
    list->Testers().setCurrentItem(rows.front());
    list->findChild<QPushButton*>("cmdOK")->click();
    QApplication::processEvents();
  }
  static int32_t Count(const std::string& text, const std::regex& what) {
    return static_cast<int32_t>(std::distance(std::sregex_iterator(text.begin(), text.end(), what), std::sregex_iterator()));
  }
  // The whole numbers of the text after each match of `before` (one a match).
  static std::set<int32_t> Numbers(const std::string& text, const std::regex& before) {
    std::set<int32_t> out;
    for (std::sregex_iterator it(text.begin(), text.end(), before), end; it != end; ++it) out.insert(std::stoi((*it)[1]));
    return out;
  }
  static bool Within(const std::set<int32_t>& some, const std::set<int32_t>& all) {
    return std::includes(all.begin(), all.end(), some.begin(), some.end());
  }
  // The value of a dotted "label.....value" line of the testability report.
  static int32_t ReportValue(const std::string& report, const std::string& label) {
    std::smatch m;
    const std::regex line("\\n *" + label + R"(\.+(\d+))");
    return std::regex_search(report, m, line) ? std::stoi(m[1]) : -1;
  }
  // The number of a value text: "4,7uF" 4.7e-6, ".1nF" 1e-10, "10K" 1e4, "220KO" 2.2e5; 0 for a
  // text that does not begin with a number ("**", a part code).
  static double EngNumber(const std::string& text, double* scaleOut = nullptr) {
    std::string number;
    size_t i = 0;
    for (; i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.' || text[i] == ','); ++i)
      number += text[i] == ',' ? '.' : text[i];
    if (number.find_first_of("0123456789") == std::string::npos) return 0;
    if (number[0] == '.') number.insert(0, "0");  // ".022nF"
    const std::string prefixes = "pnumkKMG";
    const double scale[] = {1e-12, 1e-9, 1e-6, 1e-3, 1e3, 1e3, 1e6, 1e9};
    const size_t p = i < text.size() ? prefixes.find(text[i]) : std::string::npos;
    if (scaleOut) *scaleOut = p == std::string::npos ? 1.0 : scale[p];
    return std::stod(number) * (p == std::string::npos ? 1.0 : scale[p]);
  }
  template <typename W>
  W* Child(const char* name) const {
    for (W* w : window->findChildren<W*>(name))
      if (w->isVisible()) return w;
    return nullptr;
  }
  // Pixels of the main board view's picture in the board's outer conductor layers' colours.
  int32_t TracePixels(qsb::CircuitBoard& board) const {
    QApplication::processEvents();
    const QImage image = window->Quorvex1().Picture().Image().convertToFormat(QImage::Format_RGB32);
    std::set<QRgb> colours;
    for (const auto& layer : {board.Layers()->pfGetTopTraceLayer(), board.Layers()->pfGetBottomTraceLayer()})
      if (layer) {
        const int32_t bgr = layer->pfGetLayerColor();  // &H00BBGGRR
        colours.insert(qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF));
      }
    int32_t n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += static_cast<int32_t>(colours.count(image.pixel(x, y)));
    return n;
  }
};

TEST_F(WholeJobMainTest, ImportProbeDrillAndProgramTheColdfireBoard) {
  const fs::path gencad = Sample("gencad", "kit-dev-coldfire-xilinx_5213.cad");
  if (!fs::exists(gencad)) GTEST_SKIP() << "sample files not found: " << gencad;
  auto product = CurrentSession().CurrentProduct();
  ASSERT_TRUE(product);

  // ---- Import from the add-board window ----
  ASSERT_TRUE(LoadThroughAddBoardWindow(*window, *messages, "GenCAD", gencad.string()));
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board);
  EXPECT_EQ(board->Parts()->Count(), 160);
  EXPECT_EQ(board->Nets()->Count(), 278);
  // The view's own toolbar takes the mouse (after the load's message the status bar lay over it),
  // "Fit Circuit Board In View" fits the board alone, and Ctrl+F ("&Fit In Window") the whole
  // product again, the fixture's plates around the board included.
  {
    QApplication::processEvents();
    qsb::Quorvex& view = window->Quorvex1().View();
    MainCommandBars& bars = window->MainBars();
    const float zoom = view.ViewPortZoom(), loadedX = view.CenterX(), loadedY = view.CenterY();
    ASSERT_TRUE(ClickToolbarButton(bars, kViewPortToolbar1, "ZoomIn"));
    EXPECT_FLOAT_EQ(view.ViewPortZoom(), zoom * 1.25f) << "the click reaches the button";
    ASSERT_TRUE(ClickToolbarButton(bars, kViewPortToolbar1, "ZoomOut"));
    EXPECT_FLOAT_EQ(view.ViewPortZoom(), zoom * 1.25f * 0.75f);
    // The import left the whole product (the board and the fixture's plates) fitted at 80 %.
    view.FitObjectInView(product.get(), 80);
    EXPECT_FLOAT_EQ(view.ViewPortZoom(), zoom) << "the product is fitted after the import";
    EXPECT_FLOAT_EQ(view.CenterX(), loadedX);
    EXPECT_FLOAT_EQ(view.CenterY(), loadedY);
    bars.ButtonAction(kViewPortToolbar1, "FitInWindow")->trigger();
    const float boardZoom = view.ViewPortZoom(), boardX = view.CenterX();
    ASSERT_TRUE(ClickToolbarButton(bars, kViewPortToolbar1, "ZoomOut"));
    QAction* fit = bars.EntryAction("mnuViewPort(4)");
    ASSERT_NE(fit, nullptr);
    EXPECT_EQ(fit->shortcut(), QKeySequence("Ctrl+F"));
    fit->trigger();
    EXPECT_NE(boardZoom, zoom) << "the plates make the product larger than the board";
    EXPECT_FLOAT_EQ(view.ViewPortZoom(), zoom) << "Ctrl+F fits the product";
    EXPECT_FLOAT_EQ(view.CenterX(), loadedX);
    EXPECT_FLOAT_EQ(view.CenterY(), loadedY);
    bars.ButtonAction(kViewPortToolbar1, "FitInWindow")->trigger();
    EXPECT_FLOAT_EQ(view.ViewPortZoom(), boardZoom);
    EXPECT_FLOAT_EQ(view.CenterX(), boardX);
  }
  // It lands on the fixture's probe plate.
  if (auto probePlate = gfGetProbePlate(product.get())) {
    EXPECT_GE(board->MinX(), probePlate->MinX() - 0.001f);
    EXPECT_LE(board->MaxX(), probePlate->MaxX() + 0.001f);
    EXPECT_GE(board->MinY(), probePlate->MinY() - 0.001f);
    EXPECT_LE(board->MaxY(), probePlate->MaxY() + 0.001f);
  }

  // ---- A placement macro made from the DFT settings and run ----
  MainCommands& commands = window->MainMenuCommands();
  messages->QueueText("Coldfire");
  commands.tbRunTemplate_ButtonMenuClick("FileOpen", "NPMF");
  gProbesPanel().SelectTab("Macro");
  commands.tbRunTemplate_ButtonMenuClick("Run", "RunTemplate");
  auto probes = Probes();
  ASSERT_TRUE(probes);
  const int32_t placed = probes->TPCount();
  ASSERT_GT(placed, 100) << "the macro places a probe on most nets";
  std::set<int32_t> probedNets;
  for (int32_t i = 1; i <= placed; ++i) probedNets.insert(probes->TPNetID(i));
  EXPECT_GT(static_cast<int32_t>(probedNets.size()), 100);

  // ---- Numbering from the "Number Probes" page ----
  ProbesPanelWidget* panel = OpenProbesPanel(*window);
  ASSERT_NE(panel, nullptr);
  panel->SelectTab("Probes");
  auto* numberingPage = window->findChild<NumberingPageWidget*>("picNumberProbes");
  ASSERT_NE(numberingPage, nullptr);
  numberingPage->findChild<QToolButton*>("Run")->click();
  // Probes of one net may share their number; every net's probes have a number of their own.
  std::set<int32_t> numbers;
  for (int32_t i = 1; i <= placed; ++i) numbers.insert(probes->TPNumber(i));
  EXPECT_EQ(numbers.count(0), 0u) << "no probe is left unnumbered";
  EXPECT_GE(numbers.size(), probedNets.size());

  // ---- The DFT analysis from the design centre's "DFT Analysis" header ----
  ClickDesignHeader(*window, 5);
  DftPanelWidget* dft = window->Panes().DftPanel();
  ASSERT_NE(dft, nullptr);
  ASSERT_TRUE(dft->Panel().Analysis());
  EXPECT_EQ(dft->Panel().Analysis()->CB(), board);
  auto dftCount = [&](int32_t list, const char* key) {
    const platform::ListItem* row = dft->Panel().List(list).Find(key);
    return row && !row->subItems.empty() && !row->subItems[0].empty() ? std::stoi(row->subItems[0]) : -1;
  };
  EXPECT_EQ(dftCount(0, "TotalProbes"), placed);
  const int32_t dftProbedNets = dftCount(6, "ProbedNets");
  EXPECT_EQ(dftProbedNets, static_cast<int32_t>(probedNets.size()));
  EXPECT_EQ(dftCount(6, "IncludedNets"), dftProbedNets + dftCount(6, "NoAccessNets"));

  // ---- The testability report from File > Print, written to a file ----
  window->MainBars().EntryAction("mnuPrint(1)")->trigger();
  QApplication::processEvents();
  auto* testability = ShownWindow<TestabilityWindow>();
  ASSERT_NE(testability, nullptr);
  const std::string testabilityFile = (dir / "testability.txt").string();
  testability->askFileName = [&] { return testabilityFile; };
  testability->ToFileBox().setChecked(true);
  testability->PrintButton().click();
  // The report agrees with the board and with the DFT panel.
  const std::string report = ReadFile(testabilityFile);
  EXPECT_EQ(ReportValue(report, "Total Nets"), 278) << report.substr(0, 600);
  EXPECT_EQ(ReportValue(report, "Total Parts"), 160);
  EXPECT_EQ(ReportValue(report, "Connected Nets"), dftCount(6, "IncludedNets"));
  EXPECT_EQ(ReportValue(report, "Probed"), dftProbedNets);
  EXPECT_EQ(ReportValue(report, "100 Mil"), placed);
  testability->close();
  QApplication::processEvents();

  // ---- The probe plate drilled under the probes from the plates editor ----
  const int32_t tracesBefore = TracePixels(*board);
  ASSERT_GT(tracesBefore, 1000) << "the board's conductors are drawn";
  auto plate = gfGetProbePlate(product.get());
  ASSERT_TRUE(plate);
  QAction* platesEntry = window->MainBars().EntryAction("mnuPlatesTools(0)");
  ASSERT_NE(platesEntry, nullptr);
  platesEntry->trigger();
  QApplication::processEvents();
  auto* plates = Child<PlatesWindow>("frmPlates");
  ASSERT_NE(plates, nullptr);
  plates->Editor().ChoosePlate(plate);
  messages->ClearShown();
  QAction* drill = plates->Action("mnuAddProbeDrill0");
  ASSERT_NE(drill, nullptr);
  drill->trigger();
  ASSERT_FALSE(messages->Shown().empty());
  const std::string drilled = messages->Last().text;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(drilled, m, std::regex("Added (\\d+) drill points"))) << drilled;
  const int32_t holes = std::stoi(m[1]);
  EXPECT_EQ(drilled, "Added " + std::to_string(holes) + " drill points to the " + plate->Name() + " plate.");
  int32_t onPlateSide = 0;
  const int32_t undrilled = gfCountUndrilledProbes(plate.get(), onPlateSide);
  EXPECT_GT(onPlateSide, 0);
  EXPECT_EQ(holes + undrilled, onPlateSide) << "every probe a hole of its own or none: " << drilled;
  plates->close();
  // The board view keeps its traces beside the plate's holes, also after a paint of its own.
  EXPECT_GT(TracePixels(*board), tracesBefore * 9 / 10) << "the traces are drawn after the plates step";
  window->Quorvex1().View().Redraw();
  EXPECT_GT(TracePixels(*board), tracesBefore * 9 / 10);
  // The plates page's "Show Plate Drill And Cutouts" takes the board out of the view while the
  // page is open; closing the page brings it back.
  ClickDesignHeader(*window, 2);
  auto* drillsView = window->Panes().DesignCentre()->PlatesPage()->findChild<QToolButton*>("PlateView");
  ASSERT_NE(drillsView, nullptr);
  drillsView->click();
  EXPECT_EQ(TracePixels(*board), 0) << "only the plate's drills and cutouts";
  ClickDesignHeader(*window, 2);
  EXPECT_GT(TracePixels(*board), tracesBefore * 9 / 10) << "the board is back when the plates page closes";
  EXPECT_FALSE(drillsView->isChecked());

  // ---- The probe plate's router program ----
  AddHardwareTools();  // the tools and speeds the user gives the first list in the tool editor
  window->MainBars().EntryAction("mnuPrint(4)")->trigger();
  QApplication::processEvents();
  auto* reports = Child<PlateReportsWindow>("frmPlateReports");
  ASSERT_NE(reports, nullptr);
  auto* plateList = reports->Control<QComboBox>("cmbPlates");
  const int at = plateList->findText(QString::fromStdString(plate->Name()));
  ASSERT_GE(at, 0);
  messages->ClearShown();
  plateList->setCurrentIndex(at);
  Q_EMIT plateList->activated(at);
  // Choosing the plate only builds its program: no message.
  for (const auto& p : messages->Shown()) ADD_FAILURE() << p.title << ": " << p.text;
  const std::string program = reports->Preview().toPlainText().toStdString();
  EXPECT_EQ(program.find("ERROR"), std::string::npos) << program.substr(0, 2000);
  EXPECT_EQ(reports->Panel("Drill")->text().toStdString(), "Drill Count: " + std::to_string(holes));
  // Each drill cycle goes through the plate and not far beyond it.
  const std::regex cycle(R"(G8[13]G99R0[-+][0-9.]+Z(-?[0-9.]+))");
  int32_t cycles = 0;
  for (std::sregex_iterator it(program.begin(), program.end(), cycle), end; it != end; ++it, ++cycles) {
    const double z = std::stod((*it)[1]);
    EXPECT_LT(z, -plate->Thickness() + 0.001) << it->str();
    EXPECT_GT(z, -plate->Thickness() - 0.5) << it->str();
  }
  EXPECT_GT(cycles, 0);
  const std::string saved = (dir / "probe_plate.ncf").string();
  messages->QueueText(saved);
  reports->Control<QPushButton>("cmdPrint")->click();
  const std::string file = ReadFile(saved);
  EXPECT_EQ(file, reports->Model().preview);
  EXPECT_NE(file.find("M30"), std::string::npos) << "the program runs to its end";
  reports->Control<QPushButton>("cmdCancel")->click();

  // ---- The 3070 board and board_xy files: the tester chosen in Testers > Select ----
  ChooseTester("Corvane 3070");
  auto* programmer = ShownWindow<TestProgrammerWindow>();
  ASSERT_NE(programmer, nullptr);
  const fs::path out3070 = dir / "3070";
  fs::create_directories(out3070);
  programmer->askFileName = [&](const std::string&) { return (out3070 / "board").string(); };
  programmer->PrintToFile().setChecked(true);
  programmer->findChild<QPushButton*>("cmdPrint0")->click();
  const std::string boardFile = ReadFile((out3070 / "board").string()),
                    boardXY = ReadFile((out3070 / "board_xy").string());
  EXPECT_GE(Count(boardXY, std::regex(R"(\n\s*NODE )")), static_cast<int32_t>(probedNets.size()))
      << "a node for each probed net";
  EXPECT_NE(boardFile.find("CONNECTIONS"), std::string::npos);
  EXPECT_GT(Count(boardFile, std::regex(R"(\n\s+[A-Z][A-Z0-9_]*[0-9]+\.[A-Z0-9]+)")), 500) << "the parts' pins in the nets";
  programmer->close();
  QApplication::processEvents();
  // Testers > Print opens the chosen tester's programmer again.
  window->MainBars().EntryAction("mnuTesters(0)")->trigger();
  QApplication::processEvents();
  programmer = ShownWindow<TestProgrammerWindow>();
  ASSERT_NE(programmer, nullptr);
  programmer->close();
  QApplication::processEvents();

  int32_t bottomProbes = 0, topProbes = 0;
  for (int32_t i = 1; i <= placed; ++i)
    (static_cast<int32_t>(probes->TPSide(i)) == 2 ? bottomProbes : topProbes) += 1;

  // ---- The flying-probe CA8 program ----
  ChooseTester("Takaya Flying Probe");
  auto* flying = ShownWindow<FlyingProbesWindow>();
  ASSERT_NE(flying, nullptr);
  const std::string ca8 = (dir / "coldfire.ca8").string();
  flying->askFileName = [&](const std::string&) { return ca8; };
  messages->QueueAnswer(platform::MsgBoxResult::No);  // no shorts search first
  flying->SideButton(bottomProbes >= topProbes ? 1 : 0).click();
  flying->ToFile().setChecked(true);
  flying->findChild<QPushButton*>("cmdPrint")->click();
  const std::string ca8Text = ReadFile(ca8);
  // The program of the side with the probes: a nail line for each probe there, with its net.
  EXPECT_EQ(ca8Text.rfind("@M " + board->Name() + " CA8 Format (" + (bottomProbes >= topProbes ? "Bottom" : "Top") + " Side)", 0), 0u)
      << ca8Text.substr(0, 200);
  EXPECT_EQ(Count(ca8Text, std::regex(R"(\n\d{5}: [-+]\d{6}, [-+]\d{6} \S)")), std::max(bottomProbes, topProbes));
  flying->close();
  QApplication::processEvents();

  // ---- The Teradyne reports ----
  ChooseTester("Teradyne 2286");
  auto* teradyne = ShownWindow<TeradyneWindow>();
  ASSERT_NE(teradyne, nullptr);
  teradyne->PrintToFile().setChecked(true);
  for (const char* tab : {"IPL", "Spectrum", "NIL", "CKT"}) {
    teradyne->ShowTab(tab);
    const std::string path = (dir / (std::string("teradyne.") + tab)).string();
    teradyne->askFileName = [&](const std::string&) { return path; };
    teradyne->findChild<QPushButton*>("cmdPrint")->click();
    const std::string text = ReadFile(path);
    ASSERT_GT(text.size(), 1000u) << tab;
    if (std::string(tab) == "NIL" || std::string(tab) == "IPL") {
      // The parts' pins on probed nets carry the probes' numbers (9999: a pin without a nail).
      std::set<int32_t> nails = Numbers(text, std::regex(R"([,&](\d+))"));
      nails.erase(9999);
      EXPECT_GT(nails.size(), numbers.size() / 2) << tab;
      if (std::string(tab) == "NIL") { EXPECT_TRUE(Within(nails, numbers)) << "a nail is a probe's number"; }
    }
    if (std::string(tab) == "CKT") {
      EXPECT_GT(Count(text, std::regex(R"(\d+=N\d+)")), 300);
    }
  }
  teradyne->close();
  QApplication::processEvents();

  // ---- TRI: the test data listing, the nails and the other listings by "Print All" ----
  ChooseTester("TRI TR8000, TRI518, TRI5001");
  auto* tri = ShownWindow<TRIWindow>();
  ASSERT_NE(tri, nullptr);
  const fs::path triDir = dir / "tri";
  fs::create_directories(triDir);
  // "Print All" asks for the listing's file in the program's save prompt.
  tri->PrintToFile().setChecked(true);
  messages->ClearShown();
  messages->QueueText((triDir / "coldfire.dat").string());
  tri->findChild<QPushButton*>("cmdPrintAll")->click();
  // One word at most: the nails report's fields that pass their fixed columns (the nets whose
  // names are longer than the column, each named once), a few lines. The heading's "Pin/Via",
  // which the heading never has, is no such field.
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Shown().front().kind, platform::PromptKind::SaveFile);
  ASSERT_LE(messages->Shown().size(), 2u);
  for (const auto& p : messages->Shown()) {
    if (p.kind == platform::PromptKind::SaveFile) continue;
    EXPECT_EQ(p.text.find("Left out of their columns: NAILS.ASC: Nails: net names longer than their column of 24"),
              0u)
        << p.text.substr(0, 300);
    EXPECT_EQ(p.text.find("Pin/Via"), std::string::npos) << p.text.substr(0, 300);
    EXPECT_LT(p.text.size(), 400u);
  }
  const std::string dat = ReadFile((triDir / "coldfire.dat").string());
  EXPECT_EQ(dat.rfind("!File Name: coldfire  Test Data Listing TR-8001 ATE", 0), 0u);
  EXPECT_GT(Count(dat, std::regex(R"(\n +\d+ \S+)")), 5) << "the steps of the parts it measures";
  const std::string triNails = ReadFile((triDir / "NAILS.ASC").string());
  EXPECT_EQ(Count(triNails, std::regex(R"(\n\$\d+ )")), placed) << "a nail line per probe";
  EXPECT_TRUE(Within(Numbers(triNails, std::regex(R"(\n\$(\d+) )")), numbers));
  const std::string icp = ReadFile((triDir / "coldfire.icp").string());
  EXPECT_GT(Count(icp, std::regex("ICP /")), 100) << "the IC pins on probed nets";
  EXPECT_TRUE(Within(Numbers(icp, std::regex(R"(= (\d+) )")), numbers));
  tri->close();
  QApplication::processEvents();

  // ---- I1000: the four reports by "Print All", the ATD data from its tab by "Print Selected" ----
  ChooseTester("Corvane I1000");
  auto* i1000 = ShownWindow<CorvaneI1000Window>();
  ASSERT_NE(i1000, nullptr);
  const fs::path i1000Dir = dir / "i1000";
  fs::create_directories(i1000Dir);
  i1000->PrintToFile().setChecked(true);
  messages->ClearShown();
  messages->QueueText((i1000Dir / "coldfire.for").string());
  i1000->findChild<QPushButton*>("cmdPrintAll")->click();
  for (const auto& p : messages->Shown())
    if (p.kind != platform::PromptKind::SaveFile) ADD_FAILURE() << p.title << ": " << p.text.substr(0, 300);
  const std::string nal = ReadFile((i1000Dir / "coldfire.nal").string());
  EXPECT_EQ(Count(nal, std::regex(R"(\n\$\d+ )")), placed) << "a nail line per probe";
  EXPECT_TRUE(Within(Numbers(nal, std::regex(R"(\n\$(\d+) )")), numbers));
  // The pins report names the nails of each pin's net.
  std::set<int32_t> pinNails = Numbers(ReadFile((i1000Dir / "coldfire.pin").string()), std::regex(R"( (\d+)(?:,\d+)*\r?\n)"));
  pinNails.erase(0);
  EXPECT_GT(pinNails.size(), numbers.size() / 2);
  for (const char* ext : {"for", "pin", "nal", "bom"}) EXPECT_GT(fs::file_size(i1000Dir / (std::string("coldfire.") + ext)), 300u) << ext;
  // Nothing written beside them unasked.
  EXPECT_EQ(std::distance(fs::directory_iterator(i1000Dir), fs::directory_iterator()), 4);
  i1000->findChild<QTabBar*>("tabSelect")->setCurrentIndex(4);
  ASSERT_EQ(i1000->SelectedTabKey(), "ATD");
  messages->QueueText((i1000Dir / "coldfire.atd").string());
  i1000->findChild<QPushButton*>("cmdPrint")->click();
  EXPECT_EQ(ReadFile((i1000Dir / "coldfire.atd").string()).rfind("{>>>>Version>>>>}\r\n", 0), 0u);
  EXPECT_GT(fs::file_size(i1000Dir / "coldfire.atd"), 300u);
  i1000->close();
  QApplication::processEvents();

  // ---- 5DX: the NDF project ----
  ChooseTester("Corvane 5DX");
  auto* xray = ShownWindow<Corvane5DXWindow>();
  ASSERT_NE(xray, nullptr);
  const fs::path ndfDir = dir / "5dx";
  fs::create_directories(ndfDir);
  xray->askSavePath = [&](const std::string&, const std::string&) { return (ndfDir / "coldfire").string(); };
  // The panel's name first, from the window's Edit menu.
  messages->QueueText("COLDFIRE");
  xray->findChild<QAction*>("mnuEdit0")->trigger();
  messages->ClearShown();
  xray->findChild<QPushButton*>("cmdPrint1")->click();
  for (const auto& p : messages->Shown())
    EXPECT_NE(p.text.find("NDF Files saved in folder"), std::string::npos) << p.title << ": " << p.text.substr(0, 300);
  // Each side's board file places its parts; together every part of the board.
  int32_t placedParts = 0;
  std::string panelFile;
  for (const auto& e : fs::recursive_directory_iterator(ndfDir)) {
    if (!e.is_regular_file()) continue;
    if (e.path().filename() == "board.ndf") placedParts += Count(ReadFile(e.path().string()), std::regex(R"(\n@)"));
    if (e.path().filename() == "panel.ndf") panelFile = ReadFile(e.path().string());
  }
  EXPECT_EQ(placedParts, 160);
  EXPECT_NE(panelFile.find("# Panel Name: COLDFIRE"), std::string::npos);
  xray->close();
  QApplication::processEvents();

  // ---- The optical inspection program: the Corvane PLX writer of the key "DUDA|" ----
  Program().tables.currentTesterKey = "DUDA|";
  window->MainMenuCommands().MenuClick("Testers");
  window->MainBars().EntryAction("mnuTesters(0)")->trigger();
  QApplication::processEvents();
  auto* optical = ShownWindow<VisionWindow>();
  ASSERT_NE(optical, nullptr);
  const std::string plx = (dir / "coldfire.plx").string();
  optical->askSavePath = [&](const std::string&, const std::string&) { return plx; };
  optical->findChild<QPushButton*>("cmdPrint")->click();
  const std::string plxText = ReadFile(plx);
  EXPECT_EQ(plxText.rfind("# Created by Quorvex Ruvavudez", 0), 0u);
  EXPECT_GT(Count(plxText, std::regex(R"(\nd +-?\d+ +-?\d+ +\S+ )")), 100) << "a line per part to inspect";
  optical->close();
  QApplication::processEvents();

  // ---- The IPC-D-356 netlist from the board's pop-up menu, read as a netlist reader reads it ----
  const std::string ipc = (dir / "coldfire.ipc").string();
  messages->QueuePopup({"Export Circuit Board", "Save As IPC356A"});
  messages->QueueText(ipc);
  RunEditCircuitBoardMenu(board.get());
  ASSERT_TRUE(fs::exists(ipc));
  const auto written = quorvex::test::ReadIPC356Netlist(ipc);
  EXPECT_GT(written.nets.size(), 200u);
  const fs::path d356 = Sample("ipc356", "kit-dev-coldfire-xilinx_5213.d356");
  if (fs::exists(d356)) {
    // The same board's netlist from its design program: the same pins join in the same nets.
    const auto theirs = quorvex::test::ReadIPC356Netlist(d356.string());
    std::set<std::set<std::string>> ourNets, theirNets;
    for (const auto& [name, pins] : written.nets) ourNets.insert(pins);
    for (const auto& [name, pins] : theirs.nets) theirNets.insert(pins);
    std::vector<std::set<std::string>> onlyOurs, onlyTheirs;
    std::set_difference(ourNets.begin(), ourNets.end(), theirNets.begin(), theirNets.end(), std::back_inserter(onlyOurs));
    std::set_difference(theirNets.begin(), theirNets.end(), ourNets.begin(), ourNets.end(), std::back_inserter(onlyTheirs));
    EXPECT_EQ(onlyOurs.size(), 0u);
    EXPECT_EQ(onlyTheirs.size(), 0u);
  }

  // ---- The board printed to the PDF file the print dialog names ----
  const std::string pdf = (dir / "printed" / "coldfire.pdf").string();
  fs::create_directories(dir / "printed");
  platform::Services().printers = std::make_shared<platform::QtPrinterList>((dir / "Printout.pdf").string());
  auto printDialog = std::make_shared<platform::ScriptedPrintDialog>();
  platform::PrintDialogAnswer printAnswer{.confirmed = true, .deviceName = "PDF"};
  printAnswer.outputFile = pdf;
  printDialog->Queue(printAnswer);
  platform::PrintDialog() = printDialog;
  window->MainBars().EntryAction("mnuPrint(2)")->trigger();
  auto* print = Child<PrintWindow>("frmPrint");
  ASSERT_NE(print, nullptr);
  // The probes stand on the bottom: the preview shows that side after "Switch Sides".
  ASSERT_TRUE(ClickToolbarButton(window->MainBars(), kViewPortToolbar1, "Side"));
  ASSERT_EQ(window->Quorvex1().View().Side(), qsb::qviSides::qvBottom);
  print->findChild<QPushButton*>("cmdOK")->click();
  print->findChild<QPushButton*>("cmdCancel")->click();
  platform::ResetPrintDialog();
  ASSERT_TRUE(ClickToolbarButton(window->MainBars(), kViewPortToolbar1, "Side"));  // the top again
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_GT(fs::file_size(pdf), 1000u);
  // The page holds the probes: their numbers stand beside them.
  {
    QProcess toText;
    toText.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    if (!toText.waitForFinished(60000) || toText.exitCode() != 0) {
      std::fprintf(stderr, "pdftotext is not available (scripts/setup.sh installs poppler-utils): page not read\n");
    } else {
      const std::string page = toText.readAllStandardOutput().toStdString();
      const std::set<int32_t> printed = Numbers(page, std::regex(R"((?:^|\s)(\d{1,3})(?=\s))"));
      std::set<int32_t> probeNumbers;
      std::set_intersection(printed.begin(), printed.end(), numbers.begin(), numbers.end(),
                            std::inserter(probeNumbers, probeNumbers.begin()));
      EXPECT_GT(probeNumbers.size(), numbers.size() / 2) << "the probes are printed: " << page.substr(0, 400);
    }
  }

  // ---- The project saved and opened again with its probes and plate holes ----
  const int32_t plateHoles = [&] {
    int32_t n = 0;
    gfCountUndrilledProbes(plate.get(), n);
    return n - gfCountUndrilledProbes(plate.get(), n);
  }();
  const std::string project = (dir / "coldfire.qxp").string();
  messages->QueueText(project);
  window->MainBars().EntryAction("mnuFixture(3)")->trigger();
  ASSERT_TRUE(fs::exists(project));
  messages->QueueText(project);
  window->MainBars().EntryAction("mnuFixture(1)")->trigger();
  auto reopened = CurrentSession().CurrentProduct();
  ASSERT_TRUE(reopened);
  ASSERT_EQ(reopened->CircuitBoards().Count(), 1);
  auto again = Probes();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->TPCount(), placed);
  auto plateAgain = gfGetProbePlate(reopened.get());
  ASSERT_TRUE(plateAgain);
  int32_t sideAgain = 0;
  const int32_t undrilledAgain = gfCountUndrilledProbes(plateAgain.get(), sideAgain);
  EXPECT_EQ(sideAgain - undrilledAgain, plateHoles) << "the plate keeps its probe holes";

  // ---- The same board's ODB++ job loaded as a revision from File > Circuit Boards ----
  const fs::path odb = Sample("odb", "kit-dev-coldfire-xilinx_5213-odb.zip");
  if (!fs::exists(odb)) return;
  const int32_t productsBefore = CurrentSession().System().Products().Count();
  // The alignment samples parts at random: a seeded sequence keeps this run repeatable.
  std::mt19937 alignDraws{7};
  struct RestoreDraws {
    std::function<double()> before;
    ~RestoreDraws() { CompareRandomSource() = before; }
  } restoreDraws{CompareRandomSource()};
  CompareRandomSource() = [&alignDraws] { return std::uniform_real_distribution<double>(0, 1)(alignDraws); };
  messages->QueueText("Rev ODB");
  ASSERT_TRUE(LoadThroughAddBoardWindow(*window, *messages, "ODB++", odb.string(), [] {}, "mnuCircuitBoard(1)"))
      << "the entry opens the add-board window after the revision's name";
  ASSERT_EQ(CurrentSession().System().Products().Count(), productsBefore + 1);
  std::shared_ptr<qsb::Product> revision;
  for (const auto& p : CurrentSession().System().Products())
    if (p && p->Name() == "Rev ODB") revision = p;
  ASSERT_TRUE(revision);
  ASSERT_EQ(revision->CircuitBoards().Count(), 1);
  EXPECT_EQ(revision->CircuitBoards().Item(1)->Parts()->Count(), 160);

  // ---- The two formats compared: Align > "Auto Align Circuit Boards", then Print > "Comparison Report" ----
  auto main = reopened->CircuitBoards().Item(1);
  auto other = revision->CircuitBoards().Item(1);
  // The revision beside the board, aligned and compared on loading.
  EXPECT_EQ(window->Views().Quorvex1().CurrentCircuitBoard(), main);
  EXPECT_EQ(window->Views().Quorvex2().CurrentCircuitBoard(), other);
  EXPECT_TRUE(gCompareState().CompareRunDone);
  messages->ClearShown();
  EXPECT_TRUE(window->Commands().Dispatch("Align|AACB"));
  for (const auto& p : messages->Shown()) ADD_FAILURE() << p.title << ": " << p.text;
  ASSERT_TRUE(gCompareState().CompareRunDone);
  window->MainBars().EntryAction("mnuPrint(3)")->trigger();
  const std::string compared = frmGeneralPrint().TextBox().Text();
  EXPECT_EQ(compared.rfind("Quorvex Compare ", 0), 0u) << compared.substr(0, 300);
  // The same parts and probes on both; the one difference the formats have: the ODB++ job puts
  // the pins of no net into a "$NONE$" net of its own.
  std::smatch counts;
  ASSERT_TRUE(std::regex_search(compared, counts, std::regex(R"(Board 1: [^\n]*\n  Nets: +(\d+)\r?\n  Parts: +(\d+)\r?\n  Probes: +(\d+)\r?\n\r?\nBoard 2: [^\n]*\n  Nets: +(\d+)\r?\n  Parts: +(\d+))")))
      << compared.substr(0, 600);
  EXPECT_EQ(std::stoi(counts[1]), 278);
  EXPECT_EQ(std::stoi(counts[2]), std::stoi(counts[5]));
  EXPECT_EQ(std::stoi(counts[3]), placed);
  EXPECT_EQ(std::stoi(counts[4]), 279);
  for (const char* none : {"Probes Hitting Shifted Pads (0)", "Probes Missing Pads: Loss Of Coverage (0)",
                           "Add Probes New Nets (1)"})
    EXPECT_NE(compared.find(none), std::string::npos) << none;
  EXPECT_NE(compared.find("$NONE$"), std::string::npos);
}

// The same board's netlist carries no part values: they come from its pick-and-place file through
// the import wizard, the columns set up in the window, and reach the tester's files.
TEST_F(WholeJobMainTest, PartValuesFromThePickAndPlaceFileReachTheTesterFiles) {
  const fs::path netlist = Sample("ipc356", "video.d356");
  const fs::path placements = Sample("pnp", "video.pos");
  if (!fs::exists(netlist) || !fs::exists(placements)) GTEST_SKIP() << "sample files not found: " << placements;
  ASSERT_TRUE(LoadThroughAddBoardWindow(*window, *messages, "IPC356A", netlist.string()));
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board);
  ASSERT_TRUE(board->Parts()->LookUp("C2"));
  EXPECT_EQ(board->Parts()->LookUp("C2")->Value(), "") << "the netlist names no values";

  // Tools > "Bill Of Materials Import", the file opened from its File menu.
  window->MainBars().EntryAction("mnuBoardTools(0)")->trigger();
  QApplication::processEvents();
  auto* wizard = ShownWindow<BomWizardWindow>();
  ASSERT_NE(wizard, nullptr);
  messages->QueueText(placements.string());
  wizard->findChild<QAction*>("mnuFile(0)")->trigger();
  // Run before any column is set up extracts nothing and says nothing.
  auto* run = wizard->findChild<QPushButton*>("cmdRun");
  ASSERT_NE(run, nullptr);
  auto* delimiter = wizard->findChild<QComboBox*>("cmbDelimiter");
  ASSERT_NE(delimiter, nullptr);
  delimiter->setCurrentIndex(delimiter->findText("Space"));
  messages->ClearShown();
  run->click();
  EXPECT_TRUE(messages->Shown().empty()) << messages->Last().text;
  EXPECT_EQ(wizard->Wizard().BOMItems(0).Count(), 0);
  // The columns lined up with runs of spaces: one grid column each, the reference first.
  auto* grid = wizard->findChild<QTableView*>("dbgSource");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->model()->columnCount(), 7 + 1) << "Ref .. Side, and the heading's \"#\"";
  auto* header = grid->horizontalHeader();
  auto setField = [&](int column, const char* item) {
    messages->QueuePopup({"Set Field Type", item});
    Q_EMIT header->customContextMenuRequested(QPoint(header->sectionViewportPosition(column) + 5, 5));
  };
  setField(0, "Part");
  messages->ClearShown();
  run->click();
  // The reference alone makes items; without values there is nothing to say.
  EXPECT_GT(wizard->Wizard().BOMItems(0).Count(), 180);
  setField(1, "Value");
  run->click();
  EXPECT_GT(wizard->Wizard().BOMItems(0).Count(), 180);
  // The only word: the file's comment lines ("###", "##") read as repeated parts.
  for (const auto& p : messages->Shown())
    if (p.kind == platform::PromptKind::MsgBox && p.text.find("Duplicate parts were found") == std::string::npos)
      ADD_FAILURE() << p.title << ": " << p.text;
  wizard->findChild<QPushButton*>("cmdMerge")->click();
  wizard->findChild<QPushButton*>("cmdSave")->click();
  EXPECT_EQ(board->Parts()->LookUp("C2")->Value(), "100nF");
  int32_t valued = 0;
  for (const auto& part : *board->Parts()) valued += part->Value().empty() ? 0 : 1;
  EXPECT_GT(valued, 150);
  wizard->close();
  QApplication::processEvents();

  // Probes on the nets from a placement macro, numbered.
  messages->QueueText("Video");
  window->MainMenuCommands().tbRunTemplate_ButtonMenuClick("FileOpen", "NPMF");
  gProbesPanel().SelectTab("Macro");
  window->MainMenuCommands().tbRunTemplate_ButtonMenuClick("Run", "RunTemplate");
  ASSERT_TRUE(Probes());
  ASSERT_GT(Probes()->TPCount(), 100);

  // The TRI listing's steps measure the parts at their values.
  ChooseTester("TRI TR8000, TRI518, TRI5001");
  auto* tri = ShownWindow<TRIWindow>();
  ASSERT_NE(tri, nullptr);
  const fs::path triDir = dir / "tri-video";
  fs::create_directories(triDir);
  tri->PrintToFile().setChecked(true);
  messages->QueueText((triDir / "video.dat").string());
  messages->ClearShown();
  tri->findChild<QPushButton*>("cmdPrintAll")->click();
  const std::string dat = ReadFile((triDir / "video.dat").string());
  EXPECT_GT(Count(dat, std::regex(R"(\n +\d+ C\d+/np +100nF )")), 20) << dat.substr(dat.find("C2/np") - 10, 400);
  EXPECT_GE(Count(dat, std::regex(R"(\n +\d+ R\d+/np +10K )")), 5);
  tri->close();
  QApplication::processEvents();
}

// The GenCAD board's parts share devices by footprint (resistors and capacitors of one size on
// one device): the values of its pick-and-place file, brought in through the import wizard, stay
// each part's own, of its own kind, in every tester's file; a part code in the value column is
// named when stored and reaches no file as a number.
TEST_F(WholeJobMainTest, EachPartKeepsItsOwnValueOnASharedDeviceInEveryTesterFile) {
  const fs::path gencad = Sample("gencad", "video.cad");
  const fs::path placements = Sample("pnp", "video.pos");
  if (!fs::exists(gencad) || !fs::exists(placements)) GTEST_SKIP() << "sample files not found: " << placements;
  ASSERT_TRUE(LoadThroughAddBoardWindow(*window, *messages, "GenCAD", gencad.string()));
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board);
  // The file's values by part (resistors and capacitors whose value is a number); R32's becomes a
  // part code. R2, R5 and R32 share their footprint's device with capacitors.
  const std::string code = "R0402_10K_1%_0.0625W_100PPM";
  std::string bomText = ReadFile(placements.string());
  std::map<std::string, double> own;
  {
    std::istringstream lines(bomText);
    std::smatch m;
    for (std::string line; std::getline(lines, line);)
      if (std::regex_search(line, m, std::regex(R"(^([RC]\d+) +(\S+))")) && EngNumber(m[2]) > 0) own[m[1]] = EngNumber(m[2]);
    const size_t at = bomText.find("\nR32 ");
    ASSERT_NE(at, std::string::npos);
    const size_t value = bomText.find_first_not_of(' ', at + 5);
    bomText.replace(value, bomText.find(' ', value) - value, code);
    own.erase("R32");
  }
  ASSERT_GT(own.size(), 100u);
  const auto shared = board->Parts()->LookUp("R2")->Device();
  ASSERT_TRUE(shared);
  for (const char* name : {"R5", "R32", "C1"}) ASSERT_EQ(board->Parts()->LookUp(name)->Device(), shared) << name;
  const fs::path bom = WriteFile("video-values.txt", bomText);

  // Tools > "Bill Of Materials Import": the file, its two columns, Run, Merge, "Save To CB".
  window->MainBars().EntryAction("mnuBoardTools(0)")->trigger();
  QApplication::processEvents();
  auto* wizard = ShownWindow<BomWizardWindow>();
  ASSERT_NE(wizard, nullptr);
  messages->QueueText(bom.string());
  wizard->findChild<QAction*>("mnuFile(0)")->trigger();
  auto* delimiter = wizard->findChild<QComboBox*>("cmbDelimiter");
  delimiter->setCurrentIndex(delimiter->findText("Space"));
  auto* header = wizard->findChild<QTableView*>("dbgSource")->horizontalHeader();
  for (const auto& [column, item] : {std::pair{0, "Part"}, std::pair{1, "Value"}}) {
    messages->QueuePopup({"Set Field Type", item});
    Q_EMIT header->customContextMenuRequested(QPoint(header->sectionViewportPosition(column) + 5, 5));
  }
  wizard->findChild<QPushButton*>("cmdRun")->click();
  wizard->findChild<QPushButton*>("cmdMerge")->click();
  messages->ClearShown();
  wizard->findChild<QPushButton*>("cmdSave")->click();
  // One word: the texts that are no values, counted, with the code among them and no number.
  ASSERT_EQ(messages->Shown().size(), 1u);
  const std::string said = messages->Last().text;
  EXPECT_TRUE(std::regex_search(said, std::regex(R"(^Values the testers cannot read as numbers: \d+\. )"))) << said;
  EXPECT_NE(said.find("R32 (" + code + ")"), std::string::npos) << said;
  for (const auto& [name, value] : own) EXPECT_EQ(said.find(" " + name + " ("), std::string::npos) << name << ": " << said;
  wizard->close();
  QApplication::processEvents();

  // Probes on the nets from a placement macro.
  messages->QueueText("Video");
  window->MainMenuCommands().tbRunTemplate_ButtonMenuClick("FileOpen", "NPMF");
  gProbesPanel().SelectTab("Macro");
  window->MainMenuCommands().tbRunTemplate_ButtonMenuClick("Run", "RunTemplate");
  ASSERT_TRUE(Probes());
  ASSERT_GT(Probes()->TPCount(), 100);

  // Each tester's file from its programmer, and the pattern of its part lines: name, value.
  struct Output {
    std::string text;
    std::regex line;
    size_t least;
  };
  std::map<std::string, Output> outputs;
  ChooseTester("Corvane 3070");
  if (auto* programmer = ShownWindow<TestProgrammerWindow>()) {
    fs::create_directories(dir / "3070");
    programmer->askFileName = [&](const std::string&) { return (dir / "3070" / "board").string(); };
    programmer->PrintToFile().setChecked(true);
    programmer->findChild<QPushButton*>("cmdPrint0")->click();
    outputs["3070"] = {ReadFile((dir / "3070" / "board").string()), std::regex(R"(^ +([RC]\d+) +(\S+) +\S+ +\S+ +[FT]\b)"), 100};
    programmer->close();
    QApplication::processEvents();
  }
  ChooseTester("Takaya Flying Probe");
  if (auto* flying = ShownWindow<FlyingProbesWindow>()) {
    std::string both;
    for (int side : {0, 1}) {
      const std::string path = (dir / ("video" + std::to_string(side) + ".ca8")).string();
      flying->askFileName = [&](const std::string&) { return path; };
      if (side == 0) messages->QueueAnswer(platform::MsgBoxResult::No);  // no shorts search first
      flying->SideButton(side).click();
      flying->ToFile().setChecked(true);
      flying->findChild<QPushButton*>("cmdPrint")->click();
      both += ReadFile(path);
    }
    // A parallel group's line ("C38*") measures the group.
    outputs["CA8"] = {both, std::regex(R"(^([RC]\d+) (\S+) )"), 15};
    flying->close();
    QApplication::processEvents();
  }
  ChooseTester("Teradyne 2286");
  if (auto* teradyne = ShownWindow<TeradyneWindow>()) {
    teradyne->PrintToFile().setChecked(true);
    teradyne->ShowTab("IPL");
    const std::string path = (dir / "video.ipl").string();
    teradyne->askFileName = [&](const std::string&) { return path; };
    teradyne->findChild<QPushButton*>("cmdPrint")->click();
    outputs["IPL"] = {ReadFile(path), std::regex(R"(^[RC],([RC]\d+),\w+,([^,]+),)"), 100};
    teradyne->close();
    QApplication::processEvents();
  }
  ChooseTester("TRI TR8000, TRI518, TRI5001");
  if (auto* tri = ShownWindow<TRIWindow>()) {
    fs::create_directories(dir / "tri");
    tri->PrintToFile().setChecked(true);
    messages->QueueText((dir / "tri" / "video.dat").string());
    tri->findChild<QPushButton*>("cmdPrintAll")->click();
    outputs["TRI"] = {ReadFile((dir / "tri" / "video.dat").string()), std::regex(R"(^ +\d+ ([RC]\d+)/np +(\S+) )"), 100};
    tri->close();
    QApplication::processEvents();
  }
  ChooseTester("Corvane I1000");
  if (auto* i1000 = ShownWindow<CorvaneI1000Window>()) {
    fs::create_directories(dir / "i1000");
    i1000->PrintToFile().setChecked(true);
    messages->QueueText((dir / "i1000" / "video.for").string());
    i1000->findChild<QPushButton*>("cmdPrintAll")->click();
    outputs["I1000"] = {ReadFile((dir / "i1000" / "video.bom").string()), std::regex(R"(^([RC]\d+); +\w+; +([^;]*);)"), 100};
    i1000->close();
    QApplication::processEvents();
  }
  ASSERT_EQ(outputs.size(), 5u);
  for (const auto& [tester, output] : outputs) {
    SCOPED_TRACE(tester);
    std::istringstream lines(output.text);
    std::smatch m;
    size_t compared = 0;
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!std::regex_search(line, m, output.line)) continue;
      const std::string name = m[1], value = m[2];
      if (name == "R32") {
        EXPECT_EQ(EngNumber(value), 0) << "the code is no number: " << line;
        EXPECT_EQ(value.find_first_of("oOFH"), std::string::npos) << "nor a zero measured: " << line;
        continue;
      }
      const auto it = own.find(name);
      if (it == own.end()) continue;
      ++compared;
      // The I1000 writes whole numbers of its unit (4.7uF as 5uF).
      double unit = 1;
      const double number = EngNumber(value, &unit);
      EXPECT_NEAR(number, it->second, tester == "I1000" ? unit / 2 : it->second * 1e-3) << line;
      // Measured as its own kind: the flying probe names the unit, the IPL line the kind.
      if (tester == "CA8") {
        EXPECT_EQ(value.back(), name[0] == 'R' ? 'O' : 'F') << line;
      } else if (tester == "IPL") {
        EXPECT_EQ(line[0], name[0]) << line;
      }
    }
    EXPECT_GE(compared, output.least) << output.text.substr(0, 2000);
  }
}

}  // namespace
}  // namespace qx::test
