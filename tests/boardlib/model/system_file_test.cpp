// The system file: golden output, round trips, error texts, cancel, re-entry and progress.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/product_xml.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/ui/event_pump.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/common/temp_folder.h"

namespace qsb {
namespace {

namespace fs = std::filesystem;

class SystemFileTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    dir_ = folder_.Path();
    ASSERT_FALSE(dir_.empty());
    system_ = System::Create();
  }
  void TearDown() override {
    platform::SetEventPump(nullptr);
    system_.reset();
    LibraryTest::TearDown();
  }
  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
  static std::string Slurp(const std::string& path) { return platform::ReadWholeFile(path); }
  static void Spit(const std::string& path, const std::string& text) { platform::WriteWholeFile(path, text); }

  // A system with a tag, notes and `n` products carrying parameters, shape tables and outlines.
  void Populate(int n) {
    system_->SetTag("Line 4 fixture");
    auto note = std::make_shared<Note>();
    note->SetName("Review");
    note->SetText("first line\rsecond line");
    double date = 0;
    ASSERT_TRUE(gfParseNoteDate("2023-04-05 13:14:15", date));
    note->SetDateCreated(date);
    system_->Notes().Add(note);
    auto note2 = std::make_shared<Note>();
    note2->SetText("plain");
    system_->Notes().Add(note2);
    for (int i = 0; i < n; ++i) {
      auto p = system_->Products().Add(i % 2 ? "Panel" : "Board");
      ASSERT_TRUE(p);
      p->SetTag("T" + std::to_string(i));
      p->SetDescription("product number " + std::to_string(i));
      p->SetParameters(1, "alpha");
      p->SetParameters(2, "beta 0.5");
      p->SetXDatum(1.25f);
      p->SetYDatum(-0.5f);
      p->psSetOffset(0.5f, 2.0f, 0.0f);
      auto& t = p->pfShapeTables();
      t.Primitives1.push_back({5, 0.062f, 0, 0, "VIA"});
      t.Colors.push_back(16711680);
      auto& o = p->pfOutline();
      o.assign({{0, 0, 2, 0, 0}, {10, 0, 1, 0, 0}, {10, 8, 1, 0, 0}, {0, 8, 1, 0, 0}, {0, 0, 1, 0, 0}});
    }
  }

  quorvex::test::TempFolder folder_{"qsb_system"};
  fs::path dir_;
  std::shared_ptr<System> system_;
};

TEST_F(SystemFileTest, EmptySystemWritesExactlyFiveLines) {
  const std::string path = PathOf("empty.qxp");
  system_->Save(path);
  EXPECT_EQ(Slurp(path),
            "<System>\r\n<QuorvexVersion>10.2.7</QuorvexVersion>\r\n<ProductCount>0</ProductCount>\r\n"
            "<CircuitBoardCount>0</CircuitBoardCount>\r\n</System>\r\n");
  EXPECT_EQ(State().saveStatus, qviFileStatus::qvFSDone);
}

TEST_F(SystemFileTest, SaveLoadSaveIsByteIdentical) {
  Populate(3);
  system_->SetParentVersion("Quorvex 4.1");
  const std::string first = PathOf("a.qxp"), second = PathOf("b.qxp");
  system_->Save(first);
  system_->Notes().Clear();
  system_->SetTag("");
  system_->Load(first);
  ASSERT_EQ(system_->Products().Count(), 3);
  EXPECT_EQ(system_->FileOptions().Status(), qviFileStatus::qvFSDone);
  EXPECT_EQ(system_->Tag(), "Line 4 fixture");
  ASSERT_EQ(system_->Notes().Count(), 2);
  EXPECT_EQ(system_->Notes().Item(1)->Text(), "first line\rsecond line");
  auto p2 = system_->Products().Item(2);
  EXPECT_EQ(p2->Name(), "Panel");
  EXPECT_EQ(p2->Parameters(2), "beta 0.5");
  EXPECT_FLOAT_EQ(p2->XDatum(), 1.25f);
  EXPECT_EQ(p2->pfShapeTables().Primitives1.at(1).Name, "VIA");
  system_->Save(second);
  EXPECT_EQ(Slurp(first), Slurp(second));
  EXPECT_NE(Slurp(first).find("<ParentVersion>Quorvex 4.1</ParentVersion>"), std::string::npos);
}

