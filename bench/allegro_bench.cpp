// The Allegro extract readers over the real single-file sample, over a generated single file of
// 20,000 parts, 100,000 pins, 50,000 vias (20,000 on one net) and 300,000 etch segments on 20,000
// nets, and over the five-file set written from it (board, pads, routes and symbol files).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "cadreader/allegro/allegro_reader.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"

namespace {

// Without the environment variable the path is relative, so whether the sample is found depends on
// the working directory.
std::string SharedSample() {
  const char* env = std::getenv("QUORVEX_SHARED_DATA");
  const std::string dir = env ? env : "../shared/data";
  return dir + "/allegro/cds2f_14066-20316FBRD.txt";
}

constexpr int kAllegroParts = 20000, kPinsPerPart = 5, kVias = 50000, kViasOnOneNet = 20000, kNets = 20000,
              kSegmentsPerNet = 15;

// Pins are numbered 1 to 100,000, so each net gets five of them; pin 20,000 wraps to N0.
std::string Net(int pin) { return "N" + std::to_string(pin % kNets); }

// Holds one design in two forms: `fab` is the single file, the other four strings are the separate
// files. An A row names the columns and the S rows below it fill them by position between the !
// marks, so a column added to a heading needs a field in each of its rows.
struct Generated {
  std::string fab, board, pads, routes, symbols;
  Generated() {
    const std::string padTable =
        "A!PAD_NAME!REC_NUMBER!LAYER!FIXFLAG!VIAFLAG!PADSHAPE1!PADWIDTH!PADHGHT!PADXOFF!PADYOFF!PADSHAPENAME!"
        "\n"
        "S!SMD!1!TOP!o!v!RECTANGLE!20!40!0!0!!\nS!SMD!2!~DRILL!o!v!0!0!0!0!0!!\n"
        "S!VIA!1!TOP!o!!CIRCLE!25!25!0!0!!\nS!VIA!2!BOTTOM!o!!CIRCLE!25!25!0!0!!\nS!VIA!3!~DRILL!o!!13!0!0!0!"
        "0!!\n";
    fab =
        "J!gen!date!mils!\nA!REFDES!COMP_CLASS!COMP_PART_NUMBER!SYM_NAME!SYM_MIRROR!SYM_ROTATE!COMP_VALUE!"
        "COMP_TOL!\n";
    // Odd parts are mirrored, and each of the 50 part numbers has one value: part 51 becomes R51
    // with PN1, YES and 2K.
    for (int p = 0; p < kAllegroParts; ++p)
      fab += "S!R" + std::to_string(p) + "!RES!PN" + std::to_string(p % 50) + "!R0603!" +
             (p % 2 ? "YES" : "NO") + "!90.000!" + std::to_string(p % 50 + 1) + "K!5!\n";
    // The tables are gathered in separate strings because one loop fills several of them, while in
    // the file the rows must stand under their own heading.
    std::string pins = "A!NET_NAME!REFDES!PIN_NUMBER!PIN_NAME!\n";
    std::string locs =
        "A!SYM_NAME!SYM_MIRROR!PIN_NAME!PIN_NUMBER!PIN_X!PIN_Y!PAD_STACK_NAME!REFDES!PIN_ROTATION!TEST_POINT!"
        "\n";
    routes =
        "J!gen!date!mils!\nA!NET_NAME!CLASS!REFDES!PIN_NUMBER!PIN_X!PIN_Y!PIN_ROTATION!PAD_STACK_NAME!VIA_X!"
        "VIA_Y!TEST_POINT!\n";
    for (int p = 0; p < kAllegroParts; ++p)
      for (int n = 1; n <= kPinsPerPart; ++n) {
        const int pin = p * kPinsPerPart + n;
        // There are 200 parts per row, with pins 20 apart: part 201, pin 3 lands at x = 1 * 200 +
        // 60 = 260, y = 300, on net N1008.
        const std::string x = std::to_string(p % 200 * 200 + n * 20), y = std::to_string(p / 200 * 300);
        const std::string ref = "R" + std::to_string(p), num = std::to_string(n);
        pins += "S!" + Net(pin) + "!" + ref + "!" + num + "!" + num + "!\n";
        locs += "S!R0603!NO!" + num + "!" + num + "!" + x + "!" + y + "!SMD!" + ref + "!90.000!!\n";
        routes += "S!" + Net(pin) + "!PIN!" + ref + "!" + num + "!" + x + "!" + y + "!90.000!SMD!!!!\n";
      }
    std::string vias = "A!VIA_X!VIA_Y!PAD_STACK_NAME!NET_NAME!TEST_POINT!\n";
    for (int v = 0; v < kVias; ++v) {
      // The first 20,000 vias go on GND, which no pin or trace uses; the other 30,000 go to the N
      // nets, two each on N0 to N9999 and one each on the rest.
      const std::string net = v < kViasOnOneNet ? "GND" : Net(v);
      const std::string x = std::to_string(v % 500 * 40), y = std::to_string(v / 500 * 40);
      vias += "S!" + x + "!" + y + "!VIA!" + net + "!" + (v % 7 ? "" : "TOP") + "!\n";
      // The empty fields fill the part and pin columns, which keeps the pad stack and via position
      // under their headings. Every seventh via, from v = 0, has TOP as its test point.
      routes += "S!" + net + "!VIA CLASS!!!!!!VIA!" + x + "!" + y + "!" + (v % 7 ? "" : "TOP") + "!\n";
    }
    std::string traces =
        "A!CLASS!SUBCLASS!GRAPHIC_DATA_NAME!GRAPHIC_DATA_NUMBER!RECORD_TAG!GRAPHIC_DATA_1!GRAPHIC_DATA_2!"
        "GRAPHIC_DATA_3!GRAPHIC_DATA_4!GRAPHIC_DATA_5!GRAPHIC_DATA_6!GRAPHIC_DATA_7!GRAPHIC_DATA_8!GRAPHIC_"
        "DATA_9!"
        "NET_NAME!\n";
    symbols =
        "J!gen!date!mils!\nA!REFDES!SYM_TYPE!SYM_MIRROR!SYM_ROTATE!COMP_DEVICE_TYPE!COMP_PART_NUMBER!COMP_"
        "VALUE!"
        "COMP_TOL!COMP_PACKAGE!NET_NAME!CLASS!SUBCLASS!RECORD_TAG!GRAPHIC_DATA_NAME!GRAPHIC_DATA_1!"
        "GRAPHIC_DATA_2!GRAPHIC_DATA_3!GRAPHIC_DATA_4!GRAPHIC_DATA_5!GRAPHIC_DATA_6!GRAPHIC_DATA_7!"
        "GRAPHIC_DATA_8!GRAPHIC_DATA_9!GRAPHIC_DATA_10!\n";
    for (int p = 0; p < kAllegroParts; ++p) {
      const std::string ref = "R" + std::to_string(p);
      const int x = p % 200 * 200, y = p / 200 * 300;
      // Corner points of a 100 by 50 rectangle, the last equal to the first, so segment s can run
      // from point s to s + 1 and the fourth closes the outline.
      const int xs[] = {x, x + 100, x + 100, x, x}, ys[] = {y, y, y + 50, y + 50, y};
      for (int s = 0; s < 4; ++s)
        symbols += "S!" + ref + "!PACKAGE!NO!90!RES_0603!PN" + std::to_string(p % 50) + "!" +
                   std::to_string(p % 50 + 1) + "K!5!R0603!!PACKAGE GEOMETRY!PKG_OUTLINE!1 " +
                   std::to_string(s + 1) + "!LINE!" + std::to_string(xs[s]) + "!" + std::to_string(ys[s]) +
                   "!" + std::to_string(xs[s + 1]) + "!" + std::to_string(ys[s + 1]) + "!0!!!!!NOTCONNECT!\n";
    }
    for (int n = 0; n < kNets; ++n)
      for (int s = 0; s < kSegmentsPerNet; ++s) {
        // Segments 0 to 9 lie on TOP and 10 to 14 on BOTTOM; 4, 9 and 14 are 8 wide. Each starts
        // where the one before ended: net 3, segment 12 runs from (120, 60) to (130, 60) on
        // BOTTOM, width 5.
        const std::string layer = s < 10 ? "TOP" : "BOTTOM", width = s % 5 == 4 ? "8" : "5";
        const std::string x1 = std::to_string(s * 10), y = std::to_string(n * 20),
                          x2 = std::to_string(s * 10 + 10);
        traces += "S!ETCH!" + layer + "!LINE!1!1 " + std::to_string(s + 1) + "!" + x1 + "!" + y + "!" + x2 +
                  "!" + y + "!" + width + "!!!!!N" + std::to_string(n) + "!\n";
        // The same segment goes into the symbol text, so both forms carry equal copper.
        symbols += "S!!!!!!!!!!N" + std::to_string(n) + "!ETCH!" + layer + "!1 " + std::to_string(s + 1) +
                   "!LINE!" + x1 + "!" + y + "!" + x2 + "!" + y + "!" + width + "!!!!!CONNECT!\n";
      }
    // Each piece opens with its own A row, so its rows are not taken for part of the table before
    // it; the parts table is already in `fab`.
    fab += pins + padTable + locs + vias + traces;
    board =
        "J!gen!date!mils!\nA!LAYER_SORT!LAYER_SUBCLASS!LAYER_USE!LAYER_CONDUCTOR!\nS!1!TOP!!YES!\nS!2!BOTTOM!"
        "!YES!\n";
    pads = "J!gen!date!mils!\n" + padTable;
  }
};

const Generated& TheGenerated() {
  // Built on first use and never deleted, so references to it stay valid until the process ends.
  static Generated* generated = new Generated;
  return *generated;
}

// Keeps a file on disk for as long as the object lives. `name` must differ among objects alive at
// once, as the rest of the path is the same within a process.
class TempFile {
 public:
  TempFile(const std::string& name, const std::string& text) {
    path_ =
        (std::filesystem::temp_directory_path() / ("qdr_allegro_bench_" + std::to_string(::getpid()) + name))
            .string();
    if (std::FILE* f = std::fopen(path_.c_str(), "wb")) {
      std::fwrite(text.data(), 1, text.size(), f);
      std::fclose(f);
    }
  }
  ~TempFile() {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Reads the files into a new product and board, each with its reader.
bool ReadOnce(const std::vector<std::pair<std::string, std::function<bool(int16_t)>>>& files) {
  // Both states outlive a pass, so what the last pass left must go before a new product is filled.
  qdr::ResetImportContext();
  qsb::ResetLibraryState();
  qdr::QuorvexDataReader root;
  auto product = std::make_shared<qsb::Product>();
  root.SetProduct(product);
  auto& c = qdr::ImportContext();
  c.gCircuitBoard = product->CircuitBoards().Add("B");
  c.gFileReader = std::make_shared<qdr::cFileReader>();
  c.gFileReader->SetfbvNoProgress(true);
  qdr::gsDRInitErrors();
  bool ok = true;
  // The files go through one file reader into the same board, in the order listed.
  for (const auto& [path, reader] : files) {
    const int16_t fn = c.gFileReader->OpenFile(path);
    if (fn == 0) return false;
    reader(fn);
  }
  c.gCircuitBoard.reset();
  c.gFileReader.reset();
  return ok;
}

// Returns -1 when the size cannot be read, so a missing file differs from an empty one.
int64_t Size(const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  return ec ? -1 : static_cast<int64_t>(size);
}

void BM_AllegroSingleFileSample(benchmark::State& state) {
  const std::string path = SharedSample();
  if (Size(path) < 0) {
    state.SkipWithError("sample file not found");
    return;
  }
  for (auto _ : state)
    if (!ReadOnce({{path, [](int16_t fn) { return qdr::LoadFabmasterFile(fn); }}}))
      state.SkipWithError("not read");
  state.SetBytesProcessed(state.iterations() * Size(path));
}
BENCHMARK(BM_AllegroSingleFileSample)->Unit(benchmark::kMillisecond);

void BM_AllegroSingleFileGenerated(benchmark::State& state) {
  // Static, so repeated calls of this function by the library share one file, and the text is
  // built and written before the timed loop.
  static TempFile file(".fab", TheGenerated().fab);
  for (auto _ : state)
    if (!ReadOnce({{file.Path(), [](int16_t fn) { return qdr::LoadFabmasterFile(fn); }}}))
      state.SkipWithError("not read");
  state.SetBytesProcessed(state.iterations() * Size(file.Path()));
}
BENCHMARK(BM_AllegroSingleFileGenerated)->Unit(benchmark::kMillisecond);

void BM_AllegroFiveFileSetGenerated(benchmark::State& state) {
  const Generated& g = TheGenerated();
  static TempFile board("b.txt", g.board), pads("p.txt", g.pads), routes("r.txt", g.routes),
      symbols("s.txt", g.symbols);
  for (auto _ : state)
    if (!ReadOnce({{board.Path(), [](int16_t fn) { return qdr::LoadAllegroBoardFile(fn); }},
                   {pads.Path(), [](int16_t fn) { return qdr::LoadAllegroPadsFile(fn); }},
                   {routes.Path(), [](int16_t fn) { return qdr::LoadAllegroRoutesFile(fn); }},
                   {symbols.Path(), [](int16_t fn) { return qdr::LoadAllegroShapesFile(fn); }}}))
      state.SkipWithError("not read");
  // The four sizes are summed because one iteration reads the whole set.
  state.SetBytesProcessed(state.iterations() * (Size(board.Path()) + Size(pads.Path()) + Size(routes.Path()) +
                                                Size(symbols.Path())));
}
BENCHMARK(BM_AllegroFiveFileSetGenerated)->Unit(benchmark::kMillisecond);

}  // namespace
