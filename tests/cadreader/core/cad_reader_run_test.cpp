#include <algorithm>
#include <string>
#include <vector>

#include "boardlib/fileformat/file_options.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/model_helpers.h"
#include "platform/core/error.h"
#include "tests/cadreader/reader_fixture.h"

namespace qdr::test {
namespace {

// A root object with a product and a fake GenCAD entry that reads every line of its file.
class RunTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    root = std::make_unique<QuorvexDataReader>();
    product = std::make_shared<qsb::Product>();
    root->SetProduct(product);
    reader = root->CADReaders().Item("gcad");
    ImportContext().formats.Set("gcad", [this](FormatCall& call) {
      calls.push_back(call);
      tags.push_back(ImportContext().gCircuitBoard ? ImportContext().gCircuitBoard->Tag() : "");
      std::string line;
      while (ImportContext().gFileReader->GetLine(line)) linesRead.push_back(line);
      if (onEntry) onEntry(call);
      return entryResult;
    });
  }
  void TearDown() override {
    root.reset();
    ReaderTest::TearDown();
  }
  std::vector<std::shared_ptr<qsb::CircuitBoard>> Boards() {
    std::vector<std::shared_ptr<qsb::CircuitBoard>> out;
    for (const auto& b : product->CircuitBoards()) out.push_back(b);
    return out;
  }

  std::unique_ptr<QuorvexDataReader> root;
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<CADReader> reader;
  std::vector<FormatCall> calls;
  std::vector<std::string> tags, linesRead;
  std::function<void(FormatCall&)> onEntry;
  bool entryResult = true;
};

TEST_F(RunTest, WithoutPanelsOneBoardKeepsItsFileTitleAndPlace) {
  reader->SetFilePath(1, Write("sub/board1.cad", "one\r\ntwo"));
  ASSERT_TRUE(reader->Run());
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].title, "board1");
  EXPECT_NE(calls[0].fileNumber, 0);
  EXPECT_EQ(linesRead, (std::vector<std::string>{"one", "two"}));
  auto boards = Boards();
  ASSERT_EQ(boards.size(), 1u);
  EXPECT_EQ(boards[0]->Name(), "board1");
  EXPECT_EQ(boards[0]->Tag(), "CADR");
  EXPECT_EQ(boards[0]->CADSource(qsb::qviCADSourceProperty::qvCSPType), "GenCAD");
  EXPECT_EQ(boards[0]->Rotation(0), 0);
  EXPECT_FLOAT_EQ(boards[0]->pfAccumulatedMoveX(), 0);
  EXPECT_EQ(root->TesterKey(), "KZ3070|");  // an empty tester key is filled
  EXPECT_TRUE(prompts->Shown().empty());
}

TEST_F(RunTest, TwoPanelsReadTheFileTwiceAndPlaceEachBoard) {
  reader->SetFilePath(1, Write("b.cad", "x"));
  root->SetDatumX(10);
  root->SetDatumY(20);
  reader->AddPanel("P1", 3, 1, 2, 90);
  reader->AddPanel("P2", 4, 5, 6, 0);
  ASSERT_TRUE(reader->Run());
  EXPECT_EQ(linesRead, (std::vector<std::string>{"x", "x"}));
  EXPECT_EQ(tags, (std::vector<std::string>{"CADR|0", "CADR|1"}));
  auto boards = Boards();
  ASSERT_EQ(boards.size(), 2u);
  EXPECT_EQ(boards[0]->Name(), "P1");
  EXPECT_EQ(boards[1]->Name(), "P2");
  EXPECT_EQ(boards[0]->InstanceName(), "3");
  EXPECT_EQ(boards[1]->InstanceName(), "4");
  EXPECT_EQ(boards[0]->Rotation(0), 90);
  EXPECT_EQ(boards[1]->Rotation(0), 0);
  EXPECT_FLOAT_EQ(boards[0]->pfAccumulatedMoveX(), 11);
  EXPECT_FLOAT_EQ(boards[0]->pfAccumulatedMoveY(), 22);
  EXPECT_FLOAT_EQ(boards[1]->pfAccumulatedMoveX(), 15);
  EXPECT_FLOAT_EQ(boards[1]->pfAccumulatedMoveY(), 26);
  for (const auto& b : boards) EXPECT_EQ(b->Tag(), "CADR");
}

