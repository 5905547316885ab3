// The Screen Colors window opened from View > Options > "Color/Display Options", offscreen: it fits
// the screen on every tab, its buttons stay inside the window, and the pages scroll instead; each
// opening loads the options afresh; the plates tab shows the shared plate colours; the ICT access
// colours stored with OK come back at the next start.
#include <QApplication>
#include <QGroupBox>
#include <QRadioButton>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>

#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/shell/qt/options_window.h"
#include "app/base/main_window_services.h"
#include "app/base/rule_tables.h"
#include "app/fixture/fixture_hardware.h"
#include "boardlib/views/quorvex.h"
#include "platform/qt/qt_keys.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using ScreenColorsMainTest = ShellTest;

TEST_F(ScreenColorsMainTest, FitsTheScreenOnEveryTabWithItsButtonsShown) {
  MainForm window;
  window.show();
  QAction* entry = window.MainBars().EntryAction("mnuOptions(0)");
  ASSERT_TRUE(entry);
  ASSERT_TRUE(entry->isEnabled());
  entry->trigger();
  QApplication::processEvents();
  OptionsWindow* colors = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* o = dynamic_cast<OptionsWindow*>(w); o && o->isVisible()) colors = o;
  ASSERT_TRUE(colors);
  EXPECT_EQ(colors->windowTitle(), "Screen Colors");
  ASSERT_TRUE(colors->findChild<QScrollArea*>("scrPages"));
  auto* tabs = colors->findChild<QTabBar*>("TabStrip1");
  ASSERT_TRUE(tabs);
  const QRect screen = colors->screen()->availableGeometry();
  for (int i = 0; i < tabs->count(); ++i) {
    SCOPED_TRACE(tabs->tabText(i).toStdString());
    tabs->setCurrentIndex(i);
    QApplication::processEvents();
    EXPECT_LE(colors->frameGeometry().height(), screen.height());
    for (const char* name : {"cmdOK", "cmdCancel", "cmdApply"}) {
      auto* button = colors->findChild<QPushButton*>(name);
      ASSERT_TRUE(button);
      const QRect inWindow(button->mapTo(colors, QPoint(0, 0)), button->size());
      EXPECT_TRUE(colors->rect().contains(inWindow)) << name;
    }
  }
  colors->close();
}

// The Screen Colors window shown after the main window's "Color/Display Options" row.
OptionsWindow* OpenScreenColors(MainForm& window) {
  QAction* entry = window.MainBars().EntryAction("mnuOptions(0)");
  if (!entry) return nullptr;
  entry->trigger();
  QApplication::processEvents();
  OptionsWindow* colors = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* o = dynamic_cast<OptionsWindow*>(w); o && o->isVisible()) colors = o;
  return colors;
}

void Click(OptionsWindow& colors, const char* button) {
  colors.findChild<QPushButton*>(button)->click();
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int32_t PadsHighlight() {
  return MainView().HighlightColors(qsb::qviHighlightTypes::qvHLPads, qsb::qviSetColor::qvSCScreen);
}

// Colours stored with OK stay when the window is opened again and cancelled: the new opening's
// state at open is what was stored, its applied flag is clear and its side is "Top".
TEST_F(ScreenColorsMainTest, EachOpeningLoadsTheOptionsAfresh) {
  MainForm window;
  window.show();
  OptionsWindow* colors = OpenScreenColors(window);
  ASSERT_TRUE(colors);
  const int32_t before = PadsHighlight();
  const int32_t picked = before == 1234 ? 4321 : 1234;
  colors->SideOption(1)->click();
  messages->QueueColor(picked);
  colors->Swatch(SwatchKind::Highlight, 4)->click();
  messages->QueueColor(777);
  colors->Swatch(SwatchKind::Layer, 2)->click();  // the bottom colour of power layers
  Click(*colors, "cmdOK");
  ASSERT_EQ(PadsHighlight(), picked);

  colors = OpenScreenColors(window);
  ASSERT_TRUE(colors);
  EXPECT_FALSE(colors->State().Applied());
  EXPECT_EQ(colors->State().Side(), 1);
  EXPECT_TRUE(colors->SideOption(0)->isChecked());
  Click(*colors, "cmdCancel");
  EXPECT_EQ(PadsHighlight(), picked);
  EXPECT_EQ(gfrmOptions().highlightColors[4], picked);
  EXPECT_EQ(gfrmOptions().layerColors[2].bottom, 777);
}

// A plate colour changed while the window is open (the plates editor edits the same table) is
// shown when the "Plates" tab is chosen.
TEST_F(ScreenColorsMainTest, ThePlatesTabShowsThePlateColoursOfThatMoment) {
  MainForm window;
  window.show();
  gFixtureColors().gPlateColors[1] = 555;
  OptionsWindow* colors = OpenScreenColors(window);
  ASSERT_TRUE(colors);
  gFixtureColors().gPlateColors[1] = 777;
  auto* tabs = colors->findChild<QTabBar*>("TabStrip1");
  for (int i = 0; i < tabs->count(); ++i)
    if (tabs->tabData(i).toString() == "Plates") tabs->setCurrentIndex(i);
  QApplication::processEvents();
  EXPECT_TRUE(colors->Frame(11)->isVisible());
  EXPECT_EQ(colors->Swatch(SwatchKind::Plate, 0)->palette().color(QPalette::Button), platform::QtColorOf(777));
  EXPECT_EQ(colors->Swatch(SwatchKind::Plate, 0)->text(), "Probe");
  colors->close();
}

// The ICT access colours stored with OK are the ones in force after the next start.
TEST_F(ScreenColorsMainTest, StoredICTAccessColoursComeBackAtTheNextStart) {
  {
    MainForm window;
    window.show();
    OptionsWindow* colors = OpenScreenColors(window);
    ASSERT_TRUE(colors);
    messages->QueueColor(4242);
    colors->Swatch(SwatchKind::ICTAccess, 1)->click();
    Click(*colors, "cmdOK");
  }
  gsResetDFTPadColors();
  ASSERT_NE(gfGetDFTPadColor(1), 4242);
  MainForm next;
  EXPECT_EQ(gfGetDFTPadColor(1), 4242);
}

}  // namespace
}  // namespace qx::test
