/*
 * Lists the heroes of the hero table and answers a tap on one of them. start sorts the rows into
 * heroList and hUsageList, showHeroHead turns them into tiles, and chooseHero reads selectedHero
 * to show either the confirm button or the unlock text. The two lists are parallel: index i must
 * mean the same hero in both.
 */
#include "game/adventure/heroChoice.h"

#include "game/data/loadJson.h"
#include "game/data/unlockProgress.h"
#include "game/views/cardSelectType.h"
#include "game/views/heroShowPrefab.h"
#include "game/views/viewBuild.h"

namespace game {

void heroChoice::awake() { instance = ref<heroChoice>(); }

void heroChoice::onDestroy() {
    if (instance.get() == this) instance.reset();
}

bool heroChoice::heroUnlocked(size_t i) {
    // The first hero is open even with no usage entries, so there is a hero to choose.
    if (i == 0) return true;
    const auto& usages = unlockProgress::heroUsageList;
    return i < usages.size() && usages[i].unlock;
}

void heroChoice::start() {
    viewBuild::setActive(confirmBtn, false);
    heroList.clear();
    hUsageList.clear();
    const auto& heroes = loadJson::heroAll.allHero;
    const auto& usages = unlockProgress::heroUsageList;
    for (size_t i = 0; i < heroes.size(); ++i) {
        // The usage list may be shorter than the hero table; a row past its end gets a locked
        // entry.
        heroUsage usage = i < usages.size() ? usages[i] : heroUsage{heroes[i].name, false, false};
        usage.unlock = heroUnlocked(i);
        if (usage.unlock) {
            // Unlocked rows go to the front, which reverses their table order. With A and C open
            // out of A, B, C, D the list becomes C, A, B, D.
            heroList.insert(heroList.begin(), heroes[i]);
            hUsageList.insert(hUsageList.begin(), usage);
        } else {
            heroList.push_back(heroes[i]);
            hUsageList.push_back(usage);
        }
    }
    showHeroHead();
}

void heroChoice::showHeroHead() {
    auto* box = content.get();
    if (!box) return;
    for (const auto& c : box->children()) engine::GameObject::destroy(c.get());
    for (size_t i = 0; i < heroList.size(); ++i) {
        engine::GameObject* tile = nullptr;
        if (hUsageList[i].unlock) {
            if (heroPrefab)
                if (auto* view = heroPrefab(box)) {
                    view->show(heroList[i], cardSelectType::award);
                    tile = view->gameObject();
                }
        } else if (unlockPrefab) {
            tile = unlockPrefab(box, true, heroList[i]);
        }
        if (tile) tile->transform().setLocalScale(1.2f);
    }
}

void heroChoice::chooseHero() {
    auto tile = selectedHero;
    if (!tile) return;
    const auto& heroes = loadJson::heroAll.allHero;
    for (size_t i = 0; i < heroes.size(); ++i) {
        // The search goes through the table, not heroList, because heroUnlocked expects a table
        // index and heroList is reordered.
        if (heroes[i].name != tile->hInfo.name) continue;
        bool open = heroUnlocked(i);
        viewBuild::setActive(confirmBtn, open);
        if (auto* t = unlockText.get()) {
            t->gameObject()->setActive(!open);
            if (!open && heroes[i].unlockType == "击杀首领")
                t->setText("勇者解锁条件：击杀" + std::to_string(heroes[i].unlockParam) + "个首领");
            else if (!open)
                t->setText("勇者解锁条件：");
        }
        return;
    }
}

}  // namespace game
