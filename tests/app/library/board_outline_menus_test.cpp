// The board outline menus on an outline the test draws: enabled items, resets, deletes, closing,
// continuity, the vertex menu's refusals and edits, a vertex added on a line, and the project
// marked by every vertex and line menu.
#include "app/library/board_outline_menus.h"

#include <gtest/gtest.h>

#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/fixture/polygon_vertex_edit.h"
#include "app/model/board_outline_polygon.h"
#include "boardlib/enums/geometry.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/views/quorvex.h"
#include "tests/app/library/library_fixture.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;
using qsb::qviAxes;
using qsb::qviPolyGonElementType;

class BoardOutlineMenusTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    outline = gfGetCBOutlinePolyGon(board.get());
    ASSERT_TRUE(outline);
    calls.redraw = [this] { ++redraws; };
    calls.refreshNodes = [this](bool) { ++refreshes; };
    calls.startDrawing = [this] { drawing = true; };
  }
  // A contour of the points; the first point starts it.
  void Contour(std::initializer_list<std::pair<float, float>> points) {
    bool first = true;
    for (const auto& [x, y] : points) {
      outline->VertexAdd(0, first ? qviPolyGonElementType::qvPGDStartAt : qviPolyGonElementType::qvPGDLINETO, x, y);
      first = false;
    }
  }
  // Every vertex, the closing vertex of a closed outline too (a closed rectangle is five).
  std::vector<std::pair<float, float>> Points() const {
    std::vector<std::pair<float, float>> out;
    const int32_t count = outline->VertexCount() + (outline->Closed() ? 1 : 0);
    for (int32_t i = 1; i <= count; ++i)
      out.emplace_back(outline->VertexLoc(qviAxes::qvXAxis, i), outline->VertexLoc(qviAxes::qvYAxis, i));
    return out;
  }
  // The captions of the last pop-up's rows, in order (its root row left out).
  std::vector<std::string> Captions() const {
    std::vector<std::string> out;
    for (const auto& row : messages->Last().menuRows)
      if (!row.parent.empty()) out.push_back(row.caption);
    return out;
  }
  // Whether the item of the last pop-up was enabled.
  bool Enabled(const std::string& caption) const {
    for (const auto& row : messages->Last().menuRows)
      if (row.caption == caption) return row.enabled;
    ADD_FAILURE() << caption << " not shown";
    return false;
  }
  void SetMarks(float x1, float y1, float x2, float y2) {
    qsb::qviSides side = qsb::qviSides::qvTop;
    MainView().SetMarker(qsb::qviWhichMarker::qvMarker1, x1, y1, side, true);
    MainView().SetMarker(qsb::qviWhichMarker::qvMarker2, x2, y2, side, true);
  }
  std::shared_ptr<qsb::GCPolyGon> outline;
  BoardOutlineCalls calls;
  int redraws = 0, refreshes = 0;
  bool drawing = false;
};

