// The IPC-D-356A reader over a real netlist (video.d356 of the shared samples) and over a
// generated file of 200,000 records with 20,000 long net names; the Mentor Neutral reader over a
// generated file of 20,000 components; the CheckSum and GenRad reports naming 10,000 test points.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "boardlib/enums/sides_units.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/ipc356/ipc356_reader.h"
#include "cadreader/neutral/neutral_reader.h"
#include "cadreader/probefiles/checksum_wire_run.h"
#include "cadreader/probefiles/genrad_fixture.h"

namespace {

// Times the board importers on real and generated files. Text builders produce the input, a
// temporary file holds it on disk, and one of three runners takes it from there: one calls a
// single loader on a hand-made import context, one drives a reader's whole run, and one loads a
// probe report into a fixture set. The import context is process-wide state, so the runners reset
// it before every import. The getline benchmarks read the same text with no import at all and give
// the lower bound to compare with.
std::string Ipc356SharedSample() {
  const char* env = std::getenv("QUORVEX_SHARED_DATA");
  const std::string dir = env ? env : "../shared/data";
  return dir + "/ipc356/video.d356";
}

// Owns one file on disk for as long as the object lives. The benchmark library may call a
// benchmark function several times while it settles the iteration count, so most users hold the
// object as a function static: the text is then built and written once and the file goes at
// process exit.
class Ipc356TempFile {
 public:
  // The process id keeps two runs of the program apart, but within one process only `name` does.
  // Two live objects with the same name would share a path, and the first to be destroyed would
  // delete the other's file; hence parts.d356 and parts_floor.d356 for the same text.
  Ipc356TempFile(const std::string& name, const std::string& text) {
    path_ =
        (std::filesystem::temp_directory_path() / ("qdr_bench_" + std::to_string(::getpid()) + "_" + name))
            .string();
    // A failed open is not reported here. The path then names no file, and the import runners find
    // that out when they look for its size or existence.
    if (std::FILE* f = std::fopen(path_.c_str(), "wb")) {
      std::fwrite(text.data(), 1, text.size(), f);
      std::fclose(f);
    }
  }
  ~Ipc356TempFile() {
    // The error_code overload does not throw for a failed removal, which matters in a destructor.
    std::error_code ec;
    std::filesystem::remove(path_, ec);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// 20,000 long names, then 200,000 pad records: pins of 2-pin parts on NNAME nets, with vias.
std::string Ipc356Text() {
  std::string text = "P  UNITS CUST 0\n";
  char line[128];
  // Each alias pads its number to five places, so the field keeps its width from NNAME1 to
  // NNAME20000 and the columns after it do not shift.
  for (int i = 1; i <= 20000; ++i) {
    std::snprintf(line, sizeof line, "P  NNAME%-5d VERY_LONG_NET_NAME_%d\n", i, i);
    text += line;
  }
  for (int i = 0; i < 200000; ++i) {
    // Ten records in a row share a net: records 0 to 9 are on net 1, record 10 starts net 2 and
    // record 199,999 is on net 20,000, so each net has exactly one group.
    const int net = i / 10 % 20000 + 1;
    // A grid of 400 by 500 points, 250 units apart. The largest values, 99750 and 124750, still
    // fit the six digits of the coordinate fields.
    const int x = i % 400 * 250, y = i / 400 * 250;
    // The last record of each ten is a via and takes the place of a second pin: records 8 and 9
    // would both belong to U4, but only U4-1 is written.
    if (i % 10 == 9)
      std::snprintf(line, sizeof line,
                    "317NNAME%-5d       VIA         D0150PA00X+%06dY+%06dX0250Y0000R000 S0\n", net, x, y);
    else
      std::snprintf(line, sizeof line,
                    "327NNAME%-5d       U%-5d-%-4d       A01X+%06dY+%06dX0500Y0800R090 S1\n", net, i / 2,
                    i % 2 + 1, x, y);
    text += line;
  }
  return text + "999\n";
}

std::string NeutralText() {
  // Both pad stacks are defined ahead of the pins and vias that name them.
  std::string text =
      "B_UNITS MILS\nBOARD BENCH\nPAD PIN P60 Thru 35\nP_SHAPE P60 1 CIRCLE 60\nP_SHAPE P60 2 CIRCLE 60\n";
  text += "PAD VIA V30 Thru 15\nP_SHAPE V30 1 CIRCLE 30\nP_SHAPE V30 2 CIRCLE 30\n";
  for (int i = 0; i < 20000; ++i) {
    const std::string n = std::to_string(i);
    // Net i joins pin 1 of part i to pin 2 of the next part, and the modulo closes the ring:
    // N19999 holds R19999-1 and R0-2.
    text += "NET N" + n + "\nN_PIN R" + n + "-1\nN_PIN R" + std::to_string((i + 1) % 20000) + "-2\nN_VIA " +
            std::to_string(i % 200 * 100) + " " + std::to_string(i / 200 * 100) + " V30 1 2\n";
  }
  for (int i = 0; i < 20000; ++i) {
    const std::string n = std::to_string(i), x = std::to_string(i % 200 * 200),
                      y = std::to_string(i / 200 * 150);
    text += "COMP R" + n + " RES10K OTHER R0603 " + x + " " + y + " " + (i % 2 ? "1" : "2") + " 90\n";
    text += "C_PIN R" + n + "-1 " + x + " " + y + " 0 0 90 P60 N" + n + "\n";
    // The same ring seen from the part: pin 2 of part i is on net i - 1, written as i + 19999 so
    // that part 0 gives 19999 and not -1. It must agree with the N_PIN lines above.
    text +=
        "C_PIN R" + n + "-2 " + x + " " + y + " 0 0 90 P60 N" + std::to_string((i + 19999) % 20000) + "\n";
    text += "C_PROP (DESCRIPTION,\"RES 10K\")(VALUE,\"10K\")(TOL,\"5%\")\n";
    text += "T_TEST PIN N" + n + " " + x + " " + y + " TOP x TP" + n + "\n";
  }
  return text;
}

// Runs one loader on a fresh product with the context filled by hand. `load` takes the open file's
// number and returns whether it succeeded. The order matters: the reset comes first, since it
// would otherwise wipe the board and file reader set below.
template <typename Load>
bool Ipc356ReadOnce(const std::string& path, Load load) {
  qdr::ResetImportContext();
  qdr::QuorvexDataReader root;
  auto product = std::make_shared<qsb::Product>();
  root.SetProduct(product);
  auto& c = qdr::ImportContext();
  c.gCircuitBoard = product->CircuitBoards().Add("B");
  c.gFileReader = std::make_shared<qdr::cFileReader>();
  c.gFileReader->SetfbvNoProgress(true);
  const int16_t fn = c.gFileReader->OpenFile(path);
  // File number 0 means the file could not be opened.
  if (fn == 0) return false;
  qdr::gsDRInitErrors();
  const bool ok = load(fn);
  // The context outlives this call, so its references to the board and the file reader are dropped
  // here and do not keep them alive until the next reset.
  c.gCircuitBoard.reset();
  c.gFileReader.reset();
  return ok;
}

// The clock is not paused around the set-up in Ipc356ReadOnce, so making and releasing the product
// count in the figure. The file size is read first, both to detect a missing file and to report
// bytes per second.
template <typename Load>
void Ipc356RunFile(benchmark::State& state, const std::string& path, Load load) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    state.SkipWithError("file not found");
    return;
  }
  for (auto _ : state)
    if (!Ipc356ReadOnce(path, load)) state.SkipWithError("file not read");
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}

// The reading pass alone, and the whole import of the same file.
void BM_Ipc356RealBoardReadingPass(benchmark::State& state) {
  Ipc356RunFile(state, Ipc356SharedSample(), qdr::LoadIPC356);
}
BENCHMARK(BM_Ipc356RealBoardReadingPass)->Unit(benchmark::kMillisecond);

void BM_Ipc356200000Records(benchmark::State& state) {
  static Ipc356TempFile file("records.ipc", Ipc356Text());
  Ipc356RunFile(state, file.Path(), qdr::LoadIPC356);
}
BENCHMARK(BM_Ipc356200000Records)->Unit(benchmark::kMillisecond);

void BM_Neutral20000Components(benchmark::State& state) {
  static Ipc356TempFile file("components.neu", NeutralText());
  Ipc356RunFile(state, file.Path(), qdr::LoadMentorNeutral);
}
BENCHMARK(BM_Neutral20000Components)->Unit(benchmark::kMillisecond);

// A board of 20,000 parts of four pins on 10,000 nets, with a via per net: what a user imports.
std::string Ipc356PartsText() {
  std::string text = "P  UNITS CUST 0\n";
  char line[128];
  for (int part = 0; part < 20000; ++part) {
    const int px = part % 200 * 500, py = part / 200 * 500;
    for (int pin = 1; pin <= 4; ++pin) {
      // pin / 2 gives 0, 1, 1, 2 for the four pins, so part 0 is on nets 1, 2, 2, 3 and part 1 on
      // 3, 4, 4, 5: neighbours are chained through their outer pins. The 20,000 parts go round the
      // 10,000 nets four times, which puts eight pins on each net.
      const int net = (part * 2 + pin / 2) % 10000 + 1;
      std::snprintf(line, sizeof line, "327N%-13d   U%-5d-%-4d       A01X+%06dY+%06dX0300Y0400R000 S1\n", net,
                    part, pin, px + pin * 100, py);
      text += line;
    }
  }
  for (int net = 1; net <= 10000; ++net) {
    std::snprintf(line, sizeof line, "317N%-13d   VIA         D0150PA00X+%06dY+%06dX0250Y0000R000 S0\n", net,
                  net % 200 * 500 + 250, net / 200 * 500 + 250);
    text += line;
  }
  return text + "999\n";
}

// The whole import a user waits for: reading, compiling the parts and binding pins to pads.
void Ipc356RunWhole(benchmark::State& state, const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    state.SkipWithError("file not found");
    return;
  }
  for (auto _ : state) {
    // Building the product and configuring the reader stay outside the clock; only Run and the
    // check of its result are timed.
    state.PauseTiming();
    qdr::ResetImportContext();
    qdr::QuorvexDataReader root;
    auto product = std::make_shared<qsb::Product>();
    root.SetProduct(product);
    auto reader = root.CADReaders().Item("ipc356a");
    reader->SetFilePath(1, path);
    reader->SetfbvNoProgress(true);
    state.ResumeTiming();
    // A run that reports success must also leave exactly one board in the product, so an import
    // that produced nothing is not timed as a fast one.
    if (!reader->Run() || product->CircuitBoards().Count() != 1) state.SkipWithError("import failed");
    state.PauseTiming();  // the board's release is no part of the import
    // Left to the end of the block, these would be released after ResumeTiming and count in the
    // figure.
    product.reset();
    root.Clear();
    state.ResumeTiming();
  }
}

