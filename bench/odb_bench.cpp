// The ODB++ reader: unpacking and import of a real job archive (video-odb.tgz of the shared
// samples, about 5 MB of text) and import of a generated job folder of 20,000 components and
// 500,000 layer features. Bytes are the job's text.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/whole_import.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/odb/odb_reader.h"
#include "platform/archive/archiver.h"
#include "platform/services.h"
#include "platform/ui/messages.h"

namespace {

namespace fs = std::filesystem;

std::string SharedArchive() {
  const char* env = std::getenv("QUORVEX_SHARED_DATA");
  const std::string dir = env ? env : "../shared/data";
  return dir + "/odb/video-odb.tgz";
}

int64_t TextBytes(const fs::path& folder) {
  int64_t total = 0;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) total += static_cast<int64_t>(e.file_size());
  return total;
}

class GeneratedJob {
 public:
  GeneratedJob() : root_(fs::temp_directory_path() / ("qdr_odb_bench_" + std::to_string(::getpid()))) {
    const fs::path step = root_ / "steps" / "pcb";
    fs::create_directories(root_ / "matrix");
    fs::create_directories(step / "eda");
    fs::create_directories(step / "layers" / "top");
    fs::create_directories(step / "layers" / "comp_+_top");
    std::ofstream(root_ / "matrix" / "matrix")
        << "LAYER {\nROW=1\nCONTEXT=BOARD\nTYPE=COMPONENT\nNAME=COMP_+_TOP\n}\n"
           "LAYER {\nROW=2\nCONTEXT=BOARD\nTYPE=SIGNAL\nNAME=TOP\n}\n";
    std::ofstream(step / "profile") << "UNITS=MM\nOB 0 0 I\nOS 500 0\nOS 500 500\nOS 0 500\nOS 0 0\nOE\n";
    {
      std::ofstream eda(step / "eda" / "data");
      eda << "HDR bench\nUNITS=MM\nLYR top\n";
      for (int n = 0; n < kFeatures / kFeaturesPerNet; ++n) {
        eda << "NET N" << n << "\n";
        for (int k = 0; k < kFeaturesPerNet; ++k) eda << "FID C 0 " << n * kFeaturesPerNet + k << "\n";
      }
      eda << "PKG R0603 1.6\nPIN 1 S -0.8 0 0 E S\nRC -1.2 -0.4 0.8 0.8\nPIN 2 S 0.8 0 0 E S\nRC 0.4 -0.4 "
             "0.8 0.8\n";
    }
    {
      std::ofstream features(step / "layers" / "top" / "features");
      features << "UNITS=MM\n$0 r500\n$1 rect800x800\n@0 .smd\n";
      for (int i = 0; i < kFeatures; ++i)
        features << "P " << (i % 1000) * 0.5 << " " << (i / 1000) * 0.5 << " " << i % 2 << " P 0 0 ;0\n";
    }
    {
      std::ofstream comps(step / "layers" / "comp_+_top" / "components");
      comps << "UNITS=MM\n";
      for (int i = 0; i < kComponents; ++i) {
        const double x = (i % 200) * 2.5, y = (i / 200) * 2.5;
        comps << "CMP 0 " << x << " " << y << " 90 N R" << i << " 10K ;0=0\nPRP VALUE '10K'\n"
              << "TOP 0 " << x - 0.8 << " " << y << " 0 N " << (2 * i) % 20000 << " 0 1\n"
              << "TOP 1 " << x + 0.8 << " " << y << " 0 N " << (2 * i + 1) % 20000 << " 0 2\n";
      }
    }
    bytes_ = TextBytes(root_);
  }
  ~GeneratedJob() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  std::string Path() const { return root_.string(); }
  int64_t Bytes() const { return bytes_; }

 private:
  static constexpr int kComponents = 20000;
  static constexpr int kFeatures = 500000;
  static constexpr int kFeaturesPerNet = 25;
  fs::path root_;
  int64_t bytes_ = 0;
};

bool OdbImportOnce(const std::string& path) {
  qdr::ResetImportContext();
  platform::UseScriptedMessages();
  qdr::QuorvexDataReader root;
  auto product = std::make_shared<qsb::Product>();
  root.SetProduct(product);
  qdr::gsDRInitErrors();
  qdr::CADReader reader;
  const bool ok = qdr::LoadODB(path, &reader);
  qdr::ResetImportContext();
  return ok;
}

void BM_ODBUnpackAndImportVideo(benchmark::State& state) {
  const std::string archive = SharedArchive();
  if (!fs::exists(archive)) {
    state.SkipWithError("sample archive not found");
    return;
  }
  int64_t bytes = 0;
  {
    platform::TemporaryFolder folder("quorvex_bench");
    platform::ExtractArchive(archive, folder.Path());
    bytes = TextBytes(folder.Path());
  }
  for (auto _ : state)
    if (!OdbImportOnce(archive)) state.SkipWithError("job not read");
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_ODBUnpackAndImportVideo)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole import a user waits for: unpacking, reading, product compile and board finishing,
// timed from the reader's start to the board ready (setting up the reader and releasing the
// product left out). Wall time: the unpacking waits on the file system as much as it computes.
void BM_ODBRunVideo(benchmark::State& state) {
  const std::string archive = SharedArchive();
  if (!fs::exists(archive)) {
    state.SkipWithError("sample archive not found");
    return;
  }
  platform::UseScriptedMessages();
  for (auto _ : state)
    if (!quorvex::bench::TimeWholeImport(state, "ODB++", archive, {.noProgress = true})) return;
}
BENCHMARK(BM_ODBRunVideo)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of the two above: the same archive unpacked into a temporary folder and removed.
void BM_ODBUnpackVideoFloor(benchmark::State& state) {
  const std::string archive = SharedArchive();
  if (!fs::exists(archive)) {
    state.SkipWithError("sample archive not found");
    return;
  }
  for (auto _ : state) {
    platform::TemporaryFolder folder("quorvex_bench");
    platform::ExtractArchive(archive, folder.Path());
  }
}
BENCHMARK(BM_ODBUnpackVideoFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ODB20000Components500000Features(benchmark::State& state) {
  static GeneratedJob job;
  for (auto _ : state)
    if (!OdbImportOnce(job.Path())) state.SkipWithError("job not read");
  state.SetBytesProcessed(state.iterations() * job.Bytes());
}
BENCHMARK(BM_ODB20000Components500000Features)->Unit(benchmark::kMillisecond);

}  // namespace
