#pragma once
// A widget's callback list (a button's onClick, a slider's onValueChanged). Listeners run in the
// order added, from a snapshot, so one may add or remove listeners while it runs; nesting is
// capped so two widgets that set each other cannot recurse forever.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    static constexpr int kMaxDepth = 16;

    // Adds a listener; the id removes it again.
    int addListener(Listener fn) {
        listeners_.push_back({nextId_, std::make_shared<Listener>(std::move(fn))});
        return nextId_++;
    }
    // Removes the listener with this id (no effect on a call already running).
    void removeListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void removeAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    // Calls every listener with the arguments.
    void invoke(Args... args) {
        if (depth_ >= kMaxDepth) {
            Log::warn("widget callbacks nested too deep; call dropped");
            return;
        }
        auto snapshot = listeners_;
        ++depth_;
        for (auto& e : snapshot)
            if (*e.fn) (*e.fn)(args...);
        --depth_;
    }

private:
    struct Entry {
        int id = 0;
        std::shared_ptr<Listener> fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
    int depth_ = 0;
};

}  // namespace engine
