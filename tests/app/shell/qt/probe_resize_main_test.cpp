// The probe spacing analyzer opened from the real main window, offscreen: Tools > Probes >
// "Probe Spacing Analyzer" on the video board with probes placed on its top pads; "Analyze" fills
// the tree and the count labels say what the tree lists; the tabs switch the panels and trees.
#include <QAction>
#include <QMenu>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTreeView>
#include <filesystem>
#include <string>
#include <vector>

#include "app/base/general_report.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/toolbar_indexes.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/probes/qt/probe_resize_form.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

// Base set-up runs before the main window is built, and the window is destroyed before base
// tear-down, so the window lives entirely inside the state ShellTest provides. It is really shown,
// because the tests rely on isVisible(), which is false for children of a hidden window.
class ProbeResizeMainTest : public ShellTest {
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
  // Searches the main window's descendants at any depth by object name, then by type and
  // visibility, so an analyzer that exists but is hidden counts as absent. The pointer is borrowed
  // from the widget tree, and null means no analyzer is showing.
  ProbeResizeForm* Find() {
    for (QWidget* w : window->findChildren<QWidget*>("frmProbeResize"))
      if (auto* typed = dynamic_cast<ProbeResizeForm*>(w); typed && typed->isVisible()) return typed;
    return nullptr;
  }
  std::unique_ptr<MainForm> window;
};

// Asked for again while open, the same window takes the product that is current now.
TEST_F(ProbeResizeMainTest, AskedForAgainTheWindowTakesTheCurrentProduct) {
  auto first = CurrentSession().System().Products().Add("Panel A", "PA|");
  auto second = CurrentSession().System().Products().Add("Panel B", "PB|");
  CurrentSession().SetCurrentProduct(first);
  QAction* entry = window->MainBars().EntryAction("mnuProbeTools(0)");
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(entry->isEnabled());
  entry->trigger();
  ProbeResizeForm* w = Find();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Logic().Product(), first.get());
  // The product changes while the analyzer stays open, so the next trigger has to update the
  // existing window: the pointer must stay the same while its product becomes the second one.
  CurrentSession().SetCurrentProduct(second);
  entry->trigger();
  EXPECT_EQ(Find(), w);
  EXPECT_EQ(w->Logic().Product(), second.get());
}

// Ctrl with a key in the analyzer gives the focus to the main board view; "Probe Separation
// Rules" opens its window owned by the analyzer.
TEST_F(ProbeResizeMainTest, CtrlFocusesTheBoardViewAndTheRulesWindowIsTheAnalyzers) {
  QAction* entry = window->MainBars().EntryAction("mnuProbeTools(0)");
  ASSERT_NE(entry, nullptr);
  entry->trigger();
  ProbeResizeForm* w = Find();
  ASSERT_NE(w, nullptr);
  QWidget* view = window->findChild<QWidget*>("Quorvex1");
  ASSERT_NE(view, nullptr);
  QWidget* other = nullptr;
  // Focus has to start on some widget other than the board view, or the check after the key press
  // would pass without the key doing anything. findChildren also descends into separate windows
  // such as the analyzer, hence the test that the widget's window() is the main window.
  for (QWidget* c : window->findChildren<QWidget*>())
    if (c != view && c->window() == window.get() && c->isVisible() && c->focusPolicy() != Qt::NoFocus) {
      other = c;
      break;
    }
  ASSERT_NE(other, nullptr);
  other->setFocus();
  ASSERT_NE(window->focusWidget(), view);
  // The event is a press of F carrying the Ctrl modifier, with no press of Ctrl itself before it.
  // It is sent straight to the analyzer, so the test does not depend on which window the platform
  // considers active.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_F, Qt::ControlModifier);
  QApplication::sendEvent(w, &press);
  EXPECT_EQ(window->focusWidget(), view);

  QAction* rules = w->findChild<QAction*>("mnuTools(0)");
  ASSERT_NE(rules, nullptr);
  rules->trigger();
  QApplication::processEvents();
  QWidget* shown = nullptr;
  // The rules window is found from the main window although the analyzer is its parent, because
  // the search is recursive and the analyzer is itself a descendant of the main window.
  for (QWidget* c : window->findChildren<QWidget*>("frmProbeSpacing"))
    if (c->isVisible()) shown = c;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->parentWidget(), w);
  shown->close();
}