TEST_F(SystemFileTest, NoteTextWithCrLfComesBackWithSingleCr) {
  auto note = std::make_shared<Note>();
  note->SetText("one\r\ntwo\r\nthree");
  system_->Notes().Add(note);
  const std::string path = PathOf("notes.qxp");
  system_->Save(path);
  system_->Notes().Clear();
  system_->Load(path);
  ASSERT_EQ(system_->Notes().Count(), 1);
  EXPECT_EQ(system_->Notes().Item(1)->Text(), "one\rtwo\rthree");
  EXPECT_EQ(gfFormatNoteDate(system_->Notes().Item(1)->DateCreated()), "1899-12-30");
}

TEST_F(SystemFileTest, AFailingLineReportsMessageElementAndLine) {
  const std::string path = PathOf("bad.qxp");
  Spit(path,
       "<System>\r\n<QuorvexVersion>10.2.7</QuorvexVersion>\r\n<Products>\r\n<Product>\r\n<Key>P</Key>\r\n"
       "<Primitives1>\r\n<Prim>circle|0.1|0.1</Prim>\r\n</Primitives1>\r\n</Product>\r\n</Products>\r\n</"
       "System>\r\n");
  try {
    system_->Load(path);
    FAIL() << "the load should fail";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.Number(), 1008);
    EXPECT_EQ(e.Source(), "Products");
    EXPECT_EQ(e.Description(), "Error Parsing XML File, Products, Line: <Product>");
  }
  EXPECT_EQ(system_->FileOptions().Status(), qviFileStatus::qvFSDoneErrors);
  // The list holds the number and its standard description; the caller has the reader's text.
  EXPECT_EQ(system_->FileOptions().Error(1), "File Error 1008, Error Parsing XML File");
  EXPECT_FALSE(State().loadRunning);
  // The next load runs.
  const std::string good = PathOf("good.qxp");
  Populate(1);
  system_->Save(good);
  system_->Load(good);
  EXPECT_EQ(system_->Products().Count(), 1);
}

TEST_F(SystemFileTest, ProductReaderNamesItsOwnLine) {
  platform::MemoryTextReader file(
      "<Key>P</Key>\r\n<Primitives1>\r\n<Prim>5|x</Prim>\r\n</Primitives1>\r\n</Product>\r\n");
  Product product;
  try {
    psReadProductXML(product, file, "<Product>", 0, 0, 0);
    FAIL();
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.Number(), 1008);
    EXPECT_EQ(e.Description(), "Error Parsing XML File, Product, Line: <Primitives1>");
  }
}

TEST_F(SystemFileTest, CancelFromTheEventPumpEmptiesTheModel) {
  Populate(4);
  const std::string path = PathOf("cancel.qxp");
  system_->Save(path);
  std::vector<float> progress;
  system_->Events().LoadProgress = [&](float p) { progress.push_back(p); };
  for (int64_t k : {1, 5, 12, 30}) {
    progress.clear();
    auto pump = std::make_shared<platform::ScriptedEventPump>(k, [&] { system_->FileOptions().Cancel(); });
    platform::SetEventPump(pump);
    system_->Load(path);
    SCOPED_TRACE(k);
    EXPECT_EQ(system_->Products().Count(), 0);
    EXPECT_EQ(system_->FileOptions().Status(), qviFileStatus::qvFSNone);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 0.0f);
    EXPECT_FALSE(State().cancelRequested);
    EXPECT_FALSE(State().loadRunning);
  }
  platform::SetEventPump(nullptr);
  system_->Load(path);
  EXPECT_EQ(system_->Products().Count(), 4);
}

// A cancel seen inside a drawings block (a product's or a board's) is raised there as error 1009,
// which ends the load as a cancel wherever the pump runs: nothing kept, no error, no throw.
TEST_F(SystemFileTest, ACancelInsideADrawingsBlockEndsTheLoadAsACancel) {
  const std::string path = PathOf("drawings.qxp");
  Spit(path,
       "<System>\r\n<QuorvexVersion>10.2.7</QuorvexVersion>\r\n<Products>\r\n<Product>\r\n"
       "<Key>P</Key>\r\n<Name>Panel</Name>\r\n<Drawings>\r\n<Drawing>\r\n<Key>D1</Key>\r\n</Drawing>\r\n"
       "<Drawing>\r\n<Key>D2</Key>\r\n</Drawing>\r\n<Drawing>\r\n<Key>D3</Key>\r\n</Drawing>\r\n"
       "</Drawings>\r\n<CircuitBoards>\r\n<CircuitBoard>\r\n<Key>B</Key>\r\n<Name>B</Name>\r\n"
       "<Drawings>\r\n<Drawing>\r\n<Key>E1</Key>\r\n</Drawing>\r\n<Drawing>\r\n<Key>E2</Key>\r\n"
       "</Drawing>\r\n</Drawings>\r\n</CircuitBoard>\r\n</CircuitBoards>\r\n</Product>\r\n</Products>\r\n"
       "</System>\r\n");
  auto counter = std::make_shared<platform::ScriptedEventPump>(0, nullptr);
  platform::SetEventPump(counter);
  system_->Load(path);
  ASSERT_EQ(system_->Products().Count(), 1);
  ASSERT_EQ(system_->Products().Item(1)->Drawings()->Count(), 3);
  const int64_t calls = counter->Calls();
  ASSERT_GT(calls, 10);
  std::vector<float> progress;
  system_->Events().LoadProgress = [&](float p) { progress.push_back(p); };
  for (int64_t k = 1; k <= calls; ++k) {
    SCOPED_TRACE(k);
    progress.clear();
    platform::SetEventPump(
        std::make_shared<platform::ScriptedEventPump>(k, [&] { system_->FileOptions().Cancel(); }));
    EXPECT_NO_THROW(system_->Load(path));
    EXPECT_EQ(system_->Products().Count(), 0);
    EXPECT_EQ(system_->FileOptions().Status(), qviFileStatus::qvFSNone);
    EXPECT_EQ(system_->FileOptions().ErrorCount(qviFileErrorClass::qvFECAll), 0);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 0.0f);
    EXPECT_FALSE(State().cancelRequested);
    EXPECT_FALSE(State().loadRunning);
  }
}

