#pragma once
// The answers of clsNet::CountProbeSize (the test points of the board's current set on a net, of
// one family and side) for many nets: the set's test points are counted by net in one pass, made
// again only when a net counts in another set, instead of a walk of the whole set per net.
#include <cstdint>
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace qsb {
class Fixture;
}  // namespace qsb

namespace qx {

class clsNet;
class colNets;
struct NetProbeFacts;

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

// colNets::CountProbeSize of every family 1 .. families - 1 on the top (1), the bottom (2) and any
// side (4), from one pass over the nets and one walk of the set's test points (instead of a walk
// of the whole set per family and side). Other sides count nothing.
class ProbeSizeCounts {
 public:
  ProbeSizeCounts() = default;
  ProbeSizeCounts(const colNets& nets, size_t families);
  // The same from the facts of a pass over the nets.
  ProbeSizeCounts(const std::vector<NetProbeFacts>& nets, size_t families);
  int32_t Count(int16_t family, int32_t side) const;

 private:
  std::vector<int32_t> top_, bottom_, any_;
};

}  // namespace qx
