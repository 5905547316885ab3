// A parallel-part group: its members, combined impedance and listing.
#include "app/testers/parallel_parts.h"

#include <cmath>
#include <vector>

#include "app/base/eng_values.h"
#include "app/base/program_state.h"
#include "app/model/part_types.h"
#include "app/probes/completion.h"
#include "app/testers/net_pair_nodes.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/device.h"
#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// Empty fields are kept so that a field's position keeps its meaning: "100||2" gives "100", "" and
// "2". An empty text gives one empty field.
std::vector<std::string> SplitBar(const std::string& text) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t bar = text.find('|', start);
    fields.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) return fields;
    start = bar + 1;
  }
}

// A combined value that is no longer a finite number is a fault of the values, raised to the
// caller as the run-time error it is: overflow, or an invalid operation (inf - inf, NaN read in).
float CheckedResult(float result) {
  if (std::isnan(result)) platform::Raise(platform::err::kInvalidArgument, "clsParallelParts.Impedance");
  if (std::isinf(result)) platform::Raise(platform::err::kOverflow, "clsParallelParts.Impedance");
  return result;
}

float CheckedSum(float combined, float value) { return CheckedResult(combined + value); }

// Two impedances in parallel; the first one met is taken as it is.
float CombineParallel(float combined, float value) {
  // A combined value of 0 means nothing has been met yet, which works because Impedance passes on
  // no value of 0. Otherwise 100 and 300 give 30000 / 400 = 75.
  if (combined == 0.0f) return CheckedResult(value);
  const float sum = CheckedSum(combined, value);
  if (sum == 0.0f) platform::Raise(platform::err::kDivisionByZero, "clsParallelParts.Impedance");
  return CheckedResult(CheckedResult(combined * value) / sum);
}

void AppendName(std::string& names, const std::string& name) {
  if (!names.empty()) names += "|";
  names += name;
}

}  // namespace

int32_t clsParallelParts::NetID(int32_t index) const {
  return index == 1 || index == 2 ? netIDs_[index - 1] : 0;
}

void clsParallelParts::psSetNetID(int32_t index, int32_t netID) {
  if (index == 1 || index == 2) netIDs_[index - 1] = netID;
}

std::shared_ptr<qsb::Net> clsParallelParts::Net(int32_t index) const {
  const int32_t id = NetID(index);
  if (!board_ || id == 0) return nullptr;
  return board_->Nets()->LookUpID(id);
}

// elementCount is also the slot the next pair goes to, so a pair without a key sits one past the
// counted ones until a keyed pair takes its place. For a new part, a call without a key fills slot
// 0 and leaves the count at 0; a keyed call then reuses slot 0 and makes it 1; the next keyed call
// fills slot 1.
void clsParallelParts::AddPart(int32_t partID, const std::string& pin1, const std::string& pin2,
                               const std::string& elementKey) {
  Entry* entry = nullptr;
  for (auto& e : entries_)
    if (e.partID == partID) entry = &e;
  if (!entry) {
    entries_.push_back(Entry{partID, {}, 0});
    // Taken only after push_back, which may move the entries in memory.
    entry = &entries_.back();
  }
  const auto n = static_cast<size_t>(entry->elementCount);
  if (entry->pairs.size() < n + 1) entry->pairs.resize(n + 1);
  entry->pairs[n].pin1 = pin1;
  entry->pairs[n].pin2 = pin2;
  if (!elementKey.empty()) {
    entry->pairs[n].elementKey = elementKey;
    entry->elementCount = static_cast<int32_t>(n) + 1;
  }
}

int32_t clsParallelParts::PartID(int32_t index) const {
  if (index < 1 || index > PartsCount()) return 0;
  return entries_[static_cast<size_t>(index - 1)].partID;
}

std::shared_ptr<qsb::Part> clsParallelParts::Part(int32_t index) const {
  const int32_t id = PartID(index);
  if (!board_ || index < 1 || index > PartsCount()) return nullptr;
  return board_->Parts()->LookUpID(id);
}

