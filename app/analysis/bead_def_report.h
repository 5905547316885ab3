#pragma once
// The bead definition report: one row per bead definition of the bead editor (type, size, count,
// status, trace, spring, mask and paste thicknesses, paste side, paste area and transfer ratios,
// height) under the header line, in the program's report formats, shown in the report viewer.
#include <string>

namespace qx {

class clsBeadEdit;

// The report's text and extension; "" without a bead editor.
std::string gfBeadDefReportText(clsBeadEdit* edit, const std::string& delimiter, std::string& extension);
// The report in the viewer: caption "Bead Def Report", no proposed file name.
void psPrintBeadDefReport(clsBeadEdit* edit, const std::string& delimiter);

}  // namespace qx
