// The spring and tip definitions editors and the tip choice window, headless: working copies,
// OK, Cancel, the closing prompt, vendor edits, Tip Diam limits, and the tip set by test point ID.
#include <gtest/gtest.h>

#include <array>

#include "platform/ui/recording_surface.h"

#include "app/probes/probe_tips.h"
#include "app/probes/probes_file.h"
#include "app/probes/select_probe_tips.h"
#include "app/probes/spring_editor.h"
#include "app/probes/tip_editor.h"
#include "app/base/probe_types.h"
#include "platform/core/conversions.h"
#include "tests/app/probes/placed_probes_fixture.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;

std::vector<std::string> GridColumn(platform::DataGridSource& source, int32_t columns, int32_t column) {
  platform::GridRowBuffer buffer(50, columns);
  source.UnboundReadData(buffer, "", false);
  std::vector<std::string> texts;
  for (int32_t r = 0; r < buffer.RowsFilled(); ++r) texts.push_back(buffer.Value(r, column).Shown());
  return texts;
}

using SpringEditorTest = ProbesTest;

TEST_F(SpringEditorTest, ListsAFamilysSpringsAndCommitsOnlyOnOkOrYes) {
  frmSpring window;
  window.Load();
  EXPECT_EQ(window.CurrentFamily(), 1);
  EXPECT_EQ(GridColumn(window, 2, 0), std::vector<std::string>({"Standard", "Low", "High"}));
  EXPECT_EQ(GridColumn(window, 2, 1)[0], platform::FormatSingle(Tables().SpringDefs[1].Force));
  // Backwards from a bookmark.
  platform::GridRowBuffer back(5, 2);
  window.UnboundReadData(back, "2", true);
  ASSERT_EQ(back.RowsFilled(), 2);
  EXPECT_EQ(back.Value(0, 0).Shown(), "Low");
  EXPECT_EQ(back.Bookmark(1), "0");

  // Edits stay in the working copy across family changes; a Force that is no number is refused.
  EXPECT_TRUE(window.AfterColEdit(0, 1, "4.5"));
  EXPECT_FALSE(window.AfterColEdit(0, 1, "strong"));
  EXPECT_EQ(messages->Last().text, "'strong' is not a valid value!");
  window.cmbProbes.SetListIndex(5);
  window.cmbProbes_Click();
  EXPECT_TRUE(window.Rows().empty());  // family 6 has no springs
  messages->QueueText("Extra");
  window.mnuEdit_Click(0);
  EXPECT_EQ(GridColumn(window, 2, 0), std::vector<std::string>({"Extra"}));
  EXPECT_FLOAT_EQ(window.Working().back().Force, 5.0f);
  EXPECT_FLOAT_EQ(Tables().SpringDefs[1].Force, gfGetDefaultSpringForce(1, "Standard"));
  window.Command1_Click(0);
  EXPECT_FLOAT_EQ(Tables().SpringDefs[1].Force, 4.5f);
  EXPECT_EQ(Tables().SpringDefs.back().Name, "Extra");
  EXPECT_TRUE(ProbeLib().ProbesChanged);
}

// The Edit menu pops up over an empty grid too: a family whose last spring was deleted gets a
// first spring again through "Add Spring".
TEST_F(SpringEditorTest, AnEmptyGridStillOffersAddSpring) {
  frmSpring window;
  window.Load();
  while (!window.Rows().empty()) {
    window.MouseDown(0, 0, 2);
    window.mnuEdit_Click(1);
  }
  window.MouseDown(0, 0, 2);
  EXPECT_EQ(window.LastPopup, "Edit");
  messages->QueueText("First");
  window.mnuEdit_Click(0);
  EXPECT_EQ(GridColumn(window, 2, 0), std::vector<std::string>({"First"}));
}

