// The testability report window offscreen: opened from File > Print > "Testability Report" for
// the video board, rebuilt by its options, printed to a file and to PDF.
#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include "app/analysis/qt/dft_panel_widget.h"
#include "app/shell/qt/main_panes.h"
#include "app/analysis/qt/testability_window.h"
#include "app/base/session.h"
#include "app/base/toolbar_indexes.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/views/qt/quorvex_widget.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/views/quorvex.h"
#include "cadreader/core/import_context.h"
#include "platform/ui/print_dialog.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

class TestabilityWindowTest : public ShellTest {
 protected:
  void TearDown() override {
    qdr::ResetImportContext();
    ShellTest::TearDown();
  }
  std::string ListText(const QListWidget& list) {
    std::string text;
    for (int i = 0; i < list.count(); ++i) text += list.item(i)->text().toStdString() + "\r\n";
    return text;
  }
};

TEST_F(TestabilityWindowTest, FileMenuReportOptionsFileAndPdf) {
  if (!std::filesystem::exists(std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad"))
    GTEST_SKIP() << "shared sample data not present";
  std::filesystem::create_directories(dir / "cad");
  const auto video = quorvex::test::ImportSharedGenCad("video.cad", dir / "cad");
  ASSERT_TRUE(video.read);
  auto board = video.Board();

  MainForm w;
  CurrentSession().SetCurrentBoard(board);
  // The opened board has its per-board object already (the project tree binds it).
  auto my = CurrentMyFixture().MyCircuitBoards().Item(board->Key());
  if (!my) my = CurrentMyFixture().MyCircuitBoards().Add(board->Key());
  my->InitializeCB(board, "MFK|");
  my->GetAllCBValues(false);
  QAction* open = w.MainBars().EntryAction("mnuPrint(1)");
  ASSERT_NE(open, nullptr);
  ASSERT_TRUE(open->isEnabled());
  open->trigger();
  auto* window = w.findChild<TestabilityWindow*>("frmTestability");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "Testability Report");
  // The pad choices are the probed pads report's: not offered here.
  EXPECT_FALSE(window->PadsOption(0).isVisible());
  EXPECT_FALSE(window->PadsOption(1).isVisible());
  ASSERT_GT(window->List().count(), 20);
  EXPECT_EQ(window->List().item(0)->text().toStdString(), "  Quorvex Ruvavudez Testability Report: " + board->Name());
  EXPECT_TRUE(window->PrintButton().isEnabled());

  // Ticking "Include No Connect" rebuilds the list with the no-connect blocks.
  EXPECT_EQ(ListText(window->List()).find("No Connect Nets Nets"), std::string::npos);
  const int before = window->List().count();
  window->IncludeNoConnectBox().click();
  EXPECT_NE(ListText(window->List()).find("No Connect Nets Nets"), std::string::npos);
  EXPECT_GT(window->List().count(), before);
  window->ListBox(0).click();
  EXPECT_NE(ListText(window->List()).find("***** Nets Without Probes *****"), std::string::npos);

  // A click on a pad line shows the arrow at that pad; a line of no pad shows none.
  auto& view = w.Quorvex1().View();
  window->List().setCurrentRow(0);
  window->List().itemClicked(window->List().item(0));
  EXPECT_FALSE(view.Arrow(1));
  int padRow = -1;
  for (int i = 0; i < window->List().count() && padRow < 0; ++i)
    if (window->List().item(i)->text().contains("Top (") || window->List().item(i)->text().contains("Bottom ("))
      padRow = i;
  ASSERT_GE(padRow, 0);
  window->List().setCurrentRow(padRow);
  window->List().itemClicked(window->List().item(padRow));
  EXPECT_TRUE(view.Arrow(1));

  // "To File": the file chosen, asked before an existing one is replaced.
  const auto path = dir / "testability.txt";
  window->askFileName = [&path] { return path.string(); };
  window->ToFileBox().setChecked(true);
  window->PrintButton().click();
  // The file is built again on printing: its "Created:" time may be a second on from the list's.
  auto withoutTime = [](std::string text) {
    const size_t at = text.find("Created: ");
    if (at != std::string::npos) text.erase(at, text.find('\n', at) - at);
    return text;
  };
  EXPECT_EQ(withoutTime(ReadFile(path.string())), withoutTime(ListText(window->List())));
  WriteFile("testability.txt", "OLD");
  messages->QueueAnswer(platform::MsgBoxResult::No);
  window->PrintButton().click();
  EXPECT_EQ(ReadFile(path.string()), "OLD");
  // A file that cannot be written says so, and nothing is left behind.
  const auto unwritable = dir / "no such folder" / "testability.txt";
  window->askFileName = [&unwritable] { return unwritable.string(); };
  messages->ClearShown();
  window->PrintButton().click();
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Last().text.rfind("Error opening file: ", 0), 0u) << messages->Last().text;
  EXPECT_FALSE(std::filesystem::exists(unwritable));
  window->askFileName = [] { return std::string(); };
  window->PrintButton().click();
  EXPECT_EQ(ReadFile(path.string()), "OLD");
  // Without the hook the program's file dialog asks, in the project's folder; replacing the
  // existing file is asked once, by the window, not a second time by the dialog.
  window->askFileName = nullptr;
  CurrentSession().SetProjectPath((dir / "job.qvx").string());
  messages->ClearShown();
  messages->QueueText(path.string());
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window->PrintButton().click();
  ASSERT_EQ(messages->Shown().size(), 2u);
  EXPECT_EQ(messages->Shown()[0].kind, platform::PromptKind::SaveFile);
  EXPECT_EQ(messages->Shown()[0].title, "Print Testability Report");
  EXPECT_EQ(messages->Shown()[0].initialDir, dir.string());
  EXPECT_FALSE(messages->Shown()[0].asksBeforeReplacing);
  EXPECT_EQ(messages->Shown()[1].text, path.string() + " already exists! Do you want to replace it?");
  EXPECT_NE(ReadFile(path.string()), "OLD");

  // To PDF: the report, the board summary in bold type.
  const auto pdf = dir / "testability.pdf";
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf.string()));
  window->PrintTo(printer);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  QProcess toText;
  toText.start("pdftotext", {"-l", "1", QString::fromStdString(pdf.string()), "-"});
  if (!toText.waitForFinished(30000)) GTEST_SKIP() << "pdftotext not available";
  const QByteArray text = toText.readAllStandardOutput();
  EXPECT_TRUE(text.contains("Circuit Board Summary"));
  QProcess fonts;
  fonts.start("pdffonts", {QString::fromStdString(pdf.string())});
  ASSERT_TRUE(fonts.waitForFinished(30000));
  EXPECT_TRUE(fonts.readAllStandardOutput().contains("Bold"));

  // Without a board printing is off; the list keeps the report it shows.
  const int shown = window->List().count();
  ASSERT_GT(shown, 0);
  window->SetMyCB(nullptr);
  EXPECT_FALSE(window->PrintButton().isEnabled());
  EXPECT_EQ(window->List().count(), shown);

  // The DFT panel's "Probed Pads" report opens it as the probed pads report: the net lists go, the
  // pad choices come.
  DftPanelWidget* dft = w.Panes().DftPanel();
  ASSERT_NE(dft, nullptr);
  dft->Panel().AccessMenuClick(0, "PDFTNPA");
  EXPECT_EQ(window->windowTitle(), "Probed Pads Report");
  EXPECT_TRUE(window->PadsOption(0).isVisible());
  EXPECT_TRUE(window->PadsOption(1).isVisible());
  EXPECT_FALSE(window->ListBox(0).isVisible());
}

