#pragma once
// The ODB++ job reader: a job folder, its "matrix" file or a .zip, .tar, .tgz or .tar.gz of the
// job becomes one board of the current product per chosen step.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qsb {
class CircuitBoard;
class Drill;
class GCPolyGon;
class Layer;
}  // namespace qsb

namespace qdr {

class CADReader;

// What the user is told when the job cannot be read at all.
inline constexpr const char* kODBNoTempFolder = "Could not create temp directory for extraction!";
inline constexpr const char* kODBNoJobFolder = "Could not create a temporary odb directory!";
inline constexpr const char* kODBNoMatrix = "Could not find the matrix file!";

// Reads the job (the folder given, its matrix folder or file, or the job an archive holds); true
// when at least one board was read. Problems go to the import's error and
// warning lists; an archive is unpacked into a temporary folder that is gone afterwards. An
// archive that cannot be read or unpacked into a folder, or that holds no job, is told with the
// messages above and reads nothing.
bool LoadODB(const std::string& path, CADReader* reader);

// The job folder of a tree: the folder above a "matrix" folder holding the matrix file (plain or
// compressed). The tree is searched depth first, a folder before its sub-folders, and when it
// holds several jobs the last one met is taken. Empty when there is none.
std::filesystem::path FindODBJobFolder(const std::filesystem::path& tree);

namespace odb {

class OdbFile;
struct ODBMatrixRow;

// ---- The job and its steps ----
// The step folders to load (asking which when there are several); empty when none.
std::vector<std::filesystem::path> pfGetCBDirs(const std::filesystem::path& job);
void LoadODB_matrix_File(OdbFile& file);
void LoadODBCBDir(const std::filesystem::path& step);
void LoadODBDir(const std::filesystem::path& folder);
void LoadODB_Job_Name_File(OdbFile& file);

// ---- The step's files ----
void LoadODB_Profile_File(OdbFile& file, qsb::GCPolyGon* outline);
std::shared_ptr<qsb::GCPolyGon> pfCircuitBoardOutlinePolyGon(qsb::CircuitBoard& board);
void psAddStandardPrimitive(const std::string& name, const std::string& unitFlag);
void LoadODB_symbols_features_File(OdbFile& file, const std::string& symbol);
void LoadODB_layer_features_File(OdbFile& file, qsb::Layer& layer, const ODBMatrixRow& row);
void LoadODB_drill_features_File(OdbFile& file, qsb::Drill& drill, const ODBMatrixRow& row);
std::shared_ptr<qsb::Drill> pfGetMainDrill(qsb::CircuitBoard* board);
std::shared_ptr<qsb::Drill> pfGetOrAddMainDrill(qsb::CircuitBoard* board);
std::shared_ptr<qsb::Drill> pfAddIViaDrill(qsb::CircuitBoard* board, const std::string& name,
                                           const std::string& fromLayer, const std::string& toLayer);
void LoadODB_eda_data_File(OdbFile& file);
bool LoadODB_components_File(OdbFile& file, const std::filesystem::path& folder);

// A value text with an engineering multiplier or unit word as a number; 0 when unreadable.
float pfConvEngFormatToSng(const std::string& text);

}  // namespace odb
}  // namespace qdr
