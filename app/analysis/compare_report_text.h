#pragma once
// The compare report as text: the complete report of a report group, the report of one section
// and the listing of the report kind shown in the grid, in column-aligned ("|") or delimited
// (Tab, ",") form, each listing with its header, search parameters, column header, the two
// lines of every row and the pin listings under part pairs. The text goes through a unique
// temporary file into the general report window.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/keyed_collection.h"

namespace qx {

class clsLayer;
class clsNet;
class clsPart;
class clsProbe;
struct CompareReportGroup;
struct CompareReportSection;
struct NetListRow;
struct NetReportKind;
struct PadReportKind;
struct PartReportKind;
struct ProbeReportKind;

// The date of the title line (tests set a fixed one; none: the current local short date).
std::function<std::string()>& CompareReportDateHook();

// The lines of a report being written and its delimiter.
struct CompareReportText {
  std::vector<std::string> lines;
  std::string separator = "|";
  void Add(const std::string& line) { lines.push_back(line); }
  // The title block: title line, the boards with their counts.
  void Title(const std::string& title);
};

void gsWriteSearchParameters(CompareReportText& out, const std::string& text1, const std::string& text2,
                             const std::string& text3, const std::string& text4);
void gsWritePinsAffected(CompareReportText& out, const clsNet* net1, const clsNet* net2);
// The probes, nets and net-list listings. A record that fails to be written ends its listing
// there, quietly (the lines before it stay), so a section or report goes on with the next one.
void gsWriteProbesReport(CompareReportText& out, const platform::KeyedCollection<clsProbe>& probes,
                         const ProbeReportKind& kind, int32_t netConnect, bool withTitle);
void gsWriteNetsReport(CompareReportText& out, const std::vector<std::shared_ptr<clsNet>>& nets,
                       const NetReportKind& kind, int32_t netConnect, bool withTitle, bool withPins);
void gsWriteNetListReport(CompareReportText& out, const std::vector<NetListRow>& rows,
                          const NetReportKind& kind, int32_t netConnect, bool withTitle);
void gsWriteComparePartsReport(CompareReportText& out, const std::vector<std::shared_ptr<clsPart>>& parts,
                               const PartReportKind& kind, int32_t netConnect, bool fullHeader);
void gsWriteComparePadsReport(CompareReportText& out, clsLayer* layer, const PadReportKind& kind,
                              bool fullHeader, bool beads);
void gsWritePinsAffectedList(CompareReportText& out, const std::shared_ptr<clsPart>& part,
                             const std::shared_ptr<clsPart>& partner, int32_t check, int32_t netConnect);
void gsWritePartPinsList(CompareReportText& out, const std::shared_ptr<clsPart>& part,
                         const std::shared_ptr<clsPart>& partner);
// Every kind of the section, with selections of its own (the grid's are left alone).
void gsWriteCompareGroupReport(CompareReportText& out, const CompareReportSection& section, bool withTitle);
// The group's title and every section; "No Records Selected" ends a group without sections or a
// section that fails.
void gsWriteCompleteCompareReport(CompareReportText& out, const CompareReportGroup& group);

// Set by the main window: opens the general report window once a report was written into it.
std::function<void()>& CompareReportWindowHook();
// Scope 1 the complete report of the current group, 2 the current section, 3 the listed report.
// The text goes into a unique temporary file, removed on every path, and from it into the
// general report window. False (and nothing shown) without both compare boards (error empty) or
// when the file cannot be made or written (error says so).
bool gsWriteCompareReportFile(int32_t scope, const std::string& separator, std::string* error = nullptr);
// The report text of a scope without the file (what the file receives).
std::string gfBuildCompareReportText(int32_t scope, const std::string& separator);

}  // namespace qx
