#pragma once
// What the board, macro, edit and tree node menus' openers change, read back as text for the
// pop-up dispatch test: the tool windows shown, the board's placement and names, the tests of
// the nets and parts, the tree's expanded nodes.
#include <QApplication>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>

#include "app/model/my_circuit_board.h"
#include "app/probes/nets_group.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_selection.h"
#include "app/probes/placement_state.h"
#include "app/probes/probe_series.h"
#include "app/probes/step_list.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/fixtures/cutout.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/tree_view.h"

namespace qx::test {

// The windows shown besides the main window, by name and type.
inline std::string ShownToolWindows(QWidget& main) {
  std::set<std::string> names;
  auto note = [&](QWidget* w) {
    if (w != &main && w->isWindow() && w->isVisible())
      names.insert(w->objectName().toStdString() + ":" + typeid(*w).name());
  };
  for (QWidget* w : QApplication::topLevelWidgets()) note(w);
  for (QWidget* w : main.findChildren<QWidget*>()) note(w);
  std::string out;
  for (const std::string& n : names) out += " {" + n + "}";
  return out;
}

inline void HideToolWindows(QWidget& main) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != &main && w->isVisible()) w->hide();
  for (QWidget* w : main.findChildren<QWidget*>())
    if (w->isWindow() && w->isVisible()) w->hide();
}

// The board's names, visibility, placement, the place of its parts and the order of its layers.
inline std::string BoardPlacementState(qsb::CircuitBoard& board) {
  auto f = [](float v) { return std::to_string(static_cast<int>(v * 1000.0f + (v < 0 ? -0.5f : 0.5f))); };
  std::string out = board.Name() + "/" + board.InstanceName() + (board.Visible() ? " shown" : " hidden");
  out += " [" + f(board.MinX()) + "," + f(board.MinY()) + "," + f(board.MaxX()) + "," + f(board.MaxY()) + "]";
  out += " off " + f(board.OffsetX()) + "," + f(board.OffsetY());
  out += " rot " + std::to_string(board.Rotation(0));
  for (const auto& part : *board.Parts())
    out += " " + part->Name() + "@" + f(part->XCenter()) + "," + f(part->YCenter()) + "s" +
           std::to_string(static_cast<int>(part->Side()));
  if (auto layers = board.Layers())
    for (int32_t i = 1; i <= layers->Count(); ++i)
      if (auto layer = layers->Item(i)) out += " L" + layer->Name();
  return out;
}

// The keys, connects and probe counts of the net's tests.
inline std::string NetTestsState(qsb::Net& net) {
  std::string out = net.Name() + ":";
  auto& tests = net.Tests();
  for (int32_t i = 1; i <= tests.Count(); ++i)
    if (auto t = tests.Item(i))
      out += " " + t->Key() + "=" + t->Connect() + "/" + std::to_string(t->MinProbeCount());
  return out;
}

// The keys of the part's tests.
inline std::string PartTestsState(qsb::Part& part) {
  std::string out = part.Name() + ":";
  auto& tests = part.Tests();
  for (int32_t i = 1; i <= tests.Count(); ++i)
    if (auto t = tests.Item(i)) out += " " + t->Key();
  return out;
}

// The plate's cutouts and the elements of its drawing objects.
inline std::string PlateContents(qsb::Plate& plate) {
  std::string out = "cutouts " + std::to_string(plate.Cutouts().Count());
  auto& drawings = plate.DrawingObjects();
  for (int32_t i = 1; i <= drawings.Count(); ++i)
    if (auto d = drawings.Item(i)) out += " " + d->Key() + "#" + std::to_string(d->ElementCount());
  return out;
}

// What the part definition commands change on a part.
inline std::string PartDefinitionState(qsb::Part& part, const std::string& version) {
  std::string out = part.Name() + (part.Visible() ? " shown" : " hidden");
  if (part.NotInstalled(version)) out += " not-installed";
  if (part.Tag().find("|SLCTD") != std::string::npos) out += " selected";
  out += part.Device() ? " device " + part.Device()->Key() : std::string(" no device");
  out += part.Testable() ? " testable" : " untestable";
  if (part.NoTest()) out += " no-test";
  out += " height " + std::to_string(static_cast<int>(part.PackageHeight() * 1000.0f + 0.5f));
  return out + " " + PartTestsState(part);
}

// Where the view looks.
inline std::string ViewWindow(qsb::Quorvex& view) {
  auto f = [](float v) { return std::to_string(static_cast<int>(v * 1000.0f + (v < 0 ? -0.5f : 0.5f))); };
  return "view " + f(view.ViewScaleLeft()) + "," + f(view.ViewScaleTop()) + "," + f(view.ViewScaleWidth()) +
         "," + f(view.ViewScaleHeight());
}

