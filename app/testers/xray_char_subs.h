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
// default rows when it gives no entry or does not open ("Error opening file: " shown).
void gsLoadNDFCharSubsFromSetting();
// Writes the program's table whole; the setting then names the file. False when nothing was
// written: a file that does not open shows "Error opening file: " and the reason (message left
// empty); a failed write keeps the old file and gives the reason in message.
bool gfSaveNDFCharSubs(const std::string& path, std::string& message);

}  // namespace qx