// "Cancel" ends the window's use: opened again from the print menu, "Top Only Nets" is off (box
// and report) while "Nets Without Probes" keeps its tick and its list.
TEST_F(TestabilityWindowTest, CancelSwitchesTheSideListsOffForTheNextOpening) {
  auto product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("B");
  board->Nets()->Add("N1", 1);
  MainForm w;
  CurrentSession().SetCurrentBoard(board);
  auto my = CurrentMyFixture().MyCircuitBoards().Add(board->Key());
  my->InitializeCB(board, "MFK|");
  my->GetAllCBValues(false);
  QAction* open = w.MainBars().EntryAction("mnuPrint(1)");
  ASSERT_NE(open, nullptr);
  open->trigger();
  auto* window = w.findChild<TestabilityWindow*>("frmTestability");
  ASSERT_NE(window, nullptr);
  window->ListBox(0).click();
  window->ListBox(1).click();
  ASSERT_NE(ListText(window->List()).find("***** Top Side Access Only Nets *****"), std::string::npos);
  window->CancelButton().click();
  EXPECT_FALSE(window->isVisible());
  open->trigger();
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->ListBox(0).isChecked());
  EXPECT_FALSE(window->ListBox(1).isChecked());
  const std::string text = ListText(window->List());
  EXPECT_NE(text.find("***** Nets Without Probes *****"), std::string::npos);
  EXPECT_EQ(text.find("***** Top Side Access Only Nets *****"), std::string::npos);
  EXPECT_TRUE(window->PrintButton().isEnabled());
}

