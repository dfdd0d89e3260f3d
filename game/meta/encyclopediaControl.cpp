/*
 * Lists table rows in a grid, sorted by what the profile says about each one. A tab sets
 * currentType, a profession toggle sets currentProfession, and each change empties the grid and
 * lists again from the static tables and usage lists. The list methods put the entries to show in
 * full first and the placeholders after them. Alongside the tiles, listed_ records the same order
 * as text. The tables and the profile must be loaded before start runs.
 */
#include "game/meta/encyclopediaControl.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/data/loadJson.h"
#include "game/data/unlockProgress.h"
#include "game/views/cardPrefab.h"
#include "game/views/heroShowPrefab.h"
#include "game/views/ppShowPrefab.h"
#include "game/views/treasureShowPrefab.h"
#include "game/views/unlockPrefab.h"
#include "game/views/viewBuild.h"

namespace game {

namespace {

// A filter toggle that was not set counts as on, so a missing one hides nothing.
bool on(const engine::Ref<engine::Toggle>& t) { return !t || t->isOn(); }

// The first match wins when a name occurs twice, and null means no entry. The pointer leads into
// the list itself, so it must not be kept across a change to that list.
template <class Usage>
const Usage* firstEntry(const std::vector<Usage>& list, const std::string& name) {
    for (const auto& u : list)
        if (u.name == name) return &u;
    return nullptr;
}

}  // namespace

void encyclopediaControl::awake() { instance = ref<encyclopediaControl>(); }

void encyclopediaControl::onDestroy() {
    if (instance.get() == this) instance = {};
}

void encyclopediaControl::start() {
    const auto& rows = loadJson::professionPassiveAll.allProfession;
    // Toggle 0 stands for "通用" and has no table row, so toggle 3 takes the name of row 2. The loop
    // stops at the shorter of the two lists.
    for (size_t i = 1; i < professionToggle.size() && i - 1 < rows.size(); ++i)
        if (auto* t = professionToggle[i].get())
            if (auto* label = t->gameObject()->findChild("Label"))
                if (auto* text = label->getComponent<engine::Text>()) text->setText(rows[i - 1].name.str());
    const auto& usages = unlockProgress::professionUsageList;
    // The same shift by one as for the labels: usage entry 0 decides over toggle 1. Toggle 0 is
    // not touched here and so gets no lock.
    for (size_t i = 0; i < usages.size() && i + 1 < professionToggle.size(); ++i)
        if (auto* t = professionToggle[i + 1].get()) {
            t->interactable = usages[i].unlock;
            if (auto* lock = t->gameObject()->findChild("lock")) lock->setActive(!usages[i].unlock);
        }
    // Setting a toggle that is already on changes nothing and so reports nothing; in that case the
    // list is built directly. Otherwise the change itself opens the tab.
    if (cardToggle) {
        if (cardToggle->isOn()) label1Switch("卡牌");
        else cardToggle->setIsOn(true);
    }
}

void encyclopediaControl::label1Switch(const std::string& type) {
    currentType = type;
    auto toggle = [this](size_t i) { return i < professionToggle.size() ? professionToggle[i].get() : nullptr; };
    if (type == "卡牌") {
        if (label2) label2->setActive(true);
        if (label3) label3->setActive(true);
        // Set without notice because label2Switch(0) follows below. A notice would build the same
        // list a second time.
        if (auto* t = toggle(0)) {
            t->gameObject()->setActive(true);
            t->setIsOnWithoutNotify(true);
        }
        if (auto* t = toggle(1)) t->setIsOnWithoutNotify(false);
        label2Switch(0);
    } else if (type == "流派") {
        if (label2) label2->setActive(true);
        if (label3) label3->setActive(false);
        // Builds are listed by profession, so the "通用" toggle is hidden and the tab opens on
        // toggle 1, the first profession row.
        if (auto* t = toggle(0)) t->gameObject()->setActive(false);
        if (auto* t = toggle(1)) t->setIsOnWithoutNotify(true);
        label2Switch(1);
    } else if (type == "宝物") {
        if (label2) label2->setActive(false);
        if (label3) label3->setActive(false);
        // With both toggle rows hidden the index is 0, so this tab lists the treasures whose
        // profession is "通用".
        label2Switch(0);
    } else if (type == "勇者") {
        if (label2) label2->setActive(false);
        if (label3) label3->setActive(false);
        // Heroes are not split by profession, so this tab skips label2Switch and must clear the
        // list and count the rebuild itself.
        clearContent();
        listHeroes();
        ++rebuilds;
    }
}

void encyclopediaControl::label2Switch(int index) {
    currentPIndex = index;
    clearContent();
    const auto& usages = unlockProgress::professionUsageList;
    // Toggle 3 takes the name of usage entry 2. An index beyond the usage list leaves
    // currentProfession as it was, and the list is built for that one.
    if (index <= 0) currentProfession = "通用";
    else if (static_cast<size_t>(index - 1) < usages.size()) currentProfession = usages[static_cast<size_t>(index - 1)].name.str();
    if (currentType == "卡牌") listCards();
    else if (currentType == "流派") listBuilds();
    else if (currentType == "宝物") listTreasures();
    ++rebuilds;
}

// Lists again for the profession toggle chosen last; the list methods read the filter toggles
// afresh.
void encyclopediaControl::label3Switch() { label2Switch(currentPIndex); }

void encyclopediaControl::returnToMain() { engine::SceneManager::load("mainMenu"); }

void encyclopediaControl::clearContent() {
    // Cleared before the check for content, so the record starts anew even when there is no
    // container to empty.
    listed_.clear();
    if (!content) return;
    while (content->childCount() > 0) {
        auto* c = content->child(0);
        // The loop ends when childCount reaches 0, so each tile is detached here and does not
        // depend on when destroy takes it out of the tree.
        c->setParent(nullptr, false);
        engine::GameObject::destroy(c);
    }
    // A new list opens at its top, not where the last one was scrolled to.
    viewBuild::scrollToTop(content.get());
}

// Sorts the rows into three groups before making tiles: a is unlocked and found, b is unlocked but
// not found, c is locked. A card without a usage entry is left out. The groups hold pointers into
// the card table, which must not change meanwhile.
void encyclopediaControl::listCards() {
    std::vector<const cardInformation*> a, b, c;
    for (const auto& row : loadJson::cardAll.allCard) {
        if (!(row.profession == currentProfession)) continue;
        // Each filter hides its own value alone: with blueCard off, a "普通" card goes whatever its
        // type. A quality or type not named here passes.
        if (row.quality == "普通" && !on(blueCard)) continue;
        if (row.quality == "稀有" && !on(purpleCard)) continue;
        if (row.quality == "传说" && !on(orangeCard)) continue;
        if (row.type == "法术" && !on(magicCard)) continue;
        if (row.type == "随从" && !on(monsterCard)) continue;
        const auto* u = firstEntry(unlockProgress::cardUsageList, row.name.str());
        if (!u) continue;
        (u->unlock ? (u->found ? a : b) : c).push_back(&row);
    }
    for (const auto* row : a) {
        auto card = std::make_shared<battleCardClass>();
        card->initialize(*row, nullptr);
        if (auto* v = cardPrefab::create(content.get())) v->show(card, cardSelectType::none);
        listed_.push_back("card:" + row->name.str());
    }
    // The rows in b are just counted, so a placeholder gives away nothing about its card.
    for (size_t i = 0; i < b.size(); ++i) {
        if (auto* v = unlockPrefab::create(content.get())) v->show(false, "", 0);
        listed_.push_back("unfound");
    }
    for (const auto* row : c) {
        if (auto* v = unlockPrefab::create(content.get())) v->show(true, "职业等级", row->unlock);
        listed_.push_back("locked:" + std::to_string(row->unlock));
    }
}

void encyclopediaControl::listBuilds() {
    const auto* u = firstEntry(unlockProgress::professionUsageList, currentProfession);
    // Without a usage entry the profession counts as level 1.
    const int level = u ? u->level : 1;
    std::vector<const professionPassiveInformation*> locked;
    for (const auto& row : loadJson::professionPassiveAll.allProfessionPassive) {
        if (!(row.profession == currentProfession)) continue;
        // The level itself is enough: at level 3 a build with unlockLevel 3 shows in full and one
        // with 4 is held back for the placeholders.
        if (row.unlockLevel > level) {
            locked.push_back(&row);
            continue;
        }
        if (auto* v = ppShowPrefab::create(content.get())) v->show(row, cardSelectType::none);
        listed_.push_back("build:" + row.name.str());
    }
    for (const auto* row : locked) {
        if (auto* v = unlockPrefab::create(content.get())) v->show(true, "职业等级", row->unlockLevel);
        listed_.push_back("locked:" + std::to_string(row->unlockLevel));
    }
}

// Here found alone decides and unlock is not read, so there are two groups: found treasures in
// table order, then one nameless placeholder for each of the others.
void encyclopediaControl::listTreasures() {
    std::vector<const treasureInformation*> unfound;
    for (const auto& row : loadJson::treasureAll.allTreasure) {
        if (!(row.profession == currentProfession)) continue;
        const auto* u = firstEntry(unlockProgress::treasureUsageList, row.name.str());
        if (!u) continue;
        if (!u->found) {
            unfound.push_back(&row);
            continue;
        }
        if (auto* v = treasureShowPrefab::create(content.get())) v->show(row, cardSelectType::none);
        listed_.push_back("treasure:" + row.name.str());
    }
    for (size_t i = 0; i < unfound.size(); ++i) {
        if (auto* v = unlockPrefab::create(content.get())) v->show(false, "", 0);
        listed_.push_back("unfound");
    }
}

// Unlocked heroes come first in table order. Locked ones follow, each placeholder with the unlock
// type and number of its own row. A hero without a usage entry is left out.
void encyclopediaControl::listHeroes() {
    std::vector<const heroInformation*> locked;
    for (const auto& row : loadJson::heroAll.allHero) {
        const auto* u = firstEntry(unlockProgress::heroUsageList, row.name.str());
        if (!u) continue;
        if (!u->unlock) {
            locked.push_back(&row);
            continue;
        }
        if (auto* v = heroShowPrefab::create(content.get())) v->show(row, cardSelectType::none);
        listed_.push_back("hero:" + row.name.str());
    }
    for (const auto* row : locked) {
        if (auto* v = unlockPrefab::create(content.get())) v->show(true, row->unlockType.str(), row->unlockParam);
        listed_.push_back("lockedHero:" + std::to_string(row->unlockParam));
    }
}

}  // namespace game
