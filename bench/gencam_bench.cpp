// Reading a GenCAM file of about 10 MB from disk into statements, points and polygon definitions.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "boardlib/core/library_state.h"
#include "boardlib/gencam/gencam_sections.h"
#include "boardlib/gencam/gencam_workspace.h"
#include "platform/core/text_file.h"

namespace {

// Components, pins, routes with paths, polylines and vias, and plane polygons with arcs, up to
// about 10 MB.
std::string MakeGenCamText() {
  std::string t = "$HEADER\r\n  GENCAM: \"GENCAM 1.5\";\r\n  UNITS: THOU;\r\n$ENDHEADER\r\n";
  t += "$PRIMITIVES\r\n  CIRCLEDEF: \"C60\", 60;\r\n  RECTCENTERDEF: \"R60X40\", 60, "
       "40;\r\n$ENDPRIMITIVES\r\n";
  t += "$COMPONENTS\r\n";
  for (int i = 0; t.size() < 2500000; ++i) {
    const std::string n = std::to_string(i);
    t += "  COMPONENT: \"U" + n + "\", \"SOIC8\", TOP, (" + std::to_string(i % 4000) + ".5, " +
         std::to_string(i / 4000) + ".25), 90;\r\n";
    t += "    PIN: \"" + n + ".1\", \"PS_SMD\", (" + std::to_string(i % 977) + ".125, -40.5);\r\n";
  }
  t += "$ENDCOMPONENTS\r\n$ROUTES\r\n";
  for (int i = 0; t.size() < 10000000; ++i) {
    const std::string x = std::to_string(i % 5000), y = std::to_string(i / 5000);
    t += "  ROUTE: \"NET" + std::to_string(i) + "\";\r\n    PATH: \"TOP\", \"LD10\";\r\n";
    t += "    POLYLINE: \"LD10\";\r\n      STARTAT: (" + x + ", " + y + ");\r\n      LINETO: (" + x + ".5, " +
         y + ".75);\r\n      LINETO: (" + x + ".5, 1" + y + ");\r\n      ENDLINE: ;\r\n";
    t += "    VIA: \"PS_VIA\", (" + x + ".5, 1" + y + ");\r\n";
    if (i % 10 == 0) {
      t += "    PLANE: \"GND\", \"FILL\";\r\n    POLYGON: \"LD10\", \"FILL\";\r\n      STARTAT: (" + x +
           ", " + y + ");\r\n      LINETO: (" + x + "0, " + y + ");\r\n      CIRCARCTO: (" + x + "0, " + y +
           "0), (" + x + "0, " + y + "5), CCLKW;\r\n      ENDLINE: ;\r\n    COMPPIN: \"U1\", \"1\";\r\n";
    }
  }
  t += "$ENDROUTES\r\n";
  return t;
}

struct GenCamFile {
  std::string path;
  size_t bytes = 0;
  GenCamFile() {
    path = (std::filesystem::temp_directory_path() / ("quorvex_bench_" + std::to_string(::getpid()) + ".gcm"))
               .string();
    const std::string text = MakeGenCamText();
    bytes = text.size();
    platform::WriteWholeFile(path, text);
  }
  ~GenCamFile() { std::remove(path.c_str()); }
};

void BM_ReadGenCamFile(benchmark::State& state) {
  static GenCamFile file;
  int64_t statements = 0;
  for (auto _ : state) {
    qsb::ResetLibraryState();
    qsb::gsInitGCWorkspace();
    platform::FileTextReader reader(file.path);
    statements = 0;
    qsb::gfReadGCFileSections(reader, [&](const std::string&, std::vector<qsb::GCStatement>& st) {
      statements += static_cast<int64_t>(st.size());
    });
    benchmark::DoNotOptimize(statements);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(file.bytes));
  state.counters["statements"] = static_cast<double>(statements);
  state.counters["points"] = static_cast<double>(qsb::State().gencam.PointCounter());
}
BENCHMARK(BM_ReadGenCamFile)->Unit(benchmark::kMillisecond);

}  // namespace