TEST_F(SystemFileTest, LoadCalledDuringALoadIsRefused) {
  Populate(3);
  const std::string path = PathOf("outer.qxp");
  system_->Save(path);
  int loadingProducts = 0;
  system_->Events().LoadingProduct = [&](Product&) { ++loadingProducts; };
  auto pump = std::make_shared<platform::ScriptedEventPump>(8, [&] { system_->Load(path); });
  platform::SetEventPump(pump);
  system_->Load(path);
  EXPECT_GE(pump->Calls(), 8);
  EXPECT_EQ(loadingProducts, 3);
  EXPECT_EQ(system_->Products().Count(), 3);
  EXPECT_EQ(system_->FileOptions().Status(), qviFileStatus::qvFSDone);
}

TEST_F(SystemFileTest, MissingFileOrIdleCancelDoesNotBlockTheNextLoad) {
  Populate(2);
  const std::string path = PathOf("next.qxp");
  system_->Save(path);
  system_->Load(PathOf("absent.qxp"));
  EXPECT_EQ(system_->FileOptions().Status(), qviFileStatus::qvFSCancelled);
  EXPECT_EQ(system_->Products().Count(), 2);  // unchanged
  system_->Load(path);
  EXPECT_EQ(system_->Products().Count(), 2);
  EXPECT_EQ(system_->FileOptions().Status(), qviFileStatus::qvFSDone);
  EXPECT_EQ(system_->Products().Item(1)->Path(), path);

  system_->Clear();
  system_->FileOptions().Cancel();
  system_->Load(path);
  EXPECT_EQ(system_->Products().Count(), 2);
  EXPECT_EQ(system_->FileOptions().Status(), qviFileStatus::qvFSDone);
}

// A board layer without records is written without artwork; saving the loaded file looks beside
// it for the layer's side file, which is not there. That miss is reported, but it must not leave
// the load status "working": the next load would be refused as if a load were still running.
TEST_F(SystemFileTest, SavingALoadedFileWithAnEmptyLayerDoesNotBlockTheNextLoad) {
  auto product = system_->Products().Add("Board");
  ASSERT_TRUE(product);
  auto board = product->CircuitBoards().Add("B");
  ASSERT_TRUE(board);
  ASSERT_TRUE(board->Layers()->Add("top", qviLayerTypes::qvLTTrace, "Top"));
  const std::string first = PathOf("empty_layer.qxp"), second = PathOf("empty_layer_again.qxp");
  system_->Save(first);
  std::string previous;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    system_ = System::Create();  // a refused load would leave it empty
    system_->Load(first);
    ASSERT_EQ(system_->Products().Count(), 1);
    system_->Save(second);
    EXPECT_NE(system_->FileOptions().Status(), qviFileStatus::qvFSWorking);
    EXPECT_NE(system_->FileOptions().Status(), qviFileStatus::qvFSWorkingWithErrors);
    const std::string saved = Slurp(second);
    if (round > 0) {
      EXPECT_EQ(saved, previous);
    }
    previous = saved;
  }
}

