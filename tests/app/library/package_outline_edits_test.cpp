// The package editor's outline steps on a package of the video board: width set about the
// centre, the nudge range, undo twice, an arc at vertex 3, a drag's end, the snap masks, the
// size panels and the edited outline given to the parts.
#include <gtest/gtest.h>

#include "app/base/program_state.h"
#include "app/library/package_editor_state.h"
#include "app/library/package_library.h"
#include "boardlib/enums/geometry.h"
#include "boardlib/enums/shapes.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/outline.h"
#include "tests/app/library/library_fixture.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;
using qsb::qviAxes;
using qsb::qviPolyGonElementType;

class PackageOutlineEditsTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    PackageLibrary() = PackageLibraryState{};
    PackageLibrary().libraryDir = (folder.Path() / "lib").string();
  }
  // The first package of the video board with pins, its outline made a 2 x 1 rectangle about
  // (5, 5), shown in the editor; null when the samples are absent.
  std::shared_ptr<qsb::GCPackage> Enter() {
    if (!quorvex::test::HaveSharedData("gencad")) return nullptr;
    video = quorvex::test::ImportSharedGenCad("video.cad", folder.Path());
    // The board's product is the one open in the main window, as when the editor is opened.
    CurrentSession().SetCurrentProduct(video.product);
    state.SetCB(video.Board().get());
    auto parts = video.Board()->Parts();
    for (int32_t k = 1; k <= parts->Count(); ++k) {
      auto package = parts->Item(k)->Package();
      if (!package || package->PinCount() < 2) continue;
      auto outline = package->BodyOutline();
      outline->VertexDelete(0);  // an outline empties with 0
      for (auto [x, y] : {std::pair{4.0f, 4.5f}, {6.0f, 4.5f}, {6.0f, 5.5f}, {4.0f, 5.5f}, {4.0f, 4.5f}})
        outline->VertexAdd(0, outline->VertexCount() == 0 ? qviPolyGonElementType::qvPGDStartAt
                                                          : qviPolyGonElementType::qvPGDLINETO,
                           x, y);
      outline->SetDesignSource(1);
      state.SetPackageView(package, true);
      part = parts->Item(k);
      return package;
    }
    return nullptr;
  }
  quorvex::test::TempFolder folder{"pkgoutline"};
  quorvex::test::GenCadImport video;
  PackageEditorState state;
  std::shared_ptr<qsb::Part> part;
};

