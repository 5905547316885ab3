#pragma once
// Records of a long block of a file written in place into one buffer of the thread, reused from
// block to block (grown only for a record longer than it), which goes to the writer in one piece
// each time it fills: a record costs no string append and no call into the writer. Whatever else
// is written to the same writer waits for Flush(), so that the file keeps its order.
#include <cstddef>
#include <cstdint>
#include <charconv>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/core/single_text_cache.h"
#include "platform/core/text_file.h"

namespace qsb {

class RecordBlock {
 public:
  // A block opened while another one of the thread is open (a writer called back into the
  // file's writing) takes a buffer of its own.
  explicit RecordBlock(platform::TextWriter& file)
      : file_(file), shared_(!InUse()), work_(shared_ ? Storage() : own_) {
    if (shared_) InUse() = true;
    if (work_.size() < kBlock) work_.resize(kBlock);
  }
  ~RecordBlock() {
    if (shared_) InUse() = false;
  }
  RecordBlock(const RecordBlock&) = delete;
  RecordBlock& operator=(const RecordBlock&) = delete;

  // Room for `n` characters at the returned place; Done(end) keeps what was written there.
  char* Room(size_t n) {
    if (used_ + n > work_.size()) {
      Flush();
      if (n > work_.size()) work_.resize(n);
    }
    return work_.data() + used_;
  }
  void Done(const char* end) {
    used_ = static_cast<size_t>(end - work_.data());
    if (used_ >= kBlock) Flush();
  }
  void Flush() {
    if (used_ == 0) return;
    file_.Write(std::string_view(work_.data(), used_));
    used_ = 0;
  }

  static char* Put(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
  }
  // A whole number's text (room for 16 characters).
  static char* PutWhole(char* out, int32_t value) { return std::to_chars(out, out + 16, value).ptr; }
  // gsAppendSngToXMLStr's text (room for 64 characters): "0" for zero, else the general text,
  // taken from the texts of the thread's recent coordinates where it is one of them (a float's
  // text never changes, so the texts serve every block of the thread).
  char* PutSingle(char* out, float value) {
    if (value == 0.0f) {
      *out = '0';
      return out + 1;
    }
    return texts_.Write(out, value);
  }

 private:
  static constexpr size_t kBlock = size_t{1} << 18;
  // One buffer per thread, kept for the process: grown once, never cleared (no zeroing per block).
  static std::vector<char>& Storage() {
    thread_local std::vector<char> storage;
    return storage;
  }
  static bool& InUse() {
    thread_local bool inUse = false;
    return inUse;
  }
  static platform::SingleTextCache& Texts() {
    thread_local platform::SingleTextCache texts;
    return texts;
  }

  platform::TextWriter& file_;
  bool shared_;
  std::vector<char> own_;
  std::vector<char>& work_;
  platform::SingleTextCache& texts_ = Texts();  // taken once: a thread's own data costs a call each time
  size_t used_ = 0;
};

}  // namespace qsb
