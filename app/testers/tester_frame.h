#pragma once
// The frame the tester programmer windows (Teradyne, I1000, TRI) are built on, without widgets:
// the one output routine every report line goes through, the progress counter, the shorts threshold and the report files open under file numbers.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/text_file.h"

namespace qsb {
class CircuitBoard;
class Fixture;
}  // namespace qsb

namespace qx {

// Where a report line goes.
enum : int16_t { kFramePreview = 0, kFrameFile = 1, kFramePrinter = 2 };

// What the window behind the frame does with a line.
class TesterFrameOutput {
 public:
  virtual ~TesterFrameOutput() = default;
  virtual void AddPreviewLine(const std::string& line, int32_t partID) = 0;
  virtual void ClearPreview() = 0;
  // False when no print job is running.
  virtual bool PrintPrinterLine(const std::string& line) = 0;
};

// The progress bar's state: maximum 1..32766, the value stays below the maximum.
struct FrameProgress {
  int32_t maximum = 1;
  int32_t value = 0;
  int32_t counter = 0;
  bool visible = false;
};

class TesterFrame {
 public:
  explicit TesterFrame(TesterFrameOutput& output) : output_(output) {}

  // One line to the preview (with its part ID when above 0), to the file open under the number,
  // or to the printer's current job. Other destinations write nothing.
  void PrintLine(int16_t destination, const std::string& line, int16_t fileNumber, int32_t partID);
  // Empties the preview; files and the printer are left as they are.
  void psClearPreview(int16_t destination);

  // Report files: the lines go to a new file beside the target, which replaces the target only
  // when the file is closed, so a stopped report leaves the old file. 0 when the file cannot be
  // opened ("Error opening file: " and the error text shown) or too many files are open.
  int16_t OpenReportFile(const std::string& path);
  // Replaces the target with the report; throws on a write error (the old file is kept).
  void CloseReportFile(int16_t fileNumber);
  // Drops the report without touching the target.
  void DiscardReportFile(int16_t fileNumber);
  bool IsFileOpen(int16_t fileNumber) const { return files_.count(fileNumber) != 0; }

  void ShowProgress(int32_t count);
  void IncrementProgress();
  // The frame has no status bar: ends the progress display only.
  void SetStatusBarCaptions(const std::string& title, int32_t count);
  const FrameProgress& Progress() const { return progress_; }

  // Stores the program's threshold and returns the menu caption for it.
  std::string psSetShortsThreshold(float ohms);
  // The input box's answer: a leading number above 0 becomes the threshold and the stored
  // setting; anything else changes nothing (false).
  bool ApplyShortsThresholdAnswer(const std::string& answer);
  // The stored setting (100 when absent or not a number above 0), set as the threshold.
  std::string LoadShortsThreshold();
  const std::string& ThresholdCaption() const { return caption_; }

  bool ExcludeBelowThreshold() const { return excludeBelowThreshold_; }
  void SetExcludeBelowThreshold(bool on) { excludeBelowThreshold_ = on; }

 private:
  TesterFrameOutput& output_;
  std::map<int16_t, std::unique_ptr<platform::FileTextWriter>> files_;
  FrameProgress progress_;
  std::string caption_;
  bool excludeBelowThreshold_ = false;
};

// The set a report reads as the board's current test-point set: the current one, else the first,
// which is not made current (a report leaves the board's sets as they are). Null without sets.
std::shared_ptr<qsb::Fixture> pfGetCurrentFixture(qsb::CircuitBoard& board);

}  // namespace qx