TEST_F(RunTest, PanelOffsetsApplyOnlyFromADatumOffTheOrigin) {
  reader->SetFilePath(1, Write("b.cad", "x"));
  reader->AddPanel("", 0, 1.5f, -2, 0);
  ASSERT_TRUE(reader->Run());
  auto boards = Boards();
  ASSERT_EQ(boards.size(), 1u);
  EXPECT_EQ(boards[0]->Name(), "b");  // an empty panel name keeps the file title
  // Datum (0, 0): the board keeps the place its file gave it.
  EXPECT_FLOAT_EQ(boards[0]->pfAccumulatedMoveX(), 0);
  EXPECT_FLOAT_EQ(boards[0]->pfAccumulatedMoveY(), 0);

  // One coordinate of the datum off the origin places the panel from it.
  root->SetDatumY(3);
  ASSERT_TRUE(reader->Run());
  boards = Boards();
  ASSERT_EQ(boards.size(), 2u);
  EXPECT_FLOAT_EQ(boards[1]->pfAccumulatedMoveX(), 1.5f);
  EXPECT_FLOAT_EQ(boards[1]->pfAccumulatedMoveY(), 1);
}

TEST_F(RunTest, ASecondImportLeavesTheBoardsOfTheFirstInPlace) {
  root->SetDatumY(1);
  reader->SetFilePath(1, Write("first.cad", "x"));
  reader->AddPanel("", 0, 1, 1, 0);
  ASSERT_TRUE(reader->Run());
  auto second = root->CADReaders().Item("228X");
  ImportContext().formats.Set("228X", ImportContext().formats.Entry("gcad"));
  second->SetFilePath(1, Write("second.ige", "x"));
  second->AddPanel("S", 0, 5, 5, 90);
  ASSERT_TRUE(second->Run());
  auto boards = Boards();
  ASSERT_EQ(boards.size(), 2u);
  EXPECT_EQ(boards[0]->Name(), "first");
  EXPECT_EQ(boards[0]->Rotation(0), 0);
  EXPECT_FLOAT_EQ(boards[0]->pfAccumulatedMoveX(), 1);
  EXPECT_EQ(boards[0]->CADSource(qsb::qviCADSourceProperty::qvCSPType), "GenCAD");
  EXPECT_EQ(boards[1]->Name(), "S");
  EXPECT_EQ(boards[1]->CADSource(qsb::qviCADSourceProperty::qvCSPType), "GenRad 228X");
}

TEST_F(RunTest, PanelAddedAfterARunIsAppended) {
  reader->SetFilePath(1, Write("b.cad", "x"));
  reader->AddPanel("A", 0, 0, 0, 0);
  ASSERT_TRUE(reader->Run());
  reader->AddPanel("B", 0, 0, 0, 0);
  tags.clear();
  ASSERT_TRUE(reader->Run());
  EXPECT_EQ(tags, (std::vector<std::string>{"CADR|0", "CADR|1"}));
  ASSERT_EQ(reader->pfPanels().size(), 2u);
  EXPECT_EQ(reader->pfPanels()[0].BoardName, "A");
  EXPECT_EQ(reader->pfPanels()[1].BoardName, "B");
}

TEST_F(RunTest, EmptyPathImportsNothingAndSucceeds) {
  EXPECT_TRUE(reader->Run());
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(Boards().empty());
  EXPECT_TRUE(prompts->Shown().empty());
}

TEST_F(RunTest, EmptyRunLeavesTheBoardOfAnEarlierImportAlone) {
  reader->SetFilePath(1, Write("b.cad", "x"));
  ASSERT_TRUE(reader->Run());
  auto earlier = Boards().at(0);
  root->SetCreateNoConnect(true);
  reader->SetFilePath(1, "");
  ASSERT_TRUE(reader->Run());
  EXPECT_EQ(earlier->Fixtures()->Count(), 0);  // no main set was made on it
}

TEST_F(RunTest, JobReaderGetsThePathAndAMissingJobFails) {
  std::vector<FormatCall> jobCalls;
  ImportContext().formats.Set("ODB", [&](FormatCall& call) {
    jobCalls.push_back(call);
    call.cadReader->CreateCircuitBoard("step1", "", "");
    return true;
  });
  auto odb = root->CADReaders().Item("ODB++");
  const std::string missing = (dir / "nojob").string();
  odb->SetFilePath(1, missing);
  EXPECT_FALSE(odb->Run());
  EXPECT_TRUE(jobCalls.empty());
  EXPECT_EQ(prompts->Last().text, "Error Loading File: " + missing);

  std::filesystem::create_directories(dir / "job");
  odb->SetFilePath(1, (dir / "job").string());
  ASSERT_TRUE(odb->Run());
  ASSERT_EQ(jobCalls.size(), 1u);
  EXPECT_EQ(jobCalls[0].cadReader, odb.get());
  EXPECT_EQ(jobCalls[0].filePath, (dir / "job").string());
  EXPECT_EQ(jobCalls[0].fileNumber, 0);
  ASSERT_EQ(Boards().size(), 1u);
  EXPECT_EQ(Boards()[0]->Name(), "step1");
  EXPECT_EQ(Boards()[0]->Tag(), "CADR");
}

