/*
 * Builds and fills a picture-only card view with two alternative looks. create lays out both with
 * empty pictures, and show copies the card row, then activates the look for its kind and hides the
 * other.
 */
#include "game/views/cardImagePrefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/views/viewBuild.h"

namespace game {

cardImagePrefab* cardImagePrefab::create(engine::GameObject* parent, const std::string& objectName) {
    engine::World::BuildScope scope;
    auto* root = viewBuild::node(parent, objectName.c_str(), width, height);
    auto* view = root->addComponent<cardImagePrefab>();
    auto* bg = viewBuild::image(root, "monsterBG", width, height, 0, 0, "");
    view->monsterBG = bg->ref<engine::Image>();
    // A child of the background, so switching the background off hides this picture too; show
    // relies on that for spells. Taking 16 off width and height leaves a border of 8, so 104
    // within 120.
    view->monster = viewBuild::image(bg->gameObject(), "monster", width - 16, height - 16, 0, 0, "")->ref<engine::Image>();
    view->magic = viewBuild::image(root, "magic", width, height, 0, 0, "")->ref<engine::Image>();
    return view;
}

void cardImagePrefab::show(const cardInformation& c) {
    cInfo = c;
    auto* bg = monsterBG.get();
    auto* spell = magic.get();
    if (c.type == "随从") {
        if (bg) {
            bg->gameObject()->setActive(true);
            bg->setSprite("monster/背景-" + c.quality.str());
        }
        if (spell) spell->gameObject()->setActive(false);
        if (auto* m = monster.get()) m->setSprite(c.image.str());
    } else if (c.type == "法术") {
        if (bg) bg->gameObject()->setActive(false);
        if (spell) {
            spell->gameObject()->setActive(true);
            spell->setSprite(c.image.str());
        }
    }
}

}  // namespace game
