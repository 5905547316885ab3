#pragma once
// The printer selection dialog: preset with a printer's device name and the dialog's flags, it
// reports whether the user confirmed and the chosen printer's device name. Headless, answers come
// from a queue the test fills; with none queued the dialog is confirmed with the preset printer.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct PrintDialogRequest {
  std::string deviceName;
  int32_t flags = 0;
  bool setup = false;  // the print setup dialog rather than the print dialog
};

struct PrintDialogAnswer {
  bool confirmed = false;
  std::string deviceName;
};

class PrintDialogService {
 public:
  virtual ~PrintDialogService() = default;
  virtual PrintDialogAnswer ShowPrintDialog(const PrintDialogRequest& request) = 0;
};

class ScriptedPrintDialog final : public PrintDialogService {
 public:
  PrintDialogAnswer ShowPrintDialog(const PrintDialogRequest& request) override;
  void Queue(PrintDialogAnswer answer) { queued_.push_back(std::move(answer)); }
  const std::vector<PrintDialogRequest>& Shown() const { return shown_; }

 private:
  std::deque<PrintDialogAnswer> queued_;
  std::vector<PrintDialogRequest> shown_;
};

// The process's printer dialog; ResetPrintDialog() puts the headless one back.
std::shared_ptr<PrintDialogService>& PrintDialog();
void ResetPrintDialog();

}  // namespace platform
