// The product's DXF drawings: loading under a name without blanks (a failed load taken out and
// reported), the drawing and layer commands with scripted prompts, and the sort of texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/base/file_helpers.h"
#include "app/base/program_state.h"
#include "app/tree/drawing_nodes.h"
#include "app/views/fixture_tree_clicks.h"
#include "app/views/tree_click_calls.h"
#include "app/views/fixture_drawings.h"
#include "boardlib/drawings/drawing_layer.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/drawings/text_objects.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/ui/tree_view.h"
#include "tests/app/views/main_views_fixture.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

namespace fs = std::filesystem;
using C = DrawingCommand;

// A DXF of one line from (x1, y1) to (x2, y2) with one text.
std::string LineDxf(float x1, float y1, float x2, float y2) {
  auto n = [](float v) { return std::to_string(v); };
  return "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nL1\n10\n" + n(x1) + "\n20\n" + n(y1) + "\n11\n" + n(x2) + "\n21\n" +
         n(y2) + "\n0\nTEXT\n8\nL1\n10\n" + n(x1) + "\n20\n" + n(y1) + "\n40\n0.1\n1\nHI\n0\nENDSEC\n0\nEOF\n";
}

class FixtureDrawingsTest : public MainViewsTest {
 protected:
  void SetUp() override {
    MainViewsTest::SetUp();
    dir = fs::temp_directory_path() / ("qx_fixture_drawings_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    product = AddProduct("A", 1);
    CurrentSession().SetCurrentBoard(Board(product, 1));
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
    MainViewsTest::TearDown();
  }
  std::shared_ptr<qsb::Drawing> Load(const std::string& name, const std::string& text) {
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary) << text;
    messages->QueueText(path);
    return gfLoadDXFDrawing(dialog);
  }
  fs::path dir;
  std::shared_ptr<qsb::Product> product;
  CommonDialog dialog;
};

TEST_F(FixtureDrawingsTest, VideoEdgeCutsLoadsUnderItsNameWithoutBlanks) {
  const fs::path source = fs::path(quorvex::test::SharedDataDir()) / "dxf" / "kicad9-video" / "video-Edge_Cuts.dxf";
  if (!fs::exists(source)) GTEST_SKIP() << "no shared data at " << source;
  fs::copy_file(source, dir / "Video Edge Cuts.dxf");
  messages->QueueText((dir / "Video Edge Cuts.dxf").string());
  auto d = gfLoadDXFDrawing(dialog);
  ASSERT_TRUE(d);
  EXPECT_EQ(messages->Shown()[0].title, "Select the DXF drawing file");
  EXPECT_EQ(d->Key(), "VideoEdgeCuts");
  EXPECT_EQ(d->Name(), "VideoEdgeCuts");
  EXPECT_GT(d->MaxX() - d->MinX(), 0.5f);
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  // The same title again loads into the drawing stored under the key.
  messages->QueueText((dir / "Video Edge Cuts.dxf").string());
  EXPECT_EQ(gfLoadDXFDrawing(dialog), d);
  EXPECT_EQ(product->Drawings()->Count(), 1);
}

// Loading a changed file under the same name again shows only the new file: its layer holds the
// new line alone and its text once, keeps what the user set on it, and a layer only the old file
// had is gone.
TEST_F(FixtureDrawingsTest, LoadingAChangedFileAgainReplacesItsLayersAndTexts) {
  std::string withSecondLayer = LineDxf(0, 0, 1, 1);
  withSecondLayer.insert(withSecondLayer.find("0\nENDSEC"), "0\nLINE\n8\nL2\n10\n5\n20\n5\n11\n6\n21\n6\n");
  auto first = Load("again.dxf", withSecondLayer);
  ASSERT_TRUE(first);
  ASSERT_EQ(first->Layers().Count(), 2);
  ASSERT_TRUE(gfRunDrawingLayerCommand(*first->Layers().Item(std::string_view("L1")), DrawingLayerCommand::Visible));
  auto again = Load("again.dxf", LineDxf(2, 2, 3, 3));
  ASSERT_EQ(again, first);
  EXPECT_FLOAT_EQ(again->MinX(), 2);
  EXPECT_FLOAT_EQ(again->MaxX(), 3);
  ASSERT_EQ(again->Layers().Count(), 1);
  auto layer = again->Layers().Item(std::string_view("L1"));
  ASSERT_TRUE(layer);
  EXPECT_FLOAT_EQ(layer->MinX(), 2);
  EXPECT_FALSE(layer->Visible());
  int32_t texts = 0;
  for (const auto& object : layer->TextObjects()) texts += object->TextCount();
  EXPECT_EQ(texts, 1);
}

