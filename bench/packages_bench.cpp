// A product library of 2,000 packages with 60,000 pins: read from a GenCAM PACKAGES section, then
// written and read back as a "Packages" element.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/gencam/gencam_sections.h"
#include "boardlib/gencam/gencam_workspace.h"
#include "boardlib/packages/gc_package_gencam.h"
#include "boardlib/packages/gc_package_xml.h"
#include "boardlib/packages/gc_packages.h"
#include "platform/core/text_file.h"

namespace {

// Times a round trip of a package library: generated section text is split into statements, read
// into a library, written as XML to memory and read back into a second library. The counters come
// from the end of that path, so the package count shows what survived both conversions.
constexpr int kPackages = 2000;
constexpr int kPinsPerPackage = 30;

std::string MakePackagesSection() {
  std::string t;
  for (int p = 0; p < kPackages; ++p) {
    // Opens a new group at every hundredth package, so PKG0 to PKG99 follow LIB0 and the last
    // group is LIB19.
    if (p % 100 == 0) t += "  GROUP: \"LIB" + std::to_string(p / 100) + "\";\r\n";
    t += "  PACKAGE: \"PKG" + std::to_string(p) + "\", \"QFP\", 0.05, 0.004, (0, 0);\r\n";
    // Two rows of fifteen pins: i = 17 is pin 18 at (2.025, 1.5).
    for (int i = 0; i < kPinsPerPackage; ++i)
      t += "    PIN: \"" + std::to_string(i + 1) + "\", GULLWING, EDGE, \"PAD" + std::to_string(p % 7) +
           "\", (" + std::to_string(i % 15) + ".025, " + std::to_string(i / 15) + ".5), 90;\r\n";
    t += "    PINONE: \"1\";\r\n    BODY: \"BODY" + std::to_string(p) + "\", \"TOP\";\r\n";
  }
  return t + "$ENDPACKAGES\r\n";
}

void BM_PackagesSectionAndElement(benchmark::State& state) {
  // Static because the benchmark function may be called several times while the iteration count is
  // being chosen.
  static const std::string section = MakePackagesSection();
  size_t elementBytes = 0;
  int32_t packages = 0;
  for (auto _ : state) {
    qsb::ResetLibraryState();
    qsb::gsInitGCWorkspace();
    platform::MemoryTextReader reader(section);
    qsb::GCInputFile file(reader);
    std::vector<qsb::GCStatement> statements;
    qsb::gfReadGCSection(file, statements, "$ENDPACKAGES");
    qsb::GCPackages library;
    qsb::psReadGCPackagesSection(library, statements);

    platform::MemoryTextWriter out;
    qsb::psWritePackagesXML(library, out, "  ", false);
    elementBytes = out.Text().size();
    platform::MemoryTextReader in(out.Text());
    std::string first;
    // Takes the element's opening line off first, so psReadPackagesXML starts with the line after
    // it.
    in.ReadLine(first);
    qsb::GCPackages back;
    qsb::psReadPackagesXML(back, in);
    packages = back.Count();
    benchmark::DoNotOptimize(packages);
  }
  state.counters["packages"] = packages;
  state.counters["element_MB"] = static_cast<double>(elementBytes) / 1e6;
}
BENCHMARK(BM_PackagesSectionAndElement)->Unit(benchmark::kMillisecond);

}  // namespace
