/*
 * Fills the profession icons from the profession table, tracks which one is chosen and shows that
 * one's level, experience and description. Table rows, usage entries and icons are matched purely
 * by position, so the three must keep the same order. Opening the screen draws the icons first and
 * then chooses profession 0, because choosing reads the lock mark and the picture back from the
 * icon itself. A later change of profession also moves the difficulty screen to the difficulty
 * stored for the new one.
 */
#include "game/adventure/professionChoice.h"

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/adventure/difficultyChoice.h"
#include "game/data/loadJson.h"
#include "game/data/unlockProgress.h"
#include "game/views/tipsUI.h"
#include "game/views/viewBuild.h"

namespace game {

namespace {

engine::Text* childText(engine::GameObject* obj, const char* path) {
    auto* c = obj ? obj->findChild(path) : nullptr;
    return c ? c->getComponent<engine::Text>() : nullptr;
}

void showChild(const engine::Ref<engine::GameObject>& icon, const char* name, bool on) {
    if (auto* obj = icon.get())
        if (auto* c = obj->findChild(name)) c->setActive(on);
}

bool childShown(const engine::Ref<engine::GameObject>& icon, const char* name) {
    auto* c = icon ? icon->findChild(name) : nullptr;
    return c && c->activeSelf();
}

}  // namespace

void professionChoice::awake() { instance = ref<professionChoice>(); }

void professionChoice::onDestroy() {
    // Clears the shared reference only if it still points here, so an instance that awoke later
    // keeps its registration.
    if (instance.get() == this) instance.reset();
}

// Profession 0 is open even with an empty usage list, so there is something to choose on a new
// profile. For the others a missing entry counts as locked: with two entries, index 2 is locked.
bool professionChoice::professionLocked(size_t i) {
    if (i == 0) return false;
    const auto& usages = unlockProgress::professionUsageList;
    return i >= usages.size() || !usages[i].unlock;
}

// Returns a copy, so changing the result does not change the profile. Past the end of the list
// only the name is filled in, from the table; the other fields keep their defaults.
professionUsage professionChoice::usageOf(size_t i) {
    const auto& usages = unlockProgress::professionUsageList;
    if (i < usages.size()) return usages[i];
    professionUsage fresh;
    const auto& rows = loadJson::professionPassiveAll.allProfession;
    if (i < rows.size()) fresh.name = rows[i].name;
    return fresh;
}

void professionChoice::start() {
    for (auto& icon : iconArray) {
        showChild(icon, "lock", false);
        showChild(icon, "kuang", false);
    }
    showProfessionIcon();
    // With -1 the call below counts as a first choice: it neither returns early as a repeat nor
    // touches the difficulty screen.
    choiceIndex = -1;
    chooseProfession(0);
}

void professionChoice::showProfessionIcon() {
    const auto& rows = loadJson::professionPassiveAll.allProfession;
    for (size_t i = 0; i < iconCount; ++i) {
        auto* icon = iconArray[i].get();
        if (!icon) continue;
        // Icons beyond the table are switched off, and chooseProfession refuses an inactive icon,
        // so a position without a row cannot be picked.
        if (i >= rows.size()) {
            icon->setActive(false);
            continue;
        }
        icon->setActive(true);
        if (auto* img = icon->getComponent<engine::Image>()) img->setSprite(rows[i].image);
        if (auto* t = childText(icon, "name/Text")) t->setText(rows[i].name);
        showChild(iconArray[i], "lock", professionLocked(i));
    }
}

void professionChoice::chooseProfession(int index) {
    if (index < 0 || static_cast<size_t>(index) >= iconCount) return;
    const auto& icon = iconArray[static_cast<size_t>(index)];
    if (!icon || !icon->activeSelf()) return;
    // The lock is read from the icon's child, not from professionLocked, so showProfessionIcon
    // must run again after an unlock before the icon can be chosen.
    if (childShown(icon, "lock")) {
        if (auto* tips = tipsUI::get()) tips->showTips("本职业正在开发中", icon.get(), 1.5f);
        return;
    }
    if (choiceIndex == index) return;
    bool first = choiceIndex < 0;
    // The old frame goes off before choiceIndex is overwritten, since that index is the only
    // record of which icon carries it.
    if (!first) showChild(iconArray[static_cast<size_t>(choiceIndex)], "kuang", false);
    choiceIndex = index;
    showChild(icon, "kuang", true);
    showSelectedProfession(index);
    if (!first)
        if (auto diff = difficultyChoice::instance) {
            diff->currentDifficulty = difficultyChoice::clampDifficulty(usageOf(static_cast<size_t>(index)).difficulty);
            diff->showDifficulty();
            diff->showLeftRight();
        }
}

// Expects an index within iconArray and does not check it; chooseProfession does so before
// calling.
void professionChoice::showSelectedProfession(int index) {
    auto* info = professionInfo.get();
    const auto& icon = iconArray[static_cast<size_t>(index)];
    professionUsage usage = usageOf(static_cast<size_t>(index));
    if (info) {
        auto* img = info->getComponent<engine::Image>();
        auto* iconImg = icon ? icon->getComponent<engine::Image>() : nullptr;
        if (img && iconImg) img->setSprite(iconImg->sprite());
        if (auto* t = childText(info, "name/Text")) t->setText(usage.name);
        if (auto* t = childText(info, "level/Text")) t->setText(std::to_string(usage.level));
        auto* barObj = info->findChild("expBarBG");
        auto* bar = barObj ? barObj->getComponent<engine::Slider>() : nullptr;
        auto* barText = childText(barObj, "Text");
        const auto& rows = loadJson::professionPassiveAll.allProfession;
        // The first row's experience table serves every profession. Without rows, nine zeros stand
        // in, so the lookup below stays in range.
        std::vector<int32_t> table = rows.empty() ? std::vector<int32_t>(9) : rows[0].expLv;
        // Entry level - 1 is the experience needed at that level, so a table of nine covers levels
        // 1 to 9 and level 10 shows as full.
        if (usage.level >= static_cast<int>(table.size()) + 1) {
            if (bar) bar->setValue(1.f);
            if (barText) barText->setText("已满级");
        } else {
            int need = usage.level >= 1 ? table[static_cast<size_t>(usage.level - 1)] : 0;
            // The casts keep the fraction: 30 of 120 gives 0.25, where integer division would give
            // 0. A need of 0 fills the bar instead of dividing by zero.
            if (bar) bar->setValue(need > 0 ? static_cast<float>(usage.experience) / static_cast<float>(need) : 1.f);
            if (barText) barText->setText(std::to_string(usage.experience) + "/" + std::to_string(need));
        }
    }
    showProfessionDes(index);
}

void professionChoice::showProfessionDes(int index) {
    const auto& rows = loadJson::professionPassiveAll.allProfession;
    if (index < 0) return;
    bool locked = childShown(iconArray[static_cast<size_t>(index)], "lock");
    std::string text = locked ? "本职业正在开发中"
                              : (static_cast<size_t>(index) < rows.size() ? rows[static_cast<size_t>(index)].des.str() : "");
    viewBuild::setText(professionDes, text);
}

void professionChoice::hideProfessionDes() {
    if (auto* tips = tipsUI::get()) tips->hideTips();
}

}  // namespace game