std::string clsParallelParts::Pin(int32_t index, int32_t side) const {
  if (index < 1 || index > PartsCount() || (side != 1 && side != 2))
    platform::Raise(platform::err::kSubscriptOutOfRange, "clsParallelParts.Pin");
  const auto& pairs = entries_[static_cast<size_t>(index - 1)].pairs;
  if (pairs.empty()) platform::Raise(platform::err::kSubscriptOutOfRange, "clsParallelParts.Pin");
  return side == 1 ? pairs[0].pin1 : pairs[0].pin2;
}

bool clsParallelParts::PartInternalElementIsParallel(int32_t partID, const std::string& elementKey) const {
  for (const auto& e : entries_) {
    if (e.partID != partID) continue;
    for (const auto& p : e.pairs)
      if (p.elementKey == elementKey) return true;
    // AddPart keeps one entry per part ID, so no later entry can match.
    return false;
  }
  return false;
}

// Reads the part's impedance between the group's two nets as bar-separated text in the order R, L,
// C. A missing or empty field leaves its value at 0, which Impedance skips: "100||2" sets r to 100
// and c to 2.
void clsParallelParts::PartRLC(qsb::Part* part, float& r, float& l, float& c) const {
  r = l = c = 0.0f;
  if (!part) return;
  const std::string text = part->Impedance(NetID(1), NetID(2));
  if (text.empty()) return;
  const auto fields = SplitBar(text);
  if (fields.size() > 0 && !fields[0].empty()) r = qsb::gfStrToSngOrZero(fields[0]);
  if (fields.size() > 1 && !fields[1].empty()) l = qsb::gfStrToSngOrZero(fields[1]);
  if (fields.size() > 2 && !fields[2].empty()) c = qsb::gfStrToSngOrZero(fields[2]);
}

// The values run R, C, L but the names R, L, C, so arguments are easily swapped. The values are
// reset here and the name strings are not: without largestOnly, names are appended to what the
// caller passes in. Resistors of 100 and 300 with capacitors of 1 and 2 give R = 75 and C = 3.
void clsParallelParts::Impedance(float& R, float& C, float& L, std::string& RNames, std::string& LNames,
                                 std::string& CNames, bool largestOnly) const {
  R = C = L = 0.0f;
  float bigR = 0.0f, bigL = 0.0f, bigC = 0.0f;
  if (!board_) return;
  for (const auto& e : entries_) {
    auto part = board_->Parts()->LookUpID(e.partID);
    if (!part || !part->Visible()) continue;
    float r = 0, l = 0, c = 0;
    PartRLC(part.get(), r, l, c);
    // Serves all three kinds, with `parallel` choosing the rule. A NaN is not equal to 0, so it
    // passes the first test and raises in CheckedResult.
    auto take = [&](float value, float& combined, float& biggest, std::string& names, bool parallel) {
      if (value == 0.0f) return;
      // Of equal values the first keeps the name, and a negative value cannot become the biggest,
      // which starts at 0; it is still combined below.
      if (value > biggest) {
        biggest = value;
        if (largestOnly) names = part->Name();
      }
      combined = parallel ? CombineParallel(combined, value) : CheckedSum(combined, value);
      if (!largestOnly) AppendName(names, part->Name());
    };
    take(r, R, bigR, RNames, true);
    take(l, L, bigL, LNames, true);
    take(c, C, bigC, CNames, false);
  }
}

std::string clsParallelParts::RLC() const {
  float r = 0, c = 0, l = 0;
  std::string rn, ln, cn;
  // Impedance hands back R, C, L while the formatter takes R, L, C, hence the two orders.
  Impedance(r, c, l, rn, ln, cn, false);
  return gfFormatRLCText(r, l, c);
}

bool clsParallelParts::LoImpedance() const {
  float r = 0, c = 0, l = 0;
  std::string rn, ln, cn;
  Impedance(r, c, l, rn, ln, cn, false);
  // An r of 0 is left out because it stands for no resistance reported, not for a short. With a
  // threshold of 5, two resistors of 10 give r = 5 and pass.
  return (r > 0.0f && r <= Program().flags.gMaxShortRes) || l > 0.0f;
}

