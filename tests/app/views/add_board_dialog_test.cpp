// The add-board dialog: its list against the reader registry, its options and datum, and each
// real sample read through its row with scripted prompts; the multi-file import dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/base/file_helpers.h"
#include "app/base/help_viewer.h"
#include "app/base/probe_types.h"
#include "app/base/main_window_services.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/fixture/plate_pick.h"
#include "app/fixture/plates.h"
#include "app/model/fixture_state.h"
#include "app/model/my_cb_lookups.h"
#include "app/views/add_board_dialog.h"
#include "app/views/board_add_command.h"
#include "app/views/multi_file_import.h"
#include "app/views/test_head_overlays.h"
#include "app/views/view_helpers.h"
#include "app/shell/main_keys.h"
#include "platform/ui/event_pump.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/quorvex.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/file_reader.h"
#include "platform/archive/archiver.h"
#include "platform/core/text_file.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/archive_writer.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

namespace fs = std::filesystem;
using platform::MsgBoxResult;
using platform::PromptKind;

class AddBoardTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    CurrentSession().NewModel();
    product = CurrentSession().CurrentProduct();
    ASSERT_TRUE(product);
    viewer = std::make_shared<RecordingHelpViewer>();
    SetHelpViewer(viewer);
  }
  void TearDown() override {
    gAddBoardWindows() = {};
    ShellTest::TearDown();
  }
  // The shared sample copied into the scratch folder (the readers write their logs beside it);
  // empty when the samples are absent.
  std::string Sample(const std::string& relative) {
    return quorvex::test::CopySharedSample(dir / "in", relative).string();
  }
  // Runs the row with the file answered; what the dialog said it added.
  bool AddThrough(const std::string& row, const std::string& path) {
    frmAddCB dialog;
    EXPECT_TRUE(dialog.SelectFileType(row)) << row;
    messages->QueueText(path);
    EXPECT_TRUE(dialog.cmdOK_Click());
    EXPECT_TRUE(dialog.Closed());
    return dialog.BoardAdded();
  }
  bool Said(const std::string& text) const {
    for (const auto& p : messages->Shown())
      if (p.kind == PromptKind::MsgBox && p.text.find(text) != std::string::npos) return true;
    return false;
  }
  std::set<std::string> PartNames(const std::shared_ptr<qsb::CircuitBoard>& board) const {
    std::set<std::string> names;
    for (int32_t i = 1; i <= board->Parts()->Count(); ++i) names.insert(board->Parts()->Item(i)->Name());
    return names;
  }
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<RecordingHelpViewer> viewer;
};

TEST_F(AddBoardTest, ListFollowsTheRegistryAndNoRowMeansNoAdd) {
  frmAddCB dialog;
  const auto& rows = dialog.FileTypes();
  ASSERT_GE(rows.size(), 5u);
  EXPECT_EQ(rows[0], "Quorvex XML");
  EXPECT_EQ(rows[1], "GenCAM 2511A (gcm)");
  EXPECT_EQ(rows[rows.size() - 2], "Blank PCB");
  EXPECT_EQ(rows.back(), "Pick And Place File");
  std::vector<std::string> readers(rows.begin() + 2, rows.end() - 2);
  std::vector<std::string> offered;
  for (const auto& r : dialog.DataReader().CADReaders()) {
    if (r->Key() == "PCAD" || r->Key() == "Cadif") continue;
    std::string text = r->CADType();
    if (!r->FileExtension(1).empty()) text += " (" + r->FileExtension(1) + ")";
    offered.push_back(text);
  }
  EXPECT_EQ(readers, offered);
  EXPECT_NE(std::find(rows.begin(), rows.end(), "GenCAD (cad)"), rows.end());
  for (const auto& r : rows) EXPECT_FALSE(r.rfind("PCAD", 0) == 0 || r.rfind("Cadif", 0) == 0) << r;
  EXPECT_TRUE(Program().window.gbAddBoardOpen);
  EXPECT_EQ(dialog.ListIndex(), -1);
  EXPECT_FALSE(dialog.cmdOK_Click());
  EXPECT_EQ(messages->Last().text, "No File Format Selected!");
  EXPECT_FALSE(dialog.Closed());
}

TEST_F(AddBoardTest, NoConnectOptionIsKeptAndTheDatumComesFromTheProbePlate) {
  SaveTarnwickSetting("CreateNoConnectNets", "True");
  {
    frmAddCB dialog;
    EXPECT_TRUE(dialog.CreateNets());
    EXPECT_TRUE(dialog.DataReader().CreateNoConnect());
    dialog.SetCreateNets(false);
    EXPECT_EQ(GetTarnwickSetting("CreateNoConnectNets", ""), "False");
    EXPECT_FALSE(dialog.KeepDatum());
    // Without a plate datum OK puts the reader's datum at 0, 0 (a blank board, cancelled).
    dialog.DataReader().SetDatumX(4);
    ASSERT_TRUE(dialog.SelectFileType("Blank PCB"));
    messages->QueueText("");
    dialog.cmdOK_Click();
    EXPECT_EQ(dialog.DataReader().DatumX(), 0);
    EXPECT_FALSE(dialog.BoardAdded());
  }
  EXPECT_FALSE(Program().window.gbAddBoardOpen);
  auto plate = gfGetOrAddProbePlate(product.get());
  gsSetPlateDatum(plate.get(), 1.5f, -2, &MainView());
  frmAddCB dialog;
  EXPECT_FALSE(dialog.CreateNets());
  EXPECT_TRUE(dialog.KeepDatum());
  EXPECT_FLOAT_EQ(dialog.DataReader().DatumX(), 1.5f);
  EXPECT_FLOAT_EQ(dialog.DataReader().DatumY(), -2);
}