TEST_F(RunTest, FormatNotAvailableFailsAndAnUnknownKeyImportsNothing) {
  ImportContext().formats.Set("Integra", FormatEntry());  // the format's reader taken away
  auto integra = root->CADReaders().Item("Integra");
  integra->SetFilePath(1, Write("b.txf", "x"));
  EXPECT_FALSE(integra->Run());
  EXPECT_TRUE(Boards().empty());
  ASSERT_EQ(prompts->Shown().size(), 1u);
  EXPECT_NE(prompts->Last().text.find("Mentor Integra"), std::string::npos);
  ASSERT_EQ(integra->ErrorCount(), 1);
  EXPECT_EQ(integra->ErrorName(0), "Not Available");
  EXPECT_EQ(integra->ErrorSection(0), "Mentor Integra");

  // A key the dispatch does not list imports nothing, reports nothing and succeeds, also when an
  // entry procedure is registered under it.
  ImportContext().formats.Set("XYZ", [this](FormatCall& call) {
    calls.push_back(call);
    return true;
  });
  reader->psSetKey("XYZ");
  reader->SetFilePath(1, Write("b.cad", "x"));
  prompts->ClearShown();
  EXPECT_TRUE(reader->Run());
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(Boards().empty());
  EXPECT_EQ(reader->ErrorCount(), 0);
  EXPECT_TRUE(prompts->Shown().empty());
}

TEST_F(RunTest, MultiFileReaderMakesItsBoardWithoutBoardFile) {
  std::vector<int32_t> slots;
  ImportContext().formats.Set("ca", [&](FormatCall& call) {
    slots.push_back(call.slot);
    return true;
  });
  auto allegro = root->CADReaders().Item("ca");
  allegro->SetFilePath(3, Write("r.txt", "x"));
  allegro->SetFilePath(5, (dir / "missing.spg").string());  // handed over without a test
  ASSERT_TRUE(allegro->Run());
  EXPECT_EQ(slots, (std::vector<int32_t>{3, 5}));
  auto boards = Boards();
  ASSERT_EQ(boards.size(), 1u);
  EXPECT_EQ(boards[0]->Name(), "QXCB");
  EXPECT_EQ(boards[0]->Key(), "QXCB");
}

TEST_F(RunTest, UnreadableFirstFileStopsWithAMessageAndKeepsTheBoard) {
  const std::string missing = (dir / "missing.cad").string();
  reader->SetFilePath(1, missing);
  EXPECT_FALSE(reader->Run());
  EXPECT_TRUE(calls.empty());
  ASSERT_EQ(prompts->Shown().size(), 1u);
  EXPECT_EQ(prompts->Last().text, "Error Loading File: " + missing);
  auto boards = Boards();
  ASSERT_EQ(boards.size(), 1u);
  EXPECT_EQ(boards[0]->Tag(), "CADR|0");  // not finished
}

TEST_F(RunTest, FailingFormatReaderMakesTheRunFail) {
  reader->SetFilePath(1, Write("b.cad", "x"));
  entryResult = false;
  EXPECT_FALSE(reader->Run());
  ASSERT_EQ(Boards().size(), 1u);
  EXPECT_EQ(Boards()[0]->Tag(), "CADR");  // the boards are still finished

  entryResult = true;
  onEntry = [](FormatCall&) { platform::Raise(platform::err::kInvalidArgument, "test", "broken reader"); };
  EXPECT_FALSE(reader->Run());
  EXPECT_EQ(prompts->Last().text, "broken reader");
}

TEST_F(RunTest, CompileErrorsOfTheFileOptionsJoinTheErrorList) {
  qsb::FileOptions options;
  root->SetFileOptions(&options);
  reader->SetFilePath(1, Write("b.cad", "x"));
  qsb::gsAddFileError("stale file error", 1);  // cleared by the run
  onEntry = [](FormatCall&) {
    gsDRLogErrorText("Syntax Error", "Pads", "bad line");
    qsb::gsAddCompileError("Pattern", "PS1", "", 0);
    qsb::gsAddParseError("S", "K", "V", 0);
  };
  EXPECT_TRUE(reader->Run());
  ASSERT_EQ(reader->ErrorCount(), 2);
  EXPECT_EQ(reader->ErrorLine(0), "bad line");
  EXPECT_EQ(reader->ErrorName(1), "");
  EXPECT_EQ(reader->ErrorSection(1), "");
  EXPECT_EQ(reader->ErrorLine(1), options.Error(1));
  EXPECT_NE(reader->ErrorLine(1).find("PS1"), std::string::npos);
}

