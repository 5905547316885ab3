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

TEST_F(PartVersionsTest, VersionDevicesRecordTheBaseDeviceAndMatchTheWholeVersionName) {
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

// An entry belongs to the version whose name is all of its text before the bar: a name that
// only begins an entry's version neither reads nor changes it.
TEST_F(PartVersionsTest, AVersionNameThatBeginsAnEntrysVersionIsAnotherVersion) {
  Part part("U1");
  part.SetVersionDevice("V10", "PN-10");
  part.SetVersionDevice("Basement", "PN-B");
  struct Case {
    const char* version;
    const char* device;
  };
  for (const Case c : {Case{"V1", ""}, Case{"v10", "PN-10"}, Case{"V", ""}, Case{"BASE", ""},
                       Case{"basement", "PN-B"}}) {
    SCOPED_TRACE(c.version);
    EXPECT_EQ(part.VersionDevice(c.version), c.device);
  }
  part.SetVersionDevice("V1", "PN-1");  // a new entry beside V10's
  part.SetVersionDevice("Base", "PN-0");
  EXPECT_EQ(part.VersionDevice("V10"), "PN-10");
  EXPECT_EQ(part.VersionDevice("V1"), "PN-1");
  EXPECT_EQ(part.VersionDevice("Basement"), "PN-B");
  part.SetVersionDevice("V1", "");  // clears V1 alone
  EXPECT_EQ(part.VersionDevice("V10"), "PN-10");
  EXPECT_EQ(part.VersionDevice("V1"), "");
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
