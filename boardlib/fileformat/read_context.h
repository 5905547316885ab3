#pragma once
// What belongs to the file being read rather than to the process: the file's version and the
// separator between the fields of its records. Every file read from its start gets a context of
// its own, so a board file of another version referenced from a product file does not change how
// the rest of the product file is read. Until its version line is read, a file's fields are split
// at "," as old files without one wrote them; loaders of files that never carry a version line set
// the current version first. Outside any file (readers handed a block in memory) the model's own
// context holds; a new model starts it at the current version.
//
//   FileReadScope scope;                       // a fresh context for this file
//   platform::FileTextReader file(path);
//   ... readers call CurrentReadContext() ...  // the context before is back when scope ends
#include <string>
#include <utility>

#include "boardlib/fileformat/file_version.h"

namespace qsb {

class ReadContext {
 public:
  ReadContext() = default;
  // A context whose fields split at the given separator until a version is set.
  explicit ReadContext(std::string listSeparator) : listSeparator_(std::move(listSeparator)) {}
  const FileVersion& Version() const { return version_; }
  // Sets the version and the list separator of that version.
  void SetVersion(const FileVersion& version);
  const std::string& ListSeparator() const { return listSeparator_; }

 private:
  FileVersion version_ = fileversion::kCurrent;
  std::string listSeparator_ = fileversion::kCurrent.ListSeparator();
};

// The context of the innermost file being read; the model's context when no file is open.
ReadContext& CurrentReadContext();
// Puts the model's context back to the current version (a new, empty model).
void ResetModelReadContext();

// Makes a fresh context current for as long as it lives; the previous one is current again after.
class FileReadScope {
 public:
  FileReadScope();
  ~FileReadScope();
  FileReadScope(const FileReadScope&) = delete;
  FileReadScope& operator=(const FileReadScope&) = delete;

  ReadContext& Context() { return context_; }

 private:
  ReadContext context_;
  ReadContext* previous_;
};

}  // namespace qsb
