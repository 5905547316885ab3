// The import run of a CAD reader: per-run reset, one pass of the format's entry procedure per
// panel slot, then compile, clean-ups, error log and placement of every board the run created.
#include <exception>
#include <filesystem>
#include <system_error>

#include "boardlib/enums/layers.h"
#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/product_header.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/import_log.h"
#include "cadreader/core/model_helpers.h"
#include "cadreader/core/path_titles.h"
#include "cadreader/core/reader_strings.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qdr {

namespace {

// How Run reaches a format: which board it creates before the entry procedure runs.
enum class BoardNaming { None, FromPath, FromTitle };

struct DispatchRow {
  const char* key;
  BoardNaming naming;
  const char* variant;
};

constexpr DispatchRow kDispatch[] = {
    {"mneu", BoardNaming::FromPath, ""},
    {"gcad", BoardNaming::FromPath, ""},
    {"228X", BoardNaming::FromPath, ""},
    {"fab", BoardNaming::FromPath, ""},
    {"ipc356a", BoardNaming::FromTitle, ""},
    {"PadsPerform", BoardNaming::FromTitle, "PADS-PERFORM"},
    {"PadsPPCB", BoardNaming::FromTitle, "PADS-POWERPCB"},
    {"PCAD", BoardNaming::FromTitle, ""},
    {"ACCEL", BoardNaming::FromTitle, ""},
    {"Cadif", BoardNaming::FromTitle, ""},
    {"Integra", BoardNaming::FromTitle, ""},
    {"ODB", BoardNaming::None, ""},
};

const DispatchRow* FindRow(const std::string& key) {
  for (const DispatchRow& row : kDispatch)
    if (key == row.key) return &row;
  return nullptr;
}

void ShowFailure(const std::string& text) { platform::MsgBox(text, platform::MsgBoxStyle::Exclamation); }

}  // namespace

CADReader::Step CADReader::CallEntry(FormatCall& call, bool& result) {
  FormatEntry entry = ImportContext().formats.Entry(key_);
  if (!entry) {
    psReportNotAvailable(cadType_, key_);
    result = false;
    return Step::Stop;
  }
  if (!entry(call)) result = false;
  return Step::Next;
}

CADReader::Step CADReader::OpenAndCall(int32_t slot, FormatCall& call, bool& result,
                                       bool stopWhenUnreadable) {
  DRImportContext& c = ImportContext();
  call.slot = slot;
  call.filePath = files_.Path(slot);
  call.fileNumber = c.gFileReader->OpenFile(call.filePath);
  if (call.fileNumber == 0 && stopWhenUnreadable) {
    ShowFailure(ReaderString(kStrErrorLoadingFile) + call.filePath);
    result = false;
    return Step::Stop;
  }
  return CallEntry(call, result);
}

CADReader::Step CADReader::DispatchPanel(bool& result, const std::string& title) {
  const std::string path1 = files_.Path(1);
  FormatCall call;
  call.key = key_;
  call.title = title;
  call.cadReader = this;

  if (key_ == "CV3070") {
    if (!pfLoad3070Files()) result = false;
    return Step::Next;
  }
  if (key_ == "ca") {
    // The multiple-file extract creates its board also without a board file.
    if (!ImportContext().formats.Available(key_)) return CallEntry(call, result);
    CreateCircuitBoard("", "", path1);
    if (!path1.empty() && OpenAndCall(1, call, result, true) == Step::Stop) return Step::Stop;
    for (int32_t slot = 2; slot <= 5; ++slot)
      if (!files_.Path(slot).empty() && OpenAndCall(slot, call, result, false) == Step::Stop)
        return Step::Stop;
    return Step::Next;
  }
  const DispatchRow* row = FindRow(key_);
  if (!row) return Step::Next;  // a key no format answers to imports nothing
  if (path1.empty()) return Step::Next;
  if (!ImportContext().formats.Available(key_)) return CallEntry(call, result);
  call.variant = row->variant;
  if (row->naming == BoardNaming::None) {
    std::error_code ec;
    call.filePath = path1;
    if (!std::filesystem::exists(qsb::NativePath(path1), ec)) {
      ShowFailure(ReaderString(kStrErrorLoadingFile) + path1);
      result = false;
      return Step::Stop;
    }
    return CallEntry(call, result);
  }
  CreateCircuitBoard(row->naming == BoardNaming::FromTitle ? title : std::string(), "", path1);
  return OpenAndCall(1, call, result, true);
}

