#include "platform/ui/print_dialog.h"

#include "platform/core/error.h"

namespace platform {

PrintDialogAnswer ScriptedPrintDialog::ShowPrintDialog(const PrintDialogRequest& request) {
  shown_.push_back(request);
  if (queued_.empty()) return {.confirmed = true, .deviceName = request.deviceName, .page = request.page};
  PrintDialogAnswer answer = std::move(queued_.front());
  queued_.pop_front();
  if (!answer.confirmed && request.cancelRaisesError)
    throw Error(kPrintDialogCancelError, "PrintDialog", "Cancel was selected.");
  auto keep = [](int16_t& field, int16_t preset) {
    if (field == 0) field = preset;
  };
  keep(answer.page.copies, request.page.copies);
  keep(answer.page.orientation, request.page.orientation);
  keep(answer.page.paperSize, request.page.paperSize);
  keep(answer.page.paperBin, request.page.paperBin);
  return answer;
}

std::shared_ptr<PrintDialogService>& PrintDialog() {
  static std::shared_ptr<PrintDialogService> dialog = std::make_shared<ScriptedPrintDialog>();
  return dialog;
}

void ResetPrintDialog() { PrintDialog() = std::make_shared<ScriptedPrintDialog>(); }

}  // namespace platform
