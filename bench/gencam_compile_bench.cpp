// Compiling a generated GenCAM file of about 10 MB into a product: a 12-layer board with 1,500
// components, 1,800 nets and 30,000 vias, its library and a panel with two placements.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "platform/core/text_file.h"

namespace {

constexpr int kGenCamCompileLayers = 12, kComponents = 1500, kGenCamCompileNets = 1800, kGenCamCompileVias = 30000;
constexpr size_t kTargetBytes = 10000000;

std::string Num(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4f", v);
  return buffer;
}

std::string MakeBoardText() {
  std::string t =
      "$HEADER\r\n  GENCAM: \"GENCAM 1.5\";\r\n  UNITS: INCH;\r\n  BOARD: \"B1\", \"Bench board\", \"1\";\r\n"
      "  PANEL: \"P1\", \"Bench panel\", \"2\";\r\n$ENDHEADER\r\n";
  t += "$PRIMITIVES\r\n  LINEDESC: \"LD5\", 0.005, ROUND;\r\n  CIRCLEDEF: \"C30\", 0.03;\r\n  CIRCLEDEF: "
       "\"D15\", 0.015;\r\n"
       "  RECTCENTERDEF: \"R60X40\", 0.06, 0.04;\r\n$ENDPRIMITIVES\r\n";
  t += "$LAYERS\r\n  GROUP: \"L\";\r\n  LAYERSINGLE: \"TOP\", TOP, CONDUCTOR;\r\n";
  for (int i = 2; i < kGenCamCompileLayers; ++i)
    t += "  LAYERSINGLE: \"IN" + std::to_string(i) + "\", INNER, CONDUCTOR;\r\n";
  t += "  LAYERSINGLE: \"BOTTOM\", BOTTOM, CONDUCTOR;\r\n  LAYERSET: \"ALL\";\r\n    LAYER: \"L.TOP\";\r\n"
       "    LAYER: \"L.BOTTOM\";\r\n$ENDLAYERS\r\n";
  t += "$PADSTACKS\r\n  HOLE: \"H15\", ELECTRICAL, \"D15\", , , \"L.ALL\";\r\n  PADSTACK: \"VIA30\";\r\n"
       "    PAD: \"L.TOP\", \"C30\", , , , , (0, 0);\r\n    PAD: \"L.BOTTOM\", \"C30\", , , , , (0, 0);\r\n"
       "    HOLEREF: \"H15\", (0, 0);\r\n  PADSTACK: \"SMD\";\r\n    PAD: \"L.TOP\", \"R60X40\", , , , , (0, "
       "0);\r\n"
       "$ENDPADSTACKS\r\n";
  t += "$PATTERNS\r\n  PATTERNDEF: \"SO8\";\r\n";
  for (int p = 1; p <= 8; ++p)
    t += "    PADSTACKREF: \"SMD\", \"" + std::to_string(p) + "\", (" + Num((p - 1) % 4 * 0.05) + ", " +
         Num(p > 4 ? 0.2 : 0) + ");\r\n";
  t += "$ENDPATTERNS\r\n$COMPONENTS\r\n  GROUP: \"G1\";\r\n";
  for (int i = 0; i < kComponents; ++i)
    t += "  COMPONENT: \"U" + std::to_string(i + 1) + "\", \"L.TOP\", (" + Num(0.5 + (i % 40) * 0.3) + ", " +
         Num(0.5 + (i / 40) * 0.4) + "), 0;\r\n    PATTERNREF: \"SO8\", 0, 0;\r\n";
  t += "$ENDCOMPONENTS\r\n$ROUTES\r\n  GROUP: \"G1\";\r\n";
  int via = 0;
  for (int n = 0; n < kGenCamCompileNets; ++n) {
    t += "  ROUTE: \"N" + std::to_string(n + 1) + "\", SIGNAL;\r\n";
    for (int k = 0; k < 4; ++k) {
      const int part = (n * 4 + k) % kComponents;
      t += "    COMPPIN: \"U" + std::to_string(part + 1) + "\", \"" + std::to_string(k + 1) + "\";\r\n";
    }
    const int vias = kGenCamCompileVias / kGenCamCompileNets + (n < kGenCamCompileVias % kGenCamCompileNets ? 1 : 0);
    for (int v = 0; v < vias; ++v, ++via) {
      const double x = 0.3 + (via % 200) * 0.06, y = 0.3 + (via / 200) * 0.1;
      t += "    PATH: \"L.TOP\", \"LD5\";\r\n    POLYLINE: \"LD5\";\r\n      STARTAT: (" + Num(x) + ", " +
           Num(y) + ");\r\n      LINETO: (" + Num(x + 0.03) + ", " + Num(y + 0.03) +
           ");\r\n      ENDLINE: ;\r\n";
      t += "    VIA: \"V" + std::to_string(via + 1) + "\", \"VIA30\", , , (" + Num(x + 0.03) + ", " +
           Num(y + 0.03) + ");\r\n";
    }
  }
  // Further routes of plain traces up to the file size.
  for (int n = 0; t.size() < kTargetBytes; ++n) {
    t += "  ROUTE: \"T" + std::to_string(n + 1) +
         "\", SIGNAL;\r\n    PATH: \"L.BOTTOM\", \"LD5\";\r\n    POLYLINE: \"LD5\";\r\n"
         "      STARTAT: (" +
         Num(n % 97 * 0.1) + ", 0.2);\r\n      LINETO: (" + Num(n % 97 * 0.1) +
         ", 9.5);\r\n"
         "      ENDLINE: ;\r\n";
  }
  t += "$ENDROUTES\r\n";
  t += "$BOARDS\r\n  BOARD: \"B1\";\r\n    OUTLINE: \"EDGE\", \"LD5\";\r\n    RECTCENTER: 13, 16, \"LD5\", , "
       ", (6.5, 8);\r\n"
       "    USING: \"G1\";\r\n$ENDBOARDS\r\n";
  t += "$PANELS\r\n  PANEL: \"P1\";\r\n    PLACEMENT: \"A\", \"B1\", (1, 1);\r\n$ENDPANELS\r\n";
  return t;
}

struct BoardFile {
  std::string path;
  size_t bytes = 0;
  BoardFile() {
    path = (std::filesystem::temp_directory_path() /
            ("quorvex_compile_bench_" + std::to_string(::getpid()) + ".gcm"))
               .string();
    const std::string text = MakeBoardText();
    bytes = text.size();
    platform::WriteWholeFile(path, text);
  }
  ~BoardFile() { std::remove(path.c_str()); }
};

void BM_CompileGenCamBoardFile(benchmark::State& state) {
  static BoardFile file;
  int64_t boards = 0;
  for (auto _ : state) {
    qsb::ResetLibraryState();
    auto system = qsb::System::Create();
    system->FileOptions().SetFormat(qsb::qviFileFormat::qvFFGenCAM);
    auto product = system->Products().Add("Panel");
    product->Load(file.path);
    boards += product->CircuitBoards().Count();
    benchmark::DoNotOptimize(product.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(file.bytes) * state.iterations());
  state.counters["boards"] =
      benchmark::Counter(static_cast<double>(boards), benchmark::Counter::kAvgIterations);
  state.counters["MB"] = static_cast<double>(file.bytes) / 1e6;
}
BENCHMARK(BM_CompileGenCamBoardFile)->Unit(benchmark::kMillisecond);

}  // namespace
