/*
 * Builds and fills the two kinds of tile on the history screen. For both, create makes the fixed
 * object tree and keeps references, and show then writes the data into it. Some parts are found
 * again by child name or by parent, so the names and nesting in create are relied on by show. A
 * profession tile also reads the static profile lists for partners and cards, while a cleared-run
 * tile keeps its brief so that click can load the full record.
 */
#include "game/meta/historyTiles.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/data/difficultyExcel.h"
#include "game/data/loadGameData.h"
#include "game/data/loadJson.h"
#include "game/data/unlockProgress.h"
#include "game/meta/screenBuild.h"
#include "game/meta/settlementModel.h"
#include "game/meta/showPassRecord.h"
#include "game/views/viewBuild.h"
#include "game/views/uiStyle.h"

namespace game {

namespace {

using engine::Color;
using viewBuild::label;

// Gives null when the object, the path or the Text component is missing, so callers test just the
// result.
engine::Text* childText(engine::GameObject* o, const char* path) {
    auto* c = o ? o->findChild(path) : nullptr;
    return c ? c->getComponent<engine::Text>() : nullptr;
}

}  // namespace

professionInfoPrefab* professionInfoPrefab::create(engine::GameObject* parent, int partners) {
    auto* tile = screenBuild::panel(parent, "professionInfoPrefab", width, height, 0, 0, Color::rgb(0x2A3448, 0.97f));
    auto* v = tile->addComponent<professionInfoPrefab>();
    v->pIcon = viewBuild::image(tile, "pIcon", 140, 140, -660, 50, "")->ref<engine::Image>();
    v->name = label(tile, "name", 200, 50, -660, -60, 36, Color::rgb(0xF2D9A0))->ref<engine::Text>();
    label(tile, "levelCaption", 80, 40, -480, 100, 24, Color::rgb(0xBBBBBB))->setText("等级");
    v->level = label(tile, "level", 80, 50, -400, 100, 36)->ref<engine::Text>();
    auto* bar = screenBuild::bar(tile, "expBar", 260, 20, -420, 50);
    label(bar->gameObject(), "Text", 260, 36, 0, -30, 24);
    v->expBar = bar->ref<engine::Slider>();
    v->successTimes = label(tile, "successTimes", 200, 40, -420, -30, 28)->ref<engine::Text>();

    auto* partnerArea = viewBuild::node(tile, "partnerArea", 360, 260, -80, 0);
    auto* partnerRow = viewBuild::node(partnerArea, "pList", 360, 200, 0, 0);
    // Images stand 120 apart from -120, so three of them are centred in the 360 wide row. Their
    // order in pList is the order in which show assigns cooperationList entries.
    for (int i = 0; i < partners; ++i) {
        auto* img = viewBuild::image(partnerRow, ("partner" + std::to_string(i)).c_str(), 90, 90, -120 + 120.f * i, 30, "");
        // Locked: the icon dimmed with a lock in its corner, as on the profession choice.
        auto* lock = viewBuild::image(img->gameObject(), "lock", 90, 90, 0, 0, "");
        uiStyle::dressPanel(lock, Color::rgb(0x0E1018, 0.7f));
        auto* badge = viewBuild::image(lock->gameObject(), "badge", 40, 40, 30, -30, "");
        uiStyle::dressPanel(badge, uiStyle::ink);
        viewBuild::image(badge->gameObject(), "icon", 28, 28, 0, 0, "ui/锁", uiStyle::parchment);
        label(img->gameObject(), "Text", 110, 36, 0, -70, 24);
        v->pList.push_back(img->ref<engine::Image>());
    }
    label(partnerArea, "caption", 300, 40, 0, 110, 24, Color::rgb(0xBBBBBB))->setText("搭档职业");

    auto* cardArea = viewBuild::node(tile, "cardArea", 560, 260, 440, 0);
    auto* cells = viewBuild::node(cardArea, "grids", 560, 180, 0, -20);
    auto* grid = cells->addComponent<engine::GridLayoutGroup>();
    grid->cellSize = {24.f, 24.f};
    grid->spacing = {4.f, 4.f};
    // 18 cells of 24 with 17 gaps of 4 take 500 of the 560 width. Six rows take 164 of the 180
    // height, which gives room for 108 cards.
    grid->columnCount = 18;
    v->grids = cells->ref();
    v->masterNum = label(cardArea, "masterNum", 250, 40, -140, 105, 24)->ref<engine::Text>();
    v->unlockNum = label(cardArea, "unlockNum", 250, 40, 140, 105, 24)->ref<engine::Text>();
    // Lies across the partner and card areas, which works because show displays either this line
    // or those two areas.
    v->unlockDes = label(tile, "unlockDes", 900, 60, 250, 0, 28, Color::rgb(0xE0C080))->ref<engine::Text>();
    return v;
}

void professionInfoPrefab::show(const professionInformation& pi, const professionUsage& pu) {
    pInfo = pi;
    pUsage = pu;
    if (pIcon) pIcon->setSprite(pi.image.str());
    viewBuild::setText(name, pi.name.str());
    viewBuild::setText(level, std::to_string(pu.level));
    // At the top level there is no next level to count towards, so the bar is full and need goes
    // unused. Below it, 30 experience of a needed 120 gives a bar at 0.25 and the text "30/120".
    const bool top = pu.level >= settlementModel::topLevel;
    const int32_t need = settlementModel::expNeed(pu.level);
    if (expBar) {
        expBar->setValueWithoutNotify(top ? 1.f : static_cast<float>(pu.experience) / static_cast<float>(need));
        if (auto* t = childText(expBar->gameObject(), "Text"))
            t->setText(top ? "已满级" : std::to_string(pu.experience) + "/" + std::to_string(need));
    }
    viewBuild::setText(successTimes, pu.succeedTimes > 0 ? "通关" + std::to_string(pu.succeedTimes) + "次" : "");

    // Two parents up from a partner image, past the row "pList", is partnerArea. A tile made
    // without partners has no image to start from and leaves that area as it is.
    auto* partnerArea = pList.empty() || !pList[0] ? nullptr : pList[0]->gameObject()->parent()->parent();
    auto* cardArea = grids ? grids->parent() : nullptr;
    // A locked profession shows only its unlock condition. The return comes before the cells are
    // rebuilt, so cellKinds stays empty on a fresh tile.
    if (!pu.unlock) {
        if (partnerArea) partnerArea->setActive(false);
        if (cardArea) cardArea->setActive(false);
        if (unlockDes) unlockDes->gameObject()->setActive(true);
        viewBuild::setText(unlockDes, "职业解锁条件——" + pi.unlockType.str() + "：" + std::to_string(pi.unlockParam));
        return;
    }
    // Sets all three again instead of assuming a fresh tile, so a tile that was shown as locked
    // can be shown again once unlocked.
    if (unlockDes) unlockDes->gameObject()->setActive(false);
    if (partnerArea) partnerArea->setActive(true);
    if (cardArea) cardArea->setActive(true);

    const auto& professions = loadJson::professionPassiveAll.allProfession;
    const auto& difficulties = loadJson::difficultyAll.allDifficulty;
    // Images beyond the partner entries are hidden, and entries beyond the images are left out:
    // four images with three entries hide the last one.
    const size_t shown = std::min(pList.size(), pu.cooperationList.size());
    for (size_t i = 0; i < pList.size(); ++i)
        if (pList[i]) pList[i]->gameObject()->setActive(i < shown);
    for (size_t i = 0; i < shown; ++i) {
        const auto& partner = pu.cooperationList[i];
        auto* img = pList[i].get();
        if (!img) continue;
        for (const auto& row : professions)
            if (row.name == partner.name.str()) img->setSprite(row.image.str());
        // Starts as locked, so a partner without a usage entry counts as locked too.
        bool locked = true;
        for (const auto& u : unlockProgress::professionUsageList)
            if (u.name == partner.name.str()) locked = !u.unlock;
        auto* lock = img->gameObject()->findChild("lock");
        auto* text = img->gameObject()->findChild("Text");
        if (locked) {
            // The difficulty text is hidden under a lock, and the difficulty is not looked at for
            // this partner.
            if (text) text->setActive(false);
            if (lock) lock->setActive(true);
            continue;
        }
        if (lock) lock->setActive(false);
        // The difficulty is an index into the difficulty table, so 2 shows the name of the third
        // row. A value outside the table, negative ones included, counts as not cleared and hides
        // the text; this check must precede the lookup.
        const bool cleared = partner.difficulty >= 0 && partner.difficulty < static_cast<int32_t>(difficulties.size());
        if (text) {
            text->setActive(cleared);
            if (cleared)
                if (auto* t = text->getComponent<engine::Text>())
                    t->setText(difficulties[static_cast<size_t>(partner.difficulty)].name.str());
        }
    }

    if (grids)
        while (grids->childCount() > 0) {
            auto* c = grids->child(0);
            c->setParent(nullptr, false);
            engine::GameObject::destroy(c);
        }
    int total = 0, unlocked = 0, mastered = 0;
    for (const auto& u : unlockProgress::cardUsageList) {
        // Cards are matched to the profession by name, and cards of other professions do not enter
        // the totals.
        if (!(u.profession == pi.name.str())) continue;
        ++total;
        if (u.unlock) ++unlocked;
        if (u.master) ++mastered;
    }
    cells_.clear();
    for (int i = 0; i < total; ++i) {
        // Cells stand for counts, not for particular cards: mastered come first, then unlocked,
        // then locked. With 6 cards, 4 unlocked and 1 of those mastered, the kinds are 2, 1, 1, 1,
        // 0, 0. This relies on mastered cards being counted among the unlocked ones.
        const int kind = i < mastered ? 2 : (i < unlocked ? 1 : 0);
        cells_.push_back(kind);
        if (grids)
            viewBuild::image(grids.get(), "grid", 24, 24, 0, 0, "",
                             kind == 2 ? masterSprite : (kind == 1 ? unlockSprite : lockSprite));
    }
    viewBuild::setText(masterNum, "精通 " + std::to_string(mastered) + "/" + std::to_string(total));
    viewBuild::setText(unlockNum, "解锁 " + std::to_string(unlocked) + "/" + std::to_string(total));
}

std::vector<int> professionInfoPrefab::cellKinds() const { return cells_; }

passRecordPrefab* passRecordPrefab::create(engine::GameObject* parent) {
    auto* plate = viewBuild::image(parent, "passRecordPrefab", width, height, 0, 0, "");
    uiStyle::dressPanel(plate, Color::rgb(0x2A3448));
    // The button on this object is hit through its image, so the plate has to accept the pointer
    // for the whole tile to be clickable.
    plate->raycastTarget = true;
    auto* o = plate->gameObject();
    auto* v = o->addComponent<passRecordPrefab>();
    v->heroHead = viewBuild::image(o, "heroHead", 130, 130, -230, 0, "")->ref<engine::Image>();
    auto* p1 = viewBuild::image(o, "p1", 70, 70, -100, 30, "");
    // show finds this text by the path "name/Text" below p1, so renaming or moving either node
    // would leave the profession name blank.
    auto* nameNode = viewBuild::node(p1->gameObject(), "name", 160, 40, 120, 0);
    label(nameNode, "Text", 160, 40, 0, 0, 28);
    v->p1 = p1->ref<engine::Image>();
    auto* t = label(o, "time", 440, 44, 90, -45, 24, Color::rgb(0xBBBBBB));
    v->time = t->ref<engine::Text>();
    auto* b = o->addComponent<engine::Button>();
    b->onClick.addListener([r = v->ref<passRecordPrefab>()] {
        if (r) r->click();
    });
    return v;
}

void passRecordPrefab::show(const prBrief& record) {
    // Kept whole because click needs savePath later, although it is not displayed.
    prb = record;
    if (heroHead) heroHead->setSprite(record.heroHead.str());
    if (p1) {
        p1->setSprite(record.pImage.str());
        if (auto* text = childText(p1->gameObject(), "name/Text")) text->setText(record.profession.str());
    }
    viewBuild::setText(time, record.difficulty.str() + "   " + record.passTime.str());
}

void passRecordPrefab::click() {
    // The outcome is read from the shared currentPR and not from a return value, so the test below
    // depends on it being empty after a failed load. The viewer receives the loaded record, not
    // the brief held by the tile.
    loadGameData::loadPassRecord(prb.savePath.str());
    if (!passRecordData::currentPR) {
        engine::Log::warn("存档丢失: " + loadGameData::recordFileName(prb.savePath.str()));
        return;
    }
    if (auto* viewer = showPassRecord::instance.get()) viewer->show(*passRecordData::currentPR);
}

}  // namespace game
