/*
 * Runs the dialog that adds circuit boards to the open product. The constructor builds the list of
 * file types, and cmdOK_Click hands the chosen row to AddSelected, which picks a load path by text
 * found in the row. XML and GenCAM files go to the product's own loader, while the CAD formats go
 * through a reader held by root_, which is given the fixture and the product before it runs. The
 * reader paths note the board count first, so that the boards past that count can later be placed
 * or removed as the boards of the run. The outcome travels in one shared flag, cleared at OK and
 * read back when the dialog closes.
 */
#include "app/views/add_board_dialog.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <system_error>

#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/file_prompts.h"
#include "app/base/help_viewer.h"
#include "app/fixture/fixture_hardware.h"
#include "app/model/fixture_state.h"
#include "app/model/my_fixture.h"
#include "app/model/plate_lookups.h"
#include "app/views/multi_file_import.h"
#include "app/views/reader_run_boards.h"
#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/print_control.h"
#include "boardlib/views/quorvex.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/odb/odb_reader.h"
#include "platform/archive/archiver.h"
#include "platform/core/freed_memory.h"
#include "platform/core/text_compare.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

namespace fs = std::filesystem;
using platform::ContainsNoCase;
using platform::MsgBoxStyle;

// The row texts double as dispatch keys: AddSelected searches the row for parts of them. A text
// changed here but not there would fall through to the reader branch and be taken for a CAD type.
constexpr const char* kQuorvexXMLRow = "Quorvex XML";
constexpr const char* kGenCAMRow = "GenCAM 2511A (gcm)";
constexpr const char* kBlankRow = "Blank PCB";
constexpr const char* kPickAndPlaceRow = "Pick And Place File";
constexpr const char* kODBFilter =
    "matrix (*.tgz, *.zip, *.tar)|matrix;*.tgz;*.zip;*.tar|ODB++ Directory - Select Matrix File|matrix|"
    "Compressed ODB++ job (*.tgz)|*.tgz|Tar Files (*.tar)|*.tar|Zip Files (*.zip)|*.zip|All(*.*)|*.*";

// The reader keys the dialog offers (any case).
bool Offered(const std::string& key) {
  // Both the row list and ReaderForRow use this test, so a reader whose key is missing here gets
  // no row and cannot be reached through one.
  for (const char* k : {"mneu", "gcad", "ca", "fab", "CV3070", "228X", "ipc356a", "PadsPerform", "PadsPPCB",
                        "ACCEL", "Integra", "ODB"})
    if (platform::EqualsNoCase(key, k)) return true;
  return false;
}

// The CAD type must come first, because ReaderForRow finds the reader again by the start of the
// row. A type "ABC" with extension "xyz" gives "ABC (xyz)"; without an extension the type stands
// alone.
std::string ReaderRowText(const qdr::CADReader& reader) {
  std::string text = reader.CADType();
  const std::string ext = reader.FileExtension(1);
  if (!ext.empty()) text += " (" + ext + ")";
  return text;
}

// Every item other than 0 and 1 ends at the through-hole code, so callers check the range 0 to 2
// first.
qsb::qviCompilerPadAccessDefaults PadAccessCode(int32_t item) {
  using C = qsb::qviCompilerPadAccessDefaults;
  return item == 0 ? C::qvCPASet1PinParts : item == 1 ? C::qvCPASetSMPins : C::qvCPASetTHPins;
}

// The same static as gbCBAdded(), so a write here is seen at once by other users of that function.
bool& BoardAddedFlag() { return gbCBAdded(); }

// Cleared at each accepted OK and set again at the end of a reader path; the XML, GenCAM, blank
// and pick-and-place paths leave it off.
void SetImportFlag(bool on) { FixtureArea().importHidesPinlessParts = on; }