TEST_F(AddBoardTest, VideoGenCADLoadsWithItsFolderRemembered) {
  const std::string path = Sample("gencad/video.cad");
  if (path.empty()) GTEST_SKIP() << "sample files not found";
  {
    frmAddCB dialog;
    ASSERT_TRUE(dialog.SelectFileType("GenCAD"));
    messages->QueueText(path);
    messages->QueueAnswer(MsgBoxResult::No);  // "View Errors?"
    dialog.cmdOK_Click();
    ASSERT_TRUE(dialog.BoardAdded());
    EXPECT_EQ(messages->PendingAnswers(), 0u) << "the errors were offered";
    // The only errors are the file's own: its routes use two tracks its track list lacks.
    qdr::CADReader* reader = dialog.DataReader().CADReaders().Item("gcad").get();
    // Every use of a missing track is a compile error of its own (275 routes use the two).
    EXPECT_EQ(reader->ErrorCount(), 275);
    for (int32_t i = 0; i < reader->ErrorCount(); ++i) {
      const std::string line = reader->ErrorLine(i);
      EXPECT_TRUE(line.find("TRTRACK889000") != std::string::npos || line.find("TRTRACK800000") != std::string::npos)
          << line;
    }
  }
  ASSERT_EQ(product->CircuitBoards().Count(), 1);
  auto board = product->CircuitBoards().Item(1);
  EXPECT_EQ(board->Parts()->Count(), 189);
  EXPECT_EQ(board->Nets()->Count(), 588);
  EXPECT_EQ(Program().lastImportedCAD, path);
  EXPECT_EQ(GetTarnwickSetting("DefaultFixtureDir", ""), (dir / "in").string());
  EXPECT_TRUE(FixtureArea().importHidesPinlessParts) << "a CAD import";
  gsInitLoadedProduct();
  EXPECT_EQ(CurrentSession().CurrentBoard(), board);
}

TEST_F(AddBoardTest, CancelledPromptsAddNothing) {
  for (const char* row : {"Quorvex XML", "GenCAM", "GenCAD", "ODB++", "Blank PCB", "Pick And Place"}) {
    frmAddCB dialog;
    ASSERT_TRUE(dialog.SelectFileType(row));
    messages->QueueCancel();
    EXPECT_TRUE(dialog.cmdOK_Click());
    EXPECT_FALSE(dialog.BoardAdded()) << row;
  }
  EXPECT_EQ(product->CircuitBoards().Count(), 0);
}

TEST_F(AddBoardTest, ODBJobsReadAsTheGenCADPartNames) {
  const std::string gencad = Sample("gencad/video.cad");
  const std::string zip = Sample("odb/video-odb.zip");
  const std::string tgz = Sample("odb/video-odb.tgz");
  if (gencad.empty() || zip.empty() || tgz.empty()) GTEST_SKIP() << "sample files not found";
  ASSERT_TRUE(AddThrough("GenCAD", gencad));
  const std::set<std::string> expected = PartNames(product->CircuitBoards().Item(1));
  for (const std::string& job : {zip, tgz}) {
    const int32_t before = product->CircuitBoards().Count();
    ASSERT_TRUE(AddThrough("ODB++", job)) << job;
    ASSERT_EQ(product->CircuitBoards().Count(), before + 1);
    EXPECT_EQ(PartNames(product->CircuitBoards().LastLoaded()), expected) << job;
  }
  // Nothing but the reader's own log lands beside the job.
  for (const auto& entry : fs::directory_iterator(dir / "in")) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "video.cad" || name == "video-odb.zip" || name == "video-odb.tgz" ||
                entry.path().extension() == ".log")
        << name;
  }
  // The matrix file of an unpacked job, chosen in its folder, is read in place.
  ASSERT_TRUE(platform::ExtractArchive(zip, dir / "unpacked").problems.empty());
  fs::path matrix;
  for (const auto& entry : fs::recursive_directory_iterator(dir / "unpacked"))
    if (entry.path().filename() == "matrix" && entry.is_regular_file()) matrix = entry.path();
  ASSERT_FALSE(matrix.empty());
  ASSERT_TRUE(AddThrough("ODB++", matrix.string()));
  EXPECT_EQ(PartNames(product->CircuitBoards().LastLoaded()), expected);
}

// A path that is neither an archive nor through a matrix folder gives no job folder; a matrix
// folder without its matrix file gives no matrix. Nothing is read either way.
TEST_F(AddBoardTest, ODBPathsWithoutAJob) {
  fs::create_directories(dir / "nojob");
  fs::create_directories(dir / "nomatrix" / "matrix");
  for (const auto& [chosen, said] : std::vector<std::pair<fs::path, std::string>>{
           {dir / "nojob", "Could not create a temporary odb directory!"},
           {dir / "nomatrix" / "matrix", "Could not find the matrix file!"}}) {
    frmAddCB dialog;
    ASSERT_TRUE(dialog.SelectFileType("ODB++"));
    messages->QueueText(chosen.string());
    dialog.cmdOK_Click();
    EXPECT_TRUE(Said(said)) << chosen;
    EXPECT_FALSE(dialog.BoardAdded()) << chosen;
  }
}

// A small ODB++ job under `job`: the parts `names` on top, each with two pins on the package
// `package` (each job of one product its own: a second board never makes a package again). With
// `compressed` the matrix, the EDA data and the drill tools are stored as ".Z" files.
void WriteSmallODBJob(const fs::path& job, const std::vector<std::string>& names, bool compressed,
                      const std::string& package = "R0603") {
  std::string components = "UNITS=INCH\n";
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string x = std::to_string(1 + i);
    components += "CMP 0 " + x + " 2 0 N " + names[i] + " 10K\nTOP 0 " + x + " 2 0 N 0 0 1\nTOP 1 " + x +
                  ".1 2 0 N 0 0 2\n";
  }
  const std::vector<std::pair<std::string, std::string>> files = {
      {"matrix/matrix",
       "LAYER {\nROW=1\nCONTEXT=BOARD\nTYPE=COMPONENT\nNAME=COMP_+_TOP\n}\n"
       "LAYER {\nROW=2\nCONTEXT=BOARD\nTYPE=SIGNAL\nNAME=TOP\n}\n"
       "LAYER {\nROW=3\nCONTEXT=BOARD\nTYPE=SIGNAL\nNAME=BOT\n}\n"
       "LAYER {\nROW=4\nCONTEXT=BOARD\nTYPE=DRILL\nNAME=DRILL\n}\n"},
      {"steps/pcb/profile", "U INCH\nOB 0 0 I\nOS 4 0\nOS 4 3\nOS 0 3\nOS 0 0\nOE\n"},
      {"steps/pcb/eda/data", "HDR Hand Made\nU INCH\nLYR top bot drill\nNET SIG\nPKG " + package +
                                 " 0.1 -0.03 -0.02 0.13 0.02;\nPIN 1 S 0 0 0 E S\nPIN 2 S 0.1 0 0 E S\n"},
      {"steps/pcb/layers/top/features", "UNITS=INCH\n$0 r10\nP 1 2 0 P 0 0\n"},
      {"steps/pcb/layers/bot/features", "UNITS=INCH\n"},
      {"steps/pcb/layers/drill/features", "U INCH\n$0 r40\nP 1 1 0 P 0 8 0\n"},
      {"steps/pcb/layers/drill/tools", "UNITS=INCH\nTOOLS {\nNUM=1\nTYPE=PLATED\n}\n"},
      {"steps/pcb/layers/comp_+_top/components", components}};
  for (const auto& [name, text] : files) {
    const fs::path path = job / name;
    fs::create_directories(path.parent_path());
    const bool packed = compressed && (name == "matrix/matrix" || name == "steps/pcb/eda/data" ||
                                       name == "steps/pcb/layers/drill/tools");
    if (packed)
      ASSERT_TRUE(quorvex::test::WriteUnixCompressFile(path.string() + ".Z", text)) << name;
    else
      platform::WriteWholeFile(path.string(), text);
  }
}

