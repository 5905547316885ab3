// "Auto Add Cutouts To Parts" on a real board from the plates editor of the shown main window:
// the pockets it reports are the rows of the main window's cutouts grid, the last one current,
// whichever plate was current before, and the plate's program counts them.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include <filesystem>
#include <string>

#include "app/base/session.h"
#include "app/fixture/plate_select.h"
#include "app/fixture/plates.h"
#include "app/fixture/qt/plate_reports_window.h"
#include "app/fixture/qt/plates_window.h"
#include "app/model/plate_lookups.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_panes.h"
#include "app/views/qt/design_centre_widget.h"
#include "app/views/qt/plates_page_widget.h"
#include "boardlib/fixtures/cutout.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/qt/qt_data_grid.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/qt/design_centre_clicks.h"
#include "tests/app/shell/qt/shown_main_window.h"
#include "tests/common/shared_data.h"

#include "tests/app/fixture/hardware_tools.h"

namespace qx::test {
namespace {

namespace fs = std::filesystem;

class PartCutoutsMainTest : public ShownMainWindowTest {
 protected:
  // The number a status panel of the plate reports window shows after its caption.
  static int StatusNumber(const QWidget& window, const QString& caption) {
    for (const QLabel* label : window.findChildren<QLabel*>())
      if (label->text().startsWith(caption)) return label->text().mid(caption.size()).trimmed().toInt();
    return -1;
  }
};

TEST_F(PartCutoutsMainTest, AutoAddedCutoutsAreTheGridsRowsAndThePlateProgramsPockets) {
  const fs::path coldfire = quorvex::test::CopySharedSample(dir, "gencad/kit-dev-coldfire-xilinx_5213.cad");
  if (coldfire.empty()) GTEST_SKIP() << "sample files not found in " << quorvex::test::SharedDataDir();
  ASSERT_TRUE(LoadThroughAddBoardWindow(*window, *messages, "GenCAD", coldfire.string(),
                                        [&] { messages->QueueAnswer(platform::MsgBoxResult::No); }));
  auto product = CurrentSession().CurrentProduct();
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(product && board);
  // Every package 0.5" tall, as typed into the board editor: the bottom-side parts reach into
  // the probe plate under the board, the top-side ones stay clear of the pressure plate.
  int32_t bottomParts = 0;
  for (const auto& part : *board->Parts()) {
    part->SetPackageHeight(0.5f);
    if (part->Side() == qsb::qviSides::qvBottom && part->PinCount() >= 2) ++bottomParts;
  }
  ASSERT_GT(bottomParts, 0);
  auto probePlate = gfGetProbePlate(product.get());
  auto pressurePlate = product->Plates().Item(std::string_view("PEPK|"));
  ASSERT_TRUE(probePlate && pressurePlate);

  ClickDesignHeader(*window, 2);
  PlatesPageWidget* page = window->Panes().DesignCentre()->PlatesPage();
  ASSERT_NE(page, nullptr);
  QAbstractItemModel* rows = page->Grid().View()->model();
  window->MainBars().EntryAction("mnuPlatesTools(0)")->trigger();
  QApplication::processEvents();
  auto* plates = window->findChild<PlatesWindow*>("frmPlates");
  ASSERT_NE(plates, nullptr);

  // The plate current before the command: none, one that gets no pocket, the one that gets them.
  for (const auto& before : {std::shared_ptr<qsb::Plate>{}, pressurePlate, probePlate}) {
    SCOPED_TRACE(before ? before->Name() : "no plate");
    while (probePlate->Cutouts().Count() > 0) probePlate->Cutouts().Remove(1);
    if (before) plates->Editor().ChoosePlate(before);
    messages->ClearShown();
    messages->QueueAnswer(platform::MsgBoxResult::Yes);
    plates->Action("mnuEditCutouts10")->trigger();
    QApplication::processEvents();
    ASSERT_EQ(messages->Last().text, "Added cutouts to " + std::to_string(bottomParts) + " parts.");
    ASSERT_EQ(probePlate->Cutouts().Count(), bottomParts);
    EXPECT_EQ(pressurePlate->Cutouts().Count(), 0);
    // The grid shows the plate that got them, the last one current.
    EXPECT_EQ(gfCurrentPlate(), probePlate);
    ASSERT_EQ(rows->rowCount(), bottomParts);
    EXPECT_EQ(gfCurrentCutout(), probePlate->Cutouts().Item(bottomParts));
    EXPECT_EQ(page->Grid().View()->currentIndex().row(), bottomParts - 1);
  }
  plates->close();

  // The probe plate's router program cuts each of them as a pocket, from the surface above.
  AddHardwareTools();  // the tools and speeds the user gives the first list in the tool editor
  window->MainBars().EntryAction("mnuPrint(4)")->trigger();
  QApplication::processEvents();
  auto* reports = window->findChild<PlateReportsWindow*>("frmPlateReports");
  ASSERT_NE(reports, nullptr);
  auto* plateList = reports->Control<QComboBox>("cmbPlates");
  const int at = plateList->findText(QString::fromStdString(probePlate->Name()));
  ASSERT_GE(at, 0);
  plateList->setCurrentIndex(at);
  Q_EMIT plateList->activated(at);
  EXPECT_EQ(StatusNumber(*reports, "Pockets Count:") + StatusNumber(*reports, "Cutouts Count:"), bottomParts)
      << reports->Preview().toPlainText().left(1500).toStdString();
}

}  // namespace
}  // namespace qx::test
