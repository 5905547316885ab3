#pragma once
// One entry of a board's connected-nets collection (clsConnectedNets): a net joined to one other
// net through a single series part, the part, the part's pin on this net and, for a multi-pin
// part, the circuit element; the boundary-scan coverage writes the last two fields.
#include <cstdint>
#include <memory>
#include <string>

namespace qsb {
class CircuitElement;
class Net;
class Part;
}  // namespace qsb

namespace qx {

class clsConnectedNets {
 public:
  const std::string& Key() const { return key_; }
  void SetKey(const std::string& v) { key_ = v; }
  const std::string& Name() const { return name_; }
  void SetName(const std::string& v) { name_ = v; }
  const std::shared_ptr<qsb::Net>& ConnectedTo() const { return connectedTo_; }
  void SetConnectedTo(std::shared_ptr<qsb::Net> v) { connectedTo_ = std::move(v); }
  const std::shared_ptr<qsb::Part>& SeriesPart() const { return seriesPart_; }
  void SetSeriesPart(std::shared_ptr<qsb::Part> v) { seriesPart_ = std::move(v); }
  int32_t Pin() const { return pin_; }
  void SetPin(int32_t v) { pin_ = v; }
  const std::shared_ptr<qsb::CircuitElement>& SeriesCircuitElement() const { return element_; }
  void SetSeriesCircuitElement(std::shared_ptr<qsb::CircuitElement> v) { element_ = std::move(v); }
  bool PartIsSeriesBScan() const { return seriesBScan_; }
  void SetPartIsSeriesBScan(bool v) { seriesBScan_ = v; }
  int32_t PinBoundaryScanType() const { return pinBScanType_; }
  // The scan type of the last boundary-scan pin met on the entry's net.
  void SetPinBoundaryScanType(int32_t v) { pinBScanType_ = v; }
  // Clears the fields the coverage computation fills.
  void ResetScan() {
    seriesBScan_ = false;
    pinBScanType_ = 0;
  }

 private:
  std::string key_, name_;
  std::shared_ptr<qsb::Net> connectedTo_;
  std::shared_ptr<qsb::Part> seriesPart_;
  int32_t pin_ = 0;
  std::shared_ptr<qsb::CircuitElement> element_;
  bool seriesBScan_ = false;
  int32_t pinBScanType_ = 0;
};

}  // namespace qx
