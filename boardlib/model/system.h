#pragma once
// The root of the board model: products, notes and file options, the system (project) file, the
// extents of everything the model holds, and the load, save and board-path events to the host.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "boardlib/enums/drawing.h"
#include "boardlib/enums/geometry.h"
#include "boardlib/enums/model.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/fileformat/file_version.h"
#include "boardlib/model/model_signals.h"
#include "platform/core/keyed_collection.h"

namespace platform {
class DrawingSurface;
class TextReader;
class FileTextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class CircuitBoard;
class DrawingObjects;
class FileOptions;
struct DrawSettings;
class Product;
class Products;

// A dated text note of the project.
class Note {
 public:
  const std::string& Name() const { return name_; }
  void SetName(std::string v) { name_ = std::move(v); }
  // May hold line breaks; a note read back has a single CR at each break.
  const std::string& Text() const { return text_; }
  void SetText(std::string v) { text_ = std::move(v); }
  // Days since 30 December 1899, the fraction being the time of day; 0 is the zero date.
  double DateCreated() const { return dateCreated_; }
  void SetDateCreated(double v) { dateCreated_ = v; }

  // (The note element is read and written in system_xml.h.)

 private:
  friend struct NoteXml;  // the element's reader

  std::string name_;
  std::string text_;
  double dateCreated_ = 0;
};

// The date text written into notes: "YYYY-MM-DD", followed by " HH:MM:SS" when not midnight.
std::string gfFormatNoteDate(double date);
// Reads a text of gfFormatNoteDate; false, leaving `date` unchanged, when it does not convert.
bool gfParseNoteDate(std::string_view text, double& date);

// Events of the System. A slot nobody set costs nothing.
struct SystemEvents {
  std::function<void(CircuitBoard&, const std::string&)> InvalidCircuitBoardFile;
  std::function<void(CircuitBoard&, const std::string&)> CircuitBoardPathNotFound;
  std::function<void(CircuitBoard&, const std::string&)> FoundRelativeCircuitBoardPath;
  std::function<void(Product&)> MouseDownOnProduct;
  std::function<void(Product&)> LoadingProduct;
  std::function<void(float)> LoadProgress;
  std::function<void(float)> SaveProgress;
};

class System : public std::enable_shared_from_this<System> {
 public:
  // Creates a System and makes it the process-wide one.
  static std::shared_ptr<System> Create();
  // The process-wide System, or null when none exists.
  static System* Current();
  // The process-wide System, created when none exists.
  static System& Ensure();

  ~System();
  System(const System&) = delete;
  System& operator=(const System&) = delete;

  SystemEvents& Events() { return events_; }
  // The model's change announcements to the library's listeners (the views connect here; see
  // model_signals.h).
  SystemSignals& Signals() { return signals_; }

  // ---- Public members ----
  qsb::FileOptions& FileOptions();
  // The extents; recomputed first when they are marked changed.
  float MinX();
  float MaxX();
  float MinY();
  float MaxY();
  qsb::DrawingObjects& DrawingObjects();
  bool pfHasDrawingObjects() const { return drawingObjects_ != nullptr; }
  qsb::Products& Products();
  // Writes the system file. The previous file is replaced only once the new one is complete.
  // EmbedCircuitBoards has no effect (boards are always written whole); EmbedTraces false takes
  // the opposite of FileOptions().SaveLayersAsBinary(). Failures are raised to the caller.
  void Save(const std::string& sFileName, bool EmbedCircuitBoards = false, bool EmbedTraces = false);
  const std::string& Name() const { return name_; }
  void SetName(std::string v) { name_ = std::move(v); }
  // Loads a system file (or a GenCAM file, by FileOptions().Format()) into an emptied model.
  void Load(const std::string& FilePath);
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string v) { tag_ = std::move(v); }
  // Empties the model and sets the file status qvFSNone.
  void Clear();
  qviXYTransForm XYTransForm() const;
  void SetXYTransForm(qviXYTransForm v);
  // Axis 0 means the Z axis; any other axis than 1, 2, 3 gives 0.
  int32_t Rotation(int32_t Axis = 0) const;
  void SetRotation(int32_t value, int32_t Axis = 0);
  void Move(float DeltaX, float DeltaY);
  void fsUpdateContainers();
  platform::KeyedCollection<Note>& Notes() { return notes_; }
  const std::string& ParentVersion() const { return parentVersion_; }
  void SetParentVersion(std::string v) { parentVersion_ = std::move(v); }

