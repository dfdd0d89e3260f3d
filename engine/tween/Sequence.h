#pragma once
// A timeline of tweens, intervals and callbacks played as one tween. Tweens are placed by
// append (after everything so far), join (with the last one added), insert (at a time) and
// prepend (before everything, pushing the rest later); the sequence owns them from then on.
// Callbacks run when the playhead moves forward over their time. Loops repeat the whole
// timeline: restart (and incremental, which a sequence plays as restart) puts every tween back
// at its start, yoyo plays it backwards. Build a sequence before it starts.
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence();

    // The placing calls return false (logged) when the tween cannot be placed: gone, started,
    // already in a sequence, this sequence itself, or this sequence started or nested already.
    // Places a tween after everything added so far.
    bool append(const std::shared_ptr<Tween>& t);
    // Places a tween at the start of the last thing added, to run alongside it.
    bool join(const std::shared_ptr<Tween>& t);
    // Places a tween at a time from the start.
    bool insert(float atSeconds, const std::shared_ptr<Tween>& t);
    // Places a tween at the start, pushing everything else later by its length.
    bool prepend(const std::shared_ptr<Tween>& t);
    // A pause after everything so far.
    void appendInterval(float seconds);
    // A pause at the start, pushing everything else later.
    void prependInterval(float seconds);
    // A call after everything so far.
    void appendCallback(Callback fn);
    // A call at a time from the start.
    void insertCallback(float atSeconds, Callback fn);

    // Number of tweens and callbacks placed.
    size_t itemCount() const { return items_.size(); }

protected:
    void apply(int loop, double p) override;
    void resetToStart() override;
    int killNestedOf(const GameObject* obj) override;

private:
    struct Item {
        std::shared_ptr<Tween> tween;  // null for a callback
        Callback callback;
        double at = 0;
        bool entered = false;  // the playhead has reached `at`
        double end() const { return tween ? at + tween->fullDuration() : at; }
    };

    bool canEdit() const;
    bool adopt(const std::shared_ptr<Tween>& t);
    void place(const std::shared_ptr<Tween>& t, double at);
    void addCallback(double at, Callback fn);
    void shiftAll(double seconds);
    void moveInner(double from, double to);
    void moveForward(double from, double to);
    void moveBackward(double from, double to);
    void resetItems();

    std::vector<Item> items_;
    double lastStart_ = 0;  // where the last thing added starts (for join)
    int innerLoop_ = 0;
    double innerTime_ = 0;
    bool muted_ = false;  // callbacks held back while jumping over a loop backwards
};

}  // namespace engine
