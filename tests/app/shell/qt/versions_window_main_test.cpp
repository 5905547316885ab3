// The Versions Editor opened from the real main window, offscreen, on the video board: Tools
// "Version Editor" binds it to the current board; "Add Version" adds V2 and an "n" typed in R1's
// V2 cell hides R1 in the main view; the toolbar button and a combo's "Edit Versions" reach the
// same single window; the Part menu opens under the current cell.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QRadioButton>
#include <QPushButton>
#include <QTableView>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <string>

#include "app/base/main_window_services.h"
#include "app/base/qt/qt_messages.h"
#include "app/base/session.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/model/assembly_drawings.h"
#include "app/model/board_versions.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/views/net_def_menu.h"
#include "boardlib/drawings/text_objects.h"
#include "boardlib/layers/layer.h"
#include "boardlib/shapes/drawing_objects.h"
#include "app/model/qt/assembly_pane.h"
#include "app/model/qt/versions_window.h"
#include "app/reports/qt/print_window.h"
#include "app/shell/main_commands.h"
#include "app/shell/main_toolbars.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/testers/qt/corvane5dx_window.h"
#include "app/testers/qt/select_tester_window.h"
#include "app/testers/qt/vision_window.h"
#include "app/views/main_views.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/nets.h"
#include "boardlib/rendering/print_control.h"
#include "boardlib/views/quorvex.h"
#include "platform/qt/qt_flex_grid.h"
#include "platform/qt/qt_data_grid.h"
#include "platform/qt/qt_pdf_printer.h"
#include "platform/services.h"
#include "platform/ui/print_dialog.h"
#include "platform/ui/printers.h"
#include "platform/ui/combo_box.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/qt/shown_main_window.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

class VersionsWindowMainTest : public ShownMainWindowTest {
 protected:
  VersionsWindow* Shown() const { return ShownWindow<VersionsWindow>(); }
  // A new current board with the named parts (base part numbers "PN-<name>") and a version V2,
  // with the editor opened on it from Tools "Version Editor".
  std::vector<std::shared_ptr<qsb::Part>> OpenOnNewBoard(std::vector<const char*> names) {
    auto product = CurrentSession().System().Products().Add("Menus", "MNU|");
    auto board = product->CircuitBoards().Add("MB");
    std::vector<std::shared_ptr<qsb::Part>> parts;
    for (const char* name : names) {
      parts.push_back(board->Parts()->Add(name, qsb::qviSides::qvTop, 1, 1, 0.1f, 0.1f));
      parts.back()->SetVersionDevice("BASE", std::string("PN-") + name);
    }
    EXPECT_TRUE(gfAddVersion(*board, "V2"));
    CurrentSession().SetCurrentProduct(product);
    CurrentSession().SetCurrentBoard(board);
    window->MainBars().EntryAction("mnuBoardTools(2)")->trigger();
    VersionsWindow* w = Shown();
    EXPECT_TRUE(w && w->Editor().Board() == board.get());
    return parts;
  }
};

TEST_F(VersionsWindowMainTest, ToolsEntryOpensTheEditorAndAVersionHidesR1) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  ASSERT_TRUE(AddGenCADBoard(*window, path));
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

// The Part menu opens under the current cell (its column's left edge, just below its row): on
// the real menu after a key typed in a version cell, and after a right click elsewhere, whose
// choice goes to the column under the pointer and the current row.
TEST_F(VersionsWindowMainTest, ThePartMenuOpensUnderTheCurrentCell) {
  const std::vector<std::shared_ptr<qsb::Part>> parts = OpenOnNewBoard({"R1", "R2", "R3"});
  VersionsWindow* w = Shown();
  ASSERT_NE(w, nullptr);
  QTableView* view = w->Grid().View();
  ASSERT_EQ(view->model()->rowCount(), 3);
  ASSERT_EQ(view->model()->columnCount(), 3);
  // At the column's left edge and the row's bottom edge (its grid line or the pixel below it).
  const auto under = [view](QPoint at, int row, int column) {
    const QPoint p = view->viewport()->mapFromGlobal(at);
    const int bottom = view->rowViewportPosition(row) + view->rowHeight(row);
    return p.x() == view->columnViewportPosition(column) && (p.y() == bottom || p.y() == bottom - 1);
  };
  view->setCurrentIndex(view->model()->index(1, 2));

  // "x" typed in R2's V2 cell: the real menu, under that cell; Escape dismisses it.
  platform::Services().messages = std::make_shared<QtMessages>();
  QPoint openedAt(-1, -1);
  const auto pressInMenu = [&openedAt](std::vector<Qt::Key> keys) {
    QTimer::singleShot(50, [keys, &openedAt] {
      QWidget* popup = QApplication::activePopupWidget();
      if (!popup) return;
      openedAt = popup->pos();
      for (Qt::Key k : keys) QTest::keyClick(popup, k);
    });
  };
  pressInMenu({Qt::Key_Escape});
  QTest::keyClick(view, Qt::Key_X);
  EXPECT_TRUE(under(openedAt, 1, 2)) << openedAt.x() << "," << openedAt.y();
  EXPECT_FALSE(parts[1]->NotInstalled("V2")) << "dismissed: nothing changes";
  // Again, choosing "Set Non-Populated".
  openedAt = QPoint(-1, -1);
  pressInMenu({Qt::Key_Down, Qt::Key_Return});
  QTest::keyClick(view, Qt::Key_X);
  EXPECT_TRUE(under(openedAt, 1, 2)) << openedAt.x() << "," << openedAt.y();
  EXPECT_TRUE(parts[1]->NotInstalled("V2"));
  platform::Services().messages = messages;

  // A right click on R1's base cell while R2's V2 cell is current: the menu under the current
  // cell, the choice for R2 in the base version.
  ASSERT_EQ(view->currentIndex(), view->model()->index(1, 2));
  const QRect clicked = view->visualRect(view->model()->index(0, 1));
  messages->QueuePopup({"Set Non-Populated"});
  QContextMenuEvent event(QContextMenuEvent::Mouse, clicked.center(),
                          view->viewport()->mapToGlobal(clicked.center()));
  QApplication::sendEvent(view->viewport(), &event);
  ASSERT_EQ(messages->Last().kind, platform::PromptKind::Popup);
  ASSERT_TRUE(messages->Last().menuAt);
  EXPECT_TRUE(under(QPoint(messages->Last().menuAt->x, messages->Last().menuAt->y), 1, 2));
  EXPECT_TRUE(parts[1]->NotInstalled("BASE"));
  EXPECT_FALSE(parts[0]->NotInstalled("BASE"));
  w->close();
}