  // ---- Library-internal operations ----
  void psSetExtentsChanged(bool flag);
  bool pfExtentsChanged() const { return extentsChanged_; }
  void pfUpdateExtents();
  void psSetExtents(float minX, float maxX, float minY, float maxY);
  void psRaiseLoadProgress(float percent);
  void psReportLoadStep(float boardPercent, bool restart);
  void psRaiseSaveProgress(float percent);
  void psRaiseCompileProgress(float percent);
  void psRaiseInvalidCircuitBoardFile(CircuitBoard& board, const std::string& path);
  void psRaiseCircuitBoardPathNotFound(CircuitBoard& board, const std::string& path);
  void psRaiseFoundRelativeCircuitBoardPath(CircuitBoard& board, const std::string& path);
  void psRaiseMouseDownOnProduct(Product& product);
  void psRaiseLoadingProduct(Product& product);
  // Empties the products and the drawing objects, drops the current drawing object and announces
  // the clearing (the views drop their current boards).
  void psClearContents();
  void psRotateProducts(int32_t currentRotation, int32_t newRotation);
  // Draws every product and then the system's drawing objects into the view window widened by a
  // tenth on each side. The window runs from (left, top) to (right, bottom), top being the
  // smaller Y; when printing (toScreen false) it is the printer's scale area instead. An abort
  // flag set while the products draw stops the pass; the value 3 skips only the drawing objects.
  void psDrawSystem(bool reset, int16_t& abortFlag, const std::string& key, platform::DrawingSurface& target,
                    bool toScreen, qviSides side, float left, float top, float right, float bottom,
                    const DrawSettings& settings);
  // Draws only the layers of every board of every product into the view window widened as by
  // psDrawSystem; nothing when drawing to a screen target that is not visible or without products.
  void psDrawCircuitBoards(bool reset, int16_t& abortFlag, const std::string& key,
                           platform::DrawingSurface& target, bool toScreen, qviSides side, float left,
                           float top, float right, float bottom, const DrawSettings& settings);
  // Moves X and Y onto the start point of a drawing element of the shape (any shape for
  // qvDSDrawNone) at the point: the system's own drawing objects first, then every product's.
  bool pfSnapToDrawingElement(float& X, float& Y, qviDrawingShapes shape);
  // (The system element is read in system_xml.h; Save writes it.)
  // The per-board share of the load percentage (100 / number of boards in the file).
  float pfBoardShare() const { return boardShare_; }
  void psSetBoardShare(float share) { boardShare_ = share; }
  float pfLoadPercent() const { return loadPercent_; }
  float pfSavePercent() const { return savePercent_; }
  const FileVersion& pfFileVersion() const { return fileVersion_; }
  int16_t pfFileVersionMajor() const { return fileVersion_.major; }
  int16_t pfFileVersionMinor() const { return fileVersion_.minor; }
  int16_t pfFileVersionRevision() const { return fileVersion_.revision; }
  const std::string& pfLoadFilePath() const { return loadFilePath_; }

 private:
  friend struct SystemXml;  // the element's reader
  System();
  // LoadProgress to the host and to the listeners, each ignoring its own failure.
  void RaiseLoadProgressEvents();
  // The end of a load the user cancelled: an empty model, status none, progress 0, no error.
  void EndCancelledLoad(std::unique_ptr<platform::FileTextReader>& file);

  SystemEvents events_;
  SystemSignals signals_;
  std::string name_ = "QuorvexSystem";
  std::string tag_;
  std::string parentVersion_;
  float minX_ = 0, minY_ = 0, maxX_ = 20, maxY_ = 15;
  bool extentsChanged_ = false;
  FileVersion fileVersion_;
  int32_t rotX_ = 0, rotY_ = 0, rotZ_ = 0;
  std::string loadFilePath_;
  float loadPercent_ = 0;
  float boardShare_ = 100;
  float stepCurrent_ = 0, stepLast_ = 0;
  float savePercent_ = 0;
  bool loadDone_ = false, saveDone_ = false;

  std::unique_ptr<qsb::Products> products_;
  std::unique_ptr<qsb::FileOptions> fileOptions_;
  std::unique_ptr<qsb::DrawingObjects> drawingObjects_;
  platform::KeyedCollection<Note> notes_;
};

}  // namespace qsb
