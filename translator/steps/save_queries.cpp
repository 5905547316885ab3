// Queries of the save step over its record arrays: the smallest pin and test point X, pin
// columns, the matches a net-list alignment needs, layers by name, trace layers and the lookup in
// translation pairs, and the binary file writer.
#include <algorithm>

#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "translator/jobs/engine_state.h"
#include "translator/steps/save_step.h"

namespace ventrix {
namespace {

// Both minimum searches pass over an X of 0 or of 10000 and more. NaN fails the first comparison,
// so it is passed over too.
bool Candidate(float x) { return x < 10000 && x != 0; }

}  // namespace

// The result is an index into Nets, not an X. lastN takes one record out of the search, so passing
// the smallest one's index gives the runner-up. Equal X values keep the lower index, and no
// candidate gives 0, where GetMinTPX gives -1.
int32_t clsSaveToDB::GetMinPinX(int16_t side, int32_t lastN) const {
  int32_t found = -1;
  for (int32_t i = 0; i < static_cast<int32_t>(Nets.size()); ++i) {
    const SaveNetRecord& n = Nets[static_cast<size_t>(i)];
    if (i == lastN || n.Side != side || !Candidate(n.X)) continue;
    if (found < 0 || n.X < Nets[static_cast<size_t>(found)].X) found = i;
  }
  return found < 0 ? 0 : found;
}

std::vector<float> clsSaveToDB::GetPinsX() const {
  std::vector<float> x;
  x.reserve(Nets.size());
  for (const SaveNetRecord& n : Nets) x.push_back(n.X);
  return x;
}

std::vector<float> clsSaveToDB::GetTestPointsX() const {
  std::vector<float> x;
  x.reserve(TestPoints.size());
  // Records of other sides put 0 in place of their X, so position i of the result still stands for
  // TestPoints[i].
  for (const SaveTestPointRecord& t : TestPoints) x.push_back(t.Side == 2 || t.Side == 0 ? t.X : 0.0f);
  return x;
}

int32_t clsSaveToDB::GetMinTPX(int16_t side) const {
  int32_t found = -1;
  for (int32_t i = 0; i < static_cast<int32_t>(TestPoints.size()); ++i) {
    const SaveTestPointRecord& t = TestPoints[static_cast<size_t>(i)];
    if (t.Side != side || !Candidate(t.X)) continue;
    if (found < 0 || t.X < TestPoints[static_cast<size_t>(found)].X) found = i;
  }
  return found;
}

int32_t clsSaveToDB::GetMatchsRequired() const {
  const auto top =
      std::count_if(Nets.begin(), Nets.end(), [](const SaveNetRecord& n) { return n.Side == 1; });
  // Integer division drops the remainder: 23 records on side 1 give 23 / 4 - 4 = 1, 19 or fewer
  // give 0, and from 416 on the result stays at 100.
  const int64_t k = static_cast<int64_t>(top) / 4 - 4;
  return k <= 0 ? 0 : static_cast<int32_t>(std::min<int64_t>(k, 100));
}

std::shared_ptr<qsb::Layer> clsSaveToDB::GetLayerFromName(const std::string& name) const {
  const auto& board = State().gCircuitBoard;
  if (!board) return nullptr;
  for (const auto& layer : *board->Layers())
    if (layer->Name() == name) return layer;
  return nullptr;
}

bool clsSaveToDB::FindPinColumn(int32_t pins, float& x, std::vector<float>& ys, int16_t side) const {
  if (pins <= 0) return false;
  for (const SaveNetRecord& start : Nets) {
    if (start.Side != side) continue;
    // Refilled for each start record, so the Y values of a failed try do not carry over. After a
    // false result ys may hold leftovers, while x is unchanged.
    ys.assign(static_cast<size_t>(pins), 0.0f);
    int32_t n = 0;
    for (const SaveNetRecord& other : Nets) {
      // X values are compared exactly, with no tolerance.
      if (other.PartName != start.PartName || other.X != start.X) continue;
      if (n == pins) {
        x = start.X;
        return true;
      }
      ys[static_cast<size_t>(n++)] = other.Y;
    }
  }
  return false;
}

void clsSaveToDB::FillLayersCollectionArrayFromTraces() {
  std::vector<std::pair<std::string, int16_t>> layers;
  for (const SaveTraceRecord& t : Traces) {
    if (t.LayerNumber == 0) continue;
    // The first trace of a layer number supplies its name: (A,2), (C,2), (D,1) give (A,2), (D,1).
    if (std::none_of(layers.begin(), layers.end(), [&](const auto& l) { return l.second == t.LayerNumber; }))
      layers.emplace_back(t.Layer, t.LayerNumber);
  }
  // With no numbered trace the present TraceLayers stays as it was.
  if (!layers.empty()) TraceLayers = std::move(layers);
}

std::string clsSaveToDB::LookupTranslation(const std::string& text,
                                           const std::vector<std::pair<std::string, std::string>>& pairs) {
  // The fallback waits until the whole list is read, so a matching name wins even when it stands
  // after the Else pair. With Top=1,Else=2 the text "top" gives 1 and "Inner" gives 2; without an
  // Else pair the text comes back unchanged.
  const std::string* fallback = nullptr;
  for (const auto& [name, value] : pairs) {
    if (platform::EqualsNoCase(name, text)) return value;
    if (!fallback && platform::StartsWithNoCase(name, "Else")) fallback = &value;
  }
  return fallback ? *fallback : text;
}

// A value runs to the next comma, so "A=1, B=x=y" gives (A,1) and (B,x=y). A last piece without an
// equals sign is dropped.
std::vector<std::pair<std::string, std::string>> clsSaveToDB::ParseTranslationPairs(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> pairs;
  std::string_view rest = text;
  for (size_t equals; (equals = rest.find('=')) != std::string_view::npos;) {
    const std::string_view after = rest.substr(equals + 1);
    const size_t comma = after.find(',');
    pairs.emplace_back(platform::TrimBlanks(rest.substr(0, equals)), platform::TrimBlanks(after.substr(0, comma)));
    rest = comma == std::string_view::npos ? std::string_view() : after.substr(comma + 1);
  }
  return pairs;
}

void clsSaveToDB::SaveBinaryFile(const std::string& path, std::string_view bytes) {
  platform::WriteWholeFile(path, bytes);
}

}  // namespace ventrix
