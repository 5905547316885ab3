// The device editor's device tree over 5,000 devices and 20,000 parts: the tree filled, then
// "All", a type node of the board and "Unassigned Devices" expanded, each timed on its own; the
// library commands over the same devices and one auto connect of a 1,000-pin pack.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/base/device_types.h"
#include "app/base/program_state.h"
#include "app/base/program_strings.h"
#include "app/base/session.h"
#include "app/base/tree_helpers.h"
#include "app/library/circuit_editing.h"
#include "app/library/device_editor_state.h"
#include "boardlib/core/library_state.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/services.h"
#include "platform/ui/messages.h"

namespace {

// 5,000 devices of ten types; 20,000 parts use the first 4,000 of them.
struct DeviceTreeBenchModel {
  std::shared_ptr<qsb::System> system;
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
  DeviceTreeBenchModel() {
    qsb::ResetLibraryState();
    platform::ResetServices();
    qx::ResetProgramState();
    platform::UseScriptedMessages();
    qx::gsLoadDeviceTypeKeys(qx::kDeviceTypeKeysFirstID);
    system = qsb::System::Create();
    product = system->Products().Add("P", "P1|");
    board = product->CircuitBoards().Add("Main");
    static const char* kTypes[] = {"RES", "CAP", "DIODE", "IND",  "NPN",
                                   "PNP", "LED", "ZENER", "FUSE", "LOGIC"};
    for (int i = 0; i < 5000; ++i) {
      const std::string key = "DEV" + std::to_string(i);
      product->Devices().Add(key, key)->SetDeviceType(kTypes[i % 10]);
    }
    auto parts = board->Parts();
    parts->SetSortOnAdd(false);
    for (int i = 0; i < 20000; ++i) {
      auto part = parts->Add("P" + std::to_string(i));
      part->SetPartType(kTypes[i % 10]);
      part->SetDevice(product->Devices().Item(i % 4000 + 1));
    }
    qx::CurrentSession().SetCurrentProduct(product);
  }
};

DeviceTreeBenchModel& DeviceTreeBenchData() {
  static DeviceTreeBenchModel model;
  return model;
}

// 0 fill, 1 "All", 2 the board's "RES" node, 3 "Unassigned Devices".
void BM_DeviceEditorTree(benchmark::State& state) {
  auto& model = DeviceTreeBenchData();
  qx::DeviceEditorState editor;
  const std::string boardKey = "PNK|" + qx::gfBuildCBKey(model.board->Key());
  const char* keys[] = {"", "PNK|ALDK|", "", "UADK|"};
  const std::string typeKey = boardKey + "DVS|RES|";
  for (auto _ : state) {
    state.PauseTiming();
    editor.FillDeviceTree();
    state.ResumeTiming();
    const int step = static_cast<int>(state.range(0));
    if (step == 0) editor.FillDeviceTree();
    if (step == 1 || step == 3) editor.LibraryTree(0).UserExpand(keys[step]);
    if (step == 2) editor.LibraryTree(0).UserExpand(typeKey);
    benchmark::DoNotOptimize(editor.LibraryTree(0).Count());
  }
  state.counters["nodes"] = static_cast<double>(editor.LibraryTree(0).Count());
}
BENCHMARK(BM_DeviceEditorTree)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(3);

// Defaults applied to every device type (values and tolerances into zeros), then the 1,000
// unassigned devices deleted in one walk over the parts.
void BM_DeviceLibraryCommands(benchmark::State& state) {
  auto& model = DeviceTreeBenchData();
  for (auto _ : state) {
    auto messages = platform::UseScriptedMessages();
    qx::DeviceEditorState editor;
    if (state.range(0) == 0) {
      state.counters["changed"] = editor.RunApplyDefaults("", 3) + editor.RunApplyDefaults("", 4);
    } else {
      state.PauseTiming();
      const std::string key = "SPARE" + std::to_string(model.product->Devices().Count());
      for (int i = 0; i < 1000; ++i)
        model.product->Devices().Add(key + "_" + std::to_string(i), key + "_" + std::to_string(i));
      messages->QueueAnswer(platform::MsgBoxResult::Yes);
      state.ResumeTiming();
      state.counters["deleted"] = editor.DeleteAllUnassignedDevices();
    }
  }
}
BENCHMARK(BM_DeviceLibraryCommands)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// One auto connect of a 1,000-pin resistor pack: style 1 (common pin "1000", 999 resistors),
// 2 (adjacent, 500) or 3 (opposite, 500); the pack's circuit is made afresh outside the timing.
void BM_AutoConnectThousandPinPack(benchmark::State& state) {
  const auto style = static_cast<int32_t>(state.range(0));
  const int32_t resistors = style == 1 ? 999 : 500;
  for (auto _ : state) {
    state.PauseTiming();
    qsb::Device pack("PACK");
    pack.SetKey("PACK");
    pack.SetDeviceType("RPCK");
    for (int32_t p = 1; p <= 1000; ++p) pack.PinAdd(std::to_string(p), qsb::qviPinFunction::qvPFAnalog);
    auto circuit = pack.CircuitRef("PACK");
    for (int32_t k = 1; k <= resistors; ++k) {
      auto element = circuit->Element("R" + std::to_string(k), "RES");
      element->PinDef("1", "Analog", "0");
      element->PinDef("2", "Analog", "0");
    }
    state.ResumeTiming();
    state.counters["connections"] = qx::gsAutoConnectPackPins(pack, style, "1000", "");
    qx::gsSetPinFunctionsFromCircuit(pack, circuit.get());
  }
}
BENCHMARK(BM_AutoConnectThousandPinPack)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