TEST_F(RunTest, WithoutFileOptionsTheErrorListHoldsOnlyTheLastImportsErrors) {
  reader->SetFilePath(1, Write("b.cad", "x"));
  onEntry = [](FormatCall&) { qsb::gsAddCompileError("Pattern", "PS1", "", 0); };
  for (int run = 1; run <= 3; ++run) {
    SCOPED_TRACE(run);
    EXPECT_TRUE(reader->Run());
    EXPECT_EQ(qsb::LoadErrorCount(qsb::qviFileErrorClass::qvFECAll), 1);
  }
}

// A board with a top trace layer holding one pad at (1, 2) inches.
std::shared_ptr<qsb::Layer> AddTopPad(qsb::CircuitBoard& board, qsb::qviAccessType access) {
  auto layer = std::make_shared<qsb::Layer>();
  board.Layers()->pfAddLayer(layer, "Top");
  layer->SetSurface(qsb::qviSides::qvTop);
  layer->SetLayerType(qsb::qviLayerTypes::qvLTTrace);
  layer->SetStackOrder("Top");
  layer->AddPad(qsb::qviShapesTypes::qvSTCircle, 1, 2, 0.05f, 0.05f, 0, 0, 0, access);
  return layer;
}

TEST_F(RunTest, PadAccessRequestsAreScaledAndDoNotReachTheNextImport) {
  reader->SetFilePath(1, Write("b.cad", "x"));
  reader->SetDefaultUnits("MM");
  std::shared_ptr<qsb::Layer> layer;
  onEntry = [&](FormatCall&) {
    layer = AddTopPad(*ImportContext().gCircuitBoard, qsb::qviAccessType::qvATAccessible);
    gsAddSetPadAccessToArray("25.4", "50.8", 1, 4);  // millimetres
    gsAddSetPadAccessToArray("25.4", "50.8", 2, 1);  // no bottom layer: skipped
    gsAddSetPadAccessToArray("25.4", "50.8", 3, 1);  // no such side: skipped
  };
  ASSERT_TRUE(reader->Run());
  EXPECT_EQ(layer->PadAccess(1), qsb::qviAccessType::qvATMandatory);

  // The next run collects nothing: the earlier requests are gone.
  onEntry = [&](FormatCall&) {
    layer = AddTopPad(*ImportContext().gCircuitBoard, qsb::qviAccessType::qvATAccessible);
  };
  ASSERT_TRUE(reader->Run());
  EXPECT_EQ(layer->PadAccess(1), qsb::qviAccessType::qvATAccessible);
}

// A request's coordinate is the number at the start of its text: "2 54" is 2, not 254.
TEST_F(RunTest, PadAccessRequestsReadTheNumberAtTheStartOfTheirTexts) {
  reader->SetFilePath(1, Write("b.cad", "x"));
  reader->SetDefaultUnits("MM");
  std::shared_ptr<qsb::Layer> layer;
  onEntry = [&](FormatCall&) {
    layer = AddTopPad(*ImportContext().gCircuitBoard, qsb::qviAccessType::qvATAccessible);
    layer->AddPad(qsb::qviShapesTypes::qvSTCircle, 10, 2, 0.05f, 0.05f, 0, 0, 0,
                  qsb::qviAccessType::qvATAccessible);
    gsAddSetPadAccessToArray("2 54", "50.8", 1, 4);  // 2 mm: no pad there
  };
  ASSERT_TRUE(reader->Run());
  const int32_t far = layer->FindPad(10, 2);
  ASSERT_GT(far, 0);
  EXPECT_EQ(layer->PadAccess(far), qsb::qviAccessType::qvATAccessible);
}

