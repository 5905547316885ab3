#pragma once
// Prints on a printer that writes files (the PDF printer) go to a file the user names, never
// silently to the printer's last file: before the print the user is asked for it (a save
// dialog, then whether to replace an existing file), and afterwards told where it was written.
#include <string>
#include <string_view>

#include "app/base/file_helpers.h"

namespace qx {

// Readies the current printer for one print. A printer that prints on paper needs nothing: path
// becomes "" and the answer is true. A printer that writes files takes `path` when the print
// dialog already named one, otherwise asks with the save dialog "Print To File" (PDF files),
// proposing `name` in `folder`; the user confirms replacing an existing file. False when the user
// cancelled or the printer cannot write there (said in a message): nothing is to be printed.
bool gfChoosePrintFile(CommonDialog& dialog, std::string_view name, const std::string& folder, std::string& path);

// After a print that wrote `path` (nothing for ""): "Printed to <path>".
void gsSayPrintedTo(const std::string& path, std::string_view title);

}  // namespace qx
