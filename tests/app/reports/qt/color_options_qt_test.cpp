// The probe and pad colour options window offscreen, opened by the main window's options button
// item "PCO": chosen colours reach the program only on OK (saved, test points recoloured),
// Cancel leaves everything, the pen width boxes refuse values outside .001 to below .1.
#include <QLineEdit>
#include <QPushButton>

#include "app/base/display_colors.h"
#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/reports/qt/color_options_window.h"
#include "app/shell/main_commands.h"
#include "app/shell/main_toolbars.h"
#include "app/shell/qt/main_window.h"
#include "boardlib/rendering/grid_view.h"
#include "boardlib/views/quorvex.h"
#include "tests/app/base/settings_mark.h"
#include "tests/app/reports/reports_fixture.h"

namespace qx::test {
namespace {

using ColorOptionsQtTest = ReportsTest;

ColorOptionsWindow* CoqOpen(MainForm& w) {
  w.MainMenuCommands().tbToolBar_ButtonMenuClick(kMainToolbar, "Options", "PCO");
  return w.findChild<ColorOptionsWindow*>("frmLumeroftOptions");
}

TEST_F(ColorOptionsQtTest, OkSavesAndRecoloursCancelChangesNothing) {
  CurrentSession().SetCurrentProduct(product);
  MainForm w;
  const auto tableBefore = ProbeTypeTable();
  ColorOptionsWindow* window = CoqOpen(w);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  // Row 0 of the pad access colours opens light grey whatever it holds.
  EXPECT_EQ(window->Form().SwatchColor("access", 0), frmLumeroftOptions::kAccessibleSwatch);
  // "Long" and "Transfers", then Cancel: nothing reaches the program but the settings mark (a
  // probe swatch's choice marks the settings changed, so the save question asks).
  SettingsMarked() = false;
  messages->QueueColor(0x112233);
  window->findChild<QPushButton*>("lblProbe0")->click();
  EXPECT_TRUE(SettingsMarked());
  messages->QueueColor(0x445566);
  window->findChild<QPushButton*>("lblProbe5")->click();
  EXPECT_EQ(window->Form().probeTypes[8].Color, 0x112233);
  EXPECT_EQ(window->Form().probeTypes[7].Color, 0x445566);
  EXPECT_EQ(window->Form().probeTypes[0].Color, tableBefore[0].Color);
  EXPECT_EQ(window->Form().probeTypes[5].Color, tableBefore[5].Color);
  window->findChild<QPushButton*>("cmdCancel")->click();
  EXPECT_EQ(ProbeTypeTable()[8].Color, tableBefore[8].Color);
  EXPECT_EQ(settings->GetSetting("Quorvex", "Probes", "Color8", "none"), "none");

  // Again: "100 Mil" (type 1) and an access colour, then OK.
  window = CoqOpen(w);
  ASSERT_NE(window, nullptr);
  messages->QueueColor(0x0000AA);
  window->findChild<QPushButton*>("lblProbe1")->click();
  messages->QueueCancel();  // a cancelled dialog changes nothing
  window->findChild<QPushButton*>("lblBoardXY2")->click();
  messages->QueueColor(0x00BB00);
  window->findChild<QPushButton*>("lblBoardXY3")->click();
  messages->QueueColor(0x123456);
  window->findChild<QPushButton*>("lblGridColor")->click();
  window->findChild<QPushButton*>("cmdOK")->click();
  // The board views' grid overlay draws in the grid colour chosen.
  EXPECT_EQ(DisplayColors().glGridColor, 0x123456);
  ASSERT_TRUE(MainWindow().BoardView(1));
  EXPECT_EQ(MainWindow().BoardView(1)->Grid()->Color(), 0x123456);
  EXPECT_EQ(ProbeTypeTable()[1].Color, 0x0000AA);
  EXPECT_EQ(Program().tables.rules.gPadAccessColors[3], 0x00BB00);
  EXPECT_EQ(settings->GetSetting("Quorvex", "Probes", "Color1", ""), std::to_string(0x0000AA));
  EXPECT_EQ(settings->GetSetting("Quorvex", "Settings", "PadAccessColor3", ""), std::to_string(0x00BB00));
  // A pad given that access (3, Preferred) is coloured in the chosen colour.
  auto my = gfGetMyCB(board.get());
  ASSERT_TRUE(my);
  auto top = gfGetTopLayer(board.get());
  ASSERT_TRUE(top);
  const int32_t pad = top->FindPad(1, 1);
  ASSERT_GT(pad, 0);
  my->SetPadAccess(1, pad, 3, true);
  EXPECT_EQ(top->PadColor(pad), 0x00BB00);
  // The main set's family-1 point (TP2) now shows the new colour.
  auto set = MainSet();
  for (int32_t i = 1; i <= set->TPCount(); ++i) {
    if (set->TPFamily(i) == 1) {
      EXPECT_EQ(set->TPColor(i), 0x0000AA) << set->TPName(i);
    }
  }
}

TEST_F(ColorOptionsQtTest, PenWidthBoxesKeepTheLastAcceptedValue) {
  MainForm w;
  ColorOptionsWindow* window = CoqOpen(w);
  ASSERT_NE(window, nullptr);
  auto* box = window->findChild<QLineEdit*>("txtPenWidth0");
  // The shortest decimal text of each width, with its leading 0.
  EXPECT_EQ(box->text().toStdString(), "0.01");
  EXPECT_EQ(window->findChild<QLineEdit*>("txtPenWidth1")->text().toStdString(), "0.005");
  struct Case {
    const char* text;
    bool taken;
  };
  for (const Case& c : {Case{"0.001", true}, Case{"0.0009", false}, Case{"0.1", false}, Case{"abc", false},
                        Case{".05", true}}) {
    messages->ClearShown();
    box->setText(c.text);
    box->editingFinished();
    EXPECT_EQ(messages->Shown().empty(), c.taken) << c.text;
    if (!c.taken) {
      EXPECT_EQ(messages->Last().text, "Invalid value.  Enter a value between .001 and .1)");
    }
  }
  EXPECT_EQ(box->text().toStdString(), "0.05");
  EXPECT_FLOAT_EQ(window->Form().penWidth, 0.05f);
  window->findChild<QPushButton*>("cmdOK")->click();
  EXPECT_FLOAT_EQ(DisplayColors().gsngPlotPenWidth, 0.05f);
}

}  // namespace
}  // namespace qx::test
