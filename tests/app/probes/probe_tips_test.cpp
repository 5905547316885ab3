// Look-ups over the probe library: assignments, springs, descriptions, pictures, tip symbols and
// the family of a diameter.
#include "app/probes/probe_tips.h"
#include "app/probes/probes_file.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/recording_surface.h"
#include "tests/app/probes/probes_fixture.h"

namespace qx::test {
namespace {

using ProbeTipsTest = ProbesTest;

TEST_F(ProbeTipsTest, AssignmentsInsideAndOutsideTheTable) {
  ProbeLib();
  Tables().ProbePadAssignments[12][10] = {"Cell", 4, 0.03f};
  struct Case {
    int16_t family;
    int32_t padType;
    std::string part;
    int32_t tip;
    float drill;
  } cases[] = {
      {12, 10, "Cell", 4, 0.03f}, {13, 1, "", 6, 0.0f}, {1, 11, "", 6, 0.062f}, {-1, 1, "", 6, 0.0f}};
  for (const Case& c : cases) {
    std::string part = "x";
    int32_t tip = -1;
    float drill = -1;
    gsGetProbePadAssignment(c.family, c.padType, part, tip, drill);
    EXPECT_EQ(part, c.part) << c.family << "," << c.padType;
    EXPECT_EQ(tip, c.tip);
    EXPECT_FLOAT_EQ(drill, c.drill);
  }
}

TEST_F(ProbeTipsTest, SpringsAndDescriptions) {
  ProbeLib();
  float low = -1;
  EXPECT_FLOAT_EQ(gfGetTipSpringForce(1, "none", Tables().ProbePointDefs, low), 5.5f);
  EXPECT_FLOAT_EQ(low, 3.5f);
  low = -1;
  EXPECT_FLOAT_EQ(gfGetTipSpringForce(5, "none", Tables().ProbePointDefs, low), 0.0f);
  EXPECT_FLOAT_EQ(low, -1);

  ProbePointDef tip;
  tip.PartNumber = "P100-3";
  tip.Desc = "Crown Tip";
  tip.SpringName = "Standard";
  tip.Spring = 5.5f;
  tip.LoSpringName = "Low";
  tip.LoSpring = 3.5f;
  tip.THShape = 3;
  EXPECT_EQ(gfGetTipDescription(tip, true, 3.0f), "P100-3:  Crown Tip, Spring: Low, 3.5 oz, Print: Crown");
  EXPECT_EQ(gfGetTipDescription(tip, false, 5.0f), "P100-3:  Crown Tip, Spring: Standard, 5.5 oz");
  EXPECT_EQ(gfGetTipDescription(tip, false, 0.0f), "P100-3:  Crown Tip");
  tip.LoSpring = 5.5f;
  EXPECT_EQ(gfGetTipDescription(tip, false, 1.0f), "P100-3:  Crown Tip, Spring: Standard, 5.5 oz");
}

TEST_F(ProbeTipsTest, FamilyFromDiameterBandsAndTips) {
  Tables().ProbePointDefs.assign(1, ProbePointDef{});
  const std::pair<float, int16_t> bands[] = {{0.068f, 1}, {0.054f, 2}, {0.0385f, 3}, {0.031f, 4},
                                             {0.025f, 4}, {0.075f, 1}, {0.08f, 5},   {0.01f, 1},
                                             {0.055f, 1}, {0.042f, 2}};
  for (const auto& [d, family] : bands) EXPECT_EQ(gfGetFamilyFromDiameter(d), family) << d;
  ProbePointDef def;
  def.TipDiam = 0.0395f;
  def.ProbeSize = 3;
  def.PartNumber = "T39";
  Tables().ProbePointDefs.push_back(def);
  EXPECT_EQ(gfGetFamilyFromDiameter(0.041f), 3);
  EXPECT_EQ(gfGetFamilyFromPartNumber("T39"), 3);
  EXPECT_EQ(gfGetFamilyFromPartNumber("t39"), 0);
  EXPECT_EQ(gfResolveProbeFamily(2, "T39", 0.1f), 2);
  EXPECT_EQ(gfResolveProbeFamily(0, "T39", 0.1f), 3);
  EXPECT_EQ(gfResolveProbeFamily(0, "", 0.054f), 2);
}

TEST_F(ProbeTipsTest, TipListsAddAndDelete) {
  ProbeLib();
  std::vector<ProbePointDef>& tips = Tables().ProbePointDefs;
  tips[1].Show = false;
  platform::ComboBox list;
  gsFillTipList(list, tips, 1, -1, false, true);
  ASSERT_EQ(list.ListCount(), 3);
  EXPECT_EQ(list.List(0), "Tip1: Test Pad:  Crown Tip");
  EXPECT_EQ(list.ItemData(1), 2);
  EXPECT_EQ(gfFindTipListIndex("Tip1: Via", list), 1);
  EXPECT_EQ(gfFindTipListIndex("tip1: via", list), -1);
  gsFillTipCombo(list, tips, 2);
  EXPECT_EQ(list.ListCount(), 4);

  std::vector<int32_t> indices;
  gsGetTipIndicesByVendor(indices, tips, 3, "Custom");
  EXPECT_EQ(indices, (std::vector<int32_t>{8, 9, 10, 11}));
  gsGetTipIndicesByVendor(indices, tips, 3, "");
  EXPECT_EQ(indices, std::vector<int32_t>{0});

  tips.emplace_back();  // a last tip without a part number is reused
  gsAddProbePointDef(tips, "New", 2, "Desc", 1, 5, "Custom", 0.05f);
  ASSERT_EQ(tips.size(), 13u);
  EXPECT_EQ(tips[12].SpringName, "Low");
  EXPECT_FLOAT_EQ(tips[12].LoSpring, 3.1f);
  gsAddProbePointDef(tips, "Next", 2, "", 1, 99, "Custom", 0.05f);
  EXPECT_EQ(tips.size(), 14u);

  std::vector<ProbePointDef> one(1);
  one[0].PartNumber = "Only";
  gsDeleteProbePointDef(one, 0);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].PartNumber, "");
  gsDeleteProbePointDef(one, 5);  // outside: nothing
  EXPECT_EQ(one.size(), 1u);

