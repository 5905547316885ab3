// The Integra reader over a generated board (20,000 components, 60,000 pins, 200,000 tracks), the
// part description library reader over a device of 1,000 elements, and one million value texts
// through the shared conversions.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "boardlib/devices/circuit.h"
#include "boardlib/devices/device.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/value_texts.h"
#include "cadreader/integra/integra_reader.h"
#include "cadreader/pdl/pdl_reader.h"

namespace {

constexpr int kIntegraPdlValuesComponents = 20000;
constexpr int kTracks = 200000;
constexpr int kElements = 1000;

std::string B(const std::string& key, const std::string& body) { return key + "\n{\n" + body + "}\n"; }
std::string V(const std::string& key, const std::string& value) { return key + " {" + value + "}\n"; }
std::string N(int i) { return std::to_string(i); }

class IntegraPdlValuesTempFile {
 public:
  IntegraPdlValuesTempFile(const std::string& name, const std::string& text) {
    path_ = (std::filesystem::temp_directory_path() / ("qdr_" + name + "_" + N(::getpid()))).string();
    std::FILE* f = std::fopen(path_.c_str(), "wb");
    if (!f) return;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    size_ = static_cast<int64_t>(text.size());
  }
  ~IntegraPdlValuesTempFile() {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
  }
  const std::string& Path() const { return path_; }
  int64_t Size() const { return size_; }

 private:
  std::string path_;
  int64_t size_ = 0;
};

std::string IntegraText() {
  auto ref = [](const char* key, const char* kind, const std::string& id) { return B(key, V(kind, id)); };
  std::string layers;
  for (int i = 1; i <= 4; ++i)
    layers += B("layer", ref("layer", "track", N(i)) + V("name", "L" + N(i)) + V("layer_order", N(i - 1)));
  std::string t = B("header", V("unit", "mm"));
  t += B("global_data",
         B("layer_parameter", layers) +
             B("pad_parameter",
               B("pad", V("name", "P") + B("place_comp", B("std_pad", V("diameter", "1") + V("typ", "1"))))) +
             B("padstack_list", B("padstack", V("name", "PS") + V("diameter", "0.5") +
                                                  B("pad", V("name", "P") + ref("first_layer", "track", "1") +
                                                               ref("last_layer", "track", "4")))));
  std::string pins;
  for (int p = 1; p <= 3; ++p)
    pins += B("pin", V("pivot", N(p) + ",0") + V("rotation", "0") + V("name", N(p)) + V("padstack", "PS"));
  t += B("shape_definitions",
         B("shape", V("name", "S3") + B("alternative_list", B("alternative", B("elements", pins)))));
  std::string comps;
  for (int i = 0; i < kIntegraPdlValuesComponents; ++i)
    comps +=
        B("component", V("din", "U" + N(i)) +
                           B("shape", V("name", "S3") + V("pivot", N(i % 100 * 5) + "," + N(i / 100 * 5)) +
                                          V("rotation", "90") + V("layer", "1") + V("part_code", "R10K") +
                                          V("class", "R") + V("technology", "\"CHIP 10K 5%\"")));
  t += B("component_list", comps);
  std::string nets;
  for (int i = 0; i < kIntegraPdlValuesComponents; ++i) {
    std::string list;
    for (int p = 1; p <= 3; ++p) list += B("pin", V("din", "U" + N((i + p) % kIntegraPdlValuesComponents)) + V("name", N(p)));
    nets += B("net", V("name", "N" + N(i)) + B("pin_list", list));
  }
  t += B("net_list", nets);
  std::string layout;
  const int perNet = kTracks / kIntegraPdlValuesComponents;
  for (int i = 0; i < kIntegraPdlValuesComponents; ++i) {
    std::string body = V("name", "N" + N(i));
    for (int k = 0; k < perNet; ++k)
      body += B("track", V("start", N(k) + "," + N(i)) + V("end", N(k + 1) + "," + N(i)) + V("width", "0.2") +
                             ref("layer", "track", "1"));
    layout += B("net", body);
  }
  t += B("layout", B("net_list", layout));
  return t;
}

void BM_IntegraGeneratedBoard(benchmark::State& state) {
  static IntegraPdlValuesTempFile file("integra_bench.txf", IntegraText());
  if (file.Size() == 0) {
    state.SkipWithError("file not written");
    return;
  }
  for (auto _ : state) {
    qdr::ResetImportContext();
    qdr::QuorvexDataReader root;
    auto product = std::make_shared<qsb::Product>();
    root.SetProduct(product);
    auto& c = qdr::ImportContext();
    c.gCircuitBoard = product->CircuitBoards().Add("B");
    c.gFileReader = std::make_shared<qdr::cFileReader>();
    c.gFileReader->SetfbvNoProgress(true);
    const int16_t fn = c.gFileReader->OpenFile(file.Path());
    qdr::integra::LoadIntegraFile(fn);
    c.gCircuitBoard.reset();
    c.gFileReader.reset();
  }
  state.SetBytesProcessed(state.iterations() * file.Size());
}
BENCHMARK(BM_IntegraGeneratedBoard)->Unit(benchmark::kMillisecond);

void BM_PDLDeviceOfManyElements(benchmark::State& state) {
  std::string t = "! generated\nexternal pins";
  for (int i = 1; i <= kElements; ++i) t += " " + N(i);
  t += "\n";
  for (int i = 1; i <= kElements; ++i) {
    t += "resistor R" + N(i) + ", 4K7, 5, 5\n";
    t += "internal node n" + N(i) + "\ndevice R" + N(i) + " pin 1\n";
  }
  static IntegraPdlValuesTempFile file("pdl_bench.pdl", t);
  for (auto _ : state) {
    auto device = std::make_shared<qsb::Device>("DEV");
    qdr::pdl::LoadPDLDevice(file.Path(), device);
    benchmark::DoNotOptimize(device);
  }
}
BENCHMARK(BM_PDLDeviceOfManyElements)->Unit(benchmark::kMillisecond);

void BM_ValueTexts(benchmark::State& state) {
  const std::vector<std::string> texts = {"4K7",
                                          "100nF",
                                          "10uH",
                                          "2.2 nH",
                                          "1M5",
                                          "47",
                                          "4.7\xB5"
                                          "F",
                                          "10KOhm",
                                          "22p",
                                          "abc"};
  constexpr int kTexts = 1000000;
  for (auto _ : state) {
    float sum = 0;
    for (int i = 0; i < kTexts; ++i)
      sum += qdr::ConvEngFormatToSng(texts[static_cast<size_t>(i) % texts.size()]);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_ValueTexts)->Unit(benchmark::kMillisecond);

}  // namespace
