#pragma once
// Big boards made from a real sample: the video GenCAD board's components, signals and routes
// repeated in tiles under names made unique per tile (parts, nets, pad stacks, shapes and layers
// kept), written to a temporary file. The benchmarks of what users wait for on real data import
// it once per process and size (TiledVideoBoard) and time their step against its floor.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/base/probe_types.h"
#include "app/model/dft_pads.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/parts.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/import_context.h"

namespace quorvex::bench {

inline std::string VideoSamplePath() {
  const char* env = std::getenv("QUORVEX_SHARED_DATA");
  const std::string dir = env ? env : "../shared/data";
  return dir + "/gencad/video.cad";
}

namespace tiling {

inline std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

inline std::string Join(const std::vector<std::string>& words) {
  std::string out;
  for (const auto& w : words) {
    if (!out.empty()) out += ' ';
    out += w;
  }
  return out;
}

// `"NAME"` -> `"NAME_copy"`; an unquoted word gets the suffix too.
inline std::string Renamed(const std::string& word, int copy) {
  if (copy == 0) return word;
  const std::string suffix = "_" + std::to_string(copy);
  if (word.size() >= 2 && word.front() == '"' && word.back() == '"')
    return word.substr(0, word.size() - 1) + suffix + "\"";
  return word + suffix;
}

inline std::string Shifted(const std::string& word, double d) {
  return std::to_string(std::strtod(word.c_str(), nullptr) + d);
}

// One line of a repeated section, renamed and moved for copy `copy`; Y words change only when
// the tile is moved in Y.
inline std::string CopyLine(const std::string& line, int copy, double dx, double dy) {
  auto w = SplitWords(line);
  if (w.empty() || copy == 0) return line;
  auto shiftY = [&](size_t k) {
    if (dy != 0) w[k] = Shifted(w[k], dy);
  };
  const std::string& k = w[0];
  if ((k == "COMPONENT" || k == "SIGNAL" || k == "ROUTE") && w.size() >= 2) {
    w[1] = Renamed(w[1], copy);
  } else if (k == "NODE" && w.size() >= 3) {
    w[1] = Renamed(w[1], copy);
  } else if (k == "PLACE" && w.size() >= 3) {
    w[1] = Shifted(w[1], dx);
    shiftY(2);
  } else if (k == "LINE" && w.size() >= 5) {
    w[1] = Shifted(w[1], dx);
    w[3] = Shifted(w[3], dx);
    shiftY(2);
    shiftY(4);
  } else if (k == "ARC" && w.size() >= 7) {
    w[1] = Shifted(w[1], dx);
    w[3] = Shifted(w[3], dx);
    w[5] = Shifted(w[5], dx);
    shiftY(2);
    shiftY(4);
    shiftY(6);
  } else if (k == "VIA" && w.size() >= 4) {
    w[2] = Shifted(w[2], dx);
    shiftY(3);
  } else {
    return line;
  }
  return Join(w);
}

}  // namespace tiling

// The video board's text with its components, signals and routes repeated `copies` times in rows
// of `columns` tiles, 16 inches apart across and 10 inches apart down; empty when the sample is
// missing.
inline std::string TiledVideoText(int copies, int columns) {
  std::ifstream in(VideoSamplePath(), std::ios::binary);
  if (!in) return {};
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  std::string text;
  size_t i = 0;
  while (i < lines.size()) {
    const std::string& line = lines[i];
    text += line + "\r\n";
    ++i;
    if (line != "$COMPONENTS" && line != "$SIGNALS" && line != "$ROUTES") continue;
    const size_t begin = i;
    while (i < lines.size() && lines[i].rfind("$END", 0) != 0) ++i;
    for (int copy = 0; copy < copies; ++copy)
      for (size_t j = begin; j < i; ++j)
        text += tiling::CopyLine(lines[j], copy, 16.0 * (copy % columns), -10.0 * (copy / columns)) + "\r\n";
  }
  return text;
}

// The tiled text in a temporary file, removed (with the import's log) with the object.
class TiledVideoFile {
 public:
  TiledVideoFile(const std::string& stem, int copies, int columns) {
    path_ = (std::filesystem::temp_directory_path() /
             (stem + "_" + std::to_string(::getpid()) + "_" + std::to_string(copies) + ".cad"))
                .string();
    const std::string text = TiledVideoText(copies, columns);
    if (text.empty()) return;
    std::ofstream out(path_, std::ios::binary);
    out << text;
    size_ = out ? static_cast<int64_t>(text.size()) : 0;
  }
  ~TiledVideoFile() {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
    std::filesystem::remove(std::filesystem::path(path_).replace_extension(".log"), ec);
  }
  TiledVideoFile(const TiledVideoFile&) = delete;
  TiledVideoFile& operator=(const TiledVideoFile&) = delete;
  const std::string& Path() const { return path_; }
  int64_t Size() const { return size_; }

