/*
 * Sends report lines to a preview, a numbered file or a printer, and keeps the progress state and
 * the shorts threshold. A report file goes from OpenReportFile through PrintLine with the number
 * it returned, and ends in CloseReportFile, which commits it, or DiscardReportFile, which does
 * not. The threshold comes from a typed answer or from the settings, and both ways pass through
 * psSetShortsThreshold.
 */
#include "app/testers/tester_frame.h"

#include <cstdint>
#include <stdexcept>

#include "app/base/program_state.h"
#include "app/testers/teradyne_frame.h"
#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/conversions.h"
#include "platform/core/text_file.h"
#include "platform/services.h"
#include "platform/ui/settings.h"

namespace qx {

namespace {

// More report files than this open at once is a fault of the caller, not a reason to grow.
constexpr int16_t kTesterFrameMaxFiles = 255;

}  // namespace

// The file number matters only for files and the part ID only for the preview, where a negative ID
// becomes 0. An unknown destination drops the line, but a file number that is not open throws.
void TesterFrame::PrintLine(int16_t destination, const std::string& line, int16_t fileNumber,
                            int32_t partID) {
  switch (destination) {
    case kFramePreview: output_.AddPreviewLine(line, partID > 0 ? partID : 0); break;
    case kFrameFile: {
      auto file = files_.find(fileNumber);
      if (file == files_.end()) throw std::runtime_error("File number " + std::to_string(fileNumber) + " is not open");
      file->second->WriteLine(line);
      break;
    }
    case kFramePrinter: output_.PrintPrinterLine(line); break;
    default: break;
  }
}

void TesterFrame::psClearPreview(int16_t destination) {
  if (destination == kFramePreview) output_.ClearPreview();
}

// Takes the lowest free number, so a closed number is used again. The result 0 means failure,
// either because the file did not open or because all numbers are taken.
int16_t TesterFrame::OpenReportFile(const std::string& path) {
  for (int16_t n = 1; n <= kTesterFrameMaxFiles; ++n)
    if (!files_.count(n)) {
      std::unique_ptr<platform::FileTextWriter> file;
      if (!qsb::gfOpenOutputFile(path, file) || !file) return 0;
      // Entered only after a successful open, so a failed one leaves the number free.
      files_[n] = std::move(file);
      return n;
    }
  return 0;
}

void TesterFrame::CloseReportFile(int16_t fileNumber) {
  auto file = files_.find(fileNumber);
  if (file == files_.end()) return;
  // The writer leaves the map before Commit, so the number is free again even if Commit throws.
  std::unique_ptr<platform::FileTextWriter> writer = std::move(file->second);
  files_.erase(file);
  writer->Commit();
}

// Destroys the writer without calling Commit; a number that is not open has no effect.
void TesterFrame::DiscardReportFile(int16_t fileNumber) { files_.erase(fileNumber); }

void TesterFrame::ShowProgress(int32_t count) {
  progress_.maximum = gfProgressMaximum(count);
  progress_.value = 0;
  progress_.counter = 0;
  progress_.visible = true;
}

void TesterFrame::IncrementProgress() {
  // The counter stops at the largest value, because signed overflow is undefined.
  if (progress_.counter < INT32_MAX) ++progress_.counter;
  progress_.value = gfProgressValue(progress_.counter, progress_.maximum, progress_.value);
}

void TesterFrame::SetStatusBarCaptions(const std::string&, int32_t) { progress_.visible = false; }

// Sets the program flag and the caption together, so that the two show the same threshold.
std::string TesterFrame::psSetShortsThreshold(float ohms) {
  Program().flags.gMaxShortRes = ohms;
  caption_ = gfShortsThresholdCaption(ohms);
  return caption_;
}

// An unreadable answer changes nothing. A good one takes effect even without a settings store, but
// is then not saved.
bool TesterFrame::ApplyShortsThresholdAnswer(const std::string& answer) {
  float ohms = 0;
  if (!gfReadShortsThreshold(answer, ohms)) return false;
  psSetShortsThreshold(ohms);
  if (auto store = platform::Services().settings)
    store->SaveSetting("Quorvex", "Settings", "TeradyneMaxShortRes", gfShortsThresholdSetting(ohms));
  return true;
}

std::string TesterFrame::LoadShortsThreshold() {
  // 100 applies when there is no store, and is set again below because a failed read may have
  // changed the variable.
  float ohms = 100;
  if (auto store = platform::Services().settings) {
    // The stored text's leading number, as an answer to the menu is read ("150 ohm" is 150).
    if (!gfReadShortsThreshold(store->GetSetting("Quorvex", "Settings", "TeradyneMaxShortRes", "100"), ohms))
      ohms = 100;
  }
  return psSetShortsThreshold(ohms);
}

// Falls back to the first fixture, counted from 1, when none is current. The result is null for a
// board without fixtures, so callers must test it.
std::shared_ptr<qsb::Fixture> pfGetCurrentFixture(qsb::CircuitBoard& board) {
  auto sets = board.Fixtures();
  if (!sets) return nullptr;
  if (auto current = sets->Current()) return current;
  return sets->Count() > 0 ? sets->Item(1) : nullptr;
}

}  // namespace qx