void BM_Ipc356Run20000Parts(benchmark::State& state) {
  static Ipc356TempFile file("parts.d356", Ipc356PartsText());
  Ipc356RunWhole(state, file.Path());
}
BENCHMARK(BM_Ipc356Run20000Parts)->Unit(benchmark::kMillisecond);

// Boards of 5,000 and 20,000 parts of four pins at a pitch of 0.05 in (the pads of a part apart,
// unlike the board above, whose pins stand 0.01 in apart), on nets of two parts with a via each:
// the whole import, and its floor, the same file read line by line. The two sizes show whether
// the import grows with the file.
std::string Ipc356PitchText(int parts) {
  std::string text = "P  UNITS CUST 0\n";
  char line[128];
  // Two nets a part lets the numbering below close after a single round, whatever the size. Odd
  // nets join two neighbouring parts, even nets join pins 2 and 3 of one part; with 5,000 parts,
  // pin 4 of the last part wraps to net 1.
  const int nets = parts * 2;
  for (int part = 0; part < parts; ++part) {
    const int px = part % 200 * 2500, py = part / 200 * 1500;
    for (int pin = 1; pin <= 4; ++pin) {
      const int net = (part * 2 + pin / 2) % nets + 1;
      std::snprintf(line, sizeof line, "327N%-13d   U%-5d-%-4d       A01X+%06dY+%06dX0300Y0400R000 S1\n", net,
                    part, pin, px + pin * 500, py);
      text += line;
    }
  }
  for (int net = 1; net <= nets; ++net) {
    // Via rows lie at 700, 1450, 2200 and so on, while pin rows are multiples of 1500, so no via
    // shares its centre with a pin.
    std::snprintf(line, sizeof line, "317N%-13d   VIA         D0150PA00X+%06dY+%06dX0250Y0000R000 S0\n", net,
                  net % 400 * 1250 + 600, net / 400 * 750 + 700);
    text += line;
  }
  return text + "999\n";
}

