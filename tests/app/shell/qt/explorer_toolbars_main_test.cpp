// The explorer pane's toolbars in the shown main window offscreen: the notes toolbar adds notes,
// steps through them and prints the current one into the report window; the top toolbar shows
// the plates list and hides the pane.
#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>

#include "app/base/program_state.h"
#include "app/base/qt/general_report_form.h"
#include "app/base/session.h"
#include "app/base/settings_notes.h"
#include "app/shell/explorer_toolbars.h"
#include "app/shell/main_layout.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_panes.h"
#include "boardlib/model/system.h"
#include "tests/app/shell/qt/shown_main_window.h"

namespace qx::test {
namespace {

class ExplorerToolbarsTest : public ShownMainWindowTest {
 protected:
  void ClickTab(const char* caption) {
    auto* strip = window->findChild<QTabBar*>("tabViews(0)");
    ASSERT_NE(strip, nullptr);
    for (int i = 0; i < strip->count(); ++i)
      if (strip->tabText(i) == caption) QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(i).center());
    QApplication::processEvents();
  }
  QAction* Button(int16_t bar, const char* key) {
    QAction* a = window->MainBars().ButtonAction(bar, key);
    EXPECT_NE(a, nullptr) << key;
    return a;
  }
  QTextEdit* Box() { return window->findChild<QTextEdit*>("rtbNotes"); }
};

TEST_F(ExplorerToolbarsTest, NotesToolbarAddsStepsAndPrintsNotes) {
  ClickTab("Notes");
  auto* bar = window->findChild<QToolBar*>("tbExplorer(2)");
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->isVisible());
  EXPECT_EQ(Button(kExplorerToolbar2, "Add")->toolTip(), "Add Note");
  ASSERT_NE(Box(), nullptr);
  for (const char* text : {"first", "second"}) {
    Button(kExplorerToolbar2, "Add")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(Box()->toPlainText().isEmpty());
    Box()->setFocus();
    QTest::keyClicks(Box(), text);
  }
  auto& notes = CurrentSession().System().Notes();
  ASSERT_EQ(notes.Count(), 2);
  EXPECT_EQ(notes.Item(1)->Text(), "first");
  EXPECT_EQ(ProjectNotes().CountPanel(), "2 of 2");
  Button(kExplorerToolbar2, "Previous")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(Box()->toPlainText(), "first");
  EXPECT_EQ(ProjectNotes().CountPanel(), "1 of 2");
  Button(kExplorerToolbar2, "Print")->trigger();
  QApplication::processEvents();
  QPlainTextEdit* report = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible())
      if (auto* t = w->findChild<QPlainTextEdit*>("RichTextBox1")) report = t;
  ASSERT_NE(report, nullptr) << "the report window did not open";
  EXPECT_EQ(report->toPlainText(), "first");
}

// Print shows the report window modeless, owned by the main window, where the user left it; a
// current note that the notes no longer hold prints nothing.
TEST_F(ExplorerToolbarsTest, PrintShowsTheReportWindowWhereItWasAndOnlyForANoteAmongTheNotes) {
  ClickTab("Notes");
  Button(kExplorerToolbar2, "Add")->trigger();
  QApplication::processEvents();
  Box()->setFocus();
  QTest::keyClicks(Box(), "kept");
  // By its C++ type: the form has no meta-object of its own.
  auto report = [this] {
    GeneralReportForm* found = nullptr;
    for (QWidget* w : window->findChildren<QWidget*>())
      if (auto* form = dynamic_cast<GeneralReportForm*>(w)) found = form;
    return found;
  };
  auto text = [&] { return report()->findChild<QPlainTextEdit*>("RichTextBox1")->toPlainText(); };
  Button(kExplorerToolbar2, "Print")->trigger();
  QApplication::processEvents();
  ASSERT_NE(report(), nullptr);
  ASSERT_TRUE(report()->isVisible());
  EXPECT_EQ(text(), "kept");
  EXPECT_EQ(report()->parentWidget(), window.get());
  // Moved away by the user, the window opens again where it was.
  report()->move(report()->screen()->availableGeometry().topLeft() + QPoint(7, 9));
  QApplication::processEvents();
  const QPoint left = report()->pos();
  Button(kExplorerToolbar2, "Print")->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(report()->isVisible());
  EXPECT_EQ(report()->pos(), left);
  // A current note the notes do not hold: nothing opens.
  report()->hide();
  auto stale = std::make_shared<qsb::Note>();
  stale->SetText("stale");
  Program().window.currentNote = stale;
  Button(kExplorerToolbar2, "Print")->trigger();
  QApplication::processEvents();
  EXPECT_FALSE(report()->isVisible());
  EXPECT_EQ(text(), "kept");
}

TEST_F(ExplorerToolbarsTest, TopToolbarShowsThePlatesListAndHidesThePane) {
  MainLayout& layout = window->Panes().Layout();
  // The bar stands at the top of the explorer, as high as its buttons, with the tab strip below.
  auto* bar = window->findChild<QToolBar*>("tbExplorer(0)");
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_GE(bar->height(), bar->sizeHint().height());
  EXPECT_GT(bar->height(), 0);
  QWidget* strip = window->findChild<QTabBar*>("tabViews(0)");
  ASSERT_NE(strip, nullptr);
  EXPECT_GE(strip->y(), bar->y() + bar->height());
  QAction* plates = Button(kExplorerToolbar0, "Plates");
  ASSERT_TRUE(plates->isCheckable());
  EXPECT_FALSE(Button(kExplorerToolbar0, "CBData")->isVisible());
  plates->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(layout.mbShowPlatesList);
  EXPECT_TRUE(window->Panes().Widget(Ctl::lsvPlates)->isVisible());
  plates->trigger();
  QApplication::processEvents();
  EXPECT_FALSE(layout.mbShowPlatesList);
  EXPECT_FALSE(window->Panes().Widget(Ctl::lsvPlates)->isVisible());
  Button(kExplorerToolbar0, "Minimize")->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(layout.projectHidden[0]);
  EXPECT_FALSE(window->Panes().Widget(Ctl::picProject0)->isVisible());
}

}  // namespace
}  // namespace qx::test
