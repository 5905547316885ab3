#pragma once
// The answers of clsNet::CountProbeSize (the test points of the board's current set on a net, of
// one family and side) for many nets: the set's test points are counted by net in one pass, made
// again only when a net counts in another set, instead of a walk of the whole set per net.
#include <cstdint>
#include <unordered_map>

namespace qsb {
class Fixture;
}  // namespace qsb

namespace qx {

class clsNet;

class ProbeSizeTally {
 public:
  ProbeSizeTally(int16_t PS, int32_t Side) : ps_(PS), side_(Side) {}
  // The same as net.CountProbeSize(PS, Side).
  int32_t Count(const clsNet& net);

 private:
  int16_t ps_;
  int32_t side_;
  const qsb::Fixture* set_ = nullptr;
  std::unordered_map<int32_t, int32_t> byNet_;
};

}  // namespace qx
