// The 3070 readers over a generated board directory of 20,000 parts, 60,000 pins, 20,000 nets and
// 20,000 probes with a wire each: each file alone (MB/s), the whole import through the CAD reader,
// and a panel of four such boards against one.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/cv3070/cv3070_reader.h"

namespace {

// Shared by the three text generators, so the nets N0 to N19999 and parts R0 to R19999 that one
// file names are defined by the others. At 200 to a row this gives 100 rows, and the last part
// sits at 9950, 4950, inside the 10000 by 8000 outline. A larger count must still fit that
// outline.
constexpr int kCv3070Parts = 20000;

// Owns a folder for as long as one benchmark function runs; the input files are written before the
// timed loop and go with the folder.
class Directory {
 public:
  explicit Directory(const std::string& name) {
    // The process id keeps two runs at the same time apart, and the name keeps the benchmarks of
    // one run apart.
    dir_ = std::filesystem::temp_directory_path() / ("qdr_bench_3070_" + std::to_string(::getpid())) / name;
    std::filesystem::create_directories(dir_);
  }
  ~Directory() {
    // The error_code overload is used because an exception leaving a destructor would end the
    // program; a failed removal is ignored.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // Binary mode writes the text byte for byte, so the file length equals text.size(), which the
  // MB/s figures are based on. If the file can't be opened nothing is written, and the path is
  // returned all the same.
  std::string Write(const std::string& file, const std::string& text) const {
    const std::string path = (dir_ / file).string();
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
      std::fwrite(text.data(), 1, text.size(), f);
      std::fclose(f);
    }
    return path;
  }

