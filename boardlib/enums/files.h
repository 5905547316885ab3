#pragma once
// File kinds, load and save status, load error classes and layer sets of the model's loaders.
#include <cstdint>

namespace qsb {

enum class qviFileStatus : int32_t {
  qvFSNone = 0,
  qvFSWorking = 1,
  qvFSWorkingWithErrors = 2,
  qvFSCancelled = 3,
  qvFSDoneErrors = 4,
  qvFSDone = 5,
};

enum class qviFileErrorClass : int32_t {
  qvFECAll = 0,  // also the kind of an empty slot of the error list
  qvFECFile = 1,
  qvFECParse = 2,
  qvFECCompile = 3,
};

enum class qviFileFormat : int32_t {
  qvFFNone = 0,
  qvFFQuorvexXML = 1,
  qvFFGenCAM = 2,
  qvFFQuorvexXMLProduct = 3,
  qvFFQuorvexXMLCircuitBoard = 4,
  qvFFIPCD356A = 5,
  qvFFIPCD356B = 6,
  qvFFGenCAD14 = 7,
  qvFFQuorvexXMLDevice = 8,
  qvFFQuorvexXMLCutout = 9,
  qvFFQuorvexXMLPackage = 10,
};

enum class qviLayerSet : int32_t {
  qvLSAll = 0,
  qvLSOuter = 1,
  qvLSRepair = 2,
};

}  // namespace qsb