TEST_F(ProbeResizeMainTest, AnalyzeOnTheVideoBoardFillsTheTreeAndCounts) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  ASSERT_TRUE(AddGenCADBoard(*window, path));
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board);
  auto top = gfGetSideLayer(board.get(), 1);
  ASSERT_TRUE(top);
  // The loop below reads pads 1 to 40, so this bound keeps those pad indexes in range.
  ASSERT_GT(top->PadsCount(), 40);
  auto my = gfGetMyCB(board.get());
  ASSERT_TRUE(my);
  ASSERT_TRUE(my->movCBTestPoints);
  qsb::Fixture& set = *my->movCBTestPoints;
  // Probes on the first 40 top pads, "100 Mil" and "75 Mil" in turn: neighbouring pads crowd them.
  for (int32_t p = 1; p <= 40; ++p) {
    // The loop value p serves as probe number and pad index, while the returned i is the probe's
    // index in the set; later calls on the set must use i and not assume it equals p.
    const int32_t i = set.TPAddWithNet(p, "TP" + std::to_string(p), top->PadX(p), top->PadY(p), qsb::qviSides::qvTop,
                                       0.05f, top->PadNetID(p));
    // Odd p gets family 1 and even p family 2 (p = 1, 2, 3 gives 1, 2, 1), so each family ends up
    // with 20 probes.
    set.SetTPFamily(i, static_cast<int16_t>(p % 2 ? 1 : 2));
  }

  QAction* entry = window->MainBars().EntryAction("mnuProbeTools(0)");
  ASSERT_NE(entry, nullptr);
  ASSERT_EQ(entry->text().remove('&').toStdString(), "Probe Spacing Analyzer");
  ASSERT_TRUE(entry->isEnabled());
  entry->trigger();
  ProbeResizeForm* w = Find();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle().toStdString(), "Probe Spacing Analyzer");
  EXPECT_EQ(w->Logic().Product(), CurrentSession().CurrentProduct().get());
  // A second request brings the same window forward.
  entry->trigger();
  EXPECT_EQ(Find(), w);

  auto* analyze = w->findChild<QPushButton*>("cmdOK");
  ASSERT_NE(analyze, nullptr);
  auto* print = w->findChild<QPushButton*>("cmdPrint(0)");
  ASSERT_NE(print, nullptr);
  // Printing is unavailable until an analysis has run; the same button is checked again right
  // after the click.
  EXPECT_FALSE(print->isEnabled());
  analyze->click();
  EXPECT_TRUE(print->isEnabled());
  platform::TreeView& tree = w->Logic().tvAnalyze();
  const std::string key = "CB|" + board->Key() + "|";
  ASSERT_TRUE(tree.Exists(key));
  // A missing label yields "?", which fails the comparison with a readable value instead of
  // dereferencing null.
  auto label = [&](int i) {
    auto* l = w->findChild<QLabel*>(QString("lblCount(%1)").arg(i));
    return l ? l->text().toStdString() : std::string("?");
  };
  EXPECT_EQ(label(0), "40");
  const char* tags[] = {"PSP|", "PRP|", "PBSU|"};
  int listed = 0;
  // lblCount(0) holds the total, so the label for tags[i] is one further on: "PBSU|" at i = 2 is
  // checked against lblCount(3).
  for (int i = 0; i < 3; ++i) {
    const platform::TreeNode* node = tree.Find(key + tags[i]);
    ASSERT_NE(node, nullptr);
    int probes = 0;
    // Children with a tag other than "PO|" are skipped, so the count covers probe rows alone.
    for (const platform::TreeNode* child : node->Children()) probes += child->Tag() == "PO|" ? 1 : 0;
    EXPECT_EQ(label(i + 1), std::to_string(probes)) << tags[i];
    EXPECT_NE(node->Text().find(": " + std::to_string(probes)), std::string::npos) << node->Text();
    listed += probes;
  }
  // Three empty branches with zero labels would agree with each other, so at least one probe must
  // be listed for the comparison to mean anything.
  EXPECT_GT(listed, 0);
  // The spacing report goes to the report window.
  print->click();
  // rfind with start position 0 can match only at the beginning, which makes this a "starts with"
  // test.
  EXPECT_EQ(frmGeneralPrint().ReportText().rfind("Quorvex Probes Spacing Report ", 0), 0u);
  auto* view = w->findChild<QTreeView*>("tvAnalyze");
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->isVisible());

  // The tabs: "Fix Spacing" shows its panel and tree.
  w->Tabs().tabBarClicked(1);
  // Panels are numbered one below their tabs: tab 1 shows panel 0, and tab 2 further down shows
  // panel 1.
  EXPECT_EQ(w->Logic().ShownPanel(), 0);
  auto* fix = w->findChild<QPushButton*>("cmdFix");
  ASSERT_NE(fix, nullptr);
  EXPECT_TRUE(fix->isVisible());
  EXPECT_FALSE(view->isVisible());
  // Fix, then Undo puts every type back.
  std::vector<int16_t> before;
  // Probe indexes run from 1 to TPCount() inclusive. The snapshot must be taken before the fix,
  // and it is compared element by element with the one taken after the undo.
  for (int32_t i = 1; i <= set.TPCount(); ++i) before.push_back(set.TPFamily(i));
  fix->click();
  auto* undo = w->findChild<QPushButton*>("cmdUndo");
  ASSERT_NE(undo, nullptr);
  EXPECT_TRUE(undo->isEnabled());
  // The answer is queued before the click so that it is already waiting when the undo asks for
  // confirmation.
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  undo->click();
  EXPECT_EQ(messages->Last().text.rfind("Restored ", 0), 0u);
  std::vector<int16_t> after;
  for (int32_t i = 1; i <= set.TPCount(); ++i) after.push_back(set.TPFamily(i));
  EXPECT_EQ(after, before);
  EXPECT_FALSE(undo->isEnabled());
  w->Tabs().tabBarClicked(2);
  EXPECT_EQ(w->Logic().ShownPanel(), 1);
  EXPECT_TRUE(w->findChild<QPushButton*>("cmdOptimize")->isVisible());
  w->close();
}

