#include "app/testers/project_track_file.h"

#include <exception>

#include "app/base/file_helpers.h"
#include "app/base/install_folder.h"
#include "app/base/line_xml.h"
#include "app/base/saved_file.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qx {
namespace {

template <size_t N>
void WriteTrackValues(platform::TextWriter& out, const char* tag, const std::array<bool, N>& values) {
  gsXMLWriteTag(out, tag, true, "");
  for (bool v : values) gsXMLWriteElement(out, "Val", platform::BoolText(v), "");
  gsXMLWriteTag(out, tag, false, "");
}

void WriteTrackList(platform::TextWriter& out, const TesterList& list) {
  for (const TesterEntry& t : list) {
    gsXMLWriteTag(out, "Tester", true, "");
    gsXMLWriteElement(out, "TesterName", t.TesterName, "");
    gsXMLWriteElement(out, "Company", t.Company, "");
    gsXMLWriteElement(out, "TesterKey", t.TesterKey, "");
    gsXMLWriteElement(out, "DefaultFixture", t.DefaultFixture, "");
    gsXMLWriteElement(out, "FixtureDir", t.FixtureDir, "");
    gsXMLWriteElement(out, "ProbePermAmp", platform::FormatSingle(t.ProbePermAmp), "");
    gsXMLWriteElement(out, "ProbesPerSignalNets", platform::FormatInt(t.ProbesPerSignalNets), "");
    gsXMLWriteElement(out, "IncludePowerReturn", platform::BoolText(t.IncludePowerReturn), "");
    gsXMLWriteElement(out, "AdditionalProbes", platform::FormatInt(t.AdditionalProbes), "");
    for (const JobEntry& job : t.Jobs) {
      gsXMLWriteTag(out, "Job", true, "");
      gsXMLWriteElement(out, "JobName", job.JobName, "");
      WriteTrackValues(out, "CBDefList", job.CBDefList);
      WriteTrackValues(out, "ProbesList", job.ProbesList);
      WriteTrackValues(out, "TesterList", job.TesterList);
      gsXMLWriteTag(out, "Job", false, "");
    }
    gsXMLWriteTag(out, "Tester", false, "");
  }
}

bool TrackLineHas(const std::string& line, std::string_view mark) {
  return platform::ContainsNoCase(line, mark);
}

// A number of the file: its leading numeric part, "." or "," as the decimal point.
double TrackNumber(std::string text) {
  for (char& c : text)
    if (c == ',') c = '.';
  return platform::LeadingNumber(text);
}

std::string TrimTrackLine(const std::string& raw) {
  size_t b = 0, e = raw.size();
  while (b < e && (raw[b] == ' ' || raw[b] == '\t' || raw[b] == '\r')) ++b;
  while (e > b && (raw[e - 1] == ' ' || raw[e - 1] == '\t' || raw[e - 1] == '\r')) --e;
  return raw.substr(b, e - b);
}

class TrackReader {
 public:
  TrackReader(TesterList& list, platform::TextReader& in) : list_(list), in_(in) {}

  void Run() {
    std::string line;
    while (Next(line)) Line(line);
  }

 private:
  bool Next(std::string& line) {
    std::string raw;
    if (!in_.ReadLine(raw)) return false;
    line = TrimTrackLine(raw);
    return true;
  }

  TesterEntry* Entry() { return i_ < list_.size() ? &list_[i_] : nullptr; }
  JobEntry* Job() {
    TesterEntry* t = Entry();
    return t && j_ < t->Jobs.size() ? &t->Jobs[j_] : nullptr;
  }