// A board of two unprobed nets, one pad each on the top: N1 at (1.25, 0.75), N2 left of the
// origin at (-1, 1.5); its per-board object made current in the main window.
std::shared_ptr<qsb::CircuitBoard> TwoPadBoard() {
  static std::shared_ptr<qsb::Product> product;
  product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("B");
  auto top = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
  board->Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "Bottom");
  const int32_t round = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
  board->psSetExtents(-5, -5, 20, 20);
  const std::pair<const char*, std::pair<float, float>> pads[] = {{"N1", {1.25f, 0.75f}}, {"N2", {-1.0f, 1.5f}}};
  for (const auto& [name, at] : pads) {
    auto net = board->Nets()->Add(name);
    net->SetNoConnect(false);
    top->pfAddPad(at.first, at.second, round, net->ID(), 0, 0, 0, "Pad", "",
                  static_cast<int32_t>(qsb::qviPadType::qvPTPad), 0);
  }
  CurrentSession().SetCurrentBoard(board);
  auto my = CurrentMyFixture().MyCircuitBoards().Add(board->Key());
  my->InitializeCB(board, "MFK|");
  my->GetAllCBValues(false);
  return board;
}

int RowContaining(const QListWidget& list, const QString& text) {
  for (int i = 0; i < list.count(); ++i)
    if (list.item(i)->text().contains(text)) return i;
  return -1;
}

// The main toolbar's "Testability" button opens the report of the current board; a click on a
// pad line shows that pad, also one left of the origin.
TEST_F(TestabilityWindowTest, ToolbarButtonOpensTheReportWhosePadLinesShowTheirPads) {
  MainForm w;
  auto board = TwoPadBoard();
  QAction* button = w.MainBars().ButtonAction(kMainToolbar, "Testability");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isVisible());
  button->trigger();
  auto* window = w.findChild<TestabilityWindow*>("frmTestability");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  ASSERT_GT(window->List().count(), 0);
  EXPECT_EQ(window->List().item(0)->text().toStdString(), "  Quorvex Ruvavudez Testability Report: B");
  window->ListBox(0).click();

  auto& view = w.Quorvex1().View();
  auto click = [window](int row) {
    window->List().setCurrentRow(row);
    window->List().itemClicked(window->List().item(row));
  };
  const int left = RowContaining(window->List(), "Top (-1.");
  const int placed = RowContaining(window->List(), "Top (1.25, .75)");
  ASSERT_GE(left, 0);
  ASSERT_GE(placed, 0);
  click(placed);
  EXPECT_TRUE(view.Arrow(1));
  view.SetArrow(1, {}, false);
  click(left);
  EXPECT_TRUE(view.Arrow(1));
}

// "Setup" chooses the printer and page that "Print" then prints on, without asking again.
TEST_F(TestabilityWindowTest, PrintUsesThePrinterChosenInSetup) {
  MainForm w;
  TwoPadBoard();
  w.MainBars().EntryAction("mnuPrint(1)")->trigger();
  auto* window = w.findChild<TestabilityWindow*>("frmTestability");
  ASSERT_NE(window, nullptr);
  auto dialog = std::make_shared<platform::ScriptedPrintDialog>();
  platform::PrintDialog() = dialog;
  struct Restore {
    ~Restore() { platform::ResetPrintDialog(); }
  } restore;
  const auto pdf = dir / "chosen.pdf";
  platform::PrintDialogAnswer chosen{.confirmed = true, .deviceName = "PDF"};
  chosen.page.orientation = 2;
  chosen.outputFile = pdf.string();
  dialog->Queue(chosen);
  window->SetupButton().click();
  ASSERT_EQ(dialog->Shown().size(), 1u);
  EXPECT_TRUE(dialog->Shown()[0].setup);
  EXPECT_FALSE(std::filesystem::exists(pdf));

  window->PrintButton().click();
  EXPECT_EQ(dialog->Shown().size(), 1u);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  QProcess info;
  info.start("pdfinfo", {QString::fromStdString(pdf.string())});
  if (info.waitForFinished(30000) && info.exitCode() == 0) {
    // "Page size:       842 x 595 pts (A4)": wider than high, as chosen.
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    const QRegularExpressionMatch size = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+)").match(text);
    ASSERT_TRUE(size.hasMatch()) << text.toStdString();
    EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble());
  }
}

}  // namespace
}  // namespace qx::test
