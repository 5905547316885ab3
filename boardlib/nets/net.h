#pragma once
// A net of a board. So far only what the test circuits read of it: name, key and ID.
#include <cstdint>
#include <string>

namespace qsb {

class Net {
 public:
  explicit Net(std::string name = {}, int32_t id = 0) : name_(std::move(name)), key_(name_), id_(id) {}
  const std::string& Name() const { return name_; }
  const std::string& Key() const { return key_; }
  void SetKey(std::string v) { key_ = std::move(v); }
  int32_t ID() const { return id_; }

 private:
  std::string name_;
  std::string key_;
  int32_t id_;
};

}  // namespace qsb
