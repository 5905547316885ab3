#pragma once
// The host's store of a control's persisted properties: typed values under string keys. A value
// equal to the default it is written with is not kept; reading a missing key gives the default,
// and so does a value that cannot be read as the type asked for. The control tells the store
// which keys changed since the host last saved.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

using PropertyValue = std::variant<bool, int32_t, float, std::string>;

class PropertyStore {
 public:
  bool ReadBool(const std::string& key, bool defaultValue) const;
  int32_t ReadLong(const std::string& key, int32_t defaultValue) const;
  // A 16-bit value: the default when the stored one is no number or lies outside that range.
  int16_t ReadInteger(const std::string& key, int16_t defaultValue) const;
  float ReadSingle(const std::string& key, float defaultValue) const;
  std::string ReadString(const std::string& key, const std::string& defaultValue) const;
  // A key without a default: nothing when the key is missing or not a text.
  std::optional<std::string> ReadString(const std::string& key) const;

  // Writes a value; equal to the default, the key is removed instead.
  void Write(const std::string& key, const PropertyValue& value,
             const std::optional<PropertyValue>& defaultValue);
  // Puts a value as it stands (a host restoring a form, a test preparing one).
  void Put(const std::string& key, PropertyValue value) { values_[key] = std::move(value); }

  bool Has(const std::string& key) const { return values_.count(key) != 0; }
  size_t Count() const { return values_.size(); }
  std::vector<std::string> Keys() const;
  void Clear() { values_.clear(); }

  // Change notification from the control.
  void PropertyChanged(const std::string& key) { changed_.push_back(key); }
  const std::vector<std::string>& Changed() const { return changed_; }
  void ClearChanged() { changed_.clear(); }

 private:
  const PropertyValue* Find(const std::string& key) const;
  std::map<std::string, PropertyValue> values_;
  std::vector<std::string> changed_;
};

}  // namespace platform