TEST_F(BoardOutlineMenusTest, OutlineMenuStatesResetsDeleteAndClose) {
  Contour({{0, 0}, {0, 1}, {2, 1}, {2, 0}, {0, 0}});
  ASSERT_TRUE(outline->Closed());
  messages->QueueCancel();
  EXPECT_EQ(RunOutlineMenu(outline.get(), board.get(), calls), -1);
  EXPECT_FALSE(Enabled("Draw Outline PolyGon"));
  EXPECT_FALSE(Enabled("Close Outline"));
  EXPECT_TRUE(Enabled("Delete Highlighted Segment"));
  EXPECT_FALSE(Enabled("Fix Continuity"));
  EXPECT_FALSE(CurrentSession().ProjectChanged());

  // Reset from the marks: exactly five vertices.
  SetMarks(0, 0, 2, 1);
  messages->QueuePopup({"Reset Outline As Rectangle From Mark1 To Mark2"});
  messages->QueueAnswer(MsgBoxResult::Yes);
  EXPECT_EQ(RunOutlineMenu(outline.get(), board.get(), calls), 3);
  // Five vertices, the last back on the start.
  EXPECT_EQ(Points(), (std::vector<std::pair<float, float>>{{0, 0}, {0, 1}, {2, 1}, {2, 0}, {0, 0}}));
  EXPECT_TRUE(outline->Closed());
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  EXPECT_EQ(refreshes, 1);

  // Deleted, then an open outline closed back to its start.
  messages->QueuePopup({"Delete Outline"});
  messages->QueueAnswer(MsgBoxResult::Yes);
  RunOutlineMenu(outline.get(), board.get(), calls);
  EXPECT_EQ(outline->VertexCount(), 0);
  Contour({{0, 0}, {1, 0}, {1, 1}});
  messages->QueuePopup({"Close Outline"});
  RunOutlineMenu(outline.get(), board.get(), calls);
  EXPECT_TRUE(Enabled("Draw Outline PolyGon"));
  EXPECT_TRUE(outline->Closed());
  // One vertex appended at the place of vertex 1.
  EXPECT_EQ(Points(), (std::vector<std::pair<float, float>>{{0, 0}, {1, 0}, {1, 1}, {0, 0}}));

  // "Visible" toggles at once; "Draw Outline PolyGon" starts the main window's drawing.
  const bool visible = outline->Visible();
  messages->QueuePopup({"Visible"});
  EXPECT_EQ(RunOutlineMenu(outline.get(), board.get(), calls), 20);
  EXPECT_NE(outline->Visible(), visible);
  outline->VertexDelete(-1);
  Contour({{0, 0}, {1, 0}});
  messages->QueuePopup({"Draw Outline PolyGon"});
  RunOutlineMenu(outline.get(), board.get(), calls);
  EXPECT_TRUE(drawing);

  // Two contours: "Fix Continuity" offered.
  outline->VertexDelete(-1);
  Contour({{0, 0}, {1, 0}, {1, 1}});
  Contour({{1, 1}, {0, 1}, {0, 0}});
  messages->QueueCancel();
  RunOutlineMenu(outline.get(), board.get(), calls);
  EXPECT_TRUE(Enabled("Fix Continuity"));

  // No outline: one message, nothing else.
  messages->ClearShown();
  EXPECT_EQ(RunOutlineMenu(nullptr, board.get(), calls), -1);
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Last().text, "The circuit board has no outline.");
}

// "Reset Outline To CB Max Min" on a drawn outline of five vertices: the outline becomes the
// rectangle around the board's pads, so a click on them is on the board.
TEST_F(BoardOutlineMenusTest, ResetToTheBoardsExtentsReplacesADrawnOutline) {
  auto traces = board->Layers()->Add("TOP", qsb::qviLayerTypes::qvLTTrace, "Top");
  for (const auto& [x, y] : {std::pair{2.0f, 2.0f}, std::pair{5.0f, 4.0f}})
    traces->AddPad(qsb::qviShapesTypes::qvSTCircle, x, y, 0.2f, 0.2f, 0, 0, 0, qsb::qviAccessType::qvATAccessible);
  Contour({{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}});
  bool hit = false;
  EXPECT_FALSE(board->pfPointOnBoard(3.5f, 3, qsb::qviSides::qvTop, hit));
  messages->QueuePopup({"Reset Outline To CB Max Min"});
  messages->QueueAnswer(MsgBoxResult::Yes);
  EXPECT_EQ(RunOutlineMenu(outline.get(), board.get(), calls), 2);
  EXPECT_EQ(messages->Last().text, "This will reset the Circuit Board outline to a rectangle! Continue?");
  // Five vertices, the last back on the start.
  const std::vector<std::pair<float, float>> corners = {
      {1.9f, 1.9f}, {1.9f, 4.1f}, {5.1f, 4.1f}, {5.1f, 1.9f}, {1.9f, 1.9f}};
  const auto points = Points();
  ASSERT_EQ(points.size(), corners.size());
  for (size_t i = 0; i < corners.size(); ++i) {
    EXPECT_NEAR(points[i].first, corners[i].first, 1e-5) << i;
    EXPECT_NEAR(points[i].second, corners[i].second, 1e-5) << i;
  }
  EXPECT_TRUE(outline->Closed());
  EXPECT_TRUE(board->pfPointOnBoard(3.5f, 3, qsb::qviSides::qvTop, hit));
}

