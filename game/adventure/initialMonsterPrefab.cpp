/*
 * Builds and fills a preview tile for one character. create makes the object tree and stores the
 * references, show writes the numbers and calls setDesKeyword, which marks keywords and gathers
 * their rows in tipsList. onPointerExit later turns that list into the tooltip, so the tooltip
 * matches the description last shown.
 */
#include "game/adventure/initialMonsterPrefab.h"

#include "game/data/loadJson.h"
#include "game/data/rowLookup.h"
#include "game/views/tipsUI.h"
#include "game/views/viewBuild.h"
#include "game/views/uiStyle.h"

namespace game {

namespace {

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    // An empty search string is found at every position, so the loop would not end.
    if (from.empty()) return s;
    // The search resumes behind the inserted text. Turning a into [a] in aa continues at 3 and
    // gives [a][a]; resuming at the match would find the same a again.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
    return s;
}

}  // namespace

initialMonsterPrefab* initialMonsterPrefab::create(engine::GameObject* parent, const char* objectName) {
    auto* root = viewBuild::node(parent, objectName, width, height);
    uiStyle::dressPanel(root->addComponent<engine::Image>(), engine::Color::rgb(0x2F2A3A));
    auto* tile = root->addComponent<initialMonsterPrefab>();
    tile->head = viewBuild::image(root, "head", 200, 200, 0, 70, "")->ref<engine::Image>();
    tile->atk = viewBuild::label(root, "atk", 80, 50, -80, -60, 36, engine::Color::rgb(0xFFB14A))->ref<engine::Text>();
    tile->atkTimes = viewBuild::label(root, "atkTimes", 60, 40, -20, -60, 24)->ref<engine::Text>();
    tile->hp = viewBuild::label(root, "hp", 80, 50, 80, -60, 36, engine::Color::rgb(0xFF6B6B))->ref<engine::Text>();
    auto* des = viewBuild::label(root, "des", 240, 100, 0, -135, 20);
    des->setAlignment(engine::TextAlign::upperCenter);
    tile->des = des->ref<engine::Text>();
    return tile;
}

void initialMonsterPrefab::show(const std::shared_ptr<characterClass>& mInfo) {
    monster = mInfo;
    // With null the old texts and picture stay on the tile.
    if (!monster) return;
    if (auto* h = head.get()) h->setSprite(monster->head);
    viewBuild::setText(atk, std::to_string(monster->atk.Basic()));
    int times = monster->atkTimes.Basic();
    viewBuild::setText(atkTimes, "x" + std::to_string(times));
    if (atkTimes) atkTimes->gameObject()->setActive(times > 1);
    viewBuild::setText(hp, std::to_string(monster->hp.Basic()));
    setDesKeyword();
}

void initialMonsterPrefab::setDesKeyword() {
    // Emptied first, so tips of an earlier monster do not carry over.
    tipsList.clear();
    std::string text;
    // A boss carries its own description; a minion's comes from the card row of the same name, and
    // without such a row the text is empty.
    if (monster && monster->isBoss) {
        text = monster->boss.des.str();
    } else if (monster) {
        if (auto row = findRow(loadJson::cardAll.allCard, monster->name.str())) text = row->des.str();
    }
    for (const auto& tip : loadJson::cardAll.allTips) {
        if (tip.key.empty() || text.find(tip.key.str()) == std::string::npos) continue;
        text = replaceAll(text, tip.key.str(), "<b><color=#FA5858>" + tip.key.str() + "</color></b>");
        bool known = false;
        // Tips are unique by key: the first row with a key is kept.
        for (const auto& t : tipsList) known |= t.key == tip.key;
        if (!known) tipsList.push_back(tip);
    }
    viewBuild::setText(des, text);
}

void initialMonsterPrefab::onPointerEnter(engine::PointerEventData&) {}

void initialMonsterPrefab::onPointerExit(engine::PointerEventData&) {
    // Without keywords no tooltip opens.
    if (tipsList.empty()) return;
    std::string lines;
    for (const auto& t : tipsList) {
        if (!lines.empty()) lines += "\n";
        lines += t.key.str() + "：" + t.des.str();
    }
    if (auto* tips = tipsUI::get()) {
        tips->setTipsWidth(tipsWidth);
        tips->showTips(lines, gameObject(), tipsSeconds);
    }
}

}  // namespace game