// The tree under `folder` as an archive at `archive`, its members named from `folder`.
void PackFolder(const fs::path& folder, const fs::path& archive) {
  std::vector<quorvex::test::ArchiveMember> members;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file())
      members.push_back(
          {fs::relative(e.path(), folder).string(), platform::ReadWholeFile(e.path().string())});
  ASSERT_TRUE(quorvex::test::WriteTestArchive(archive.string(), members));
}

// TMPDIR set for the life of the object, then put back.
class TemporaryFolderBase {
 public:
  explicit TemporaryFolderBase(const fs::path& base) {
    if (const char* old = std::getenv("TMPDIR")) kept_ = old;
    ::setenv("TMPDIR", base.c_str(), 1);
  }
  ~TemporaryFolderBase() {
    if (kept_)
      ::setenv("TMPDIR", kept_->c_str(), 1);
    else
      ::unsetenv("TMPDIR");
  }
  TemporaryFolderBase(const TemporaryFolderBase&) = delete;
  TemporaryFolderBase& operator=(const TemporaryFolderBase&) = delete;

 private:
  std::optional<std::string> kept_;
};

// A job whose matrix, EDA data and drill tools are stored compressed loads, as a folder (its
// compressed matrix file chosen) and as an archive, with the part names of the plain job.
TEST_F(AddBoardTest, ODBJobsWithCompressedMembersReadAsThePlainJob) {
  const std::vector<std::string> names = {"R1", "R2", "U7"};
  WriteSmallODBJob(dir / "plain" / "job", names, false, "PLAIN");
  WriteSmallODBJob(dir / "packed" / "job", names, true, "INFOLDER");
  WriteSmallODBJob(dir / "archived" / "job", names, true, "INARCHIVE");
  PackFolder(dir / "archived", dir / "packed.tgz");
  ASSERT_TRUE(AddThrough("ODB++", (dir / "plain" / "job" / "matrix" / "matrix").string()));
  const std::set<std::string> expected = PartNames(product->CircuitBoards().LastLoaded());
  ASSERT_EQ(expected, std::set<std::string>(names.begin(), names.end()));
  for (const fs::path& chosen : {dir / "packed" / "job" / "matrix" / "matrix.Z", dir / "packed.tgz"}) {
    messages->ClearShown();
    const int32_t before = product->CircuitBoards().Count();
    EXPECT_TRUE(AddThrough("ODB++", chosen.string())) << chosen;
    EXPECT_FALSE(Said("Could not find the matrix file!")) << chosen;
    EXPECT_FALSE(Said("Errors occured during load!")) << chosen;
    ASSERT_EQ(product->CircuitBoards().Count(), before + 1) << chosen;
    EXPECT_EQ(PartNames(product->CircuitBoards().LastLoaded()), expected) << chosen;
  }
  // The job folder's compressed members were unpacked in place, beside themselves.
  EXPECT_EQ(platform::ReadWholeFile((dir / "packed" / "job" / "matrix" / "matrix").string()),
            platform::ReadWholeFile((dir / "plain" / "job" / "matrix" / "matrix").string()));
  EXPECT_TRUE(fs::exists(dir / "packed" / "job" / "steps" / "pcb" / "eda" / "data"));
  EXPECT_TRUE(fs::exists(dir / "packed" / "job" / "matrix" / "matrix.Z"));
  // A member whose plain file holds data is not unpacked again: the plain file is read.
  platform::WriteWholeFile((dir / "packed" / "job" / "steps" / "pcb" / "layers" / "comp_+_top" / "components.Z"),
                           "not compressed data");
  EXPECT_TRUE(AddThrough("ODB++", (dir / "packed" / "job" / "matrix" / "matrix").string()));
  EXPECT_EQ(PartNames(product->CircuitBoards().LastLoaded()), expected);
}

// An archive holding two jobs: the one met last, depth first, is the board added.
TEST_F(AddBoardTest, ODBOfTwoJobsInAnArchiveTheLastMetIsRead) {
  WriteSmallODBJob(dir / "two" / "a_first", {"FIRST1"}, false);
  WriteSmallODBJob(dir / "two" / "b_last", {"LAST1", "LAST2"}, false);
  PackFolder(dir / "two", dir / "two.zip");
  ASSERT_TRUE(AddThrough("ODB++", (dir / "two.zip").string()));
  EXPECT_EQ(PartNames(product->CircuitBoards().LastLoaded()), (std::set<std::string>{"LAST1", "LAST2"}));
}

