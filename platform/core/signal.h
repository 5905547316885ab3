#pragma once
// A small synchronous signal for classes that are not Qt objects: the model announces its changes
// and any number of listeners (views, subsystems) follow them.
//
//   platform::Signal<int32_t> boardAdded;
//   platform::ScopedConnection c = boardAdded.Connect([](int32_t id) { ... });
//   boardAdded.Emit(7);   // every connected slot, in the order connected
//
// Slots run at once, on the emitter's thread. A slot may connect or disconnect slots (itself
// included) while the signal is being emitted: a slot disconnected during an emission is not called
// afterwards; one connected during an emission is called from the next emission on. Emitting with
// no slot connected costs one test. A connection outlives its signal safely.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

namespace detail {

// What a connection needs to reach its signal's slot list without knowing the argument types.
class SignalCore {
 public:
  virtual ~SignalCore() = default;
  virtual void Disconnect(uint64_t id) = 0;
  virtual bool Connected(uint64_t id) const = 0;
};

}  // namespace detail

// A handle on one connected slot. Copies name the same connection; dropping a plain Connection
// leaves the slot connected (use ScopedConnection to tie the slot's life to an owner).
class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<detail::SignalCore> core, uint64_t id) : core_(std::move(core)), id_(id) {}

  // Removes the slot; does nothing when it is gone already or the signal no longer exists.
  void Disconnect() {
    if (auto core = core_.lock()) core->Disconnect(id_);
    core_.reset();
  }
  bool Connected() const {
    auto core = core_.lock();
    return core && core->Connected(id_);
  }

 private:
  std::weak_ptr<detail::SignalCore> core_;
  uint64_t id_ = 0;
};

// Disconnects its slot when destroyed or given another connection; move-only.
class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Connection c) : c_(std::move(c)) {}  // NOLINT: implicit on purpose
  ScopedConnection(ScopedConnection&& other) noexcept : c_(std::exchange(other.c_, Connection())) {}
  ScopedConnection& operator=(ScopedConnection&& other) noexcept {
    if (this != &other) {
      c_.Disconnect();
      c_ = std::exchange(other.c_, Connection());
    }
    return *this;
  }
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ~ScopedConnection() { c_.Disconnect(); }

  void Disconnect() { c_.Disconnect(); }
  bool Connected() const { return c_.Connected(); }
  // Lets the slot stay connected after this handle is gone.
  Connection Release() { return std::exchange(c_, Connection()); }

 private:
  Connection c_;
};

// Keeps several scoped connections for one owner (a view following a model, say).
class ConnectionList {
 public:
  void Add(Connection c) { list_.emplace_back(std::move(c)); }
  void DisconnectAll() { list_.clear(); }
  std::size_t Count() const { return list_.size(); }

 private:
  std::vector<ScopedConnection> list_;
};

template <typename... Args>
class Signal {
 public:
  using Slot = std::function<void(Args...)>;

  Signal() = default;
  // A signal belongs to its object: copying the object does not copy who listens to it.
  Signal(const Signal&) : Signal() {}
  Signal& operator=(const Signal&) { return *this; }
  ~Signal() { DisconnectAll(); }

  Connection Connect(Slot slot) {
    if (!slot) return Connection();
    if (!core_) core_ = std::make_shared<Core>();
    const uint64_t id = ++core_->lastId;
    core_->slots.push_back({id, std::make_shared<Box>(Box{std::move(slot), true})});
    return Connection(core_, id);
  }

  // Calls every slot connected when the emission starts and still connected when its turn comes.
  void Emit(Args... args) const {
    if (!core_ || core_->slots.empty()) return;
    // The slot list may change under us; keep the core and the slots alive for this emission.
    std::shared_ptr<Core> core = core_;
    std::vector<Entry> snapshot = core->slots;
    for (const Entry& e : snapshot) {
      if (e.box->alive) e.box->slot(args...);
    }
  }
  void operator()(Args... args) const { Emit(args...); }

  std::size_t SlotCount() const { return core_ ? core_->slots.size() : 0; }
  bool HasSlots() const { return SlotCount() > 0; }
  void DisconnectAll() {
    if (!core_) return;
    for (Entry& e : core_->slots) e.box->alive = false;
    core_->slots.clear();
  }

 private:
  struct Box {
    Slot slot;
    bool alive;
  };
  struct Entry {
    uint64_t id;
    std::shared_ptr<Box> box;
  };
  struct Core : detail::SignalCore {
    std::vector<Entry> slots;
    uint64_t lastId = 0;
    void Disconnect(uint64_t id) override {
      for (auto it = slots.begin(); it != slots.end(); ++it) {
        if (it->id == id) {
          it->box->alive = false;
          slots.erase(it);
          return;
        }
      }
    }
    bool Connected(uint64_t id) const override {
      for (const Entry& e : slots)
        if (e.id == id) return true;
      return false;
    }
  };
  std::shared_ptr<Core> core_;
};

}  // namespace platform
