#pragma once
// The names of the current board's parts and nets (net aliases too), without regard to case, for
// one read: the readers look every component, signal and route up by name, and the collections'
// own look-up walks all items for a name they do not hold, which makes a large file quadratic.
// Built from the collection on first use and kept up to date with what the read adds.
#include <memory>
#include <string>
#include <unordered_map>

namespace qsb {
class Net;
class Nets;
class Part;
class Parts;
}  // namespace qsb

namespace qdr::gencad {

class BoardNames {
 public:
  // Forgets everything (a read starts or ends).
  void Reset();
  // As Parts.LookUp / Nets.LookUp.
  std::shared_ptr<qsb::Part> LookUpPart(qsb::Parts& parts, const std::string& name);
  std::shared_ptr<qsb::Net> LookUpNet(qsb::Nets& nets, const std::string& name);
  // A part or net the read added.
  void AddedPart(qsb::Parts& parts, const std::shared_ptr<qsb::Part>& part);
  void AddedNet(qsb::Nets& nets, const std::shared_ptr<qsb::Net>& net);

 private:
  void IndexParts(qsb::Parts& parts);
  void IndexNets(qsb::Nets& nets);

  qsb::Parts* partsIndexed_ = nullptr;
  qsb::Nets* netsIndexed_ = nullptr;
  std::unordered_map<std::string, std::shared_ptr<qsb::Part>> parts_;
  std::unordered_map<std::string, std::shared_ptr<qsb::Net>> nets_;
};

// The names of the read under way.
BoardNames& ReadNames();

}  // namespace qdr::gencad