// The pointer and progress bar of a load come back on every path.
class LoadFrame {
 public:
  explicit LoadFrame(const std::string& text) {
    MainWindow().ShowProgressBar(text, true);
    MainWindow().SetWaitCursor(true);
  }
  // Runs during unwinding too, and an exception leaving a destructor would end the program, so
  // failures of the window are swallowed.
  ~LoadFrame() {
    try {
      MainWindow().SetWaitCursor(false);
      MainWindow().ShowProgressBar({}, false);
    } catch (...) {
    }
  }
  // A copy would hide the bar and reset the pointer a second time, while the load is still
  // running.
  LoadFrame(const LoadFrame&) = delete;
  LoadFrame& operator=(const LoadFrame&) = delete;
};

// The numeric value of an instance text as a whole number of the 16-bit range; 0 for no number.
int16_t InstanceNumber(const std::string& text) {
  // atof reads the leading number only: "12A" gives 12, "A12" gives 0.
  const double v = std::atof(text.c_str());
  // The limits lie half a unit outside the 16-bit range because rounding follows: 32767.4 still
  // becomes 32767, while 32767.5 would become 32768. The negated form also turns "nan" into 0, as
  // comparisons with it are false.
  if (!(v > -32768.5 && v < 32767.5)) return 0;
  return static_cast<int16_t>(std::lround(v));
}

constexpr const char* kExtractingODBFiles = "Extracting ODB++ Files";

// While it lives, the root's files opened go to `handler` as well as to the handler set before,
// which comes back alone afterwards.
class ImportingFileHandler {
 public:
  ImportingFileHandler(qdr::QuorvexDataReader& root, std::function<void(const std::string&)> handler)
      : root_(root), before_(root.Events().ImportingFile) {
    // The lambda owns copies of both handlers and does not refer to this object. The new handler
    // runs before the earlier one, which may be empty.
    root_.Events().ImportingFile = [before = before_, handler = std::move(handler)](const std::string& file) {
      handler(file);
      if (before) before(file);
    };
  }
  // Puts back what was found at construction, so nested objects of this class must end in reverse
  // order of their creation.
  ~ImportingFileHandler() { root_.Events().ImportingFile = before_; }
  ImportingFileHandler(const ImportingFileHandler&) = delete;
  ImportingFileHandler& operator=(const ImportingFileHandler&) = delete;

 private:
  qdr::QuorvexDataReader& root_;
  std::function<void(const std::string&)> before_;
};

void ErrorLoading(const std::string& path, const std::string& why) {
  platform::MsgBox("Error loading " + path + "! " + why, MsgBoxStyle::Exclamation);
}

// An import the user may cancel: while it runs the file status is a working one, so that Esc in
// the main window asks "Cancel File Load?" and sets the cancel flag the reader stops at. A
// cancelled import takes back the boards it added, says so, and leaves the status finished.
class CancellableImport {
 public:
  // The status and the cancel mark are saved in the initializer list, before the body overwrites
  // the status. Without a product the board count is 0.
  explicit CancellableImport(std::shared_ptr<qsb::Product> product)
      : product_(std::move(product)), boardsBefore_(product_ ? product_->CircuitBoards().Count() : 0),
        statusBefore_(qsb::State().fileStatus), loadCancelledBefore_(Program().flags.gbLoadCancelled) {
    // A request left from an earlier load would make this import count as cancelled from the
    // start.
    qsb::State().cancelRequested = false;
    qsb::State().fileStatus = qsb::qviFileStatus::qvFSWorking;
  }
  ~CancellableImport() {
    // Esc marks a project load as cancelled too; that mark belongs to this import alone.
    Program().flags.gbLoadCancelled = loadCancelledBefore_;
    qsb::LibraryState& s = qsb::State();
    s.cancelRequested = false;
    // A status still working or cancelled goes back to the one before the import, and working with
    // errors becomes done with errors. A final status set by the run itself stays.
    if (s.fileStatus == qsb::qviFileStatus::qvFSWorking || s.fileStatus == qsb::qviFileStatus::qvFSCancelled)
      s.fileStatus = statusBefore_;
    else if (s.fileStatus == qsb::qviFileStatus::qvFSWorkingWithErrors)
      s.fileStatus = qsb::qviFileStatus::qvFSDoneErrors;
  }
  CancellableImport(const CancellableImport&) = delete;
  CancellableImport& operator=(const CancellableImport&) = delete;

