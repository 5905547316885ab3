#pragma once
// The parts access reports of the DFT panel's parts page: the ICT parts access report (all parts,
// the parts without access, or the checked categories) and the ICT analog parts access report
// (the analog coverage table with its type sections, or the analog parts without access). Written
// in memory and shown in the report viewer.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class ListView;
}

namespace qx {

class clsDFTAnalysis;

// The captions of the parts grid page.
const std::vector<std::string>& gfDFTPartsCaptions();

// Access mode 0 judges the parts by ICT access pads (the pad rules are written), 1 by probes.
std::string gfPartsAccessReportText(clsDFTAnalysis* analysis, platform::ListView& parts, const std::string& delimiter,
                                    int16_t accessMode, bool checkedOnly, bool noAccessOnly, std::string& extension);
void psPrintPartsAccessReport(clsDFTAnalysis* analysis, platform::ListView& parts, const std::string& delimiter,
                              int16_t accessMode, bool checkedOnly, bool noAccessOnly);

// List kind 0: the analog coverage table and a section per analog category; 1: the analog parts
// without access.
std::string gfAnalogPartsAccessReportText(clsDFTAnalysis* analysis, bool probesAccess, int16_t listKind,
                                          const std::string& delimiter, std::string& extension);
void psPrintAnalogPartsAccessReport(clsDFTAnalysis* analysis, bool probesAccess, int16_t listKind,
                                    const std::string& delimiter);

}  // namespace qx