TEST_F(PackageOutlineEditsTest, SizeNudgeUndoArcDragAndSnap) {
  EXPECT_EQ(state.ShowSizePanels().width, "Outline X");
  EXPECT_EQ(state.ShowSizePanels().nudge, "Size Inc: 0.01");
  auto package = Enter();
  if (!package) GTEST_SKIP() << "sample files not found";
  auto outline = package->BodyOutline();
  Program().tables.gDisplayUnits = 0;
  EXPECT_EQ(state.ShowSizePanels().width, "Outline X: 2");
  EXPECT_EQ(state.ShowSizePanels().height, "Outline Y: 1");

  // Width 2 set to 3: half an inch more on each side.
  messages->QueueText("3");
  ASSERT_TRUE(state.PromptOutlineWidth());
  EXPECT_FLOAT_EQ(outline->Metric(qsb::qviMetric::qvMEMin, qviAxes::qvXAxis), 3.5f);
  EXPECT_FLOAT_EQ(outline->Metric(qsb::qviMetric::qvMEMax, qviAxes::qvXAxis), 6.5f);
  EXPECT_TRUE(state.OutlineChangedFlag());
  messages->QueueText("6");
  EXPECT_FALSE(state.PromptOutlineHeight());
  EXPECT_EQ(messages->Last().text, "Enter a value from 0.001 to 5!");

  // The nudge step: 0.1 refused, 0.05 taken.
  messages->QueueText("0.1");
  EXPECT_FALSE(state.PromptNudge());
  messages->QueueText("0.05");
  EXPECT_TRUE(state.PromptNudge());
  EXPECT_EQ(state.ShowSizePanels().nudge, "Size Inc: 0.05");

  // Undo twice: the rectangle of 2 both times.
  for (int k = 0; k < 2; ++k) {
    ASSERT_TRUE(state.UndoOutlineEdits());
    EXPECT_FLOAT_EQ(package->BodyOutline()->Metric(qsb::qviMetric::qvMEWidth, qviAxes::qvXAxis), 2);
    EXPECT_FALSE(state.OutlineChangedFlag());
  }
  outline = package->BodyOutline();

  // An arc at vertex 3 is centred on the side from vertex 2 to vertex 3.
  state.MakeArcAtVertex(3, 1);
  EXPECT_EQ(outline->VertexType(3), qviPolyGonElementType::qvPGDCIRCARCTO);
  EXPECT_FLOAT_EQ(outline->ArcLoc(qsb::qviArcLoc::qvXArcCenter, 3), 6);
  EXPECT_FLOAT_EQ(outline->ArcLoc(qsb::qviArcLoc::qvYArcCenter, 3), 5);

  // A drag ended at a point: the vertex moves, a "Part" outline becomes "Edit", "CAD" stays.
  outline->SetDesignSource(1);
  state.EndVertexDrag(2, 6.25f, 4.25f);
  EXPECT_FLOAT_EQ(outline->VertexLoc(qviAxes::qvXAxis, 2), 6.25f);
  EXPECT_EQ(outline->DesignSource(), 4);
  outline->SetDesignSource(2);
  state.EndVertexDrag(2, 6, 4.5f);
  EXPECT_EQ(outline->DesignSource(), 2);
  EXPECT_TRUE(state.SaveOutlineEnabled());

  // Snap masks.
  state.snapChecked[0] = state.snapChecked[3] = true;
  state.snapChecked[1] = state.snapChecked[2] = false;
  EXPECT_EQ(state.MouseSnapMask(), 1040);
  state.snapOff = true;
  EXPECT_EQ(state.MouseSnapMask(), 0);

  // The edited outline to the parts: the parts that name the package take the "Edit" source.
  state.ApplyOutlineToParts();
  EXPECT_EQ(package->Tag(), "Changed");
  EXPECT_EQ(part->BodyOutline()->DesignSource(), 4);
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

TEST_F(PackageOutlineEditsTest, VertexMenuEdits) {
  // Right angles and inserts on an outline of the test's own.
  qsb::Outline outline;
  for (auto [x, y] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {1.2f, 0.9f}, {0.0f, 1.0f}})
    outline.VertexAdd(0, outline.VertexCount() == 0 ? qviPolyGonElementType::qvPGDStartAt : qviPolyGonElementType::qvPGDLINETO,
                      x, y);
  ASSERT_TRUE(PackageEditorState::MakeRightAngle(outline, 3));
  EXPECT_FLOAT_EQ(outline.VertexLoc(qviAxes::qvXAxis, 3), 1);
  EXPECT_FLOAT_EQ(outline.VertexLoc(qviAxes::qvYAxis, 3), 1);
  EXPECT_FALSE(PackageEditorState::MakeRightAngle(outline, 3));  // a vertex stands there now
  PackageEditorState::InsertVertexAfter(outline, 1, -0.5f, -0.5f);
  EXPECT_EQ(outline.VertexType(1), qviPolyGonElementType::qvPGDStartAt);
  EXPECT_FLOAT_EQ(outline.VertexLoc(qviAxes::qvXAxis, 1), -0.5f);
  EXPECT_EQ(outline.VertexType(2), qviPolyGonElementType::qvPGDLINETO);
  const int32_t n = outline.VertexCount();
  PackageEditorState::InsertVertexAfter(outline, 2, 0.0005f, 0);  // repeats vertex 2: nothing
  EXPECT_EQ(outline.VertexCount(), n);

  // The pop-up on the editor's package: refusals, then an arc with its check mark.
  auto package = Enter();
  if (!package) GTEST_SKIP() << "sample files not found";
  messages->QueuePopup({"Delete Vertex"});
  state.RunVertexMenu(1);
  EXPECT_EQ(messages->Last().text, "Can't delete the start point!");
  for (const auto& row : messages->Shown()[0].menuRows) EXPECT_NE(row.caption, "Set As Line To");
  messages->QueuePopup({"Set As CCW Circular Arc To"});
  EXPECT_EQ(state.RunVertexMenu(3), 13);
  EXPECT_EQ(package->BodyOutline()->VertexType(3), qviPolyGonElementType::qvPGDCIRCARCTO);
  messages->QueueCancel();
  EXPECT_EQ(state.RunVertexMenu(3), -1);
  bool ccwChecked = false, lineShown = false;
  for (const auto& row : messages->Last().menuRows) {
    ccwChecked |= row.caption == "Set As CCW Circular Arc To" && row.checked;
    lineShown |= row.caption == "Set As Line To";
  }
  EXPECT_TRUE(ccwChecked);
  EXPECT_TRUE(lineShown);
  // The menu's rows in order, its separators where they stand.
  std::vector<std::string> captions;
  for (const auto& row : messages->Last().menuRows)
    if (row.parent == "mnuEditVertex") captions.push_back(row.caption);
  EXPECT_EQ(captions, (std::vector<std::string>{"Delete Vertex", "Make Vertex a Right Angle", "Move Vertex",
                                                "Set Vertex To X,Y", "-", "Insert Vertex At X,Y", "-",
                                                "Set As Line To", "Set As CW Circular Arc To",
                                                "Set As CCW Circular Arc To"}));
  // "Insert Vertex At X,Y" asks with the shared location prompt.
  const int32_t before = package->BodyOutline()->VertexCount();
  messages->ClearShown();
  messages->QueuePopup({"Insert Vertex At X,Y"});
  messages->QueueText("0.37");
  messages->QueueText("0.41");
  EXPECT_EQ(state.RunVertexMenu(2), 6);
  ASSERT_GE(messages->Shown().size(), 2u);
  EXPECT_EQ(messages->Shown()[1].title, "Set X,Y");
  EXPECT_EQ(messages->Shown()[1].text.rfind("Enter the X Location in ", 0), 0u) << messages->Shown()[1].text;
  EXPECT_EQ(package->BodyOutline()->VertexCount(), before + 1);
  EXPECT_NEAR(package->BodyOutline()->VertexLoc(qviAxes::qvXAxis, 3), 0.37f, 1e-4);
  EXPECT_NEAR(package->BodyOutline()->VertexLoc(qviAxes::qvYAxis, 3), 0.41f, 1e-4);
  EXPECT_TRUE(state.SaveOutlineEnabled());  // dismissed, still edited
  // Reset to the pins after the question.
  messages->QueueAnswer(MsgBoxResult::Yes);
  EXPECT_TRUE(state.ResetOutlineToPins());
  EXPECT_EQ(messages->Last().title, "Reset Package Outline");
}

}  // namespace
}  // namespace qx::test