TEST_F(BoardOutlineMenusTest, VertexMenuRefusalsEditsAndALineVertex) {
  Contour({{0, 0}, {2, 0}, {2, 1}, {0, 0}});  // a closed triangle of four vertices
  messages->QueueCancel();
  RunOutlineVertexMouseMenu(outline.get(), 1, calls);
  EXPECT_FALSE(Enabled("Delete Vertex"));
  EXPECT_TRUE(CurrentSession().ProjectChanged());  // the menu marks the project, chosen or not
  CurrentSession().SetProjectChanged(false);

  // A line vertex of the closed triangle goes once; then three are left and the next is refused.
  messages->ClearShown();
  messages->QueuePopup({"Delete Vertex"});
  RunOutlineVertexMenu(outline.get(), "CB1|OUTLINE|VTX|3", calls);
  EXPECT_EQ(Points(), (std::vector<std::pair<float, float>>{{0, 0}, {2, 0}, {0, 0}}));
  EXPECT_EQ(messages->Shown().size(), 1u) << messages->Last().text;  // the popup alone
  messages->QueuePopup({"Delete Vertex"});
  RunOutlineVertexMouseMenu(outline.get(), 2, calls);
  EXPECT_EQ(messages->Last().text, "Outline must have at least 3 vertices!");
  EXPECT_EQ(Points(), (std::vector<std::pair<float, float>>{{0, 0}, {2, 0}, {0, 0}}));

  // A right angle at vertex 2 of (0,0) (1.5,0.2) (1,1) takes one coordinate from each neighbour.
  outline->VertexDelete(-1);
  Contour({{0, 0}, {1.5f, 0.2f}, {1, 1}, {0, 1}, {0, 0}});
  messages->QueuePopup({"Make Vertex a Right Angle"});
  RunOutlineVertexMouseMenu(outline.get(), 2, calls);
  const auto p = Points()[1];
  EXPECT_TRUE((p == std::pair<float, float>{1, 0}) || (p == std::pair<float, float>{0, 1})) << p.first << "," << p.second;

  // The start of a second contour is not deleted.
  Contour({{5, 5}, {6, 5}, {6, 6}, {5, 5}});
  messages->QueuePopup({"Delete Vertex"});
  RunOutlineVertexMouseMenu(outline.get(), 6, calls);
  EXPECT_EQ(messages->Last().text, "It is not allowed to delete the start vertex");

  // Set to X,Y through the two prompts.
  messages->QueuePopup({"Set Vertex to X,Y"});
  messages->QueueText("0.5");
  messages->QueueText("0.25");
  RunOutlineVertexMouseMenu(outline.get(), 3, calls);
  EXPECT_EQ(Points()[2], (std::pair<float, float>{0.5f, 0.25f}));

  // A vertex added on a line: every vertex is selected afterwards.
  gsSelectPolyGonVertices(outline.get(), false);
  messages->QueuePopup({"Add Vertex"});
  EXPECT_EQ(RunOutlineLineMenu(outline.get(), 2, 0.5f, 0, calls), 0);
  EXPECT_EQ(Points()[1], (std::pair<float, float>{0.5f, 0}));
  EXPECT_EQ(gfCountSelectedVertices(outline.get()), outline->VertexCount());
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  // The line menu closed without a choice still marks the project and redraws.
  CurrentSession().SetProjectChanged(false);
  const int32_t count = outline->VertexCount();
  const int before = redraws;
  messages->QueueCancel();
  EXPECT_EQ(RunOutlineLineMenu(outline.get(), 2, 0.5f, 0, calls), -1);
  EXPECT_EQ(outline->VertexCount(), count);
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  EXPECT_EQ(redraws, before + 1);
}

