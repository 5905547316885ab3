// The package-height keep-outs of the parts as the access pad rules and the probe analysis meet
// them: applied before a pad's part search while they are not current, and the part rule's text
// of a probe too near the part.
#include <memory>
#include <string>

#include "app/analysis/dft_links.h"
#include "app/analysis/dft_subsystem.h"
#include "app/probes/part_separation.h"
#include "app/probes/probe_keepout.h"
#include "app/probes/probe_resize.h"
#include "boardlib/layers/layer.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/outline.h"
#include "tests/app/analysis/dft_analysis_fixture.h"

namespace qx::test {
namespace {

class PartHeightKeepouts : public DftAnalysisTest {
 protected:
  // A two-pin component, 0.4 by 0.2 inch, at (5, 5), 0.25 high, and a pad 0.015 above its body.
  void Build() {
    NewBoard();
    const size_t a = AddNet("A"), b = AddNet("B");
    part = board->Parts()->Add("U1", qsb::qviSides::qvTop, 5, 5, 0.4f, 0.2f);
    part->PinAdd1("1", 4.9f, 5, qsb::qviSides::qvTop, nets[a]->ID(), {}, {});
    part->PinAdd1("2", 5.1f, 5, qsb::qviSides::qvTop, nets[b]->ID(), {}, {});
    part->Resize(0.4f, 0.2f, 0);  // the body around the centre: 4.8 .. 5.2, 4.9 .. 5.1
    part->SetPackageHeight(0.25f);
    AddPad(1, a, 5, 5.115f, {});
    pad = top->FindPad(5, 5.115f);
  }
  int32_t Status() {
    int32_t partID = 0;
    bool singlePin = false;
    top->SetPadStatus(pad, 0);
    return gDFTPads()->CalcPadStatus(*top, pad, true, partID, singlePin);
  }
  float Keepout() const {
    return part->BodyOutline()->Tolerance(qsb::qviAxes::qvXAxis, qsb::qviToleranceType::qvTTProbeKeepout);
  }

  std::shared_ptr<qsb::Part> part;
  int32_t pad = 0;
};

TEST_F(PartHeightKeepouts, APartInAHeightBandKeepsPadsAndProbesAway) {
  Build();
  DftSubsystem dft;  // the DFT settings: the height table and the access pad rules
  dft.KeepoutTable().Rows() = {{0.2f, 0, 0.05f}, {0.5f, 0.2f, 0.01f}};
  gPartKeepoutsCurrent() = false;
  // The table is not in use: the pad is within the pad-to-part rule (0.02) of the bare body.
  EXPECT_EQ(Status(), 512);
  EXPECT_EQ(Keepout(), 0);
  EXPECT_TRUE(gPartKeepoutsCurrent());
  // Switched on, the keep-outs are stale: the part search applies the 0.25 high part's band
  // first, and the part's own keep-out (0.01) decides instead of the rule.
  dft.UseDefaultHeightKeepouts() = true;
  gPartKeepoutsCurrent() = false;
  EXPECT_EQ(Status(), 1);
  EXPECT_FLOAT_EQ(Keepout(), 0.01f);
  EXPECT_TRUE(gPartKeepoutsCurrent());
  EXPECT_FLOAT_EQ(PartKeepouts().MaxPackageTolerance, 0.01f);
  // A probe inside that keep-out breaks the part rule; the analysis takes the rule's own text.
  float distance = 0;
  std::shared_ptr<qsb::Part> found;
  std::string text;
  EXPECT_TRUE(gfDftCheckPartSeparation(board.get(), 5, 5.105f, 1, 1, distance, "Pad", found, text));
  EXPECT_EQ(found, part);
  EXPECT_EQ(text, gfFormatDistance(0.005f) + " From Part U1");
  // On a pad of the part that is no pin: inside the part.
  EXPECT_TRUE(gfDftCheckPartSeparation(board.get(), 5, 5.105f, 1, 1, distance, "U1 Mount", found, text));
  EXPECT_EQ(text, "Inside Part");
}

}  // namespace
}  // namespace qx::test