// The macro toolbar's "Probe Tools" > "Probe Spacing Analyzer": every choice, the first or one
// while the window is open, sets the window to the current product, which starts its record of
// resized probes afresh.
TEST_F(ProbeResizeMainTest, TheMacroToolbarsAnalyzerSetsTheProductOnEveryChoice) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  ASSERT_TRUE(AddGenCADBoard(*window, path));
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board);
  auto top = gfGetSideLayer(board.get(), 1);
  ASSERT_TRUE(top);
  auto my = gfGetMyCB(board.get());
  ASSERT_TRUE(my && my->movCBTestPoints);
  qsb::Fixture& set = *my->movCBTestPoints;
  const int32_t index = set.TPAddWithNet(1, "TP1", top->PadX(1), top->PadY(1), qsb::qviSides::qvTop, 0.05f,
                                         top->PadNetID(1));
  set.SetTPFamily(index, 1);
  QAction* tools = window->MainBars().ButtonAction(kRunTemplateToolbar, "ProbeSep");
  ASSERT_NE(tools, nullptr);
  ASSERT_NE(tools->menu(), nullptr);
  QAction* analyzer = nullptr;
  // text() returns a copy, so stripping the mnemonic '&' for the comparison leaves the menu item's
  // caption untouched.
  for (QAction* item : tools->menu()->actions())
    if (item->text().remove('&') == "Probe Spacing Analyzer") analyzer = item;
  ASSERT_NE(analyzer, nullptr);
  ASSERT_TRUE(analyzer->isEnabled());
  // Asks for whichever of families 1 and 2 the probe does not have now, so each pass requests a
  // real change: starting from 1, the first asks for 2 and the next, once that has taken effect,
  // for 1.
  const auto resize = [&] {
    bool manual = false;
    my->ResizeTestPoint(&set, 0, index, set.TPFamily(index) == 1 ? 2 : 1, "SM Pin", manual);
  };
  // Nothing closes the analyzer between passes, so pass 0 opens it and pass 1 chooses the entry
  // while it is already open.
  for (int choice = 0; choice < 2; ++choice) {
    SCOPED_TRACE(choice);
    resize();
    // Confirms that the resize left a record before the choice is made; without this, the zero
    // expected afterwards could simply mean nothing had been recorded. The record is looked up by
    // the probe's ID, not by its index.
    ASSERT_NE(my->pfResizedFrom(set.TPID(index)), 0);
    analyzer->trigger();
    ProbeResizeForm* w = Find();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Logic().Product(), CurrentSession().CurrentProduct().get());
    EXPECT_EQ(my->pfResizedFrom(set.TPID(index)), 0);
  }
}

}  // namespace
}  // namespace qx::test
