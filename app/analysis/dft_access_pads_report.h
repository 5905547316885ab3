#pragma once
// The ICT access pads report: the access pad rules, the included nets, one summary row per access
// pad category of the panel's list and, unless only the summary is asked for, the pads of the
// categories (the undersized preferred pads first, never "All Access Pads"; or only the checked
// ones). Written in memory and shown in the report viewer.
#include <string>

namespace platform {
class ListView;
}

namespace qx {

class clsDFTAnalysis;

// The report's text and extension; "" without an analysis.
std::string gfICTAccessPadsReportText(clsDFTAnalysis* analysis, platform::ListView& pads, const std::string& delimiter,
                                      bool summaryOnly, bool checkedOnly, std::string& extension);
// Into the viewer: caption "DFT Report", file name the board's caption and "_DFTTestPads".
void psPrintICTAccessPadsReport(clsDFTAnalysis* analysis, platform::ListView& pads, const std::string& delimiter,
                                bool summaryOnly, bool checkedOnly);

// The ICT nets access report: the rules, one summary row per nets category (count at 45,
// percentage at 55) and, unless only the summary is asked for, the nets of the categories (never
// "AllNets" or "IncludedNets"; or only the checked ones).
std::string gfNetsPadAccessReportText(clsDFTAnalysis* analysis, platform::ListView& nets, const std::string& delimiter,
                                      bool summaryOnly, bool checkedOnly, std::string& extension);
void psPrintNetsPadAccessReport(clsDFTAnalysis* analysis, platform::ListView& nets, const std::string& delimiter,
                                bool summaryOnly, bool checkedOnly);

}  // namespace qx