TEST_F(RunTest, PadsUnderTestPointsBecomePreferred) {
  reader->SetFilePath(1, Write("b.cad", "x"));
  std::shared_ptr<qsb::Layer> layer;
  onEntry = [&](FormatCall&) {
    auto& board = *ImportContext().gCircuitBoard;
    layer = AddTopPad(board, qsb::qviAccessType::qvATAccessible);
    layer->AddPad(qsb::qviShapesTypes::qvSTCircle, 3, 3, 0.05f, 0.05f, 0, 0, 0,
                  qsb::qviAccessType::qvATNoAccess);
    layer->AddPad(qsb::qviShapesTypes::qvSTCircle, 5, 5, 0.05f, 0.05f, 0, 0, 0,
                  qsb::qviAccessType::qvATAccessible);
    auto set = gfDRGetFixture(board, "MFK|");
    set->TPAdd(1, "T1", 1, 2, qsb::qviSides::qvTop, 0.05f);
    set->TPAdd(2, "T2", 3, 3, qsb::qviSides::qvTop, 0.05f);
    set->TPAdd(3, "T3", 5, 5, qsb::qviSides::qvBottom, 0.05f);  // bottom: no bottom layer
  };
  ASSERT_TRUE(reader->Run());
  EXPECT_EQ(layer->PadAccess(1), qsb::qviAccessType::qvATPreferred);
  EXPECT_EQ(layer->PadAccess(2), qsb::qviAccessType::qvATNoAccess);
  EXPECT_EQ(layer->PadAccess(3), qsb::qviAccessType::qvATAccessible);
}

TEST_F(RunTest, VerifyFilesAsksAboutFilesWithoutTheScanText) {
  reader->SetFilePath(1, Write("good.cad", "$HEADER\nGENCAD 1.4\n"));
  EXPECT_TRUE(reader->VerifyFiles());
  EXPECT_TRUE(prompts->Shown().empty());
  const std::string bad = Write("bad.cad", "nothing here\n");
  reader->SetFilePath(1, bad);
  prompts->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_FALSE(reader->VerifyFiles());
  // The question is built from the slot's description, empty for the GenCAD slot.
  EXPECT_EQ(prompts->Last().text, bad + " may not be a valid  file! Continue?");
  prompts->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_TRUE(reader->VerifyFiles());
  // No question for a reader without scan text.
  auto neu = root->CADReaders().Item("mneu");
  neu->SetFilePath(1, bad);
  prompts->ClearShown();
  EXPECT_TRUE(neu->VerifyFiles());
  EXPECT_TRUE(prompts->Shown().empty());
}

// The scan reports each chunk it reads through the reader's own Progress, unless the reader's
// fbvNoProgress is set; the root object hears nothing of it.
TEST_F(RunTest, VerifyFilesReportsEachChunkOfItsScan) {
  std::string text;
  for (int i = 0; i < 900; ++i) text += std::string(39, 'x') + "\n";  // 36,000 characters
  reader->SetFilePath(1, Write("late.cad", text + "GENCAD 1.4\n"));
  std::vector<int16_t> progress;
  reader->Events().Progress = [&](int16_t percent) { progress.push_back(percent); };
  root->Events().Progress = [&](int16_t) { ADD_FAILURE() << "the scan reached the root object"; };
  EXPECT_TRUE(reader->VerifyFiles());
  EXPECT_EQ(progress.size(), 8u) << "one report per 5000-character chunk";
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(progress.back(), 100);
  progress.clear();
  reader->SetfbvNoProgress(true);
  EXPECT_TRUE(reader->VerifyFiles());
  EXPECT_TRUE(progress.empty());
  EXPECT_TRUE(prompts->Shown().empty());
}

// A file the scan cannot read to its end (a line beyond the line reader's limit) is one without
// the scan text: the question is asked, and nothing is raised out of VerifyFiles.
TEST_F(RunTest, VerifyFilesAsksAboutAFileWithAnOverlongLine) {
  const std::string path = Write("endless.cad", std::string(cFileReader::kMaxLineLength + 10, 'A'));
  reader->SetFilePath(1, path);
  prompts->QueueAnswer(platform::MsgBoxResult::No);
  bool result = true;
  EXPECT_NO_THROW(result = reader->VerifyFiles());
  EXPECT_FALSE(result);
  EXPECT_EQ(prompts->Last().text, path + " may not be a valid  file! Continue?");
}

// A board named after its file takes the name after the path's last separator; a bare file name
// names no folder and gives the board the name "QXCB".
TEST_F(RunTest, BoardOfABareFileNameIsNamedQXCB) {
  const std::string full = Write("named.cad", "x");
  for (const auto& [path, name] : {std::pair{full, std::string("named")}, std::pair{std::string("bare.cad"), std::string("QXCB")}}) {
    reader->SetFilePath(1, path);
    reader->Run();
    ASSERT_FALSE(Boards().empty()) << path;
    EXPECT_EQ(Boards().back()->Name(), name) << path;
  }
}

}  // namespace
}  // namespace qdr::test
