#include "platform/ui/print_dialog.h"

namespace platform {

PrintDialogAnswer ScriptedPrintDialog::ShowPrintDialog(const PrintDialogRequest& request) {
  shown_.push_back(request);
  if (queued_.empty()) return {true, request.deviceName};
  PrintDialogAnswer answer = std::move(queued_.front());
  queued_.pop_front();
  return answer;
}

std::shared_ptr<PrintDialogService>& PrintDialog() {
  static std::shared_ptr<PrintDialogService> dialog = std::make_shared<ScriptedPrintDialog>();
  return dialog;
}

void ResetPrintDialog() { PrintDialog() = std::make_shared<ScriptedPrintDialog>(); }

}  // namespace platform
