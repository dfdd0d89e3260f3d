/*
 * Builds the hero tile in code and fills it from a hero row. create wires the tap to click and the
 * card button to showSpecialCard; show then stores the hero and the mode that these handlers read.
 * In award mode a tap hands the tile to the hero choice, which keeps the selected tile, and the
 * frame moves over from the previous one.
 */
#include "game/views/heroShowPrefab.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/adventure/heroChoice.h"
#include "game/data/battleCardClass.h"
#include "game/data/loadJson.h"
#include "game/data/rowLookup.h"
#include "game/meta/screenBuild.h"
#include "game/views/cardPrefab.h"
#include "game/views/musicControl.h"
#include "game/views/showKeywordTips.h"
#include "game/views/unlockPrefab.h"
#include "game/views/viewBuild.h"
#include "game/views/uiStyle.h"

namespace game {

heroShowPrefab* heroShowPrefab::create(engine::GameObject* parent, const char* objectName) {
    auto* root = viewBuild::node(parent, objectName, width, height);
    auto* bg = root->addComponent<engine::Image>();
    uiStyle::dressPanel(bg, engine::Color::rgb(0x3A3026));
    auto* tile = root->addComponent<heroShowPrefab>();
    // The listeners hold this Ref and test it on every tap, so they do nothing once the tile is
    // gone.
    auto ref = tile->ref<heroShowPrefab>();
    root->addComponent<engine::Button>()->onClick.addListener([ref] {
        if (ref) ref->click();
    });
    auto* ring = viewBuild::image(root, "kuang", width + 16, height + 16, 0, 0, "");
    uiStyle::dressSelection(ring, engine::Color::rgb(0xFFD24A));
    tile->kuang = ring->gameObject()->ref();
    // Comes before the icon and texts in sibling order. At 316 x 436, centred on the tile, the
    // frame reaches 8 units past each edge.
    tile->kuang->setSiblingIndex(0);
    tile->icon = viewBuild::image(root, "icon", 200, 200, 0, 90, "")->ref<engine::Image>();
    tile->name = viewBuild::label(root, "name", 280, 50, 0, -30, 36, engine::Color::rgb(0xF2D9A0))->ref<engine::Text>();
    auto* des = viewBuild::label(root, "des", 280, 110, 0, -110, 20);
    des->setAlignment(engine::TextAlign::upperCenter);
    tile->des = des->ref<engine::Text>();
    tile->specialCardBtn = screenBuild::button(root, "specialCardBtn", 200, 50, 0, -185, "专属卡牌", [ref] {
        if (ref) ref->showSpecialCard();
    }, engine::Color::rgb(0x5A4A8A), 26)->gameObject()->ref();
    auto* mask = viewBuild::image(root, "lockMask", width, height, 0, 0, "");
    uiStyle::dressPanel(mask, engine::Color::rgb(0x000000, 0.6f));
    tile->lockMask = mask->gameObject()->ref();
    tile->lockMask->setActive(false);
    showKeywordTips::attach(root, {width / 2 + 10, height / 2});
    // showSpecialCard builds through these two functions and skips the part whose function is
    // empty.
    tile->cardInfoPanel = [](engine::GameObject* canvas) { return cardInfoPanelPrefab::create(canvas)->gameObject(); };
    tile->card = [](engine::GameObject* p) { return cardPrefab::create(p)->gameObject(); };
    return tile;
}

void heroShowPrefab::start() { viewBuild::setActive(kuang, false); }

showKeywordTips* heroShowPrefab::keywordTips() const { return getComponent<showKeywordTips>(); }

void heroShowPrefab::show(const heroInformation& heroInfo, cardSelectType t) {
    hInfo = heroInfo;
    type = t;
    if (auto* i = icon.get()) i->setSprite(hInfo.head);
    viewBuild::setText(name, hInfo.name);
    auto* tips = keywordTips();
    // Without the tip component the plain description is shown, with no keywords marked.
    viewBuild::setText(des, tips ? tips->showDes(hInfo.des) : hInfo.des.str());
    // A special card that names no card row has nothing to show.
    viewBuild::setActive(specialCardBtn, findRow(loadJson::cardAll.allCard, hInfo.specialCard).has_value());
}

void heroShowPrefab::click() {
    if (type == cardSelectType::none) return;
    if (type == cardSelectType::award) {
        if (auto choice = heroChoice::instance) {
            // The old frame goes off first. Tapping the selected tile again still ends with its
            // frame on, because it is switched on below.
            if (auto previous = choice->selectedHero) viewBuild::setActive(previous->kuang, false);
            choice->selectedHero = ref<heroShowPrefab>();
            choice->chooseHero();
        }
    }
    // Also reached when there is no hero choice: this tile is framed, but no other tile loses its
    // frame.
    viewBuild::setActive(kuang, true);
    musicControl::voice("UI-选中");
}

void heroShowPrefab::showSpecialCard() {
    auto* canvas = engine::GameObject::find("Canvas");
    if (!canvas || !cardInfoPanel) return;
    auto* panel = cardInfoPanel(canvas);
    // The panel is already built at this point, so a missing row leaves it without a card and logs
    // a warning.
    auto row = findRow(loadJson::cardAll.allCard, hInfo.specialCard);
    if (!row) {
        engine::Log::warn("hero \"" + hInfo.name + "\": special card \"" + hInfo.specialCard + "\" has no card row");
    } else if (card) {
        // A battle card made from the row just for this view, shown in mode none so that it is
        // display only.
        auto bCard = std::make_shared<battleCardClass>();
        bCard->initialize(*row, nullptr);
        if (auto* slot = panel->findChild("card"))
            if (auto* view = card(slot)) {
                if (auto* cp = view->getComponent<cardPrefab>()) cp->show(bCard, cardSelectType::none);
            }
    }
    if (auto* tips = keywordTips()) tips->hideKeywordTips();
}

}  // namespace game