TEST_F(FixtureDrawingsTest, AFailedLoadIsTakenOutAndReported) {
  messages->QueueText((dir / "gone.dxf").string());
  EXPECT_FALSE(gfLoadDXFDrawing(dialog));
  EXPECT_EQ(product->Drawings()->Count(), 0);
  EXPECT_EQ(messages->Last().title, "Load DXF Drawing");
  EXPECT_NE(messages->Last().text.find("gone.dxf"), std::string::npos);
  EXPECT_FALSE(CurrentSession().ProjectChanged());
  // A drawing that was already there stays when a later load of its name fails.
  auto kept = Load("gone.dxf", LineDxf(0, 0, 1, 1));
  ASSERT_TRUE(kept);
  fs::remove(dir / "gone.dxf");
  messages->QueueText((dir / "gone.dxf").string());
  EXPECT_FALSE(gfLoadDXFDrawing(dialog));
  EXPECT_EQ(product->Drawings()->Item(std::string_view("gone")), kept);
}

// What the reader passed over is shown after the load; notes of an earlier load are not.
TEST_F(FixtureDrawingsTest, ALoadThatSkippedPartsOfTheFileSaysSo) {
  qsb::gsAddFileError("an earlier load", 1);
  messages->ClearShown();
  ASSERT_TRUE(Load("clean.dxf", LineDxf(0, 0, 1, 1)));
  EXPECT_EQ(messages->Shown().size(), 1u);  // the file prompt alone
  std::string skipped = LineDxf(0, 0, 1, 1);
  skipped.insert(skipped.find("0\nENDSEC"), "0\nMTEXT\n8\nL1\n1\nNOTE\nxx\nbad\n");
  messages->ClearShown();
  ASSERT_TRUE(Load("skipped.dxf", skipped));
  ASSERT_EQ(messages->Shown().size(), 2u);
  EXPECT_EQ(messages->Last().title, "Load DXF Drawing");
  EXPECT_NE(messages->Last().text.find("skipped.dxf"), std::string::npos) << messages->Last().text;
  EXPECT_NE(messages->Last().text.find("1 records of other kinds skipped"), std::string::npos) << messages->Last().text;
  EXPECT_NE(messages->Last().text.find("xx"), std::string::npos) << messages->Last().text;
  EXPECT_EQ(messages->Last().text.find("an earlier load"), std::string::npos);
}

TEST_F(FixtureDrawingsTest, ResizeTakesFactorsFromTheRangeOnly) {
  auto d = Load("r.dxf", LineDxf(0, 0, 1, 1));
  ASSERT_TRUE(d);
  struct Case {
    const char* reply;
    bool scales;
  };
  const std::vector<Case> cases = {{"0.5", true},     {"0.0001", true}, {"10000", true}, {"0", false},
                                   {"0.00005", false}, {"20000", false}, {"x", false}};
  for (const auto& c : cases) {
    const float before = d->MaxX() - d->MinX();
    messages->QueueText(c.reply);
    messages->ClearShown();
    gfRunDrawingCommand(*d, C::Resize, &views->Quorvex1());
    EXPECT_EQ(d->MaxX() - d->MinX() != before, c.scales) << c.reply;
    EXPECT_EQ(messages->Shown().size(), 1u) << "no message besides the prompt: " << c.reply;
  }
}

TEST_F(FixtureDrawingsTest, QuarterTurnsAboutMark1AndCentringOnThePlate) {
  qsb::qviSides side = qsb::qviSides::qvTop;
  views->Quorvex1().SetMarker(qsb::qviWhichMarker::qvMarker1, 1, 2, side, true);
  struct Case {
    C command;
    float minX, minY, maxX, maxY;
  };
  // The line from (2, 2) to (3, 2) about Mark 1 at (1, 2).
  const std::vector<Case> cases = {{C::RotateCWMark1, 1, 0, 1, 1}, {C::RotateCCWMark1, 1, 3, 1, 4}};
  for (const auto& c : cases) {
    auto d = Load("t.dxf", LineDxf(2, 2, 3, 2));
    ASSERT_TRUE(gfRunDrawingCommand(*d, c.command, &views->Quorvex1()));
    d->psUpdateExtents();
    EXPECT_NEAR(d->MinX(), c.minX, 1e-4);
    EXPECT_NEAR(d->MinY(), c.minY, 1e-4);
    EXPECT_NEAR(d->MaxX(), c.maxX, 1e-4);
    EXPECT_NEAR(d->MaxY(), c.maxY, 1e-4);
    product->Drawings()->Remove(std::string_view("t"));
  }
  // Centring: a drawing 2..4 by 1..2 on a plate 0..10 by 0..6 moves by (2, 1.5); no plate: none.
  auto d = Load("c.dxf", LineDxf(2, 1, 4, 2));
  gsCenterDrawingOnFixture(*d);
  EXPECT_NEAR(d->MinX(), 2, 1e-4);
  auto plate = std::make_shared<qsb::Plate>();
  product->Plates().Add(plate, "ProbePlate");
  auto& outline = plate->Outline();
  outline.StartAt(0, 0);
  outline.LineTo(10, 0);
  outline.LineTo(10, 6);
  outline.LineTo(0, 6);
  outline.LineTo(0, 0);
  gfRunDrawingCommand(*d, C::CenterOnFixture, nullptr);
  EXPECT_NEAR(d->MinX(), 4, 1e-4);
  EXPECT_NEAR(d->MinY(), 2.5f, 1e-4);
}

