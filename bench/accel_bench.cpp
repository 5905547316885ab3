// The ACCEL reader over a generated board: 10,000 placed parts of a four-pad pattern, 40,000 net
// nodes and 200,000 copper lines.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "cadreader/accel/accel_reader.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"

namespace {

constexpr int kParts = 10000;
constexpr int kLines = 200000;

// Writes the board text to a temporary file when constructed and removes it when destroyed; the
// process id in the name keeps parallel runs apart. Size() stays 0 if the file could not be
// opened, which the benchmark tests.
class GeneratedAccelFile {
 public:
  GeneratedAccelFile() {
    path_ =
        (std::filesystem::temp_directory_path() / ("qdr_accel_bench_" + std::to_string(::getpid()) + ".pcb"))
            .string();
    std::string t = "ACCEL_ASCII \"bench.pcb\"\r\n\r\n(asciiHeader\r\n  (fileUnits Mil)\r\n)\r\n\r\n";
    t += "(library \"Lib\"\r\n  (padStyleDef \"P60\"\r\n    (holeDiam 35)\r\n    (StartRange 1)\r\n"
         "    (EndRange 2)\r\n    (padShape (layerNumRef 1) (padShapeType Ellipse) (shapeWidth 60) "
         "(shapeHeight 60) )\r\n  )\r\n";
    t += "  (patternDef \"DIP4\"\r\n    (multiLayer\r\n";
    for (int p = 1; p <= 4; ++p)
      t += "      (pad (padNum " + std::to_string(p) + ") (padStyleRef \"P60\") (pt " +
           std::to_string(p * 100) + " 0) )\r\n";
    t += "    )\r\n  )\r\n)\r\n\r\n(netlist \"N\"\r\n";
    for (int i = 0; i < kParts; ++i)
      t += "  (compInst \"U" + std::to_string(i) +
           "\"\r\n    (compRef \"DEV\")\r\n    (originalName \"DIP4\")\r\n"
           "    (compValue \"10k\")\r\n  )\r\n";
    for (int i = 0; i < kParts; ++i) {
      t += "  (net \"N" + std::to_string(i) + "\"\r\n";
      // Net i joins pin p of part (i + p) mod kParts, so a part's four pins lie on four different
      // nets: N9999 gets U0 pin 1, U1 pin 2, U2 pin 3 and U3 pin 4.
      for (int p = 1; p <= 4; ++p)
        t += "    (node \"U" + std::to_string((i + p) % kParts) + "\" \"" + std::to_string(p) + "\")\r\n";
      t += "  )\r\n";
    }
    t += ")\r\n\r\n(pcbDesign \"D\"\r\n  (layerDef \"Top\"\r\n    (layerNum 1)\r\n    (layerType Signal)\r\n "
         " )\r\n";
    t += "  (multiLayer\r\n";
    // A grid of 100 parts per row: U250 is placed at x = 50 * 500 = 25000, y = 2 * 300 = 600.
    for (int i = 0; i < kParts; ++i)
      t += "    (pattern (patternRef \"DIP4\") (refDesRef \"U" + std::to_string(i) + "\") (pt " +
           std::to_string(i % 100 * 500) + " " + std::to_string(i / 100 * 300) + ") (rotation 90) )\r\n";
    t += "  )\r\n  (layerContents (layerNumRef 1)\r\n";
    for (int i = 0; i < kLines; ++i)
      t += "    (line (pt " + std::to_string(i % 1000) + " " + std::to_string(i / 1000) + ") (pt " +
           std::to_string(i % 1000 + 50) + " " + std::to_string(i / 1000) + ") (width 10) (netNameRef \"N" +
           std::to_string(i % kParts) + "\") )\r\n";
    t += "  )\r\n)\r\n";
    // Binary mode keeps the line ends as written, so they add nothing to the byte count taken from
    // the string.
    std::FILE* f = std::fopen(path_.c_str(), "wb");
    if (!f) return;
    std::fwrite(t.data(), 1, t.size(), f);
    std::fclose(f);
    size_ = static_cast<int64_t>(t.size());
  }
  ~GeneratedAccelFile() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove(path_, ec);
  }
  const std::string& Path() const { return path_; }
  int64_t Size() const { return size_; }

 private:
  std::string path_;
  int64_t size_ = 0;
};

void BM_AccelGeneratedBoard(benchmark::State& state) {
  // Static, because the library may call this function several times to settle the iteration
  // count; the file is built once, outside the timed loop.
  static GeneratedAccelFile file;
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
    auto board = product->CircuitBoards().Add("B");
    // LoadACCELFile receives just a file number, so the board, its parts and nets and the file
    // reader are put in the context before the call.
    c.gCircuitBoard = board;
    c.gParts = board->Parts();
    c.gNets = board->Nets();
    c.gFileReader = std::make_shared<qdr::cFileReader>();
    c.gFileReader->SetfbvNoProgress(true);
    const int16_t fn = c.gFileReader->OpenFile(file.Path());
    qdr::gsDRInitErrors();
    if (!qdr::LoadACCELFile(fn)) state.SkipWithError("file not read");
    // Releases the context's shares so that it does not keep the board alive after its pass; this
    // teardown counts in the measured time.
    c.gCircuitBoard.reset();
    c.gParts.reset();
    c.gNets.reset();
    c.gFileReader.reset();
  }
  state.SetBytesProcessed(state.iterations() * file.Size());
}
BENCHMARK(BM_AccelGeneratedBoard)->Unit(benchmark::kMillisecond);

}  // namespace
