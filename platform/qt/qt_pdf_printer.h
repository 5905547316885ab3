#pragma once
// A printer that writes its documents as PDF files (Qt's printing). Each document goes to a
// temporary file beside the target and replaces the target only when EndDoc sends it; KillDoc
// (or destroying the printer with a document open) leaves no file.
#include <memory>
#include <string>

#include "platform/ui/surface.h"

namespace platform {

class QtPdfPrinter final : public PrinterSurface {
 public:
  // The paper is given in inches (portrait). A folder that cannot take the file raises
  // path/file-access naming the path; an impossible paper size or resolution invalid-argument.
  explicit QtPdfPrinter(std::string path, double paperWidthInches = 8.5, double paperHeightInches = 11.0,
                        double pixelsPerInch = 600.0);
  ~QtPdfPrinter() override;

  const std::string& Path() const { return path_; }
  // The target of the next document; false (the target stays) while a document is open or for
  // an empty path or a folder.
  bool SetPath(const std::string& path);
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
  std::string DeviceName() const override { return "PDF"; }
  // The paper of a Windows paper size code (through Qt's page sizes); an unknown code keeps the
  // paper. Size changes take effect with the next document.
  void SetPaperSize(int32_t code) override;
  bool SetPageWidthInches(double inches) override;
  bool SetPageHeightInches(double inches) override;

 protected:
  void Render(const DrawCall& call) override;
  double TextWidthPixels(std::string_view line) const override;
  double LineHeightPixels() const override;
  int32_t PixelColor(int32_t px, int32_t py) const override;

 private:
  struct Impl;
  void Begin();  // opens the document on its first drawing
  void Abandon();
  std::unique_ptr<Impl> impl_;
  std::string path_;
  double paperWidth_, paperHeight_, dpi_;
  PrinterOrientation orientation_ = PrinterOrientation::Portrait;
  int32_t page_ = 1;
};

}  // namespace platform