TEST_F(FixtureDrawingsTest, ChangedFlagTextsSidesAndLayers) {
  auto d = Load("f.dxf", LineDxf(0, 0, 1, 1));
  ASSERT_TRUE(d);
  struct Case {
    C command;
    bool marks;
    bool redraw;
  };
  const std::vector<Case> cases = {{C::Visible, false, true},  {C::DrawFill, true, true},
                                   {C::SideTop, true, false},  {C::MirrorLeftToRight, true, true},
                                   {C::RotateCWOrigin, true, true}};
  for (const auto& c : cases) {
    CurrentSession().SetProjectChanged(false);
    EXPECT_EQ(gfRunDrawingCommand(*d, c.command, &views->Quorvex1()), c.redraw) << static_cast<int>(c.command);
    EXPECT_EQ(CurrentSession().ProjectChanged(), c.marks) << static_cast<int>(c.command);
  }
  EXPECT_EQ(d->Side(), qsb::qviSides::qvTop);
  // Rename: a reply renames and marks, no redraw; an empty reply changes nothing.
  messages->QueueText("Plan");
  EXPECT_FALSE(gfRunDrawingCommand(*d, C::Rename, nullptr));
  EXPECT_EQ(d->Name(), "Plan");
  EXPECT_EQ(messages->Last().text, "Enter the new name");
  // "Draw Text" hides the drawing's texts and every layer's, whatever each showed.
  ASSERT_TRUE(d->pfHasLayers());
  ASSERT_GT(d->Layers().Count(), 0);
  d->TextObjects().SetVisible(true);
  d->Layers().Item(1)->TextObjects().SetVisible(false);
  gfRunDrawingCommand(*d, C::DrawText, nullptr);
  EXPECT_FALSE(d->TextObjects().Visible());
  EXPECT_FALSE(d->Layers().Item(1)->TextObjects().Visible());
  // Layers: visibility and colour leave the flag, a side marks it.
  auto layer = d->Layers().Item(1);
  CurrentSession().SetProjectChanged(false);
  EXPECT_TRUE(gfRunDrawingLayerCommand(*layer, DrawingLayerCommand::Visible));
  messages->QueueColor(0x123456);
  EXPECT_TRUE(gfRunDrawingLayerCommand(*layer, DrawingLayerCommand::SetColor));
  EXPECT_EQ(layer->Color(), 0x123456);
  EXPECT_FALSE(CurrentSession().ProjectChanged());
  gfRunDrawingLayerCommand(*layer, DrawingLayerCommand::SideBottom);
  EXPECT_EQ(layer->Side(), qsb::qviSides::qvBottom);
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  gsShowAllDrawingLayers(*d, false);
  EXPECT_FALSE(layer->Visible());
  // Removing asks, then marks the project changed (it was lost without a save prompt).
  CurrentSession().SetProjectChanged(false);
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_FALSE(gfRunDrawingCommand(*d, C::Remove, nullptr));
  EXPECT_EQ(product->Drawings()->Count(), 1);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_TRUE(gfRunDrawingCommand(*d, C::Remove, nullptr));
  EXPECT_EQ(messages->Last().text, "Remove drawing from the fixture?");
  EXPECT_EQ(product->Drawings()->Count(), 0);
  EXPECT_TRUE(CurrentSession().ProjectChanged());
}

