#pragma once
// The printer selection dialog: preset with a printer's device name, its page set-up and the
// dialog's flags, it reports whether the user confirmed, the chosen printer's device name and its
// page set-up. Headless, answers come from a queue the test fills; with none queued the dialog is
// confirmed with the preset printer; a queued answer's page fields left 0 keep the preset ones.
// A request that asks for it has a cancel raised as error kPrintDialogCancelError.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The error number a cancelled dialog raises when the request asks for it.
inline constexpr int32_t kPrintDialogCancelError = 32755;

// Page set-up of a printer: copies, orientation (1 portrait, 2 landscape), paper size (the
// platform's paper code) and paper bin; 0 is "not given".
struct PrintPageSetup {
  int16_t copies = 0;
  int16_t orientation = 0;
  int16_t paperSize = 0;
  int16_t paperBin = 0;
};

struct PrintDialogRequest {
  std::string deviceName;
  int32_t flags = 0;
  bool setup = false;  // the print setup dialog rather than the print dialog
  PrintPageSetup page{};
  // A cancel raises platform::Error kPrintDialogCancelError instead of answering unconfirmed.
  bool cancelRaisesError = false;
  // The driver and port of the preset printer. Qt's printer info knows no port and finds a
  // printer by its name: the desktop's dialog falls back to the printer of that driver (make and
  // model) when the name is gone, and takes the port "FILE:" as its file output.
  std::string driverName;
  std::string port;
};

struct PrintDialogAnswer {
  bool confirmed = false;
  std::string deviceName;
  PrintPageSetup page{};
  // The file the user named for a printer that writes files ("" none).
  std::string outputFile{};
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
