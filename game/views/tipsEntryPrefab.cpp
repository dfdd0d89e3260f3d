/*
 * Makes one tip entry and fits it to its text. create() sets up the box and two empty labels at a
 * provisional height; fill() writes the texts, measures the description and sizes the box from it.
 * Both use the same padding and key height, so these must change together.
 */
#include "game/views/tipsEntryPrefab.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/views/viewBuild.h"
#include "game/views/uiStyle.h"

namespace game {

namespace {
constexpr float pad = 8.f;
constexpr float keyHeight = 28.f;
}  // namespace

engine::GameObject* tipsEntryPrefab::create(engine::GameObject* column) {
    engine::World::BuildScope scope;
    auto* entry = viewBuild::node(column, "keywordTips", width, 80);
    entry->transform().setPivot({0, 1});
    auto* bg = entry->addComponent<engine::Image>();
    bg->setSprite(uiStyle::tooltipSprite);
    bg->sliceBorder = 12.f;
    bg->color = engine::Color::rgb(0xFFFFFF, 0.94f);
    bg->raycastTarget = false;

    auto* key = viewBuild::label(entry, "key", width - 2 * pad, keyHeight, 0, 0, 20, engine::Color::rgb(0xFFD866));
    key->gameObject()->transform().setPivot({0, 1});
    // Positions count from the box's top left corner with y pointing up, so going down is
    // negative: the key starts at -8 and the description at -8 - 28 = -36.
    key->gameObject()->transform().setLocalPosition(pad, -pad);
    key->setAlignment(engine::TextAlign::middleLeft);
    key->setBold(true);
    // The key stays on one line, since its fixed height of 28 is what fill() reckons with.
    key->setWrap(false);

    auto* des = viewBuild::label(entry, "des", width - 2 * pad, 40, 0, 0, 16, engine::Color::rgb(0xE8E8E8));
    des->gameObject()->transform().setPivot({0, 1});
    des->gameObject()->transform().setLocalPosition(pad, -pad - keyHeight);
    des->setAlignment(engine::TextAlign::upperLeft);
    des->setWrap(true);
    return entry;
}

void tipsEntryPrefab::fill(engine::GameObject* entry, const std::string& key, const std::string& des) {
    if (!entry) return;
    auto* keyText = entry->findChild("key") ? entry->findChild("key")->getComponent<engine::Text>() : nullptr;
    auto* desObj = entry->findChild("des");
    auto* desText = desObj ? desObj->getComponent<engine::Text>() : nullptr;
    if (keyText) keyText->setText(key);
    float desHeight = 0.f;
    if (desText) {
        desText->setText(des);
        // Measured after the text is set, and never below 20.
        desHeight = std::max(desText->preferredHeight(), 20.f);
        desObj->transform().setSize(desObj->transform().size().x, desHeight);
    }
    // A description 50 high gives 8 + 28 + 50 + 8 = 94.
    entry->transform().setSize(width, pad + keyHeight + desHeight + pad);
}

}  // namespace game