TEST_F(FixtureDrawingsTest, TreeBranchMenusLoadRenameListLayersAndRemove) {
  platform::TreeView tree;
  tree.Add("", platform::TreeRelation::Last, {.key = "FX|A|", .text = "A"});
  gsAddDrawingsNode(tree, *tree.Find("FX|A|"));
  const std::string drawingsKey = "FX|A|DWSK|";
  ASSERT_TRUE(tree.Find(drawingsKey));
  gsExpandDrawingsNode(tree, *tree.Find(drawingsKey));
  EXPECT_EQ(tree.Find(drawingsKey)->Children().size(), 1u) << "the placeholder stays without drawings";
  // "Load DXF Drawing File" on the Drawings node: the drawing's node with its Layers node.
  const std::string path = (dir / "Fixture Plan.dxf").string();
  std::ofstream(path, std::ios::binary) << LineDxf(0, 0, 1, 1);
  messages->QueuePopup({"Load DXF Drawing File"});
  messages->QueueText(path);
  gsRunDrawingNodeMenu(tree, *tree.Find(drawingsKey));
  const std::string drawingKey = drawingsKey + "DWK|FixturePlan";
  ASSERT_TRUE(tree.Find(drawingKey));
  EXPECT_EQ(tree.Find(drawingsKey)->Children().size(), 1u) << "the placeholder went";
  EXPECT_EQ(tree.Find(drawingKey)->Text(), "FixturePlan");
  // The same file again: no second node.
  messages->QueuePopup({"Load DXF Drawing File"});
  messages->QueueText(path);
  gsRunDrawingNodeMenu(tree, *tree.Find(drawingsKey));
  EXPECT_EQ(tree.Find(drawingsKey)->Children().size(), 1u);
  // The Layers node lists the DXF layer.
  const std::string layersKey = drawingKey + "|DLSK|";
  ASSERT_TRUE(tree.Find(layersKey));
  gsExpandFixtureDrawingLayersNode(tree, *tree.Find(layersKey));
  ASSERT_EQ(tree.Find(layersKey)->Children().size(), 1u);
  const platform::TreeNode* layerNode = tree.Find(layersKey)->Children().front();
  auto drawing = gfGetNodeDrawing(*layerNode);
  ASSERT_TRUE(drawing);
  EXPECT_EQ(gfGetNodeDrawingLayer(*layerNode, *drawing), drawing->Layers().Item(1));
  // A layer's side: the mark follows the layer, the flag is raised.
  messages->QueuePopup({"Side", "Bottom"});
  CurrentSession().SetProjectChanged(false);
  gsRunDrawingNodeMenu(tree, *layerNode);
  EXPECT_EQ(drawing->Layers().Item(1)->Side(), qsb::qviSides::qvBottom);
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  // Rename through the drawing's menu renames the node too.
  messages->QueuePopup({"Rename"});
  messages->QueueText("Plan B");
  gsRunDrawingNodeMenu(tree, *tree.Find(drawingKey));
  EXPECT_EQ(tree.Find(drawingKey)->Text(), "Plan B");
  // Removing the last drawing puts the placeholder back.
  messages->QueuePopup({"Remove Drawing"});
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  gsRunDrawingNodeMenu(tree, *tree.Find(drawingKey));
  EXPECT_FALSE(tree.Find(drawingKey));
  ASSERT_EQ(tree.Find(drawingsKey)->Children().size(), 1u);
  EXPECT_NE(tree.Find(drawingsKey)->Children().front()->Key().find("None"), std::string::npos);
  // A dismissed menu does nothing.
  messages->QueueCancel();
  gsRunDrawingNodeMenu(tree, *tree.Find(drawingsKey));
  EXPECT_EQ(product->Drawings()->Count(), 0);
}

// The drawing's node in a fixture tree, its menu reached by a right click as the tree's handler
// (installed as at start-up) gives it.
class FixtureDrawingMenuTest : public FixtureDrawingsTest {
 protected:
  void SetUp() override {
    FixtureDrawingsTest::SetUp();
    SetTreeClickCalls(std::make_shared<MainTreeClickCalls>());
    tree.Add("", platform::TreeRelation::Last, {.key = "FX|A|", .text = "A"});
    gsAddDrawingsNode(tree, *tree.Find("FX|A|"));
  }
  void TearDown() override {
    SetTreeClickCalls(nullptr);
    Program().tables.gDisplayUnits = 0;
    FixtureDrawingsTest::TearDown();
  }
  // Loads the drawing and lists it under the Drawings node; the drawing node's key.
  std::string LoadListed(const std::string& name, const std::string& text) {
    Load(name + ".dxf", text);
    gsExpandDrawingsNode(tree, *tree.Find("FX|A|DWSK|"));
    return "FX|A|DWSK|DWK|" + name;
  }
  // The menu's path, then the replies to the prompts that follow it.
  void RightClick(const std::string& key, std::vector<std::string> path, const std::vector<std::string>& replies = {}) {
    messages->QueuePopup(std::move(path));
    for (const std::string& reply : replies) messages->QueueText(reply);
    gsFixtureNodeClick(tree, *tree.Find(key), 2);
  }
  platform::TreeView tree;
};

