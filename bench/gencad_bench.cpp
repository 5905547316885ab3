// The GenCAD reader over a real board (video-unique-flip.cad of the shared samples) and over a
// generated file of 20,000 components with their shapes, signals, test pins and holes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/whole_import.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/gencad/gencad_reader.h"

namespace {

std::string GenCadSharedSample() {
  const char* env = std::getenv("QUORVEX_SHARED_DATA");
  const std::string dir = env ? env : "../shared/data";
  return dir + "/gencad/video-unique-flip.cad";
}

class GeneratedFile {
 public:
  GeneratedFile() {
    path_ =
        (std::filesystem::temp_directory_path() / ("qdr_gencad_bench_" + std::to_string(::getpid()) + ".cad"))
            .string();
    std::string text = "$HEADER\r\nGENCAD 1.4\r\nUSER \"bench\"\r\nUNITS INCH\r\n$ENDHEADER\r\n$BOARD\r\n";
    text += "LINE 0 0 40 0\r\nLINE 40 0 40 30\r\nLINE 40 30 0 30\r\nLINE 0 30 0 0\r\n$ENDBOARD\r\n";
    text += "$PADS\r\nPAD P1 ROUND 0.03\r\nCIRCLE 0 0 0.03\r\n$ENDPADS\r\n";
    text += "$PADSTACKS\r\nPADSTACK S1 0.03\r\nPAD P1 TOP 0 0\r\nPAD P1 BOTTOM 0 0\r\n$ENDPADSTACKS\r\n";
    text +=
        "$SHAPES\r\nSHAPE R\r\nPIN 1 S1 0 0 TOP 0 0\r\nPIN 2 S1 0.1 0 TOP 0 "
        "0\r\n$ENDSHAPES\r\n$COMPONENTS\r\n";
    for (int i = 0; i < kComponents; ++i) {
      const std::string x = std::to_string(i % 200 * 0.2), y = std::to_string(i / 200 * 0.3);
      text +=
          "COMPONENT R" + std::to_string(i) + "\r\nPLACE " + x + " " + y + "\r\nLAYER TOP\r\nROTATION 90\r\n";
      text += "SHAPE R 0 0\r\nDEVICE RES_10K\r\nATTRIBUTE COMP RESISTANCE 10K\r\n";
    }
    text +=
        "$ENDCOMPONENTS\r\n$DEVICES\r\nDEVICE RES_10K\r\nTYPE RES\r\nVALUE "
        "10K\r\n$ENDDEVICES\r\n$SIGNALS\r\n";
    for (int i = 0; i < kComponents; ++i)
      text += "SIGNAL N" + std::to_string(i) + "\r\nNODE R" + std::to_string(i) + " 1\r\nNODE R" +
              std::to_string((i + 1) % kComponents) + " 2\r\n";
    text += "$ENDSIGNALS\r\n$TESTPINS\r\n";
    for (int i = 0; i < kComponents / 10; ++i)
      text += "TESTPIN TP" + std::to_string(i) + " 1.0 2.0 N" + std::to_string(i) + " 0 0 75 BOTTOM\r\n";
    text += "$ENDTESTPINS\r\n$MECH\r\n";
    for (int i = 0; i < 100; ++i) text += "HOLE " + std::to_string(i * 0.1) + " 0.5 0.125\r\n";
    text += "$ENDMECH\r\n";
    std::FILE* f = std::fopen(path_.c_str(), "wb");
    if (!f) return;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    size_ = static_cast<int64_t>(text.size());
  }
  ~GeneratedFile() {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
  }
  const std::string& Path() const { return path_; }
  int64_t Size() const { return size_; }

 private:
  static constexpr int kComponents = 20000;
  std::string path_;
  int64_t size_ = 0;
};

// One read of the file into a new product and board; false when the file cannot be opened.
bool GenCadReadOnce(const std::string& path) {
  qdr::ResetImportContext();
  qdr::QuorvexDataReader root;
  auto product = std::make_shared<qsb::Product>();
  root.SetProduct(product);
  auto& c = qdr::ImportContext();
  c.gCircuitBoard = product->CircuitBoards().Add("B");
  c.gFileReader = std::make_shared<qdr::cFileReader>();
  c.gFileReader->SetfbvNoProgress(true);
  const int16_t fn = c.gFileReader->OpenFile(path);
  if (fn == 0) return false;
  qdr::gsDRInitErrors();
  const bool ok = qdr::LoadGenCADFile(fn, "bench");
  c.gCircuitBoard.reset();
  c.gFileReader.reset();
  return ok;
}

void RunFile(benchmark::State& state, const std::string& path) {
  quorvex::bench::TimeFilePasses(state, path, GenCadReadOnce);
}

void BM_GenCadRealBoard(benchmark::State& state) { RunFile(state, GenCadSharedSample()); }
BENCHMARK(BM_GenCadRealBoard)->Unit(benchmark::kMillisecond);

void BM_GenCad20000Components(benchmark::State& state) {
  static GeneratedFile file;
  RunFile(state, file.Path());
}
BENCHMARK(BM_GenCad20000Components)->Unit(benchmark::kMillisecond);

}  // namespace
