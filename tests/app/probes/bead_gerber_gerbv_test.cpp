// The bead mask Gerber files of the sample video board with 20 beads, read back by gerbv: its
// RS-274X export of each file lists one flash per bead and panel copy at the bead, of the
// opening's size, plus the merged layer's own flashes; and gerbv's picture of each file agrees
// with the layer drawn by the renderer. Skipped without gerbv or the sample data.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/base/file_helpers.h"
#include "app/model/bead_edit.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/probes/bead_mask_print.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "cadreader/core/import_context.h"
#include "tests/app/model/probe_model_fixture.h"
#include "tests/common/gencad_import.h"
#include "tests/common/layer_copper_picture.h"
#include "tests/common/shared_data.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

struct GerbvFlash {
  double x = 0, y = 0, w = 0, h = 0;  // inches; w and h the aperture's (both the diameter of a circle)
};

// The flashes of a Gerber text in inches: apertures C, R and O, or a macro of one centre line
// (code 21) given with its values, chosen by "Dnn*" (or "G54Dnn*"); coordinates in the FS digits
// or with an explicit decimal point.
bool ReadGerberFlashes(const std::string& file, std::vector<GerbvFlash>& flashes) {
  std::ifstream in(file);
  if (!in) return false;
  std::map<int, std::pair<double, double>> apertures;
  std::map<std::string, std::pair<double, double>> macros;
  std::string macro;
  int current = -1, decimals = 6;
  double scale = 1;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("G04", 0) == 0) continue;
    if (line.rfind("%MOMM", 0) == 0) scale = 1 / 25.4;
    if (line.rfind("%FS", 0) == 0 && line.size() > 7) decimals = line[7] - '0';
    if (line.rfind("%AM", 0) == 0) macro = line.substr(3, line.find('*') - 3);
    if (line.rfind("21,1,", 0) == 0 && !macro.empty()) {
      double w = 0, h = 0;
      std::sscanf(line.c_str() + 5, "%lf,%lf", &w, &h);
      macros[macro] = {w, h};
    }
    if (line.rfind("%ADD", 0) == 0) {
      const int number = std::stoi(line.substr(4));
      const size_t comma = line.find(',');
      const size_t nameAt = line.find_first_not_of("0123456789", 4);
      const char kind = line[nameAt];
      double w = 0, h = 0;
      if (comma == std::string::npos) {
        const auto found = macros.find(line.substr(nameAt, line.find('*') - nameAt));
        if (found == macros.end()) return false;
        std::tie(w, h) = found->second;
      } else {
        std::sscanf(line.c_str() + comma + 1, "%lfX%lf", &w, &h);
      }
      if (kind == 'C') h = w;
      apertures[number] = {w * scale, h * scale};
      continue;
    }
    const size_t d = line.rfind("G54D", 0) == 0 ? 4 : line.rfind('D', 0) == 0 ? 1 : std::string::npos;
    if (d != std::string::npos && line.find("D0") != 0 && line.find("D03") == std::string::npos)
      current = std::stoi(line.substr(d));
    if (line.find("D03*") != std::string::npos) {
      const size_t xAt = line.find('X'), yAt = line.find('Y');
      if (xAt == std::string::npos || yAt == std::string::npos || !apertures.count(current)) return false;
      const auto value = [&](size_t at) {
        const std::string text = line.substr(at + 1, line.find_first_of("XYD", at + 1) - at - 1);
        const double unit = text.find('.') != std::string::npos ? 1.0 : std::pow(10.0, -decimals);
        return std::stod(text) * unit * scale;
      };
      flashes.push_back({value(xAt), value(yAt), apertures[current].first, apertures[current].second});
    }
  }
  return true;
}

