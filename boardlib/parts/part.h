#pragma once
// A component of a board. So far only what the board's versions and counts read: the name,
// visibility, pin count, device and the per-version installation and device.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace qsb {

class Device;
class Parts;

class Part {
 public:
  explicit Part(std::string name = {}) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  int32_t ID() const { return id_; }
  void psSetID(int32_t id) { id_ = id; }
  Parts* pfOwner() const { return owner_; }
  void psSetOwner(Parts* owner) { owner_ = owner; }
  // Adds a pin of this part to the board pin table and returns its index (0 on failure).
  int32_t pfAddPin(const std::string& pinName, float x, float y, int32_t side, bool polarity, int32_t shapeCode,
                   int32_t padIndex, int32_t pinConnect, bool replaceLast, int32_t padStackNumber);
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }
  int32_t PinCount() const { return pinCount_; }
  void psSetPinCount(int32_t count) { pinCount_ = count; }
  const std::shared_ptr<qsb::Device>& Device() const { return device_; }
  // Marks the device as used (a board file then carries it) and lets it give the part its
  // value, tolerance and type once.
  void SetDevice(std::shared_ptr<qsb::Device> device);
  // Per version name (compared exactly).
  bool NotInstalled(const std::string& version) const;
  void SetNotInstalled(const std::string& version, bool value);
  std::string VersionDevice(const std::string& version) const;
  void SetVersionDevice(const std::string& version, std::string partName);

 private:
  std::string name_;
  int32_t id_ = 0;
  Parts* owner_ = nullptr;
  bool visible_ = true;
  int32_t pinCount_ = 0;
  std::shared_ptr<qsb::Device> device_;
  std::map<std::string, bool> notInstalled_;
  std::map<std::string, std::string> versionDevice_;
};

}  // namespace qsb
