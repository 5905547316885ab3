#include "boardlib/fileformat/file_end_note.h"

#include "boardlib/fileformat/read_context.h"

namespace qsb {

namespace {

struct Noted {
  const ReadContext* file = nullptr;
  FileEndNote note;
};

Noted& TheNote() {
  static Noted noted;
  return noted;
}

}  // namespace

void gsNoteFileEndedBefore(std::string_view endTag, int64_t lastLine) {
  Noted& n = TheNote();
  const ReadContext* file = &CurrentReadContext();
  if (n.file == file && !n.note.endTag.empty()) return;
  n.file = file;
  n.note = FileEndNote{std::string(endTag), lastLine};
}

std::optional<FileEndNote> gfTakeFileEndNote() {
  Noted& n = TheNote();
  std::optional<FileEndNote> out;
  if (n.file == &CurrentReadContext() && !n.note.endTag.empty()) out = n.note;
  n = Noted{};
  return out;
}

}  // namespace qsb
