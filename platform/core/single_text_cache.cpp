#include "platform/core/single_text_cache.h"

namespace platform {

bool SingleTextCache::Fill(Entry& e, uint32_t bits, float value) {
  char buf[64];
  const char* end = WriteSingle(buf, value);
  const auto size = static_cast<size_t>(end - buf);
  // Every float's text fits ("-1.175494E-38" is among the longest); kept safe all the same.
  if (size == 0 || size > sizeof e.text) {
    e.size = 0;
    return false;
  }
  std::memcpy(e.text, buf, size);
  e.size = static_cast<uint8_t>(size);
  e.bits = bits;
  return true;
}

}  // namespace platform
