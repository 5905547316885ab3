#pragma once
// FileOptions: the host's window onto the load error list and onto the options and state that
// every load and save of the model shares, and detection of a file's kind from its first lines.
#include <cstdint>
#include <string>

#include "boardlib/enums/files.h"
#include "boardlib/enums/layers.h"
#include "boardlib/enums/sides_units.h"

namespace qsb {

class FileOptions {
 public:
  // When false, savers write the traces into the XML.
  bool SaveLayersAsBinary() const { return saveLayersAsBinary_; }
  void SetSaveLayersAsBinary(bool value) { saveLayersAsBinary_ = value; }

  // The process-wide file status of the current or last load.
  qviFileStatus Status() const;
  // Sets the cancel flag and the file status qvFSCancelled.
  void Cancel();

  int32_t ErrorCount(qviFileErrorClass errClass) const;
  // Text of error Index (from 1); empty when out of range.
  std::string Error(int32_t index) const;
  qviFileErrorClass ErrorClass(int32_t index) const;

  bool OverWrite() const { return overWrite_; }
  void SetOverWrite(bool value) { overWrite_ = value; }

  qviFileFormat Format() const { return format_; }
  // Also sets the load mode: 2 for GenCAM, 1 for every other value.
  void SetFormat(qviFileFormat value);
  // The kind of a file, from its first 501 lines; qvFFNone when unknown or unreadable.
  qviFileFormat FileFormat(const std::string& filePath) const;

  qviLayerSet LayerSet() const { return layerSet_; }
  void SetLayerSet(qviLayerSet value) { layerSet_ = value; }

  bool SmartPad() const;
  void SetSmartPad(bool value);
  bool SetPartTypeByName() const;
  void SetSetPartTypeByName(bool value);

  // qvFECAll empties the error list; any other class does nothing.
  void ClearErrors(qviFileErrorClass errClass);

  // Whether a layer of this type on this side is loaded under LayerSet.
  bool pfIncludeLayerByLayerSet(qviLayerTypes layerType, qviSides side) const;

 private:
  bool saveLayersAsBinary_ = false;
  bool overWrite_ = false;
  qviFileFormat format_ = qviFileFormat::qvFFQuorvexXML;
  qviLayerSet layerSet_ = qviLayerSet::qvLSAll;
};

}  // namespace qsb
