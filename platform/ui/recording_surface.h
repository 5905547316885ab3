#pragma once
// Headless drawing surfaces that keep every call (with the state at the time) for tests to
// read back, and a recording printer that keeps its documents page by page.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/surface.h"

namespace platform {

// Text metrics of the headless surfaces, in pixels: each character is 0.6 em wide and a line
// is 1.2 em high, where one em is the font size in points at the surface's pixels per inch
// (bold, italic and rotation do not change them).
double HeadlessCharWidthPixels(const FontSpec& font, double pixelsPerInch);
double HeadlessLineHeightPixels(const FontSpec& font, double pixelsPerInch);

// Keeps every call. Point() knows the pixels set by PSet (the back colour elsewhere, until the
// next Cls).
class RecordingSurface : public DrawingSurface {
 public:
  // Sizes below 1 pixel and non-positive resolutions raise invalid-argument.
  explicit RecordingSurface(int32_t pixelWidth = 640, int32_t pixelHeight = 480, double pixelsPerInch = 96.0);

  int32_t PixelWidth() const override { return width_; }
  int32_t PixelHeight() const override { return height_; }
  double PixelsPerInch() const override { return dpi_; }
  void SetPixelSize(int32_t pixelWidth, int32_t pixelHeight);

  const std::vector<DrawCall>& Calls() const { return calls_; }
  // Number of calls of a kind.
  size_t Count(DrawKind kind) const;
  // The last call of a kind; raises subscript-out-of-range when there is none.
  const DrawCall& Last(DrawKind kind) const;
  void ClearCalls() { calls_.clear(); }

 protected:
  void Render(const DrawCall& call) override;
  double TextWidthPixels(std::string_view line) const override;
  double LineHeightPixels() const override;
  int32_t PixelColor(int32_t px, int32_t py) const override;

 private:
  int32_t width_, height_;
  double dpi_;
  std::vector<DrawCall> calls_;
  std::map<std::pair<int32_t, int32_t>, int32_t> points_;
};

// A printed (ended) document: its pages, each with its calls.
struct PrintedDocument {
  std::vector<std::vector<DrawCall>> pages;
};

// A printer that keeps what it prints. The paper is given in inches (portrait); landscape
// swaps its sides. EndDoc of a document with nothing drawn sends nothing.
class RecordingPrinter final : public PrinterSurface {
 public:
  explicit RecordingPrinter(double paperWidthInches = 8.5, double paperHeightInches = 11.0,
                            double pixelsPerInch = 600.0);

  int32_t PixelWidth() const override;
  int32_t PixelHeight() const override;
  double PixelsPerInch() const override { return dpi_; }

  void NewPage() override;
  void EndDoc() override;
  void KillDoc() override;
  int32_t Page() const override { return static_cast<int32_t>(pages_.size()); }
  PrinterOrientation Orientation() const override { return orientation_; }
  void SetOrientation(PrinterOrientation o) override;
  double PageWidthInches() const override;
  double PageHeightInches() const override;
  // Sizes as oriented; the paper stays within 1 pixel and 1e6 pixels a side.
  bool SetPageWidthInches(double inches) override;
  bool SetPageHeightInches(double inches) override;
  std::string DeviceName() const override { return deviceName_; }
  void SetDeviceName(std::string name) { deviceName_ = std::move(name); }
  std::string DriverName() const override { return driverName_; }
  void SetDriverName(std::string name) { driverName_ = std::move(name); }
  std::string Port() const override { return port_; }
  void SetPort(std::string port) { port_ = std::move(port); }

  // Every call in order, NewPage/EndDoc/KillDoc included.
  const std::vector<DrawCall>& Calls() const { return calls_; }
  // The documents sent by EndDoc.
  const std::vector<PrintedDocument>& Documents() const { return documents_; }

 protected:
  void Render(const DrawCall& call) override;
  double TextWidthPixels(std::string_view line) const override;
  double LineHeightPixels() const override;
  int32_t PixelColor(int32_t px, int32_t py) const override;

 private:
  bool DocumentEmpty() const;
  double paperWidth_, paperHeight_, dpi_;
  std::string deviceName_ = "Recording Printer";
  std::string driverName_, port_;
  PrinterOrientation orientation_ = PrinterOrientation::Portrait;
  std::vector<DrawCall> calls_;
  std::vector<std::vector<DrawCall>> pages_{1};  // the document being drawn
  std::vector<PrintedDocument> documents_;
};

}  // namespace platform
