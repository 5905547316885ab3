#include "app/base/session.h"

#include <optional>
#include <string>

#include "app/base/file_kind.h"
#include "app/base/program_state.h"
#include "boardlib/core/library_state.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/model_signals.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/views/quorvex.h"
#include "cadreader/core/path_titles.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

bool HasLayers(const std::shared_ptr<qsb::CircuitBoard>& board) {
  return board && board->Layers() && board->Layers()->Count() > 0;
}

std::string FileName(const std::string& path) { return path.substr(path.find_last_of("/\\") + 1); }

// While the session replaces the model itself, the model's own announcements are not raised again.
struct ReplacingScope {
  explicit ReplacingScope(int32_t& count) : count_(count) { ++count_; }
  ~ReplacingScope() { --count_; }
  ReplacingScope(const ReplacingScope&) = delete;
  ReplacingScope& operator=(const ReplacingScope&) = delete;
  int32_t& count_;
};

}  // namespace

Session::Session() { System(); }

Session::~Session() = default;

qsb::System& Session::System() {
  qsb::System& system = qsb::System::Ensure();
  if (system_.get() != &system) {
    system_ = system.shared_from_this();
    FollowSystem(system);
  }
  return system;
}

bool Session::ReRaises() const { return replacing_ == 0 && !qsb::State().loadRunning; }

// The System announces every product's and board's change as well, so it is the one to follow.
void Session::FollowSystem(qsb::System& system) {
  systemLinks_.DisconnectAll();
  qsb::SystemSignals& signals = system.Signals();
  systemLinks_.Add(signals.BoardAdded.Connect([this](qsb::CircuitBoard&) {
    if (ReRaises()) ModelEdited.Emit();
  }));
  systemLinks_.Add(signals.BoardRemoved.Connect([this](qsb::CircuitBoard& board) {
    if (!ReRaises()) return;
    if (board_.lock().get() == &board) {
      board_.reset();
      BoardChanged.Emit(nullptr);
    }
    ModelEdited.Emit();
  }));
  systemLinks_.Add(signals.Changed.Connect([this](qsb::CircuitBoard*, qsb::ModelChange what) {
    if (what == qsb::ModelChange::DrawingObjects && ReRaises()) ModelEdited.Emit();
  }));
}

qsb::Quorvex& Session::LoadView() {
  if (auto view = loadView_.lock()) return *view;
  if (!ownLoadView_) ownLoadView_ = qsb::Quorvex::Create();
  return *ownLoadView_;
}

void Session::SetCurrentBoard(const std::shared_ptr<qsb::CircuitBoard>& board) {
  if (board == board_.lock()) return;
  board_ = board;
  if (board && board->Container()) product_ = board->Container()->shared_from_this();
  BoardChanged.Emit(board);
}

void Session::SetCurrentProduct(const std::shared_ptr<qsb::Product>& product) {
  if (product == product_.lock()) return;
  product_ = product;
  auto board = board_.lock();
  if (board && board->Container() != product.get()) SetCurrentBoard(nullptr);
}

bool Session::ProjectChanged() const {
  if (Program().flags.gbDataChanged) return true;
  // Edits made through the board model itself (layer cuts, drill points, test-point sets) mark
  // their board rather than the program's flag.
  qsb::System* system = qsb::System::Current();
  if (!system) return false;
  for (const auto& product : system->Products())
    if (product && qsb::gfProductBoardsChanged(*product)) return true;
  return false;
}

void Session::SetProjectChanged(bool changed) {
  Program().flags.gbDataChanged = changed;
  if (changed) return;
  // Unchanged means as saved or loaded: the boards' own changed flags go too.
  if (qsb::System* system = qsb::System::Current())
    for (const auto& product : system->Products())
      if (product) qsb::gsClearProductBoardsChanged(*product);
}

void Session::MarkChanged() {
  SetProjectChanged(true);
  ModelEdited.Emit();
}

void Session::EnsureFixtureProduct() {
  qsb::Products& products = System().Products();
  // "FX|" is the key a project saved before the bar was cut holds.
  if (!products.Item(std::string_view("FX")) && !products.Item(std::string_view("FX|"))) products.Add("Fixture", "FX");
}