void BM_Ipc356RunPitchBoard(benchmark::State& state) {
  // Not static, unlike the other files: the text depends on the argument, and a static would keep
  // the first size for both.
  Ipc356TempFile file("pitch_" + std::to_string(state.range(0)) + ".d356",
                      Ipc356PitchText(static_cast<int>(state.range(0))));
  Ipc356RunWhole(state, file.Path());
}
BENCHMARK(BM_Ipc356RunPitchBoard)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_Ipc356RunPitchBoardGetlineFloor(benchmark::State& state) {
  Ipc356TempFile file("pitch_floor_" + std::to_string(state.range(0)) + ".d356",
                      Ipc356PitchText(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    std::ifstream in(file.Path());
    std::string line;
    size_t n = 0;
    while (std::getline(in, line)) n += line.size();
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_Ipc356RunPitchBoardGetlineFloor)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// A copy of the sample: the run writes its log beside the file it reads.
void BM_Ipc356RunRealBoard(benchmark::State& state) {
  std::ifstream in(Ipc356SharedSample(), std::ios::binary);
  // Checked before the static below is initialised, since that happens once and an unreadable
  // sample would leave an empty copy for the rest of the process.
  if (!in) {
    state.SkipWithError("file not found");
    return;
  }
  static Ipc356TempFile file("video.d356", std::string(std::istreambuf_iterator<char>(in), {}));
  Ipc356RunWhole(state, file.Path());
}
BENCHMARK(BM_Ipc356RunRealBoard)->Unit(benchmark::kMillisecond);

// The floor of the real board's import: the sample's lines through std::getline.
void BM_Ipc356RunRealBoardGetlineFloor(benchmark::State& state) {
  std::ifstream probe(Ipc356SharedSample(), std::ios::binary);
  if (!probe) {
    state.SkipWithError("file not found");
    return;
  }
  for (auto _ : state) {
    std::ifstream in(Ipc356SharedSample(), std::ios::binary);
    size_t n = 0;
    for (std::string line; std::getline(in, line);) n += line.size();
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_Ipc356RunRealBoardGetlineFloor)->Unit(benchmark::kMillisecond);

// The floor of the 20,000-part board: the same file read line by line.
void BM_Ipc356Run20000PartsGetlineFloor(benchmark::State& state) {
  static Ipc356TempFile file("parts_floor.d356", Ipc356PartsText());
  for (auto _ : state) {
    std::ifstream in(file.Path());
    std::string line;
    size_t n = 0;
    while (std::getline(in, line)) n += line.size();
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_Ipc356Run20000PartsGetlineFloor)->Unit(benchmark::kMillisecond);

// Shared by the point set and both report texts, so that every probe number in a report has its
// point.
constexpr int kProbes = 10000;

// A report read into a set of 10,000 test points (made anew for every run).
template <typename Load>
void RunReport(benchmark::State& state, const std::string& text, bool withPoints, Load load) {
  Ipc356TempFile file("report.txt", text);
  for (auto _ : state) {
    state.PauseTiming();
    qdr::ResetImportContext();
    auto product = std::make_shared<qsb::Product>();
    auto board = product->CircuitBoards().Add("B");
    auto set = board->Fixtures()->Add("MFK|", "MFK|");
    // The wire run report names points that must already be in the set, numbered from 1; the
    // GenRad report starts from an empty set.
    if (withPoints)
      for (int i = 0; i < kProbes; ++i)
        set->TPAdd(i + 1, "", static_cast<float>(i % 100) * 0.1f, static_cast<float>(i / 100) * 0.1f,
                   qsb::qviSides::qvTop, 0.068f);
    auto& c = qdr::ImportContext();
    c.gFileReader = std::make_shared<qdr::cFileReader>();
    c.gFileReader->SetfbvNoProgress(true);
    const int16_t fn = c.gFileReader->OpenFile(file.Path());
    state.ResumeTiming();
    if (!load(fn, set)) state.SkipWithError("report not read");
  }
}

void BM_CheckSumWireRun10000Probes(benchmark::State& state) {
  std::string text = "Wire Run Report\n";
  // Numbers run downwards while the points were added upwards, so the look-ups do not follow the
  // order of the set.
  for (int i = kProbes; i >= 1; --i)
    text += std::to_string(i) + " P" + std::to_string(i) + " W" + std::to_string(i) + "\n";
  RunReport(state, text, true, [](int16_t fn, const std::shared_ptr<qsb::Fixture>& set) {
    return qdr::LoadCheckSumWireRun(fn, set);
  });
}
BENCHMARK(BM_CheckSumWireRun10000Probes)->Unit(benchmark::kMillisecond);

void BM_GenRad10000Probes(benchmark::State& state) {
  std::string text = "Drill Information\nTarget Centers 100 mil\n";
  for (int i = 0; i < kProbes; ++i)
    text += "X" + std::to_string(i % 100 * 100) + "Y" + std::to_string(i / 100 * 100) + "\n";
  text += "Wiring Information\n";
  // Probe i + 1 stands on drill hole i: for i = 101 both sections give 100, 100 and the probe is
  // P102. The wiring lines run backwards, against the order of the drill lines.
  for (int i = kProbes - 1; i >= 0; --i)
    text += "P" + std::to_string(i + 1) + " " + std::to_string(i % 100 * 100) + " " +
            std::to_string(i / 100 * 100) + " W R\n";
  RunReport(state, text, false, [](int16_t fn, const std::shared_ptr<qsb::Fixture>& set) {
    int32_t added = 0;
    return qdr::LoadGenRadGeneric(fn, set, 1, added);
  });
}
BENCHMARK(BM_GenRad10000Probes)->Unit(benchmark::kMillisecond);

}  // namespace
