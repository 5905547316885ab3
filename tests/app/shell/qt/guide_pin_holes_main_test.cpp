// The probe plate's NC drill program of a board placed on the plate away from the origin, written
// from Print > plate reports after the socket holes (plates editor, "Probes" drill) and the guide
// pins on the board's tooling holes (Guide Pins Editor, Edit > Add Guide Pin): every guide pin's
// hole is drilled at its pin and every socket hole at its probe, both from the one report origin.
// An NPTH drill file loaded after the PTH file stands on the board beside the PTH holes.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "app/base/fixture_lookups.h"
#include "app/base/session.h"
#include "app/base/settings_file.h"
#include "app/fixture/guide_pins.h"
#include "app/fixture/plate_drawing_objects.h"
#include "app/fixture/qt/guide_pins_window.h"
#include "app/fixture/qt/plate_reports_window.h"
#include "app/fixture/qt/plates_window.h"
#include "app/model/board_drills.h"
#include "app/model/plate_lookups.h"
#include "app/probes/probes_panel.h"
#include "app/shell/main_commands.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/views/board_load_commands.h"
#include "app/views/popup_menus.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/shapes/drawing_objects.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/qt/shown_main_window.h"
#include "tests/common/shared_data.h"
#include "translator/jobs/cls_job.h"
#include "translator/jobs/cls_step.h"
#include "translator/jobs/engine_state.h"
#include "translator/jobs/run_control.h"
#include "translator/steps/prompt_step.h"

#include "tests/app/fixture/hardware_tools.h"