// An archive without a job says there is no matrix file; an archive that cannot be unpacked
// into a folder says so. Neither adds a board or offers errors to view.
TEST_F(AddBoardTest, ODBArchivesThatGiveNoJob) {
  WriteSmallODBJob(dir / "nomatrix" / "job", {"R1"}, false);
  fs::remove_all(dir / "nomatrix" / "job" / "matrix");
  PackFolder(dir / "nomatrix", dir / "nomatrix.zip");
  WriteSmallODBJob(dir / "whole" / "job", {"R1"}, false);
  PackFolder(dir / "whole", dir / "whole.zip");
  struct Case {
    fs::path archive;
    fs::path temporaryBase;  // where unpacking folders are made
    std::vector<std::string> said;
  };
  const std::vector<Case> cases = {
      {dir / "nomatrix.zip", dir, {"Could not find the matrix file!"}},
      // No folder can be made under /proc, not even by the superuser.
      {dir / "whole.zip",
       "/proc",
       {"Could not create temp directory for extraction!", "Could not create a temporary odb directory!"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.archive.string());
    messages->ClearShown();
    bool added = false;
    {
      TemporaryFolderBase base(c.temporaryBase);
      added = AddThrough("ODB++", c.archive.string());
    }
    EXPECT_FALSE(added);
    EXPECT_EQ(product->CircuitBoards().Count(), 0);
    std::vector<std::string> shown;
    for (const auto& p : messages->Shown())
      if (p.kind == PromptKind::MsgBox) shown.push_back(p.text);
    EXPECT_EQ(shown, c.said);
  }
}

// The job is found by its matrix file, a file "matrix" with data in any folder: an empty one is
// none, and one lying in a folder of another name makes that folder the job, whose missing matrix
// folder the reader then reports.
TEST_F(AddBoardTest, ODBJobsAreFoundByAMatrixFileWithData) {
  WriteSmallODBJob(dir / "empty" / "job", {"R1"}, false);
  platform::WriteWholeFile((dir / "empty" / "job" / "matrix" / "matrix").string(), "");
  PackFolder(dir / "empty", dir / "empty.zip");
  WriteSmallODBJob(dir / "beside" / "job", {"R1"}, false);
  fs::rename(dir / "beside" / "job" / "matrix" / "matrix", dir / "beside" / "job" / "matrix.txt");
  fs::remove_all(dir / "beside" / "job" / "matrix");
  fs::rename(dir / "beside" / "job" / "matrix.txt", dir / "beside" / "job" / "matrix");
  PackFolder(dir / "beside", dir / "beside.zip");
  struct Case {
    fs::path archive;
    bool noMatrixSaid;  // "Could not find the matrix file!"
    bool errorsOffered;  // the reader's errors offered to view
  };
  const Case cases[] = {{dir / "empty.zip", true, false}, {dir / "beside.zip", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.archive.string());
    messages->ClearShown();
    EXPECT_FALSE(AddThrough("ODB++", c.archive.string()));
    EXPECT_EQ(product->CircuitBoards().Count(), 0);
    EXPECT_EQ(Said("Could not find the matrix file!"), c.noMatrixSaid);
    EXPECT_EQ(Said("View Errors?"), c.errorsOffered);
  }
}

// The main window's progress bar as the dialog drives it.
class ProgressWindow : public MainWindowServices {
 public:
  void SetProgressValue(int32_t value) override { values.push_back(value); }
  std::vector<int32_t> values;
};

// Esc in the main window while an archive unpacks cancels the import: the project keeps the
// boards it had, the unpacking folder goes, and the user is told. The next import of the same
// archive runs to its end, the progress bar moving.
TEST_F(AddBoardTest, EscWhileAnArchiveUnpacksCancelsTheImportAndLeavesNothingBehind) {
  const std::string tgz = Sample("odb/video-odb.tgz");
  if (tgz.empty()) GTEST_SKIP() << "sample files not found";
  product->CircuitBoards().Add("Kept");
  auto window = std::make_shared<ProgressWindow>();
  Program().mainWindow = window;
  const fs::path temp = dir / "tmp";
  fs::create_directories(temp);
  const char* oldTemp = std::getenv("TMPDIR");
  const std::string keptTemp = oldTemp ? oldTemp : "";
  ::setenv("TMPDIR", temp.c_str(), 1);
  KeyTargets targets;
  auto pump = std::make_shared<platform::ScriptedEventPump>(12, [&] {
    messages->QueueAnswer(MsgBoxResult::Yes);
    int32_t key = keys::kEscape, shift = 0;
    KeyDown(targets, &MainView(), key, shift);
  });
  platform::SetEventPump(pump);
  const bool cancelledAdded = AddThrough("ODB++", tgz);
  platform::SetEventPump(nullptr);
  const bool cancelledTempEmpty = fs::is_empty(temp);
  const std::vector<int32_t> shown = window->values;
  window->values.clear();
  const bool againAdded = AddThrough("ODB++", tgz);
  const std::vector<int32_t> shownAgain = window->values;
  const int32_t boardsAfterAgain = product->CircuitBoards().Count();
  if (oldTemp)
    ::setenv("TMPDIR", keptTemp.c_str(), 1);
  else
    ::unsetenv("TMPDIR");

  EXPECT_TRUE(Said("Cancel File Load?"));
  EXPECT_TRUE(Said("was cancelled: no board was added."));
  EXPECT_FALSE(cancelledAdded);
  EXPECT_TRUE(cancelledTempEmpty);
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  // The run to the end stepped the bar through the unpacking, then showed the share of each file read.
  EXPECT_TRUE(std::any_of(shownAgain.begin(), shownAgain.end(), [](int32_t v) { return v > 0 && v < 100; }))
      << ::testing::PrintToString(shownAgain);
  EXPECT_TRUE(againAdded);
  EXPECT_EQ(boardsAfterAgain, 2);
  EXPECT_EQ(product->CircuitBoards().Item(1)->Name(), "Kept");
  EXPECT_TRUE(fs::is_empty(temp));
}

// The progress bar while an archive is unpacked: 5 once it is unpacked, 10 for the ".tar" a ".tgz"
// holds, 2 for each compressed member. The unpacking folder goes after the add, unless Ctrl was
// held at OK: then the unpacked job stays for a look.
TEST_F(AddBoardTest, ODBUnpackingStepsTheBarAndCtrlAtOKKeepsTheUnpackedJob) {
  WriteSmallODBJob(dir / "archived" / "job", {"R1", "R2"}, true);
  PackFolder(dir / "archived", dir / "packed.tgz");
  auto window = std::make_shared<ProgressWindow>();
  Program().mainWindow = window;
  const fs::path temp = dir / "tmp";
  fs::create_directories(temp);
  TemporaryFolderBase base(temp);
  ASSERT_TRUE(AddThrough("ODB++", (dir / "packed.tgz").string()));
  std::vector<int32_t> steps;
  for (int32_t v : window->values)
    if (v != 0 && steps.size() < 5) steps.push_back(v);
  EXPECT_EQ(steps, (std::vector<int32_t>{5, 15, 17, 19, 21})) << ::testing::PrintToString(window->values);
  EXPECT_TRUE(fs::is_empty(temp));

  frmAddCB dialog;
  dialog.KeyDown(2);
  ASSERT_TRUE(dialog.SelectFileType("ODB++"));
  messages->QueueText((dir / "packed.tgz").string());
  dialog.cmdOK_Click();
  EXPECT_TRUE(dialog.BoardAdded());
  EXPECT_TRUE(Said("Set the file path: "));
  std::vector<fs::path> kept;
  for (const auto& e : fs::directory_iterator(temp)) kept.push_back(e.path());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(fs::exists(kept.front() / "job" / "matrix" / "matrix")) << "unpacked, members too";
  EXPECT_TRUE(fs::exists(kept.front() / "job" / "steps" / "pcb" / "eda" / "data"));
}

// The bar's text as each value is shown.
class TextProgressWindow : public MainWindowServices {
 public:
  void ShowProgressBar(const std::string& text, bool show) override { shown = show ? text : std::string(); }
  void SetProgressValue(int32_t value) override { values.emplace_back(value, shown); }
  std::string shown;
  std::vector<std::pair<int32_t, std::string>> values;
};

// While the job unpacks (the archive, then its compressed members) the bar reads "Extracting
// ODB++ Files"; once the reader reads the job the bar names the file chosen.
TEST_F(AddBoardTest, TheBarReadsExtractingWhileTheODBJobUnpacks) {
  WriteSmallODBJob(dir / "archived" / "job", {"R1", "R2"}, true);
  PackFolder(dir / "archived", dir / "packed.tgz");
  auto window = std::make_shared<TextProgressWindow>();
  Program().mainWindow = window;
  const fs::path temp = dir / "tmp";
  fs::create_directories(temp);
  TemporaryFolderBase base(temp);
  const std::string chosen = (dir / "packed.tgz").string();
  ASSERT_TRUE(AddThrough("ODB++", chosen));
  std::vector<std::pair<int32_t, std::string>> unpacking;
  for (const auto& v : window->values)
    if (v.first != 0 && unpacking.size() < 5) unpacking.push_back(v);
  const std::string extracting = "Extracting ODB++ Files";
  EXPECT_EQ(unpacking, (std::vector<std::pair<int32_t, std::string>>{
                           {5, extracting}, {15, extracting}, {17, extracting}, {19, extracting}, {21, extracting}}));
  const bool readUnderThePath = std::any_of(window->values.begin(), window->values.end(),
                                            [&](const auto& v) { return v.second == chosen; });
  EXPECT_TRUE(readUnderThePath) << "the read names the chosen file";
  EXPECT_EQ(window->shown, "") << "the bar is hidden at the end";
}

struct SampleRow {
  const char* row;
  const char* file;
};

TEST_F(AddBoardTest, EachSampleReadsThroughItsRow) {
  const SampleRow rows[] = {{"IPC356A", "ipc356/video.d356"},
                            {"Pads PowerPCB", "pads/video.pads.asc"},
                            {"ACCEL ASCII", "pcad/pcad_4layer_glyph_test_ascii.PCB"},
                            {"Cadence Allegro, Single File Extract", "allegro/cds2f_14066-20316FBRD.txt"}};
  for (const SampleRow& r : rows) {
    const std::string path = Sample(r.file);
    if (path.empty()) GTEST_SKIP() << "sample files not found";
    messages->ClearShown();
    const int32_t before = product->CircuitBoards().Count();
    EXPECT_TRUE(AddThrough(r.row, path)) << r.row;
    ASSERT_EQ(product->CircuitBoards().Count(), before + 1) << r.row;
    const bool accel = std::string(r.row) == "ACCEL ASCII";
    if (!accel) {
      EXPECT_GT(product->CircuitBoards().LastLoaded()->Parts()->Count(), 0) << r.row;
    }
    EXPECT_EQ(Said("Paste and Solder Mask files may not be complete."), accel) << r.row;
    if (accel) {
      EXPECT_FALSE(Said("View Errors?")) << "ACCEL errors are never offered";
    }
  }
}

// The Integra reader answers False for every file it reads; the board it built is still added,
// and a unit it does not know is told in the load's warnings.
TEST_F(AddBoardTest, IntegraBoardIsKept) {
  for (const std::string unit : {"mm", "inch"}) {
    const fs::path path = dir / (unit + ".txf");
    std::ofstream(path) << "header\n{\nunit {" + unit + "}\n}\n"
                           "global_data\n{\nlayer_parameter\n{\nlayer\n{\nlayer\n{\ntrack {1}\n}\n"
                           "name {Top}\nlayer_order {0}\n}\n}\n}\n"
                           "shape_definitions\n{\nshape\n{\nname {R0603}\n}\n}\n"
                           "component_list\n{\ncomponent\n{\ndin {R1}\nshape\n{\nname {R0603}\n"
                           "pivot {10,20}\n}\n}\n}\n";
    messages->ClearShown();
    const int32_t before = product->CircuitBoards().Count();
    EXPECT_TRUE(AddThrough("Mentor Integra (txf)", path.string())) << unit;
    ASSERT_EQ(product->CircuitBoards().Count(), before + 1) << unit;
    auto board = product->CircuitBoards().LastLoaded();
    ASSERT_TRUE(board);
    EXPECT_EQ(PartNames(board), std::set<std::string>{"R1"}) << unit;
    EXPECT_TRUE(board->Layers()->Item("track1")) << unit;
    EXPECT_EQ(Said("Unknown unit \"inch\": mils are used"), unit == "inch");
  }
}

TEST_F(AddBoardTest, BoardXMLAndGenCAMLoadThroughTheModel) {
  const std::string gencad = Sample("gencad/video.cad");
  const fs::path gencam = fs::path(QUORVEX_TEST_DATA) / "gencam/small_board.gcm";
  if (gencad.empty()) GTEST_SKIP() << "sample files not found";
  ASSERT_TRUE(AddThrough("GenCAD", gencad));
  auto video = product->CircuitBoards().Item(1);
  const std::string xml = (dir / "video_board.xml").string();
  ASSERT_TRUE(video->SaveAs(xml, qsb::qvSaveCircuitBoardAs::qvSCBAsQuorvexXML));
  ASSERT_TRUE(AddThrough("Quorvex XML", xml));
  ASSERT_EQ(product->CircuitBoards().Count(), 2);
  auto again = product->CircuitBoards().Item(2);
  EXPECT_EQ(PartNames(again), PartNames(video));
  EXPECT_EQ(again->Nets()->Count(), video->Nets()->Count());
  EXPECT_FALSE(FixtureArea().importHidesPinlessParts) << "the model's own file is no CAD import";

  messages->ClearShown();
  EXPECT_FALSE(AddThrough("Quorvex XML", gencad));
  EXPECT_EQ(messages->Last().text, "Selected File Is Not a valid Circuit Board File!");
  EXPECT_EQ(messages->Last().title, "Load Quorvex XML");
  EXPECT_EQ(product->CircuitBoards().Count(), 2);

  if (fs::exists(gencam)) {
    EXPECT_TRUE(AddThrough("GenCAM 2511A", gencam.string()));
    EXPECT_EQ(product->CircuitBoards().Count(), 3);
  }

  // A board file from a path naming "vu6051" is set up like any other board file: its parts
  // without pins stay shown.
  video->Parts()->Add("FID1", qsb::qviSides::qvTop);
  const std::string vu = (dir / "Vu6051_board.xml").string();
  ASSERT_TRUE(video->SaveAs(vu, qsb::qvSaveCircuitBoardAs::qvSCBAsQuorvexXML));
  ASSERT_TRUE(AddThrough("Quorvex XML", vu));
  auto fromVu = product->CircuitBoards().LastLoaded();
  gsInitLoadedProduct();
  auto fiducial = fromVu->Parts()->LookUp("FID1");
  ASSERT_TRUE(fiducial);
  EXPECT_TRUE(fiducial->Visible());
}

// The warnings of a run in one "CAD Load Warnings" box; its errors offered from the reader's log.
// "Print Log File" logs the run to the input's path without extension + ".trace.log", an earlier
// file of that name deleted; the reader's errors go to its own "<input>.log" (what "View Errors?"
// opens), so neither log overwrites the other.
TEST_F(AddBoardTest, WarningsErrorsAndTheDiagnosticLogKeepTheirOwnNames) {
  EXPECT_EQ(gfPrepareLogFile("/jobs/video.cad"), "/jobs/video.log");
  EXPECT_EQ(gfPrepareLogFile("/jobs/video.cad", ".trace.log"), "/jobs/video.trace.log");
  EXPECT_EQ(gfPrepareLogFile("video.cad"), "video.log");
  const std::string inputNamedLikeItsLog = WriteFile("named/board.log", "the input");
  EXPECT_EQ(gfPrepareLogFile(inputNamedLikeItsLog), inputNamedLikeItsLog + ".log");
  EXPECT_EQ(ReadFile(inputNamedLikeItsLog), "the input") << "preparing its log never deletes the input";
  const std::string sample = Sample("gencad/video.cad");
  if (sample.empty()) GTEST_SKIP() << "sample files not found";
  // The video board with its first component given twice: one warning; its compile errors are
  // offered in the document viewer from the reader's own log.
  std::string text = ReadFile(sample);
  const size_t first = text.find("COMPONENT \"BUS1\"");
  const size_t next = text.find("COMPONENT \"C1\"");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(next, std::string::npos);
  text.insert(next, text.substr(first, next - first));
  const std::string path = WriteFile("twice/video.cad", text);
  const std::string log = WriteFile("twice/video.log", "an earlier log");
  const std::string trace = WriteFile("twice/video.trace.log", "an earlier trace");
  frmAddCB dialog;
  dialog.mnuLogFile_Click(0);
  ASSERT_TRUE(dialog.PrintLogFile());
  ASSERT_TRUE(dialog.SelectFileType("GenCAD"));
  messages->QueueText(path);
  dialog.cmdOK_Click();
  ASSERT_TRUE(dialog.BoardAdded());
  qdr::CADReader* reader = dialog.DataReader().CADReaders().Item("gcad").get();
  ASSERT_EQ(reader->WarningsCount(), 1);
  const platform::ShownPrompt* warnings = nullptr;
  for (const auto& p : messages->Shown()) {
    if (p.title == "CAD Load Warnings") warnings = &p;
    if (p.text.find("Errors occured during load!") != std::string::npos) { EXPECT_EQ(p.title, ""); }
  }
  ASSERT_NE(warnings, nullptr);
  EXPECT_EQ(warnings->text, reader->WarningsSection(0) + " - " + reader->WarningsLine(0) + "\r\n");
  ASSERT_GT(reader->ErrorCount(), 0);
  EXPECT_TRUE(Said("Errors occured during load!  View Errors?"));
  EXPECT_EQ(viewer->caption, "Load Errors");
  EXPECT_EQ(viewer->loaded, reader->ErrorLogFile());
  EXPECT_TRUE(viewer->shown);
  EXPECT_TRUE(viewer->modal) << "the errors are read before the dialog goes on";
  EXPECT_EQ(viewer->owner, &dialog);
  EXPECT_EQ(fs::path(reader->ErrorLogFile()), fs::path(log));
  const std::string held = ReadFile(log);
  EXPECT_EQ(held.find("an earlier log"), std::string::npos);
  EXPECT_NE(held.find(reader->ErrorName(0)), std::string::npos) << "the reader's errors: " << held;
  EXPECT_EQ(ReadFile(trace).find("an earlier trace"), std::string::npos) << "the diagnostic log starts afresh";
}

// "View Errors" opens the log of the import just made: when that log cannot be written the viewer
// is never handed the log an earlier import left, whose entries are not this board's.
TEST_F(AddBoardTest, ViewErrorsNeverOpensAnEarlierImportsLog) {
  // Two components and a node before any signal: one syntax error besides the missing sections.
  const std::string text =
      "$COMPONENTS\nCOMPONENT U1\nPLACE 1 1\nLAYER TOP\nCOMPONENT U2\nPLACE 2 2\nLAYER TOP\n"
      "$ENDCOMPONENTS\n$SIGNALS\nNODE U1 1\n$ENDSIGNALS\n";
  ASSERT_TRUE(AddThrough("GenCAD", WriteFile("first/board.cad", text)));
  EXPECT_EQ(fs::path(viewer->loaded), dir / "first" / "board.log");
  EXPECT_TRUE(viewer->shown && viewer->modal) << "shown modally over the dialog";
  ASSERT_TRUE(fs::exists(dir / "first" / "board.log"));

  viewer->loaded.clear();
  fs::create_directories(dir / "second" / "board.log");  // the log's name is taken by a folder
  ASSERT_TRUE(AddThrough("GenCAD", WriteFile("second/board.cad", text)));
  EXPECT_TRUE(Said("Errors occured during load!  View Errors?"));
  EXPECT_EQ(fs::path(viewer->loaded), dir / "second" / "board.log");
}

TEST_F(AddBoardTest, BlankBoardAndPickAndPlaceData) {
  {
    frmAddCB dialog;
    ASSERT_TRUE(dialog.SelectFileType("Blank PCB"));
    messages->QueueText("Panel A");
    dialog.cmdOK_Click();
    EXPECT_TRUE(dialog.BoardAdded());
  }
  ASSERT_EQ(product->CircuitBoards().Count(), 1);
  EXPECT_EQ(product->CircuitBoards().Item(1)->Name(), "Panel A");
  EXPECT_EQ(Program().lastImportedCAD, "Panel A");
  std::shared_ptr<qsb::CircuitBoard> handed;
  std::string handedPath;
  gAddBoardWindows().showPickAndPlace = [&](const std::shared_ptr<qsb::CircuitBoard>& b, const std::string& p) {
    handed = b;
    handedPath = p;
  };
  const std::string pnp = WriteFile("video.pnp", "R1 1 2 0 TOP\n");
  {
    frmAddCB dialog;
    ASSERT_TRUE(dialog.SelectFileType("Pick And Place"));
    messages->QueueText(pnp);
    messages->QueueText("panel a");  // any case names the board
    dialog.cmdOK_Click();
    EXPECT_FALSE(dialog.BoardAdded());
    EXPECT_EQ(messages->Last().defaultText, "Panel A") << "the last board is proposed";
  }
  EXPECT_EQ(handed, product->CircuitBoards().Item(1));
  EXPECT_EQ(handedPath, pnp);
  EXPECT_EQ(handed->CADSource(qsb::qviCADSourceProperty::qvCSPType), "Pick&Place");
  {
    frmAddCB dialog;
    ASSERT_TRUE(dialog.SelectFileType("Pick And Place"));
    messages->QueueText(pnp);
    messages->QueueText("Other");
    dialog.cmdOK_Click();
    EXPECT_TRUE(dialog.BoardAdded());
  }
  EXPECT_EQ(product->CircuitBoards().Count(), 2);
  EXPECT_EQ(handed->Name(), "Other");
}

// ---- The add command and the set-up of a loaded product ----

class RecordingWindow final : public MainWindowServices {
 public:
  void SetWaitCursor(bool wait) override { waits.push_back(wait); }
  void SetShowProbes(bool show) override { probesShown = show; }
  void SetHideViews(bool hide) override { hides.push_back(hide); }
  std::vector<bool> waits, hides;
  bool probesShown = false;
};

TEST_F(AddBoardTest, TheAddCommandSetsUpTheProductAndPutsTheWindowBackOnEveryPath) {
  const std::string path = Sample("gencad/video.cad");
  if (path.empty()) GTEST_SKIP() << "sample files not found";
  auto window = std::make_shared<RecordingWindow>();
  Program().mainWindow = window;
  bool nested = true;
  gAddBoardWindows().showAddBoard = [&](frmAddCB& dialog) {
    nested = gsAddCircuitBoard();  // a second add while one is open is refused
    dialog.SelectFileType("GenCAD");
    messages->QueueText(path);
    dialog.cmdOK_Click();
  };
  EXPECT_TRUE(gsAddCircuitBoard());
  EXPECT_FALSE(nested);
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board);
  EXPECT_EQ(board->Parts()->Count(), 189);
  EXPECT_NE(gfGetMyCB(board.get()), nullptr) << "the per-board object is bound";
  EXPECT_TRUE(window->probesShown);
  ASSERT_FALSE(window->waits.empty());
  EXPECT_FALSE(window->waits.back());
  ASSERT_FALSE(window->hides.empty());
  EXPECT_FALSE(window->hides.back());
  EXPECT_FALSE(MainView().HideView());
  EXPECT_FALSE(Program().window.gbAddBoardOpen);

  // A failing dialog: the failure is shown, the window put back, nothing added.
  window->waits.clear();
  gAddBoardWindows().showAddBoard = [](frmAddCB&) { throw std::runtime_error("no window"); };
  EXPECT_FALSE(gsAddCircuitBoard());
  EXPECT_NE(messages->Last().text.find("no window"), std::string::npos);
  EXPECT_FALSE(window->waits.back());
  EXPECT_FALSE(Program().window.gbAddBoardOpen);
  EXPECT_EQ(product->CircuitBoards().Count(), 1);
}