// The separator rows of both menus stand where the menus have them.
TEST_F(BoardOutlineMenusTest, MenusShowTheirSeparatorRows) {
  Contour({{0, 0}, {1, 0}, {1, 1}});
  messages->QueueCancel();
  RunOutlineMenu(outline.get(), board.get(), calls);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Visible", "-", "Draw Outline PolyGon", "-",
                                                  "Reset Outline To CB Max Min",
                                                  "Reset Outline As Rectangle From Mark1 To Mark2", "-",
                                                  "Delete Highlighted Segment", "Delete Outline", "-",
                                                  "Close Outline", "-", "Fix Continuity"}));
  messages->QueueCancel();
  RunOutlineVertexMouseMenu(outline.get(), 2, calls);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Delete Vertex", "Make Vertex a Right Angle", "Move Vertex",
                                                  "Set Vertex to X,Y", "Set Vertex to Mark 1",
                                                  "Set Vertex to Mark 2", "-", "Close Outline"}));
  // The items keep their own numbers past the separators.
  messages->QueuePopup({"Close Outline"});
  EXPECT_EQ(RunOutlineVertexMouseMenu(outline.get(), 2, calls), 7);
  EXPECT_TRUE(outline->Closed());
}

// The board views of a main window whose last used view is the second one, which has no markers.
struct SecondViewActive final : MainWindowServices {
  std::shared_ptr<qsb::Quorvex> second = qsb::Quorvex::Create();
  qsb::Quorvex* BoardView(int i) override { return i == 1 ? &CurrentSession().LoadView() : i == 2 ? second.get() : nullptr; }
  bool SecondViewVisible() const override { return true; }
  qsb::Quorvex* ActiveBoardView() override { return second.get(); }
};

// The marker commands read the main board view's markers, whichever view was used last, and a
// missing one is told by "Marker not set!" under the command's title.
TEST_F(BoardOutlineMenusTest, MarkerCommandsReadTheMainBoardView) {
  auto views = std::make_shared<SecondViewActive>();
  const auto kept = Program().mainWindow;
  Program().mainWindow = views;
  Contour({{0, 0}, {1, 0}, {1, 1}});
  qsb::qviSides side = qsb::qviSides::qvTop;
  MainView().SetMarker(qsb::qviWhichMarker::qvMarker1, 0, 0, side, true);
  // Mark 2 missing on the main view: the vertex keeps its place.
  messages->QueuePopup({"Set Vertex to Mark 2"});
  RunOutlineVertexMouseMenu(outline.get(), 2, calls);
  EXPECT_EQ(messages->Last().text, "Marker not set!");
  EXPECT_EQ(messages->Last().title, "Set Vertex to Marker 2");
  EXPECT_EQ(Points()[1], (std::pair<float, float>{1, 0}));

  SetMarks(0.5f, 0.25f, 2, 1);
  messages->QueuePopup({"Set Vertex to Mark 1"});
  RunOutlineVertexMouseMenu(outline.get(), 3, calls);
  EXPECT_EQ(Points()[2], (std::pair<float, float>{0.5f, 0.25f}));

  messages->QueuePopup({"Reset Outline As Rectangle From Mark1 To Mark2"});
  messages->QueueAnswer(MsgBoxResult::Yes);
  EXPECT_EQ(RunOutlineMenu(outline.get(), board.get(), calls), 3);
  EXPECT_EQ(Points(),
            (std::vector<std::pair<float, float>>{{0.5f, 0.25f}, {0.5f, 1}, {2, 1}, {2, 0.25f}, {0.5f, 0.25f}}));
  Program().mainWindow = kept;
}

}  // namespace
}  // namespace qx::test
