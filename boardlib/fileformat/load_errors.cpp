#include "boardlib/fileformat/load_errors.h"

#include "boardlib/core/library_state.h"
#include "boardlib/core/library_strings.h"
#include "platform/core/conversions.h"

namespace qsb {

namespace {

// Takes the next record number, growing the slot array by ten past it when needed.
LoadErrorRecord& NewRecord() {
  LoadErrorList& list = State().loadErrors;
  ++list.count;
  if (list.count > list.UpperBound()) list.slots.resize(static_cast<size_t>(list.count) + 10 + 1);
  LoadErrorRecord& rec = list.slots[static_cast<size_t>(list.count)];
  rec = LoadErrorRecord{};
  return rec;
}

void MarkErrors(bool evenWhenCancelled) {
  LibraryState& s = State();
  if (evenWhenCancelled || !s.cancelRequested) s.fileStatus = qviFileStatus::qvFSWorkingWithErrors;
}

const LoadErrorRecord* Slot(int32_t index) {
  const LoadErrorList& list = State().loadErrors;
  if (index < 1 || index > list.UpperBound()) return nullptr;
  return &list.slots[static_cast<size_t>(index)];
}

}  // namespace

void gsAddParseError(std::string_view section, std::string_view keyword, std::string_view value,
                     int32_t number) {
  LoadErrorRecord& rec = NewRecord();
  rec.kind = qviFileErrorClass::qvFECParse;
  rec.section = section;
  rec.keyword = keyword;
  rec.value = value;
  rec.number = number;
  rec.group = State().gencam.currentGroup;
  MarkErrors(false);
}

void gsAddCompileError(std::string_view object, std::string_view name, std::string_view extraText,
                       int32_t number) {
  LoadErrorRecord& rec = NewRecord();
  rec.kind = qviFileErrorClass::qvFECCompile;
  rec.section = object;
  rec.name = name;
  rec.extraText = extraText;
  rec.number = number;
  rec.group = State().gencam.currentGroup;
  MarkErrors(true);
}

void gsAddFileError(std::string_view text, int32_t number) {
  LoadErrorRecord& rec = NewRecord();
  rec.kind = qviFileErrorClass::qvFECFile;
  rec.extraText = text;
  rec.number = number;
  MarkErrors(false);
}

int32_t LoadErrorCount(qviFileErrorClass errClass) {
  const LoadErrorList& list = State().loadErrors;
  if (errClass == qviFileErrorClass::qvFECAll) return list.count;
  int32_t n = 0;
  for (const LoadErrorRecord& rec : list.slots)
    if (rec.kind == errClass) ++n;
  return n;
}

std::string LoadErrorText(int32_t index) {
  const LoadErrorRecord* rec = Slot(index);
  if (!rec) return {};
  const std::string& message = LibraryStrings().Get(rec->number);
  switch (rec->kind) {
    case qviFileErrorClass::qvFECParse:
      return "Parse Error: " + rec->section + ", " + rec->keyword + ": " + rec->value + " - " + message;
    case qviFileErrorClass::qvFECCompile:
      if (!message.empty()) return "Compile Error: " + rec->section + ", " + rec->name + ", " + message;
      if (rec->extraText.empty()) return "Compile Error: " + rec->section + ", " + rec->name;
      return "Compile Error: " + rec->section + ", " + rec->name + ", " + rec->extraText;
    case qviFileErrorClass::qvFECFile:
      return "File Error " + platform::FormatInt(rec->number) + ", " + rec->extraText;
    default: return {};
  }
}

qviFileErrorClass LoadErrorClass(int32_t index) {
  const LoadErrorRecord* rec = Slot(index);
  return rec ? rec->kind : qviFileErrorClass::qvFECAll;
}

void ClearLoadErrors(qviFileErrorClass errClass) {
  if (errClass != qviFileErrorClass::qvFECAll) return;
  State().loadErrors = LoadErrorList{};
}

void BeginLoadStatus(bool emptyErrors) {
  LibraryState& s = State();
  s.fileStatus = qviFileStatus::qvFSWorking;
  s.cancelRequested = false;
  if (emptyErrors) ClearLoadErrors(qviFileErrorClass::qvFECAll);
}

bool pfBeginLibraryFileLoad() {
  LibraryState& s = State();
  if (s.fileStatus == qviFileStatus::qvFSWorking || s.fileStatus == qviFileStatus::qvFSWorkingWithErrors)
    return false;
  if (s.fileStatus == qviFileStatus::qvFSCancelled) {
    if (!s.loadRunning) s.fileStatus = qviFileStatus::qvFSNone;
    return false;
  }
  s.fileStatus = qviFileStatus::qvFSWorking;
  s.loadRunning = true;
  s.cancelRequested = false;
  return true;
}

void CompleteLoadStatus() {
  LibraryState& s = State();
  if (s.cancelRequested) return;
  s.fileStatus = s.loadErrors.count > 0 ? qviFileStatus::qvFSDoneErrors : qviFileStatus::qvFSDone;
}

}  // namespace qsb
