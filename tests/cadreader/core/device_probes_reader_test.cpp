#include <string>

#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/device_reader.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/probes_reader.h"
#include "tests/cadreader/reader_fixture.h"

namespace qdr::test {
namespace {

class SmallReadersTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    root = std::make_unique<QuorvexDataReader>();
  }
  void TearDown() override {
    root.reset();
    ReaderTest::TearDown();
  }
  std::unique_ptr<QuorvexDataReader> root;
};

TEST_F(SmallReadersTest, DeviceRunNeedsADeviceAndLeavesTheListsAlone) {
  int calls = 0;
  FormatCall seen;
  ImportContext().formats.Set("PDL", [&](FormatCall& call) {
    ++calls;
    seen = call;
    return true;
  });
  auto pdl = root->DeviceReaders().Item("PDL");
  pdl->SetFilePath(1, "C:\\lib\\R100.pdl");
  gsDRLogErrorText("earlier", "", "");
  EXPECT_FALSE(pdl->Run());
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(ImportContext().glvErrorCount, 1);

  auto unnamed = std::make_shared<qsb::Device>();
  auto named = std::make_shared<qsb::Device>("KEEP");
  root->SetProduct(std::make_shared<qsb::Product>());
  root->SetDevice(unnamed);
  EXPECT_TRUE(pdl->Run());
  EXPECT_EQ(unnamed->PartName(), "R100");
  EXPECT_EQ(seen.filePath, "C:\\lib\\R100.pdl");
  EXPECT_EQ(seen.device, unnamed);
  // The entry gets the device's circuit: one of the part name when the device had none.
  ASSERT_TRUE(unnamed->Circuit());
  EXPECT_EQ(seen.circuit, unnamed->Circuit());
  EXPECT_EQ(ImportContext().gProduct, nullptr);  // references released after the run
  EXPECT_EQ(ImportContext().glvErrorCount, 1);

  auto own = named->CircuitRef("OWN");
  root->SetDevice(named);
  EXPECT_TRUE(pdl->Run());
  EXPECT_EQ(named->PartName(), "KEEP");
  EXPECT_EQ(seen.circuit, own);  // a device's own circuit is the one filled
}

TEST_F(SmallReadersTest, DeviceRunWithoutReaderFails) {
  ImportContext().formats.Set("PDL", FormatEntry());  // the format's reader taken away
  auto pdl = root->DeviceReaders().Item("PDL");
  pdl->SetFilePath(1, "x.pdl");
  root->SetDevice(std::make_shared<qsb::Device>());
  EXPECT_FALSE(pdl->Run());
  ASSERT_EQ(prompts->Shown().size(), 1u);
  EXPECT_NE(prompts->Last().text.find("PDL"), std::string::npos);
}

TEST_F(SmallReadersTest, FixtureProbeRunSetsTheTesterKeyAndTheCurrentBoard) {
  auto product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("B1");
  auto set = board->Fixtures()->Add("MFK|", "MFK|");
  root->SetTesterKey("OTHER|");
  std::shared_ptr<qsb::CircuitBoard> current;
  std::string line;
  ImportContext().formats.Set("3070Fixture", [&](FormatCall& call) {
    current = ImportContext().gCircuitBoard;
    EXPECT_EQ(call.fixture, set);
    EXPECT_NE(call.fileNumber, 0);
    ImportContext().gFileReader->GetLine(line);
    return true;
  });
  auto probes = root->ProbesReaders().Item("3070Fixture");
  probes->SetFixture(set);
  probes->SetFilePath(1, Write("fixture", "FIXTURE\n"));
  gsDRLogErrorText("earlier", "", "");
  EXPECT_TRUE(probes->Run());
  EXPECT_EQ(current, board);
  EXPECT_EQ(line, "FIXTURE");
  EXPECT_EQ(root->TesterKey(), "KZ3070|");
  EXPECT_EQ(probes->ErrorCount(), 0);  // the run cleared the lists
  EXPECT_EQ(ImportContext().gCircuitBoard, nullptr);
}

TEST_F(SmallReadersTest, ProbeRunWithEmptyPathReadsNothing) {
  int calls = 0;
  ImportContext().formats.Set("CSWireRun", [&](FormatCall&) { return ++calls > 0; });
  auto probes = root->ProbesReaders().Item("CSWireRun");
  probes->SetFixture(std::make_shared<qsb::Fixture>());
  gsDRLogErrorText("earlier", "", "");
  EXPECT_FALSE(probes->Run());
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(probes->ErrorCount(), 0);
}

TEST_F(SmallReadersTest, GenRadRunsCountTheTestPointsOfTheirSide) {
  std::vector<int32_t> sides;
  ImportContext().formats.Set("GenRadBOT", [&](FormatCall& call) {
    sides.push_back(call.side);
    *call.added += 3;
    return true;
  });
  auto bottom = root->ProbesReaders().Item("GenRadBOT");
  bottom->SetFixture(std::make_shared<qsb::Fixture>());
  bottom->SetFilePath(1, Write("g.BOT", "FIXTURE\n"));
  EXPECT_TRUE(bottom->Run());
  EXPECT_TRUE(bottom->Run());
  EXPECT_EQ(bottom->Added(), 3);  // counted afresh by every run
  EXPECT_EQ(sides, (std::vector<int32_t>{2, 2}));

  // No target set: the fixture file, which needs the set's board, shows the failure, not raised.
  // (A report reader is handed no set and answers False itself.)
  auto fixture = root->ProbesReaders().Item("3070Fixture");
  fixture->SetFixture(nullptr);
  fixture->SetFilePath(1, Write("f.txt", "FIXTURE\n"));
  EXPECT_FALSE(fixture->Run());
  ASSERT_EQ(prompts->Shown().size(), 1u);
  EXPECT_NE(prompts->Shown()[0].text.find("not set"), std::string::npos) << prompts->Shown()[0].text;
}

TEST_F(SmallReadersTest, ProbeVerifyFilesAsksAboutAFileWithoutItsScanText) {
  auto probes = root->ProbesReaders().Item("3070Fixture");
  std::string text;
  for (int i = 0; i < 1001; ++i) text += "probe\n";
  const std::string late = Write("late", text + "fixture\n");
  probes->SetFilePath(1, late);
  prompts->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_FALSE(probes->VerifyFiles());
  EXPECT_EQ(prompts->Last().text, late + " is not a valid Corvane Fixture File file! Continue?");
  EXPECT_EQ(ImportContext().gFileReader, nullptr);

  probes->SetFilePath(1, Write("early", "fixture\n" + text));
  prompts->ClearShown();
  EXPECT_TRUE(probes->VerifyFiles());
  EXPECT_TRUE(prompts->Shown().empty());
}

}  // namespace
}  // namespace qdr::test
