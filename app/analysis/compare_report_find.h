#pragma once
// The find over a compare report's rows, the column kind and row half under the mouse in a
// compare grid, the part detail table of a compared part pair, and the report list entry of the
// current probe or part kind refreshed after an action changed.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/keyed_collection.h"

namespace platform {
class ListView;
}
namespace qsb {
class Part;
}

namespace qx {

class clsNet;
class clsPart;
class clsProbe;
struct NetListRow;
struct NetReportKind;
struct PartReportKind;
struct ProbeReportKind;

// The first row at or after the start that holds the text in a shown column: positions from 1
// for probes, parts and nets, indexes from 0 for net list rows; 0 for none, no rows or a start
// past the end.
int32_t gfFindCompareProbeRow(const ProbeReportKind& kind, const platform::KeyedCollection<clsProbe>* probes,
                              const std::string& text, bool wholeWord, int32_t start);
int32_t gfFindComparePartRow(const PartReportKind& kind, const std::vector<std::shared_ptr<clsPart>>* parts,
                             const std::string& text, bool wholeWord, int32_t start);
int32_t gfFindCompareNetRow(const NetReportKind& kind, const std::vector<std::shared_ptr<clsNet>>* nets,
                            const std::string& text, bool wholeWord, int32_t start);
int32_t gfFindCompareRecordRow(const NetReportKind& kind, const std::vector<NetListRow>* rows,
                               const std::string& text, bool wholeWord, int32_t start);

// Column kinds: 0 none, 1 part, 2 net, 3 probe, 4 alternate, 5 pin; -1 for column -1.
int32_t gfGetGridColumnKind(const std::vector<std::string>& captions, int32_t column);
struct CompareGridHit {
  int32_t ColumnKind = 0;
  int32_t RowHalf = 1;  // 1 the board-1 line, 2 the board-2 line
};
CompareGridHit& gCompareGridHit();
// A mouse-down at y over a row starting at rowTop of rowHeight (no row: rowHeight 0 keeps the half).
void gsSetGridHitInfo(const std::vector<std::string>& captions, int32_t column, double rowTop,
                      double rowHeight, double y);

// Rows 0..10 of labels and values for board 1 (side 0) and board 2 (side 1).
struct PartDetailRow {
  std::array<std::string, 2> Label, Value;
};
std::vector<PartDetailRow>& gPartCompareDetails();
void gsFillPartCompareDetails(const clsPart* part1, const clsPart* part2);
void gsFillPartDetailColumn(qsb::Part& part, int32_t side);
int32_t gfCountScanPins(qsb::Part& part);

// The list entry of the current probe or part kind: count and colour from the current rows.
void gsRefreshProbeReportItem(platform::ListView& list);
void gsRefreshPartReportItem(platform::ListView& list);

}  // namespace qx
