#pragma once
// The DFT probes report in its three forms: the summary (the spacing count table, then each
// side's probe counts), the separation and DFT access form (the spacing table and the sections of
// the spacing categories) and the details (the spacing sections once, then the other categories'
// probes side by side). Written in memory over the panel's probe category list and shown in the
// report viewer; the analysis's side and the list's counts are as before when it ends.
#include <string>
#include <vector>

namespace platform {
class ListView;
}

namespace qx {

class clsDFTAnalysis;

// The probes grid page's default captions: "Num" .. "Pad Status".
std::vector<std::string> gfDFTProbesCaptions();
// The report's text and extension; "" without an analysis.
std::string gfDFTProbesReportText(clsDFTAnalysis* analysis, bool details, bool separationOnly,
                                  platform::ListView& probes, const std::string& delimiter,
                                  const std::vector<std::string>& captions, std::string& extension);
// Into the viewer: caption "DFT Probes Report", file name the board's caption and "_DFTProbes".
void psPrintDFTProbesReport(clsDFTAnalysis* analysis, bool details, bool separationOnly, platform::ListView& probes,
                            const std::string& delimiter);

}  // namespace qx