  // True when the user cancelled; the boards added since the start are removed.
  bool TakeBackWhenCancelled(const std::string& path) {
    const qsb::LibraryState& s = qsb::State();
    // Either sign is enough, the request flag or the cancelled status. The call must come while
    // this object lives, because the destructor clears the request and may reset the status.
    if (!s.cancelRequested && s.fileStatus != qsb::qviFileStatus::qvFSCancelled) return false;
    RemoveBoardsPast(product_.get(), boardsBefore_);
    platform::MsgBox("The import of " + path + " was cancelled: no board was added.", MsgBoxStyle::Information);
    return true;
  }

 private:
  // Must stay declared before boardsBefore_: members are initialized in this order, and the count
  // is read through product_ after the parameter has been moved from.
  std::shared_ptr<qsb::Product> product_;
  int32_t boardsBefore_;
  qsb::qviFileStatus statusBefore_;
  bool loadCancelledBefore_;
};

}  // namespace

bool& gbCBAdded() {
  static bool added = false;
  return added;
}

// Holds the hooks that open the follow-up windows. A hook may be empty, so callers test it before
// the call.
AddBoardWindows& gAddBoardWindows() {
  static AddBoardWindows windows;
  return windows;
}

frmAddCB::frmAddCB() : root_(std::make_unique<qdr::QuorvexDataReader>()) {
  Program().window.gbAddBoardOpen = true;
  BoardAddedFlag() = false;
  qsb::Quorvex& view = MainView();
  // The reader gets the address of the main view's options, not a copy, so AddInternalCB changes
  // the same object when it sets the format.
  root_->SetFileOptions(&view.FileOptions());
  root_->SetCreateNoConnect(false);
  // A failing progress bar must not break off the read, so its exceptions stop here.
  root_->Events().Progress = [](int16_t percent) {
    try {
      MainWindow().SetProgressValue(percent);
    } catch (...) {
    }
  };
  // Goes through the setter, which also writes the setting back: a missing one is stored as
  // "False".
  SetCreateNets(platform::EqualsNoCase(GetTarnwickSetting("CreateNoConnectNets", "False"), "True"));
  if (auto product = CurrentSession().CurrentProduct()) {
    float x = 0, y = 0;
    // With a probe plate datum the reader starts from it, and keepDatum_ stops cmdOK_Click from
    // setting it back to 0.
    if (gfGetPlateDatum(gfGetProbePlate(product.get()).get(), x, y, false)) {
      root_->SetDatumX(x);
      root_->SetDatumY(y);
      keepDatum_ = true;
    }
  }
  // listIndex_ counts in this order: XML 0, GenCAM 1, then the offered readers, then the blank and
  // pick-and-place rows.
  fileTypes_ = {kQuorvexXMLRow, kGenCAMRow};
  for (const auto& reader : root_->CADReaders())
    if (reader && Offered(reader->Key())) fileTypes_.push_back(ReaderRowText(*reader));
  fileTypes_.push_back(kBlankRow);
  fileTypes_.push_back(kPickAndPlaceRow);
}

// The open mark is taken back even when clearing the reader fails.
frmAddCB::~frmAddCB() {
  try {
    root_->Clear();
  } catch (...) {
  }
  Program().window.gbAddBoardOpen = false;
}

// An index outside the list becomes -1, which OK reports as no format selected: with five rows 4
// is kept and 5 becomes -1.
void frmAddCB::SetListIndex(int32_t index) {
  listIndex_ = index >= 0 && index < static_cast<int32_t>(fileTypes_.size()) ? index : -1;
}

// The first row with this start wins, ignoring case; without a match the earlier selection stays.
bool frmAddCB::SelectFileType(const std::string& startsWith) {
  for (size_t i = 0; i < fileTypes_.size(); ++i)
    if (platform::StartsWithNoCase(fileTypes_[i], startsWith)) {
      listIndex_ = static_cast<int32_t>(i);
      return true;
    }
  return false;
}

// Keeps the dialog's field, the reader and the saved setting in step; setting createNets_ alone
// would leave the other two behind.
void frmAddCB::SetCreateNets(bool on) {
  createNets_ = on;
  root_->SetCreateNoConnect(on);
  SaveTarnwickSetting("CreateNoConnectNets", on ? "True" : "False");
}

