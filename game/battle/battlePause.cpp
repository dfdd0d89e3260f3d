/*
 * Every change to the reasons ends in apply, which derives the running flag from the whole set, so
 * the two cannot drift apart.
 */
#include "game/battle/battlePause.h"

#include "game/data/levelProgress.h"

namespace game {

void battlePause::add(const std::string& reason) {
    reasons_.insert(reason);
    apply();
}

void battlePause::remove(const std::string& reason) {
    reasons_.erase(reason);
    apply();
}

void battlePause::clear() {
    reasons_.clear();
    apply();
}

void battlePause::apply() { levelProgress::battleIsRunning = reasons_.empty(); }

}  // namespace game
