#pragma once
// What the engine's procedures do to the lists and panels of its window: the job tree, the step
// panels, the edit and run layouts, the source, log and read-me lists and the view options.
#include <cstdint>
#include <string>

namespace ventrix {

// Clears the job tree and lists the named job (every job with `allJobs`); false when no job
// was listed.
bool gfListJobs(const std::string& name, bool allJobs = false);
// Shows the step of a job tree node for editing (the primary step for the job's own nodes).
void gsShowNodeStep(const std::string& key);
// The run layout.
void gsHideStepOptions();
// Moves the panels whose name holds `name` into the panel rectangle and every other panel
// (but the step rules and titles) out of sight.
void gsShowStepPanel(const std::string& name, float top, float width, float height);
// Fills the source list with the file's records: `limit` of them (0: the whole file, at most
// 32,767). A file already listed is not read again unless a whole file is asked of a preview.
bool gfLoadSourceFileList(const std::string& path, int32_t limit);
bool pfSourceListIsWhole();
bool gfLoadReadMeList(const std::string& path, bool append);
void gsShowSourceListMode(int16_t mode);
void gsSetViewFileOption(int16_t mode);
void gsCheckViewSourceMenu(int16_t mode);
// The current step's file in the source list: a prompt step's own file (nothing for the
// database prompt), else the job's source file; the file already listed is not read again.
void gsPreviewStepSource();
// The View menu's "Source File": the first 500 records read again from a file prompt's own
// file (not the database prompt's), else from the job's source file; a beep when it cannot be
// listed.
void gsViewSourceFile();
void gsSetTranslatorSource(const std::string& path);
void gsSizeViewDatabase();

}  // namespace ventrix