namespace qx::test {
namespace {

namespace fs = std::filesystem;

// A point on a 0.0001 inch raster, as the program's fixed 2.4 digits write it.
using Spot = std::pair<long, long>;
Spot At(double x, double y) { return {std::lround(x * 1e4), std::lround(y * 1e4)}; }

// The holes of an NC drill program (inch, leading zeros, 2.4 digits) by the diameter of the tool
// that drills them: the header's "Tnn" "C" sizes, then every X/Y line after a tool select.
std::map<long, std::multiset<Spot>> ProgramHoles(const std::string& program) {
  std::map<int, long> sizes;
  std::map<long, std::multiset<Spot>> holes;
  const std::regex define(R"(^T(\d+)C([0-9.]+)$)"), select(R"(^T(\d+)$)"), hole(R"(^X(-?\d+)Y(-?\d+)$)");
  int tool = 0;
  std::istringstream lines(program);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::smatch m;
    if (std::regex_match(line, m, define))
      sizes[std::stoi(m[1])] = std::lround(std::stod(m[2]) * 1e4);
    else if (std::regex_match(line, m, select))
      tool = std::stoi(m[1]);
    else if (tool != 0 && std::regex_match(line, m, hole))
      holes[sizes[tool]].insert({std::stol(m[1]), std::stol(m[2])});
  }
  return holes;
}

// True when a hole of the list lies at the spot, give or take the last digit's rounding.
bool Holds(const std::multiset<Spot>& holes, const Spot& spot) {
  for (long dx = -1; dx <= 1; ++dx)
    for (long dy = -1; dy <= 1; ++dy)
      if (holes.count({spot.first + dx, spot.second + dy}) != 0) return true;
  return false;
}

// The points of the object's elements of the ID, taken from the origin.
std::multiset<Spot> ElementSpots(const qsb::DrawingObject* object, int32_t id, float ox, float oy) {
  std::multiset<Spot> spots;
  if (!object) return spots;
  for (int32_t i = 1; i <= object->ElementCount(); ++i)
    if (object->ElementID(i) == id) spots.insert(At(object->XStart(i) - ox, object->YStart(i) - oy));
  return spots;
}

class GuidePinHolesMainTest : public ShownMainWindowTest {};

TEST_F(GuidePinHolesMainTest, GuidePinsAreDrilledAtTheirPinsBesideTheSocketHoles) {
  const fs::path coldfire = quorvex::test::CopySharedSample(dir, "gencad/kit-dev-coldfire-xilinx_5213.cad");
  if (coldfire.empty()) GTEST_SKIP() << "sample files not found in " << quorvex::test::SharedDataDir();
  ASSERT_TRUE(LoadThroughAddBoardWindow(*window, *messages, "GenCAD", coldfire.string(),
                                        [&] { messages->QueueAnswer(platform::MsgBoxResult::No); }));
  auto board = CurrentSession().CurrentBoard();
  auto product = CurrentSession().CurrentProduct();
  ASSERT_TRUE(board && product);
  auto plate = gfGetProbePlate(product.get());
  ASSERT_TRUE(plate);
  ASSERT_GT(board->MinX(), plate->MinX() + 1) << "the board stands away from the plate's origin";

  // Probes from a placement macro, then their socket holes from the plates editor.
  messages->QueueText("Coldfire");
  window->MainMenuCommands().tbRunTemplate_ButtonMenuClick("FileOpen", "NPMF");
  gProbesPanel().SelectTab("Macro");
  window->MainMenuCommands().tbRunTemplate_ButtonMenuClick("Run", "RunTemplate");
  auto probes = gfGetFixture(board.get(), "MFK|");
  ASSERT_TRUE(probes && probes->TPCount() > 0);
  window->MainBars().EntryAction("mnuPlatesTools(0)")->trigger();
  QApplication::processEvents();
  auto* plates = window->findChild<PlatesWindow*>("frmPlates");
  ASSERT_NE(plates, nullptr);
  plates->Editor().ChoosePlate(plate);
  plates->Action("mnuAddProbeDrill0")->trigger();
  plates->close();

  // Two tooling holes of the board at two of its pads, and a guide pin on each from the editor.
  auto top = board->Layers()->Item("TOP");
  ASSERT_TRUE(top && top->PadsCount() > 10);
  gsAddToolingHole(board.get(), top->PadX(1), top->PadY(1), 0.125f);
  gsAddToolingHole(board.get(), top->PadX(top->PadsCount()), top->PadY(top->PadsCount()), 0.125f);
  window->MainBars().EntryAction("mnuPlatesTools(3)")->trigger();
  QApplication::processEvents();
  auto* pinsWindow = window->findChild<GuidePinsWindow*>("frmGuidePins");
  ASSERT_NE(pinsWindow, nullptr);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  pinsWindow->findChild<QAction*>("mnuAddGuidePost4")->trigger();
  EXPECT_EQ(messages->Last().text, "Added 2 Guide Pins");
  pinsWindow->close();

  // The NC drill program of the probe plate.
  AddHardwareTools();  // the tools and speeds the user gives the first list in the tool editor
  window->MainBars().EntryAction("mnuPrint(4)")->trigger();
  QApplication::processEvents();
  auto* reports = window->findChild<PlateReportsWindow*>("frmPlateReports");
  ASSERT_NE(reports, nullptr);
  auto* format = reports->Control<QComboBox>("cmbFormat");
  const int nc = format->findText("NC", Qt::MatchContains);
  ASSERT_GE(nc, 0);
  format->setCurrentIndex(nc);
  Q_EMIT format->activated(nc);
  auto* plateList = reports->Control<QComboBox>("cmbPlates");
  const int at = plateList->findText(QString::fromStdString(plate->Name()));
  ASSERT_GE(at, 0);
  plateList->setCurrentIndex(at);
  Q_EMIT plateList->activated(at);
  // From the plate's upper right corner: every hole is taken from a point away from 0, 0.
  auto* origin = reports->Control<QComboBox>("cmbOrigin");
  const int corner = origin->findText("Upper Right Corner");
  ASSERT_GE(corner, 0);
  origin->setCurrentIndex(corner);
  Q_EMIT origin->activated(corner);
  const std::string program = reports->Preview().toPlainText().toStdString();
  reports->Control<QPushButton>("cmdCancel")->click();
  const auto holes = ProgramHoles(program);

  // Every pin's post has a hole of the pin's drill at its place, and no other hole has that size.
  const float ox = plate->MaxX(), oy = plate->MaxY();  // the report origin
  auto pins = gfGetPlateGuidePinsObject(plate.get());
  const std::multiset<Spot> posts = ElementSpots(pins.get(), -16, ox, oy);
  ASSERT_EQ(posts.size(), 2u);
  const auto pinHoles = holes.find(std::lround(gCurrentGuidePinDef().values[0] * 1e4));
  ASSERT_NE(pinHoles, holes.end()) << program.substr(0, 1500);
  EXPECT_EQ(pinHoles->second.size(), posts.size());
  for (const Spot& post : posts)
    EXPECT_TRUE(Holds(pinHoles->second, post)) << "a guide pin drilled where it stands: " << post.first << ", " << post.second;
  // The socket holes: each drilled at its probe, at its size, in the same frame.
  auto sockets = gfFindPlateObject(plate.get(), "MNDK|");
  ASSERT_TRUE(sockets && sockets->ElementCount() > 0);
  std::set<Spot> probeSpots;
  for (int32_t i = 1; i <= probes->TPCount(); ++i) probeSpots.insert(At(probes->TPX(i) - ox, probes->TPY(i) - oy));
  for (int32_t i = 1; i <= sockets->ElementCount(); ++i) {
    const Spot spot = At(sockets->XStart(i) - ox, sockets->YStart(i) - oy);
    const auto sized = holes.find(std::lround(2 * sockets->Radius(i) * 1e4));
    ASSERT_NE(sized, holes.end()) << "socket " << i;
    EXPECT_TRUE(Holds(sized->second, spot)) << "socket " << i << " at " << spot.first << ", " << spot.second;
    EXPECT_EQ(probeSpots.count(spot), 1u) << "socket " << i;
  }
}

// The video board's PTH file through the board's "Main Drill" item (overwriting the table the
// import made), then an NPTH file of the same drill frame, "Not Plated": the NPTH holes fit no pads
// and take the PTH file's shift onto them, so they stand on the board as the file places them
// beside its PTH holes.
TEST_F(GuidePinHolesMainTest, TheNonPlatedFilesHolesStandOnTheBoardBesideThePlatedOnes) {
  const fs::path gencad = fs::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  const fs::path pth = fs::path(quorvex::test::SharedDataDir()) / "gerber" / "kicad9-video" / "drill" / "video-PTH.drl";
  if (!fs::exists(gencad) || !fs::exists(pth)) GTEST_SKIP() << "sample files not found: " << gencad;
  fs::copy_file(gencad, dir / "video.cad", fs::copy_options::overwrite_existing);
  ASSERT_TRUE(LoadThroughAddBoardWindow(*window, *messages, "GenCAD", (dir / "video.cad").string(),
                                        [&] { messages->QueueAnswer(platform::MsgBoxResult::No); }));
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board);
  auto loadMainDrill = [&](const std::string& path, const char* plated, std::vector<platform::MsgBoxResult> answers) {
    MenuForm().Click("mnuLoadDrill(0)");
    ASSERT_TRUE(gfMenuVentrix());
    ventrix::State().gGridCellRow = 0;
    messages->QueueText(path);
    auto step = ventrix::State().gCurrentJob->Steps().Item(std::string("PF1"));
    auto& prompt = *static_cast<ventrix::clsPrompt*>(step->GetClass());
    prompt.DrillDoubleClick();
    prompt.SetDrillPlated(1, plated);  // the row's Plated cell
    for (platform::MsgBoxResult a : answers) messages->QueueAnswer(a);
    for (int i = 0; i < 8 && gfMenuVentrix(); ++i) ventrix::gsRunButtonNext();
    ASSERT_EQ(gfMenuVentrix(), nullptr) << "the job ran to its end";
  };
  // "Append To Drill?" No, "Overwrite the Drill data?" Yes.
  loadMainDrill(pth.string(), "", {platform::MsgBoxResult::No, platform::MsgBoxResult::Yes});
  auto main = board->DrillCollection()->MainDrill();
  ASSERT_TRUE(main);
  ASSERT_EQ(main->DrillCount(), 1720);
  // Two holes 3 mm up and right of two PTH holes of the file (its first via, a pin of tool 2).
  const std::string npth = (dir / "video-NPTH.drl").string();
  std::ofstream(npth) << "M48\n; #@! TF.FileFunction,NonPlated,1,4,NPTH\nFMAT,2\nMETRIC\nT1C3.200\n%\nG90\nG05\nT1\n"
                         "X69.929Y-103.426\nX70.945Y-82.471\nM30\n";
  loadMainDrill(npth, "No", {});
  std::shared_ptr<qsb::Drill> npthTable;
  for (const auto& d : *board->DrillCollection())
    if (d && d->HoleType() != qsb::qviGCHoleType::qvHTElectrical && d->DrillCount() > 0) npthTable = d;
  ASSERT_TRUE(npthTable);
  ASSERT_EQ(npthTable->DrillCount(), 2);
  const float step = 3.0f / 25.4f;
  for (int32_t k = 1; k <= 2; ++k) {
    const float x = npthTable->DrillX(k), y = npthTable->DrillY(k);
    bool besidePth = false;
    for (int32_t i = 1; i <= main->DrillCount() && !besidePth; ++i)
      besidePth = std::fabs(main->DrillX(i) + step - x) < 1e-3f && std::fabs(main->DrillY(i) + step - y) < 1e-3f;
    EXPECT_TRUE(besidePth) << "NPTH hole " << k << " at " << x << ", " << y;
    EXPECT_TRUE(x > board->MinX() && x < board->MaxX() && y > board->MinY() && y < board->MaxY()) << k;
  }
}
}  // namespace
}  // namespace qx::test
