// The Gerber Load window's logic on the headless board views: rows from the board and the menus,
// mask mode, the KiCad video set chosen file by file and loaded ("Load All"), with the overwrite,
// duplicate-title and missing-format questions, a typed format, and File > Save (the top copper
// drawn by gerbv as the original).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "app/model/my_circuit_board.h"
#include "app/model/my_fixture.h"
#include "app/views/board_commands.h"
#include "app/views/gerber_load_form.h"
#include "platform/core/error.h"
#include "boardlib/gerber/gerber.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "tests/app/views/main_views_fixture.h"
#include "tests/common/gerbv_picture.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

namespace fs = std::filesystem;

class GerberLoadFormTest : public MainViewsTest {
 protected:
  void SetUp() override {
    MainViewsTest::SetUp();
    product = AddProduct("P", 1);
    board = Board(product, 1);
    dir = fs::temp_directory_path() / ("qx_gerber_load_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    form.Unload();
    fs::remove_all(dir);
    MainViewsTest::TearDown();
  }
  static std::string VideoFile(const std::string& name) {
    return (fs::path(quorvex::test::SharedDataDir()) / "gerber/kicad9-video/gerber" / name).string();
  }
  // The flashes (D03 operations) a file holds.
  static int32_t FlashesIn(const std::string& path) {
    std::ifstream in(path);
    int32_t count = 0;
    for (std::string line; std::getline(in, line);)
      if (line.size() >= 4 && line.compare(line.size() - 4, 4, "D03*") == 0) ++count;
    return count;
  }
  void Choose(int32_t row, const std::string& path) {
    form.currentRow = row;
    messages->QueueText(path);
    ASSERT_EQ(form.pfBrowseGerberFile(), path);
  }
  std::string WriteFile(const std::string& name, const std::string& text) {
    const auto path = (dir / name).string();
    std::ofstream(path) << text;
    return path;
  }

  frmGerber form;
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
  fs::path dir;
};

TEST_F(GerberLoadFormTest, RowsFromTheBoardTheMenusAndMaskMode) {
  form.SetView(false);
  form.SetCB(board);  // one layer: the single empty row stays
  ASSERT_EQ(form.rows.size(), 1u);
  EXPECT_EQ(form.CellText(0, 2), "Top");
  EXPECT_EQ(form.CellText(0, 6), "ST");
  board->Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTConductor, "Bottom");
  form.SetCB(board);
  ASSERT_EQ(form.rows.size(), 2u);
  EXPECT_EQ(form.rows[0].Path, "Existing Layer");
  EXPECT_EQ(form.rows[1].Name, "Bottom");

  form.AddAllOuterLayers();
  ASSERT_EQ(form.rows.size(), 8u);
  EXPECT_EQ(form.rows[0].Path, "Existing Layer");  // the board's top conductor
  EXPECT_EQ(form.rows[1].Path, "Existing Layer");
  EXPECT_EQ(form.rows[2].Path, "");
  EXPECT_EQ(form.CellText(7, 3), "Solder Mask");
  EXPECT_EQ(form.CellText(7, 2), "Bottom");
  EXPECT_EQ(form.currentRow, 7);
  form.UnitsMenu(1);
  form.PackingMenu(2);
  form.LayerTypeMenu(5);
  EXPECT_EQ(form.CellText(7, 5), "mm");
  EXPECT_EQ(form.CellText(7, 6), "Absolute");
  EXPECT_EQ(form.CellText(7, 3), "Graphic");

  form.SetView(true);
  form.SetCB(board);
  ASSERT_EQ(form.rows.size(), 4u);
  EXPECT_EQ(form.CellText(1, 3), "Solder Mask");
  EXPECT_EQ(form.CellText(2, 2), "Bottom");
  form.currentRow = 0;
  form.SideMenu(1);
  form.LayerTypeMenu(0);  // both locked
  EXPECT_EQ(form.rows[0].Surface, "Top");
  EXPECT_EQ(form.rows[0].LayerType, 6);
  form.AddAllOuterLayers();  // not offered in mask mode
  EXPECT_EQ(form.rows.size(), 4u);
}

