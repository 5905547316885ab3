/*
 * Reads the job's text files one line at a time and lists its folders. ReadODBFile opens an
 * OdbFile over the line reader held in ImportContext and passes it to a loader, whose loop calls
 * Next and, from its catch, SkipRecord. Standard, record and platform errors that leave the loader
 * are logged with the last line number and end that file. Since the reader is shared, an OdbFile
 * works only while the reader still holds its file number.
 */
#include "cadreader/odb/odb_files.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <system_error>

#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/odb/odb_words.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace qdr::odb {

namespace fs = std::filesystem;

namespace {

// The error entry's name of a library or model error.
std::string ErrorName(const platform::Error& e) {
  return e.Description().empty() ? std::string("Error ") + platform::FormatInt(e.Number()) : e.Description();
}

}  // namespace

OdbFile::OdbFile(const fs::path& path) : path_(path) {
  auto& reader = ImportContext().gFileReader;
  if (!reader) reader = std::make_shared<cFileReader>();
  fileNumber_ = reader->OpenFile(path.string());
}

OdbFile::~OdbFile() {
  auto& reader = ImportContext().gFileReader;
  // The reader may have moved on to another file by now, and that one must stay open.
  if (fileNumber_ != 0 && reader && reader->fn() == fileNumber_) reader->CloseFile();
}

bool OdbFile::Next(std::string& line) {
  auto& reader = ImportContext().gFileReader;
  if (fileNumber_ == 0 || !reader || reader->fn() != fileNumber_) return false;
  try {
    if (!reader->GetLine(line)) return false;
  } catch (const platform::Error&) {
    // The line the reader refused is the next one: its number goes with the error.
    ++lineNumber_;
    line_ = "(too long to show)";
    throw;
  }
  ++lineNumber_;
  line_ = line;
  return true;
}

void OdbFile::SkipRecord() const {
  std::string name;
  try {
    // Throws the handler's current exception again to sort it by type; with none in flight this
    // ends the program through std::terminate.
    throw;
  } catch (const RecordError& e) {
    name = e.what();
  } catch (const platform::Error& e) {
    name = ErrorName(e);
  }
  psDRLogODBError(name, "Line " + platform::FormatInt(lineNumber_) + ": " + line_, path_.string());
}

void psDRLogODBError(const std::string& name, const std::string& line, const std::string& section) {
  gsDRLogErrorText(name, section, line);
}

bool ReadODBFile(const fs::path& path, const std::function<void(OdbFile&)>& loader) {
  OdbFile file(path);
  if (!file.IsOpen()) return false;
  std::string name;
  try {
    loader(file);
    return true;
  } catch (const RecordError& e) {
    name = e.what();
  } catch (const platform::Error& e) {
    name = ErrorName(e);
  } catch (const std::exception& e) {
    name = e.what();
  }
  psDRLogODBError(name, "Line " + platform::FormatInt(file.LineNumber()) + ": " + file.LineText(),
                  path.string());
  return false;
}

bool pfFileExists(const fs::path& path) {
  if (path.empty()) return false;
  std::error_code ec;
  const auto status = fs::symlink_status(path, ec);
  if (ec || !fs::is_regular_file(status)) return false;
  const auto size = fs::file_size(path, ec);
  return !ec && size > 0;
}

// Links are not followed, so a link back to a parent folder cannot send the recursive folder walks
// round in circles.
bool pfDirExists(const fs::path& path) {
  if (path.empty()) return false;
  std::error_code ec;
  return fs::is_directory(fs::symlink_status(path, ec)) && !ec;
}

namespace {

std::vector<std::string> Listing(const fs::path& folder, bool folders) {
  std::vector<std::string> out;
  std::error_code ec;
  // A folder that cannot be opened gives an empty list, and an error midway ends the list with the
  // names found so far.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    if (folders ? pfDirExists(p) : pfFileExists(p)) out.push_back(p.filename().string());
  }
  // The order of a directory iterator is unspecified; sorting makes the walk, and the first match
  // in ChildNoCase, the same on each run.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

std::vector<std::string> pfGetDirsInDir(const fs::path& folder) { return Listing(folder, true); }
std::vector<std::string> pfGetFilesInDir(const fs::path& folder) { return Listing(folder, false); }

fs::path ChildNoCase(const fs::path& folder, const std::string& name, bool wantFolder) {
  for (const std::string& child : wantFolder ? pfGetDirsInDir(folder) : pfGetFilesInDir(folder))
    if (platform::EqualsNoCase(child, name)) return folder / child;
  return {};
}

}  // namespace qdr::odb
