#include "boardlib/model/system.h"

#include <cmath>
#include <cstdio>
#include <new>

#include "boardlib/core/library_state.h"
#include "boardlib/core/library_strings.h"
#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/fileformat/read_context.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/layers/layer_names.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/model_state.h"
#include "boardlib/model/part_types.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system_xml.h"
#include "boardlib/rendering/draw_colors.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/ui/event_pump.h"

namespace qsb {

// ---------------------------------------------------------------- Note

namespace {

// Days from 1 January 1970 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, int64_t& m, int64_t& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = yoe + era * 400;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp + (mp < 10 ? 3 : -9);
  y += m <= 2;
}

// The zero date, 30 December 1899, counted from 1 January 1970.
constexpr int64_t kZeroDateDays = -25569;

}  // namespace

std::string gfFormatNoteDate(double date) {
  if (!std::isfinite(date)) date = 0;
  int64_t seconds = static_cast<int64_t>(std::llround(date * 86400.0));
  int64_t days = seconds / 86400;
  int64_t secOfDay = seconds % 86400;
  if (secOfDay < 0) {
    secOfDay += 86400;
    --days;
  }
  int64_t y, m, d;
  CivilFromDays(days + kZeroDateDays, y, m, d);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lld", static_cast<long long>(y), static_cast<long long>(m),
                static_cast<long long>(d));
  std::string text = buf;
  if (secOfDay != 0) {
    std::snprintf(buf, sizeof buf, " %02lld:%02lld:%02lld", static_cast<long long>(secOfDay / 3600),
                  static_cast<long long>(secOfDay / 60 % 60), static_cast<long long>(secOfDay % 60));
    text += buf;
  }
  return text;
}

bool gfParseNoteDate(std::string_view text, double& date) {
  text = platform::TrimBlanks(text);
  int y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0;
  char tail = 0;
  std::string t(text);
  int n = std::sscanf(t.c_str(), "%d-%d-%d %d:%d:%d%c", &y, &m, &d, &hh, &mm, &ss, &tail);
  if (n != 3 && n != 6) return false;
  if (m < 1 || m > 12 || d < 1 || d > 31 || hh < 0 || hh > 23 || mm < 0 || mm > 59 || ss < 0 || ss > 59)
    return false;
  int64_t days = DaysFromCivil(y, m, d) - kZeroDateDays;
  date = static_cast<double>(days) + (hh * 3600 + mm * 60 + ss) / 86400.0;
  return true;
}

// ---------------------------------------------------------------- System

System::System() {
  State().pointLocale = true;
  // A new, empty model reads blocks handed to it as files of the current version.
  ResetModelReadContext();
  State().smartPad = true;
  // The library-wide start-up of the layer module and the drawing code. (The views set up their
  // own values when they attach to a System.)
  gsLoadLayerTables();
  gsInitDefaultColors();
  gsResetPalette();
  // The part type and pin function tables are built again from the string table on next use.
  psResetPartTypeTables();
}

System::~System() {
  // Replaced by a newer System: the current drawing object goes with this model. (While the
  // library state itself is torn down the reference still names this System; nothing to drop.)
  if (ModelRootState().system.get() != this) ModelRootState().currentDrawingObject.reset();
}

std::shared_ptr<System> System::Create() {
  std::shared_ptr<System> system(new System());
  ModelRootState().system = system;
  return system;
}

System* System::Current() { return ModelRootState().system.get(); }

System& System::Ensure() {
  if (!ModelRootState().system) Create();
  return *ModelRootState().system;
}

qsb::FileOptions& System::FileOptions() {
  if (!fileOptions_) fileOptions_ = std::make_unique<qsb::FileOptions>();
  return *fileOptions_;
}

qsb::DrawingObjects& System::DrawingObjects() {
  if (!drawingObjects_) drawingObjects_ = std::make_unique<qsb::DrawingObjects>();
  return *drawingObjects_;
}

qsb::Products& System::Products() {
  if (!products_) {
    products_ = std::make_unique<qsb::Products>();
    products_->psSetProductsContainer(this);
  }
  return *products_;
}