// A letter typed in the parts column does nothing: no menu, no part marked, and the current row
// stays where it was (the grid's own search would move it to the next part starting with it).
TEST_F(VersionsWindowMainTest, ALetterTypedInThePartsColumnDoesNothing) {
  const std::vector<std::shared_ptr<qsb::Part>> parts = OpenOnNewBoard({"R1", "N5", "R2"});
  VersionsWindow* w = Shown();
  ASSERT_NE(w, nullptr);
  QTableView* view = w->Grid().View();
  int r1Row = -1;
  for (int r = 0; r < view->model()->rowCount(); ++r)
    if (view->model()->index(r, 0).data().toString() == "R1") r1Row = r;
  ASSERT_GE(r1Row, 0);
  view->setCurrentIndex(view->model()->index(r1Row, 0));
  messages->ClearShown();
  for (Qt::Key key : {Qt::Key_N, Qt::Key_X, Qt::Key_P}) {
    QTest::keyClick(view, key);
    EXPECT_EQ(view->currentIndex().row(), r1Row) << static_cast<int>(key);
    EXPECT_EQ(view->currentIndex().column(), 0) << static_cast<int>(key);
  }
  EXPECT_TRUE(messages->Shown().empty()) << "no pop-up menu asked";
  for (const auto& part : parts) {
    EXPECT_FALSE(part->NotInstalled("BASE")) << part->Name();
    EXPECT_FALSE(part->NotInstalled("V2")) << part->Name();
  }
  // A version cell still takes the key; a letter outside ASCII is "any other key": the menu,
  // dismissed here, and the current row kept.
  view->setCurrentIndex(view->model()->index(r1Row, 2));
  QTest::keyClick(view, Qt::Key_N);
  EXPECT_TRUE(parts[0]->NotInstalled("V2"));
  QKeyEvent eacute(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("\u00e9"));
  QApplication::sendEvent(view, &eacute);
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Last().kind, platform::PromptKind::Popup);
  EXPECT_EQ(view->currentIndex().row(), r1Row);
  EXPECT_TRUE(parts[0]->NotInstalled("V2"));
  w->close();
}

// The open editor is bound again, with "All Parts", by a second Tools "Version Editor" and by
// "Edit Versions" in the X-ray programmer's version combo (bound to that programmer's board).
TEST_F(VersionsWindowMainTest, OpenEditorIsBoundAgainByToolsAndXRayEditVersions) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  ASSERT_TRUE(AddGenCADBoard(*window, path));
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

