#pragma once
// The nets reports of the DFT panel judged by probes or either way: the ICT nets probe access
// report (summary rows per nets category, then the nets of the categories), the critical nets
// report (by pads or by probes) and the nets boundary scan report (the boundary-scan categories
// with their nets). Written in memory and shown in the report viewer.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class ListView;
}

namespace qx {

class clsDFTAnalysis;

// The nets grid page's captions in the access mode (0 by pads, 1 by probes).
std::vector<std::string> gfDFTNetsCaptions(int16_t accessMode);

std::string gfNetsProbeAccessReportText(clsDFTAnalysis* analysis, platform::ListView& nets,
                                        const std::string& delimiter, bool summaryOnly, bool checkedOnly,
                                        std::string& extension);
void psPrintNetsProbeAccessReport(clsDFTAnalysis* analysis, platform::ListView& nets, const std::string& delimiter,
                                  bool summaryOnly, bool checkedOnly);

std::string gfCriticalNetsReportText(clsDFTAnalysis* analysis, platform::ListView& critical,
                                     const std::string& delimiter, bool byPads, bool summaryOnly, bool checkedOnly,
                                     std::string& extension);
void psPrintCriticalNetsReport(clsDFTAnalysis* analysis, platform::ListView& critical, const std::string& delimiter,
                               bool byPads, bool summaryOnly, bool checkedOnly);

// Two stops: the column format shows no boundary-scan pins column.
std::string gfBoundaryScanNetsReportText(clsDFTAnalysis* analysis, platform::ListView& categories,
                                         const std::string& delimiter, std::string& extension);
void psPrintBoundaryScanNetsReport(clsDFTAnalysis* analysis, platform::ListView& categories,
                                   const std::string& delimiter);

}  // namespace qx