float System::MinX() {
  if (extentsChanged_) pfUpdateExtents();
  return minX_;
}
float System::MaxX() {
  if (extentsChanged_) pfUpdateExtents();
  return maxX_;
}
float System::MinY() {
  if (extentsChanged_) pfUpdateExtents();
  return minY_;
}
float System::MaxY() {
  if (extentsChanged_) pfUpdateExtents();
  return maxY_;
}

qviXYTransForm System::XYTransForm() const { return ModelRootState().xyTransForm; }
void System::SetXYTransForm(qviXYTransForm v) { ModelRootState().xyTransForm = v; }

void System::Save(const std::string& sFileName, bool /*EmbedCircuitBoards*/, bool EmbedTraces) {
  if (!EmbedTraces) EmbedTraces = !FileOptions().SaveLayersAsBinary();
  // Layers never loaded read their side files while they are written; a file that is not there
  // is recorded as a load error, which marks the load status "working". No load runs, so the
  // status ends as a finished one: left "working", it would refuse every later load.
  struct EndSideFileReads {
    ~EndSideFileReads() {
      LibraryState& st = State();
      if (st.loadRunning) return;
      if (st.fileStatus == qviFileStatus::qvFSWorkingWithErrors)
        st.fileStatus = qviFileStatus::qvFSDoneErrors;
    }
  } endSideFileReads;
  gsCheckLocaleDecimal();
  psRaiseSaveProgress(5);
  State().saveStatus = qviFileStatus::qvFSWorking;

  platform::FileTextWriter file(NativePath(platform::TrimBlanks(sFileName)));
  gsWriteXMLTag(file, "System", true, "");
  gsWriteVersionXML(file, "");
  gsWriteXMLElementIfSet(file, "ParentVersion", parentVersion_, "");
  int32_t productCount = products_ ? products_->Count() : 0;
  int32_t boardCount = 0;
  if (products_)
    for (const auto& p : *products_) boardCount += p->pfBoardCount();
  gsWriteXMLElement(file, "ProductCount", platform::FormatInt(productCount), "");
  gsWriteXMLElement(file, "CircuitBoardCount", platform::FormatInt(boardCount), "");
  gsWriteXMLElementIfSet(file, "Tag", tag_, "");
  if (notes_.Count() > 0) {
    gsWriteXMLTag(file, "Notes", true, "");
    for (const auto& note : notes_) psWriteNoteXML(*note, file, "");
    gsWriteXMLTag(file, "Notes", false, "");
  }
  if (drawingObjects_ && drawingObjects_->Count() > 0) psWriteDrawingObjectsXML(*drawingObjects_, file, "");
  if (productCount > 0) products_->psWriteProductsXML(file, "", sFileName, true, EmbedTraces, 0, 0, 0);
  gsWriteXMLTag(file, "System", false, "");
  file.Commit();
  if (products_)
    for (const auto& p : *products_) gsClearProductBoardsChanged(*p);

  psRaiseSaveProgress(100);
  State().saveStatus = qviFileStatus::qvFSDone;
}

namespace {

// The standard description of an error number: the model's message for its own numbers, the
// platform's text for every other.
std::string StandardDescriptionOf(int32_t number) {
  const std::string& message = LibraryStrings().Get(number);
  return message.empty() ? std::string(platform::StandardErrorDescription(number)) : message;
}

}  // namespace

