// Loading files through the board view.
#include <gtest/gtest.h>
#include <unistd.h>
#include <string>

#include <filesystem>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/views/view_state.h"
#include "platform/core/error.h"
#include "platform/ui/messages.h"
#include "tests/boardlib/views/view_fixture.h"
#include "tests/common/temp_folder.h"

namespace qsb::test {
namespace {

// Runs Load on system files, on formats that are not read and on a registered import, then checks
// the current board, the status and flags in State() and ViewsState(), and the progress values in
// loads. SavedSystem writes a real file for the system tests, while the import tests script their
// outcome through the fields of FakeImport. Status, flags and the error list are shared by the
// whole library, so tests set them by hand to imitate an earlier load or one still running.
class QuorvexLoadTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    messages = platform::UseScriptedMessages();
    dir = folder_.Path();
    // A fatal failure in SetUp keeps the test body from running, so no test writes files with an
    // empty folder path.
    ASSERT_FALSE(dir.empty());
  }
  void TearDown() override { ViewTest::TearDown(); }
  // A system file with one product of two boards.
  std::string SavedSystem() {
    System& system = view->System();
    auto product = system.Products().Add("Panel");
    product->CircuitBoards().Add("B1");
    product->CircuitBoards().Add("B2");
    const std::string path = (dir / "two.qxs").string();
    system.Save(path, true);
    // Emptied after saving, so a board found later can only have come from the file.
    system.Clear();
    return path;
  }
  std::shared_ptr<platform::ScriptedMessages> messages;
  quorvex::test::TempFolder folder_{"quorvex_load"};
  std::filesystem::path dir;
};

// An import that counts its calls and fails or logs errors on request.
class FakeImport : public ViewImport {
 public:
  // Counts the call before it can throw, so failed imports count too. Errors leave by two separate
  // ways: errors goes back in the Result, listed becomes entries in the shared load error list.
  Result ImportGenCAD(const std::string&, const std::shared_ptr<Product>& product,
                      const std::function<void(int16_t)>& progress) override {
    ++calls;
    if (fail) platform::Raise(platform::err::kFileNotFound, "FakeImport");
    progress(50);
    product->CircuitBoards().Add("G1");
    for (int i = 0; i < listed; ++i) gsAddParseError("BOARD", "LINE", "x", 1);
    return Result{errors};
  }
  int calls = 0;
  bool fail = false;
  int32_t errors = 0;  // kept in the reader's own lists
  int listed = 0;      // written to the load error list
};

TEST_F(QuorvexLoadTest, ASystemFileMakesItsLastBoardCurrent) {
  const std::string path = SavedSystem();
  // Drops progress reported while the file was being prepared, so the count of 100s covers this
  // load alone.
  loads.clear();
  view->Load(path, qviFileFormat::qvFFQuorvexXML);
  ASSERT_TRUE(view->CurrentCircuitBoard());
  EXPECT_EQ(view->CurrentCircuitBoard()->Name(), "B2");
  EXPECT_EQ(std::count(loads.begin(), loads.end(), 100.0f), 1);
  EXPECT_EQ(State().fileStatus, qviFileStatus::qvFSDone);
  EXPECT_FALSE(ViewsState().loading);
}

TEST_F(QuorvexLoadTest, AMissingFileCancelsOnlyItsOwnCall) {
  const std::string path = SavedSystem();
  view->Load((dir / "missing.qxs").string(), qviFileFormat::qvFFQuorvexXML);
  EXPECT_EQ(State().fileStatus, qviFileStatus::qvFSCancelled);
  EXPECT_EQ(view->CurrentCircuitBoard(), nullptr);
  // The status is still cancelled from the call before and nothing resets it in between, so Load
  // itself has to get past that leftover.
  view->Load(path, qviFileFormat::qvFFQuorvexXML);  // loads at once
  EXPECT_EQ(State().fileStatus, qviFileStatus::qvFSDone);
  EXPECT_TRUE(view->CurrentCircuitBoard());
}

TEST_F(QuorvexLoadTest, FormatsThatAreNotReadAndAMissingReader) {
  view->Load("x.ipc", qviFileFormat::qvFFIPCD356A);
  EXPECT_TRUE(State().cancelRequested);
  view->Load("x.dev", qviFileFormat::qvFFQuorvexXMLDevice);
  view->Load("x.cad", qviFileFormat::qvFFGenCAD14);  // nothing registered: says so
  ASSERT_FALSE(messages->Shown().empty());
  // The message has to name the file that could not be read.
  EXPECT_NE(messages->Last().text.find("x.cad"), std::string::npos);
  EXPECT_FALSE(ViewsState().loading);
}

