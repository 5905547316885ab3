#pragma once
// What the ODB++ loaders share while one job is read: the job's paths, the matrix rows of the
// board being built, the package names by number, what was found, the outer layer names and
// the file's unit. Every table is keyed by the numbers the files give, never sized by them.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "boardlib/enums/layers.h"

namespace qsb {
class Drill;
}  // namespace qsb

namespace qdr::odb {

// One LAYER block of the job matrix.
struct ODBMatrixRow {
  std::string Name;
  qsb::qviLayerTypes LayerType = qsb::qviLayerTypes::qvLTTrace;
  std::string Side;  // "TOP", "BOTTOM", "INNER" or ""
  bool IsDrill = false;
  std::shared_ptr<qsb::Drill> Drill;
  bool IsRout = false;
  std::string Polarity;
  std::string StartName;
  std::string EndName;
  std::unordered_map<int32_t, int32_t> FeatureNets;  // net number by feature number
  bool FeaturesLoaded = false;
  std::string Context;
};

struct ODBState {
  std::filesystem::path JobDir;
  std::filesystem::path StepsDir;
  std::filesystem::path EdaDataFile;
  std::filesystem::path ProfileFile;
  std::filesystem::path LayersDir;
  std::map<int32_t, ODBMatrixRow> MatrixRows;  // by ROW number; row 0 is never a layer
  std::map<int32_t, std::string> PackageNames;
  bool DrillFound = false, OutlineFound = false, TopComponentsFound = false, BottomComponentsFound = false,
       EdaDataFound = false;
  std::string TopSignalLayer, BottomSignalLayer, TopMaskLayer, BottomMaskLayer, TopSilkLayer, BottomSilkLayer;
  int32_t SurfaceCount = 0;  // never reset: surface polygon names stay unique in the process
  // Inches per unit of the file being read ("U" / "UNITS=" records); every size and position
  // reaches the model in inches.
  double UnitFactor = 1.0;
  bool boardRead = false;  // a board was added
};

ODBState& ODB();
// Everything but SurfaceCount back to its start.
void ResetODBState();

// The matrix row of that name (without regard to case, lowest ROW first); null when none.
ODBMatrixRow* FindMatrixRow(const std::string& name);

}  // namespace qdr::odb
