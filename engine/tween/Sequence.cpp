/*
 * Forwards timeline edits from a handle to its SequenceCore, doing nothing once that core is gone;
 * the core's accept or refuse result is dropped, so a refused item shows only in the log.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceCore.h"

namespace engine {

// The base keeps the core as a TweenCore; the second weak pointer keeps the type that has the
// timeline methods.
Sequence::Sequence(const std::shared_ptr<SequenceCore>& core) : Tween(core), sequence_(core) {}

Sequence& Sequence::Append(const Tween& tween) {
    if (auto core = sequence_.lock()) core->Append(tween.Core());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto core = sequence_.lock()) core->Join(tween.Core());
    return *this;
}

Sequence& Sequence::Insert(float atPosition, const Tween& tween) {
    if (auto core = sequence_.lock()) core->Insert(atPosition, tween.Core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto core = sequence_.lock()) core->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // A callback placed at the current end does not move that end, so two appended in a row share
    // one time and fire in the order added.
    if (auto core = sequence_.lock()) core->InsertCallback(core->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atPosition, std::function<void()> callback) {
    if (auto core = sequence_.lock()) core->InsertCallback(atPosition, std::move(callback));
    return *this;
}

}  // namespace engine
