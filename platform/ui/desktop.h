#pragma once
// The desktop around the controls: the screen's width in twips, the system beep, the clipboard
// and starting another program. Headless: a screen as wide as Services().screen says, beeps
// counted, a clipboard in memory, programs recorded and not started; the desktop program
// installs its own.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class RasterSurface;

class Desktop {
 public:
  virtual ~Desktop() = default;
  virtual double ScreenWidthTwips() const;
  virtual void Beep() { ++beeps_; }
  int64_t Beeps() const { return beeps_; }
  virtual void ClearClipboard() {
    clipboardPixels_.reset();
    clipboardText_.clear();
  }
  // Puts the text on the clipboard as the caller made it (rows ended by line feeds, cells by tabs).
  virtual void SetClipboardText(const std::string& text) { clipboardText_ = text; }
  // The text last put on the clipboard through this desktop.
  const std::string& ClipboardText() const { return clipboardText_; }
  // Puts a copy of the picture's pixels on the clipboard as a bitmap.
  virtual void SetClipboardImage(const RasterSurface& picture);
  // Headless: the copied bitmap as BGR pixels row by row (empty when none), its width and height.
  struct ClipboardImage {
    int32_t width = 0, height = 0;
    std::vector<int32_t> pixels;
  };
  const ClipboardImage* ClipboardPixels() const { return clipboardPixels_.get(); }
  // Starts the program file at the path in a window of its own, with no arguments and no shell
  // between; false when it is not started. Headless: recorded, true when the path names a file.
  virtual bool StartProgram(const std::string& path);
  const std::vector<std::string>& StartedPrograms() const { return started_; }

 private:
  int64_t beeps_ = 0;
  std::vector<std::string> started_;
  std::unique_ptr<ClipboardImage> clipboardPixels_;
  std::string clipboardText_;
};

// The process's desktop; SetDesktop(nullptr) restores the headless one.
Desktop& CurrentDesktop();
void SetDesktop(std::shared_ptr<Desktop> desktop);

}  // namespace platform