TEST_F(QuorvexLoadTest, ErrorsListedByThisLoadDecideTheStatusAndFailuresClearTheLoadingFlag) {
  auto import = std::make_shared<FakeImport>();
  gsRegisterViewImport(import);
  // Two old products make the replacement visible: after the import the count is 1, not 3.
  view->System().Products().Add("Old1");
  view->System().Products().Add("Old2");
  view->Load("a.cad", qviFileFormat::qvFFGenCAD14);
  Products& products = System::Current()->Products();
  ASSERT_EQ(products.Count(), 1);
  // FakeImport sets neither name nor key, so both come from the code around the import.
  EXPECT_EQ(products.Item(1)->Name(), "Fixture");
  EXPECT_TRUE(products.Item("FX|"));
  EXPECT_EQ(view->CurrentCircuitBoard()->Name(), "G1");
  // The 50 is the import's own report; FakeImport sends no 100, so the closing value is added by
  // the load around it.
  EXPECT_EQ(loads, (std::vector<float>{50, 100}));
  EXPECT_EQ(State().fileStatus, qviFileStatus::qvFSDone);

  // The host reads the final status when the 100 arrives.
  std::vector<qviFileStatus> statusAt100;
  view->Events().LoadProgress = [&](float p) {
    if (p == 100) statusAt100.push_back(State().fileStatus);
  };
  struct Case {
    int32_t earlier, readerErrors;
    int listed;
    qviFileStatus status;
  };
  // Only entries added during the load count. With 3 old entries and none new the status is plain
  // done; with 3 old and 1 new it is done with errors. The 2 returned by the reader leave the
  // status alone and show up in LastImportErrorCount.
  for (const Case& c : {Case{3, 0, 0, qviFileStatus::qvFSDone},  // an earlier load's errors
                        Case{0, 2, 0, qviFileStatus::qvFSDone},  // the reader's own lists
                        Case{3, 0, 1, qviFileStatus::qvFSDoneErrors}}) {
    ClearLoadErrors(qviFileErrorClass::qvFECAll);
    for (int i = 0; i < c.earlier; ++i) gsAddParseError("OLD", "LINE", "x", 1);
    State().fileStatus = qviFileStatus::qvFSDone;  // the earlier load ended
    import->errors = c.readerErrors;
    import->listed = c.listed;
    statusAt100.clear();
    view->Load("b.cad", qviFileFormat::qvFFGenCAD14);
    EXPECT_EQ(State().fileStatus, c.status) << c.earlier << " " << c.readerErrors << " " << c.listed;
    // Comparing the whole list also proves that 100 arrives exactly once per load.
    EXPECT_EQ(statusAt100, std::vector<qviFileStatus>{c.status});
    EXPECT_EQ(view->LastImportErrorCount(), c.readerErrors);
  }

  import->fail = true;
  // The exception reaches the caller, yet both flags must be down afterwards: a loadRunning left
  // set would make the next load look like a second one beside a running load.
  EXPECT_THROW(view->Load("d.cad", qviFileFormat::qvFFGenCAD14), platform::Error);
  EXPECT_FALSE(ViewsState().loading);
  EXPECT_FALSE(State().loadRunning);
}

TEST_F(QuorvexLoadTest, ACancelWhileAnotherLoadRunsLoadsNothing) {
  auto import = std::make_shared<FakeImport>();
  gsRegisterViewImport(import);
  auto kept = view->System().Products().Add("Running");
  kept->CircuitBoards().Add("R1");
  State().loadRunning = true;  // another load fills the model
  for (qviFileFormat format : {qviFileFormat::qvFFGenCAD14, qviFileFormat::qvFFGenCAM}) {
    // Together with loadRunning, this status belongs to the other load, so the call must neither
    // reset it nor go ahead. Without a running load the same status does not stop a new one.
    State().fileStatus = qviFileStatus::qvFSCancelled;
    loads.clear();
    view->Load("a.cad", format);
    Products& products = System::Current()->Products();
    ASSERT_EQ(products.Count(), 1);
    EXPECT_EQ(products.Item(1)->Name(), "Running");
    EXPECT_EQ(import->calls, 0);
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(State().fileStatus, qviFileStatus::qvFSCancelled);
    EXPECT_TRUE(State().loadRunning);
    EXPECT_EQ(view->CurrentCircuitBoard(), nullptr);  // the running load's boards are not taken
  }
  // Set by hand above, so no load will lower it; it is shared state and must not stay up.
  State().loadRunning = false;
}

}  // namespace
}  // namespace qsb::test
