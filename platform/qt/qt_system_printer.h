#pragma once
// A printer of the system (CUPS through Qt's printing), and the list of the installed printers
// with the PDF printer among them.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/printers.h"
#include "platform/ui/surface.h"

namespace platform {

// Prints on an installed printer by its name. The paper is the printer's default; Copies and
// Orientation apply from the next document. KillDoc abandons the document.
class QtSystemPrinter final : public PrinterSurface {
 public:
  explicit QtSystemPrinter(const std::string& deviceName, double pixelsPerInch = 600.0);
  ~QtSystemPrinter() override;

  int32_t PixelWidth() const override;
  int32_t PixelHeight() const override;
  double PixelsPerInch() const override { return dpi_; }
  void NewPage() override;
  void EndDoc() override;
  void KillDoc() override;
  int32_t Page() const override { return page_; }
  PrinterOrientation Orientation() const override { return orientation_; }
  void SetOrientation(PrinterOrientation o) override;
  double PageWidthInches() const override;
  double PageHeightInches() const override;
  std::string DeviceName() const override { return name_; }
  void SetPaperSize(int32_t code) override;
  // The paper source of the printer (QPrinter's), by the Windows bin codes; a code without a
  // source is refused.
  int32_t PaperBin() const override;
  void SetPaperBin(int32_t code) override;

 protected:
  void Render(const DrawCall& call) override;
  double TextWidthPixels(std::string_view line) const override;
  double LineHeightPixels() const override;
  int32_t PixelColor(int32_t px, int32_t py) const override;

 private:
  struct Impl;
  void Begin();
  std::unique_ptr<Impl> impl_;
  std::string name_;
  double dpi_;
  double paperWidth_ = 8.5, paperHeight_ = 11;
  PrinterOrientation orientation_ = PrinterOrientation::Portrait;
  int32_t page_ = 1;
};

// The installed printers (QPrinterInfo) and the PDF printer, which writes to the given path;
// the PDF printer is current until another is selected.
class QtPrinterList final : public PrinterList {
 public:
  explicit QtPrinterList(const std::string& pdfPath);
  std::vector<std::string> Names() const override;
  PrinterSurface* Current() override { return current_; }
  bool Select(const std::string& deviceName) override;
  // The system's default printer; the PDF printer when the system names none.
  std::string DefaultName() const override;
  // The PDF printer's paper, a system printer's default paper (from its driver's information).
  bool PageWidthInches(const std::string& deviceName, double& inches) override;
  // The PDF printer, while current, writes its next document to the path.
  bool SetOutputFile(const std::string& path) override;
  std::string OutputFile() const override;

 private:
  std::shared_ptr<PrinterSurface> pdf_;
  std::vector<std::shared_ptr<PrinterSurface>> opened_;  // system printers selected so far
  PrinterSurface* current_ = nullptr;
};

}  // namespace platform
