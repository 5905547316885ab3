// The explorer's tab strips on the shown main window: focus in and out reach the strips' flag, a
// change the strip makes itself switches the content as a click does, the wheel changes no tab, a
// change by code while the strips are inactive switches no content, and a new choice clears the
// old tab's highlight; a press beside the tabs makes the strips active.
#include <QApplication>
#include <QFocusEvent>
#include <QTabBar>
#include <QTest>
#include <QWheelEvent>

#include "app/shell/main_layout.h"
#include "app/shell/qt/main_panes.h"
#include "app/views/qt/design_centre_widget.h"
#include "tests/app/shell/qt/shown_main_window.h"

namespace qx::test {
namespace {

class ExplorerStripsTest : public ShownMainWindowTest {
 protected:
  void SetUp() override {
    ShownMainWindowTest::SetUp();
    strip = window->findChild<QTabBar*>("tabViews(0)");
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(Layout().SelectedTabKey(0), "Fixture");
  }
  MainLayout& Layout() { return window->Panes().Layout(); }
  bool Shown(Ctl c) { return window->Panes().Widget(c)->isVisible(); }
  void Focus(QEvent::Type type) {
    QFocusEvent event(type, Qt::TabFocusReason);
    QApplication::sendEvent(strip, &event);
  }
  int TabOf(const char* key) {
    for (int i = 0; i < strip->count(); ++i)
      if (strip->tabData(i).toString() == key) return i;
    return -1;
  }
  QTabBar* strip = nullptr;
};

// A change the strip makes itself (as its arrow keys make one when the main window's key preview
// lets them through) runs BeforeClick, the selection and Click, as a press does.
TEST_F(ExplorerStripsTest, FocusReachesTheFlagAndTheStripsOwnChangeSwitchesTheContent) {
  Focus(QEvent::FocusIn);
  EXPECT_TRUE(Layout().mbTabViewsActive);
  strip->setCurrentIndex(TabOf("CBDef"));
  QApplication::processEvents();
  EXPECT_EQ(Layout().SelectedTabKey(0), "CBDef");
  EXPECT_TRUE(Shown(Ctl::tvProject2));
  EXPECT_FALSE(Shown(Ctl::tvProject0));
  // Focus gained and lost: a change then switches no content.
  Focus(QEvent::FocusIn);
  Focus(QEvent::FocusOut);
  EXPECT_FALSE(Layout().mbTabViewsActive);
  strip->setCurrentIndex(TabOf("Tester"));
  QApplication::processEvents();
  EXPECT_TRUE(Shown(Ctl::tvProject2));
  EXPECT_FALSE(Shown(Ctl::tvProject4));
}

// The wheel over a strip chooses no tab: a strip changes by a press or its keys only.
TEST_F(ExplorerStripsTest, TheWheelChoosesNoTab) {
  const QPoint at = strip->tabRect(0).center();
  QWheelEvent wheel(at, strip->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(strip, &wheel);
  QApplication::processEvents();
  EXPECT_EQ(strip->currentIndex(), TabOf("Fixture"));
  EXPECT_EQ(Layout().SelectedTabKey(0), "Fixture");
}

TEST_F(ExplorerStripsTest, TheDesignCentresPlatesChoiceIsAChangeByCode) {
  Layout().tabs[0].push_back({"Plates", "Plates", ""});
  window->Panes().Apply();
  ASSERT_FALSE(Layout().mbTabViewsActive);
  window->Panes().DesignCentre()->Hooks().selectPlatesTab();
  QApplication::processEvents();
  EXPECT_EQ(Layout().SelectedTabKey(0), "Plates");
  EXPECT_TRUE(Shown(Ctl::tvProject0));  // SetView did not run
}

// A press on the strip beside its tabs makes the strips active as a press on a tab does: the
// design centre's choice of the "Plates" tab that follows then switches the content.
TEST_F(ExplorerStripsTest, APressBesideTheTabsMakesTheStripsActive) {
  // The strip's tabs share its whole width; two of them kept at their own width leave room beside
  // them.
  Layout().tabs[0] = {Layout().tabs[0].front(), {"Plates", "Plates", ""}};
  strip->setExpanding(false);
  window->Panes().Apply();
  QApplication::processEvents();
  const QPoint beside(strip->tabRect(strip->count() - 1).right() + 8, strip->height() / 2);
  ASSERT_LT(beside.x(), strip->width()) << "the strip is no wider than its tabs";
  ASSERT_EQ(strip->tabAt(beside), -1);
  ASSERT_FALSE(Layout().mbTabViewsActive);
  QTest::mousePress(strip, Qt::LeftButton, {}, beside);
  QTest::mouseRelease(strip, Qt::LeftButton, {}, beside);
  EXPECT_TRUE(Layout().mbTabViewsActive);
  EXPECT_EQ(Layout().SelectedTabKey(0), "Fixture");
  window->Panes().DesignCentre()->Hooks().selectPlatesTab();
  QApplication::processEvents();
  EXPECT_EQ(Layout().SelectedTabKey(0), "Plates");
  EXPECT_FALSE(Shown(Ctl::tvProject0));  // SetView("Plates") ran
  EXPECT_TRUE(Shown(Ctl::tvProject3));
  EXPECT_FALSE(Layout().mbTabViewsActive);
}

TEST_F(ExplorerStripsTest, AChoiceClearsTheSelectedTabsHighlight) {
  const int fixture = TabOf("Fixture");
  Layout().tabs[0][static_cast<size_t>(fixture)].highlighted = true;
  window->Panes().Apply();
  EXPECT_EQ(strip->tabTextColor(fixture), strip->palette().color(QPalette::Highlight));
  QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(TabOf("Tester")).center());
  QApplication::processEvents();
  EXPECT_TRUE(Shown(Ctl::tvProject4));
  EXPECT_FALSE(Layout().tabs[0][static_cast<size_t>(fixture)].highlighted);
  EXPECT_FALSE(strip->tabTextColor(fixture).isValid());
}

}  // namespace
}  // namespace qx::test
