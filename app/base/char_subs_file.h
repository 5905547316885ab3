#pragma once
// The character substitution block of the settings and ".csf" files: the root tag, one
// "<CharSub>" block of "<Char>" and "<Sub>" per entry from 1, the end tag. Read back with the tags
// found anywhere in a line and in any case; the blanks between the tags are kept and nothing is
// escaped ("<", ">" and "&" stand as they are).
#include <string>
#include <vector>

#include "app/base/rule_tables_state.h"

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qx {

// The list emptied to its entry 0, then the entries read until the root's end tag (a failing
// read keeps the entries read so far).
void gsReadCharSubs(platform::TextReader& file, const std::string& tag, std::vector<CharSub>& list);
void gsWriteCharSubs(platform::TextWriter& file, const std::string& tag, const std::vector<CharSub>& list);

}  // namespace qx
