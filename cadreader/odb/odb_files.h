#pragma once
// One ODB++ file read line by line through the import's shared line reader, and the error
// discipline of the loaders: a malformed record is skipped with an error entry that names the
// file, the line number and the line, and the file reads on.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qdr::odb {

class OdbFile {
 public:
  // Opens the file through the shared line reader (a new one when the import has none).
  explicit OdbFile(const std::filesystem::path& path);
  ~OdbFile();
  OdbFile(const OdbFile&) = delete;
  OdbFile& operator=(const OdbFile&) = delete;

  bool IsOpen() const { return fileNumber_ != 0; }
  const std::filesystem::path& Path() const { return path_; }
  // The next line; false at the end.
  bool Next(std::string& line);
  int32_t LineNumber() const { return lineNumber_; }
  const std::string& LineText() const { return line_; }
  // Called from a handler of a loader's record loop: a malformed record (a `RecordError`, or a
  // `platform::Error` of one of its numbers or of the model it raises) gets its error entry and the
  // loop goes on with the next line; any other error goes on up and ends the file.
  void SkipRecord() const;

 private:
  std::filesystem::path path_;
  int16_t fileNumber_ = 0;
  int32_t lineNumber_ = 0;
  std::string line_;
};

// Appends (name, section, line) to the import's error list.
void psDRLogODBError(const std::string& name, const std::string& line, const std::string& section);

// Opens the file and hands it to the loader; an error the loader's record loop does not skip
// (a line too long for the reader, a structure of the file it cannot go on from) ends this file
// with an error entry and the job goes on. False when the file did not open or its reading ended
// early.
bool ReadODBFile(const std::filesystem::path& path, const std::function<void(OdbFile&)>& loader);

// True for a file longer than 0 bytes that is no link.
bool pfFileExists(const std::filesystem::path& path);
bool pfDirExists(const std::filesystem::path& path);
// Names of the folder's sub-folders, or of its files longer than 0 bytes, sorted by name; links
// are not listed.
std::vector<std::string> pfGetDirsInDir(const std::filesystem::path& folder);
std::vector<std::string> pfGetFilesInDir(const std::filesystem::path& folder);
// The child of that name (without regard to case); an empty path when none.
std::filesystem::path ChildNoCase(const std::filesystem::path& folder, const std::string& name,
                                  bool wantFolder);

}  // namespace qdr::odb
