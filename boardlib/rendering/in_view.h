#pragma once
// Per-view display settings of a board: so far the default visibility only.
#include <string_view>

namespace qsb {

class InView {
 public:
  // The visibility for the view with that key; the default visibility for every key so far.
  bool Visible(std::string_view /*viewKey*/ = {}) const { return visible_; }
  void psSetInViewVisible(bool value) { visible_ = value; }

 private:
  bool visible_ = true;
};

}  // namespace qsb
