#pragma once
// The translation engine's public object: a host loads a translation file, hands over the
// product and the board, shows the engine and runs the file's first job; the engine tells the
// host of the run's end through its events. The engine's state is one per process: the last
// object created, or that started a run, hears the events.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace qsb {
class Product;
class CircuitBoard;
}  // namespace qsb

namespace ventrix {

struct VentrixEvents {
  // Always raised with RunError 0; what a handler writes into it is discarded.
  std::function<void(int16_t& RunError)> JobDone;
  std::function<void()> JobCancelled;
};

class Ventrix {
 public:
  // A fresh engine: no jobs, the window loaded in its run layout and hidden.
  Ventrix();
  ~Ventrix();
  Ventrix(const Ventrix&) = delete;
  Ventrix& operator=(const Ventrix&) = delete;

  VentrixEvents Events;

  bool LoadTemplate(const std::string& FileName);
  // Runs the current job; -1 when it started, 0 without a current job.
  int16_t RunJob();
  void UnloadVentrix();
  void ShowMain();
  std::string Caption() const;
  void SetCaption(const std::string& caption);
  std::string SourceFile() const;
  void SetSourceFile(const std::string& path);
  void SetProduct(const std::shared_ptr<qsb::Product>& product);
  void SetCircuitBoard(const std::shared_ptr<qsb::CircuitBoard>& board);
  bool Visible() const;
  void SetVisible(bool visible);

  // Raised by the engine (the friend procedures of the library).
  void RaiseJobDone();
  void RaiseJobCancelled();
};

inline constexpr const char* kProductName = "Ventrix Data Translation System";

}  // namespace ventrix