TEST_F(SystemFileTest, ProgressSequencesOfLoadAndSave) {
  for (int n : {0, 1, 5}) {
    SCOPED_TRACE(n);
    system_ = System::Create();
    Populate(n);
    std::vector<float> saves, loads;
    system_->Events().SaveProgress = [&](float p) { saves.push_back(p); };
    system_->Events().LoadProgress = [&](float p) { loads.push_back(p); };
    const std::string path = PathOf("progress" + std::to_string(n) + ".qxp");
    system_->Save(path);
    system_->Save(path);
    EXPECT_EQ(saves, (std::vector<float>{100, 100}));
    system_->Load(path);
    EXPECT_EQ(loads, (std::vector<float>{5, 10, 100}));
  }
}

TEST_F(SystemFileTest, AFailingProgressHandlerFailsNeitherTheSaveNorTheLoad) {
  Populate(2);
  const std::string path = PathOf("handlers.qxp");
  const struct {
    const char* handler;
    bool onLoad;
  } cases[] = {{"SaveProgress", false}, {"LoadProgress", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.handler);
    int calls = 0;
    auto failing = [&](float) {
      ++calls;
      throw platform::Error(5, "Host");
    };
    system_->Events().SaveProgress = c.onLoad ? nullptr : std::function<void(float)>(failing);
    system_->Events().LoadProgress = c.onLoad ? std::function<void(float)>(failing) : nullptr;
    EXPECT_NO_THROW(system_->Save(path));
    EXPECT_EQ(State().saveStatus, qviFileStatus::qvFSDone);
    EXPECT_NO_THROW(system_->Load(path));
    EXPECT_EQ(system_->Products().Count(), 2);
    EXPECT_EQ(system_->FileOptions().Status(), qviFileStatus::qvFSDone);
    EXPECT_FALSE(State().loadRunning);
    EXPECT_EQ(calls, c.onLoad ? 3 : 1);  // load 5, 10, 100; save 100
  }
}

TEST_F(SystemFileTest, ANoteCutOffByTheEndOfTheFileKeepsTheLinesRead) {
  const std::string path = PathOf("cut.qxp");
  Spit(path, "<System>\r\n<Notes>\r\n<Note>\r\n<Name>N</Name>\r\n<Text>one\r\ntwo\r\n");
  system_->Load(path);
  ASSERT_EQ(system_->Notes().Count(), 1);
  EXPECT_EQ(system_->Notes().Item(1)->Name(), "N");
  EXPECT_EQ(system_->Notes().Item(1)->Text(), "one\rtwo");
  EXPECT_EQ(system_->FileOptions().Status(), qviFileStatus::qvFSDone);
}

TEST_F(SystemFileTest, BoardStepsAdvanceByTheShareOfEachBoard) {
  std::vector<float> loads;
  system_->Events().LoadProgress = [&](float p) { loads.push_back(p); };
  system_->psRaiseLoadProgress(10);
  system_->psSetBoardShare(20);  // five boards
  for (int board = 0; board < 5; ++board) {
    system_->psReportLoadStep(50, true);
    system_->psReportLoadStep(100, false);
  }
  EXPECT_EQ(loads, (std::vector<float>{10, 20, 30, 40, 50, 60, 70, 80, 90, 95}));
}

TEST_F(SystemFileTest, GenCad14FormatEmptiesTheModelAndReadsNothing) {
  Populate(2);
  const std::string path = PathOf("g.cad");
  Spit(path, "$HEADER\r\nGENCAD 1.4\r\n");
  system_->FileOptions().SetFormat(qviFileFormat::qvFFGenCAD14);
  system_->Load(path);
  EXPECT_EQ(system_->Products().Count(), 0);
  EXPECT_EQ(system_->FileOptions().Status(), qviFileStatus::qvFSNone);
}

TEST_F(SystemFileTest, BareBoardGoesIntoAFixtureProduct) {
  const std::string path = PathOf("bare.qxp");
  Spit(path, "<System>\r\n<CircuitBoard>\r\n<Name>B1</Name>\r\n</CircuitBoard>\r\n</System>\r\n");
  system_->Load(path);
  ASSERT_EQ(system_->Products().Count(), 1);
  auto fixture = system_->Products().Item("FX|");
  ASSERT_TRUE(fixture);
  EXPECT_EQ(fixture->Name(), "Fixture");
  EXPECT_EQ(fixture->pfBoardCount(), 1);
}

TEST_F(SystemFileTest, FailedSaveKeepsThePreviousFile) {
  Populate(1);
  const std::string path = PathOf("keep.qxp");
  system_->Save(path);
  const std::string before = Slurp(path);
  EXPECT_THROW(system_->Save(PathOf("no_such_dir/x.qxp")), platform::Error);
  EXPECT_EQ(State().saveStatus, qviFileStatus::qvFSWorking);
  EXPECT_EQ(Slurp(path), before);
}

}  // namespace
}  // namespace qsb
