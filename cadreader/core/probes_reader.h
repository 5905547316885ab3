#pragma once
// A probe file reader: reads a probe list or fixture wiring file into one test-point set.
#include <cstdint>
#include <memory>
#include <string>

#include "cadreader/core/file_slots.h"

namespace qsb {
class Fixture;
}  // namespace qsb

namespace qdr {

class ProbesReader {
 public:
  const std::string& FileType() const { return fileType_; }
  const std::string& Version() const { return version_; }
  int32_t FilesRequired() const { return files_.Count(); }
  std::string FileDescription(int32_t Index) const;
  std::string FileExtension(int32_t Index) const;
  // Clears the import lists and reads file 1 into the test-point set; false when nothing was
  // read, the format reader failed or is not available.
  bool Run();
  const std::string& Key() const { return key_; }
  void SetFixture(std::shared_ptr<qsb::Fixture> Fxr) { fixture_ = std::move(Fxr); }
  const std::shared_ptr<qsb::Fixture>& pfFixture() const { return fixture_; }
  int32_t ErrorCount() const;
  std::string ErrorName(int32_t Index) const;
  std::string ErrorSection(int32_t Index) const;
  std::string ErrorLine(int32_t Index) const;
  std::string ErrorLogFile() const;
  std::string ScanFile(int32_t Index) const;
  bool VerifyFiles();
  std::string FilePath(int32_t Index) const { return files_.Path(Index); }
  void SetFilePath(int32_t Index, std::string v);
  // Test points added by the last GenRad run.
  int32_t Added() const { return added_; }

  // ---- Library-internal ----
  void psSetFileType(std::string v) { fileType_ = std::move(v); }
  void psSetVersion(std::string v) { version_ = std::move(v); }
  void psSetKey(std::string v) { key_ = std::move(v); }
  FileSlots& pfFileSlots() { return files_; }

 private:
  std::string fileType_, version_, key_;
  FileSlots files_;
  std::shared_ptr<qsb::Fixture> fixture_;
  int32_t added_ = 0;
};

}  // namespace qdr
