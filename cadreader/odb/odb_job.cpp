// The job: archive or folder, the choice of steps, the matrix (layers, sides, drill tables), the
// walk of a step's folders that hands each file to its loader, and the job name.
#include <algorithm>
#include <optional>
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
  const int32_t surfaces = ODB().SurfaceCount;
  ODB() = ODBState();
  ODB().SurfaceCount = surfaces;
}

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
fs::path FindStepsDir(const fs::path& folder, int32_t depth) {
  if (depth > 16) return {};
  const auto dirs = pfGetDirsInDir(folder);
  for (const std::string& d : dirs)
    if (platform::EqualsNoCase(d, "steps")) return folder / d;
  for (const std::string& d : dirs) {
    fs::path found = FindStepsDir(folder / d, depth + 1);
    if (!found.empty()) return found;
  }
  return {};
}

// The first "data" file of the step: a folder's files first, then its sub-folders.
void psFindDataFile(const fs::path& folder, int32_t depth) {
  ODBState& s = ODB();
  if (!s.EdaDataFile.empty() || depth > 16) return;
  for (const std::string& f : pfGetFilesInDir(folder))
    if (platform::EqualsNoCase(f, "data")) {
      s.ProfileFile = folder.parent_path() / "profile";
      s.EdaDataFile = folder / f;
      return;
    }
  for (const std::string& d : pfGetDirsInDir(folder)) {
    psFindDataFile(folder / d, depth + 1);
    if (!s.EdaDataFile.empty()) return;
  }
}

// The folder holding "matrix/matrix" (the job) in an unpacked archive, searched depth first.
fs::path FindJobFolder(const fs::path& folder, int32_t depth) {
  if (depth > 8) return {};
  const fs::path matrix = ChildNoCase(folder, "matrix", true);
  if (!matrix.empty() && !ChildNoCase(matrix, "matrix", false).empty()) return folder;
  for (const std::string& d : pfGetDirsInDir(folder)) {
    fs::path found = FindJobFolder(folder / d, depth + 1);
    if (!found.empty()) return found;
  }
  return {};
}

void SelectODBFeatureFile(OdbFile& file, const fs::path& folder) {
  const std::string name = folder.filename().string();
  const std::string parent = folder.parent_path().filename().string();
  if (platform::EqualsNoCase(parent, "layers")) {
    ODBMatrixRow* row = FindMatrixRow(name);
    if (!row) return;
    row->FeaturesLoaded = true;
    if (row->IsDrill) {
      if (row->Drill) LoadODB_drill_features_File(file, *row->Drill, *row);
      return;
    }
    auto& board = ImportContext().gCircuitBoard;
    auto layer = board ? board->Layers()->Item(row->Name) : nullptr;
    if (layer) LoadODB_layer_features_File(file, *layer, *row);
  } else if (platform::EqualsNoCase(parent, "symbols")) {
    LoadODB_symbols_features_File(file, name);
  }
}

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