std::string clsParallelParts::ExpandParallelParts(platform::TreeView* tree, const platform::TreeNode* node,
                                                  bool print, platform::TextWriter* file) const {
  // Computed before the tree or file is touched, so values that cannot be combined raise without
  // leaving a half-written listing.
  const std::string values = RLC();
  const bool treeMode = !print && tree && node;
  if (print && !file) return {};
  if (!print && !treeMode) return {};
  const std::string nodeKey = treeMode ? node->Key() : std::string();
  if (treeMode) {
    if (!node->Children().empty()) gsRemovePlaceholderNode(*tree, node->Children().front());
    // A node that shows the impedance in its own text gets no child for it. Otherwise a repeated
    // expansion finds the child by its key and only renews image and text.
    if (node->Text().find("Impedance:") == std::string::npos) {
      const std::string key = nodeKey + "|IMP";
      if (!tree->Exists(key))
        tree->Add(nodeKey, platform::TreeRelation::Child, {.key = key, .text = "Impedance:"});
      gsSetNodeImage(*tree, *tree->Find(key), "|IMP");
      tree->SetText(key, "Impedance: " + values);
    }
  } else {
    file->WriteLine("  Impedance: " + values);
  }
  if (!board_) return {};
  for (const auto& e : entries_) {
    auto part = board_->Parts()->LookUpID(e.partID);
    if (!part) continue;
    const int32_t color =
        treeMode
            ? Program()
                  .flags.completionColors[static_cast<size_t>(gfGetPartCompletionStatus(node, *part) & 3)]
            : 0;
    auto listWhole = [&] {
      if (treeMode)
        gfAddPartNode(*tree, *part, nodeKey, color, false);
      else
        file->WriteLine("  " + part->Name());
    };
    // A two-pin part is listed whole whatever pairs its entry holds. Other parts are listed by
    // element, so one without a counted element is left out.
    if (part->PinCount() == 2) {
      listWhole();
      continue;
    }
    if (e.elementCount <= 0) continue;
    auto circuit = part->Device() ? part->Device()->Circuit() : nullptr;
    for (int32_t i = 0; i < e.elementCount; ++i) {
      const PinPair& pp = e.pairs[static_cast<size_t>(i)];
      std::shared_ptr<qsb::CircuitElement> element;
      if (circuit) element = circuit->Elements().Item(std::string_view(pp.elementKey));
      // With no circuit, or no such key in it, the whole part is listed in place of the element.
      if (!element) {
        listWhole();
        continue;
      }
      const std::string text = part->Name() + ":" + element->Name() + " (" + pp.pin1 + " - " + pp.pin2 + ")";
      if (!treeMode) {
        file->WriteLine("  " + text);
        continue;
      }
      // Built from the pins and not the element, so elements across the same two pins share one
      // node, the first one added. It also keeps a repeated expansion from adding nodes twice.
      const std::string key = gfBuildPartKey(nodeKey, part->Key()) + "|" +
                              std::to_string(part->LookUpPin(pp.pin1)) + "|" +
                              std::to_string(part->LookUpPin(pp.pin2));
      if (tree->Exists(key)) continue;
      tree->Add(nodeKey, platform::TreeRelation::Child,
                {.key = key, .text = text, .image = "PART|", .tag = "PART|", .color = color});
      gsAddPlaceholderNode(*tree, tree->Find(key), "");
    }
  }
  return {};
}

// The part lists are cleared because Impedance appends to them; `names` is not, so a caller can
// gather several groups in one text. Values come from the group's own board and names from
// `board`, and `names` also takes in parts that are not visible or have no impedance.
void gfDescribeParallelParts(qsb::CircuitBoard& board, const clsParallelParts& group, std::string& rText,
                             std::string& lText, std::string& cText, std::string& names, std::string& rParts,
                             std::string& cParts, std::string& iParts, bool largestOnly) {
  rText.clear();
  lText.clear();
  cText.clear();
  rParts.clear();
  cParts.clear();
  iParts.clear();
  float r = 0, c = 0, l = 0;
  group.Impedance(r, c, l, rParts, iParts, cParts, largestOnly);
  const auto plain = [](float v) { return v == 0.0f ? std::string() : platform::FormatSingle(v); };
  rText = plain(r);
  lText = plain(l);
  cText = plain(c);
  auto parts = board.Parts();
  for (int32_t i = 1; i <= group.PartsCount(); ++i) {
    auto part = parts ? parts->LookUpID(group.PartID(i)) : nullptr;
    if (!part) continue;
    if (!names.empty()) names += ", ";
    names += part->Name();
  }
}

}  // namespace qx