TEST_F(AddBoardTest, BoardCommandsAskForACurrentBoard) {
  EXPECT_FALSE(gfIsCBSelected(false));
  EXPECT_TRUE(messages->Shown().empty());
  EXPECT_FALSE(gfIsCBSelected(true));
  EXPECT_EQ(messages->Last().text, "No Circuit Board Selected");
  EXPECT_EQ(messages->Last().title, "Edit Circuit Board");
  auto board = product->CircuitBoards().Add("Shown");
  MainView().SetCurrentCircuitBoard(board);
  EXPECT_TRUE(gfIsCBSelected(true));
  EXPECT_EQ(CurrentSession().CurrentBoard(), board) << "the main view's board became current";
}

TEST_F(AddBoardTest, CtrlAtOKShowsEveryStep) {
  const std::string path = Sample("gencad/video.cad");
  if (path.empty()) GTEST_SKIP() << "sample files not found";
  frmAddCB dialog;
  dialog.KeyDown(2);
  EXPECT_TRUE(dialog.Diagnostic());
  ASSERT_TRUE(dialog.SelectFileType("GenCAD"));
  messages->QueueAnswer(MsgBoxResult::OK);  // "CAD Reader is alive" comes before the file prompt
  messages->QueueText(path);
  dialog.cmdOK_Click();
  EXPECT_TRUE(dialog.BoardAdded());
  EXPECT_TRUE(Said("CAD Reader is alive"));
  EXPECT_TRUE(Said("Fixture Object is Set!"));
  EXPECT_TRUE(Said("Set the file path: " + path));
  EXPECT_TRUE(Said("Verified File Format"));
  EXPECT_TRUE(Said("Loaded the Circuit Board"));
  bool debugTitle = false;
  for (const auto& p : messages->Shown()) debugTitle = debugTitle || p.title == "Select the GenCAD file (Debug Mode)";
  EXPECT_TRUE(debugTitle);
  dialog.KeyUp(2);
  EXPECT_FALSE(dialog.Diagnostic());
}

