#pragma once
// The input-file slots of a reader object, numbered from 1. An index outside 1 .. Count reads
// as empty and writes nothing.
#include <cstdint>
#include <string>
#include <vector>

namespace qdr {

struct FileSlot {
  std::string FileDescription;
  std::string FileExtension;
  std::string FileTitle;  // default file title shown by the main program
  std::string FilePath;   // set by the caller
  bool FileRequired = true;
  std::string ScanText;  // a text a valid file holds within its first lines
};

class FileSlots {
 public:
  FileSlots() : slots_(1) {}
  int32_t Count() const { return static_cast<int32_t>(slots_.size()); }
  // Resizes to n slots (at least none), keeping existing ones; every slot becomes required.
  void SetCount(int32_t n) {
    slots_.resize(n > 0 ? static_cast<size_t>(n) : 0);
    for (FileSlot& s : slots_) s.FileRequired = true;
  }
  // Slot Index, or none when out of range.
  FileSlot* Slot(int32_t Index) { return Valid(Index) ? &slots_[static_cast<size_t>(Index - 1)] : nullptr; }
  const FileSlot* Slot(int32_t Index) const {
    return Valid(Index) ? &slots_[static_cast<size_t>(Index - 1)] : nullptr;
  }
  // The slot's path, "" when out of range.
  std::string Path(int32_t Index) const {
    const FileSlot* s = Slot(Index);
    return s ? s->FilePath : std::string();
  }

 private:
  bool Valid(int32_t Index) const { return Index >= 1 && Index <= Count(); }
  std::vector<FileSlot> slots_;  // slot i is slots_[i - 1]
};

}  // namespace qdr