TEST_F(GerberLoadFormTest, VideoOuterLayersLoadWithTheirFlashes) {
  QUORVEX_REQUIRE_SHARED_DATA("gerber/kicad9-video/gerber");
  form.SetView(false);
  form.SetCB(board);
  form.AddAllOuterLayers();
  const char* const files[8] = {"video-top_copper.gtl",  "video-B_Cu.gbl",    "video-F_Silkscreen.gto",
                                "video-B_Silkscreen.gbo", "video-F_Paste.gtp", "video-B_Paste.gbp",
                                "video-F_Mask.gts",     "video-B_Mask.gbs"};
  for (int32_t i = 0; i < 8; ++i) {
    Choose(i, VideoFile(files[i]));
    form.rows[i].Name = std::string(files[i]).substr(6);  // unique titles
  }
  EXPECT_EQ(form.rows[4].Format, "46");
  EXPECT_EQ(form.rows[4].Packing, 2);
  EXPECT_NE(form.shownText.find("%FSLAX46Y46*%"), std::string::npos);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);  // overwrite the board's top conductor
  gfGetMyCB(board.get())->SetPadsLoaded(true);
  form.psLoadLayers(-1);
  ASSERT_EQ(form.loadedRows.size(), 8u);
  for (int32_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(files[i]);
    auto layer = board->Layers()->Item(std::string_view(form.rows[i].Key));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->PadCount(), FlashesIn(VideoFile(files[i])));
  }
  EXPECT_EQ(board->Layers()->Item(std::string_view(form.rows[0].Key))->Name(), "Top");  // reused
  EXPECT_NE(form.LastLayer(), nullptr);
  EXPECT_FALSE(gfGetMyCB(board.get())->PadsLoaded());  // the solder masks' follow-up

  // Progress starts at 0 per file and the bar hides after the run; a stop asked after the first file ends the run there.
  std::vector<int32_t> shown;
  int32_t asked = 0;
  form.progressShown = [&shown](int32_t percent) { shown.push_back(percent); };
  form.stopRequested = [&asked] { return ++asked > 1; };
  form.psLoadLayers(-1);  // overwrites answered by default (Yes)
  EXPECT_EQ(form.loadedRows, std::vector<int32_t>{0});
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), 0);
  EXPECT_EQ(shown.back(), -1);
  EXPECT_TRUE(std::all_of(shown.begin(), shown.end(), [](int32_t p) { return p >= -1 && p <= 100; }));
  form.progressShown = nullptr;
  form.stopRequested = nullptr;

  // File > Save of the top copper: gerbv draws the written file as the original.
  if (!quorvex::test::GerbvPath().empty()) {
    form.currentRow = 0;
    const auto top = (dir / "top.gbr").string();
    messages->QueueText(top);
    form.psSaveLayerAsGerber();
    auto layer = board->Layers()->Item(std::string_view(form.rows[0].Key));
    layer->psUpdateLayerExtents();
    const double x = layer->MinX() - 0.05, y = layer->MinY() - 0.05;
    const double w = layer->MaxX() - layer->MinX() + 0.1, h = layer->MaxY() - layer->MinY() + 0.1;
    ASSERT_GT(w, 0.1);
    std::string theirMessages, ourMessages;
    const std::string a = (dir / "a.png").string(), b = (dir / "b.png").string();
    ASSERT_TRUE(quorvex::test::RenderWithGerbv(VideoFile(files[0]), x, y, w, h, 1000, a, theirMessages));
    ASSERT_TRUE(quorvex::test::RenderWithGerbv(top, x, y, w, h, 1000, b, ourMessages)) << ourMessages;
    quorvex::test::CopperPicture pa, pb;
    ASSERT_TRUE(quorvex::test::LoadCopperPicture(a, pa));
    ASSERT_TRUE(quorvex::test::LoadCopperPicture(b, pb));
    const auto result = quorvex::test::ComparePictures(pa, pb);
    EXPECT_GT(result.copper, 10000);
    EXPECT_TRUE(result.Agrees()) << result.differing << " of " << result.copper << " copper pixels differ";
  }

  // File > Save writes the layer prepared last, not the current row's; the file reads back with
  // the same flashes.
  form.psLoadLayers(4);  // overwrite answered by default (Yes)
  form.currentRow = 0;
  const auto saved = (dir / "paste.gbr").string();
  messages->QueueText(saved);
  form.psSaveLayerAsGerber();
  auto copy = board->Layers()->Add("Copy", qsb::qviLayerTypes::qvLTGRAPHIC, "Top");
  copy->Gerber()->Load(saved);
  EXPECT_EQ(copy->PadCount(), FlashesIn(VideoFile(files[4])));
}