TEST_F(AddBoardTest, ACancelledLoadIsNotSetUp) {
  product->CircuitBoards().Add("Loaded");
  Program().flags.gbLoadCancelled = true;
  gsInitLoadedProduct();
  EXPECT_FALSE(CurrentSession().CurrentBoard());
  EXPECT_EQ(gfGetMyCB(product->CircuitBoards().Item(1).get()), nullptr);
  Program().flags.gbLoadCancelled = false;
  gsInitLoadedProduct();
  EXPECT_EQ(CurrentSession().CurrentBoard(), product->CircuitBoards().Item(1));
}

// The last steps of the set-up: the probe families' drill diameters come from the probe type
// table, and the product's personality pins are the pin displays' own.
TEST_F(AddBoardTest, TheLoadedProductsFamiliesTakeTheirDrillsAndItsPersonalityPinsAreKept) {
  gsFillProbeTypeTable(ProbeTypeTable());
  ASSERT_GE(ProbeTypeTable().size(), 2u);
  auto board = product->CircuitBoards().Add("Loaded");
  auto set = board->Fixtures()->Add("MFK|", "MFK|");
  ASSERT_FLOAT_EQ(set->FamilyDrillDiam(1), 0.0f);
  auto pins = product->DrawingObjects().Add("PPNS|");
  gTestHeadOverlays().personalityPins.reset();
  gsInitLoadedProduct();
  int32_t families = 0;
  for (size_t f = 0; f < ProbeTypeTable().size(); ++f) {
    const float size = ProbeTypeTable()[f].Size;
    if (size <= 0 || size >= 1) continue;  // a set keeps drills of a plausible size only
    EXPECT_FLOAT_EQ(set->FamilyDrillDiam(static_cast<int32_t>(f)), size) << f;
    ++families;
  }
  EXPECT_GT(families, 1);
  EXPECT_EQ(gTestHeadOverlays().personalityPins, pins);
  gsClearPlotOverlays();
}