void frmAddCB::mnuLogFile_Click(int32_t index) {
  if (index == 0) printLogFile_ = !printLogFile_;
}

bool frmAddCB::PadAccessChecked(int32_t item) const {
  if (item < 0 || item > 2) return false;
  return MainView().CompilerSetPadAccess(PadAccessCode(item));
}

// The checked state lives in the main view, so the toggle reads it there and writes back the
// opposite.
void frmAddCB::mnuAutoSetPadAccess_Click(int32_t item) {
  if (item < 0 || item > 2) return;
  MainView().SetCompilerSetPadAccess(PadAccessCode(item), !PadAccessChecked(item));
}

void frmAddCB::KeyDown(int32_t shift) {
  if (shift == 2 || shift == 6) diagnostic_ = true;
}

void frmAddCB::KeyUp(int32_t shift) {
  if (shift == 2) diagnostic_ = false;
}

// Turns panel mode on, and nothing here turns it off again. The entries are copied, and keepDatum
// replaces the constructor's choice about the datum.
void frmAddCB::SetPanelEntries(const std::vector<PanelInstance>& entries, bool keepDatum) {
  panelMode_ = true;
  entries_ = entries;
  keepDatum_ = keepDatum;
}

bool frmAddCB::BoardAdded() const { return BoardAddedFlag(); }

// False only when no format is selected, which leaves the dialog open. A cancelled prompt or a
// failed load also closes it with true; whether a board came in is told by BoardAdded().
bool frmAddCB::cmdOK_Click() {
  // Taken once at the start, since KeyUp may change diagnostic_ while the prompts of the load are
  // open.
  const bool diagnostic = diagnostic_;
  BoardAddedFlag() = false;
  Program().lastImportedCAD.clear();
  if (listIndex_ < 0) {
    platform::MsgBox("No File Format Selected!");
    return false;
  }
  if (!keepDatum_) {
    root_->SetDatumX(0);
    root_->SetDatumY(0);
  }
  root_->SetCreateNoConnect(createNets_);
  // Ctrl held at OK keeps the folder an ODB++ archive is unpacked into.
  root_->SetKeepUnpackedFiles(diagnostic);
  SetImportFlag(false);
  std::string path;
  // AddSelected fills path by reference as soon as the file is known, so the message can name it
  // even when the load throws.
  try {
    AddSelected(diagnostic, path);
  } catch (const std::exception& e) {
    // A failure nobody trapped still closes the dialog and says what went wrong.
    ErrorLoading(path, e.what());
  }
  if (BoardAddedFlag()) {
    gsSaveFolderSetting(path, "DefaultFixtureDir");
    if (!path.empty()) Program().lastImportedCAD = path;
  }
  // The reader's and the compile's working memory is freed by now: its pages go back.
  platform::ReturnFreedMemory();
  closed_ = true;
  return true;
}

void frmAddCB::AddSelected(bool diagnostic, std::string& path) {
  const std::string row = fileTypes_[static_cast<size_t>(listIndex_)];
  // Only the reader paths set this again. Left null, it makes the end of this method skip
  // AfterReaderRun, which concerns a reader's errors.
  lastReader_ = nullptr;
  const auto product = CurrentSession().CurrentProduct();
  // Counted before any load, because AfterReaderRun removes the boards past this number when the
  // file was cut short.
  const int32_t boardsBefore = product ? product->CircuitBoards().Count() : 0;
  if (ContainsNoCase(row, "Quorvex XML")) {
    std::string initial;
    path = gfPromptForCADFile(dialog_, "Select the Quorvex File", "QXXML", "XML", true, initial, {}, {});
    if (path.empty()) return;
    BoardAddedFlag() = AddInternalCB(path, 4);
  } else if (ContainsNoCase(row, "GenCAM 2511A")) {
    std::string initial;
    path = gfPromptForCADFile(dialog_, "Select the GenCAM File", "GenCAM", "GCM", true, initial, {}, {});
    if (!path.empty()) BoardAddedFlag() = AddInternalCB(path, 2);
  } else if (ContainsNoCase(row, "Blank PCB")) {
    AddBlankBoard(path);
  } else if (ContainsNoCase(row, "Pick And Place File")) {
    AddPickAndPlace(path);
  } else if (ContainsNoCase(row, "ODB++")) {
    ReadODBJob(row, diagnostic, path);
  } else {
    ReadThroughReader(row, diagnostic, path);
  }
  if (lastReader_) AfterReaderRun(*lastReader_, path, boardsBefore);
}

