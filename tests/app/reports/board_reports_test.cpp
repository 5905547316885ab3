// The board reports of the reports window: parts reports against golden files written from the
// report formats, and over video.cad.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/reports/reports_fixture.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

using BoardReportsTest = ReportsTest;

// Reads video.cad into a product of the session's model; its only board.
std::shared_ptr<qsb::CircuitBoard> BrtReadVideo(const std::filesystem::path& folder) {
  auto video = CurrentSession().System().Products().Add("VIDEO");
  if (!qdr::test::RunGenCADImportOfCopy(std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad",
                                        folder, video))
    return nullptr;
  return video->CircuitBoards().Item(1);
}

std::string BrtVideoBoardKey(const qsb::CircuitBoard& b) {
  return b.Container()->Key() + "CBReport|" + b.Key() + "|";
}

TEST_F(BoardReportsTest, PartsReportsMatchTheirGoldenFiles) {
  LoadForm();
  EXPECT_EQ(Run(BoardKey() + "Parts|PartsDescriptions|"), GoldenLines("parts_descriptions.txt"));
  EXPECT_EQ(Run(BoardKey() + "Parts|PartsLocations|"), GoldenLines("parts_locations.txt"));
  EXPECT_EQ(form.currentReportNode, BoardKey() + "Parts|PartsLocations|");
  // Without the header only the part lines, and no status title.
  form.includeTitle = false;
  EXPECT_EQ(Run(BoardKey() + "Parts|PartsLocations|").size(), 3u);
  EXPECT_EQ(form.page.statusReport, "");
  // The location report follows the origin in the centre only.
  form.includeTitle = true;
  form.page.psSetOriginEntry(1, "Datum (1, 1)", 1.0f, 1.0f);
  form.page.originIndex = 1;
  const auto shifted = Run(BoardKey() + "Parts|PartsLocations|");
  EXPECT_EQ(shifted.back().substr(0, 4), "  U2");
  EXPECT_NE(shifted.back().find("-.5            -.25           .2             .3"), std::string::npos);
}

TEST_F(BoardReportsTest, VideoPartsReport) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  auto video = BrtReadVideo(dir);
  ASSERT_NE(video, nullptr);
  LoadForm();
  const auto lines = Run(BrtVideoBoardKey(*video) + "Parts|PartsDescriptions|");
  const auto records = std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.empty() || l[0] != '!'; });
  // One line per part (less the empty line before the header).
  EXPECT_EQ(records - 1, 189);
  EXPECT_EQ(video->Parts()->Count(), 189);
}

}  // namespace
}  // namespace qx::test
