/*
 * Settles where a print goes before it starts: no path for a printer without an output file, else
 * a path that is known and agreed to before the printer is given it.
 */
#include "app/base/print_file.h"

#include "platform/services.h"
#include "platform/ui/messages.h"
#include "platform/ui/printers.h"

namespace qx {

bool gfChoosePrintFile(CommonDialog& dialog, std::string_view name, const std::string& folder, std::string& path) {
  auto& printers = platform::Services().printers;
  if (!printers || printers->OutputFile().empty()) {
    // The empty path also keeps gsSayPrintedTo silent after the print.
    path.clear();
    return true;
  }
  if (path.empty()) {
    std::string title;
    path = gfShowFileDialog(dialog, "Print To File", "pdf", title, name, folder, true, false,
                            /*askBeforeReplacing=*/false);
    if (path.empty()) return false;
    // The extension comes before the overwrite question, so that the question is about the file
    // really written.
    path = gfAddDefaultExtension(path, "pdf");
  }
  if (!gfConfirmOverwrite(path)) return false;
  if (!printers->SetOutputFile(path)) {
    platform::MsgBox("Unable to print to " + path + ".", platform::MsgBoxStyle::OK);
    return false;
  }
  return true;
}

void gsSayPrintedTo(const std::string& path, std::string_view title) {
  if (!path.empty()) platform::MsgBox("Printed to " + path, platform::MsgBoxStyle::OK, title);
}

}  // namespace qx