// A failure in the middle of a run (here the progress display raising): "Error loading layer",
// the window's bar and the main window's progress display hidden, and no after-load steps.
TEST_F(GerberLoadFormTest, AFailureDuringARunHidesBothProgressDisplays) {
  form.SetView(false);
  form.SetCB(board);
  const std::string pads =
      WriteFile("pads.gbr", "%FSLAX24Y24*%\n%MOIN*%\n%ADD10C,0.05*%\nD10*\nX010000Y010000D03*\nM02*\n");
  Choose(0, pads);
  std::vector<int32_t> shown;
  form.progressShown = [&shown](int32_t percent) {
    shown.push_back(percent);
    if (percent == 0) throw platform::Error(platform::err::kPathFileAccess);
  };
  calls->log.clear();
  form.psLoadLayers(0);
  form.progressShown = nullptr;
  EXPECT_EQ(messages->Last().text, "Error loading layer");
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), -1) << "the window's bar hidden";
  EXPECT_EQ(calls->Count("ShowProgressBar off"), 1) << "the main window's progress display hidden";
  EXPECT_TRUE(form.loadedRows.empty());
  EXPECT_EQ(calls->Count("ShowProgressBar off"), 1) << "once: the after-load steps did not run";
}

TEST_F(GerberLoadFormTest, QuestionsStopOrSkipRows) {
  QUORVEX_REQUIRE_SHARED_DATA("gerber/kicad9-video/gerber");
  form.SetView(false);
  form.SetCB(board);
  // Two unnamed rows: No to the duplicate title loads nothing.
  form.rows.assign(2, GerberRow{});
  messages->QueueAnswer(platform::MsgBoxResult::No);
  form.psLoadLayers(-1);
  EXPECT_EQ(messages->Last().text, "There are multiple layers with the same title: ! Continue?");
  EXPECT_TRUE(form.loadedRows.empty());

  // The top conductor exists: No skips its row and goes on, Cancel ends the run.
  form.psClearLayers();
  form.AddLayerMenu(0);
  form.AddLayerMenu(2);
  form.rows.erase(form.rows.begin());
  Choose(0, VideoFile("video-In1_Cu.g1"));
  Choose(1, VideoFile("video-F_Silkscreen.gto"));
  messages->QueueAnswer(platform::MsgBoxResult::No);
  form.psLoadLayers(-1);
  EXPECT_EQ(form.loadedRows, std::vector<int32_t>{1});
  messages->QueueCancel();
  form.psLoadLayers(-1);
  EXPECT_TRUE(form.loadedRows.empty());

  // A file without a format statement and packing not absolute: "No Format String"; a typed
  // two-digit format is kept and lets it load.
  const auto bare = WriteFile("bare.gbr", "%ADD10C,0.1*%\nD10*\nX100Y100D03*\nM02*\n");
  form.psClearLayers();
  form.AddLayerMenu(9);
  form.rows.erase(form.rows.begin());
  form.currentRow = 0;
  form.CellEdited(0, bare);
  form.CellEdited(1, "Bare");
  form.rows[0].Packing = 2;
  form.psLoadLayers(0);
  EXPECT_EQ(messages->Last().text, "No Format String for layer Bare!");
  EXPECT_TRUE(form.loadedRows.empty());
  form.CellEdited(4, "x1");
  EXPECT_EQ(form.rows[0].Format, "");
  form.CellEdited(4, "24");
  EXPECT_EQ(form.rows[0].Format, "24");
  form.psLoadLayers(0);
  EXPECT_EQ(form.loadedRows, std::vector<int32_t>{0});

  // Turns of the current row's layer: No changes nothing; two clockwise turns negate X and Y.
  auto layer = board->Layers()->Item(std::string_view(form.rows[0].Key));
  ASSERT_NE(layer, nullptr);
  ASSERT_EQ(layer->PadCount(), 1);
  const float x = layer->PadX(1), y = layer->PadY(1);
  EXPECT_NE(x, 0.0f);
  messages->QueueAnswer(platform::MsgBoxResult::No);
  form.MoveMenu(2);
  EXPECT_EQ(messages->Last().title, "Edit Probes");
  EXPECT_FLOAT_EQ(layer->PadX(1), x);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  form.MoveMenu(2);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  form.MoveMenu(2);
  EXPECT_NEAR(layer->PadX(1), -x, 1e-5);
  EXPECT_NEAR(layer->PadY(1), -y, 1e-5);
  // A row without a layer is passed over.
  form.selectedRows = {0, 5};
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  form.MoveMenu(5);
  EXPECT_NEAR(layer->PadX(1), x, 1e-5);
}

