/*
 * Shows the loaded run in the menu's summary panel. showSave reads the static run state in
 * levelProgress, player and runProgress, so that state must be loaded before the call. Texts and
 * pictures are overwritten in place, while the three tile lists are emptied and rebuilt through
 * the tile templates. A list whose template is not set stays empty.
 */
#include "game/meta/continueGame.h"

#include <cmath>

#include "engine/core/Log.h"
#include "game/data/levelProgress.h"
#include "game/data/player.h"
#include "game/meta/runProgress.h"
#include "game/views/viewBuild.h"

namespace game {

void continueGame::awake() { instance = ref<continueGame>(); }

void continueGame::onDestroy() {
    // Cleared just when it still points here, so a newer panel that has taken over the instance
    // keeps it.
    if (instance.get() == this) instance.reset();
}

namespace {

void clearChildren(engine::GameObject* parent) {
    if (!parent) return;
    for (const auto& c : parent->children()) engine::GameObject::destroy(c.get());
}

}  // namespace

void continueGame::showSave() {
    viewBuild::setActive(loadGame, true);
    // Without a difficulty the name is empty and the position still shows; row 2, column 5 then
    // reads "  2-5".
    const std::string diffName = levelProgress::difficulty ? levelProgress::difficulty->name.str() : std::string();
    viewBuild::setText(difficulty, diffName + "  " + std::to_string(levelProgress::row) + "-" +
                                       std::to_string(levelProgress::column));

    float value = runProgress::fraction();
    if (auto* bar = progressBar.get()) bar->setValue(value);
    viewBuild::setText(progress, runProgress::percentText(value));

    if (player::hero) {
        if (auto* img = heroHead.get()) img->setSprite(player::hero->head);
        viewBuild::setText(heroName, player::hero->name);
    }
    auto showProfession = [](engine::Image* img, const professionInformation& p) {
        img->setSprite(p.image);
        if (auto* t = img->gameObject()->findChild("name/Text"))
            if (auto* text = t->getComponent<engine::Text>()) text->setText(p.name);
    };
    if (player::profession1)
        if (auto* img = p1.get()) showProfession(img, *player::profession1);
    // The same panel can show different runs, so the second slot is switched on or off each time,
    // not just filled.
    if (auto* img = p2.get()) {
        const professionInformation* second = player::secondProfession();
        img->gameObject()->setActive(second);
        if (second) showProfession(img, *second);
    }

    // Emptied first, so a repeated call does not add tiles behind the old ones.
    clearChildren(professionPassiveList.get());
    clearChildren(cardList.get());
    clearChildren(treasureList.get());
    if (professionPassivePrefab)
        for (const auto& pp : player::professionPassiveList) professionPassivePrefab(professionPassiveList.get(), pp);
    if (treasureIcon)
        for (size_t i = 0; i < player::treasureList.size() && i < maxTreasures; ++i)
            treasureIcon(treasureList.get(), player::treasureList[i]);

    // Legends first, then rares, then commons, each in deck order; other qualities are left out.
    std::vector<cardInformation> shown;
    for (const char* quality : {"传说", "稀有", "普通"})
        for (const auto& card : player::deck)
            if (card && card->card.quality == quality) shown.push_back(card->card);
    // The limit applies after the sorting: 2 legends, 1 rare and 6 commons show as 2 legends, 1
    // rare and the first 2 commons.
    if (cardImage)
        for (size_t i = 0; i < shown.size() && i < maxCards; ++i) cardImage(cardList.get(), shown[i]);
}

}  // namespace game
