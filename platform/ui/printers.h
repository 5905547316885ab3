#pragma once
// The installed printers and the current one. The desktop program installs the printers of the
// system (Qt's printer list, plus the PDF printer); headless, the list holds what a test puts
// in it and is empty by default.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class PrinterSurface;

class PrinterList {
 public:
  virtual ~PrinterList() = default;
  // Device names of the installed printers.
  virtual std::vector<std::string> Names() const = 0;
  // The current printer; null when there is none.
  virtual PrinterSurface* Current() = 0;
  // Makes the printer of that exact device name current; false when there is none.
  virtual bool Select(const std::string& deviceName) = 0;
  // The page width in inches of the printer of that exact device name, read without making it
  // current; false when there is no such printer or its width cannot be read.
  virtual bool PageWidthInches(const std::string& deviceName, double& inches) = 0;
  // The file the current printer writes its next document to, for a printer that writes files;
  // false (nothing changes) for a printer that writes none.
  virtual bool SetOutputFile(const std::string&) { return false; }
  // The file the current printer writes its next document to; "" for a printer that prints on
  // paper.
  virtual std::string OutputFile() const { return {}; }
  // The device name of the system's default printer; "" when the system names none.
  virtual std::string DefaultName() const { return {}; }
  // The current printer follows the system's default printer: switching it on makes the
  // default printer current (nothing changes when the system names none).
  bool TrackDefault() const { return trackDefault_; }
  void SetTrackDefault(bool v);

 private:
  bool trackDefault_ = true;
};

// A list of printers given by the caller, the first one current and the system's default until
// SetDefault names another.
class FixedPrinterList final : public PrinterList {
 public:
  void Add(std::shared_ptr<PrinterSurface> printer);
  void SetDefault(std::string deviceName) { default_ = std::move(deviceName); }
  std::string DefaultName() const override;
  std::vector<std::string> Names() const override;
  PrinterSurface* Current() override { return current_; }
  bool Select(const std::string& deviceName) override;
  bool PageWidthInches(const std::string& deviceName, double& inches) override;

 private:
  std::vector<std::shared_ptr<PrinterSurface>> printers_;
  PrinterSurface* current_ = nullptr;
  std::string default_;
};

}  // namespace platform
