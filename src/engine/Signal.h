// A typed multicast signal: many listeners, called in the order they connected. Connect hands
// back a Connection that disconnects when it is destroyed (or on Disconnect), so an object that
// keeps its connections as members is never called after it is gone. A signal raised while it is
// delivering is not re-entered: the new values wait in a queue and go out, in order, once the
// delivery in progress ends. A listener connected during a delivery hears the next one; one
// disconnected during a delivery is not called again, not even later in the same round.
// The signal may die before its connections: they then disconnect nothing.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Owns one listener's place in a signal; move-only.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept : disconnect_(std::exchange(other.disconnect_, nullptr)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            disconnect_ = std::exchange(other.disconnect_, nullptr);
        }
        return *this;
    }
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (auto d = std::exchange(disconnect_, nullptr)) d();
    }
    bool IsConnected() const { return static_cast<bool>(disconnect_); }

private:
    std::function<void()> disconnect_;
};

// Keeps a group of connections alive together (an owner's member).
class Connections {
public:
    void Add(Connection c) { list_.push_back(std::move(c)); }
    Connections& operator+=(Connection c) {
        Add(std::move(c));
        return *this;
    }
    void Clear() { list_.clear(); }
    std::size_t size() const { return list_.size(); }

private:
    std::vector<Connection> list_;
};

namespace detail {
// How a queued value is kept: a copy, except that a listener given a non-const reference gets
// the very object (the raiser keeps it alive until the delivery ends).
template <class T>
struct Stored {
    using type = std::decay_t<T>;
};
template <class T>
requires(std::is_lvalue_reference_v<T> && !std::is_const_v<std::remove_reference_t<T>>) struct Stored<T> {
    using type = std::reference_wrapper<std::remove_reference_t<T>>;
};
}  // namespace detail

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    Signal() : state_(std::make_shared<State>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Connection Connect(Listener listener) {
        const std::size_t id = ++state_->nextId;
        state_->slots.push_back(Slot{id, std::move(listener)});
        std::weak_ptr<State> weak = state_;
        return Connection([weak, id] {
            if (auto state = weak.lock()) {
                for (Slot& slot : state->slots)
                    if (slot.id == id) slot.listener = nullptr;
                if (!state->delivering) state->Compact();
            }
        });
    }

    void Emit(Args... args) {
        // Held for the whole delivery, so a listener that destroys the signal's owner does not
        // pull the state away under the loop.
        std::shared_ptr<State> state = state_;
        state->queue.emplace_back(std::forward<Args>(args)...);
        if (state->delivering) return;
        state->delivering = true;
        while (!state->queue.empty()) {
            std::tuple<typename detail::Stored<Args>::type...> values = std::move(state->queue.front());
            state->queue.pop_front();
            // Only the listeners connected when this value starts out hear it.
            const std::size_t count = state->slots.size();
            for (std::size_t i = 0; i < count; ++i) {
                if (!state->slots[i].listener) continue;
                // A copy: the listener may disconnect itself while it runs.
                Listener call = state->slots[i].listener;
                std::apply(call, values);
            }
        }
        state->delivering = false;
        state->Compact();
    }

    std::size_t ListenerCount() const {
        std::size_t n = 0;
        for (const Slot& slot : state_->slots)
            if (slot.listener) ++n;
        return n;
    }
    bool HasListeners() const { return ListenerCount() > 0; }

private:
    struct Slot {
        std::size_t id;
        Listener listener;
    };
    struct State {
        std::vector<Slot> slots;
        std::deque<std::tuple<typename detail::Stored<Args>::type...>> queue;
        std::size_t nextId = 0;
        bool delivering = false;
        void Compact() {
            std::erase_if(slots, [](const Slot& s) { return !s.listener; });
        }
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
