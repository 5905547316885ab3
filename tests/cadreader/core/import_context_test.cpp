/*
 * Checks the state that CAD imports share: the error and warning lists, the current objects and
 * settings, and the table of format readers. Tests write through the free logging functions or
 * straight into the context, then read back by index. The exact counts hold only if each test
 * starts with empty lists.
 */
#include "cadreader/core/import_context.h"

#include <string>
#include <vector>

#include "boardlib/devices/devices.h"
#include "cadreader/core/import_log.h"
#include "tests/cadreader/reader_fixture.h"

namespace qdr::test {
namespace {

using ImportContextTest = ReaderTest;

TEST_F(ImportContextTest, LogErrorAppendsEveryCallAndTakesTheIndexedLine) {
  const std::vector<std::string> lines = {"zero", "one"};
  // The same entry logged twice counts twice; duplicates are not merged.
  gsDRLogError("Syntax Error", "Pads", lines, 1);
  gsDRLogError("Syntax Error", "Pads", lines, 1);
  // Index 2 is one past the two lines. The entry is still logged, with an empty line text.
  gsDRLogError("Bad", "S", lines, 2);   // past the lines
  gsDRLogError("Bad", "S", lines, -1);  // before them
  ASSERT_EQ(pfErrorCount(), 4);
  EXPECT_EQ(pfErrorLine(0), "one");
  EXPECT_EQ(pfErrorLine(1), "one");
  EXPECT_EQ(pfErrorLine(2), "");
  EXPECT_EQ(pfErrorLine(3), "");
  EXPECT_EQ(pfErrorName(4), "");  // at the count
  EXPECT_EQ(pfErrorSection(-1), "");
}

TEST_F(ImportContextTest, ManyEntriesKeepTheirOrderAndInitEmptiesBothLists) {
  // The two lists get different lengths, 250 and 120, so an entry landing in the wrong one would
  // show in the counts.
  for (int i = 0; i < 250; ++i) gsDRLogWarning("W", "S", std::to_string(i));
  for (int i = 0; i < 120; ++i) gsDRLogErrorText("E", "", std::to_string(i));
  EXPECT_EQ(pfWarningsCount(), 250);
  EXPECT_EQ(pfWarningsLine(249), "249");
  EXPECT_EQ(pfErrorLine(119), "119");
  gsDRInitErrors();
  EXPECT_EQ(pfErrorCount(), 0);
  EXPECT_EQ(pfWarningsCount(), 0);
  EXPECT_EQ(pfWarningsLine(0), "");
}

TEST_F(ImportContextTest, ClearAllObjectVariablesKeepsSettingsAndLists) {
  DRImportContext& c = ImportContext();
  c.gsvTesterKey = "K|";
  c.glvNoConnectCount = 3;
  gsDRLogErrorText("E", "", "");
  c.gDevice = std::make_shared<qsb::Device>();
  // Drops the current device but leaves settings, counters and logged errors, so it can't stand in
  // for a full reset.
  gsDRClearAllObjectVariables();
  EXPECT_EQ(c.gDevice, nullptr);
  EXPECT_EQ(c.gsvTesterKey, "K|");
  EXPECT_EQ(c.glvNoConnectCount, 3);
  EXPECT_EQ(pfErrorCount(), 1);
}

TEST_F(ImportContextTest, ResetPutsBackAFreshContextWithEveryFormatListed) {
  DRImportContext& c = ImportContext();
  int fakeCalls = 0;
  // The entry holds a reference to a local counter, so it must not outlive this test.
  c.formats.Set("Integra", [&fakeCalls](FormatCall&) { return ++fakeCalls > 0; });
  c.gsvTesterKey = "K|";
  ResetImportContext();
  // The context is fetched again so that the check does not depend on the reset keeping the object
  // behind c.
  EXPECT_EQ(ImportContext().gsvTesterKey, "");
  // The fake entry is gone: the fresh table holds the library's own reader.
  if (FormatEntry entry = ImportContext().formats.Entry("Integra")) {
    FormatCall call;
    entry(call);
  }
  EXPECT_EQ(fakeCalls, 0);
  // Being listed is asked of every key, being available only of gcad.
  EXPECT_TRUE(ImportContext().formats.Available("gcad"));
  for (const char* key :
       {"mneu", "gcad", "ca", "fab", "228X", "ipc356a", "PadsPerform", "PadsPPCB", "PCAD", "ACCEL", "Integra",
        "ODB", "Cadif", "CSWireRun", "3070Fixture", "GenRadTOP", "GenRadBOT", "PDL"})
    EXPECT_TRUE(ImportContext().formats.Listed(key)) << key;
}

}  // namespace
}  // namespace qdr::test