// Loads a file through the product itself, without a CAD reader. In panel mode the file is loaded
// once for each entry that needs it, so three such entries give three boards.
bool frmAddCB::AddInternalCB(const std::string& path, int32_t format) {
  qsb::FileOptions& options = MainView().FileOptions();
  const auto code = static_cast<qsb::qviFileFormat>(format);
  auto product = CurrentSession().CurrentProduct();
  try {
    LoadFrame frame("Loading " + path);
    options.SetFormat(code);
    if (!product) throw std::runtime_error("No product is open.");
    // The format the options report for the file must be the one the row stands for; otherwise
    // nothing is loaded.
    if (options.FileFormat(path) != code) {
      platform::MsgBox("Selected File Is Not a valid Circuit Board File!", MsgBoxStyle::OK, "Load Quorvex XML");
      return false;
    }
    auto loadOnce = [&]() -> std::shared_ptr<qsb::CircuitBoard> {
      const int32_t before = product->CircuitBoards().Count();
      // Success needs both a true result and a higher board count; otherwise LastLoaded() could
      // return a board from an earlier load.
      if (!product->Load(path) || product->CircuitBoards().Count() <= before)
        throw std::runtime_error("The file could not be read.");
      return product->CircuitBoards().LastLoaded();
    };
    // Outside panel mode one load is enough, and the board is not moved.
    if (!panelMode_) {
      loadOnce();
      return true;
    }
    bool added = false;
    for (const PanelInstance& entry : entries_) {
      if (!entry.NeedsLoad) continue;
      if (auto board = loadOnce()) {
        gsPlaceBoardAt(board.get(), entry.X, entry.Y, entry.Rotation);
        if (!entry.InstanceName.empty()) board->SetInstanceName(entry.InstanceName);
        added = true;
      }
    }
    // False when no entry needed a load, since no board was added then.
    return added;
  } catch (const std::exception& e) {
    ErrorLoading(path, e.what());
    return false;
  }
}

// Shows the file path as the progress text; ReadODBJob calls RunExternalCB directly to show its
// own.
bool frmAddCB::AddExternalCB(const std::string& path, qdr::CADReader& reader, bool debugMode) {
  return RunExternalCB(path, reader, debugMode, path);
}

bool frmAddCB::RunExternalCB(const std::string& path, qdr::CADReader& reader, bool debugMode,
                             const std::string& barText) {
  bool added = false;
  auto product = CurrentSession().CurrentProduct();
  const int32_t before = product ? product->CircuitBoards().Count() : 0;
  try {
    // Declared inside the try block, so the bar and the wait pointer are gone before the catch
    // block opens its message box.
    LoadFrame frame(barText);
    reader.SetFilePath(1, path);
    if (debugMode) platform::MsgBox("Set the file path: " + path);
    if (reader.VerifyFiles()) {
      if (debugMode) platform::MsgBox("Verified File Format");
      added = KeepBoardsOfRun(product.get(), before, reader.Run(), reader, path);
      // Set here because ReadThroughReader and ReadODBJob do not use the returned value.
      BoardAddedFlag() = added;
      if (reader.WarningsCount() > 0) {
        // All warnings are gathered into one text, so the user confirms a single box.
        std::string text;
        for (int32_t i = 0; i < reader.WarningsCount(); ++i)
          text += reader.WarningsSection(i) + " - " + reader.WarningsLine(i) + "\r\n";
        platform::MsgBox(text, MsgBoxStyle::OK, "CAD Load Warnings");
      }
      if (debugMode)
        platform::MsgBox(added ? std::string("Loaded the Circuit Board") : "Failed to load the Circuit Board!" + path);
    }
  } catch (const std::exception& e) {
    ErrorLoading(path, e.what());
    added = false;
  }
  return added;
}