// "Edit Versions" in the optical programmer's version combo binds the open editor again, with
// "All Parts", to that programmer's board.
TEST_F(VersionsWindowMainTest, OpenEditorIsBoundAgainByVisionEditVersions) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  ASSERT_TRUE(AddGenCADBoard(*window, path));
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board);
  window->MainBars().EntryAction("mnuBoardTools(2)")->trigger();
  VersionsWindow* w = Shown();
  ASSERT_NE(w, nullptr);
  w->ViewOption(1).click();
  ASSERT_TRUE(w->Editor().ChangesOnly());

  window->MainBars().EntryAction("mnuTesters(2)")->trigger();
  QApplication::processEvents();
  auto* list = ShownWindow<SelectTesterWindow>();
  ASSERT_NE(list, nullptr);
  const auto rows = list->Testers().findItems("YESTech YTV Series AOI", Qt::MatchExactly);
  ASSERT_EQ(rows.size(), 1);
  list->Testers().setCurrentItem(rows.front());
  list->findChild<QPushButton*>("cmdOK")->click();
  QApplication::processEvents();
  auto* vision = ShownWindow<VisionWindow>();
  ASSERT_NE(vision, nullptr);
  auto* combo = vision->findChild<QComboBox*>("cmbBOM");
  ASSERT_NE(combo, nullptr);
  const int edit = combo->count() - 1;
  ASSERT_EQ(combo->itemText(edit).toStdString(), "Edit Versions");
  combo->setCurrentIndex(edit);
  Q_EMIT combo->activated(edit);
  EXPECT_EQ(Shown(), w);
  EXPECT_EQ(w->Editor().Board(), board.get());
  EXPECT_FALSE(w->Editor().ChangesOnly());
  EXPECT_TRUE(w->ViewOption(0).isChecked());
  EXPECT_EQ(combo->currentIndex(), 0);
  vision->close();
  w->close();
}

TEST_F(VersionsWindowMainTest, AssemblyTabColoursAPartNumberAndDrawsIt) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  ASSERT_TRUE(AddGenCADBoard(*window, path));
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

// Bound to a board, the editor lists its part numbers on the "Assembly Drawings" tab, also when it
// is bound again to another board while that tab shows.
TEST_F(VersionsWindowMainTest, RebindingOnTheAssemblyTabShowsTheNewBoardsPartNumbers) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  ASSERT_TRUE(AddGenCADBoard(*window, path));
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board);
  QAction* entry = window->MainBars().EntryAction("mnuBoardTools(2)");
  entry->trigger();
  VersionsWindow* w = Shown();
  ASSERT_NE(w, nullptr);
  w->Tabs().setCurrentIndex(1);
  QTableWidget* devices = w->Assembly().PartNumbers().Table();
  ASSERT_GT(board->Container()->Devices().Count(), 1);
  EXPECT_EQ(devices->rowCount(), board->Container()->Devices().Count());

  auto other = CurrentSession().System().Products().Add("Other", "OTH|");
  auto otherBoard = other->CircuitBoards().Add("OB");
  other->Devices().Add("PN-X");
  CurrentSession().SetCurrentProduct(other);
  CurrentSession().SetCurrentBoard(otherBoard);
  entry->trigger();
  ASSERT_EQ(w->Editor().Board(), otherBoard.get());
  ASSERT_EQ(devices->rowCount(), 1);
  EXPECT_EQ(devices->item(0, 0)->text().toStdString(), "PN-X");
  w->close();
}

// "Draw Assembly" shows the board's parts alone, without probes, TestJet sites or a current part
// or net; "Clear Draw Assembly" shows everything again; closing the window while drawn gives the
// main view back the display it had when the window opened.
TEST_F(VersionsWindowMainTest, DrawAssemblySwitchesTheMainViewAndClosingGivesItBack) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  ASSERT_TRUE(AddGenCADBoard(*window, path));
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board);
  // The "ShowProbes" switch of the main toolbar: 1 pressed (probes shown).
  ToolbarButton* switchButton = window->MainMenuCommands().ToolbarAt(kMainToolbar).Find("ShowProbes");
  ASSERT_NE(switchButton, nullptr);
  auto probesShown = [switchButton] { return switchButton->value == 1; };
  auto highlight = [&] {
    board->Parts()->SetCurrent(board->Parts()->Item(1));
    board->Nets()->SetCurrent(qsb::qviWhichNet::qvNet1, board->Nets()->Item(1));
    board->Nets()->SetCurrent(qsb::qviWhichNet::qvNet2, board->Nets()->Item(2));
  };
  // The pads-only display before the window opens.
  window->Views().SetCircuitBoardView(1);
  window->MainBars().EntryAction("mnuBoardTools(2)")->trigger();
  VersionsWindow* w = Shown();
  ASSERT_NE(w, nullptr);
  w->Tabs().setCurrentIndex(1);
  AssemblyPane& pane = w->Assembly();
  messages->QueueText("Top Side");
  w->EditItem("Add Assembly Drawing")->trigger();
  ASSERT_TRUE(pane.DrawButton()->isEnabled());

  highlight();
  pane.DrawButton()->click();
  EXPECT_EQ(window->Views().CircuitBoardView(), 2) << "parts only";
  EXPECT_EQ(board->View(), qsb::qviCircuitBoardView::qvDrawParts);
  EXPECT_FALSE(probesShown());
  EXPECT_FALSE(board->Parts()->DrawTestJet());
  EXPECT_FALSE(board->Parts()->Current());
  EXPECT_FALSE(board->Nets()->Current(qsb::qviWhichNet::qvNet1));
  EXPECT_FALSE(board->Nets()->Current(qsb::qviWhichNet::qvNet2));

  pane.ClearDrawButton()->click();
  EXPECT_EQ(window->Views().CircuitBoardView(), 0) << "everything";
  EXPECT_TRUE(probesShown());
  EXPECT_TRUE(board->Parts()->DrawTestJet());

  pane.DrawButton()->click();
  ASSERT_EQ(window->Views().CircuitBoardView(), 2);
  w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window->Views().CircuitBoardView(), 1) << "the display of before the window";
  EXPECT_EQ(board->View(), qsb::qviCircuitBoardView::qvDrawPads);
  EXPECT_TRUE(probesShown());
  EXPECT_TRUE(board->Parts()->DrawTestJet());
}

