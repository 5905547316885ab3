#pragma once
// The step keyword table: the leading keyword of a step-list line gives the step code and the key.
#include <string>

namespace ventrix {

// The step code of a step-list line; the key after the keyword goes to `key`. The text from the
// first ":" on is ignored; a line with no keyword gives "NC" with the whole kept text as key.
// `keyword`, when given, receives the keyword as it stands in the line ("" for NC).
std::string gfParseStepLine(const std::string& line, std::string& key, std::string* keyword = nullptr);
// The keyword a step-list line of `code` begins with ("RunSQL" for "RS"); empty for a code the
// table does not hold.
std::string gfStepKeyword(const std::string& code);

}  // namespace ventrix
