// Print > "Comparison Report" of the real main window, offscreen: on a compared pair of boards it
// opens the general report window holding the complete report of the compare's report group.
#include <QAction>
#include <QCoreApplication>
#include <QPushButton>
#include <QTableView>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "app/analysis/board_alignment.h"
#include "app/analysis/compare_catalogue.h"
#include "app/analysis/compare_report_grids.h"
#include "app/analysis/compare_report_select.h"
#include "app/analysis/compare_report_text.h"
#include "app/analysis/compare_run.h"
#include "app/analysis/compare_state.h"
#include "app/analysis/revision_actions.h"
#include "app/analysis/revision_products.h"
#include "platform/ui/list_view.h"
#include "app/base/general_report.h"
#include "app/base/qt/general_report_form.h"
#include "app/model/compare_part.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/views/main_views.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/quorvex.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

class CompareReportMainTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    window = std::make_unique<MainForm>();
    window->resize(1000, 700);
    window->show();
  }
  void TearDown() override {
    window.reset();
    ShellTest::TearDown();
  }
  // A board of two two-pin parts; the revision changes R1's value.
  static std::shared_ptr<qsb::CircuitBoard> Board(const std::shared_ptr<qsb::Product>& product,
                                                  const std::string& key, const std::string& value) {
    auto board = product->CircuitBoards().Add("Board", key);
    for (const auto& [name, x] : {std::pair<std::string, float>{"R1", 1}, {"R2", 2}}) {
      auto part = board->Parts()->Add(name, qsb::qviSides::qvTop, x + 0.05f, 1, 0.2f, 0.1f);
      part->SetValue(name == "R1" ? value : "1K");
      for (int pin = 1; pin <= 2; ++pin) {
        const std::string netName = name + "_" + std::to_string(pin);
        auto net = board->Nets()->LookUp(netName);
        if (!net) net = board->Nets()->Add(netName);
        part->PinAdd1(std::to_string(pin), x + 0.1f * static_cast<float>(pin - 1), 1, qsb::qviSides::qvTop,
                      net->ID(), {}, {});
      }
    }
    board->Nets()->psCountNetPins();
    auto record = gfGetProductFixture(product.get())->MyCircuitBoards().Add(key);
    record->InitializeCB(board, "Fixture");
    record->GetAllCBValues(true);
    return board;
  }
  // Two boards of the fixture product and its revision, aligned and compared; report group 1.
  void ComparePair(std::shared_ptr<qsb::Product>& main, std::shared_ptr<qsb::CircuitBoard>& b1,
                   std::shared_ptr<qsb::CircuitBoard>& b2) {
    main = gfGetOrAddProduct("Fixture", "FX|");
    b1 = Board(main, "B1", "10K");
    messages->QueueText("Rev B");
    auto rev = gfAddRevision();
    ASSERT_NE(rev, nullptr);
    b2 = Board(rev, "B2", "12K");
    gCompareState().CBsAligned = true;
    gsAlignCompareBoards(b1, b2, false, true);
    ASSERT_TRUE(gCompareState().CompareRunDone);
    gsInitCompareReportGroups();
    gsSetCurrentCompareGroup(1);
  }
  void Click(const std::string& key) {
    QAction* entry = window->MainBars().EntryAction(key);
    ASSERT_NE(entry, nullptr) << key;
    ASSERT_TRUE(entry->isEnabled()) << key << " " << entry->toolTip().toStdString();
    entry->trigger();
  }
  GeneralReportForm* ShownReport() const {
    for (QWidget* w : window->findChildren<QWidget*>())
      if (auto* form = dynamic_cast<GeneralReportForm*>(w); form && form->isVisible()) return form;
    return nullptr;
  }
  std::unique_ptr<MainForm> window;
};