// A note put at a pad from the net pop-up shows in the open editor's notes grid; its cells take
// typing, the font height checked in the display units (mils); the Pin Color cell takes a typed
// pin name.
TEST_F(VersionsWindowMainTest, NotesFromTheNetPopupAndTypingInTheAssemblyGrids) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  ASSERT_TRUE(AddGenCADBoard(*window, path));
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board);
  auto my = CurrentMyFixture().MyCircuitBoards().Item(board->Key());
  if (!my) {
    my = CurrentMyFixture().MyCircuitBoards().Add(board->Key());
    my->InitializeCB(board, "MFK|");
  }
  auto top = gfGetSideLayer(board.get(), 1);
  ASSERT_TRUE(top);
  ASSERT_GT(top->PadCount(), 0);
  window->MainBars().EntryAction("mnuBoardTools(2)")->trigger();
  VersionsWindow* w = Shown();
  ASSERT_NE(w, nullptr);
  w->Tabs().setCurrentIndex(1);
  AssemblyPane& pane = w->Assembly();
  messages->QueueText("Top Side");
  w->EditItem("Add Assembly Drawing")->trigger();
  QTableWidget* notes = pane.Notes().Table();
  ASSERT_EQ(notes->rowCount(), 0);

  messages->QueuePopup({"Add Assembly Drawing Note To Pad"});
  messages->QueueText("Fit first");
  RunDefineNetMenu(*my, *board, nullptr, top.get(), 1, true, 0, nullptr, 1);
  ASSERT_EQ(notes->rowCount(), 1) << "the open grid shows the new note";
  EXPECT_EQ(notes->item(0, 0)->text().toStdString(), "Fit first");

  struct Back {
    ~Back() { Program().tables.gDisplayUnits = 0; }
  } back;
  Program().tables.gDisplayUnits = 2;
  pane.RefillNotes();
  auto texts = gAssemblyDrawing()->TextObjects().Item(std::string_view("TO1"));
  ASSERT_TRUE(texts);
  // Typing into a cell: the first key starts the text, Enter commits.
  auto type = [&](QTableWidget* table, platform::QtFlexGrid& form, int row, int col, const char* text) {
    table->setCurrentCell(row, col);
    table->setFocus();
    QTest::keyClick(table, text[0]);
    QLineEdit* editor = form.CellEditor();
    if (!editor) return false;
    QTest::keyClicks(editor, text + 1);
    QTest::keyClick(editor, Qt::Key_Return);
    return form.CellEditor() == nullptr;
  };
  ASSERT_TRUE(type(notes, pane.Notes(), 0, 5, "40"));
  EXPECT_NEAR(texts->FontHeight(), 0.04f, 1e-6f) << "40 mils is in range";
  EXPECT_EQ(notes->item(0, 5)->text().toStdString(), "40");
  messages->ClearShown();
  ASSERT_TRUE(type(notes, pane.Notes(), 0, 5, "600"));
  EXPECT_EQ(messages->Last().text, "Enter a value from 5 to 500!");
  EXPECT_NEAR(texts->FontHeight(), 0.04f, 1e-6f);
  ASSERT_TRUE(type(notes, pane.Notes(), 0, 0, "Fit last"));
  EXPECT_EQ(gfNoteText(1), "Fit last");
  // Esc drops the edit; "Side" takes no typing.
  notes->setCurrentCell(0, 0);
  QTest::keyClick(notes, Qt::Key_X);
  ASSERT_NE(pane.Notes().CellEditor(), nullptr);
  QTest::keyClick(pane.Notes().CellEditor(), Qt::Key_Escape);
  EXPECT_EQ(pane.Notes().CellEditor(), nullptr);
  EXPECT_EQ(gfNoteText(1), "Fit last");
  notes->setCurrentCell(0, 6);
  QTest::keyClick(notes, Qt::Key_X);
  EXPECT_EQ(pane.Notes().CellEditor(), nullptr);

  // The Pin Color cell: a pin name the part number has, then the colour for that pin.
  auto product = board->Container();
  int row = -1;
  std::shared_ptr<qsb::Device> device;
  for (int32_t i = 1; i <= product->Devices().Count() && row < 0; ++i)
    if (product->Devices().Item(i)->PinCount() >= 2) {
      row = i - 1;
      device = product->Devices().Item(i);
    }
  ASSERT_GE(row, 0);
  w->findChild<QTabWidget*>("tabAssembly")->setCurrentIndex(0);
  QTableWidget* devices = pane.PartNumbers().Table();
  const std::string pin = device->PinName(2);
  ASSERT_TRUE(type(devices, pane.PartNumbers(), row, 2, pin.c_str()));
  EXPECT_EQ(devices->item(row, 2)->text().toStdString(), pin);
  messages->QueueColor(0x0000C0);
  Q_EMIT devices->cellDoubleClicked(row, 2);
  EXPECT_EQ(device->PinColor(2), 0x0000C0);
  EXPECT_EQ(device->PinColor(1), 0);
  messages->ClearShown();
  ASSERT_TRUE(type(devices, pane.PartNumbers(), row, 2, "NOPIN"));
  EXPECT_EQ(messages->Last().text, "Pin NOPIN not found!");
  w->close();
}