// Has gerbv read the file and write it again (`gerbv -x rs274x`, always inches); its flashes.
bool GerbvFlashesOf(const std::string& file, const std::string& exported, std::vector<GerbvFlash>& flashes,
                    std::string& messages) {
  const std::string command = quorvex::test::GerbvPath() + " -x rs274x -o '" + exported + "' '" + file + "' 2>&1";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return false;
  char chunk[512];
  while (std::fgets(chunk, sizeof chunk, pipe)) messages += chunk;
  if (::pclose(pipe) != 0 || messages.find("CRITICAL") != std::string::npos) return false;
  return ReadGerberFlashes(exported, flashes);
}

class BeadGerberGerbv : public ProbeModelTest {};

TEST_F(BeadGerberGerbv, MaskLayersOfTheVideoBoardReadBackByGerbv) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  if (quorvex::test::GerbvPath().empty()) GTEST_SKIP() << "gerbv is not installed (scripts/setup.sh)";
  qdr::ResetImportContext();
  quorvex::test::TempFolder folder{"qx_bead_gerbv"};
  const auto video = quorvex::test::ImportSharedGenCad("video.cad", folder.Path());
  ASSERT_TRUE(video.read);
  product = video.product;
  board = video.Board();
  ASSERT_NE(board, nullptr);
  auto my = CurrentMyFixture().MyCBs()->Add(board->Key());
  my->InitializeCB(board, "Fixture");
  my->GetAllCBValues(true);
  clsBeadEdit edit;
  ASSERT_TRUE(edit.SetCB(board));
  ASSERT_NE(edit.TopTraceLayer, nullptr);
  ASSERT_NE(edit.BottomTraceLayer, nullptr);
  // 20 beads, 12 on top and 8 below, lying along X or along Y, inside the board.
  const float x0 = board->MinX() + 0.3f, y0 = board->MinY() + 0.3f;
  const int32_t net = board->Nets()->Item(1)->ID();
  struct Placed {
    int side;
    float x, y;
  };
  std::vector<Placed> placed;
  for (int b = 0; b < 20; ++b) {
    const int side = b < 12 ? 1 : 2;
    auto& layer = side == 1 ? edit.TopTraceLayer : edit.BottomTraceLayer;
    const float x = x0 + 0.1f * static_cast<float>(b % 10), y = y0 + 0.1f * static_cast<float>(b / 10);
    const bool alongY = b % 3 == 0;
    const int32_t i = layer->AddPad1(qsb::qviShapesTypes::qvSTOblong, x, y, alongY ? 0.006f : 0.02f,
                                     alongY ? 0.02f : 0.006f, 0, 0, net, qsb::qviAccessType::qvATPreferred,
                                     b % 2 ? "Bead, MSKB80" : "Bead, METB");
    layer->SetQVPadType(i, static_cast<qsb::qviPadType>(8));
    layer->SetPadName(i, "BD" + std::to_string(b + 1));
    placed.push_back({side, x, y});
  }
  ASSERT_TRUE(edit.SetCB(board));
  ASSERT_EQ(edit.BeadsCount(1), 12);
  ASSERT_EQ(edit.BeadsCount(2), 8);
  // The board's own openings, which the merged layers keep.
  edit.TopPasteLayer->AddPad1(qsb::qviShapesTypes::qvSTCircle, x0 + 2.2f, y0, 0.02f, 0.02f, 0, 0, 0,
                              qsb::qviAccessType::qvATAccessible, "Paste");
  edit.BottomSolderMaskLayer->AddPad1(qsb::qviShapesTypes::qvSTRectangle, x0 + 2.2f, y0 + 0.3f, 0.03f, 0.01f, 0, 0,
                                      0, qsb::qviAccessType::qvATAccessible, "Mask");
  edit.AddPanel(1.05f, 0, 0);
  edit.AddPanel(0, 0.25f, 0);
  edit.MakeMaskLayers(true, 0, true);

  // Print index: layer of BeadMaskLayers, side, the board's own pads merged into it.
  const struct {
    int print, layer, side, own;
  } layers[] = {{0, 2, 1, 0}, {1, 0, 1, 1}, {2, 3, 2, 1}, {3, 1, 2, 0}};
  // The absolute form (packing 1) is written in all the digits of its format under a leading-zero
  // statement, as RS-274X states numbers: gerbv reads every form.
  const struct {
    int units, packing;
    const char* name;
  } forms[] = {{0, 2, "inches"}, {1, 2, "mm"}, {1, 1, "mm_absolute"}};
  CommonDialog dialog;
  for (const auto& l : layers) {
    qsb::Layer& mask = *edit.BeadMaskLayers[static_cast<size_t>(l.layer)];
    // The layer holds the own pads and every bead at each of the three panel places.
    std::vector<GerbvFlash> expected;
    for (int32_t p = 1; p <= mask.PadsCount(); ++p)
      expected.push_back({mask.PadX(p), mask.PadY(p), mask.PadWidth(p), mask.PadHeight(p)});
    const int beads = l.side == 1 ? 12 : 8;
    ASSERT_EQ(static_cast<int>(expected.size()), l.own + 3 * beads) << l.print;
    for (const auto& bead : placed) {
      if (bead.side != l.side) continue;
      for (const auto& panel : edit.Panels) {
        int found = 0;
        for (const auto& e : expected)
          found += std::abs(e.x - (bead.x + panel.X)) < 1e-4 && std::abs(e.y - (bead.y + panel.Y)) < 1e-4;
        EXPECT_EQ(found, 1) << l.print << " at " << bead.x + panel.X << ", " << bead.y + panel.Y;
      }
    }
    for (const auto& form : forms) {
      const std::string file = (folder.Path() / (std::to_string(l.print) + form.name + ".gbr")).string();
      messages->QueueText(file);
      ASSERT_TRUE(edit.PrintMaskGerber(l.print, form.units, form.packing, dialog)) << file;
      std::vector<GerbvFlash> flashes;
      std::string said;
      ASSERT_TRUE(GerbvFlashesOf(file, file + ".rs274x", flashes, said)) << file << ": " << said;
      EXPECT_EQ(said, "") << file;
      // Every opening is one flash at its place (0.0001 in, the file's rounding included) of its size.
      EXPECT_EQ(flashes.size(), expected.size()) << file;
      std::vector<bool> used(flashes.size());
      for (const auto& e : expected) {
        bool matched = false;
        for (size_t f = 0; f < flashes.size() && !matched; ++f) {
          const GerbvFlash& g = flashes[f];
          const bool at = std::abs(g.x - e.x) <= 1.1e-4 && std::abs(g.y - e.y) <= 1.1e-4;
          const bool sized = (std::abs(g.w - e.w) <= 1.1e-4 && std::abs(g.h - e.h) <= 1.1e-4) ||
                             (std::abs(g.w - e.h) <= 1.1e-4 && std::abs(g.h - e.w) <= 1.1e-4);
          if (!used[f] && at && sized) used[f] = matched = true;
        }
        EXPECT_TRUE(matched) << file << ": no flash at " << e.x << ", " << e.y << " of " << e.w << " x " << e.h;
      }
      // gerbv's picture against the renderer's: every difference lies at an edge. The openings are
      // only 6 to 20 pixels across, so the renderer's one-pixel rounding at the ends of an oblong
      // is held to 10% of the copper rather than the 0.5% of larger artwork.
      const auto compared = quorvex::test::CompareLayerWithGerbv(*board, mask, file, folder.Path());
      ASSERT_TRUE(compared.drawn) << file;
      ASSERT_TRUE(compared.rendered) << file << ": " << compared.messages;
      EXPECT_EQ(compared.result.awayFromEdge, 0) << file;
      EXPECT_LE(compared.result.differing * 10, compared.result.copper)
          << file << ": " << compared.result.differing << " of " << compared.result.copper << " pixels differ";
    }
  }
  edit.RemoveBeadMaskLayers();
  qdr::ResetImportContext();
}

}  // namespace
}  // namespace qx::test