TEST_F(SpringEditorTest, DeletionsCountForTheClosingPromptAndPositionZeroIsNeverTouched) {
  Tables().SpringDefs[0] = SpringDef{1, "Hidden", 9.0f};
  const auto before = Tables().SpringDefs;
  frmSpring window;
  window.Load();
  EXPECT_EQ(window.Rows(), std::vector<int32_t>({1, 2, 3}));
  window.MouseDown(1, 0, 2);
  EXPECT_EQ(window.LastPopup, "Edit");
  EXPECT_EQ(window.CurrentSpring(), 2);
  window.mnuEdit_Click(1);
  EXPECT_EQ(GridColumn(window, 2, 0), std::vector<std::string>({"Standard", "High"}));
  EXPECT_EQ(window.Working()[2].Name, "High");  // later springs moved up
  window.mnuEdit_Click(1);                      // no current spring: nothing
  EXPECT_EQ(window.Working().size(), before.size() - 1);
  window.DeleteSpring(0);
  EXPECT_EQ(window.Working()[0].Name, "Hidden");
  // The deletion is an edit: closing asks; Cancel keeps the window, No drops the copy.
  EXPECT_TRUE(window.Edited());
  messages->QueueAnswer(MsgBoxResult::Cancel);
  EXPECT_FALSE(window.QueryUnload());
  messages->QueueAnswer(MsgBoxResult::No);
  EXPECT_TRUE(window.QueryUnload());
  EXPECT_EQ(Tables().SpringDefs.size(), before.size());
  // Yes commits.
  window.Load();
  window.MouseDown(0, 0, 1);
  window.mnuEdit_Click(1);
  messages->QueueAnswer(MsgBoxResult::Yes);
  EXPECT_TRUE(window.QueryUnload());
  EXPECT_EQ(Tables().SpringDefs[1].Name, "Low");
  // Cancel with nothing more drops the copy without asking.
  window.Load();
  messages->QueueText("");
  window.mnuEdit_Click(0);
  window.Command1_Click(1);
  EXPECT_EQ(Tables().SpringDefs[1].Name, "Low");
}

class TipEditorTest : public ProbesTest {
 protected:
  void SetUp() override {
    ProbesTest::SetUp();
    window.Load();
  }
  void ChooseFamily(int32_t family) {
    window.cmbProbeSize.SetListIndex(family - 1);
    window.cmbProbeSize_Click();
  }
  frmProbeDef window;
};

TEST_F(TipEditorTest, ABlankEntryRowMakesOneTipWithTheDefaults) {
  EXPECT_EQ(window.Caption, "Probe Tip Definitions: ");
  EXPECT_EQ(window.CurrentVendor(), "Custom");
  ChooseFamily(6);
  ASSERT_EQ(window.Rows(), std::vector<int32_t>({-1}));
  EXPECT_EQ(GridColumn(window, 8, 0), std::vector<std::string>({""}));
  const size_t tips = window.WorkingTips().size();
  const int32_t spring = window.DefaultSpring();
  window.AfterColEdit(0, 0, "P-100");
  ASSERT_EQ(window.WorkingTips().size(), tips + 1);
  const ProbePointDef& tip = window.WorkingTips().back();
  EXPECT_EQ(tip.PartNumber, "P-100");
  EXPECT_EQ(tip.ProbeSize, 6);
  EXPECT_EQ(tip.Vendor, "Custom");
  EXPECT_FLOAT_EQ(tip.TipDiam, gfGetDefaultProbeDrill(6));
  EXPECT_EQ(tip.SpringName, spring > 0 ? Tables().SpringDefs[static_cast<size_t>(spring)].Name : "");
  const auto row = window.RowTexts(0);
  EXPECT_EQ(row[0], "P-100");
  EXPECT_EQ(row[4], "True");
  EXPECT_EQ(row[5], "None");
  EXPECT_TRUE(window.Edited());
  EXPECT_EQ(Tables().ProbePointDefs.size(), tips);  // not before OK
  // Add Point twice without a part number leaves one new tip.
  window.mnuEdit_Click(0);
  window.mnuEdit_Click(0);
  EXPECT_EQ(window.WorkingTips().size(), tips + 2);
  window.cmdOK_Click();
  EXPECT_EQ(Tables().ProbePointDefs.size(), tips + 2);
}