// "Print Assembly" draws the coloured assembly and opens the print window over it, which leaves
// the assembly's part display alone; printed to PDF, the page shows the part-number colour.
TEST_F(VersionsWindowMainTest, PrintAssemblyPrintsTheColouredBoardToPdf) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  ASSERT_TRUE(AddGenCADBoard(*window, path));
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
  dialog->Queue({.confirmed = true, .deviceName = "PDF"});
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


// "Add Version" with a name that differs from V2 only in case: no new version, V2 current under
// its own name, shown so in the editor's combo and the main window's combo.
TEST_F(VersionsWindowMainTest, ACaseOnlyNameMakesTheStoredVersionCurrent) {
  const std::vector<std::shared_ptr<qsb::Part>> parts = OpenOnNewBoard({"R1", "R2"});
  VersionsWindow* w = Shown();
  ASSERT_NE(w, nullptr);
  qsb::CircuitBoard* board = w->Editor().Board();
  psSetPartNonPop(*board, *parts[0], "V2", true);
  board->SetVersion(0, "BASE");
  ASSERT_TRUE(parts[0]->Visible());
  messages->QueueText("v2");
  w->EditItem("Add Version")->trigger();
  ASSERT_EQ(board->VersionCount(), 1);
  EXPECT_EQ(board->Version(1), "V2");
  EXPECT_EQ(board->Version(0), "V2");
  EXPECT_FALSE(parts[0]->Visible());
  EXPECT_EQ(w->VersionCombo().currentText().toStdString(), "V2");
  const platform::ComboBox& mainCombo = window->Views().Port(0).cmbCurrentVersion;
  EXPECT_EQ(mainCombo.ListIndex(), 1);
  EXPECT_EQ(mainCombo.List(mainCombo.ListIndex()), "V2");
  w->close();
}

// "Clear Non-Populated" on the base column of a board whose current version was never set
// fits the parts in the base version but shows none; once "BASE" is current the same command
// shows them.
TEST_F(VersionsWindowMainTest, ClearingTheBaseColumnShowsPartsOnlyWhenBaseIsCurrent) {
  auto product = CurrentSession().System().Products().Add("Fresh", "FRS|");
  auto board = product->CircuitBoards().Add("FB");
  auto r1 = board->Parts()->Add("R1", qsb::qviSides::qvTop, 1, 1, 0.1f, 0.1f);
  board->Parts()->Add("R2", qsb::qviSides::qvTop, 2, 1, 0.1f, 0.1f);
  r1->SetVisible(false);
  CurrentSession().SetCurrentProduct(product);
  CurrentSession().SetCurrentBoard(board);
  window->MainBars().EntryAction("mnuBoardTools(2)")->trigger();
  VersionsWindow* w = Shown();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Editor().Board(), board.get());
  ASSERT_EQ(board->Version(0), "");
  QTableView* view = w->Grid().View();
  view->setCurrentIndex(view->model()->index(0, 1));
  view->selectColumn(1);
  w->EditItem("Clear Non-Populated")->trigger();
  EXPECT_FALSE(r1->Visible());
  EXPECT_EQ(board->Version(0), "");

  w->VersionCombo().setCurrentIndex(0);
  Q_EMIT w->VersionCombo().activated(0);
  ASSERT_EQ(board->Version(0), "BASE");
  ASSERT_FALSE(r1->Visible());
  ASSERT_EQ(view->model()->rowCount(), 2);
  view->setCurrentIndex(view->model()->index(0, 1));
  view->selectColumn(1);
  w->EditItem("Clear Non-Populated")->trigger();
  EXPECT_TRUE(r1->Visible());
  w->close();
}