TEST_F(CompareReportMainTest, PrintComparisonReportShowsTheCompleteReport) {
  auto main = gfGetOrAddProduct("Fixture", "FX|");
  auto b1 = Board(main, "B1", "10K");
  messages->QueueText("Rev B");
  auto rev = gfAddRevision();
  ASSERT_NE(rev, nullptr);
  auto b2 = Board(rev, "B2", "12K");
  gCompareState().CBsAligned = true;
  gsAlignCompareBoards(b1, b2, false, true);
  ASSERT_TRUE(gCompareState().CompareRunDone);
  ASSERT_EQ(gCompareState().CompareCB1.lock(), b1);
  ASSERT_EQ(gCompareState().CompareCB2.lock(), b2);
  gsInitCompareReportGroups();
  gsSetCurrentCompareGroup(1);
  frmGeneralPrint().NewReport();
  frmGeneralPrint().ShowReport("no report yet");

  QAction* entry = window->MainBars().EntryAction("mnuPrint(3)");
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(entry->isEnabled()) << entry->toolTip().toStdString();
  entry->trigger();

  GeneralReportForm* shown = nullptr;
  for (QWidget* w : window->findChildren<QWidget*>())
    if (auto* form = dynamic_cast<GeneralReportForm*>(w); form && form->isVisible()) shown = form;
  ASSERT_NE(shown, nullptr);
  const std::string text = frmGeneralPrint().TextBox().Text();
  EXPECT_EQ(text.rfind("Quorvex Compare Standard Reports ", 0), 0u);
  EXPECT_NE(text.find("Value Changes (1)"), std::string::npos);
  // What the window shows is what its text box holds.
  std::string onScreen;
  for (auto* edit : shown->findChildren<QPlainTextEdit*>()) onScreen += edit->toPlainText().toStdString();
  for (auto* edit : shown->findChildren<QTextEdit*>()) onScreen += edit->toPlainText().toStdString();
  EXPECT_NE(onScreen.find("Value Changes (1)"), std::string::npos);

  // The revision toolbar's "List Report" writes the report listed in the grid.
  platform::ListView list;
  const auto& sections = CompareReportGroups()[1].Sections;
  for (size_t i = 0; i < sections.size(); ++i)
    if (sections[i].SectionFamily == kFamilyParts) gsSelectCompareReport(static_cast<int32_t>(i), list);
  ASSERT_GT(list.Count(), 0u);
  gsSelectCompareListItem(list.At(0));
  gsRevisionCommand("FileSave|CLR");
  EXPECT_EQ(frmGeneralPrint().TextBox().Text().rfind("Quorvex Compare Parts Report: " + list.At(0).text, 0), 0u);

  // A part row of the listed report makes the pair current on both boards through the window.
  const auto& parts = gCompareReport().Parts;
  size_t r1 = 0;
  while (r1 < parts.size() && parts[r1]->Name() != "R1") ++r1;
  ASSERT_LT(r1, parts.size());
  b1->Parts()->SetCurrent(b1->Parts()->LookUp("R2"));
  b2->Parts()->SetCurrent(b2->Parts()->LookUp("R2"));
  gsSelectComparePartRow(static_cast<int32_t>(r1));
  ASSERT_NE(b1->Parts()->Current(), nullptr);
  ASSERT_NE(b2->Parts()->Current(), nullptr);
  EXPECT_EQ(b1->Parts()->Current()->Name(), "R1");
  EXPECT_EQ(b2->Parts()->Current()->Name(), "R1");
  EXPECT_EQ(gCompareShown().PartCaption, "Part 1: R1, 2: R1");
}

// The report window closed, the next report comes up with the window's own caption and save
// settings: a writer that sets none of them does not show or save with the closed report's.
TEST_F(CompareReportMainTest, AReportAfterAClosedOneStartsFromTheWindowDefaults) {
  std::shared_ptr<qsb::Product> main;
  std::shared_ptr<qsb::CircuitBoard> b1, b2;
  ComparePair(main, b1, b2);
  Program().reportFormat = 3;  // comma-delimited: the compare report is saved as "csv"
  Click("mnuPrint(3)");
  GeneralReportForm* shown = ShownReport();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->windowTitle().toStdString(), "Compare Report");
  EXPECT_EQ(frmGeneralPrint().FileExtension(), "csv");
  shown->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(ShownReport(), nullptr);

  // Bead Design > "Print Complete Bead Nets Report" sets no caption, file type or save title.
  window->Views().SetCurrentCB(main, b1, false);
  Click("mnuBeadDesign(12)");
  shown = ShownReport();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(frmGeneralPrint().TextBox().Text().rfind("Quorvex Beads Report, ", 0), 0u);
  EXPECT_EQ(shown->windowTitle().toStdString(), "Quorvex Report");
  messages->QueueCancel();
  shown->findChild<QPushButton*>("cmdPrint0")->click();
  const platform::ShownPrompt& save = messages->Last();
  EXPECT_EQ(save.kind, platform::PromptKind::SaveFile);
  EXPECT_EQ(save.title, "Save Quorvex Report");
  EXPECT_NE(save.filter.find("(*.rpt)"), std::string::npos) << save.filter;
  EXPECT_EQ(save.filter.find("csv"), std::string::npos) << save.filter;
  EXPECT_EQ(save.text, "");  // no file name of the closed report
}

