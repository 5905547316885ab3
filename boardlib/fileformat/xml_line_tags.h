#pragma once
// The questions an element reader asks of one trimmed line, "does it hold <Tag>?", answered
// without searching the whole line for every tag it asks about. A line of the dialect's usual
// form, in which every "<" after the first character opens an end tag ("</"), can hold an opening
// tag only at its start, so a tag that starts with "<" (not "</") is looked for there alone.
// Every answer is the one the plain search gives: platform::ContainsNoCase for Has and
// std::string_view::find for HasExactly.
#include <cstring>
#include <string_view>

#include "platform/core/text_compare.h"

namespace qsb {

class XmlLineTags {
 public:
  // `line` must outlive the object.
  explicit XmlLineTags(std::string_view line) : line_(line) {
    const char* p = line.data();
    const char* end = p + line.size();
    if (p == end) return;
    for (++p; (p = static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(end - p)))) != nullptr;) {
      if (++p == end || *p != '/') {
        plain_ = false;
        return;
      }
    }
  }

  // As platform::ContainsNoCase(line, tag).
  bool Has(std::string_view tag) const {
    if (AtStartOnly(tag))
      return line_.size() >= tag.size() && platform::AsciiToLower(line_[1]) == platform::AsciiToLower(tag[1]) &&
             platform::StartsWithNoCase(line_, tag);
    return platform::ContainsNoCase(line_, tag);
  }
  // As line.find(tag) != npos (the case as written).
  bool HasExactly(std::string_view tag) const {
    if (AtStartOnly(tag)) return line_.starts_with(tag);
    return line_.find(tag) != std::string_view::npos;
  }

 private:
  bool AtStartOnly(std::string_view tag) const { return plain_ && tag.size() >= 2 && tag[0] == '<' && tag[1] != '/'; }

  std::string_view line_;
  bool plain_ = true;  // every "<" after the first character is followed by "/"
};

}  // namespace qsb
