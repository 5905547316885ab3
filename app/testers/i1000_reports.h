#pragma once
// The I1000 reports of a board: the format report (outline contour, "for"), the part pins list
// ("pin") and the fixture nails list ("nal"). All read the board's main test-point set ("MFK|")
// and change nothing in the board (the nails are listed in probe number order without sorting
// the set). A field whose column the line has passed is left out and named in `warnings`.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qsb {
class CircuitBoard;
class GridView;
}  // namespace qsb

namespace qx {

struct I1000Lines {
  std::vector<std::string> lines;
  std::vector<int32_t> partIDs;
  std::vector<std::string> warnings;
  // The window's progress bar: started with the report's item count, stepped once per item.
  std::function<void(int32_t count)> startProgress;
  std::function<void()> stepProgress;
  // Each line handed on as it is made (the window's PrintLine), so a report that fails half-way
  // has already written its earlier lines.
  std::function<void(const std::string& line, int32_t partID)> sink;
  void Print(const std::string& line, int32_t partID = 0) {
    lines.push_back(line);
    partIDs.push_back(partID);
    if (sink) sink(line, partID);
  }
  void StartProgress(int32_t count) const {
    if (startProgress) startProgress(count);
  }
  void StepProgress() const {
    if (stepProgress) stepProgress();
  }
};

struct I1000ReportKind {
  const char* caption;
  const char* extension;
};
// The tabs in order: "Format" "for", "Pins" "pin", "Nails" "nal", "BOM" "bom", "ATD" "atd".
const std::vector<I1000ReportKind>& gfI1000ReportKinds();

// Fields split at "|" placed at the column stops; a passed column leaves its field out.
std::string gfI1000ColumnLine(const std::string& text, const std::vector<int16_t>& stops,
                              std::vector<std::string>& warnings);
void gsPrintI1000FormatReport(qsb::CircuitBoard& board, const std::string& dateText, I1000Lines& out);
void gsPrintI1000PinsReport(qsb::CircuitBoard& board, const std::string& dateText, I1000Lines& out);
void gsPrintI1000NailsReport(qsb::CircuitBoard& board, const qsb::GridView* grid, I1000Lines& out);
// The BOM: the parts of the sections R to V (with pins), then those with no section ("OTHER") and
// those not shown ("NL"); five fields each ended by ";", a field whose column is passed follows
// after one blank.
void gsPrintI1000BOMReport(qsb::CircuitBoard& board, const std::string& dateText, I1000Lines& out);

}  // namespace qx