// Pads and pins for the placement menus, added to a board and its top layer: nets N1 to N3
// with a top pad each at (1, 1), (2, 1), (3, 1); R1 on the top with its pins on the pads of N1
// and N2; U3 and U4 of type "LOGIC" on the bottom, U3 with three pins on pads of N1 to N3 at
// (1, 2), (2, 2), (3, 2), U4 with one on N1 at (1, 2.5).
inline void AddPlacementPads(qsb::CircuitBoard& board, qsb::Layer& top) {
  auto layers = board.Layers();
  auto bottom = layers->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "Bottom");
  const int32_t round = board.pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.06f, 0.04f, 0, 0);
  std::vector<std::shared_ptr<qsb::Net>> nets;
  for (const char* name : {"N1", "N2", "N3"}) nets.push_back(board.Nets()->Add(name));
  auto r1 = board.Parts()->Add("R1", qsb::qviSides::qvTop, 1.5f, 1.0f, 1.5f, 0.5f);
  auto u3 = board.Parts()->Add("U3", qsb::qviSides::qvBottom, 2.0f, 2.0f, 3.0f, 0.5f);
  auto u4 = board.Parts()->Add("U4", qsb::qviSides::qvBottom, 1.0f, 2.5f, 0.5f, 0.5f);
  u3->SetPartType("LOGIC");
  u4->SetPartType("LOGIC");
  for (int i = 0; i < 3; ++i) {
    const float x = static_cast<float>(i + 1);
    top.pfAddPad(x, 1, round, nets[static_cast<size_t>(i)]->ID(), 0, 0, 0, "", "", 1, 0);
    bottom->pfAddPad(x, 2, round, nets[static_cast<size_t>(i)]->ID(), 0, 0, 0, "", "", 1, 0);
    u3->PinAdd1(std::to_string(i + 1), x, 2, qsb::qviSides::qvBottom, nets[static_cast<size_t>(i)]->ID(), {},
                {});
    if (i < 2)
      r1->PinAdd1(std::to_string(i + 1), x, 1, qsb::qviSides::qvTop, nets[static_cast<size_t>(i)]->ID(), {},
                  {});
  }
  bottom->pfAddPad(1, 2.5f, round, nets[0]->ID(), 0, 0, 0, "", "", 1, 0);
  u4->PinAdd1("1", 1, 2.5f, qsb::qviSides::qvBottom, nets[0]->ID(), {}, {});
  board.Nets()->RecountNetPins();
}

// The macro dropped, then a placement series on the side with one nets group and one step of the kind (0
// place probes, 1 number, 2 pad access) that takes any pad; all current.
inline void MakeCurrentStep(int32_t side, int32_t kind) {
  gsClearCurrentMacro();
  auto series = gfAddProbeSeries(gActiveSeries());
  series->SetSide(side);
  series->SetTearUpAndMove(false);
  auto group = gfAddGroupToSeries(*series);
  group->SetPlaceOnNets(4);
  auto step = group->PlaceProbes().AddPlaceProbesStep(group);
  step->SetPlaceOnPads(true), step->SetPlaceOnVias(true), step->SetPlaceOnTHLegs(true);
  step->SetPlaceOnSMPins(true), step->SetPlaceOnTHPins(true), step->SetPadSizeMatch(0);
  step->SetReliefType(4), step->SetIgnoreDrill(true);
  step->StepType = kind;
  gCurrentSeries() = series;
  gCurrentGroup() = group;
  gCurrentStep() = step;
}

// The main set's test points (place, side, number) and the access of the layers' pads.
inline std::string ProbesAndAccess(clsMyCircuitBoard& my, qsb::CircuitBoard& board) {
  auto f = [](float v) { return std::to_string(static_cast<int>(v * 1000.0f + (v < 0 ? -0.5f : 0.5f))); };
  std::string out = "probes";
  if (qsb::Fixture* set = my.movCBTestPoints.get())
    for (int32_t i = 1; i <= set->TPCount(); ++i)
      out += " " + f(set->TPX(i)) + "," + f(set->TPY(i)) + "s" +
             std::to_string(static_cast<int>(set->TPSide(i))) + "#" + std::to_string(set->TPNumber(i));
  out += " access";
  if (auto layers = board.Layers())
    for (int32_t l = 1; l <= layers->Count(); ++l)
      if (auto layer = layers->Item(l))
        for (int32_t i = 1; i <= layer->PadCount(); ++i)
          out += std::to_string(static_cast<int>(layer->PadAccess(i)));
  return out;
}

// The macro: its series with the steps of each group ("[2 1]" a series of two groups, the first
// with two steps), where the current series, group and step are, and which clipboards hold other
// objects than the given ones.
inline std::string MacroState(const void* seriesClip, const void* groupClip, const void* stepClip) {
  std::string out = "macro";
  auto& all = gActiveSeries();
  for (int32_t i = 1; all && i <= all->Count(); ++i) {
    auto series = all->Item(i);
    out += series == gCurrentSeries() ? " *[" : " [";
    auto& groups = series->Groups();
    for (int32_t g = 1; g <= groups.Count(); ++g) {
      auto group = groups.Item(g);
      out += (group == gCurrentGroup() ? "*" : "") + std::to_string(group->PlaceProbes().Count());
      for (int32_t k = 1; k <= group->PlaceProbes().Count(); ++k)
        if (group->PlaceProbes().Item(k) == gCurrentStep()) out += "@" + std::to_string(k);
      out += " ";
    }
    out += "]";
  }
  const qx::PlacementState& s = Placement();
  if (s.copiedSeries.get() != seriesClip) out += " series copied";
  if (s.copiedGroup.get() != groupClip) out += " group copied";
  if (s.copiedStep.get() != stepClip) out += " step copied";
  return out;
}

// The files written into the folder, by name with their size and a hash of their text; they
// are removed, so the next run starts from an empty folder.
inline std::string TakeWrittenFiles(const std::filesystem::path& folder) {
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    files.insert(entry.path().filename().string() + ":" + std::to_string(text.str().size()) + ":" +
                 std::to_string(std::hash<std::string>{}(text.str())));
  }
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::string out;
  for (const std::string& f : files) out += " file " + f;
  return out;
}

// The keys of the tree's expanded nodes.
inline std::string ExpandedNodes(const platform::TreeView& tree, std::initializer_list<const char*> keys) {
  std::string out;
  for (const char* key : keys)
    if (const platform::TreeNode* node = tree.Find(key); node && node->Expanded())
      out += std::string(" +") + key;
  return out;
}

}  // namespace qx::test