// The revision toolbar's Align > "Auto Align Circuit Boards" of the real main window on the boards
// of its two views: the revision lying 0.5 off is moved onto board 1 and the pair compared.
TEST_F(CompareReportMainTest, AutoAlignFromTheMainWindowMovesTheRevisionAndCompares) {
  auto main = gfGetOrAddProduct("Fixture", "FX|");
  auto b1 = Board(main, "B1", "10K");
  messages->QueueText("Rev B");
  auto rev = gfAddRevision();
  ASSERT_NE(rev, nullptr);
  auto b2 = Board(rev, "B2", "12K");
  for (auto* board : {b1.get(), b2.get()})  // enough parts for the sampling's draws
    for (int i = 1; i <= 6; ++i)
      board->Parts()->Add("P" + std::to_string(i), qsb::qviSides::qvTop, 0.5f * static_cast<float>(i), 2,
                          0.1f, 0.1f);
  b2->Move(0.5f, 0);
  window->Views().Quorvex1().SetCurrentCircuitBoard(b1);
  window->Views().Quorvex2().SetCurrentCircuitBoard(b2);
  CompareRandomSource() = [] { return 0.75; };  // every draw board 1's sixth part
  ASSERT_TRUE(window->Commands().Dispatch("Align|AACB"));
  CompareRandomSource() = [] { return 0.5; };
  EXPECT_FLOAT_EQ(b2->Parts()->LookUp("R2")->XCenter(), b1->Parts()->LookUp("R2")->XCenter());
  EXPECT_TRUE(gfAreCBsAligned(b1.get(), b2.get()));
  ASSERT_TRUE(gCompareState().CompareRunDone);
  EXPECT_EQ(gCompareState().CompareCB1.lock(), b1);
  EXPECT_EQ(gCompareState().CompareCB2.lock(), b2);
  // "Clear Alignment CB1 And CB2", answered Yes, forgets the record.
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  ASSERT_TRUE(window->Commands().Dispatch("Align|CLRALIGN"));
  EXPECT_FALSE(gfAreCBsAligned(b1.get(), b2.get()));
}

TEST_F(CompareReportMainTest, EveryReportKindTakesTheColumnWidthsOfItsCompareGrid) {
  // The catalogue is built when the revision panel loads, with the page's grids in place.
  gsInitCompareReportGroups();
  int kinds = 0;
  const auto check = [&kinds](const std::string& caption, const ReportColumnLayout& columns, bool gridless) {
    SCOPED_TRACE(caption);
    ++kinds;
    ASSERT_FALSE(columns.GridColumnWidth.empty());
    for (size_t c = 0; c < columns.GridColumnWidth.size(); ++c) {
      if (gridless) {
        EXPECT_EQ(columns.GridColumnWidth[c], 0) << c;
      } else {
        EXPECT_GT(columns.GridColumnWidth[c], 0) << c;
      }
    }
  };
  for (const CompareReportGroup& group : CompareReportGroups())
    for (const CompareReportSection& section : group.Sections) {
      for (const auto& k : section.ProbeKinds) check(k.Caption, k.Columns, false);
      for (const auto& k : section.PartKinds) check(k.Caption, k.Columns, false);
      for (const auto& k : section.NetKinds) check(k.Caption, k.Columns, false);
      for (const auto& k : section.NetListKinds) check(k.Caption, k.Columns, false);
      for (const auto& k : section.PadKinds) check(k.Caption, k.Columns, false);
      for (const auto& k : section.BeadKinds) check(k.Caption, k.Columns, false);
      for (const auto& k : section.ToolingKinds) check(k.Caption, k.Columns, true);  // no grid of its own
    }
  EXPECT_GT(kinds, 60);
  // A grid's width as the user drags it reaches the next layout.
  auto* parts = window->findChild<QTableView*>("dbgCompare(1)");
  ASSERT_NE(parts, nullptr);
  parts->setColumnWidth(2, 177);
  EXPECT_EQ(gfDefaultReportColumns(kFamilyParts).GridColumnWidth[2], 177);
}

}  // namespace
}  // namespace qx::test
