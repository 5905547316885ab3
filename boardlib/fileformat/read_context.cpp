#include "boardlib/fileformat/read_context.h"

#include "boardlib/core/library_state.h"
#include "platform/core/conversions.h"

namespace qsb {

std::string FileVersion::Text() const {
  return platform::FormatInt(major) + "." + platform::FormatInt(minor) + "." + platform::FormatInt(revision);
}

const char* FileVersion::ListSeparator() const {
  return *this < fileversion::kBarSeparatedFields ? "," : "|";
}

void ReadContext::SetVersion(const FileVersion& version) {
  version_ = version;
  listSeparator_ = version.ListSeparator();
}

ReadContext& CurrentReadContext() {
  LibraryState& st = State();
  return st.fileRead ? *st.fileRead : st.modelRead;
}

void ResetModelReadContext() { State().modelRead = ReadContext{}; }

// A file read from its start has shown no version line yet.
FileReadScope::FileReadScope() : context_(","), previous_(State().fileRead) { State().fileRead = &context_; }

FileReadScope::~FileReadScope() { State().fileRead = previous_; }

}  // namespace qsb