 private:
  std::string path_;
  int64_t size_ = 0;
};

// The tiled video board imported as a user imports it, with its probe model object and one test
// point of the current set ("MFK|") on the first outer pad of every net (probe families 1 to 3 in
// turn), and the installed DFT pad rules the default ones.
struct TiledVideoBoard {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board;
  qx::colMyCircuitBoards boards;
  std::shared_ptr<qx::clsMyCircuitBoard> my;
  qx::clsDFTPads rules;
  int32_t nets = 0, parts = 0, pads = 0, probes = 0;

  explicit TiledVideoBoard(int copies) {
    int columns = 1;
    while (columns * columns < copies) ++columns;
    TiledVideoFile file("qx_tiled_video_bench", copies, columns);
    if (file.Size() == 0) return;
    qdr::ResetImportContext();
    {
      qdr::QuorvexDataReader root;
      root.SetProduct(product);
      auto reader = root.CADReaders().Item("gcad");
      if (!reader) return;
      reader->SetFilePath(1, file.Path());
      reader->SetfbvNoProgress(true);
      if (!reader->Run() || product->CircuitBoards().Count() != 1) return;
    }
    board = product->CircuitBoards().Item(1);
    auto set = board->Fixtures()->Add("MFK|", "MFK|");
    std::vector<char> probed;
    for (auto layer : {board->Layers()->pfGetTopTraceLayer(), board->Layers()->pfGetBottomTraceLayer()}) {
      if (!layer) continue;
      const qsb::qviSides side = layer == board->Layers()->pfGetTopTraceLayer() ? qsb::qviSides::qvTop
                                                                                : qsb::qviSides::qvBottom;
      const int32_t count = layer->PadsCount();
      pads += count;
      for (int32_t i = 1; i <= count; ++i) {
        const int32_t net = layer->PadNetID(i);
        if (net < 1) continue;
        if (static_cast<size_t>(net) >= probed.size()) probed.resize(static_cast<size_t>(net) + 1, 0);
        if (probed[static_cast<size_t>(net)]) continue;
        probed[static_cast<size_t>(net)] = 1;
        ++probes;  // before the call: its number and its name's number are the same
        const int32_t tp = set->TPAddWithNet(probes, "TP" + std::to_string(probes), layer->PadX(i),
                                             layer->PadY(i), side, 0.05f, net);
        set->SetTPFamily(tp, static_cast<int16_t>(1 + probes % 3));
      }
    }
    nets = board->Nets()->Count();
    parts = board->Parts()->Count();
    Install();
    my = boards.Add(board->Key());
    my->InitializeCB(board, "MFK|");
    my->GetAllCBValues(false);
  }
  // The process-wide links a benchmark of another board may have moved, and the probe type
  // table filled (else the testability report of a process's first board lists no probe sizes
  // by side).
  void Install() {
    qx::CurrentMyFixture().SetMyCBs(&boards);
    qx::gsSetDFTPads(&rules);
    qx::gsFillProbeTypeTable(qx::ProbeTypeTable());
  }
  bool Ready() const { return my != nullptr; }
};

// About `nets` nets of tiled video boards (588 signals each), imported when the size asked
// changes; one board at a time, as the biggest take gigabytes.
inline TiledVideoBoard& TiledVideoBoardOf(int nets) {
  static int size = 0;
  static std::unique_ptr<TiledVideoBoard> board;
  if (!board || size != nets) {
    board.reset();
    board = std::make_unique<TiledVideoBoard>(std::max(1, (nets + 294) / 588));
    size = nets;
  }
  board->Install();
  return *board;
}

}  // namespace quorvex::bench