TEST_F(TipEditorTest, TipDiamLimitsAreInchesWhateverTheDisplayUnits) {
  for (int32_t units : {0, 3}) {
    SCOPED_TRACE("display units " + std::to_string(units));
    Program().tables.gDisplayUnits = units;
    EXPECT_TRUE(window.BeforeColUpdate(0, 7, "0.2"));
    EXPECT_TRUE(window.BeforeColUpdate(0, 7, "0.01"));
    EXPECT_FALSE(window.BeforeColUpdate(0, 7, "0.21"));
    EXPECT_EQ(messages->Last().text, "Enter a value from 0.01 to 0.2!");
    EXPECT_FALSE(window.BeforeColUpdate(0, 7, "abc"));
    EXPECT_EQ(messages->Last().text, "'abc' is not a valid value!");
    EXPECT_TRUE(window.BeforeColUpdate(0, 0, "anything"));
  }
}

TEST_F(TipEditorTest, MenuAndPopupChangesCountForTheClosingPrompt) {
  ASSERT_GT(window.Rows().size(), 1u);
  window.RowColChange(1);
  const int32_t tip = window.Rows()[1];
  EXPECT_EQ(window.CurrentTip(), tip);
  EXPECT_FALSE(window.Edited());
  window.picProbeShapes_MouseDown(4);
  EXPECT_EQ(window.WorkingTips()[static_cast<size_t>(tip)].THShape, 4);
  EXPECT_EQ(window.RowTexts(1)[5], "Tulip4");
  EXPECT_TRUE(window.Edited());
  // A right press on another row pops up nothing; on the current row's Low Spring cell the
  // Springs menu, whose choice sets the low spring.
  window.MouseDown(0, 4, 2);
  EXPECT_EQ(window.LastPopup, "");
  window.MouseDown(1, 3, 2);
  EXPECT_EQ(window.LastPopup, "Springs");
  ASSERT_GT(window.cmbSprings.ListCount(), 2);
  window.mnuSprings_Click(2);
  const SpringDef& high = Tables().SpringDefs[static_cast<size_t>(window.cmbSprings.ItemData(2))];
  EXPECT_EQ(window.WorkingTips()[static_cast<size_t>(tip)].LoSpringName, high.Name);
  // A click on the Show cell toggles; on the Low Spring cell changes nothing.
  const bool shown = window.WorkingTips()[static_cast<size_t>(tip)].Show;
  window.MouseDown(1, 4, 1);
  window.Click();
  EXPECT_NE(window.WorkingTips()[static_cast<size_t>(tip)].Show, shown);
  window.MouseDown(1, 3, 1);
  window.Click();
  EXPECT_NE(window.WorkingTips()[static_cast<size_t>(tip)].Show, shown);
  // A spring position the spring editor has since removed reads nothing past the table.
  Tables().SpringDefs.resize(2);
  window.mnuSprings_Click(2);
  EXPECT_EQ(window.WorkingTips()[static_cast<size_t>(tip)].LoSpringName, high.Name);
  // Closing asks; Yes commits.
  messages->QueueAnswer(MsgBoxResult::Yes);
  EXPECT_TRUE(window.QueryUnload());
  EXPECT_EQ(messages->Last().text, "The Probe Tip settings have changed!  Save Settings?");
  EXPECT_EQ(Tables().ProbePointDefs[static_cast<size_t>(tip)].THShape, 4);
}

