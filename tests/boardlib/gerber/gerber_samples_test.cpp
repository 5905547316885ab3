// Gerber files written by other programs: the scan finds their stated format, they load without
// error, and what the writer makes of them gerbv draws as it draws the originals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <regex>
#include <tuple>
#include <vector>

#include "tests/boardlib/gerber/gerber_fixture.h"
#include "tests/common/gerbv_picture.h"
#include "tests/common/shared_data.h"

namespace qsb {
namespace {

using GerberSamplesTest = test::GerberFixture;

std::filesystem::path SampleDir() { return std::filesystem::path(quorvex::test::SharedDataDir()) / "gerber"; }

// Gerber files state their format; drill files, job files and the rest of the folders do not.
std::vector<std::filesystem::path> GerberFiles() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(SampleDir())) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    if (head.find("%FS") != std::string::npos) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST_F(GerberSamplesTest, EverySampleScansToItsStatedFormatAndLoads) {
  QUORVEX_REQUIRE_SHARED_DATA("gerber");
  const auto files = GerberFiles();
  ASSERT_GT(files.size(), 50u);
  const std::regex statement("%FS([LTD]?)[AI]?(?:N[0-9])?X([0-9])([0-9])Y");
  for (const auto& path : files) {
    SCOPED_TRACE(path.string());
    const std::string text = Contents(path.string());
    std::smatch m;
    ASSERT_TRUE(std::regex_search(text, m, statement));
    Fresh();
    Gerber g(layer.get(), owned.get());
    EXPECT_TRUE(g.ScanFile(path.string()));
    const qviPackingStyle want = m[1] == "L"   ? qviPackingStyle::qvPSSuppressLeadingZeros
                                 : m[1] == "D" ? qviPackingStyle::qvPSAbsolute
                                               : qviPackingStyle::qvPSSuppressTrailingZeros;
    EXPECT_EQ(g.Format().PackingStyle(), want);
    EXPECT_EQ(g.Format().FormatString(), m[2].str() + m[3].str());
    EXPECT_EQ(g.Load(path.string()), 0);
    EXPECT_TRUE(layer->Loaded() || layer->PadCount() == 0);
    for (const auto& message : g.pfLoadMessages())
      std::cout << path.filename().string() << ": " << message << "\n";
  }
}

// The macro and aperture names a saved Gerber text defines, in order ("AM BOX", "AD 10 BOX").
std::vector<std::string> DefinedNames(const std::string& text) {
  static const std::regex definition("%(AM)([^*]*)\\*|%AD(D[0-9]+)([A-Za-z_.$][^,*]*)");
  std::vector<std::string> names;
  for (std::sregex_iterator it(text.begin(), text.end(), definition), end; it != end; ++it)
    names.push_back((*it)[1].matched ? "AM " + (*it)[2].str()
                                     : "AD " + (*it)[3].str() + " " + (*it)[4].str());
  return names;
}

// Every sample with macro apertures, read and saved, read again and saved again: both saves
// define the same macros under the same names (a macro keeps the name it was read with), in
// fixed digits only.
TEST_F(GerberSamplesTest, EverySampleWithMacrosKeepsItsMacroNamesFromSaveToSave) {
  QUORVEX_REQUIRE_SHARED_DATA("gerber");
  // The save of a file read into a fresh board, as `name` in the scratch folder.
  auto saveOf = [&](const std::string& from, const char* name) {
    Fresh();
    Gerber g(layer.get(), owned.get());
    EXPECT_EQ(g.Load(from), 0);
    const std::string to = (dir / name).string();
    EXPECT_TRUE(g.Save(to));
    return Contents(to);
  };
  int32_t withMacros = 0;
  for (const auto& path : GerberFiles()) {
    const std::string original = Contents(path.string());
    if (original.find("%AM") == std::string::npos) continue;
    ++withMacros;
    SCOPED_TRACE(path.string());
    const std::string first = saveOf(path.string(), "first.gbr");
    EXPECT_EQ(test::NonFixedGerberLine(first), "");
    const std::string second = saveOf((dir / "first.gbr").string(), "second.gbr");
    EXPECT_EQ(test::NonFixedGerberLine(second), "");
    EXPECT_EQ(DefinedNames(second), DefinedNames(first));
  }
  EXPECT_GT(withMacros, 10);
}

// The copper of the KiCad 9 sample, written by us: gerbv's picture of it is the picture of the
// original, and gerbv has nothing to say about our file.
TEST_F(GerberSamplesTest, GerbvDrawsWrittenLayersAsTheOriginals) {
  QUORVEX_REQUIRE_SHARED_DATA("gerber/kicad9-video/gerber");
  if (quorvex::test::GerbvPath().empty()) GTEST_SKIP() << "gerbv is not installed (Debian package gerbv)";
  for (const char* name : {"video-top_copper.gtl", "video-B_Cu.gbl", "video-F_Mask.gts"}) {
    SCOPED_TRACE(name);
    const std::string original = (SampleDir() / "kicad9-video/gerber" / name).string();
    Fresh();
    Gerber g(layer.get(), owned.get());
    ASSERT_EQ(g.Load(original), 0);
    layer->psUpdateLayerExtents();
    const std::string ours = (dir / "ours.gbr").string();
    g.Format().SetPackingStyle(qviPackingStyle::qvPSSuppressLeadingZeros);
    g.Format().SetFormatString("46");
    g.Format().SetUnits(qviUnits::qvMilliMeters);
    ASSERT_TRUE(g.Save(ours));
    const double x = layer->MinX() - 0.05, y = layer->MinY() - 0.05;
    const double w = layer->MaxX() - layer->MinX() + 0.1, h = layer->MaxY() - layer->MinY() + 0.1;
    ASSERT_GT(w, 0.1);
    std::string theirMessages, ourMessages;
    const std::string a = (dir / "a.png").string(), b = (dir / "b.png").string();
    ASSERT_TRUE(quorvex::test::RenderWithGerbv(original, x, y, w, h, 1000, a, theirMessages))
        << theirMessages;
    ASSERT_TRUE(quorvex::test::RenderWithGerbv(ours, x, y, w, h, 1000, b, ourMessages)) << ourMessages;
    EXPECT_EQ(ourMessages.find("arning"), std::string::npos) << ourMessages;
    EXPECT_EQ(ourMessages.find("rror"), std::string::npos) << ourMessages;
    quorvex::test::CopperPicture pa, pb;
    ASSERT_TRUE(quorvex::test::LoadCopperPicture(a, pa));
    ASSERT_TRUE(quorvex::test::LoadCopperPicture(b, pb));
    const auto result = quorvex::test::ComparePictures(pa, pb);
    EXPECT_GT(result.copper, 10000);
    EXPECT_TRUE(result.Agrees()) << result.differing << " of " << result.copper << " copper pixels differ, "
                                 << result.awayFromEdge << " away from an edge";
  }
}

// Every layer of the KiCad 9 sample, written in each of the four formats (2.4 inch and 4.6 mm,
// leading and trailing zeros suppressed; the layers take them in turn): gerbv draws the written
// file as the original, and has nothing to say about it. Pictures of at most 4 million pixels.
TEST_F(GerberSamplesTest, GerbvDrawsEveryKiCadLayerWrittenInEachFormatAsTheOriginal) {
  QUORVEX_REQUIRE_SHARED_DATA("gerber/kicad9-video/gerber");
  if (quorvex::test::GerbvPath().empty()) GTEST_SKIP() << "gerbv is not installed (Debian package gerbv)";
  const std::tuple<qviPackingStyle, const char*, qviUnits> formats[] = {
      {qviPackingStyle::qvPSSuppressLeadingZeros, "24", qviUnits::qvInches},
      {qviPackingStyle::qvPSSuppressTrailingZeros, "24", qviUnits::qvInches},
      {qviPackingStyle::qvPSSuppressLeadingZeros, "46", qviUnits::qvMilliMeters},
      {qviPackingStyle::qvPSSuppressTrailingZeros, "46", qviUnits::qvMilliMeters}};
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(SampleDir() / "kicad9-video/gerber"))
    if (entry.path().extension() != ".gbrjob") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  int pictured = 0;
  for (size_t n = 0; n < files.size(); ++n) {
    const auto& [style, digits, units] = formats[n % 4];
    SCOPED_TRACE(files[n].filename().string() + " " + digits +
                 (style == qviPackingStyle::qvPSSuppressLeadingZeros ? " L" : " T"));
    Fresh();
    Gerber g(layer.get(), owned.get());
    ASSERT_EQ(g.Load(files[n].string()), 0);
    layer->psUpdateLayerExtents();
    const double x = layer->MinX() - 0.05, y = layer->MinY() - 0.05;
    const double w = layer->MaxX() - layer->MinX() + 0.1, h = layer->MaxY() - layer->MinY() + 0.1;
    if (!(w > 0.1 && h > 0.1)) continue;  // an empty layer
    const int dpi = static_cast<int>(std::min(1000.0, std::floor(std::sqrt(4e6 / (w * h)))));
    g.Format().SetPackingStyle(style);
    g.Format().SetFormatString(digits);
    g.Format().SetUnits(units);
    const std::string ours = (dir / "ours.gbr").string();
    ASSERT_TRUE(g.Save(ours));
    std::string theirMessages, ourMessages;
    const std::string a = (dir / "a.png").string(), b = (dir / "b.png").string();
    ASSERT_TRUE(quorvex::test::RenderWithGerbv(files[n].string(), x, y, w, h, dpi, a, theirMessages))
        << theirMessages;
    ASSERT_TRUE(quorvex::test::RenderWithGerbv(ours, x, y, w, h, dpi, b, ourMessages)) << ourMessages;
    EXPECT_EQ(ourMessages, "");
    quorvex::test::CopperPicture pa, pb;
    ASSERT_TRUE(quorvex::test::LoadCopperPicture(a, pa));
    ASSERT_TRUE(quorvex::test::LoadCopperPicture(b, pb));
    const auto result = quorvex::test::ComparePictures(pa, pb);
    std::cout << files[n].filename().string() << ": " << dpi << " dpi, " << result.differing << " of "
              << result.copper << " copper pixels differ, " << result.awayFromEdge << " away from an edge\n";
    EXPECT_GT(result.copper, 0);
    // The millimetre formats carry the original's digits; 2.4 inch rounds sizes and points to a
    // ten-thousandth of an inch, which moves the edges of the thinnest lines by a pixel.
    if (units == qviUnits::qvMilliMeters) {
      EXPECT_TRUE(result.Agrees()) << result.differing << " of " << result.copper << " copper pixels differ, "
                                   << result.awayFromEdge << " away from an edge";
    } else {
      EXPECT_EQ(result.awayFromEdge, 0)
          << result.differing << " of " << result.copper << " copper pixels differ";
    }
    ++pictured;
  }
  EXPECT_GT(pictured, 15);
}

// The comparison itself: a missing pad fails, an edge a pixel off passes.
TEST(GerbvPictureTest, MissingCopperFailsAndEdgeNoisePasses) {
  quorvex::test::CopperPicture a;
  a.Width = a.Height = 100;
  a.Copper.assign(100 * 100, 0);
  for (int y = 20; y < 80; ++y)
    for (int x = 20; x < 80; ++x) a.Copper[static_cast<size_t>(y) * 100 + x] = 1;
  for (int y = 5; y < 9; ++y)
    for (int x = 5; x < 9; ++x) a.Copper[static_cast<size_t>(y) * 100 + x] = 1;
  auto noisy = a;
  for (int y = 20; y < 80; y += 7) noisy.Copper[static_cast<size_t>(y) * 100 + 80] = 1;
  EXPECT_TRUE(quorvex::test::ComparePictures(a, noisy).Agrees());
  auto missing = a;
  for (int y = 5; y < 9; ++y)
    for (int x = 5; x < 9; ++x) missing.Copper[static_cast<size_t>(y) * 100 + x] = 0;
  EXPECT_FALSE(quorvex::test::ComparePictures(a, missing).Agrees());
}

}  // namespace
}  // namespace qsb