// A version whose name begins another's keeps to its own part numbers: with V1 and V10, the V1
// column shows and counts none of V10's part number, and "Set All Part Numbers To Base" and
// "Delete " on V1 leave V10's part number as it was.
TEST_F(VersionsWindowMainTest, AVersionNameThatBeginsAnotherKeepsToItsOwnPartNumbers) {
  const std::vector<std::shared_ptr<qsb::Part>> parts = OpenOnNewBoard({"R1"});
  VersionsWindow* w = Shown();
  ASSERT_NE(w, nullptr);
  qsb::CircuitBoard* board = w->Editor().Board();
  parts[0]->SetVersionDevice("V10", "PN-10");
  for (const char* name : {"V1", "V10"}) {
    messages->QueueText(name);
    w->EditItem("Add Version")->trigger();
  }
  ASSERT_EQ(board->VersionCount(), 3);
  QTableView* view = w->Grid().View();
  auto column = [view](const std::string& version) {
    for (int c = 1; c < view->model()->columnCount(); ++c) {
      const std::string caption = view->model()->headerData(c, Qt::Horizontal).toString().toStdString();
      if (caption.rfind(version + "\r\n", 0) == 0) return c;
    }
    return -1;
  };
  auto select = [view](int c) {
    view->setCurrentIndex(view->model()->index(0, c));
    view->selectColumn(c);
  };
  const int v1 = column("V1");
  ASSERT_GT(v1, 1);
  EXPECT_EQ(view->model()->headerData(v1, Qt::Horizontal).toString().toStdString(),
            "V1\r\nNon-Pop: 0\r\nPN Change: 0");
  EXPECT_EQ(view->model()->index(0, v1).data().toString().toStdString(), "");
  EXPECT_EQ(view->model()->index(0, column("V10")).data().toString().toStdString(), "PN-10");

  select(v1);
  w->EditItem("Set All Part Numbers To Base")->trigger();
  EXPECT_EQ(parts[0]->VersionDevice("V10"), "PN-10");

  select(column("V1"));
  messages->QueueAnswer(platform::MsgBoxResult::Yes);  // "Remove the Selected Versions?"
  w->EditItem("Delete ")->trigger();
  ASSERT_EQ(board->VersionCount(), 2);
  ASSERT_EQ(column("V1"), -1);
  EXPECT_EQ(parts[0]->VersionDevice("V10"), "PN-10");
  EXPECT_EQ(view->model()->index(0, column("V10")).data().toString().toStdString(), "PN-10");
  EXPECT_EQ(view->model()->headerData(column("V10"), Qt::Horizontal).toString().toStdString(),
            "V10\r\nNon-Pop: 0\r\nPN Change: 1");
  w->close();
}

// The X-ray and optical programmers' version combos list the program's version combo: with
// more than a hundred versions the hundredth and the hundred-and-first are versions like any
// other, and a pick makes the row's version current.
TEST_F(VersionsWindowMainTest, TesterVersionCombosPickEveryVersionOfALongList) {
  OpenOnNewBoard({"R1"});
  VersionsWindow* editor = Shown();
  ASSERT_NE(editor, nullptr);
  qsb::CircuitBoard* board = editor->Editor().Board();
  for (int i = 3; i <= 102; ++i) ASSERT_TRUE(gfAddVersion(*board, "V" + std::to_string(i)));
  ASSERT_EQ(board->VersionCount(), 101);
  board->SetVersion(0, "V2");
  editor->close();
  struct Case {
    const char* tester;
    int row;
  };
  for (const Case c : {Case{"Corvane 5DX", 100}, Case{"YESTech YTV Series AOI", 101}}) {
    SCOPED_TRACE(c.tester);
    board->SetVersion(0, "V2");
    window->MainBars().EntryAction("mnuTesters(2)")->trigger();
    QApplication::processEvents();
    auto* list = ShownWindow<SelectTesterWindow>();
    ASSERT_NE(list, nullptr);
    const auto rows = list->Testers().findItems(c.tester, Qt::MatchExactly);
    ASSERT_EQ(rows.size(), 1);
    list->Testers().setCurrentItem(rows.front());
    list->findChild<QPushButton*>("cmdOK")->click();
    QApplication::processEvents();
    QWidget* tester = c.row == 100 ? static_cast<QWidget*>(ShownWindow<Corvane5DXWindow>())
                                   : static_cast<QWidget*>(ShownWindow<VisionWindow>());
    ASSERT_NE(tester, nullptr);
    auto* combo = tester->findChild<QComboBox*>("cmbBOM");
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 104);
    EXPECT_EQ(combo->currentText().toStdString(), "V2");
    const std::string name = board->Version(c.row);
    ASSERT_EQ(combo->itemText(c.row).toStdString(), name);
    combo->setCurrentIndex(c.row);
    Q_EMIT combo->activated(c.row);
    EXPECT_EQ(board->Version(0), name);
    EXPECT_EQ(Shown(), nullptr);  // no versions editor opened
    EXPECT_EQ(combo->itemText(combo->currentIndex()).toStdString(), name);
    tester->close();
    QApplication::processEvents();
  }
}