TEST_F(TipEditorTest, PictureCellsAndTheDeleteKey) {
  window.RowColChange(0);
  const auto tip = static_cast<size_t>(window.Rows()[0]);
  const std::string picture = WriteFileForTest("pics/crown.jpg", "jpeg");
  messages->QueueText(picture);
  EXPECT_FALSE(window.BeforeColEdit(0, 6));
  EXPECT_EQ(window.WorkingTips()[tip].Picture, picture);
  EXPECT_EQ(window.TipPicture, picture);
  EXPECT_EQ(window.RowTexts(0)[6], "crown.jpg");
  window.KeyDown(46);
  EXPECT_TRUE(window.BeforeColEdit(0, 6));
  EXPECT_EQ(window.WorkingTips()[tip].Picture, "");
  // Emptying the picture clears the program's tip picture window too.
  ProbeLib().tipPicture.ShowPicture(window.WorkingTips()[tip].PartNumber, Tables().ProbePointDefs);
  ASSERT_EQ(ProbeLib().tipPicture.caption, "PN: " + window.WorkingTips()[tip].PartNumber);
  ProbeLib().tipPicture.picture = picture;
  window.AfterColEdit(0, 6, "");
  EXPECT_EQ(window.TipPicture, "");
  EXPECT_EQ(ProbeLib().tipPicture.caption, "PN: None");
  EXPECT_EQ(ProbeLib().tipPicture.picture, "");
}

// Each shape is drawn in its own picture box; the current shape's box is blue with white drawing.
TEST_F(TipEditorTest, ShapePicturesShowTheCurrentShape) {
  std::array<platform::RecordingSurface, frmProbeDef::kShapes> boxes;
  for (size_t i = 0; i < boxes.size(); ++i) window.picProbeShapes[i] = &boxes[i];
  window.RowColChange(0);
  for (auto& box : boxes) box.ClearCalls();
  window.picProbeShapes_MouseDown(3);
  for (size_t i = 0; i < boxes.size(); ++i) {
    SCOPED_TRACE(i);
    const bool current = i == 3;
    EXPECT_EQ(boxes[i].BackColor(), current ? 0xFF0000 : 0xFFFFFF);
    ASSERT_GT(boxes[i].Count(platform::DrawKind::Circle), 0u);
    const platform::DrawCall& circle = boxes[i].Last(platform::DrawKind::Circle);
    ASSERT_GE(circle.args.size(), 3u);
    EXPECT_NEAR(circle.args[0], 0.5, 1e-6);
    EXPECT_NEAR(circle.args[1], 0.5, 1e-6);
    EXPECT_EQ(circle.color, current ? 0xFFFFFF : 0);
  }
  EXPECT_EQ(boxes[7].Count(platform::DrawKind::Circle), 2u);  // Radius: two circles
  EXPECT_EQ(boxes[2].Count(platform::DrawKind::Line), 1u);    // Chisel: one line
  window.picProbeShapes = {};
}

TEST_F(TipEditorTest, VendorsAreAddedRenamedAndDeleted) {
  messages->QueueText("Acme");
  window.mnuVendors_Click(0);
  EXPECT_EQ(window.WorkingVendors(), std::vector<std::string>({"Custom", "Acme"}));
  EXPECT_EQ(window.CurrentVendor(), "Acme");
  EXPECT_EQ(window.Rows(), std::vector<int32_t>({-1}));
  window.AfterColEdit(0, 0, "A-1");
  // Renaming carries the vendor's tips along.
  messages->QueueText("Apex");
  window.mnuVendors_Click(1);
  EXPECT_EQ(window.WorkingVendors(), std::vector<std::string>({"Custom", "Apex"}));
  EXPECT_EQ(window.WorkingTips().back().Vendor, "Apex");
  EXPECT_EQ(window.Rows().size(), 1u);
  EXPECT_NE(window.Rows()[0], -1);
  // Deleting takes its tips along: none of them is shown or written any more.
  window.cmbVendors.SetListIndex(1);
  window.cmbVendors_Click();
  messages->QueueAnswer(MsgBoxResult::Yes);
  window.mnuVendors_Click(2);
  EXPECT_EQ(messages->Shown()[messages->Shown().size() - 1].text,
            "This will delete 'Apex' and all probe tips associated with the vendor! Continue?");
  EXPECT_EQ(window.WorkingVendors(), std::vector<std::string>({"Custom"}));
  EXPECT_EQ(window.CurrentVendor(), "Custom");
  for (const ProbePointDef& tip : window.WorkingTips()) EXPECT_NE(tip.PartNumber, "A-1");
  window.cmdOK_Click();
  platform::MemoryTextWriter out;
  gsWriteProbePointDefs(out, "  ", Tables());
  EXPECT_EQ(out.Text().find("A-1"), std::string::npos);
  // An empty answer adds nothing.
  window.Load();
  messages->QueueText("");
  window.mnuVendors_Click(0);
  EXPECT_EQ(window.WorkingVendors().size(), 1u);
}