  platform::ComboBox springs;
  gsFillSpringCombo(springs, -1);
  EXPECT_EQ(springs.ListCount(), 16);
  EXPECT_EQ(springs.List(0), "Standard, 5.5");
  gsFillSpringCombo(springs, 9);
  EXPECT_EQ(springs.ListCount(), 0);
}

TEST_F(ProbeTipsTest, PicturesAreFoundBesideTheProbesFile) {
  ProbeLib();
  const std::string picture = WriteFile("Lib/Pictures/P1.bmp", "BM");
  WriteFile("Lib/My.twp", "<TarnwickProbes>\r\n</TarnwickProbes>\r\n");
  ProbeLib().ProbesFilePath = (dir / "Lib" / "My.twp").string();
  EXPECT_EQ(gfFindTipPicture("C:\\Old\\P1.bmp"), picture);
  EXPECT_EQ(gfFindTipPicture(picture), picture);
  EXPECT_EQ(gfFindTipPicture("C:\\Old\\P2.bmp"), "");
  WriteFile("Lib/Pictures/Empty.bmp", "");
  EXPECT_EQ(gfFindTipPicture("Empty.bmp"), "");

  Tables().ProbePointDefs[0].Picture = "C:\\Old\\P1.bmp";
  TipPictureWindow window;
  EXPECT_EQ(window.caption, "Probe Tip Picture");
  window.ShowPicture("Tip1: Test Pad", Tables().ProbePointDefs);
  EXPECT_EQ(window.picture, picture);
  EXPECT_EQ(window.caption, "PN: Tip1: Test Pad");
  window.ClearPicture();
  EXPECT_EQ(window.picture, "");
  EXPECT_EQ(window.caption, "PN: None");
}

TEST_F(ProbeTipsTest, TipShapeSymbols) {
  struct Case {
    int16_t shape;
    size_t circles, lines;
  } cases[] = {{0, 1, 2}, {1, 1, 4}, {2, 1, 1}, {3, 1, 6}, {4, 1, 8}, {5, 1, 6},
               {6, 1, 6}, {7, 2, 0}, {8, 1, 2}, {9, 0, 0}, {-1, 0, 0}};
  for (const Case& c : cases) {
    platform::RecordingSurface surface;
    surface.Scale(0, 0, 1, 1);
    gsDrawTipShape(surface, c.shape, 0.5f, 0.5f, 0.25f);
    EXPECT_EQ(surface.Count(platform::DrawKind::Circle), c.circles) << c.shape;
    EXPECT_EQ(surface.Count(platform::DrawKind::Line), c.lines) << c.shape;
  }
  platform::RecordingSurface surface;
  surface.Scale(0, 0, 1, 1);
  gsDrawTipShape(surface, 2, 0.5f, 0.5f, 0.25f);
  const platform::DrawCall& line = surface.Last(platform::DrawKind::Line);
  ASSERT_EQ(line.args.size(), 4u);
  EXPECT_NEAR(line.args[0], 0.5, 1e-6);
  EXPECT_NEAR(line.args[1], 0.25, 1e-6);
  EXPECT_NEAR(line.args[3], 0.75, 1e-6);
}

}  // namespace
}  // namespace qx::test
