/*
 * Supplies a grid with rows of test points from the board's "MFK|" fixture and sets the order in
 * which that fixture sorts them. A read request looks up the board and fixture anew, then
 * ReadProbes has gsServeGridRows call back for single rows, which FillProbesGridRow turns into
 * cells. A cell that throws ends the fill, and the rows finished before it are still delivered.
 * The sort functions act on the same fixture.
 */
#include "app/probes/probes_grid.h"

#include <stdexcept>
#include <string>

#include <cstdlib>

#include "app/base/code_names.h"
#include "app/base/fixture_lookups.h"
#include "app/base/probe_types.h"
#include "app/base/units.h"
#include "app/probes/grid_rows.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/services.h"
#include "platform/ui/settings.h"

namespace qx {

namespace {

using platform::GridCell;

// Row counts from 0 but test points from 1, so row 0 shows test point 1; at is the separate
// position within the buffer.
void FillProbesGridRow(qsb::Fixture& set, qsb::CircuitBoard* board, int32_t row, int32_t at,
                       platform::GridRowBuffer& buffer) {
  const int32_t tp = row + 1;
  // One net look-up per row, for the net and class columns.
  std::shared_ptr<qsb::Net> net;
  // Net stays null without a board, a net list or a matching net, and the two net columns are then
  // blank.
  if (board && board->Nets()) net = board->Nets()->LookUpID(set.TPNetID(tp));
  for (int32_t c = 0; c < buffer.ColumnCount(); ++c) {
    GridCell cell;
    switch (c) {
      case 0: cell = GridCell::Number(set.TPNumber(tp)); break;
      case 1: cell = GridCell::Text(set.TPName(tp)); break;
      case 2: cell = net ? GridCell::Text(net->Name()) : GridCell{}; break;
      case 3:
        cell = net ? GridCell::Text(gfGetNetClassName(static_cast<int32_t>(net->Class()), false)) : GridCell{};
        break;
      case 4: {
        // A series below the start of the probe type table is a failing cell: the fill ends.
        const int16_t family = set.TPFamily(tp);
        if (family < 0) throw std::out_of_range("probe series " + std::to_string(family));
        cell = GridCell::Text(gfGetProbeTypeName(family));
        break;
      }
      case 5: cell = GridCell::Text(set.TPLocked(tp) ? "Yes" : "No"); break;
      case 6: {
        const auto side = static_cast<int32_t>(set.TPSide(tp));
        // An unknown side gives an empty text and the fill goes on, unlike a negative series.
        cell = GridCell::Text(side >= 0 && side <= 5 ? gfGetSideName(side) : std::string());
        break;
      }
      case 7: cell = GridCell::Number(gfConvInchesToDisplayUnits(set.TPX(tp), 4)); break;
      case 8: cell = GridCell::Number(gfConvInchesToDisplayUnits(set.TPY(tp), 4)); break;
      default: break;
    }
    buffer.SetValue(at, c, std::move(cell));
  }
}

}  // namespace

// No exception leaves this function. If the row at buffer position 3 throws after 0 to 2 were
// completed, filled is 3 and those three rows are kept.
void ReadProbes(qsb::Fixture* set, qsb::CircuitBoard* board, platform::GridRowBuffer& buffer,
                const std::string& startBookmark, bool readPriorRows) {
  if (!set) {
    buffer.SetRowsFilled(0);
    return;
  }
  int32_t filled = 0;
  try {
    gsServeGridRows(buffer, startBookmark, readPriorRows, set->TPCount(),
                    [&](int32_t row, int32_t at, platform::GridRowBuffer& out) {
                      FillProbesGridRow(*set, board, row, at, out);
                      filled = at + 1;
                    });
  } catch (...) {
    // The rows completed before the failing cell are answered.
    buffer.SetRowsFilled(filled);
  }
}

// False means only that there is no board; a board without the fixture still gives true, with
// nothing sorted.
bool gsSortProbesForNumbering(qsb::CircuitBoard* board, int32_t numberSortOrder) {
  if (!board) return false;
  if (auto set = gfGetFixture(board, "MFK|")) gsSortSetForNumbering(*set, numberSortOrder);
  return true;
}

void gsSortSetForNumbering(qsb::Fixture& set, int32_t numberSortOrder) {
  using Sort = qsb::qviSortTestPoints;
  if (numberSortOrder == 0) {
    set.SetSort(Sort::qvSortTPByNetName);
  } else if (numberSortOrder == 1) {
    set.SetSort(Sort::qvSortTPNone);
  } else if (numberSortOrder == 2) {
    // Orders 3 to 10 are cast straight to the enum further down, so they must stay equal to its
    // values. Any other number leaves the current sort untouched.
    set.SetSort(Sort::qvSortTPByNumber);
  } else if (numberSortOrder >= 3 && numberSortOrder <= 10) {
    // Without a settings store, width 0 and type 1 apply. Stored text that is not a number
    // converts to 0, which for the type also means snake, as only 2 selects snap back.
    float width = 0;
    int32_t type = 1;
    if (const auto& store = platform::Services().settings) {
      width = static_cast<float>(
          std::atof(store->GetSetting("Quorvex", "Settings", "LocationSortChannelWidth", "0").c_str()));
      type = std::atoi(store->GetSetting("Quorvex", "Settings", "LocationSortType", "1").c_str());
    }
    // Width and type are handed over first, so they are in place when SetSort selects the location
    // sort.
    set.SetLocationSortChannelWidth(width);
    set.SetLocationSortType(type == 2 ? qsb::qviLocationSortType::qvLSSnapBack : qsb::qviLocationSortType::qvLSSnake);
    set.SetSort(static_cast<Sort>(numberSortOrder));
  }
}

void ProbesGridSource::UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                                       bool readPriorRows) {
  qsb::CircuitBoard* board = board_ ? board_() : nullptr;
  // The shared pointer keeps the fixture alive during the read. A missing board source, board or
  // fixture all arrive as null, which ReadProbes answers with zero rows.
  std::shared_ptr<qsb::Fixture> set = board ? gfGetFixture(board, "MFK|") : nullptr;
  ReadProbes(set.get(), board, buffer, startBookmark, readPriorRows);
}

}  // namespace qx