bool CADReader::Run() {
  DRImportContext& c = ImportContext();
  bool result = true;
  try {
    c.glvNoConnectCount = 0;
    c.glvCADNoConnectNetID = 0;
    c.glvRunCounter = 0;
    c.placementX3070 = 0;
    c.placementY3070 = 0;
    c.gsvCADAuthor.clear();
    c.gCircuitBoard.reset();  // the clean-ups below touch only a board of this run
    // The pad accesses collected by an earlier import do not reach this one's boards.
    c.gPadAccessRequests.assign(1, DRPadAccessRequest());
    if (c.gsvTesterKey.empty()) c.gsvTesterKey = "KZ3070|";
    // Also without file options: the model's error list would otherwise grow with every import.
    if (c.gFileOptions)
      c.gFileOptions->ClearErrors(qsb::qviFileErrorClass::qvFECAll);
    else
      qsb::ClearLoadErrors(qsb::qviFileErrorClass::qvFECAll);
    gsDRInitErrors();
    gsDRInitProbeDrillArray();
    c.gFileReader = std::make_shared<cFileReader>();
    const std::string title = pfGetTitleNoExt(files_.Path(1));
    if (c.gHeader) c.gHeader->Units(defaultUnits_, defaultGrid_);

    const int32_t lastPanel = static_cast<int32_t>(panels_.size()) - 1;
    for (currentPanel_ = 0; currentPanel_ <= lastPanel; ++currentPanel_)
      if (DispatchPanel(result, title) == Step::Stop) return false;
    currentPanel_ = lastPanel;

    const float conversionFactor = c.gHeader ? c.gHeader->ConversionFactor() : 1.0f;
    if (cadType_ != "Corvane 3070") {
      if (c.gProduct) {
        // The compile drops the product's library collections: the context takes the new ones,
        // or the next import would fill collections that no longer exist.
        const bool withLibrary = c.gPrimitives != nullptr;
        c.gProduct->Compile();
        if (withLibrary) gsDRBindProduct(c.gProduct);
      }
      if (c.gCircuitBoard) {
        gsDRCheckForEdgeConnector(*c.gCircuitBoard);
        if (c.gbvCreateNoConnect) {
          gsDRSetPinsWithoutNets(*c.gCircuitBoard);
          if (auto main = gfDRGetFixture(*c.gCircuitBoard, "MFK|")) main->ResetProbeNets();
        }
      }
    }
    psCopyFileOptionsErrors(c.gFileOptions);
    if (c.glvErrorCount >= 1) psWriteErrorLog(files_.Path(1));
    FinishBoards(conversionFactor);
    return result;
  } catch (const platform::Error& e) {
    ShowFailure(e.Description());
  } catch (const std::exception& e) {
    ShowFailure(e.what());
  }
  return false;
}

void CADReader::FinishBoards(float conversionFactor) {
  DRImportContext& c = ImportContext();
  if (!c.gProduct) return;
  float datumX = 0, datumY = 0;
  if (c.gDataReader) {
    datumX = c.gDataReader->DatumX();
    datumY = c.gDataReader->DatumY();
  }
  for (const auto& board : c.gProduct->CircuitBoards()) {
    // Only the boards of this run carry "CADR|" and their panel index; boards finished by an
    // earlier import ("CADR") are not placed again.
    if (!platform::StartsWithNoCase(board->Tag(), "CADR|")) continue;
    board->SetCADSource(qsb::qviCADSourceProperty::qvCSPAuthor, c.gsvCADAuthor);
    if (auto layers = board->Layers()) layers->psAddOutlineLayerIfMissing(true);
    board->SetCADSource(qsb::qviCADSourceProperty::qvCSPType, cadType_);
    if (key_ == "ODB") FixNotConnectedVias(*board);
    if (key_ == "ACCEL" && c.procedures.gsSetACCELDevices) c.procedures.gsSetACCELDevices(*board);
    gsSetPadAccessFromArrays(conversionFactor, *board);

    const std::string& tag = board->Tag();
    const size_t bar = tag.find('|');
    const int64_t panel =
        bar == std::string::npos ? 0 : static_cast<int64_t>(platform::LeadingNumber(tag.substr(bar + 1)));
    if (panel >= 0 && panel < static_cast<int64_t>(panels_.size()) &&
        panels_[static_cast<size_t>(panel)].Used) {
      const PanelSlot& slot = panels_[static_cast<size_t>(panel)];
      if (!slot.BoardName.empty()) board->SetName(slot.BoardName);
      if (slot.Index > 0) board->SetInstanceName(platform::FormatInt(slot.Index));
      if (slot.Rot != 0) board->SetRotation(0, platform::ToInt32(slot.Rot));
      // A datum at the origin places no panel: the board stays where its file put it.
      if (datumX != 0 || datumY != 0) board->Move(datumX + slot.XOffset, datumY + slot.YOffset);
    }
    board->SetTag("CADR");
    psSetTestPointPadAccess(*board);
    // A board of this run is as its file has it: what the reading added is no change.
    board->psClearBoardChanged();
  }
}

void psSetTestPointPadAccess(qsb::CircuitBoard& board) {
  auto layers = board.Layers();
  std::shared_ptr<qsb::Layer> top, bottom;
  for (int32_t i = 1; i <= layers->Count(); ++i) {
    auto layer = layers->Item(i);
    if (!layer || layer->LayerType() != qsb::qviLayerTypes::qvLTTrace) continue;
    if (!top && platform::ContainsNoCase(layer->StackOrder(), "TOP")) top = layer;
    if (!bottom && platform::ContainsNoCase(layer->StackOrder(), "BOTTOM")) bottom = layer;
  }
  if (!top && !bottom) return;
  for (const auto& set : *board.Fixtures()) {
    for (int32_t i = 1; i <= set->TPCount(); ++i) {
      const int32_t side = static_cast<int32_t>(set->TPSide(i));
      qsb::Layer* layer = side == 1 ? top.get() : side == 2 ? bottom.get() : nullptr;
      if (!layer) continue;
      const int32_t pad = layer->FindPad(set->TPX(i), set->TPY(i));
      if (pad > 0 && layer->PadAccess(pad) == qsb::qviAccessType::qvATAccessible)
        layer->SetPadAccess(pad, qsb::qviAccessType::qvATPreferred);
    }
  }
}

}  // namespace qdr