  void Line(const std::string& line) {
    static constexpr const char* kTexts[] = {"TesterName", "Company", "TesterKey", "DefaultFixture",
                                             "FixtureDir"};
    if (TrackLineHas(line, "<Tester>")) {
      list_.resize(i_ + 1);
      j_ = 0;
      return;
    }
    if (TrackLineHas(line, "</Tester>")) {
      ++i_;
      return;
    }
    for (const char* name : kTexts) {
      if (!TrackLineHas(line, std::string("<") + name + ">")) continue;
      if (TesterEntry* t = Entry()) TextField(*t, name) = gfXMLGetValue(line, name);
      return;
    }
    if (TrackLineHas(line, "<ProbePermAmp>")) {
      // Beyond the float range the value held stays, as the whole numbers' do beyond theirs.
      TesterEntry* t = Entry();
      if (t) platform::TryNarrowToSingle(TrackNumber(gfXMLGetValue(line, "ProbePermAmp")), t->ProbePermAmp);
      return;
    }
    for (const char* name : {"ProbesPerSignalNets", "AdditionalProbes"}) {
      if (!TrackLineHas(line, std::string("<") + name + ">")) continue;
      TesterEntry* t = Entry();
      const double v = platform::RoundHalfEven(TrackNumber(gfXMLGetValue(line, name)));
      if (t && v >= -2147483648.0 && v <= 2147483647.0)
        (name[0] == 'P' ? t->ProbesPerSignalNets : t->AdditionalProbes) = static_cast<int32_t>(v);
      return;
    }
    if (TrackLineHas(line, "<IncludePowerReturn>")) {
      bool v = false;
      TesterEntry* t = Entry();
      if (t && platform::TryParseBool(gfXMLGetValue(line, "IncludePowerReturn"), v))
        t->IncludePowerReturn = v;
      return;
    }
    if (TrackLineHas(line, "<Job>")) {
      if (TesterEntry* t = Entry()) {
        // A plan whose file lacks a criteria list reads as an old file does: value 6 of the
        // device list on.
        JobEntry fresh;
        fresh.CBDefList[6] = true;
        t->Jobs.resize(j_ + 1, fresh);
      }
      return;
    }
    if (TrackLineHas(line, "<JobName>")) {
      if (JobEntry* job = Job()) job->JobName = gfXMLGetValue(line, "JobName");
      return;
    }
    if (TrackLineHas(line, "</Job>")) {
      ++j_;
      return;
    }
    if (TrackLineHas(line, "<CBDefList>")) {
      JobEntry* job = Job();
      if (job) job->CBDefList[6] = true;
      ReadValues("</CBDefList>", job ? job->CBDefList.data() : nullptr, 7);
    } else if (TrackLineHas(line, "<ProbesList>")) {
      JobEntry* job = Job();
      ReadValues("</ProbesList>", job ? job->ProbesList.data() : nullptr, 5);
    } else if (TrackLineHas(line, "<TesterList>")) {
      JobEntry* job = Job();
      ReadValues("</TesterList>", job ? job->TesterList.data() : nullptr, 4);
    }
  }

  std::string& TextField(TesterEntry& t, std::string_view name) {
    if (name == "TesterName") return t.TesterName;
    if (name == "Company") return t.Company;
    if (name == "TesterKey") return t.TesterKey;
    if (name == "DefaultFixture") return t.DefaultFixture;
    return t.FixtureDir;
  }

  // The "Val" lines up to the closing tag (or the end of the file); values beyond the list's
  // size and values that are no Boolean are skipped.
  void ReadValues(std::string_view closing, bool* values, size_t size) {
    std::string line;
    size_t k = 0;
    while (Next(line) && !TrackLineHas(line, closing)) {
      bool v = false;
      if (values && k < size && platform::TryParseBool(gfXMLGetValue(line, "Val"), v)) values[k] = v;
      ++k;
    }
  }

  TesterList& list_;
  platform::TextReader& in_;
  size_t i_ = 0;
  size_t j_ = 0;
};

}  // namespace

std::string gfProjectTrackText(const TesterList& list) {
  platform::MemoryTextWriter out;
  WriteTrackList(out, list);
  return out.Text();
}

bool gsWriteProjectTrackFile(const TesterList& list, const std::string& path) {
  TesterTrackState& s = TesterTrack();
  const std::string target = gfWritablePath(path.empty() ? gfDefaultProjectTrackPath(true) : path);
  try {
    MakeFolderFor(gfWritablePath(gfGetInstallFolder() + "/Settings/ProjectTrack.pts"));
    MakeFolderFor(target);
    platform::FileTextWriter out(target);
    WriteTrackList(out, list);
    out.Commit();
  } catch (const std::exception& e) {
    ReportSaveFailure(target, e);
    return false;
  }
  s.gProjectTrackFile = target;
  s.gProjectTrackChanged = false;
  return true;
}

void gsReadProjectTrackText(TesterList& list, const std::string& text) {
  platform::MemoryTextReader in(text);
  TrackReader(list, in).Run();
}

void gsReadProjectTrackFile(TesterList& list, const std::string& path) {
  if (!gfFileExistsNotEmpty(path)) return;
  try {
    platform::FileTextReader in(path);
    TesterTrack().gProjectTrackFile = path;
    TrackReader(list, in).Run();
  } catch (const std::exception&) {
    // An unreadable file reads as far as it went; the reader reports nothing.
  }
}

}  // namespace qx