std::vector<fs::path> pfGetCBDirs(const fs::path& job) {
  ODBState& s = ODB();
  if (s.StepsDir.empty()) s.StepsDir = FindStepsDir(job, 0);
  if (s.StepsDir.empty()) return {};
  std::vector<std::string> steps = pfGetDirsInDir(s.StepsDir);
  if (steps.size() > 1) {
    std::vector<std::string> items = steps;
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

void LoadODB_matrix_File(OdbFile& file) {
  ODBState& s = ODB();
  s.MatrixRows.clear();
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
    while (file.Next(line)) {
      const int32_t count = pfGetSpaceDelimitedParams(line, fields, false);
      if (count > 0 && platform::EqualsNoCase(fields[0], "LAYER")) {
        inLayer = true;
        continue;
      }
      if (count > 0 && fields[0] == "}") {
        inLayer = false;
        continue;
      }
      if (!inLayer) continue;
      const std::string trimmed(platform::TrimBlanks(line));
      const size_t eq = trimmed.find('=');
      if (eq == std::string::npos) continue;
      const std::string key = trimmed.substr(0, eq);
      std::string value = trimmed.substr(eq + 1);
      value = value.substr(0, value.find('='));
      const std::string k = platform::AsciiUpper(key);
      if (k == "ROW") {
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
  for (auto& [number, row] : s.MatrixRows) {
    if (number < 1) continue;
    if (row.IsDrill) {
      const bool whole = (row.StartName.empty() && row.EndName.empty()) ||
                         (oneOf(row.StartName, s.TopMaskLayer, s.TopSignalLayer, s.TopSilkLayer) &&
                          oneOf(row.EndName, s.BottomMaskLayer, s.BottomSignalLayer, s.BottomSilkLayer));
      if (whole) {
        row.Drill = pfGetOrAddMainDrill(board.get());
        if (row.Drill) row.Drill->SetName(row.Name);
      } else {
        row.Drill = pfAddIViaDrill(board.get(), row.Name, row.StartName, row.EndName);
      }
    } else if (platform::EqualsNoCase(row.Context, "BOARD") || platform::EqualsNoCase(row.Context, "MISC")) {
      if (!row.Name.empty() && !board->Layers()->Item(row.Name)) {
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
    if (board && !platform::EqualsNoCase(board->Name(), "Panel")) board->SetName(fields[0]);
    return;
  }
}

namespace {

// Unpacking shows its progress by the share of the file read (of `size` bytes; none when 0) and
// stops at a cancel (State().cancelRequested, set through the window events it lets through).
platform::UnpackProgress ShownUnpackProgress(uintmax_t size) {
  if (size == static_cast<uintmax_t>(-1)) size = 0;
  return [size](uint64_t read) {
    const DRImportContext& c = ImportContext();
    if (size > 0 && c.gDataReader)
      c.gDataReader->RaiseProgress(static_cast<int16_t>(std::min<uint64_t>(100, read * 100 / size)));
    platform::DoEvents();
    return !qsb::State().cancelRequested;
  };
}

void LoadODBDirAt(const fs::path& folder, int32_t depth) {
  ODBState& s = ODB();
  if (depth > 32) return;
  if (s.LayersDir.empty() && platform::EqualsNoCase(folder.filename().string(), "layers"))
    s.LayersDir = folder;
  for (const std::string& stored : pfGetFilesInDir(folder)) {
    fs::path path = folder / stored;
    std::string n = platform::AsciiUpper(stored);
    // A member file may be stored compressed ("features.z", "components.gz"): it is read from a
    // decompressed copy in a temporary folder of its own.
    std::optional<platform::TemporaryFolder> unpacked;
    for (const char* tail : {".Z", ".GZ"}) {
      const std::string t(tail);
      if (n.size() <= t.size() || n.compare(n.size() - t.size(), t.size(), t) != 0) continue;
      n.erase(n.size() - t.size());
      if (n != "STANDARD" && n != "PROFILE" && n != "FEATURES" && n != "COMPONENTS" && n != "JOB_NAME") break;
      unpacked.emplace(platform::kMemberUnpackPrefix);
      std::string reason;
      const fs::path copy = unpacked->Path() / n;
      if (unpacked->Path().empty() ||
          !platform::DecompressFile(path, copy, uint64_t{1} << 31, reason, {}, ShownUnpackProgress(0))) {
        psDRLogODBError("Cannot Decompress File", reason, path.string());
        n.clear();
      } else {
        path = copy;
      }
      break;
    }
    if (n == "STANDARD" || n == "STRPHDR" || n == "TOOLS" || n == "DCODES") {
      ReadODBFile(path, ReadThrough);
    } else if (n == "PROFILE") {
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
  for (const std::string& d : pfGetDirsInDir(folder)) LoadODBDirAt(folder / d, depth + 1);
}

}  // namespace

void LoadODBDir(const fs::path& folder) { LoadODBDirAt(folder, 0); }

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

  psFindDataFile(step, 0);
  if (pfFileExists(s.EdaDataFile)) {
    if (pfFileExists(s.ProfileFile) && board) {
      auto outline = pfCircuitBoardOutlinePolyGon(*board);
      ReadODBFile(s.ProfileFile, [&outline](OdbFile& f) { LoadODB_Profile_File(f, outline.get()); });
    } else {
      s.ProfileFile.clear();
    }
    ReadODBFile(s.EdaDataFile, LoadODB_eda_data_File);
  } else {
    psDRLogODBError("EDA 'data' File Not Found", s.EdaDataFile.string(), "eda");
  }

  LoadODBDir(step);

  for (const auto& [number, row] : s.MatrixRows) {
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
  const std::vector<fs::path> steps = pfGetCBDirs(job);
  if (steps.empty()) return false;
  const fs::path matrixDir = ChildNoCase(job, "matrix", true);
  const fs::path matrix = matrixDir.empty() ? fs::path() : ChildNoCase(matrixDir, "matrix", false);
  if (!pfFileExists(matrix)) {
    psDRLogODBError("Matrix File Not Found", (job / "matrix" / "matrix").string(), "matrix");
    return false;
  }
  CADReader local;
  CADReader& adder = reader ? *reader : local;
  for (const fs::path& step : steps) {
    auto board = adder.CreateCircuitBoard("", "", step.string() + "/");
    s.boardRead = true;
    if (platform::ContainsNoCase(step.filename().string(), ".pnl")) board->SetName("Panel");
    s.UnitFactor = 1.0;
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

bool LoadODB(const std::string& path, CADReader* reader) {
  using namespace odb;
  ResetODBState();
  fs::path given(qsb::NativePath(path));
  if (!given.has_filename() && given.has_parent_path()) given = given.parent_path();  // "job/"
  std::error_code ec;
  const auto status = fs::status(given, ec);
  if (fs::is_regular_file(status) && platform::IsArchivePath(given)) {
    platform::TemporaryFolder temp(platform::kArchiveUnpackPrefix);
    if (temp.Path().empty()) {
      psDRLogODBError("Cannot Unpack Archive", "no temporary folder", "archive");
      return false;
    }
    const platform::ExtractResult unpacked =
        platform::ExtractArchive(given, temp.Path(), {}, ShownUnpackProgress(fs::file_size(given, ec)));
    for (const platform::ArchiveProblem& p : unpacked.problems)
      psDRLogODBError(p.entry.empty() ? "Cannot Unpack Archive" : "Archive Entry Refused",
                      p.entry.empty() ? p.reason : p.entry + ": " + p.reason, "archive");
    if (std::any_of(unpacked.problems.begin(), unpacked.problems.end(),
                    [](const platform::ArchiveProblem& p) { return p.reason == platform::kUnpackCancelled; }))
      return false;
    const fs::path job = FindJobFolder(temp.Path(), 0);
    if (job.empty()) {
      psDRLogODBError("Matrix File Not Found", path, "matrix");
      return false;
    }
    return LoadJobFolder(job, reader);
  }
  fs::path job = given;
  if (fs::is_regular_file(status))
    job = given.parent_path().parent_path();  // the job's matrix file
  else if (platform::EqualsNoCase(given.filename().string(), "matrix"))
    job = given.parent_path();
  return LoadJobFolder(job, reader);
}

}  // namespace qdr