void System::Load(const std::string& FilePath) {
  LibraryState& st = State();
  std::unique_ptr<platform::FileTextReader> file;
  // The load is over, not cancelled: a failure is recorded, the status tells it and the caller
  // hears of it. (Recording the error sets "working with errors"; the status is set after it,
  // otherwise the next load would take this one for still running.)
  auto endInFailure = [&](int32_t number) {
    file.reset();
    gsAddFileError(StandardDescriptionOf(number), number);
    st.fileStatus = qviFileStatus::qvFSDoneErrors;
    st.loadRunning = false;
    signals_.LoadEnded(false);
  };
  try {
    if (!gfCheckFileLineEnds(FilePath, FileOptions().Format())) {
      st.fileStatus = qviFileStatus::qvFSCancelled;
      return;
    }
    gsCheckLocaleDecimal();
    // A load already running (this call comes from an event handler in the middle of it).
    if (st.loadRunning || st.fileStatus == qviFileStatus::qvFSWorking ||
        st.fileStatus == qviFileStatus::qvFSWorkingWithErrors)
      return;
    // A cancel that no load consumed (given while idle, or left by a missing file) only stands
    // for that moment: the status returns to none and this load goes on.
    if (st.fileStatus == qviFileStatus::qvFSCancelled) st.fileStatus = qviFileStatus::qvFSNone;

    st.loadRunning = true;
    BeginLoadStatus(true);
    loadPercent_ = 0;
    psClearContents();
    // The notes and the tag come from the file too: none of the model before may stay.
    notes_.Clear();
    tag_.clear();

    switch (FileOptions().Format()) {
      case qviFileFormat::qvFFQuorvexXML:
      case qviFileFormat::qvFFQuorvexXMLProduct:
      case qviFileFormat::qvFFQuorvexXMLCircuitBoard: st.loadMode = 1; break;
      case qviFileFormat::qvFFGenCAM: st.loadMode = 2; break;
      case qviFileFormat::qvFFIPCD356A:
      case qviFileFormat::qvFFGenCAD14: st.cancelRequested = true; break;
      default: break;
    }

    platform::DoEvents();
    if (!st.cancelRequested) {
      loadFilePath_ = FilePath;
      signals_.LoadStarted();
      psRaiseLoadProgress(5);
      if (st.loadMode == 1) {
        FileReadScope fileContext;
        file = std::make_unique<platform::FileTextReader>(NativePath(platform::TrimBlanks(FilePath)));
        psRaiseLoadProgress(10);
        psReadSystemXML(*this, *file, 0, 0, 0);
        ModelRootState().currentDrawingObject.reset();
        file.reset();
      } else {
        auto product =
            Products().Add("GenCAM", "GenCAM" + platform::FormatInt(Products().pfMaxProductID() + 1));
        if (product) {
          psRaiseLoadingProduct(*product);
          product->pfCompileGCFile(FilePath);
        }
      }
    }

    if (st.cancelRequested) {
      psClearContents();
      ModelRootState().currentDrawingObject.reset();
      st.cancelRequested = false;
      st.fileStatus = qviFileStatus::qvFSNone;
      psRaiseLoadProgress(0);
    } else {
      // Reading adds drill points and test points, which mark the boards: as read they are unchanged.
      for (const auto& p : Products()) gsClearProductBoardsChanged(*p);
      st.cancelRequested = false;
      st.fileStatus = qviFileStatus::qvFSDone;
      psRaiseLoadProgress(100);
    }
    if (System* current = Current()) current->psSetExtentsChanged(true);
    st.loadRunning = false;
    const bool completed = st.fileStatus == qviFileStatus::qvFSDone;
    signals_.LoadEnded(completed);
    gsAnnounceModelChange(ModelChange::Drawing);
  } catch (const platform::Cancelled&) {
    // The user chose to cancel (a board file that did not load): an empty model, no error.
    EndCancelledLoad(file);
  } catch (const platform::Error& e) {
    // 1009 is the readers' word for a cancel seen inside a block (the drawings reader's).
    if (e.Number() == loaderr::kCancelLoad) {
      EndCancelledLoad(file);
      return;
    }
    endInFailure(e.Number());
    throw;
  } catch (const std::bad_alloc&) {
    endInFailure(platform::err::kOutOfMemory);
    throw;
  } catch (...) {
    endInFailure(platform::err::kInvalidArgument);
    throw;
  }
}

