#include "cadreader/core/cad_reader.h"

#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/import_log.h"
#include "cadreader/core/path_titles.h"
#include "cadreader/core/reader_strings.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/ui/messages.h"

namespace qdr {

CADReader::CADReader() {
  psSetDecimalSeparator();
  ImportContext().gPadAccessRequests.assign(1, DRPadAccessRequest());
}

std::string CADReader::FileDescription(int32_t Index) const {
  const FileSlot* s = files_.Slot(Index);
  return s ? s->FileDescription : std::string();
}

bool CADReader::FileRequired(int32_t Index) const {
  const FileSlot* s = files_.Slot(Index);
  return s && s->FileRequired;
}

std::string CADReader::FileExtension(int32_t Index) const {
  const FileSlot* s = files_.Slot(Index);
  return s ? s->FileExtension : std::string();
}

void CADReader::SetFilePath(int32_t Index, std::string v) {
  if (FileSlot* s = files_.Slot(Index)) s->FilePath = std::move(v);
}

std::string CADReader::FileTitle(int32_t Index) const {
  const FileSlot* s = files_.Slot(Index);
  return s ? s->FileTitle : std::string();
}

void CADReader::SetFileTitle(int32_t Index, std::string v) {
  if (FileSlot* s = files_.Slot(Index)) s->FileTitle = std::move(v);
}

std::string CADReader::ScanFile(int32_t Index) const {
  const FileSlot* s = files_.Slot(Index);
  return s ? s->ScanText : std::string();
}

void CADReader::AddPanel(const std::string& BoardName, int16_t Index, float XOffset, float YOffset,
                         float Rot) {
  if (static_cast<size_t>(panelsAdded_) >= panels_.size())
    panels_.resize(static_cast<size_t>(panelsAdded_) + 1);
  PanelSlot& slot = panels_[static_cast<size_t>(panelsAdded_)];
  slot.BoardName = BoardName;
  slot.Index = Index;
  slot.XOffset = XOffset;
  slot.YOffset = YOffset;
  slot.Rot = Rot;
  slot.Used = true;
  ++panelsAdded_;
}

int32_t CADReader::ErrorCount() const { return pfErrorCount(); }
std::string CADReader::ErrorName(int32_t Index) const { return pfErrorName(Index); }
std::string CADReader::ErrorSection(int32_t Index) const { return pfErrorSection(Index); }
std::string CADReader::ErrorLine(int32_t Index) const { return pfErrorLine(Index); }
std::string CADReader::ErrorLogFile() const { return pfErrorLogFile(); }
int32_t CADReader::WarningsCount() const { return pfWarningsCount(); }
std::string CADReader::WarningsName(int32_t Index) const { return pfWarningsName(Index); }
std::string CADReader::WarningsSection(int32_t Index) const { return pfWarningsSection(Index); }
std::string CADReader::WarningsLine(int32_t Index) const { return pfWarningsLine(Index); }

bool CADReader::VerifyFiles() {
  cFileReader own;
  own.SetTrimLines(trimLines_);
  own.psSetProgressTarget([this](int16_t percent) {
    if (!noProgress_ && events_.Progress) events_.Progress(percent);
  });
  for (int32_t i = 1; i <= files_.Count(); ++i) {
    const FileSlot* s = files_.Slot(i);
    if (s->ScanText.empty() || s->FilePath.empty()) continue;
    if (own.ScanFile(s->FilePath, s->ScanText, 1000)) continue;
    const std::string question =
        s->FilePath + ReaderString(kStrMayNotBeValid) + s->FileDescription + ReaderString(kStrFileContinue);
    if (platform::MsgBox(question, platform::MsgBoxStyle::YesNo | platform::MsgBoxStyle::Question) ==
        platform::MsgBoxResult::No)
      return false;
  }
  return true;
}

std::shared_ptr<qsb::CircuitBoard> CADReader::CreateCircuitBoard(const std::string& Name,
                                                                 const std::string& Key,
                                                                 const std::string& FilePath) {
  DRImportContext& c = ImportContext();
  if (!c.gCircuitBoards) platform::Raise(platform::err::kObjectNotSet, "CADReader");
  std::string name = Name.empty() ? pfGetFileTitle(FilePath) : Name;
  if (name.empty()) name = "QXCB";
  const std::string key = Key.empty() ? std::string("QXCB") : Key;
  auto board = c.gCircuitBoards->Add(name, key);
  if (!board) platform::Raise(platform::err::kObjectNotSet, "CADReader");
  board->SetTag("CADR|" + platform::FormatInt(currentPanel_));
  c.gCircuitBoard = board;
  c.gNets = board->Nets();
  c.gParts = board->Parts();
  return board;
}

}  // namespace qdr