 private:
  std::filesystem::path dir_;
};

// Board k of `boards` (0 for a single board): its lines inside a board block of the panel.
std::string BoardText(int boards) {
  std::string text =
      "HEADING\n  \"bench\";\nGLOBAL OPTIONS\n  Heavy Probe Force 8.0;\n  Light Probe Force 4.0;\n";
  char line[160];
  if (boards > 1) {
    text += "BOARDS\n";
    for (int b = 1; b <= boards; ++b) text += "  " + std::to_string(b) + " B" + std::to_string(b) + ";\n";
  }
  // The parts list stands ahead of the board blocks and is written once, so a panel of four
  // repeats the connections but not the parts.
  text += "RESISTOR\n";
  for (int i = 0; i < kCv3070Parts; ++i) {
    std::snprintf(line, sizeof line, "  R%d 1K 5 5 F PN \"RC-%d\"\n", i, i % 50);
    text += line;
  }
  // Both 0 and 1 give one pass with no BOARD line; from 2 up there is one named block per board.
  for (int b = 1; b <= (boards > 1 ? boards : 1); ++b) {
    if (boards > 1) text += "BOARD B" + std::to_string(b) + "\n";
    text += "CONNECTIONS\n";
    // Net i takes pins 1 and 2 of part i and pin 3 of the next part, so every pin is used exactly
    // once. N5 joins R5.1, R5.2 and R6.3; the modulo closes the ring, with N19999 taking R0.3.
    for (int i = 0; i < kCv3070Parts; ++i) {
      std::snprintf(line, sizeof line, "  N%d\n    R%d.1\n    R%d.2\n    R%d.3;\n", i, i, i,
                    (i + 1) % kCv3070Parts);
      text += line;
    }
  }
  return text;
}

std::string BoardXYText(int boards) {
  std::string text = "UNITS MILS;\n";
  char line[160];
  if (boards > 1) {
    text += "BOARDS\n";
    // Boards are placed 12000 apart and are 10000 wide, so they never overlap: B1 starts at 0, B2
    // at 12000 and B4 at 36000.
    for (int b = 1; b <= boards; ++b)
      text += "  " + std::to_string(b) + " B" + std::to_string(b) + " " + std::to_string((b - 1) * 12000) +
              " 0 0;\n";
  }
  for (int b = 1; b <= (boards > 1 ? boards : 1); ++b) {
    if (boards > 1) text += "BOARD B" + std::to_string(b) + "\n";
    text += "OUTLINE\n  0, 0\n  10000, 0\n  10000, 8000\n  0, 8000;\nTOOLING\n  125 100, 100;\n";
    for (int i = 0; i < kCv3070Parts; ++i) {
      // Integer division and remainder lay the nets out in rows of 200 at a pitch of 50: N201
      // lands at 50, 50.
      std::snprintf(line, sizeof line, "NODE N%d\nALTERNATES\n  %d, %d TOP;\n", i, i % 200 * 50,
                    i / 200 * 50);
      text += line;
    }
    text += "OTHER\n";
    for (int i = 0; i < kCv3070Parts; ++i)
      for (int pin = 1; pin <= 3; ++pin) {
        // The three pins lie 10, 20 and 30 to the right of the part's grid point, short of the
        // next part at 50. R201.2 comes out at 70, 50. Only pin 1 names a side, so the reader
        // meets lines with and without one.
        std::snprintf(line, sizeof line, "  %d, %d R%d.%d%s;\n", i % 200 * 50 + pin * 10, i / 200 * 50, i,
                      pin, pin == 1 ? " TOP" : "");
        text += line;
      }
    text += "DEVICES\n";
    // Every tenth part gets a device entry with two opposite corners of a 40 by 20 box, 2,000
    // entries per board.
    for (int i = 0; i < kCv3070Parts; i += 10) {
      std::snprintf(line, sizeof line, "  R%d top\n  %d, %d\n  %d, %d;\n", i, i % 200 * 50, i / 200 * 50,
                    i % 200 * 50 + 40, i / 200 * 50 + 20);
      text += line;
    }
    if (boards > 1) text += "END BOARD\n";
  }
  return text;
}

// Unlike the other two texts, this one puts a single board in a BOARD and END BOARD block too, and
// names boards by number instead of B1, B2; only the PANEL lines depend on the count.
std::string FixtureText(int boards) {
  std::string text = "OPTIONS\n  Fixture Size FULL;\n";
  char line[160];
  if (boards > 1) text += "PANEL BENCH\n";
  for (int b = 1; b <= (boards > 1 ? boards : 1); ++b) {
    text += "BOARD " + std::to_string(b) + "\n";
    for (int i = 0; i < kCv3070Parts; ++i) {
      char code[16];
      // Builds the pin code from three parts of i: 1 or 2, then 00 to 23, then 0 to 178. For i =
      // 100 that is 1, 02 and 2, so 1022. The codes repeat after 2 * 24 * 179 = 8,592 nets, so
      // several wires end on the same code.
      std::snprintf(code, sizeof code, "%d%02d%d", i % 2 + 1, i / 2 % 24, i / 48 % 179);
      std::snprintf(line, sizeof line,
                    "NODE N%d\nPROBES\n  P%d %d %d TOP;\nPINS\n  %s;\nWIRES\n  P%d - %s Coax;\n", i, i,
                    i % 200 * 50, i / 200 * 50, code, i, code);
      text += line;
    }
    text += "END BOARD\n";
  }
  if (boards > 1) text += "END PANEL\n";
  return text;
}

// A new product with one empty board for each iteration, so no load meets the parts or nets of the
// one before.
struct Import {
  Import() {
    root = std::make_unique<qdr::QuorvexDataReader>();
    product = std::make_shared<qsb::Product>();
    root->SetProduct(product);
    board = product->CircuitBoards().Add("B");
    // The context is not owned by this object and outlives it, so each new Import overwrites what
    // the last one left there. Two Imports in use at once would share it.
    qdr::DRImportContext& c = qdr::ImportContext();
    c.gCircuitBoard = board;
    c.gsvTesterKey = "KZ3070|";
    // Replaces the whole list, dropping boards from an earlier import; the one entry carries the
    // same name as the board added above.
    c.boards3070.assign(1, qdr::DR3070Board{});
    c.boards3070[0].Name = "B";
    qdr::gsDRInitProbeDrillArray();
  }
  // Puts a new reader in the shared context and returns the result of OpenFile, which the loaders
  // take as their first argument. A second call, as for board and then board_xy, replaces the
  // first reader.
  int16_t Open(const std::string& path) {
    auto& reader = qdr::ImportContext().gFileReader;
    reader = std::make_shared<qdr::cFileReader>();
    reader->SetfbvNoProgress(true);
    return reader->OpenFile(path);
  }
  std::unique_ptr<qdr::QuorvexDataReader> root;
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
};

void BM_3070BoardFile(benchmark::State& state) {
  Directory dir("board");
  const std::string text = BoardText(1);
  const std::string path = dir.Write("board", text);
  for (auto _ : state) {
    state.PauseTiming();
    Import im;
    state.ResumeTiming();
    // The timed part covers opening the file as well as reading it; building the model is outside.
    qdr::cv3070::LoadBoard(im.Open(path), im.board, false);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_3070BoardFile)->Unit(benchmark::kMillisecond);

void BM_3070BoardXYFile(benchmark::State& state) {
  Directory dir("xy");
  const std::string board = dir.Write("board", BoardText(1));
  const std::string text = BoardXYText(1);
  const std::string path = dir.Write("board_xy", text);
  for (auto _ : state) {
    state.PauseTiming();
    Import im;
    // The board_xy text refers to nets and pins that the board text defines, so the board is
    // loaded first, with the clock stopped.
    qdr::cv3070::LoadBoard(im.Open(board), im.board, false);
    state.ResumeTiming();
    qdr::cv3070::LoadBoardXY(im.Open(path), im.board, 1, false);
  }
  // Counts only the board_xy bytes, since the board load is not timed.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_3070BoardXYFile)->Unit(benchmark::kMillisecond);

void BM_3070FixtureFile(benchmark::State& state) {
  Directory dir("fixture");
  const std::string board = dir.Write("board", BoardText(1));
  const std::string text = FixtureText(1);
  const std::string path = dir.Write("fixture", text);
  for (auto _ : state) {
    state.PauseTiming();
    Import im;
    // The probes name the board's nets, so the board comes first here too. The board_xy file is
    // not needed because each probe line has its own coordinates.
    qdr::cv3070::LoadBoard(im.Open(board), im.board, false);
    state.ResumeTiming();
    qdr::cv3070::LoadFixture(im.Open(path), im.board);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_3070FixtureFile)->Unit(benchmark::kMillisecond);

// The whole directory through the CAD reader, compile included: one board (1) or a panel of four.
void BM_3070Import(benchmark::State& state) {
  const int boards = static_cast<int>(state.range(0));
  Directory dir("import" + std::to_string(boards));
  const std::string board = dir.Write("board", BoardText(boards));
  const std::string xy = dir.Write("board_xy", BoardXYText(boards));
  const std::string fixture = dir.Write("fixture", FixtureText(boards));
  for (auto _ : state) {
    state.PauseTiming();
    Import im;
    auto reader = im.root->CADReaders().Item("CV3070");
    // The slot numbers tell the reader which file is which: 1 board, 2 board_xy, 3 fixture.
    reader->SetFilePath(1, board);
    reader->SetFilePath(2, xy);
    reader->SetFilePath(3, fixture);
    state.ResumeTiming();
    benchmark::DoNotOptimize(reader->Run());
  }
}
// One iteration for each size, so the two times can be set side by side.
BENCHMARK(BM_3070Import)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
