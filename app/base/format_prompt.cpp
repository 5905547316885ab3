#include "app/base/format_prompt.h"

#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "platform/core/conversions.h"

namespace qx {

int32_t gfReportFormat() {
  const int32_t format = Program().reportFormat;
  return format >= 1 && format <= 3 ? format : 1;
}

void FormatPrompt::Form_Load() {
  unloaded_ = false;
  if (Program().reportFormat == 0) Program().reportFormat = 1;
  selected_ = gfReportFormat() - 1;
}

void FormatPrompt::StoreFormatChoice() {
  if (selected_ >= 0) Program().reportFormat = selected_ + 1;
  SaveTarnwickSetting("FormatPrompt", platform::FormatInt(Program().reportFormat));
}

void FormatPrompt::cmdOK_Click() {
  StoreFormatChoice();
  unloaded_ = true;
}

void FormatPrompt::cmdCancel_Click() { unloaded_ = true; }

void FormatPrompt::Form_KeyDown(int32_t keyCode) {
  if (keyCode == 13) cmdOK_Click();
  if (keyCode == 27) cmdCancel_Click();
}

}  // namespace qx