// "Resize" takes 0.0001 to 10000 as they stand, whatever the display units: in millimetres too
// 20000 is refused and 0.0001 taken.
TEST_F(FixtureDrawingMenuTest, ResizeLimitsStandInEveryDisplayUnit) {
  const std::string key = LoadListed("r", LineDxf(0, 0, 1, 1));
  auto d = product->Drawings()->Item(std::string_view("r"));
  ASSERT_TRUE(d);
  struct Case {
    const char* reply;
    bool scales;
  };
  const std::vector<Case> cases = {{"0.5", true},      {"0.0001", true}, {"10000", true}, {"0", false},
                                   {"0.00005", false}, {"20000", false}, {"x", false}};
  for (int32_t units : {0, 3}) {
    Program().tables.gDisplayUnits = units;
    for (const auto& c : cases) {
      d->psUpdateExtents();
      const float before = d->MaxX() - d->MinX();
      messages->ClearShown();
      RightClick(key, {"Resize"}, {c.reply});
      d->psUpdateExtents();
      EXPECT_EQ(d->MaxX() - d->MinX() != before, c.scales) << c.reply << " units " << units;
      EXPECT_EQ(messages->Shown().size(), 2u) << "the menu and the prompt only: " << c.reply;
    }
  }
}

// A turn about Mark 1 before any view took a mouse event makes the main view the active view and
// turns about its Mark 1; "From Mark1 To Mark2" then has an active view to read.
TEST_F(FixtureDrawingMenuTest, Mark1TurnWithNoActiveViewMakesTheMainViewActive) {
  const std::string key = LoadListed("t", LineDxf(2, 2, 3, 2));
  auto d = product->Drawings()->Item(std::string_view("t"));
  qsb::qviSides side = qsb::qviSides::qvTop;
  views->Quorvex1().SetMarker(qsb::qviWhichMarker::qvMarker1, 1, 2, side, true);
  views->Quorvex1().SetMarker(qsb::qviWhichMarker::qvMarker2, 4, 6, side, true);
  // No active view: "From Mark1 To Mark2" reports the markers missing and moves nothing.
  views->gFocusView = nullptr;
  RightClick(key, {"Move Drawing", "From Mark1 To Mark2"});
  EXPECT_EQ(messages->Last().text, "Markers not set!");
  EXPECT_EQ(messages->Last().title, "Move Drawing");
  d->psUpdateExtents();
  EXPECT_NEAR(d->MinX(), 2, 1e-4);
  // The turn about Mark 1 (1, 2): the line from (2, 2) to (3, 2) goes to (1, 1) .. (1, 0).
  RightClick(key, {"Move Drawing", "Rotate CW", "Around Mark 1"});
  EXPECT_EQ(views->gFocusView, &views->Quorvex1());
  d->psUpdateExtents();
  EXPECT_NEAR(d->MinX(), 1, 1e-4);
  EXPECT_NEAR(d->MinY(), 0, 1e-4);
  EXPECT_NEAR(d->MaxY(), 1, 1e-4);
  // Now the markers of the active view move the drawing by (3, 4).
  RightClick(key, {"Move Drawing", "From Mark1 To Mark2"});
  d->psUpdateExtents();
  EXPECT_NEAR(d->MinX(), 4, 1e-4);
  EXPECT_NEAR(d->MinY(), 4, 1e-4);
}

TEST(SortStringArray, FirstTwoCharactersSingleLettersAfterLongerAndEmptyLast) {
  struct Case {
    std::vector<std::string> in, out;
  };
  const std::vector<Case> cases = {
      {{"b", "Ab", "a", "", "AB"}, {"Ab", "AB", "a", "b", ""}},
      {{"  ", "zz", "Z"}, {"zz", "Z", ""}},
      {{"abc", "ABX", "abA"}, {"abc", "ABX", "abA"}},
      {{}, {}},
  };
  for (auto c : cases) {
    gsSortStringArray(c.in);
    EXPECT_EQ(c.in, c.out);
  }
}

}  // namespace
}  // namespace qx::test
