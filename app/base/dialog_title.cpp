#include "app/base/dialog_title.h"

#include "app/base/program_state.h"

namespace qx {

std::string gfDialogTitle(std::string_view title) {
  const std::string_view program = kProgramTitle;
  if (title.empty()) return std::string(program);
  // "Quorvex" alone counts: the program's short name is already there.
  if (title.find(program.substr(0, program.find(' '))) != std::string_view::npos) return std::string(title);
  std::string out(title);
  out += " - ";
  out += program;
  return out;
}

}  // namespace qx