// ---- The multi-file import dialog ----

class MultiFileImportTest : public AddBoardTest {
 protected:
  qdr::CADReader& Reader(const char* key) { return *root.CADReaders().Item(key); }
  qdr::QuorvexDataReader root;
};

TEST_F(MultiFileImportTest, BrowsingOneFileOfA3070SetFillsTheOthers) {
  const std::string board = WriteFile("set/Board", "board");
  const std::string xy = WriteFile("set/Board_XY", "xy");
  const std::string fixture = WriteFile("set/Fixture/Fixture", "fixture");
  frmMultiFileImport files;
  files.SetCADImport(&Reader("CV3070"));
  EXPECT_EQ(files.Caption(), "Load Corvane 3070 Files");
  EXPECT_EQ(files.Label(1), "BoardXY");
  EXPECT_TRUE(files.RowVisible(2));
  EXPECT_FALSE(files.RowVisible(3));
  EXPECT_FALSE(files.ImportEnabled());
  messages->QueueText(xy);
  files.BrowseForFile(1);
  EXPECT_EQ(files.Text(0), board);
  EXPECT_EQ(files.Text(1), xy);
  EXPECT_EQ(files.Text(2), fixture) << "from the subfolder Fixture";
  EXPECT_EQ(Program().lastImportedCAD, xy);
  EXPECT_TRUE(files.ImportEnabled());
  // The row of the file being read is magenta, the others black.
  files.ImportingFile(xy);
  EXPECT_EQ(files.ForeColor(1), frmMultiFileImport::kMagenta);
  EXPECT_EQ(files.ForeColor(0), frmMultiFileImport::kBlack);
  files.ImportingFile(fixture);
  EXPECT_EQ(files.ForeColor(1), frmMultiFileImport::kBlack);
  EXPECT_EQ(files.ForeColor(2), frmMultiFileImport::kMagenta);
}

