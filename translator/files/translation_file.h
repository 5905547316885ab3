#pragma once
// The translation file: its header line, the start-up job line and one block per job.
#include <string>

#include "platform/core/text_file.h"

namespace ventrix {

// The engine's header line: maker, product, " File, Version " and the version.
std::string gfTranslationFileHeader();
// True when one of the first 11 records (of at most 128 characters) names the maker and
// "Translator File" or "Translation System".
bool gfIsTranslationFile(const std::string& path);
// Loads every job of the file; a job of a name the engine holds already replaces it. False,
// with a message, when the file cannot be read or holds no job.
bool gfLoadTranslationFile(const std::string& path);
// Writes the header, the start-up job line and every job's block.
void gsWriteTranslationFile(platform::TextWriter& out);
// Writes the whole file through the safe writer: a failure keeps the previous file. Raises the
// failure (platform::Error) to the caller.
void gsSaveTranslationFile(const std::string& path);
// Fills the window's job selector with the job names.
void gsFillJobCombo();

}  // namespace ventrix
