#pragma once
// The part description library reader: reads one file into the root object's target device.
#include <cstdint>
#include <string>

#include "cadreader/core/file_slots.h"

namespace qdr {

class DeviceReader {
 public:
  const std::string& FileType() const { return fileType_; }
  const std::string& Version() const { return version_; }
  int32_t FilesRequired() const { return files_.Count(); }
  std::string FileDescription(int32_t Index) const;
  std::string FileExtension(int32_t Index) const;
  // False without a target device, or when the format reader failed or is not available.
  bool Run();
  std::string FilePath(int32_t Index) const { return files_.Path(Index); }
  void SetFilePath(int32_t Index, std::string v);
  std::string ScanFile(int32_t Index) const;
  const std::string& Key() const { return key_; }

  // ---- Library-internal ----
  void psSetFileType(std::string v) { fileType_ = std::move(v); }
  void psSetVersion(std::string v) { version_ = std::move(v); }
  void psSetKey(std::string v) { key_ = std::move(v); }
  FileSlots& pfFileSlots() { return files_; }

 private:
  std::string fileType_, version_, key_;
  FileSlots files_;
};

}  // namespace qdr
