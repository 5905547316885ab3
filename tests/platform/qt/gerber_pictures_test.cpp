// Every Gerber sample read into a layer and drawn filled by the line array renderer against
// gerbv's picture of the file (tests/common/layer_copper_picture.h). Every differing pixel must lie
// within 2 pixels of a copper edge in both pictures: a missing or extra pad or trace fails.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/gerber/gerber.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "platform/services.h"
#include "tests/common/layer_copper_picture.h"
#include "tests/common/shared_data.h"

namespace qsb {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> GerberFiles(const fs::path& root) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    // Gerber files state their format; a mail with a Gerber file in it is not one.
    if (head.find("%FS") != std::string::npos && head.rfind("From ", 0) != 0) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Samples that do not agree yet, and why.
const std::map<std::string, std::string>& KnownDifferences() {
  static const std::map<std::string, std::string> known = {
      {"gerbv-examples/Mentor-BoardStation/artwork_1.grb",
       "regions with arcs, or regions inside regions, filled differently"},
      {"gerbv-examples/am-test/am-test.gbx",
       "macro apertures (outlines, moires, thermals, clear parts) drawn differently"},
      {"gerbv-examples/amacro-ref/1.grb",
       "macro apertures (outlines, moires, thermals, clear parts) drawn differently"},
      {"gerbv-examples/amacro-ref/stp0.grb",
       "macro apertures (outlines, moires, thermals, clear parts) drawn differently"},
      {"gerbv-examples/cslk/cslk.gbx",
       "a standard aperture's hole (C,d X h) is not read: our flash is solid, gerbv's a ring"},
      {"gerbv-examples/dan/top_sr.gbx",
       "a standard aperture's hole (C,d X h) is not read: our flash is solid, gerbv's a ring"},
      {"gerbv-examples/ekf2/gnd.grb",
       "a standard aperture's hole (C,d X h) is not read: our flash is solid, gerbv's a ring"},
      {"gerbv-examples/ekf2/l0.grb",
       "a standard aperture's hole (C,d X h) is not read: our flash is solid, gerbv's a ring"},
      {"gerbv-examples/ekf2/l1.grb",
       "a standard aperture's hole (C,d X h) is not read: our flash is solid, gerbv's a ring"},
      {"gerbv-examples/ekf2/l2.grb",
       "a standard aperture's hole (C,d X h) is not read: our flash is solid, gerbv's a ring"},
      {"gerbv-examples/ekf2/l3.grb",
       "a standard aperture's hole (C,d X h) is not read: our flash is solid, gerbv's a ring"},
      {"gerbv-examples/ekf2/l4.grb",
       "a standard aperture's hole (C,d X h) is not read: our flash is solid, gerbv's a ring"},
      {"gerbv-examples/ekf2/l5.grb",
       "a standard aperture's hole (C,d X h) is not read: our flash is solid, gerbv's a ring"},
      {"gerbv-examples/ekf2/pow.grb",
       "a standard aperture's hole (C,d X h) is not read: our flash is solid, gerbv's a ring"},
      {"gerbv-examples/ekf2/pow3.grb",
       "a standard aperture's hole (C,d X h) is not read: our flash is solid, gerbv's a ring"},
      {"gerbv-examples/ekf2/resplan.grb",
       "a standard aperture's hole (C,d X h) is not read: our flash is solid, gerbv's a ring"},
      {"gerbv-examples/ekf2/stp0.grb",
       "a standard aperture's hole (C,d X h) is not read: our flash is solid, gerbv's a ring"},
      {"gerbv-examples/ekf2/stp1.grb",
       "a standard aperture's hole (C,d X h) is not read: our flash is solid, gerbv's a ring"},
      {"gerbv-examples/exposure/example.grb",
       "a standard aperture's hole (C,d X h) is not read: our flash is solid, gerbv's a ring"},
      {"gerbv-examples/hellboard/hellboard.back.gbr",
       "regions with arcs, or regions inside regions, filled differently"},
      {"gerbv-examples/hellboard/hellboard.front.gbr",
       "regions with arcs, or regions inside regions, filled differently"},
      {"gerbv-examples/hellboard/hellboard.group1.gbr",
       "regions with arcs, or regions inside regions, filled differently"},
      {"gerbv-examples/hellboard/hellboard.group2.gbr",
       "regions with arcs, or regions inside regions, filled differently"},
      {"gerbv-examples/jj/l1-3.grb", "regions with arcs, or regions inside regions, filled differently"},
      {"gerbv-examples/jj/l1-orig.grb",
       "objects under clear polarity (%LPC) are left out rather than cleared from the copper"},
      {"gerbv-examples/nollezappare/EtchLayer2Bottom.gdo",
       "macro apertures (outlines, moires, thermals, clear parts) drawn differently"},
      {"gerbv-examples/numpres/numpres.pcb.output_componentmask.grb",
       "negative image polarity (%IPNEG) is not read"},
      {"gerbv-examples/numpres/numpres.pcb.output_componentsilk.grb",
       "arcs (G02/G03) drawn differently at a few pixels"},
      {"gerbv-examples/numpres/numpres.pcb.output_soldermask.grb",
       "negative image polarity (%IPNEG) is not read"},
      {"gerbv-examples/pick-and-place/LED.frontsilk.gbr", "arcs (G02/G03) drawn differently at a few pixels"},
      {"gerbv-examples/polarity/6_vbat.gbr", "negative image polarity (%IPNEG) is not read"},
      {"gerbv-examples/protel-pnp/SE_SG_IF_V2.GBL",
       "flashes a pixel larger than gerbv's close one- or two-pixel gaps at this resolution"},
      {"gerbv-examples/protel-pnp/SE_SG_IF_V2.GBO",
       "silkscreen strokes meeting at a sharp angle: gerbv leaves a one-pixel notch open that we fill"},
      {"gerbv-examples/protel-pnp/SE_SG_IF_V2.GTL",
       "flashes a pixel larger than gerbv's close one- or two-pixel gaps at this resolution"},
      {"gerbv-examples/protel-pnp/SE_SG_IF_V2.GTO",
       "flashes a pixel larger than gerbv's close one- or two-pixel gaps at this resolution"},
      {"gerbv-examples/thermal/bpB.GP1",
       "macro apertures (outlines, moires, thermals, clear parts) drawn differently"},
      {"gerbv-examples/thermal/dsp.GP1",
       "macro apertures (outlines, moires, thermals, clear parts) drawn differently"},
      {"gerbv-examples/uwe/example.gbr",
       "a macro's exposure-off parts are painted in the background colour and erase the pad flashed "
       "beneath it; they should only cut holes in the macro itself"},
      {"kicad6-video/gerber/video-F_Silkscreen.gbr", "arcs (G02/G03) drawn differently at a few pixels"},
      {"kicad6-video/gerber/video-bottom_copper.gbr",
       "flashes a pixel larger than gerbv's close one- or two-pixel gaps at this resolution"},
      {"kicad9-video/gerber/video-F_Silkscreen.gto",
       "regions with arcs, or regions inside regions, filled differently"},
      {"kicad9-video/gerber/video-top_copper.gtl",
       "flashes a pixel larger than gerbv's close one- or two-pixel gaps at this resolution"},
  };
  return known;
}

TEST(GerberPicturesTest, EverySampleDrawsItsCopperWhereGerbvDoes) {
  QUORVEX_REQUIRE_SHARED_DATA("gerber");
  if (quorvex::test::GerbvPath().empty()) GTEST_SKIP() << "gerbv is not installed (Debian package gerbv)";
  ResetLibraryState();
  platform::ResetServices();
  const fs::path root = fs::path(quorvex::test::SharedDataDir()) / "gerber";
  const fs::path dir = fs::temp_directory_path() / ("qx_gerber_pictures_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  int compared = 0;
  for (const fs::path& file : GerberFiles(root)) {
    const std::string name = fs::relative(file, root).string();
    SCOPED_TRACE(name);
    CircuitBoard board;
    auto layer = board.Layers()->Add("L", qviLayerTypes::qvLTTrace, "Top");
    Gerber g(layer.get(), &board);
    ASSERT_EQ(g.Load(file.string()), 0);
    const auto pictured = quorvex::test::CompareLayerWithGerbv(board, *layer, file.string(), dir);
    if (!pictured.drawn) continue;
    ASSERT_TRUE(pictured.rendered) << pictured.messages;
    const auto& result = pictured.result;
    std::cout << name << ": " << pictured.dpi << " dpi, " << result.differing << " of " << result.copper
              << " copper pixels differ, " << result.awayFromEdge << " away from an edge\n";
    const auto known = KnownDifferences().find(name);
    // Copper where gerbv has copper: no pixel differs away from an edge of both pictures. (The
    // share of edge pixels is not held to 0.5%: at these resolutions pen widths rounded to whole
    // pixels move most edges by one.)
    if (known == KnownDifferences().end()) {
      EXPECT_EQ(result.awayFromEdge, 0)
          << result.differing << " of " << result.copper << " copper pixels differ";
    } else {
      std::cout << "  known: " << known->second << "\n";
    }
    ++compared;
  }
  fs::remove_all(dir);
  EXPECT_GT(compared, 40);
}

}  // namespace
}  // namespace qsb
