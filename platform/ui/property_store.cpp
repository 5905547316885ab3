#include "platform/ui/property_store.h"

#include <cmath>

#include "platform/core/conversions.h"

namespace platform {

namespace {

// A whole text as a number; nothing when the text holds anything else.
std::optional<double> Number(const std::string& text) {
  double v = 0;  // read with "." whatever the locale
  if (!TryParseDouble(text, v)) return std::nullopt;
  return v;
}

std::optional<double> AsNumber(const PropertyValue& v) {
  if (auto b = std::get_if<bool>(&v)) return *b ? -1.0 : 0.0;
  if (auto i = std::get_if<int32_t>(&v)) return *i;
  if (auto f = std::get_if<float>(&v)) return *f;
  return Number(std::get<std::string>(v));
}

}  // namespace

const PropertyValue* PropertyStore::Find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

bool PropertyStore::ReadBool(const std::string& key, bool defaultValue) const {
  const PropertyValue* v = Find(key);
  if (!v) return defaultValue;
  if (auto s = std::get_if<std::string>(v)) {
    if (*s == "True") return true;
    if (*s == "False") return false;
  }
  auto n = AsNumber(*v);
  return n ? *n != 0 : defaultValue;
}

int32_t PropertyStore::ReadLong(const std::string& key, int32_t defaultValue) const {
  const PropertyValue* v = Find(key);
  if (!v) return defaultValue;
  auto n = AsNumber(*v);
  if (!n || *n < -2147483648.0 || *n > 2147483647.0) return defaultValue;
  return static_cast<int32_t>(std::lround(*n));
}

int16_t PropertyStore::ReadInteger(const std::string& key, int16_t defaultValue) const {
  const PropertyValue* v = Find(key);
  if (!v) return defaultValue;
  auto n = AsNumber(*v);
  if (!n || *n < -32768.0 || *n > 32767.0) return defaultValue;
  return static_cast<int16_t>(std::lround(*n));
}

float PropertyStore::ReadSingle(const std::string& key, float defaultValue) const {
  const PropertyValue* v = Find(key);
  if (!v) return defaultValue;
  auto n = AsNumber(*v);
  if (!n || std::fabs(*n) > 3.4e38) return defaultValue;
  return static_cast<float>(*n);
}

std::string PropertyStore::ReadString(const std::string& key, const std::string& defaultValue) const {
  auto s = ReadString(key);
  return s ? *s : defaultValue;
}

std::optional<std::string> PropertyStore::ReadString(const std::string& key) const {
  const PropertyValue* v = Find(key);
  if (!v) return std::nullopt;
  if (auto s = std::get_if<std::string>(v)) return *s;
  return std::nullopt;
}

void PropertyStore::Write(const std::string& key, const PropertyValue& value,
                          const std::optional<PropertyValue>& defaultValue) {
  if (defaultValue && *defaultValue == value) {
    values_.erase(key);
    return;
  }
  values_[key] = value;
}

std::vector<std::string> PropertyStore::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [k, v] : values_) keys.push_back(k);
  return keys;
}

}  // namespace platform