// The row begins with the CAD type, so "ABC (xyz)" finds the type "ABC"; the first match in reader
// order wins. The pointer is not owned by the caller and is null when nothing fits.
qdr::CADReader* frmAddCB::ReaderForRow(const std::string& row) {
  for (const auto& reader : root_->CADReaders())
    if (reader && Offered(reader->Key()) && platform::StartsWithNoCase(row, reader->CADType()))
      return reader.get();
  return nullptr;
}

void frmAddCB::ReadThroughReader(const std::string& row, bool diagnostic, std::string& path) {
  qdr::CADReader* reader = ReaderForRow(row);
  if (!reader) return;
  // Set before the prompt, so AfterReaderRun is called with an empty path when the user cancels
  // it.
  lastReader_ = reader;
  if (panelMode_)
    for (const PanelInstance& entry : entries_)
      if (entry.NeedsLoad)
        reader->AddPanel(entry.BoardName, InstanceNumber(entry.InstanceName), entry.X, entry.Y, entry.Rotation);
  auto product = CurrentSession().CurrentProduct();
  if (reader->FilesRequired() == 1) {
    if (diagnostic) platform::MsgBox("CAD Reader is alive");
    std::string title = "Select the " + reader->CADType() + " file";
    if (diagnostic) title += " (Debug Mode)";
    std::string initial;
    path = gfPromptForCADFile(dialog_, title, reader->FileDescription(1), reader->FileExtension(1), true, initial,
                              {}, reader->Filter());
    if (path.empty()) return;
    platform::DoEvents();
    qsb::PrintControl& print = MainView().PrintControl();
    // Copied, so that the log is closed after the run exactly when it was opened before it.
    const bool logged = printLogFile_;
    // The diagnostic log has a name of its own: the reader's error log keeps "<input>.log".
    if (logged) print.SetLogFile(gfPrepareLogFile(path, ".trace.log"));
    if (diagnostic) platform::MsgBox(product ? "Fixture Object is Set!" : "Fixture Object is NOT Set!");
    // The fixture first: it would drop the library collections the product brings.
    root_->SetFixture(product);
    root_->SetProduct(product);
    const int32_t before = product ? product->CircuitBoards().Count() : 0;
    AddExternalCB(path, *reader, diagnostic);
    // Must follow the run, as it counts on from the number of boards before it.
    PlaceRunBoards(before);
    if (logged) print.SetLogFile({});
    SetImportFlag(true);
    return;
  }
  root_->SetFixture(product);
  root_->SetProduct(product);
  const int32_t before = product ? product->CircuitBoards().Count() : 0;
  // A reader that needs several files gets them in a window of its own, which is handed the reader
  // and root_ as plain pointers.
  frmMultiFileImport files;
  files.SetCADImport(reader);
  files.SetDataReader(root_.get());
  if (auto& show = gAddBoardWindows().showMultiFileImport) show(files);
  files.SetDataReader(nullptr);
  PlaceRunBoards(before);
  // This path has no prompt of its own. The value was cleared at OK, so it is empty unless it was
  // set since then.
  path = Program().lastImportedCAD;
  SetImportFlag(true);
}