void System::EndCancelledLoad(std::unique_ptr<platform::FileTextReader>& file) {
  LibraryState& st = State();
  file.reset();
  Clear();
  // Left standing, the cancel would stop the next compile or read that polls it at once.
  st.cancelRequested = false;
  psRaiseLoadProgress(0);
  st.loadRunning = false;
  signals_.LoadEnded(false);
}

void System::Clear() {
  psClearContents();
  State().fileStatus = qviFileStatus::qvFSNone;
  gsAnnounceModelChange(ModelChange::Drawing);
}

void System::psClearContents() {
  ModelRootState().currentDrawingObject.reset();
  if (products_) products_->psClearAll();
  if (drawingObjects_) {
    while (drawingObjects_->Item(1)) drawingObjects_->Remove(1);
  }
  signals_.Cleared();
}

// ---------------------------------------------------------------- Progress and events

namespace {

// Progress is only a report: a failing handler (the host's or the view's) does not fail the load
// or the save that reports it.
template <typename Report>
void ReportIgnoringFailures(Report report) {
  try {
    report();
  } catch (...) {
  }
}

}  // namespace

void System::psRaiseLoadProgress(float x) {
  if (x <= 10) {
    loadDone_ = false;
    loadPercent_ = x;
  } else if (loadPercent_ < x) {
    loadPercent_ = x;
  }
  if (loadPercent_ > 100) loadPercent_ = 95;
  if (loadPercent_ == 100) {
    if (!State().cancelRequested) CompleteLoadStatus();
    if (loadDone_) return;
    loadDone_ = true;
  }
  RaiseLoadProgressEvents();
}

void System::RaiseLoadProgressEvents() {
  const float percent = loadPercent_;
  ReportIgnoringFailures([&] {
    if (events_.LoadProgress) events_.LoadProgress(percent);
  });
  ReportIgnoringFailures([&] { signals_.LoadProgress(percent); });
}

void System::psReportLoadStep(float boardPercent, bool restart) {
  if (restart) stepLast_ = 0;
  stepCurrent_ = boardPercent / 100.0f * boardShare_;
  if (stepCurrent_ < stepLast_) stepLast_ = 0;
  if (loadPercent_ != 95) {
    loadPercent_ += stepCurrent_ - stepLast_;
    if (loadPercent_ > 95) loadPercent_ = 95;
    RaiseLoadProgressEvents();
  }
  stepLast_ = stepCurrent_;
}

void System::psRaiseSaveProgress(float x) {
  if (x <= 10) {
    saveDone_ = false;
    savePercent_ = x;
  }
  if (x <= savePercent_) return;
  savePercent_ = x;
  if (savePercent_ > 100) savePercent_ = 95;
  if (savePercent_ == 100) {
    if (saveDone_) return;
    saveDone_ = true;
  }
  const float percent = savePercent_;
  ReportIgnoringFailures([&] {
    if (events_.SaveProgress) events_.SaveProgress(percent);
  });
  ReportIgnoringFailures([&] { signals_.SaveProgress(percent); });
}

void System::psRaiseCompileProgress(float percent) {
  ReportIgnoringFailures([&] { signals_.CompileProgress(percent); });
}

void System::psRaiseInvalidCircuitBoardFile(CircuitBoard& board, const std::string& path) {
  if (events_.InvalidCircuitBoardFile) events_.InvalidCircuitBoardFile(board, path);
}
void System::psRaiseCircuitBoardPathNotFound(CircuitBoard& board, const std::string& path) {
  if (events_.CircuitBoardPathNotFound) events_.CircuitBoardPathNotFound(board, path);
}
void System::psRaiseFoundRelativeCircuitBoardPath(CircuitBoard& board, const std::string& path) {
  if (events_.FoundRelativeCircuitBoardPath) events_.FoundRelativeCircuitBoardPath(board, path);
}
void System::psRaiseMouseDownOnProduct(Product& product) {
  if (events_.MouseDownOnProduct) events_.MouseDownOnProduct(product);
}
void System::psRaiseLoadingProduct(Product& product) {
  if (events_.LoadingProduct) events_.LoadingProduct(product);
}

}  // namespace qsb
