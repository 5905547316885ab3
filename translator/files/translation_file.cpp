/*
 * Recognises, loads and writes the text file that holds the engine's jobs. Loading collects all
 * lines first, then makes a job for each "Start Job" line and passes it the complete list of
 * lines; after that it settles the start-up job and fills the selector. The results live in the
 * engine state's gJobs, gCurrentJob and gStartUpJob, which writing reads back. Saving clears
 * JobsChanged only after the commit has succeeded.
 */
#include "translator/files/translation_file.h"

#include <cstdio>

#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"
#include "translator/editor/editor_lists.h"
#include "translator/files/text_helpers.h"
#include "translator/jobs/col_jobs.h"
#include "translator/jobs/engine_state.h"

namespace ventrix {

std::string gfTranslationFileHeader() {
  return "Quorvex Systems Inc. Ventrix Data Translation System File, Version 2.4.9";
}

// Both names have to stand in the same record. The limits on records and their length keep the
// test short even for a large file without line ends.
bool gfIsTranslationFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  bool found = false;
  for (int records = 0; records < 11 && !found; ++records) {
    if (std::feof(file)) break;
    std::string record = gfReadFileRecord(file, 128);
    if (record.empty() && std::feof(file)) break;
    std::string_view t = platform::TrimBlanks(record);
    found = (platform::ContainsNoCase(t, "Translator File") ||
             platform::ContainsNoCase(t, "Translation System")) &&
            platform::ContainsNoCase(t, "Quorvex Systems");
  }
  std::fclose(file);
  return found;
}

void gsFillJobCombo() {
  VentrixState& st = State();
  st.jobCombo.clear();
  if (st.gJobs)
    for (const auto& job : *st.gJobs) st.jobCombo.push_back(job->Name);
  // Without a current job the selector shows the start-up job's name, so gStartUpJob has to be
  // settled before this is called.
  st.jobComboText = st.gCurrentJob ? st.gCurrentJob->Name : st.gStartUpJob;
}

// Jobs already added or replaced when a later one fails stay in gJobs; nothing is rolled back.
bool gfLoadTranslationFile(const std::string& path) {
  VentrixState& st = State();
  try {
    if (!st.gJobs) st.gJobs = std::make_shared<colJobs>();
    std::vector<std::string> lines;
    {
      platform::FileTextReader in(path);
      for (std::string line; in.ReadLine(line);) lines.push_back(std::move(line));
    }
    std::string first;
    bool haveFirst = false;
    for (size_t at = 0; at < lines.size(); ++at) {
      std::string_view t = platform::TrimBlanks(lines[at]);
      if (platform::StartsWithNoCase(t, "StartUpJob")) {
        // A start-up job the engine already has wins over the file's. The 10 is the length of
        // "StartUpJob", as the 9 below is that of "Start Job".
        if (st.gStartUpJob.empty()) st.gStartUpJob = std::string(platform::TrimBlanks(t.substr(10)));
        continue;
      }
      if (!platform::StartsWithNoCase(t, "Start Job")) continue;
      std::string name(platform::TrimBlanks(t.substr(9)));
      if (!haveFirst) {
        first = name;
        haveFirst = true;
      }
      // The old job goes before the new one is added under its name. A name that occurs twice in
      // one file therefore ends with its later block.
      if (st.gJobs->JobExists(name)) st.gJobs->DeleteJob(name);
      std::string key;
      auto job = st.gJobs->Add(name, key);
      job->Load(lines, path);
      // Compares names, not positions: if the first job's name comes again, its first object has
      // just been deleted and the current job has to move to the new one.
      if (name == first) st.gCurrentJob = job;
    }
    // A start-up name that matches no loaded job falls back to the file's first job.
    if (!st.gJobs->JobExists(st.gStartUpJob)) st.gStartUpJob = first;
    gsFillJobCombo();
    if (!st.gCurrentJob || !gfListJobs(st.gCurrentJob->Name))
      platform::Raise(platform::err::kObjectNotSet, "Ventrix");
    return true;
  } catch (const std::exception&) {
    platform::MsgBox("Error Loading File " + path + "!", platform::MsgBoxStyle::OK, "Load Error");
    return false;
  }
}

void gsWriteTranslationFile(platform::TextWriter& out) {
  VentrixState& st = State();
  out.WriteLine(gfTranslationFileHeader());
  out.WriteLine("StartUpJob " + st.gStartUpJob);
  if (!st.gJobs) return;
  for (const auto& job : *st.gJobs) job->Save(out);
}

void gsSaveTranslationFile(const std::string& path) {
  try {
    platform::FileTextWriter out(path);
    gsWriteTranslationFile(out);
    out.Commit();
  } catch (...) {
    // Writing clears each job's and step's changed flag as it goes: a file that never reached
    // the disk must leave the jobs counted as unsaved.
    if (State().gJobs) State().gJobs->JobsChanged = true;
    throw;
  }
  if (State().gJobs) State().gJobs->JobsChanged = false;
}

}  // namespace ventrix
