#pragma once
// The questions an element reader asks of one trimmed line, "does it hold <Tag>?", answered
// without searching the whole line for every tag it asks about. In a line of the dialect's usual
// form every "<" after the first character opens an end tag ("</"): such a line can hold an
// opening tag only at its start, and an end tag only at its start or at one of those "</". A
// line with at most one "</" after its start is looked at in those places alone. Every answer is
// the one the plain search gives: platform::ContainsNoCase for Has, std::string_view::find for
// HasExactly.
#include <cstring>
#include <string_view>

#include "platform/core/text_compare.h"

namespace qsb {

class XmlLineTags {
 public:
  // `line` must outlive the object.
  explicit XmlLineTags(std::string_view line) : line_(line) {
    const char* begin = line.data();
    const char* end = begin + line.size();
    if (begin == end) return;
    for (const char* p = begin + 1;
         (p = static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(end - p)))) != nullptr;) {
      if (p + 1 == end || p[1] != '/') {
        plain_ = false;
        return;
      }
      if (endTagAt_ != 0) moreEndTags_ = true;
      endTagAt_ = static_cast<size_t>(p - begin);
      ++p;
    }
  }

  // As platform::ContainsNoCase(line, tag).
  [[gnu::always_inline]] bool Has(std::string_view tag) const {
    switch (Places(tag)) {
      case kStartOnly: return StartsNoCase(0, tag);
      case kStartOrEndTag: return StartsNoCase(0, tag) || (endTagAt_ != 0 && StartsNoCase(endTagAt_, tag));
      default: return platform::ContainsNoCase(line_, tag);
    }
  }
  // As line.find(tag) != npos (the case as written).
  [[gnu::always_inline]] bool HasExactly(std::string_view tag) const {
    switch (Places(tag)) {
      case kStartOnly: return line_.starts_with(tag);
      case kStartOrEndTag:
        return line_.starts_with(tag) || (endTagAt_ != 0 && line_.substr(endTagAt_).starts_with(tag));
      default: return line_.find(tag) != std::string_view::npos;
    }
  }

 private:
  enum PlacesToLook { kAnywhere, kStartOnly, kStartOrEndTag };
  [[gnu::always_inline]] PlacesToLook Places(std::string_view tag) const {
    if (!plain_ || tag.size() < 2 || tag[0] != '<') return kAnywhere;
    if (tag[1] != '/') return kStartOnly;
    return moreEndTags_ ? kAnywhere : kStartOrEndTag;
  }
  // The second and the last character first: a tag of another name or length is passed by
  // without the whole comparison. A tag written as asked (as the program writes every tag) is
  // then found by one plain comparison of the tag's length; only another case is folded.
  bool StartsNoCase(size_t at, std::string_view tag) const {
    const std::string_view rest = line_.substr(at);
    const size_t last = tag.size() - 1;
    return rest.size() >= tag.size() && platform::AsciiToLower(rest[1]) == platform::AsciiToLower(tag[1]) &&
           platform::AsciiToLower(rest[last]) == platform::AsciiToLower(tag[last]) &&
           (std::memcmp(rest.data(), tag.data(), tag.size()) == 0 || platform::StartsWithNoCase(rest, tag));
  }

  std::string_view line_;
  bool plain_ = true;         // every "<" after the first character is followed by "/"
  size_t endTagAt_ = 0;       // the last such "</", 0 for none
  bool moreEndTags_ = false;  // more than one of them
};

}  // namespace qsb
