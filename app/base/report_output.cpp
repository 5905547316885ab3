#include "app/base/report_output.h"

#include "platform/core/text_file.h"

namespace qx {

void ReportLineOutput::WriteLine(int32_t printWhere, const std::string& line) const {
  try {
    if (printWhere == 0) {
      if (listBox) listBox->push_back(line);
    } else if (printWhere == 1) {
      if (file) file->WriteLine(line);
    } else if (printer) {
      printer->WriteLine(line);
    }
  } catch (...) {
    writeFailed = true;
    throw;
  }
}

}  // namespace qx
