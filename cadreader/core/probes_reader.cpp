/*
 * Runs one probe or fixture import and checks the chosen files beforehand. Run picks the format
 * entry by key_, fills a FormatCall from the members and hands it over; file reader, tester key
 * and current board travel through the shared ImportContext instead. VerifyFiles puts its own file
 * reader into that same context and drops it again, so the two must not overlap.
 */
#include "cadreader/core/probes_reader.h"

#include <exception>

#include "boardlib/fixtures/fixture.h"
#include "boardlib/model/circuit_board.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/format_entries.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/import_log.h"
#include "cadreader/core/reader_strings.h"
#include "platform/core/error.h"
#include "platform/ui/messages.h"

namespace qdr {

// An index without a slot gives an empty text here, and SetFilePath ignores it.
std::string ProbesReader::FileDescription(int32_t Index) const {
  const FileSlot* s = files_.Slot(Index);
  return s ? s->FileDescription : std::string();
}

std::string ProbesReader::FileExtension(int32_t Index) const {
  const FileSlot* s = files_.Slot(Index);
  return s ? s->FileExtension : std::string();
}

void ProbesReader::SetFilePath(int32_t Index, std::string v) {
  if (FileSlot* s = files_.Slot(Index)) s->FilePath = std::move(v);
}

std::string ProbesReader::ScanFile(int32_t Index) const {
  const FileSlot* s = files_.Slot(Index);
  return s ? s->ScanText : std::string();
}

// The error list is not a member: these calls pass no reader, so each ProbesReader sees the same
// errors.
int32_t ProbesReader::ErrorCount() const { return pfErrorCount(); }
std::string ProbesReader::ErrorName(int32_t Index) const { return pfErrorName(Index); }
std::string ProbesReader::ErrorSection(int32_t Index) const { return pfErrorSection(Index); }
std::string ProbesReader::ErrorLine(int32_t Index) const { return pfErrorLine(Index); }
std::string ProbesReader::ErrorLogFile() const { return pfErrorLogFile(); }

bool ProbesReader::Run() {
  DRImportContext& c = ImportContext();
  bool result = false;
  try {
    gsDRInitErrors();
    c.gFileReader = std::make_shared<cFileReader>();
    const std::string path = files_.Path(1);
    const bool genRad = fileType_ == "GenRadTOP" || fileType_ == "GenRadBOT";
    const bool known = fileType_ == "CSWireRun" || fileType_ == "3070Fixture" || genRad;
    if (!path.empty() && known) {
      FormatEntry entry = c.formats.Entry(key_);
      if (!entry) {
        // Without an entry for the key, the import is only reported and result stays false.
        psReportNotAvailable(fileType_, key_);
      } else {
        FormatCall call;
        call.key = key_;
        call.filePath = path;
        call.fixture = fixture_;
        if (fileType_ == "3070Fixture") {
          c.gsvTesterKey = "KZ3070|";
          // The set's board becomes the current board of the import; the report readers answer
          // False for a missing set themselves.
          if (!fixture_) platform::Raise(platform::err::kObjectNotSet, "ProbesReader");
          qsb::CircuitBoard* board = fixture_->CircuitBoard();
          // The context takes shared ownership of the board; a fixture without a board clears the
          // current one.
          c.gCircuitBoard = board ? board->shared_from_this() : nullptr;
        }
        if (genRad) {
          // Reset before the call because the entry gets the address of added_, not a copy.
          added_ = 0;
          call.side = fileType_ == "GenRadTOP" ? 1 : 2;
          call.added = &added_;
        }
        // Opened last, so a missing fixture raises before any file is open.
        call.fileNumber = c.gFileReader->OpenFile(path);
        result = entry(call);
      }
    }
    // The import's shared objects are cleared on success and after either handler alike; result is
    // a local and outlives them.
    gsDRClearAllObjectVariables();
    return result;
  } catch (const platform::Error& e) {
    platform::MsgBox(e.Description(), platform::MsgBoxStyle::Exclamation);
  } catch (const std::exception& e) {
    platform::MsgBox(e.what(), platform::MsgBoxStyle::Exclamation);
  }
  gsDRClearAllObjectVariables();
  return false;
}

bool ProbesReader::VerifyFiles() {
  DRImportContext& c = ImportContext();
  c.gFileReader = std::make_shared<cFileReader>();
  for (int32_t i = 1; i <= files_.Count(); ++i) {
    const FileSlot* s = files_.Slot(i);
    // A slot without scan text or path counts as valid and raises no question.
    if (s->ScanText.empty() || s->FilePath.empty()) continue;
    if (c.gFileReader->ScanFile(s->FilePath, s->ScanText, 1000)) continue;
    const std::string question =
        s->FilePath + ReaderString(kStrIsNotValid) + s->FileDescription + ReaderString(kStrFileContinue);
    // Yes accepts the doubtful file and goes on to the next slot; No ends the check at once.
    if (platform::MsgBox(question, platform::MsgBoxStyle::YesNo | platform::MsgBoxStyle::Question) ==
        platform::MsgBoxResult::No) {
      c.gFileReader.reset();
      return false;
    }
  }
  c.gFileReader.reset();
  return true;
}

}  // namespace qdr