TEST_F(MultiFileImportTest, AllegroRowsTakeTheStemOrTheFixedNamesAndRequiredFilesAreAskedFor) {
  const std::string b = WriteFile("alg/job.b", "b");
  const std::string pad = WriteFile("alg/pad.txt", "p");
  const std::string typed = WriteFile("alg/typed.r", "r");
  frmMultiFileImport files;
  files.SetCADImport(&Reader("ca"));
  files.SetText(2, typed);
  EXPECT_TRUE(files.ImportEnabled()) << "typing enables Import";
  messages->QueueText(b);
  files.BrowseForFile(0);
  EXPECT_EQ(files.Text(1), pad);
  EXPECT_EQ(files.Text(2), typed) << "a row already given stays";
  EXPECT_EQ(files.Text(3), "") << "no file of the stem nor sym.txt";
  EXPECT_FALSE(files.cmdImport_Click());
  EXPECT_EQ(messages->Last().text, Reader("ca").FileDescription(4) + " is a required file!");
  EXPECT_FALSE(files.Closed());
}

// A board file the scan cannot read (a line beyond the line reader's limit) is questioned like
// any file without its scan text; No leaves the dialog open with Import enabled again.
TEST_F(MultiFileImportTest, AFileTheScanCannotReadIsQuestionedAndNothingIsImported) {
  const std::string board = WriteFile("alg/job.b", std::string(qdr::cFileReader::kMaxLineLength + 10, 'A'));
  frmMultiFileImport files;
  files.SetCADImport(&Reader("ca"));
  files.SetText(0, board);
  files.SetText(1, WriteFile("alg/job.p", "A!PAD_NAME\n"));
  files.SetText(2, WriteFile("alg/job.r", "A!NET_NAME\n"));
  files.SetText(3, WriteFile("alg/job.s", "A!SYM_\n"));
  messages->QueueAnswer(MsgBoxResult::No);
  bool done = true;
  EXPECT_NO_THROW(done = files.cmdImport_Click());
  EXPECT_FALSE(done);
  EXPECT_EQ(messages->Last().text, board + " may not be a valid Board file! Continue?");
  EXPECT_TRUE(files.ImportEnabled());
  EXPECT_FALSE(files.Closed());
}

// A set the reader finds no board data in adds no board, as a single file does: the board the run
// began is taken back, the product keeps the boards it had and the board-added flag stays clear.
TEST_F(MultiFileImportTest, ARunThatReadsNoBoardTakesBackWhatItBegan) {
  product->CircuitBoards().Add("Kept");
  root.SetFixture(product);
  root.SetProduct(product);
  frmMultiFileImport files;
  files.SetCADImport(&Reader("ca"));
  files.SetDataReader(&root);
  files.SetText(0, WriteFile("alg/job.b", "A!BOARD_NAME\n"));
  files.SetText(1, WriteFile("alg/job.p", "A!PAD_NAME\n"));
  files.SetText(2, WriteFile("alg/job.r", "A!NET_NAME\n"));
  files.SetText(3, WriteFile("alg/job.s", "A!SYM_\n"));
  gbCBAdded() = true;
  EXPECT_TRUE(files.cmdImport_Click());
  EXPECT_FALSE(gbCBAdded());
  ASSERT_EQ(product->CircuitBoards().Count(), 1);
  EXPECT_EQ(product->CircuitBoards().Item(1)->Name(), "Kept");
  files.SetDataReader(nullptr);
}

TEST_F(MultiFileImportTest, RowsFollowTheReaderThroughTheRootEvents) {
  frmMultiFileImport files;
  files.SetCADImport(&Reader("CV3070"));
  files.SetDataReader(&root);
  files.SetText(0, "/x/Board");
  int repaints = 0;
  files.rowsChanged = [&] { ++repaints; };
  root.RaiseImportingFile("/x/Board");
  EXPECT_EQ(files.ForeColor(0), frmMultiFileImport::kMagenta);
  EXPECT_EQ(repaints, 1);
  files.SetDataReader(nullptr);
  root.RaiseImportingFile("/x/other");
  EXPECT_EQ(files.ForeColor(0), frmMultiFileImport::kMagenta) << "no longer followed";
}

}  // namespace
}  // namespace qx::test
