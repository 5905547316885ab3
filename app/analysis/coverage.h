#pragma once
// The vocabulary of an in-circuit test defect coverage table (clsCoverage): the manufacturing
// defect kinds, served to an unbound grid, and the ICT test kinds, set up in a list view with a
// count and a percentage column. All counts start at 0; nothing here computes coverage.
#include <array>
#include <cstdint>
#include <string>

#include "platform/ui/data_grid.h"

namespace platform {
class ListView;
}

namespace qx {

class clsCoverage final : public platform::DataGridSource {
 public:
  clsCoverage();

  // "Missing" to "Total".
  std::array<std::string, 10> DefectNames;

  // Columns "Test", "Count" and "%" (0.6, 0.14 and 0.14 of the list's width) and the seven test
  // kinds with a count of "0", from "Shorts/Opens" to "TestJet".
  void InitICTListView(platform::ListView& ListView) const;
  // The defect names, a row's bookmark its index.
  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                       bool readPriorRows) override;
};

}  // namespace qx
