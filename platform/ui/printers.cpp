#include "platform/ui/printers.h"

#include "platform/core/error.h"
#include "platform/ui/surface.h"

namespace platform {

void PrinterList::SetTrackDefault(bool v) {
  trackDefault_ = v;
  if (!v) return;
  const std::string name = DefaultName();
  if (name.empty()) return;
  const PrinterSurface* current = Current();
  if (!current || current->DeviceName() != name) Select(name);
}

std::string FixedPrinterList::DefaultName() const {
  if (!default_.empty() || printers_.empty()) return default_;
  return printers_.front()->DeviceName();
}

void FixedPrinterList::Add(std::shared_ptr<PrinterSurface> printer) {
  if (!printer) return;
  if (!current_) current_ = printer.get();
  printers_.push_back(std::move(printer));
}

std::vector<std::string> FixedPrinterList::Names() const {
  std::vector<std::string> names;
  for (const auto& p : printers_) names.push_back(p->DeviceName());
  return names;
}

bool FixedPrinterList::Select(const std::string& deviceName) {
  for (const auto& p : printers_) {
    if (p->DeviceName() == deviceName) {
      current_ = p.get();
      return true;
    }
  }
  return false;
}

bool FixedPrinterList::PageWidthInches(const std::string& deviceName, double& inches) {
  for (const auto& p : printers_) {
    if (p->DeviceName() != deviceName) continue;
    try {
      inches = p->PageWidthInches();
      return true;
    } catch (const Error&) {
      return false;
    }
  }
  return false;
}

}  // namespace platform
