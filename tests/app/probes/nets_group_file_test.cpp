// Nets group files: the golden file read into a series and written back byte for byte, every read
// appending a group with a key of its own, foreign and damaged files refused, failed saves kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "app/probes/nets_group.h"
#include "app/probes/nets_group_file.h"
#include "app/probes/place_probes.h"
#include "app/probes/probe_series.h"
#include "tests/app/probes/limit_group.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

std::string NetsGroupFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class NetsGroupFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    gsFillProbeTypeTable(Program().tables.probeTypes);
  }
  void TearDown() override { ResetProgramState(); }
  std::string Golden() const { return std::string(QUORVEX_TEST_DATA) + "/app/nets_group.ppg"; }
  quorvex::test::TempFolder folder{"nets_group_file"};
};

TEST_F(NetsGroupFile, GoldenFileReadIntoTheSeriesAndWrittenBackByteForByte) {
  clsProbeSeries series;
  auto first = series.Groups().Add();
  first->SetProbeSeries(&series);
  std::string error;
  auto group = gfReadNetsGroupFile(series, Golden(), error);
  ASSERT_NE(group, nullptr) << error;
  ASSERT_EQ(series.Groups().Count(), 2);
  EXPECT_EQ(series.Groups().Item(2), group);
  EXPECT_EQ(group->ProbeSeries(), &series);
  EXPECT_NE(group->Key, first->Key);
  EXPECT_EQ(group->PlaceOnNets(), 2);
  EXPECT_EQ(group->Net(), "VCC*");
  EXPECT_EQ(group->PlaceOnCircuit(), "power");
  ASSERT_EQ(group->PlaceProbes().Count(), 2);
  EXPECT_EQ(group->PlaceProbes().Item(1)->StepType, 0);
  EXPECT_EQ(group->PlaceProbes().Item(2)->StepType, 1);

  const auto path = (folder.Path() / "saved.ppg").string();
  ASSERT_TRUE(gfWriteNetsGroupFile(*group, path, error)) << error;
  EXPECT_EQ(NetsGroupFileBytes(path), NetsGroupFileBytes(Golden()));
  // The saved file read again gives a third group of its own key, written the same.
  auto again = gfReadNetsGroupFile(series, path, error);
  ASSERT_NE(again, nullptr) << error;
  EXPECT_EQ(series.Groups().Count(), 3);
  EXPECT_NE(again->Key, group->Key);
  const auto second = (folder.Path() / "second.ppg").string();
  ASSERT_TRUE(gfWriteNetsGroupFile(*again, second, error)) << error;
  EXPECT_EQ(NetsGroupFileBytes(second), NetsGroupFileBytes(Golden()));
}

// A group and its steps with every field at the top, then at the bottom, of its type: written,
// read, written again, the same bytes; read again, the same group.
TEST_F(NetsGroupFile, FieldsAtTheirLimitsReadBackAsTheyWereWritten) {
  for (bool highest : {true, false}) {
    clsProbeSeries series;
    auto group = series.Groups().Add();
    group->SetProbeSeries(&series);
    FillGroupAtLimits(group, highest);
    std::string error;
    const auto path = (folder.Path() / "limits.ppg").string();
    ASSERT_TRUE(gfWriteNetsGroupFile(*group, path, error)) << error;
    auto back = gfReadNetsGroupFile(series, path, error);
    ASSERT_NE(back, nullptr) << error;
    const auto again = (folder.Path() / "again.ppg").string();
    ASSERT_TRUE(gfWriteNetsGroupFile(*back, again, error)) << error;
    EXPECT_EQ(NetsGroupFileBytes(again), NetsGroupFileBytes(path)) << highest;
    auto third = gfReadNetsGroupFile(series, again, error);
    ASSERT_NE(third, nullptr) << error;
    ASSERT_EQ(third->PlaceProbes().Count(), 3);
    EXPECT_EQ(third->ProbesPerNet(1), back->ProbesPerNet(1));
    EXPECT_EQ(third->PlaceProbes().Item(1)->PadWidth(0), back->PlaceProbes().Item(1)->PadWidth(0));
    EXPECT_EQ(third->PlaceProbes().Item(3)->StartAt(), highest ? 2147483647 : -2147483647 - 1);
  }
}

TEST_F(NetsGroupFile, ForeignOrEmptyFilesAddNothing) {
  struct Case {
    const char* name;
    const char* text;
    const char* message;  // after the full path
  };
  const Case cases[] = {
      {"plain.ppg", "<Groups>\r\n  <Group>\r\n  </Group>\r\n</Groups>\r\n",
       " is not a Quorvex Ruvavudez File!"},
      {"nogroup.ppg", "<TarnwickTemplate>\r\n  <Groups>\r\n  </Groups>\r\n</TarnwickTemplate>\r\n",
       " holds no nets group."},
  };
  clsProbeSeries series;
  for (const Case& c : cases) {
    const auto path = (folder.Path() / c.name).string();
    std::ofstream(path, std::ios::binary) << c.text;
    std::string error;
    EXPECT_EQ(gfReadNetsGroupFile(series, path, error), nullptr) << c.name;
    EXPECT_EQ(error, path + c.message);
  }
  EXPECT_EQ(series.Groups().Count(), 0);
}

TEST_F(NetsGroupFile, AFailedSaveKeepsTheOldFileAndSaysWhy) {
  clsProbeSeries series;
  std::string error;
  auto group = gfReadNetsGroupFile(series, Golden(), error);
  ASSERT_NE(group, nullptr) << error;
  // A folder standing where the file should go cannot be replaced.
  const auto target = folder.Path() / "taken.ppg";
  std::filesystem::create_directory(target);
  std::ofstream(target / "kept.txt") << "kept";
  EXPECT_FALSE(gfWriteNetsGroupFile(*group, target.string(), error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(NetsGroupFileBytes(target / "kept.txt"), "kept");
  // A missing folder makes no file.
  error.clear();
  const auto missing = folder.Path() / "none" / "g.ppg";
  EXPECT_FALSE(gfWriteNetsGroupFile(*group, missing.string(), error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
}  // namespace qx::test
