#pragma once
// The DFT beads pad stack report (each listed bead definition's pad stack checks and the beads
// placed with it) and the ICT access pads spacing report (pad to pad, pad to part and bead mask
// spacing, summed up per pad type and listed per category). Written in memory and shown in the
// report viewer.
#include <string>
#include <vector>

namespace platform {
class ListView;
}

namespace qx {

class clsBeadEdit;
class clsDFTAnalysis;

// Nothing without the analysis or the bead editor. `allCategories` False: the checked items only.
std::string gfBeadPadStackReportText(clsDFTAnalysis* analysis, clsBeadEdit* beads, bool allCategories,
                                     platform::ListView& padStacks, const std::string& delimiter,
                                     std::string& extension);
void psPrintBeadPadStackReport(clsDFTAnalysis* analysis, clsBeadEdit* beads, bool allCategories,
                               platform::ListView& padStacks, const std::string& delimiter);

// The header's captions: the grid page's eight in the column format, else the 14 of a pad pair.
std::vector<std::string> gfPadSpacingReportCaptions(const std::string& delimiter);
// Nothing without the analysis; the bead editor may be absent.
std::string gfPadSpacingReportText(clsDFTAnalysis* analysis, clsBeadEdit* beads, bool allCategories,
                                   platform::ListView& spacing, const std::string& delimiter, std::string& extension);
void psPrintPadSpacingReport(clsDFTAnalysis* analysis, clsBeadEdit* beads, bool allCategories,
                             platform::ListView& spacing, const std::string& delimiter);

}  // namespace qx