// The loaded board (else the first board of the first product that has one) becomes current.
void Session::TakeCurrentFromModel(const std::shared_ptr<qsb::CircuitBoard>& loaded) {
  std::shared_ptr<qsb::CircuitBoard> board = loaded;
  std::shared_ptr<qsb::Product> product;
  for (const auto& p : System().Products()) {
    if (!product) product = p;
    if (!board && p->CircuitBoards().Count() > 0) board = p->CircuitBoards().Item(1);
  }
  if (board && board->Container()) product = board->Container()->shared_from_this();
  product_ = product;
  board_ = board;
}

void Session::NewModel() {
  qsb::System& system = System();
  {
    ReplacingScope replacing(replacing_);
    try {
      // The program that made the model: its major, minor and revision numbers.
      system.SetParentVersion("Ruvavudez V" + std::to_string(kProgramVersionMajor) + "." +
                              std::to_string(kProgramVersionMinor) + "." + std::to_string(kProgramVersionRevision));
    } catch (...) {
    }
    EnsureFixtureProduct();
    TakeCurrentFromModel(nullptr);
  }
  ModelChanged.Emit();
  BoardChanged.Emit(board_.lock());
}

bool Session::Open(const std::string& path) {
  qsb::Quorvex& view = LoadView();
  const FileKind kind = DetectFileKind(path);
  failure_.clear();
  std::optional<ReplacingScope> replacing(std::in_place, replacing_);
  if (kind == FileKind::Unknown) {
    failure_ = "it is neither a Quorvex project file nor a GenCAD file";
  } else {
    try {
      view.Load(path, kind == FileKind::GenCAD ? qsb::qviFileFormat::qvFFGenCAD14
                                               : qsb::qviFileFormat::qvFFQuorvexXML);
      const auto status = qsb::State().fileStatus;
      if (status != qsb::qviFileStatus::qvFSDone && status != qsb::qviFileStatus::qvFSDoneErrors)
        failure_ = "the file could not be read";
      else if (System().Products().Count() == 0)
        failure_ = "the file holds no product";
      else if (kind == FileKind::GenCAD && !HasLayers(view.CurrentCircuitBoard()))
        failure_ = "the file holds no board";
    } catch (const std::exception& e) {
      failure_ = e.what();
      if (failure_.empty()) failure_ = "the file could not be read";
    }
  }
  if (!failure_.empty()) {
    // No half-loaded model stays behind.
    try {
      System().Clear();
      EnsureFixtureProduct();
    } catch (...) {
    }
    // The empty model is not the project that was open: a later save must not overwrite it.
    projectPath_.clear();
    SetProjectChanged(false);
    SetDocument({});
    TakeCurrentFromModel(nullptr);
    replacing.reset();
    ModelChanged.Emit();
    BoardChanged.Emit(board_.lock());
    platform::MsgBox("Could not open " + path + ": " + failure_ + ".", platform::MsgBoxStyle::Exclamation,
                     kProgramTitle);
    return false;
  }
  projectPath_ = kind == FileKind::SystemXML ? path : std::string();
  SetProjectChanged(false);
  SetDocument(path);
  TakeCurrentFromModel(view.CurrentCircuitBoard());
  replacing.reset();
  ModelChanged.Emit();
  BoardChanged.Emit(board_.lock());
  // A board that was read with errors is shown, and the user is told where the reader logged them.
  const int32_t errors = kind == FileKind::GenCAD ? view.LastImportErrorCount() : 0;
  if (errors > 0)
    platform::MsgBox(path + " was read with " + std::to_string(errors) +
                         (errors == 1 ? " error or warning" : " errors or warnings") +
                         "; the reader logged them in " + qdr::pfGetLogPath(path) + ".",
                     platform::MsgBoxStyle::Exclamation, kProgramTitle);
  return true;
}

void Session::SaveProject(const std::string& path) {
  System().Save(path, true);
  projectPath_ = path;
  SetProjectChanged(false);
  SetDocument(path);
}

void Session::SetDocument(const std::string& path) {
  documentPath_ = path;
  title_ = path.empty() ? std::string() : FileName(path);
  TitleChanged.Emit();
}

void Session::Close() {
  try {
    ReplacingScope replacing(replacing_);
    System().Clear();
  } catch (...) {
  }
  product_.reset();
  board_.reset();
  ModelChanged.Emit();
  BoardChanged.Emit(nullptr);
}

}  // namespace qx