// The board pop-up's "Gerber Layers" and "Gerber Mask Layers": the window is shown and bound to
// the board in its mode; when showing it fails, the user is told and the window is left unbound.
class ThrowingShowCalls : public RecordingCalls {
 public:
  bool fail = false;
  void ShowForm(const std::string& form) override {
    log.push_back("ShowForm " + form);
    if (fail) throw std::runtime_error("no window");
  }
};

TEST_F(GerberLoadFormTest, GerberRowsOfTheBoardPopupShowTheWindowOrTellTheFailure) {
  auto showCalls = std::make_shared<ThrowingShowCalls>();
  views->SetCalls(showCalls);
  gsInstallBoardCommands();
  auto other = product->CircuitBoards().Add("Other");
  CurrentSession().SetCurrentProduct(product);
  CurrentSession().SetCurrentBoard(board);
  messages->QueuePopup({"Load", "Layers", "Gerber Layers"});
  RunEditCircuitBoardMenu(board.get());
  EXPECT_EQ(showCalls->Count("ShowForm frmGerber"), 1);
  ASSERT_EQ(gfrmGerber().Board(), board.get());
  ASSERT_FALSE(gfrmGerber().maskMode);
  // Showing fails: the message, and the window keeps its board and its mode.
  showCalls->fail = true;
  messages->QueuePopup({"Load", "Layers", "Gerber Mask Layers"});
  RunEditCircuitBoardMenu(other.get());
  EXPECT_EQ(showCalls->Count("ShowForm frmGerber"), 2);
  EXPECT_EQ(messages->Last().text, "Error loading Ventrix!");
  EXPECT_EQ(gfrmGerber().Board(), board.get());
  EXPECT_FALSE(gfrmGerber().maskMode);
  // Shown again: the other board in mask mode, without the message.
  showCalls->fail = false;
  const size_t shown = messages->Shown().size();
  messages->QueuePopup({"Load", "Layers", "Gerber Mask Layers"});
  RunEditCircuitBoardMenu(other.get());
  EXPECT_EQ(gfrmGerber().Board(), other.get());
  EXPECT_TRUE(gfrmGerber().maskMode);
  for (size_t i = shown; i < messages->Shown().size(); ++i)
    EXPECT_NE(messages->Shown()[i].text, "Error loading Ventrix!");
  gfrmGerber().Unload();
}

}  // namespace
}  // namespace qx::test