TEST_F(TipEditorTest, OpeningAForeignFileChangesNothingAndSavingKeepsTheCaption) {
  const std::string foreign = WriteFileForTest("other.twp", "plain text\r\n");
  ProbeLib().ProbesChanged = false;  // nothing to save: the open asks no save question
  messages->QueueText(foreign);
  window.mnuFile_Click(1);
  EXPECT_EQ(messages->Last().text, foreign + " is not a Quorvex Ruvavudez File!");
  EXPECT_EQ(messages->Last().title, "Load Probes File");
  EXPECT_EQ(ProbeLib().ProbesFilePath, "");
  // Save writes the library and keeps the caption; the file then opens and names the caption.
  window.mnuShapes_Click(2);
  const std::string saved = (dir / "lib.twp").string();
  messages->QueueText(saved);
  window.mnuFile_Click(2);
  EXPECT_FALSE(ProbeLib().ProbesChanged);
  EXPECT_EQ(window.Caption, "Probe Tip Definitions: ");
  messages->QueueText(saved);
  window.mnuFile_Click(1);
  EXPECT_EQ(ProbeLib().ProbesFilePath, saved);
  EXPECT_EQ(window.Caption, "Probe Tip Definitions: " + saved);
}

TEST_F(PlacedProbesTest, TheTipChoiceFollowsItsTestPointByID) {
  auto board = AddBoard("B");
  auto set = AddSet(board, "MFK|");
  AddPoint(*set, 1, 1, 1, 1, 1);
  AddPoint(*set, 2, 2, 1, 1, 1);
  AddPoint(*set, 3, 3, 1, 1, 6);
  set->SetTPPartNumber(2, "Tip1: Via");
  auto b = Bind(board);
  frmSelectProbeTips window;
  window.ListProbeTips(2, b);
  EXPECT_EQ(window.ListedFamily(), 1);
  EXPECT_GT(window.lstTips.ListCount(), 0);
  EXPECT_EQ(window.lblProbe, "2, TP2, " + gfLookupProbeTypeName(1));
  ASSERT_GE(window.lstTips.ListIndex(), 0);
  EXPECT_EQ(Tables()
                .ProbePointDefs[static_cast<size_t>(window.lstTips.ItemData(window.lstTips.ListIndex()))]
                .PartNumber,
            "Tip1: Via");
  EXPECT_FALSE(window.SetTipEnabled);
  // Another entry, then the first test point is deleted: the tip still goes to test point 2.
  window.lstTips.SetListIndex(0);
  window.lstTips_Click();
  EXPECT_TRUE(window.SetTipEnabled);
  const std::string chosen =
      Tables().ProbePointDefs[static_cast<size_t>(window.lstTips.ItemData(0))].PartNumber;
  set->TPDelete(1);
  window.cmdSet_Click(0);
  EXPECT_EQ(set->TPPartNumber(1), chosen);
  EXPECT_EQ(set->TPPartNumber(2), "");
  EXPECT_TRUE(Program().flags.gbDataChanged);
  // A family without shown tips lists nothing.
  window.ListProbeTips(2, b);
  EXPECT_EQ(window.ListedFamily(), 6);
  EXPECT_EQ(window.lstTips.ListCount(), 0);
  EXPECT_FALSE(window.SetTipEnabled);
}

}  // namespace
}  // namespace qx::test