void frmAddCB::ReadODBJob(const std::string& row, bool diagnostic, std::string& path) {
  platform::FilePrompt prompt;
  prompt.title = "Load ODB++ File";
  prompt.filter = kODBFilter;
  const platform::FileAnswer answer = platform::Messages().OpenFile(prompt);
  if (answer.cancelled || answer.fileName.empty()) return;
  path = answer.fileName;
  // With an error code these file queries return false for an unreadable path instead of throwing.
  std::error_code ec;
  const fs::path chosen(path);
  const bool archive = fs::is_regular_file(chosen, ec) && platform::IsArchivePath(chosen);
  if (!archive) {
    // Neither an archive nor a path through the job's matrix: there is no job to read.
    bool throughMatrix = false;
    // Looks at each component of the path, so "jobs/a/matrix/matrix" passes by its last two.
    for (const auto& part : chosen)
      throughMatrix = throughMatrix || platform::StartsWithNoCase(part.string(), "matrix");
    if (!throughMatrix) {
      platform::MsgBox(qdr::kODBNoJobFolder);
      return;
    }
    // A job folder or its matrix file: the folder must hold a job's matrix file (plain or
    // compressed). An archive is searched by the reader once it is unpacked.
    fs::path job = fs::is_directory(chosen, ec) ? chosen : chosen.parent_path().parent_path();
    // The matrix file "jobs/a/matrix/matrix" has already become "jobs/a" by going up twice. A
    // chosen folder "jobs/a/matrix" is still itself here and loses its last part, so both end at
    // the job folder.
    if (platform::EqualsNoCase(job.filename().string(), "matrix")) job = job.parent_path();
    if (qdr::FindODBJobFolder(job).empty()) {
      platform::MsgBox(qdr::kODBNoMatrix);
      return;
    }
  }
  qdr::CADReader* reader = ReaderForRow(row);
  if (!reader) return;
  lastReader_ = reader;
  MainWindow().ShowProgressBar(kExtractingODBFiles, true);
  auto product = CurrentSession().CurrentProduct();
  // Fixture before product here too, for the reason given in ReadThroughReader.
  root_->SetFixture(product);
  root_->SetProduct(product);
  // Created before the read, so its board count and saved status describe the state to go back to.
  CancellableImport run(product);
  {
    // The reader unpacks the job (the archive, then its compressed members) before it opens the
    // first file of it: until then the bar reads "Extracting ODB++ Files", from then on it names
    // the job being read.
    ImportingFileHandler reading(*root_, [&path, shown = false](const std::string&) mutable {
      // shown belongs to the lambda and keeps its value between calls, hence mutable: only the
      // first file opened changes the bar.
      if (shown) return;
      shown = true;
      MainWindow().ShowProgressBar(path, true);
    });
    RunExternalCB(path, *reader, diagnostic, kExtractingODBFiles);
  }
  // RunExternalCB may already have set the flag for boards that are now removed, so it is cleared
  // again.
  if (run.TakeBackWhenCancelled(path)) BoardAddedFlag() = false;
  SetImportFlag(true);
}

void frmAddCB::PlaceRunBoards(int32_t before) {
  auto product = CurrentSession().CurrentProduct();
  if (!panelMode_ || !product || !BoardAddedFlag()) return;
  // The boards of the run in the order of the planned entries: each datum lands exactly on its
  // entry (the entries hold system coordinates).
  int32_t next = before + 1;
  // Only entries that need a load use up a board. With two boards before and entries A, B, C of
  // which B needs none, A takes board 3 and C takes board 4.
  for (const PanelInstance& entry : entries_) {
    if (!entry.NeedsLoad) continue;
    // A run may bring fewer boards than planned; the remaining entries are then left out.
    if (next > product->CircuitBoards().Count()) break;
    auto board = product->CircuitBoards().Item(next++);
    // next has already moved on, so a null board uses up its entry and the later pairs stay
    // matched.
    if (!board) continue;
    gsPlaceBoardAt(board.get(), entry.X, entry.Y, entry.Rotation);
    if (!entry.InstanceName.empty()) board->SetInstanceName(entry.InstanceName);
  }
}

void frmAddCB::AddBlankBoard(std::string& path) {
  const std::string name = platform::InputBox("Enter the name of the PCB", "Add Blank PCB", "");
  auto product = CurrentSession().CurrentProduct();
  // An empty name or no open product ends here with nothing changed.
  if (name.empty() || !product) return;
  product->CircuitBoards().Add(name);
  product->Compile();
  MainWindow().ShowProgressBar({}, false);  // the compile showed the bar
  CurrentMyFixture().AddNewMyCBs();
  BoardAddedFlag() = true;
  path = name;
}

