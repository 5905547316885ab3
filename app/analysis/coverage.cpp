/*
 * Supplies the fixed wording of a coverage table to two displays. The list view is set up in one
 * call with its columns and test kinds, while the unbound grid asks for the defect names block by
 * block, by index into the array the constructor filled.
 */
#include "app/analysis/coverage.h"

#include "app/probes/grid_rows.h"
#include "platform/ui/list_view.h"

namespace qx {

clsCoverage::clsCoverage()
    : DefectNames{"Missing",     "Wrong",        "Misoriented",    "Skewed",    "Bad Component",
                  "Solder Short", "Solder Open", "Solder Quality", "Net Short", "Total"} {}

void clsCoverage::InitICTListView(platform::ListView& ListView) const {
  const int32_t width = ListView.Width();
  // The cast drops the fraction: a list 333 wide gets columns of 199, 46 and 46.
  const auto part = [width](double share) { return static_cast<int32_t>(share * width); };
  ListView.SetColumns({{"Test", part(0.6), "Test"}, {"Count", part(0.14), "Count"}, {"%", part(0.14), "Percent"}});
  // Old rows go first, so setting up the same list again does not add the seven keys twice.
  ListView.Clear();
  // The order the list shows: the two first rows, then the five kinds each put in second place.
  static const char* const kTests[][2] = {{"Shorts", "Shorts/Opens"}, {"Programmables", "Programmables"},
                                          {"BScan", "BScan"},          {"Digital", "Digital"},
                                          {"Power", "Power On"},       {"Passive", "Non-Powered"},
                                          {"TestJet", "TestJet"}};
  for (const auto& t : kTests) {
    platform::ListItem item;
    item.key = t[0];
    item.text = t[1];
    item.subItems = {"0"};
    ListView.Add(std::move(item));
  }
}

void clsCoverage::UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                                  bool readPriorRows) {
  gsServeGridRows(buffer, startBookmark, readPriorRows, static_cast<int32_t>(DefectNames.size()),
                  [this](int32_t index, int32_t row, platform::GridRowBuffer& rows) {
                    // Only column 0 is filled.
                    rows.SetValue(row, 0, platform::GridCell::Text(DefectNames[static_cast<size_t>(index)]));
                  });
}

}  // namespace qx
