/*
 * Forwards each timeline call to the sequence behind the handle, if it still exists, and returns
 * the handle so that calls can be chained.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/Sequence.h"

namespace engine {

// Stored as a weak pointer, so holding a handle does not keep the sequence in memory.
SequenceHandle::SequenceHandle(const std::shared_ptr<Sequence>& s) : BasicTweenHandle(std::weak_ptr<Tween>(s)) {}

std::shared_ptr<Sequence> SequenceHandle::sequence() const {
    // Only ever made from a Sequence.
    return std::static_pointer_cast<Sequence>(tween_.lock());
}

SequenceHandle& SequenceHandle::append(const TweenHandle& t) {
    // An empty or expired `t` arrives as a null pointer, which the sequence refuses. The bool
    // result is dropped here, so a refused tween does not break the chain and shows up only in the
    // log.
    if (auto s = sequence()) s->append(t.lock());
    return *this;
}

SequenceHandle& SequenceHandle::join(const TweenHandle& t) {
    if (auto s = sequence()) s->join(t.lock());
    return *this;
}

SequenceHandle& SequenceHandle::insert(float atSeconds, const TweenHandle& t) {
    if (auto s = sequence()) s->insert(atSeconds, t.lock());
    return *this;
}

SequenceHandle& SequenceHandle::prepend(const TweenHandle& t) {
    if (auto s = sequence()) s->prepend(t.lock());
    return *this;
}

SequenceHandle& SequenceHandle::appendInterval(float seconds) {
    if (auto s = sequence()) s->appendInterval(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::prependInterval(float seconds) {
    if (auto s = sequence()) s->prependInterval(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::appendCallback(Callback fn) {
    // The callback is moved on only when the sequence exists; otherwise it is discarded with the
    // parameter.
    if (auto s = sequence()) s->appendCallback(std::move(fn));
    return *this;
}

SequenceHandle& SequenceHandle::insertCallback(float atSeconds, Callback fn) {
    if (auto s = sequence()) s->insertCallback(atSeconds, std::move(fn));
    return *this;
}

}  // namespace engine
