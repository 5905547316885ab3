#pragma once
// The X-ray programmer's character substitution file (".csf"): the program's substitution table
// written as "<NDFCharSubs>" with one "<CharSub>" block of "<Char>" and "<Sub>" per entry, and read
// back (tags found anywhere in a line, in any case; the blanks between the tags kept). Nothing is
// escaped: "<", ">" and "&" stand as they are.
#include <string>
#include <vector>

#include "app/base/rule_tables_state.h"

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qx {

void gsWriteNDFCharSubs(platform::TextWriter& file, const std::string& rootTag, const std::vector<CharSub>& table);
// The table emptied to its entry 0, then the entries read until the root's closing tag.
void gsReadNDFCharSubs(platform::TextReader& file, const std::string& rootTag, std::vector<CharSub>& table);
// The file of the setting "NDFCharSubs" when it holds the root within its first 100 lines; the
// default rows when it gives no entry.
void gsLoadNDFCharSubsFromSetting();
// Writes the program's table whole; the setting then names the file. False with the reason.
bool gfSaveNDFCharSubs(const std::string& path, std::string& message);

}  // namespace qx
