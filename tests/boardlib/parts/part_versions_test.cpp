// A part's version marks, version devices and switched-off tests.
#include <gtest/gtest.h>

#include "boardlib/devices/devices.h"
#include "boardlib/parts/part.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

using PartVersionsTest = test::LibraryTest;

TEST_F(PartVersionsTest, NotInstalledMarksCompareWithoutCaseAndBaseLivesInElementZero) {
  Part part("R1");
  EXPECT_FALSE(part.NotInstalled("BASE"));
  part.SetNotInstalled("Lite", true);
  part.SetNotInstalled("LITE", true);  // already marked
  part.SetNotInstalled("Pro", true);
  part.SetNotInstalled("BASE", true);
  EXPECT_EQ(part.pfNotInstalledVersions(), (std::vector<std::string>{"BASE", "Lite", "Pro"}));
  EXPECT_TRUE(part.NotInstalled("lite"));
  EXPECT_TRUE(part.NotInstalled("base"));
  EXPECT_FALSE(part.NotInstalled("Li"));
  part.SetNotInstalled("LITE", false);
  part.SetNotInstalled("Pro", false);
  part.SetNotInstalled("Base", false);
  EXPECT_EQ(part.pfNotInstalledVersions(), std::vector<std::string>{""});
  part.psRenameVersion("lite", "LITE");  // nothing to rename
  EXPECT_EQ(part.pfNotInstalledVersions(), std::vector<std::string>{""});
}

TEST_F(PartVersionsTest, VersionDevicesRecordTheBaseDeviceAndMatchByBeginning) {
  Part part("U1");
  part.SetDevice(std::make_shared<Device>("74HC00"));
  EXPECT_EQ(part.VersionDevice("BASE"), "74HC00");  // no entry: the part's own device
  part.SetVersionDevice("Lite", "74LS00");
  EXPECT_EQ(part.pfVersionDevices(), (std::vector<std::string>{"BASE|74HC00", "", "Lite|74LS00"}));
  EXPECT_EQ(part.VersionDevice("LITE"), "74LS00");
  EXPECT_EQ(part.VersionDevice("BASE"), "74HC00");
  part.SetVersionDevice("Lite", "74F00");  // replaces the entry
  part.psRenameVersion("Lite", "LITE");
  EXPECT_EQ(part.pfVersionDevices()[2], "LITE|74F00");
  part.SetVersionDevice("lite", "");
  EXPECT_EQ(part.VersionDevice("Lite"), "");
  part.SetVersionDevice("", "X");  // no version: nothing
  EXPECT_EQ(part.pfVersionDevices().size(), 3u);
}

TEST_F(PartVersionsTest, DisabledTestsAreSwitchedOffAndBackOn) {
  Part part("R1");
  part.SetDisableTest(qviPartTestType::qvPTTInCircuit, "1", "ann", true);
  part.SetDisableTest(qviPartTestType::qvPTTInCircuit, "1", "ann", true);
  EXPECT_EQ(part.pfDisabledTests(), (std::vector<std::string>{"", "1|1|ann"}));
  EXPECT_TRUE(part.DisableTest(qviPartTestType::qvPTTInCircuit, "1", "ann"));
  EXPECT_FALSE(part.DisableTest(qviPartTestType::qvPTTInCircuit, "1", "Ann"));
  part.SetDisableTest(qviPartTestType::qvPTTInCircuit, "1", "ann", false);
  EXPECT_FALSE(part.DisableTest(qviPartTestType::qvPTTInCircuit, "1", "ann"));
  EXPECT_EQ(part.pfDisabledTests().size(), 2u);  // the entry stays, emptied
}

}  // namespace
}  // namespace qsb
