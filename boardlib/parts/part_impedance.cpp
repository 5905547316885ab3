// What the test side asks of a part: whether test points reach it and the resistance,
// inductance and capacitance it puts between two nets.
#include "boardlib/devices/device.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/util/value_conversions.h"
#include "platform/core/text_compare.h"

namespace qsb {

// Finds a part's test site, asks the current fixture whether the part is probed, and works out the
// impedance the part puts between two nets. Impedance walks the pin list, asks pfGetPinPairValues
// about each pair of pins that joins the two nets, and merges the answers as parallel elements.
// The two methods share one convention: -1 marks a value that is not there, so that zero can still
// count as a resistance or capacitance.
TestJet* Part::pfGetTestJetSite(std::string_view testerKey) {
  if (!tests_) return nullptr;
  for (const auto& test : *tests_) {
    const qviPartTestType type = test->TestType();
    if (type != qviPartTestType::qvPTTTestJet && type != qviPartTestType::qvPTTVTep &&
        type != qviPartTestType::qvPTTCoverExtend)
      continue;
    // An empty testerKey takes the first test of these three kinds; otherwise it need only occur
    // somewhere in the test's key, in any case.
    if (testerKey.empty() || platform::ContainsNoCase(test->Key(), testerKey)) return &test->TestJet();
  }
  return nullptr;
}

bool Part::IsProbed(qviSides OnSide) const {
  if (!board_) return false;
  auto fixture = board_->Fixtures()->Current();
  return fixture && fixture->PartIsProbed(*this, OnSide);
}

void Part::pfGetPinPairValues(const std::string& pin1, const std::string& pin2, float& r, float& l,
                              float& c) {
  r = l = c = -1.0f;
  if (pinCount_ == 2) {
    if (device_ && device_->ValueCount() >= 1) {
      if (auto value = device_->MeasuredValue(1)) {
        switch (value->ValueType()) {
          case qviValueType::qvVTFarad: c = value->Value(); return;
          case qviValueType::qvVTOhm: r = value->Value(); return;
          case qviValueType::qvVTHenry: l = value->Value(); return;
          // A measured value of another kind leaves all three at -1 and falls through to the
          // part's own value text.
          default: break;
        }
      }
    }
  } else {
    if (device_) device_->psGetElementValuesBetweenNodes(pin1, pin2, r, l, c);
    return;
  }
  if (value_.empty()) return;
  const std::string type = PartType();
  auto has = [&](std::string_view word) { return platform::ContainsNoCase(type, word); };
  if (has("RPCK") || has("Res"))
    r = gfConvEngValueToSng(value_);
  else if (has("CPCK") || has("Cap"))
    c = gfConvEngValueToSng(value_);
  else if (has("Ind") || has("trans") || has("xfmr"))
    l = gfConvEngValueToSng(value_);
}

std::string Part::Impedance(int32_t Net1ID, int32_t Net2ID) {
  // A list of one entry is either a single pin or the placeholder of a part without pins, so no
  // pair can exist.
  if (Net1ID == 0 || Net2ID == 0 || pinIndexes_.size() == 1 || !owner_) return {};
  float rt = 0.0f, lt = 0.0f, ct = 0.0f;
  bool fr = false, fl = false, fc = false;
  const size_t n = pinIndexes_.size();
  for (size_t i = 0; i < n; ++i) {
    const int32_t net = owner_->pfGetTablePinNetID(pinIndexes_[i]);
    int32_t other = 0;
    if (net == Net1ID)
      other = Net2ID;
    else if (net == Net2ID)
      other = Net1ID;
    else
      continue;
    // Starting after i meets each pair once, whichever net comes first: for nets 5, 7, 5 and a
    // query of 5 and 7, pin 1 pairs with pin 2, and pin 2 with pin 3.
    for (size_t j = i + 1; j < n; ++j) {
      if (owner_->pfGetTablePinNetID(pinIndexes_[j]) != other) continue;
      float r = 0, l = 0, c = 0;
      pfGetPinPairValues(owner_->pfGetTablePinName(pinIndexes_[i]), owner_->pfGetTablePinName(pinIndexes_[j]),
                         r, l, c);
      if (r > 0.0f) {
        rt = gfParallelValue(r, rt);
        fr = true;
      } else if (r == 0.0f) {
        rt = 0.0f;
        fr = true;
      }
      if (c >= 0.0f) {
        ct += c;
        fc = true;
      }
      if (l > 0.0f) {
        lt = gfParallelValue(l, lt);
        fl = true;
      }
    }
  }
  if (!fr && !fl && !fc) return {};
  return gfJoinImpedanceValues(rt, lt, ct);
}

}  // namespace qsb
