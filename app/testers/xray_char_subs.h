#pragma once
// The X-ray programmer's character substitution file (".csf"): the program's substitution table
// under the root "<NDFCharSubs>", read and written by gsReadCharSubs / gsWriteCharSubs.
#include <string>
#include <vector>

#include "app/base/char_subs_file.h"
#include "app/base/rule_tables_state.h"

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qx {

// The file of the setting "NDFCharSubs" when it holds the root within its first 100 lines; the
// default rows when it gives no entry.
void gsLoadNDFCharSubsFromSetting();
// Writes the program's table whole; the setting then names the file. False with the reason.
bool gfSaveNDFCharSubs(const std::string& path, std::string& message);

}  // namespace qx
