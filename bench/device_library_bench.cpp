// The device library's text work and merge: one million value texts through the value finder
// and the normaliser, a merge of 5,000 devices against 5,000 library files, and the part
// description library text of a device of 1,000 elements.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/base/program_state.h"
#include "app/library/device_assignment.h"
#include "app/library/pdl_writer.h"
#include "app/library/value_finder.h"
#include "app/library/value_texts.h"
#include "boardlib/core/library_state.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "platform/archive/archiver.h"
#include "platform/core/text_file.h"
#include "platform/services.h"
#include "platform/ui/messages.h"

namespace {

// Ten spellings in turn, 100,000 of each: with and without a unit, with a decimal comma, a blank,
// a fraction or a unit letter in place of the point.
std::vector<std::string> LibraryValueTexts() {
  static const char* kTexts[] = {"4.7KOhm", "22uF", "1/8W",     "100nF", "16MHz",
                                 "2u2",     "4,7k", "10 K Ohm", "0.1",   "470"};
  std::vector<std::string> texts;
  for (int i = 0; i < 1000000; ++i) texts.emplace_back(kTexts[i % 10]);
  return texts;
}

void BM_ValueTextsMillion(benchmark::State& state) {
  const std::vector<std::string> texts = LibraryValueTexts();
  std::string out;
  for (auto _ : state) {
    size_t found = 0;
    for (const std::string& t : texts) {
      // Adding up the results and handing the sum to DoNotOptimize keeps the calls from being
      // dropped as unused. The string out is shared: the normaliser's result overwrites what the
      // finder left.
      found += qx::gfFindValueInText(t, "KOhm", 1, out, 0);
      out = qx::NormalizeValueText(t);
    }
    benchmark::DoNotOptimize(found);
  }
  // One item is one text through both functions, not one call.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}
BENCHMARK(BM_ValueTextsMillion)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MergeFiveThousand(benchmark::State& state) {
  qsb::ResetLibraryState();
  platform::ResetServices();
  qx::ResetProgramState();
  platform::UseScriptedMessages();
  platform::TemporaryFolder folder;
  for (int i = 0; i < 5000; ++i) {
    qsb::Device device("PN" + std::to_string(i));
    device.SetKey(device.PartName());
    device.SetDeviceType("RES");
    device.AliasAdd("ENT", "AL" + std::to_string(i), "A");
    // The last digit leads the file name, so device 1234 is saved as 4_1234.qxd and a listing by
    // name does not follow the part numbers.
    device.Save((folder.Path() / (std::to_string(i % 10) + "_" + std::to_string(i) + ".qxd")).string());
  }
  for (auto _ : state) {
    // Made anew in each pass, because the load works on this list; the 5,000 additions are
    // therefore part of the time. Odd numbers are added by part name and even ones by alias, such
    // as PN7 and AL8. Their keys K7 and K8 differ from the keys in the files, which are the part
    // names.
    qsb::Devices devices;
    for (int i = 0; i < 5000; ++i)
      devices.Add(i % 2 ? "PN" + std::to_string(i) : "AL" + std::to_string(i), "K" + std::to_string(i));
    state.counters["loaded"] = qx::gfLoadDevicesFromFolder(folder.Path().string(), false, devices, nullptr);
  }
}
BENCHMARK(BM_MergeFiveThousand)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PdlThousandElements(benchmark::State& state) {
  qsb::Device device("BIG");
  device.SetDeviceType("RPCK");
  auto circuit = device.CircuitRef("Circuit");
  // Element Ri has its pin 1 tied to the node of device pin i, so R7 hangs on pin 7. Pin 2 is left
  // unconnected.
  for (int i = 1; i <= 1000; ++i) {
    const std::string name = "R" + std::to_string(i);
    circuit->Element(name, "RES", "10000,OHM,5,5", "TST");
    const std::string pin = std::to_string(i);
    device.PinAdd(pin, qsb::qviPinFunction::qvPFAnalog);
    circuit->Node(pin, "EXT")->ConnectDef(name, "1", "ELEMENT");
  }
  for (auto _ : state) {
    // A new writer for each pass, so the text does not grow from one pass to the next.
    platform::MemoryTextWriter out;
    qx::gsWriteDevicePDL(device, out);
    benchmark::DoNotOptimize(out.Text().size());
  }
}
BENCHMARK(BM_PdlThousandElements)->Unit(benchmark::kMillisecond);

}  // namespace
