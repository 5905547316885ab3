// The 3070 load driver of the CAD reader: one board per board of the panel, the 3070 file
// readers into them, then placement, the 3070 fixture plates and the transfer-probe sets.
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/parts.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/format_entries.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/model_helpers.h"
#include "cadreader/core/path_titles.h"
#include "cadreader/cv3070/cv3070_reader.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"

namespace qdr {

namespace {
// Tester coordinates put the board's origin here on the fixture.
constexpr float kTesterOffsetX = 0.1889f;
constexpr float kTesterOffsetY = 8.5275f;

// The product's board of that name whose instance number is `instance` (any when 0).
std::shared_ptr<qsb::CircuitBoard> pfFindPanelBoard(qsb::Product& product, const std::string& name,
                                                    int16_t instance) {
  for (const auto& board : product.CircuitBoards()) {
    if (board->Name() != name) continue;
    // Instance names are compared as numbers because the load loop writes them with FormatInt. A
    // record without an instance number matches on the name alone, and the first such board wins.
    if (instance == 0 || static_cast<int32_t>(platform::LeadingNumber(board->InstanceName())) == instance)
      return board;
  }
  return nullptr;
}

// Moves the board's test-point set of that key into the plate's set and removes it from the board.
void MoveTransferSet(qsb::CircuitBoard& board, const std::string& key,
                     const std::shared_ptr<qsb::Fixture>& target) {
  auto source = board.Fixtures()->Item(key);
  if (!source || !target) return;
  gsDRCopyFixture(*source, *target);
  board.Fixtures()->Remove(key);
}
}  // namespace

// Works in a fixed order: scan the panel, load every board, compile, shift a single board's
// outline, read the fixture, place the boards, add the fixture plates, collect the transfer sets
// on the probe plate, then apply the overall placement. Path 1 is the board file, path 2 the
// optional board_xy file and path 3 the optional fixture file. A reader that reports failure makes
// the result false but does not stop the later steps.
bool CADReader::pfLoad3070Files() {
  DRImportContext& c = ImportContext();
  const ReaderProcedures& p = c.procedures;
  const std::string boardPath = files_.Path(1);
  if (boardPath.empty()) return true;  // nothing to import
  const bool withFixture = !files_.Path(3).empty();
  // Checked before any state is reset or any file is opened. The fixture reader is demanded only
  // when a fixture file was given.
  if (!p.ScanFor3070BoardsStatement || !p.LoadBoard || !p.LoadBoardXY || !p.Add3070Fixture ||
      (withFixture && !p.LoadFixture)) {
    psReportNotAvailable(cadType_, key_);
    return false;
  }
  if (!c.gProduct) platform::Raise(platform::err::kObjectNotSet, "CADReader");
  // Nothing of an earlier import carries over.
  cv3070::Reset3070State(c.gProduct.get());
  bool result = true;
  auto track = [&result](bool ok) {
    if (!ok) result = false;
  };

  // The board file is opened here for the panel statement and once more for each board in the loop
  // below.
  const bool panel = p.ScanFor3070BoardsStatement(c.gFileReader->OpenFile(boardPath));
  c.fixtureType3070 = "EXPRESS";
  c.fixtureSize3070 = "FULL";
  // A scan that lists no boards still gets one record, named after the folder of the board file,
  // so the loop runs at least once.
  if (c.boards3070.empty()) {
    DR3070Board only;
    only.Name = pfGetParentFolderName(boardPath);
    c.boards3070.push_back(only);
  }

  for (size_t i = 0; i < c.boards3070.size(); ++i) {
    // A copy, so the record stays valid even if a reader called below changes the shared list.
    const DR3070Board record = c.boards3070[i];
    auto board = CreateCircuitBoard(record.Name, "", "");
    if (record.Instance != 0) board->SetInstanceName(platform::FormatInt(record.Instance));
    board->Nets()->SetSortOnAdd(false);
    board->Parts()->SetSortOnAdd(false);
    track(p.LoadBoard(c.gFileReader->OpenFile(boardPath), board, panel));
    if (!files_.Path(2).empty())
      track(
          p.LoadBoardXY(c.gFileReader->OpenFile(files_.Path(2)), board, static_cast<int32_t>(i + 1), panel));
  }

  {
    // Noted before the compile, so that the collections are bound again only if they were bound
    // before it.
    const bool withLibrary = c.gPrimitives != nullptr;
    c.gProduct->Compile();
    if (withLibrary) gsDRBindProduct(c.gProduct);  // the compile dropped the library collections
  }
  if (!panel && !c.boards3070.empty() && c.gCircuitBoard) {
    const DR3070Board& first = c.boards3070.front();
    // The outline is moved to start at the origin; a board without outline keeps its place.
    const bool outlined = first.MinX < DR3070Board::kNoMinimum && first.MinY < DR3070Board::kNoMinimum;
    // An outline with its minimum corner at (1.5, 0.25) is moved by (-1.5, -0.25).
    if (outlined && (first.MinX != 0 || first.MinY != 0)) c.gCircuitBoard->Move(-first.MinX, -first.MinY);
  }
  if (withFixture) track(p.LoadFixture(c.gFileReader->OpenFile(files_.Path(3)), c.gCircuitBoard));

  for (const DR3070Board& record : c.boards3070) {
    auto board = pfFindPanelBoard(*c.gProduct, record.Name, record.Instance);
    if (!board) continue;
    if (record.Rotation != 0) {
      // The datum is saved first: the board is moved by its negative before it is turned, and the
      // saved values drive the move afterwards.
      const float x = board->XDatum();
      const float y = board->YDatum();
      board->Move(-x, -y);
      board->SetRotation(0, platform::ToInt32(record.Rotation));
      switch (board->Rotation(0)) {
        case 0: board->Move(x, y); break;
        case 90: board->Move(y, x); break;
        case 180: board->Move(-x, -y); break;
        case 270: board->Move(y, -x); break;
        default: break;
      }
    }
    // An offset of exactly (0, 0) moves nothing, not even by the tester offset. Otherwise a panel
    // board moves by its own offset only, while a single board at (1, 2) moves by (1.1889,
    // 10.5275).
    if (record.XOffset != 0 || record.YOffset != 0) {
      if (panel)
        board->Move(record.XOffset, record.YOffset);
      else
        board->Move(record.XOffset + kTesterOffsetX, record.YOffset + kTesterOffsetY);
    }
  }

  p.Add3070Fixture(c.fixtureType3070, c.fixtureSize3070);

  auto plate = gfDRGetOrAddProbePlate(*c.gProduct);
  for (const auto& board : c.gProduct->CircuitBoards()) {
    // The board is asked first, so that no empty set is added to the plate when no board has one.
    // The XFRF| sets of all boards end up in the plate's one TRPK| set, and the DTF| sets in its
    // DTF| set.
    if (board->Fixtures()->Item("XFRF|"))
      MoveTransferSet(*board, "XFRF|", gfDRGetOrAddTransferFixture(plate.get()));
    if (board->Fixtures()->Item("DTF|"))
      MoveTransferSet(*board, "DTF|", gfDRGetOrAddDrilledTransferFixture(plate.get()));
  }

  // The overall placement comes after the boards' own offsets and rotations, so it acts on the
  // arranged panel.
  if (c.placementRotation3070 != 0)
    c.gProduct->CircuitBoards().SetRotation(platform::ToInt32(c.placementRotation3070), 0);
  if (c.placementX3070 != 0 || c.placementY3070 != 0) {
    const float dx = c.placementX3070 + kTesterOffsetX;
    const float dy = c.placementY3070 + kTesterOffsetY;
    c.gProduct->CircuitBoards().Move(dx, dy);
    // The transfer sets now belong to the plate, so moving the boards alone would leave those
    // points behind.
    if (plate) plate->MovePlateObjects(dx, dy, 0);
  }
  return result;
}

}  // namespace qdr