// Opened from Tools "Version Editor" without a current board, the window still loads its
// assembly tab: both grids carry their headers and the current product's library loses the
// colours of an earlier drawing.
TEST_F(VersionsWindowMainTest, TheAssemblyTabLoadsWithTheWindowAlsoWithoutABoard) {
  auto product = CurrentSession().System().Products().Add("Loose", "LSE|");
  auto device = product->Devices().Add("PN-A", "PN-A");
  device->SetColor(0x00C000);
  CurrentSession().SetCurrentProduct(product);
  CurrentSession().SetCurrentBoard(nullptr);
  window->MainBars().EntryAction("mnuBoardTools(2)")->trigger();
  VersionsWindow* w = Shown();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Editor().Board(), nullptr);
  QTableWidget* devices = w->Assembly().PartNumbers().Table();
  QTableWidget* notes = w->Assembly().Notes().Table();
  ASSERT_EQ(devices->columnCount(), 3);
  EXPECT_EQ(devices->horizontalHeaderItem(0)->text().toStdString(), "Part Number");
  EXPECT_EQ(devices->horizontalHeaderItem(2)->text().toStdString(), "Pin Color");
  ASSERT_EQ(notes->columnCount(), 7);
  EXPECT_EQ(notes->horizontalHeaderItem(6)->text().toStdString(), "Side");
  EXPECT_EQ(device->Color(), 0);
  EXPECT_EQ(w->Assembly().Combo()->currentText().toStdString(), "None");
  w->close();
}

// A non-populated style chosen in a window opened without a board ends with the window: both
// board views draw no hidden parts again once it is closed.
TEST_F(VersionsWindowMainTest, ClosingWithoutABoardEndsTheNonPopulatedStyle) {
  auto product = CurrentSession().System().Products().Add("Loose", "LSE|");
  CurrentSession().SetCurrentProduct(product);
  CurrentSession().SetCurrentBoard(nullptr);
  window->MainBars().EntryAction("mnuBoardTools(2)")->trigger();
  VersionsWindow* w = Shown();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Editor().Board(), nullptr);
  w->Tabs().setCurrentIndex(1);
  auto* style = w->Assembly().findChild<QComboBox*>("cmbNonPopStyle");
  ASSERT_NE(style, nullptr);
  ASSERT_TRUE(style->isEnabled());
  ASSERT_EQ(style->itemText(1).toStdString(), "Shadow");
  style->setCurrentIndex(1);
  Q_EMIT style->activated(1);
  qsb::Quorvex* views[] = {window->Views().BoardView(1), window->Views().BoardView(2)};
  for (qsb::Quorvex* v : views) {
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->HiddenPartsView(), qsb::qviHiddenPartsView::qvHPVShadow);
  }
  w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (qsb::Quorvex* v : views) EXPECT_EQ(v->HiddenPartsView(), qsb::qviHiddenPartsView::qvHPVNotVisible);
}

// The shadow swatch shows E0E0E0 when the window opens and the colour picked on it.
TEST_F(VersionsWindowMainTest, TheShadowSwatchShowsItsColour) {
  OpenOnNewBoard({"R1"});
  VersionsWindow* w = Shown();
  ASSERT_NE(w, nullptr);
  w->Tabs().setCurrentIndex(1);
  auto* swatch = w->Assembly().findChild<QPushButton*>("lblShadowColor");
  ASSERT_NE(swatch, nullptr);
  EXPECT_NE(swatch->styleSheet().indexOf("#e0e0e0"), -1) << swatch->styleSheet().toStdString();
  messages->QueueColor(0x0080FF);  // red FF, green 80, blue 00
  swatch->click();
  EXPECT_EQ(w->Assembly().Tab().shadowColor, 0x0080FF);
  EXPECT_NE(swatch->styleSheet().indexOf("#ff8000"), -1) << swatch->styleSheet().toStdString();
  // Cancelling the dialog keeps the colour.
  messages->QueueCancel();
  swatch->click();
  EXPECT_NE(swatch->styleSheet().indexOf("#ff8000"), -1);
  w->close();
}