void frmAddCB::AddPickAndPlace(std::string& path) {
  std::string title;
  path = gfShowFileDialog(dialog_, "Load Pick and Place File", "pnp", title, {}, dialog_.initialDir, false, false);
  auto product = CurrentSession().CurrentProduct();
  if (path.empty() || !product) return;
  auto& boards = product->CircuitBoards();
  // Proposes the last loaded board, as placement data often belongs to a board already present; in
  // an empty product the file's title serves instead.
  const std::string proposed = boards.Count() > 0 ? boards.LastLoaded()->Name() : gfGetFileTitleNoExt(path);
  const std::string name = platform::InputBox("Enter the Circuit Board Name", "Load Pick And Place File", proposed);
  if (name.empty()) return;
  std::shared_ptr<qsb::CircuitBoard> target;
  for (const auto& board : boards)
    if (board && platform::EqualsNoCase(board->Name(), name)) {
      target = board;
      break;
    }
  // A board of that name, in any case, is reused, and the added flag then stays false. Otherwise
  // an empty board is created to take the placements.
  if (!target) {
    boards.Add(name);
    product->Compile();
    MainWindow().ShowProgressBar({}, false);  // the compile showed the bar
    CurrentMyFixture().AddNewMyCBs();
    BoardAddedFlag() = true;
    target = boards.LastLoaded();
  }
  target->SetCADSource(qsb::qviCADSourceProperty::qvCSPType, "Pick&Place");
  if (auto& show = gAddBoardWindows().showPickAndPlace) show(target, path);
}

void frmAddCB::AfterReaderRun(qdr::CADReader& reader, const std::string& chosenPath, int32_t boardsBefore) {
  // ACCEL runs skip the error log question and get the mask notice at the end instead.
  const bool accel = platform::EqualsNoCase(reader.CADType(), "ACCEL ASCII");
  if (!accel && reader.ErrorCount() > 0) {
    std::string log = reader.ErrorLogFile();
    if (reader.Key() == "ODB" && !chosenPath.empty()) {
      // The job's log stays beside the file the user chose.
      std::error_code ec;
      // For "jobs/a/matrix/matrix" the parent is "jobs/a/matrix", and the next step goes up to
      // "jobs/a". An archive "jobs/a.tgz" gives "jobs".
      fs::path target = fs::path(chosenPath).parent_path();
      if (platform::EqualsNoCase(target.filename().string(), "matrix")) target = target.parent_path();
      target /= fs::path(log).filename();
      // Copies only an existing log that is not already at the target, because copying a file onto
      // itself is an error.
      if (!log.empty() && fs::path(log) != target && fs::exists(log, ec)) {
        fs::copy_file(log, target, fs::copy_options::overwrite_existing, ec);
        // When the copy fails, log keeps the reader's own path and the viewer opens that one.
        if (!ec) log = target.string();
      }
    }
    // A file cut short is refused: a board holding only what came before the cut would pass for
    // the whole board in every later window. The boards the run added go, and the message says why.
    std::string cut;
    // Stops at the first such entry. rfind with position 0 tests the start of the text, and
    // substr(9) drops the nine characters of "WARNING: ".
    for (int32_t i = 0; i < reader.ErrorCount() && cut.empty(); ++i)
      if (reader.ErrorName(i).rfind("WARNING: The file ends inside", 0) == 0) cut = reader.ErrorName(i).substr(9);
    if (!cut.empty()) {
      // Keeps the text before ": the board holds"; if that part is absent, find returns npos and
      // the whole text is kept.
      cut = cut.substr(0, cut.find(": the board holds")) + ": the file is cut short, no board was added.\n\n";
      RemoveBoardsPast(CurrentSession().CurrentProduct().get(), boardsBefore);
      BoardAddedFlag() = false;
    }
    // cut is empty for ordinary errors, so the same question serves both cases.
    if (platform::MsgBox(cut + "Errors occured during load!  View Errors?", MsgBoxStyle::YesNo) ==
        platform::MsgBoxResult::Yes) {
      HelpViewer& viewer = frmHelp();
      viewer.SetCaption("Load Errors");
      if (viewer.LoadFile(log)) viewer.ShowModal(this);
    }
  }
  if (accel && BoardAddedFlag())
    platform::MsgBox("Paste and Solder Mask files may not be complete. Load gerber mask layers if available.");
}

}  // namespace qx
