// The job: archive or folder, the choice of steps, the matrix (layers, sides, drill tables), the
// walk of a step's folders that hands each file to its loader, and the job name.
#include <algorithm>
#include <fstream>
#include <optional>
#include <set>
#include <system_error>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product_header.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/odb/odb_files.h"
#include "cadreader/odb/odb_members.h"
#include "cadreader/odb/odb_reader.h"
#include "cadreader/odb/odb_state.h"
#include "cadreader/odb/odb_words.h"
#include "platform/archive/archive_progress.h"
#include "platform/archive/archiver.h"
#include "platform/archive/stale_unpack_folders.h"
#include "platform/core/text_compare.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/messages.h"

namespace qdr {

namespace fs = std::filesystem;

namespace odb {

ODBState& ODB() {
  static ODBState state;
  return state;
}

void ResetODBState() {
  // Polygon pads are named Surface plus this count, so it goes on across imports instead of
  // starting again at names already given.
  const int32_t surfaces = ODB().SurfaceCount;
  ODB() = ODBState();
  ODB().SurfaceCount = surfaces;
}

// Row 0 is searched too. The pointer leads into MatrixRows, which LoadODB_matrix_File clears, so
// it must not be kept past the next matrix read.
ODBMatrixRow* FindMatrixRow(const std::string& name) {
  for (auto& [number, row] : ODB().MatrixRows)
    if (platform::EqualsNoCase(row.Name, name)) return &row;
  return nullptr;
}

namespace {

void HeaderToInches() {
  if (auto* header = ImportContext().gHeader) header->SetUnit(qsb::qviUnits::qvInches);
}

// The first folder named "steps": a folder's sub-folders are looked at by name first, then
// searched one by one.
fs::path FindStepsDir(const fs::path& folder) {
  const auto dirs = pfGetDirsInDir(folder);
  // With both job/a/steps and job/steps present, job/steps is taken, as the whole level is
  // compared before a sub-folder is entered.
  for (const std::string& d : dirs)
    if (platform::EqualsNoCase(d, "steps")) return folder / d;
  for (const std::string& d : dirs) {
    fs::path found = FindStepsDir(folder / d);
    if (!found.empty()) return found;
  }
  return {};
}

// The first "data" file of the step (plain or compressed): a folder's files first, then its
// sub-folders.
void psFindDataFile(const fs::path& folder) {
  ODBState& s = ODB();
  if (!s.EdaDataFile.empty()) return;
  const fs::path data = FindMemberFile(folder, "data");
  if (!data.empty()) {
    // The profile is looked for one folder above the one that holds the data file: step/eda/data
    // leads to step/profile.
    s.ProfileFile = FindMemberFile(folder.parent_path(), "profile");
    s.EdaDataFile = data;
    return;
  }
  for (const std::string& d : pfGetDirsInDir(folder)) {
    psFindDataFile(folder / d);
    if (!s.EdaDataFile.empty()) return;
  }
}

// The folder's path inside the job holds a folder of that name (the folder itself counts); the
// folders above the job decide nothing.
bool PathInJobHolds(const fs::path& folder, const char* name) {
  const fs::path& job = ODB().JobDir;
  // Worked out from the path text alone. With the job at /a/layers/job, the folder
  // /a/layers/job/misc becomes misc, so the "layers" above the job does not count.
  fs::path inside = job.empty() ? folder : folder.lexically_relative(job);
  // A folder outside the job is judged by its full path. The empty test comes first because an
  // empty path has no first part to read.
  if (inside.empty() || *inside.begin() == "..") inside = folder;
  for (const fs::path& part : inside)
    if (platform::EqualsNoCase(part.string(), name)) return true;
  return false;
}

// Uses the folder's own name as the key: under layers it names a matrix row, which leads to a
// drill table or a board layer; under symbols it names the symbol. The file of a layer the matrix
// lacks is left unread.
void SelectODBFeatureFile(OdbFile& file, const fs::path& folder) {
  const std::string name = folder.filename().string();
  if (PathInJobHolds(folder, "layers")) {
    ODBMatrixRow* row = FindMatrixRow(name);
    if (!row) return;
    // Set before the loading, so a file that ends early or has no layer to go to is not reported
    // as missing at the end of the step.
    row->FeaturesLoaded = true;
    if (row->IsDrill) {
      if (row->Drill) LoadODB_drill_features_File(file, *row->Drill, *row);
      return;
    }
    auto& board = ImportContext().gCircuitBoard;
    auto layer = board ? board->Layers()->Item(row->Name) : nullptr;
    if (layer) LoadODB_layer_features_File(file, *layer, *row);
  } else if (PathInJobHolds(folder, "symbols")) {
    LoadODB_symbols_features_File(file, name);
  }
}

// Accepts the profile when the folder's name occurs in the path of the chosen data file: with
// steps/pcb/eda/data, the profile in steps/pcb passes and one in steps/other does not.
// psFindDataFile must have run before; without a data file nothing is read.
void SelectCBOutlineProfilesFile(OdbFile& file, const fs::path& folder) {
  const ODBState& s = ODB();
  if (s.EdaDataFile.empty()) return;
  const std::string name = folder.filename().string();
  bool onPath = false;
  for (const fs::path& part : s.EdaDataFile.parent_path())
    onPath = onPath || platform::EqualsNoCase(part.string(), name);
  auto& board = ImportContext().gCircuitBoard;
  if (!onPath || !board) return;
  auto outline = pfCircuitBoardOutlinePolyGon(*board);
  LoadODB_Profile_File(file, outline.get());
}

// Files the job holds that reach nothing of the board: read to their end.
void ReadThrough(OdbFile& file) {
  std::string line;
  std::vector<std::string> fields;
  while (file.Next(line)) pfGetSpaceDelimitedParams(line, fields, false);
}

}  // namespace

// An empty list means no steps folder, no step inside it or a cancelled choice; LoadJobFolder then
// stops without a log entry. A single step is taken without asking.
std::vector<fs::path> pfGetCBDirs(const fs::path& job) {
  ODBState& s = ODB();
  if (s.StepsDir.empty()) s.StepsDir = FindStepsDir(job);
  if (s.StepsDir.empty()) return {};
  std::vector<std::string> steps = pfGetDirsInDir(s.StepsDir);
  if (steps.size() > 1) {
    std::vector<std::string> items = steps;
    // Added to the copy only, so steps holds real folder names and needs no change when "Load All"
    // is chosen.
    items.push_back("Load All");
    // The chooser keeps its list open while OK is pressed with nothing chosen.
    const platform::ListAnswer answer = platform::Messages().ChooseFromList(
        "Select Circuit Board To Load", items, "No Circuit Board Selected!");
    platform::DoEvents();
    if (answer.cancelled || answer.item.empty()) return {};
    const std::string& chosen = answer.item;
    if (!platform::EqualsNoCase(chosen, "Load All")) steps = {chosen};
  }
  std::vector<fs::path> out;
  for (const std::string& step : steps) out.push_back(s.StepsDir / step);
  return out;
}

// Works in three passes that build on each other: the records fill MatrixRows, then the board rows
// get their sides and the top and bottom names are noted, and last the layers and drill tables are
// made, where a drill's span is compared with those names.
void LoadODB_matrix_File(OdbFile& file) {
  ODBState& s = ODB();
  s.MatrixRows.clear();
  // Fields that come before the first ROW land here; the later passes skip numbers below 1, so
  // they make no layer.
  s.MatrixRows[0] = ODBMatrixRow();
  s.TopSignalLayer.clear();
  s.BottomSignalLayer.clear();
  s.TopMaskLayer.clear();
  s.BottomMaskLayer.clear();
  s.TopSilkLayer.clear();
  s.BottomSilkLayer.clear();
  try {
    bool inLayer = false;
    int32_t current = 0;
    std::string line;
    std::vector<std::string> fields;
    while (file.Next(line)) try {
      const int32_t count = pfGetSpaceDelimitedParams(line, fields, false);
      if (count > 0 && platform::EqualsNoCase(fields[0], "LAYER")) {
        inLayer = true;
        continue;
      }
      if (count > 0 && fields[0] == "}") {
        inLayer = false;
        continue;
      }
      // Lines outside a LAYER block are passed over; otherwise a NAME= there would overwrite the
      // current row's name.
      if (!inLayer) continue;
      const std::string trimmed(platform::TrimBlanks(line));
      const size_t eq = trimmed.find('=');
      if (eq == std::string::npos) continue;
      const std::string key = trimmed.substr(0, eq);
      std::string value = trimmed.substr(eq + 1);
      // Cut at a second equals sign: NAME=top=x gives the key NAME and the value top.
      value = value.substr(0, value.find('='));
      const std::string k = platform::AsciiUpper(key);
      if (k == "ROW") {
        // ROW decides where the fields after it go, so it has to come first in its block.
        current = IndexField(value);
        s.MatrixRows[current];
        continue;
      }
      ODBMatrixRow& row = s.MatrixRows[current];
      if (k == "CONTEXT") {
        row.Context = value;
      } else if (k == "TYPE") {
        if (platform::EqualsNoCase(value, "DRILL")) {
          row.IsDrill = true;
          row.LayerType = qsb::qviLayerTypes::qvLTOther;
        } else if (platform::EqualsNoCase(value, "ROUT")) {
          // The flag exempts the row from the missing features entry in LoadODBCBDir; the layer
          // itself is made as a graphic one.
          row.IsRout = true;
          row.LayerType = qsb::qviLayerTypes::qvLTGRAPHIC;
        } else {
          row.LayerType = pfGetLayerType(value);
        }
      } else if (k == "NAME") {
        row.Name = value;
      } else if (k == "POLARITY") {
        row.Polarity = value;
      } else if (k == "START_NAME") {
        row.StartName = value;
      } else if (k == "END_NAME") {
        row.EndName = value;
      }
    } catch (...) {
      // The rest of a layer whose record is malformed is skipped with it: its fields would land
      // on another row.
      file.SkipRecord();
      inLayer = false;
    }
  } catch (const RecordError& e) {
    // What was read so far still makes layers.
    psDRLogODBError(e.what(), "Line " + std::to_string(file.LineNumber()) + ": " + file.LineText(),
                    file.Path().string());
  }

  // Sides of the board rows.
  using qsb::qviLayerTypes;
  auto onBoard = [](const ODBMatrixRow& row) {
    return platform::EqualsNoCase(row.Context, "BOARD") && !row.IsDrill;
  };
  // Found beforehand, as the pass below must know the last trace to tell BOTTOM from INNER. Traces
  // in rows 2, 4 and 6 become TOP, INNER and BOTTOM; a single trace is TOP, and BottomSignalLayer
  // stays empty.
  int32_t lastTrace = -1;
  for (const auto& [number, row] : s.MatrixRows)
    if (number >= 1 && onBoard(row) && row.LayerType == qviLayerTypes::qvLTTrace) lastTrace = number;
  bool firstTrace = true, firstSilk = true, firstMask = true, firstPaste = true, firstComp = true;
  for (auto& [number, row] : s.MatrixRows) {
    if (number < 1 || !onBoard(row)) continue;
    switch (row.LayerType) {
      case qviLayerTypes::qvLTTrace:
        if (firstTrace) {
          row.Side = "TOP";
          s.TopSignalLayer = row.Name;
          firstTrace = false;
        } else if (number == lastTrace) {
          row.Side = "BOTTOM";
          s.BottomSignalLayer = row.Name;
        } else {
          row.Side = "INNER";
        }
        break;
      case qviLayerTypes::qvLTSilkScreen:
        // The first silk row is the top and each later one the bottom, so with more than two the
        // last gives BottomSilkLayer. Masks work the same way.
        row.Side = firstSilk ? "TOP" : "BOTTOM";
        (firstSilk ? s.TopSilkLayer : s.BottomSilkLayer) = row.Name;
        firstSilk = false;
        break;
      case qviLayerTypes::qvLTSolderMask:
        row.Side = firstMask ? "TOP" : "BOTTOM";
        (firstMask ? s.TopMaskLayer : s.BottomMaskLayer) = row.Name;
        firstMask = false;
        break;
      case qviLayerTypes::qvLTPasteMask:
        row.Side = firstPaste ? "TOP" : "BOTTOM";
        firstPaste = false;
        break;
      case qviLayerTypes::qvLTCOMPONENT:
        row.Side = firstComp ? "TOP" : "BOTTOM";
        firstComp = false;
        break;
      default: break;
    }
  }

  // Layers and drill tables.
  auto& board = ImportContext().gCircuitBoard;
  if (!board) return;
  auto oneOf = [](const std::string& name, const std::string& a, const std::string& b, const std::string& c) {
    return platform::EqualsNoCase(name, a) || platform::EqualsNoCase(name, b) ||
           platform::EqualsNoCase(name, c);
  };
  std::shared_ptr<qsb::Drill> mainDrill;
  for (auto& [number, row] : s.MatrixRows) {
    if (number < 1) continue;
    if (row.IsDrill) {
      // A row with neither name, or with a span from a noted top layer to a noted bottom layer,
      // counts as drilling the whole board. With signal layers top and bot, the span top to bot is
      // whole, while top to in1 gets a via table of its own.
      const bool whole = (row.StartName.empty() && row.EndName.empty()) ||
                         (oneOf(row.StartName, s.TopMaskLayer, s.TopSignalLayer, s.TopSilkLayer) &&
                          oneOf(row.EndName, s.BottomMaskLayer, s.BottomSignalLayer, s.BottomSilkLayer));
      if (whole) {
        // Every whole-board row of the matrix shares the one main table, which the first of them
        // has already renamed (so it is no longer found as "Main").
        if (!mainDrill) mainDrill = pfGetOrAddMainDrill(board.get());
        row.Drill = mainDrill;
        // Each whole-board row renames the shared table, so it ends with the name of the last one.
        if (row.Drill) row.Drill->SetName(row.Name);
      } else {
        row.Drill = pfAddIViaDrill(board.get(), row.Name, row.StartName, row.EndName);
      }
    } else if (platform::EqualsNoCase(row.Context, "BOARD") || platform::EqualsNoCase(row.Context, "MISC")) {
      // A name already among the layers is left as it is, so two rows of one name make one layer,
      // with the type and side of the first.
      if (!board->Layers()->Item(row.Name)) {
        std::string key = row.Name;
        board->Layers()->Add(row.Name, row.LayerType, row.Side, &key);
      }
    }
  }
}

void LoadODB_Job_Name_File(OdbFile& file) {
  std::string line;
  std::vector<std::string> fields;
  while (file.Next(line)) {
    if (pfGetSpaceDelimitedParams(line, fields, false) == 0 || fields[0].empty()) continue;
    auto& board = ImportContext().gCircuitBoard;
    // LoadJobFolder names the board of a .pnl step "Panel", and that name must outlast the job's
    // own.
    if (board && !platform::EqualsNoCase(board->Name(), "Panel")) board->SetName(fields[0]);
    return;
  }
}

namespace {

// The member files the folder walk reads (upper case).
bool WalkReads(const std::string& n) {
  // Asked for compressed members alone. A file name added to the dispatch in LoadODBDir is needed
  // here too, or its compressed form is skipped.
  for (const char* name :
       {"STANDARD", "STRPHDR", "TOOLS", "DCODES", "PROFILE", "FEATURES", "COMPONENTS", "JOB_NAME"})
    if (n == name) return true;
  return false;
}

}  // namespace

void LoadODBDir(const fs::path& folder) {
  ODBState& s = ODB();
  // A folder is visited before its sub-folders, so within a step the first hit is the layers
  // folder itself. LoadODBCBDir builds the path of a missing features file from it.
  if (s.LayersDir.empty() && PathInJobHolds(folder, "layers"))
    s.LayersDir = folder;
  const std::vector<std::string> files = pfGetFilesInDir(folder);
  std::set<std::string> plainFiles;
  for (const std::string& stored : files) plainFiles.insert(platform::AsciiUpper(stored));
  for (const std::string& stored : files) {
    fs::path path = folder / stored;
    std::string n = platform::AsciiUpper(stored);
    // A member stored compressed ("features.Z", "components.gz") is read from its decompressed
    // copy, unless the folder also holds it plain (then that one is read, and only once).
    std::optional<ReadableMember> member;
    const std::string plain = platform::AsciiUpper(PlainMemberName(stored));
    if (!plain.empty()) {
      // Both tests come before the member is opened. With features and features.Z side by side,
      // features.Z is dropped here, so the layer is not drawn twice.
      if (!WalkReads(plain) || plainFiles.count(plain) > 0) continue;
      // member is declared outside this block so that it lives until the file has been read from
      // the path it gave.
      member.emplace(path);
      if (member->Path().empty()) continue;
      path = member->Path();
      n = plain;
    }
    if (n == "STANDARD" || n == "STRPHDR" || n == "TOOLS" || n == "DCODES") {
      ReadODBFile(path, ReadThrough);
    } else if (n == "PROFILE") {
      // A ProfileFile set here means LoadODBCBDir has already gone to that file for the outline,
      // so the walk leaves other profiles alone.
      if (s.ProfileFile.empty())
        ReadODBFile(path, [&folder](OdbFile& f) { SelectCBOutlineProfilesFile(f, folder); });
    } else if (n == "FEATURES") {
      ReadODBFile(path, [&folder](OdbFile& f) { SelectODBFeatureFile(f, folder); });
    } else if (n == "COMPONENTS") {
      ReadODBFile(path, [&folder](OdbFile& f) { LoadODB_components_File(f, folder); });
    } else if (n == "JOB_NAME") {
      ReadODBFile(path, LoadODB_Job_Name_File);
    }
  }
  for (const std::string& d : pfGetDirsInDir(folder)) LoadODBDir(folder / d);
}

// Expects the matrix to be read for this step, as the rows are used but not cleared here. The EDA
// data comes first, then the walk over the folders, then the messages about what was not found,
// which go by the flags reset below.
void LoadODBCBDir(const fs::path& step) {
  ODBState& s = ODB();
  s.LayersDir.clear();
  s.StepsDir.clear();
  s.EdaDataFile.clear();
  s.DrillFound = s.OutlineFound = s.TopComponentsFound = s.BottomComponentsFound = s.EdaDataFound = false;
  s.PackageNames.clear();
  s.UnitFactor = 1.0;
  HeaderToInches();
  auto& board = ImportContext().gCircuitBoard;

  // Must come before the walk, whose choice of a profile goes by the EdaDataFile and ProfileFile
  // set here.
  psFindDataFile(step);
  if (pfFileExists(s.EdaDataFile)) {
    if (pfFileExists(s.ProfileFile) && board) {
      auto outline = pfCircuitBoardOutlinePolyGon(*board);
      const ReadableMember profile(s.ProfileFile);
      if (!profile.Path().empty())
        ReadODBFile(profile.Path(), [&outline](OdbFile& f) { LoadODB_Profile_File(f, outline.get()); });
    } else {
      // Cleared so that the walk may take a profile it finds itself.
      s.ProfileFile.clear();
    }
    const ReadableMember data(s.EdaDataFile);
    if (!data.Path().empty()) ReadODBFile(data.Path(), LoadODB_eda_data_File);
  } else {
    psDRLogODBError("EDA 'data' File Not Found", s.EdaDataFile.string(), "eda");
  }

  LoadODBDir(step);

  for (const auto& [number, row] : s.MatrixRows) {
    // Component rows, rout rows and rows outside the BOARD context may lack a features file
    // without an entry; drill rows of the board are checked.
    if (number < 1 || row.FeaturesLoaded || !platform::EqualsNoCase(row.Context, "BOARD") ||
        row.LayerType == qsb::qviLayerTypes::qvLTCOMPONENT || row.IsRout)
      continue;
    psDRLogODBError("Layer 'features' File Not Found", (s.LayersDir / row.Name).string(), "layers");
  }
  if (!s.TopComponentsFound) gsDRLogWarning("ODB++", "Top Components", "File Not Found");
  if (!s.BottomComponentsFound) gsDRLogWarning("ODB++", "Bottom Components", "File Not Found");
  if (!s.OutlineFound) gsDRLogWarning("ODB++", "Board Outline", "File Not Found");
  if (!s.EdaDataFound) gsDRLogWarning("ODB++", "Eda Data", "File Not Found");
  if (!s.DrillFound) gsDRLogWarning("ODB++", "Drill", "File Not Found");
  HeaderToInches();
}

namespace {

bool LoadJobFolder(const fs::path& job, CADReader* reader) {
  ODBState& s = ODB();
  // PathInJobHolds measures folders from here, so this must be set before a folder is walked.
  s.JobDir = job;
  const std::vector<fs::path> steps = pfGetCBDirs(job);
  if (steps.empty()) return false;
  const fs::path matrixDir = ChildNoCase(job, "matrix", true);
  const fs::path stored = matrixDir.empty() ? fs::path() : FindMemberFile(matrixDir, "matrix");
  if (!pfFileExists(stored)) {
    psDRLogODBError("Matrix File Not Found", (job / "matrix" / "matrix").string(), "matrix");
    return false;
  }
  // Kept until the function ends, as matrix is the path it gives and is read again for each step.
  const ReadableMember matrixFile(stored);
  const fs::path& matrix = matrixFile.Path();
  if (matrix.empty()) return false;
  CADReader local;
  CADReader& adder = reader ? *reader : local;
  for (const fs::path& step : steps) {
    auto board = adder.CreateCircuitBoard("", "", step.string() + "/");
    // From here on the import counts as read: a later file that ends early gets its error entry,
    // but the result stays true.
    s.boardRead = true;
    if (platform::ContainsNoCase(step.filename().string(), ".pnl")) board->SetName("Panel");
    s.UnitFactor = 1.0;
    // Read once per step because the layers and drill tables go into the current board, and
    // because the rows must lose the FeaturesLoaded marks and drill tables of the step before.
    ReadODBFile(matrix, LoadODB_matrix_File);
    LoadODBCBDir(step);
  }
  for (const std::string& d : pfGetDirsInDir(job))
    if (platform::EqualsNoCase(d, "symbols") || platform::EqualsNoCase(d, "misc")) LoadODBDir(job / d);
  HeaderToInches();
  return s.boardRead;
}

}  // namespace

}  // namespace odb

// Takes an archive, a job folder, its matrix folder or the matrix file in it. Each form is reduced
// to the job's folder for LoadJobFolder, and members are unpacked before that folder is read.
bool LoadODB(const std::string& path, CADReader* reader) {
  using namespace odb;
  ResetODBState();
  fs::path given(qsb::NativePath(path));
  if (!given.has_filename() && given.has_parent_path()) given = given.parent_path();  // "job/"
  std::error_code ec;
  const auto status = fs::status(given, ec);
  UnpackSteps steps;
  if (fs::is_regular_file(status) && platform::IsArchivePath(given)) {
    // Lives to the end of this block, so the job has to be loaded before the block is left.
    platform::TemporaryFolder temp(platform::kArchiveUnpackPrefix);
    // A diagnostic run keeps the unpacked job for a look afterwards.
    if (const QuorvexDataReader* root = ImportContext().gDataReader; root && root->KeepUnpackedFiles()) temp.Keep();
    if (temp.Path().empty() || !std::ifstream(given, std::ios::binary)) {
      platform::MsgBox(kODBNoTempFolder);
      platform::MsgBox(kODBNoJobFolder);
      return false;
    }
    const platform::ExtractResult unpacked = platform::ExtractArchive(given, temp.Path(), {}, ShownUnpackProgress(0));
    // A refused entry is logged and the import goes on with what was unpacked; of these problems
    // only a cancelled unpacking ends it, in the test below.
    for (const platform::ArchiveProblem& p : unpacked.problems)
      psDRLogODBError(p.entry.empty() ? "Cannot Unpack Archive" : "Archive Entry Refused",
                      p.entry.empty() ? p.reason : p.entry + ": " + p.reason, "archive");
    if (std::any_of(unpacked.problems.begin(), unpacked.problems.end(),
                    [](const platform::ArchiveProblem& p) { return p.reason == platform::kUnpackCancelled; }))
      return false;
    steps.Add(5);
    // A ".tgz" holds a ".tar", which the archiver unpacks in the same pass.
    if (platform::ContainsNoCase(given.filename().string(), ".tgz")) steps.Add(10);
    UnpackMembersInPlace(temp.Path(), steps);
    const fs::path job = FindODBJobFolder(temp.Path());
    if (job.empty()) {
      platform::MsgBox(kODBNoMatrix);
      return false;
    }
    return LoadJobFolder(job, reader);
  }
  // For the file d/job/matrix/matrix the parent of the parent is d/job, while the folder
  // d/job/matrix needs one step up. A folder of another name is taken as the job itself.
  fs::path job = given;
  if (fs::is_regular_file(status))
    job = given.parent_path().parent_path();  // the job's matrix file
  else if (platform::EqualsNoCase(given.filename().string(), "matrix"))
    job = given.parent_path();
  // The folder given is the job (its compressed members unpacked beside them): one that holds none
  // reports its missing matrix.
  UnpackMembersInPlace(job, steps);
  return LoadJobFolder(job, reader);
}

}  // namespace qdr
