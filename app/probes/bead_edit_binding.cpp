// Binding the bead design to a board: the outer layers, the mask layers found or added, the beads
// counted and listed per side, and the nets' names, probes, access and trace lengths, kept by net
// ID (a stray large ID costs one entry, not an array that long).
#include <algorithm>
#include <cctype>

#include "app/base/fixture_lookups.h"
#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/bead_edit.h"
#include "app/model/dft_pads.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "app/model/test_pad_name.h"
#include "boardlib/editing/edit_graphics.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/util/value_conversions.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/ui/progress_bar.h"

namespace qx {
namespace {

constexpr int32_t kBindNetIDLimit = 8388607;
constexpr int32_t kBeadPadGrey = 0x8F8F8F;

bool IsBeadPadType(int32_t type) { return type >= 8 && type <= 10; }

bool BindTextHas(std::string_view text, std::string_view part) {
  return platform::FindNoCase(text, part) != std::string_view::npos;
}

// Removes every "New" written in this letter case (a mark found in another case stays in the
// name) and trims the blanks at both ends.
std::string WithoutNewMark(std::string name) {
  for (size_t at; (at = name.find("New")) != std::string::npos;) name.erase(at, 3);
  const size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

// Shows the binding's steps and puts the pointer and the bar back on every path.
class BindProgress {
 public:
  explicit BindProgress(platform::ProgressBar* bar) : bar_(bar) {}
  ~BindProgress() {
    try {
      if (bar_) bar_->Hide();
      if (waiting_) MainWindow().SetWaitCursor(false);
    } catch (...) {
    }
  }
  void Wait() {
    MainWindow().SetWaitCursor(true);
    waiting_ = true;
  }
  void Start() {
    if (!bar_) return;
    // Shown first (a new Show starts at 0 of 100), keeping the text the caller put up.
    bar_->Show(bar_->Message());
    bar_->SetMax(10);
    bar_->SetValue(0);
  }
  void Step(int32_t value) {
    if (bar_) bar_->SetValue(value);
  }

 private:
  platform::ProgressBar* bar_;
  bool waiting_ = false;
};

}  // namespace

void clsBeadEdit::ReleaseBoard() {
  // Beads left selected on the released board would go with a later cut of its selection.
  // A layer whose selection cannot be cleared does not keep the rest of the release from running.
  for (const auto* layer : {&TopTraceLayer, &BottomTraceLayer}) {
    try {
      if (*layer && (*layer)->Edit()) (*layer)->Edit()->ClearSelected();
    } catch (const std::exception&) {
    }
  }
  BeadDefs = platform::KeyedCollection<clsBead>();
  BeadDef.reset();
  PadStackBead.reset();
  cb_.reset();
  TopTraceLayer.reset();
  BottomTraceLayer.reset();
  TopPasteLayer.reset();
  BottomPasteLayer.reset();
  TopSolderMaskLayer.reset();
  BottomSolderMaskLayer.reset();
  TopLegendLayer.reset();
  BottomLegendLayer.reset();
  for (auto& layer : BeadMaskLayers) layer.reset();
  SelectedMaskLayer.reset();
  TopBeadsCount = BottomBeadsCount = 0;
  LastBeadNumber = 0;
}

void clsBeadEdit::psResetBoardArrays() {
  NetName.clear();
  NetProbed.clear();
  for (size_t s = 0; s < 2; ++s) {
    NetBeadCount[s].clear();
    NetTraceLength[s].clear();
    NetLimitedAccess[s].clear();
    for (auto* list : {&SideBeads[s], &PlacedBeads[s], &QXDefinedBeads[s], &CADBeads[s]}) list->assign(1, {});
    TraceBeadCounts[s].assign(1, 0);
  }
  // The lists of the last board go too: listed nets would steer "on the listed nets" runs.
  ListedNets.clear();
  ListedBeads.assign(1, {});
  BeadsOnNetRows.assign(1, {});
  ClearPanel();
  InitBeadSepArrays(3);
}

bool clsBeadEdit::SetCB(std::shared_ptr<qsb::CircuitBoard> board, platform::ProgressBar* progress,
                        std::string* error) {
  ReleaseBoard();
  psResetBoardArrays();
  if (!board) return true;
  // The beads' cut-down look-ups of this binding share the areas' extents.
  struct CutDownBoxesScope {
    clsBeadEdit& edit;
    ~CutDownBoxesScope() {
      edit.cutDownBoxesOn_ = false;
      edit.cutDownBoxes_.clear();
    }
  } cutDownBoxes{*this};
  cutDownBoxesOn_ = true;
  BindProgress shown(progress);
  std::string step = "reading the outer conductor layers";
  try {
    cb_ = board;
    TopTraceLayer = gfGetSideLayer(board.get(), 1);
    BottomTraceLayer = gfGetSideLayer(board.get(), 2);
    if (!TopTraceLayer || !BottomTraceLayer || TopTraceLayer == BottomTraceLayer) {
      // Beads need both outer layers: the board stays bound with nothing read.
      TopTraceLayer.reset();
      BottomTraceLayer.reset();
      return true;
    }
    shown.Wait();
    // The list filters start over with each board; the clock net filter stays as the user set it.
    UnprobedNetsOnly = SingleSideNetsOnly = LimitedAccessNetsOnly = false;
    const std::shared_ptr<clsMyCircuitBoard> my = gfGetMyCB(board.get());
    if (!my) return true;
    shown.Start();
    step = "setting the conductor thickness";
    if (TopTraceLayer->Thickness() == 0) TopTraceLayer->SetThickness(MaskThickness(kTraceLayer, 1));
    if (BottomTraceLayer->Thickness() == 0) BottomTraceLayer->SetThickness(MaskThickness(kTraceLayer, 2));
    step = "finding or adding the solder mask and paste stencil layers";
    TopSolderMaskLayer = pfGetOrAddLayer("Solder Mask", "TOP", kSolderMaskLayer, 1);
    TopPasteLayer = pfGetOrAddLayer("Paste Stencil", "TOP", kPasteMaskLayer, 1);
    BottomSolderMaskLayer = pfGetOrAddLayer("Solder Mask", "BOTTOM", kSolderMaskLayer, 2);
    BottomPasteLayer = pfGetOrAddLayer("Paste Stencil", "BOTTOM", kPasteMaskLayer, 2);
    TopLegendLayer = gfFindLayer(board.get(), "TOP", 4);
    BottomLegendLayer = gfFindLayer(board.get(), "BOTTOM", 4);
    shown.Step(2);
    step = "counting the beads";
    LastBeadNumber = 0;
    TopBeadsCount = pfCountLayerBeads(TopTraceLayer.get(), 1);
    shown.Step(3);
    BottomBeadsCount = pfCountLayerBeads(BottomTraceLayer.get(), 2);
    shown.Step(4);
    step = "listing the beads";
    psScanSideBeads(TopTraceLayer.get(), 1, false);
    psScanSideBeads(BottomTraceLayer.get(), 2, false);
    shown.Step(5);
    step = "finding the nets without access";
    FillLimitedAccessArrays();
    shown.Step(6);
    step = "reading the nets";
    if (const auto nets = my->colNets())
      for (const auto& net : *nets) {
        if (!net || !net->mhrNet) continue;
        const int32_t id = net->mhrNet->ID();
        if (id < 0 || id >= kBindNetIDLimit) continue;
        NetName[id] = net->mhrNet->Name();
        if (net->mhrNet->IsProbed(qsb::qviSides::qvAny) > 0) NetProbed[id] = true;
      }
    shown.Step(7);
    step = "summing the trace lengths";
    psSumNetTraceLengths(TopTraceLayer.get(), 1);
    shown.Step(8);
    psSumNetTraceLengths(BottomTraceLayer.get(), 2);
    shown.Step(10);
    step = "making the main test point set current";
    if (const auto fixtures = board->Fixtures()) fixtures->SetCurrent(gfGetFixture(board.get(), "MFK|"));
    if (qsb::Quorvex* view = MainWindow().BoardView(1)) view->SetCurrentCircuitBoard(board);
    return true;
  } catch (const std::exception& e) {
    const auto* pe = dynamic_cast<const platform::Error*>(&e);
    const std::string why = pe && !pe->Description().empty() ? pe->Description() : e.what();
    if (error) *error = "The bead design could not be bound to board " + board->Name() + " while " + step + ": " + why;
  }
  ReleaseBoard();
  psResetBoardArrays();
  return false;
}

std::shared_ptr<qsb::Layer> clsBeadEdit::pfGetOrAddLayer(const std::string& name, const std::string& stackOrder,
                                                        int32_t layerType, int32_t side) {
  if (!cb_) platform::Raise(platform::err::kObjectNotSet, "pfGetOrAddLayer");
  const float thickness = MaskThickness(layerType, side);
  for (const auto& layer : *cb_->Layers()) {
    if (!layer || static_cast<int32_t>(layer->LayerType()) != layerType) continue;
    if (layerType != 8 && !BindTextHas(layer->StackOrder(), stackOrder)) continue;
    if (layer->Thickness() == 0) layer->SetThickness(thickness);
    return layer;
  }
  auto layer = cb_->Layers()->Add(name, static_cast<qsb::qviLayerTypes>(layerType), stackOrder);
  if (layer) layer->SetThickness(thickness);
  return layer;
}

int32_t clsBeadEdit::pfCountLayerBeads(qsb::Layer* layer, int32_t side) {
  if (!layer) return 0;
  int32_t n = 0;
  auto& counts = NetBeadCount[side == 1 ? 0 : 1];
  for (int32_t i = 1; i <= layer->PadsCount(); ++i) {
    if (IsBeadPadType(static_cast<int32_t>(layer->QVPadType(i)))) {
      ++n;
      const int32_t id = layer->PadNetID(i);
      if (id >= 0 && id < kBindNetIDLimit) ++counts[id];
      layer->SetPadColor(i, kBeadPadGrey);
    }
    std::string name = layer->PadName(i);
    if (name.empty() || !BindTextHas(name, "BD")) continue;
    for (size_t at; (at = name.find("BD")) != std::string::npos;) name.erase(at, 2);
    if (qsb::gfStrIsLong(name)) {
      int64_t number = 0;
      try {
        number = std::stoll(name);
      } catch (...) {
        continue;
      }
      if (number > LastBeadNumber && number < INT32_MAX) LastBeadNumber = static_cast<int32_t>(number);
    }
  }
  return n;
}

int32_t clsBeadEdit::psScanSideBeads(qsb::Layer* layer, int32_t side, bool refreshNames) {
  const size_t s = side == 1 ? 0 : 1;
  for (auto* list : {&SideBeads[s], &PlacedBeads[s], &QXDefinedBeads[s], &CADBeads[s]}) list->assign(1, {});
  if (!layer) return 0;
  struct Named {
    std::string name;
    BeadListEntry entry;
  };
  std::vector<Named> beads;
  for (int32_t i = 1; i <= layer->PadsCount(); ++i) {
    const int32_t type = static_cast<int32_t>(layer->QVPadType(i));
    if (!IsBeadPadType(type)) continue;
    try {
      float rotation = 0;
      const auto bead = MakeBeadForPad(*layer, i, side == 1 ? TopSolderMaskLayer.get() : BottomSolderMaskLayer.get(),
                                       side == 1 ? TopPasteLayer.get() : BottomPasteLayer.get(), rotation);
      const BeadListEntry entry{i, bead ? bead->Key : std::string()};
      if (bead) bead->SetBeadPointer(static_cast<int32_t>(beads.size()) + 1, side, i);
      layer->SetPadColor(i, kBeadPadGrey);
      if (layer->PadName(i).empty() || refreshNames) {
        // A one-pin part at the bead gives its name; otherwise "BD" and the next number.
        layer->SetPadName(i, gfGetTestPadName(cb_.get(), 8, layer->PadX(i), layer->PadY(i), side, LastBeadNumber));
        CurrentSession().SetProjectChanged(true);
      }
      const std::string name = layer->PadName(i);
      beads.push_back({name, entry});
      if (BindTextHas(name, "New")) {
        PlacedBeads[s].push_back(entry);
        layer->SetPadName(i, WithoutNewMark(name));
      }
      if (type == 8) {
        const std::string text = layer->PadType(i);
        (BindTextHas(text, "METB") || BindTextHas(text, "MSKB") ? QXDefinedBeads[s] : CADBeads[s]).push_back(entry);
      }
    } catch (const std::exception&) {
      // A pad that fails is passed over; the others are still listed.
    }
  }
  // One sort by the names as read.
  std::stable_sort(beads.begin(), beads.end(), [](const Named& a, const Named& b) { return a.name < b.name; });
  for (const Named& b : beads) SideBeads[s].push_back(b.entry);
  return static_cast<int32_t>(beads.size());
}

void clsBeadEdit::psSumNetTraceLengths(qsb::Layer* layer, int32_t side) {
  if (!layer) return;
  const auto lines = layer->PolyLines(0.01f);
  if (!lines) return;
  auto& lengths = NetTraceLength[side == 1 ? 0 : 1];
  for (const auto& line : *lines) {
    if (!line) continue;
    const int32_t id = line->NetID();
    if (id < 0 || id > kBindNetIDLimit - 1) continue;
    try {
      lengths[id] += line->Metric(qsb::qviMetric::qvMELength, qsb::qviAxes::qvXAxis);
    } catch (const std::exception&) {
    }
  }
}

int32_t clsBeadEdit::AddBeadMaskPads(qsb::Layer* traceLayer, qsb::Layer* solderMaskLayer, qsb::Layer* pasteLayer,
                                     qsb::Layer& beadSolderMaskLayer, qsb::Layer& beadPasteLayer, int32_t sizeType,
                                     bool panelize) {
  if (!traceLayer) return 0;
  int32_t n = 0;
  for (int32_t i = 1; i <= traceLayer->PadsCount(); ++i) {
    if (!IsBeadPadType(static_cast<int32_t>(traceLayer->QVPadType(i)))) continue;
    ++n;
    float rotation = 0;
    const auto bead = MakeBeadForPad(*traceLayer, i, solderMaskLayer, pasteLayer, rotation);
    if (!bead) continue;
    const float x = traceLayer->PadX(i), y = traceLayer->PadY(i);
    bead->AddPasteMaskPad(&beadPasteLayer, x, y, rotation, sizeType);
    bead->AddSolderMaskPad(&beadSolderMaskLayer, x, y, rotation, sizeType);
    if (!panelize) continue;
    for (size_t k = 1; k < Panels.size(); ++k) {
      bead->AddPasteMaskPad(&beadPasteLayer, x + Panels[k].X, y + Panels[k].Y, rotation, sizeType);
      bead->AddSolderMaskPad(&beadSolderMaskLayer, x + Panels[k].X, y + Panels[k].Y, rotation, sizeType);
    }
  }
  return n;
}

void clsBeadEdit::FillLimitedAccessArrays() {
  // Without the board's per-board object the flags stay as they are.
  const auto my = cb_ ? gfGetMyCB(cb_.get()) : nullptr;
  if (!my) return;
  for (auto& side : NetLimitedAccess) side.clear();
  const auto nets = my->colNets();
  if (!nets) return;
  // Pad lists not loaded yet are filled from one pass over each side's pads: a net loading its
  // own would walk every pad of the layer once per net.
  for (int32_t side = 1; side <= 2; ++side) nets->LoadUnloadedPads(side);
  for (const auto& net : *nets) {
    if (!net || !net->mhrNet) continue;
    const int32_t id = net->mhrNet->ID();
    if (id < 0 || id >= kBindNetIDLimit) continue;
    for (int32_t side = 1; side <= 2; ++side)
      if (net->HasICTAccessPads(side, gDFTPads(), 0) == 0) NetLimitedAccess[static_cast<size_t>(side - 1)][id] = true;
  }
}

std::shared_ptr<clsBead> clsBeadEdit::MakeBeadForPad(qsb::Layer& traceLayer, int32_t padIndex,
                                                     qsb::Layer* solderMaskLayer, qsb::Layer* pasteLayer,
                                                     float& rotation) {
  return GetPadBead(traceLayer, padIndex, solderMaskLayer, pasteLayer, rotation, 0);
}

}  // namespace qx