// Bound again to another board of the same product, the tab keeps its drawing, colours and
// drawn state and only lists the part numbers again; a board of another product starts the tab
// anew, so the first product's drawing takes no notes of the other board.
TEST_F(VersionsWindowMainTest, RebindingKeepsTheDrawingOfTheSameProduct) {
  const std::vector<std::shared_ptr<qsb::Part>> parts = OpenOnNewBoard({"R1"});
  VersionsWindow* w = Shown();
  ASSERT_NE(w, nullptr);
  qsb::CircuitBoard* first = w->Editor().Board();
  auto product = CurrentSession().CurrentProduct();
  auto device = product->Devices().Add("PN-R1", "PN-R1");
  parts[0]->SetDevice(device);
  w->Tabs().setCurrentIndex(1);
  AssemblyPane& pane = w->Assembly();
  messages->QueueText("Top");
  w->EditItem("Add Assembly Drawing")->trigger();
  auto drawing = gAssemblyDrawing();
  ASSERT_TRUE(drawing);
  pane.DrawButton()->click();
  ASSERT_TRUE(pane.Tab().drawn);

  auto second = product->CircuitBoards().Add("MB2");
  second->Parts()->Add("C1", qsb::qviSides::qvTop, 1, 1, 0.1f, 0.1f);
  CurrentSession().SetCurrentBoard(second);
  window->MainBars().EntryAction("mnuBoardTools(2)")->trigger();
  ASSERT_EQ(w->Editor().Board(), second.get());
  EXPECT_NE(second.get(), first);
  EXPECT_EQ(gAssemblyDrawing(), drawing);
  EXPECT_TRUE(drawing->Visible());
  EXPECT_EQ(pane.Combo()->currentText().toStdString(), "Top");
  EXPECT_TRUE(pane.DrawButton()->isEnabled());
  EXPECT_TRUE(pane.Tab().drawn);
  EXPECT_EQ(pane.PartNumbers().Table()->rowCount(), product->Devices().Count());

  auto other = CurrentSession().System().Products().Add("Other", "OTH|");
  auto otherBoard = other->CircuitBoards().Add("OB");
  CurrentSession().SetCurrentProduct(other);
  CurrentSession().SetCurrentBoard(otherBoard);
  window->MainBars().EntryAction("mnuBoardTools(2)")->trigger();
  ASSERT_EQ(w->Editor().Board(), otherBoard.get());
  EXPECT_EQ(gAssemblyDrawing(), nullptr);
  EXPECT_FALSE(drawing->Visible());
  EXPECT_EQ(pane.Combo()->currentText().toStdString(), "None");
  EXPECT_FALSE(pane.Tab().drawn);
  w->close();
}

// With the assembly drawn, adding a drawing hides the one that was current and makes the new
// one current without drawing the assembly again; choosing a drawing in the combo shows it
// without drawing again either ("Draw Assembly" does).
TEST_F(VersionsWindowMainTest, AddingOrChoosingADrawingDoesNotDrawTheAssemblyAgain) {
  const std::vector<std::shared_ptr<qsb::Part>> parts = OpenOnNewBoard({"R1"});
  VersionsWindow* w = Shown();
  ASSERT_NE(w, nullptr);
  auto product = CurrentSession().CurrentProduct();
  auto device = product->Devices().Add("PN-R1", "PN-R1");
  parts[0]->SetDevice(device);
  w->Tabs().setCurrentIndex(1);
  AssemblyPane& pane = w->Assembly();
  messages->QueueText("First");
  w->EditItem("Add Assembly Drawing")->trigger();
  auto first = gAssemblyDrawing();
  ASSERT_TRUE(first);
  QTableWidget* devices = pane.PartNumbers().Table();
  ASSERT_EQ(devices->rowCount(), 1);
  devices->setCurrentCell(0, 1);
  messages->QueueColor(0x00C000);
  Q_EMIT devices->cellDoubleClicked(0, 1);
  pane.DrawButton()->click();
  ASSERT_EQ(parts[0]->FillStyle(), qsb::qviFillStyle::qvFillSolid);
  ASSERT_EQ(parts[0]->FillColor(qsb::qviSetColor::qvSCScreen), 0x00C000);

  messages->QueueText("Second");
  w->EditItem("Add Assembly Drawing")->trigger();
  auto second = gAssemblyDrawing();
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  EXPECT_FALSE(first->Visible());
  EXPECT_EQ(pane.Combo()->currentText().toStdString(), "Second");
  EXPECT_TRUE(pane.DrawButton()->isEnabled());
  EXPECT_EQ(device->Color(), 0);  // the new drawing's colours: none
  EXPECT_EQ(parts[0]->FillStyle(), qsb::qviFillStyle::qvFillSolid);
  EXPECT_EQ(parts[0]->FillColor(qsb::qviSetColor::qvSCScreen), 0x00C000);

  const int firstRow = pane.Combo()->findText("First");
  ASSERT_GE(firstRow, 0);
  pane.Combo()->setCurrentIndex(firstRow);
  Q_EMIT pane.Combo()->activated(firstRow);
  EXPECT_EQ(gAssemblyDrawing(), first);
  EXPECT_TRUE(first->Visible());
  EXPECT_FALSE(second->Visible());
  EXPECT_EQ(device->Color(), 0x00C000);
  pane.Combo()->setCurrentIndex(pane.Combo()->findText("Second"));
  Q_EMIT pane.Combo()->activated(pane.Combo()->findText("Second"));
  EXPECT_EQ(parts[0]->FillStyle(), qsb::qviFillStyle::qvFillSolid) << "not drawn again";
  pane.DrawButton()->click();
  EXPECT_EQ(parts[0]->FillStyle(), qsb::qviFillStyle::qvFillTransparent);
  w->close();
}

}  // namespace
}  // namespace qx::test
