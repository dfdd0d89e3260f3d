/*
 * Drives a run step by step from the position in levelProgress, where column 0 of a row is its
 * boss and later columns are its steps. showLevel opens what the position names, as a choice, a
 * step screen or the boss panel. A step ends in nextLevel, called here or by a step screen through
 * stepSeams::passStep, which moves the position, saves and starts the fade-out. update then
 * finishes the fade and calls showLevel again. stepShown lets a step end just once, and the mask
 * stays up from that end until the next panel has faded in.
 */
#include "game/adventure/levelSceneControl.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "game/adventure/battleLevel.h"
#include "game/adventure/heroHead.h"
#include "game/adventure/levelMap.h"
#include "game/adventure/stepCalls.h"
#include "game/adventure/stepSeams.h"
#include "game/data/gameParam.h"
#include "game/data/levelProgress.h"
#include "game/data/loadJson.h"
#include "game/data/player.h"
#include "game/data/rowLookup.h"
#include "game/data/saveGameData.h"
#include "game/data/textHelper.h"
#include "game/data/unlockProgress.h"
#include "game/views/cardPrefab.h"
#include "game/views/musicControl.h"
#include "game/views/tipsUI.h"
#include "game/views/viewBuild.h"

namespace game {

using viewBuild::setActive;

namespace {

std::string position(int r, int c) { return std::to_string(r) + "-" + std::to_string(c); }

// The first step record at (row, column), or nothing; `index` gets its place in the list.
std::shared_ptr<awardAfterBattleClass> stepAt(int r, int c, size_t* index = nullptr) {
    const auto& list = levelProgress::awardAfterBattleList;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->row == r && list[i]->column == c) {
            if (index) *index = i;
            return list[i];
        }
    return nullptr;
}

// The first step record that lies after (row, column) in map order.
std::shared_ptr<awardAfterBattleClass> stepAfter(int r, int c) {
    for (const auto& s : levelProgress::awardAfterBattleList)
        if (s && (s->row > r || (s->row == r && s->column > c))) return s;
    return nullptr;
}

// Whether the stored position names something to open: a step record, or an unbeaten boss.
bool positionValid() {
    int r = levelProgress::row, c = levelProgress::column;
    if (c != 0) return stepAt(r, c) != nullptr;
    return r >= 1 && static_cast<size_t>(r) <= levelProgress::bossList.size() && levelProgress::killBossNum < r;
}

void showTip(const std::string& text, engine::GameObject* at, float seconds) {
    if (auto* tips = tipsUI::get()) tips->showTips(text, at, seconds);
}

}  // namespace

// Without a controller there is no step to have ended, so the answer is true.
bool levelSceneControl::stepOpen() {
    auto self = instance;
    return !self || self->stepShown;
}

void levelSceneControl::awake() {
    instance = ref<levelSceneControl>();
    engine::Time::setTimeScale(1.f);
    // Looks the controller up at each call and does not capture `this`, so a late call after its
    // destruction does nothing.
    stepSeams::passStep = [] {
        if (auto self = instance) self->nextLevel();
    };
}

void levelSceneControl::onDestroy() {
    // Another controller may already have registered itself when this one goes. The test leaves
    // its instance and its passStep alone.
    if (instance.get() == this) {
        instance.reset();
        stepSeams::passStep = nullptr;
    }
}

void levelSceneControl::start() {
    if (auto* f = fadeInOut.get()) engine::Tweens::fade(f, 0.f, 0.5f);
    const bool enchanting = levelProgress::difficulty && textHelper::contains(levelProgress::difficulty->newSystem, "卡牌附魔");
    setActive(enchantment, enchanting);
    setActive(mask, false);
    // The opening panel belongs to the first step, (0, 1), alone. It also needs a usage record of
    // the chosen profession with a difficulty of 0 or more; the search ends at the first record of
    // that name.
    if (levelProgress::row == 0 && levelProgress::column == 1 && player::profession1) {
        for (const auto& u : unlockProgress::professionUsageList)
            if (u.name == player::profession1->name) {
                if (u.difficulty >= 0) showInitialCard();
                break;
            }
    }
    showLevel();
}

// Runs the two fades, which share one clock, so at most one of them may be active. The last branch
// of each sets the exact end value: with a disappearTime of 0.3 and steps of 0.2 the alpha goes 1,
// 0.33, and then 0 instead of a negative number.
void levelSceneControl::update() {
    const float step = engine::Time::deltaTime() * static_cast<float>(gameParam::timeScale);
    if (isDisappearing) {
        if (clock <= disappearTime) {
            setAlpha(1.f - clock / disappearTime);
            clock += step;
        } else {
            setAlpha(0.f);
            // Flag and clock are reset before showLevel, because it can end a step at once through
            // nextLevel, which starts a new fade-out. Resetting them afterwards would cancel that
            // fade and leave the run standing still behind the mask.
            isDisappearing = false;
            clock = 0.f;
            showLevel();
        }
    }
    if (isAppearing) {
        if (clock <= disappearTime) {
            setAlpha(clock / disappearTime);
            clock += step;
        } else {
            setAlpha(1.f);
            isAppearing = false;
            clock = 0.f;
            setActive(mask, false);
        }
    }
}

void levelSceneControl::setAlpha(float a) {
    auto* panel = currentLevel.get();
    if (!panel) return;
    auto* group = panel->getComponent<engine::CanvasGroup>();
    if (!group) group = panel->addComponent<engine::CanvasGroup>();
    group->alpha = a;
}

// The alpha is set to 0 at once, so the panel isn't seen at full strength before the first update.
// The clock is not reset here; it has to be 0 already, as it is after a finished fade.
void levelSceneControl::fadeIn(const engine::Ref<engine::GameObject>& panel) {
    currentLevel = panel;
    setAlpha(0.f);
    isAppearing = true;
}

// Moves to the next step of the row, or else to the boss of the next row, even if stepAfter found
// a step beyond that boss. With steps 1 to 3 in row 2 the way is (2, 2), (2, 3), (3, 0). Returns
// false and leaves the position as it was when no row follows.
bool levelSceneControl::advance() {
    int r = levelProgress::row, c = levelProgress::column;
    auto next = stepAfter(r, c);
    if (next && next->row == r) {
        levelProgress::column = next->column;
    } else if (static_cast<size_t>(r + 1) <= levelProgress::bossList.size()) {
        levelProgress::row = r + 1;
        levelProgress::column = 0;
    } else {
        return false;
    }
    return true;
}

void levelSceneControl::settleRun() {
    saveGameData::saveData();
    saveGameData::saveAchievement();
    engine::SceneManager::load("gameOver");
}

void levelSceneControl::showLevel() {
    // These two panels never become currentLevel, so hiding the current panel would miss them.
    setActive(deleteCardPanel, false);
    setActive(copyCardPanel, false);
    setActive(currentLevel, false);

    // A stored position that names no step, no boss or a beaten boss moves on as a finished
    // step would. One outside the map, or with nothing after it, goes back to the steps after
    // the last beaten boss: a damaged position must not cost the player the run.
    bool fellBack = false;
    const size_t rows = levelProgress::bossList.size();
    // Each advance goes forward on the map, and the guard caps the number of moves by the steps
    // and rows there are. The fallback is taken once; if it leads nowhere either, the run is
    // settled and nothing is opened.
    for (size_t guard = 0; !positionValid(); ++guard) {
        std::string from = position(levelProgress::row, levelProgress::column);
        const bool onMap = levelProgress::row >= 0 && static_cast<size_t>(levelProgress::row) <= rows;
        if (onMap && guard <= levelProgress::awardAfterBattleList.size() + rows + 1 && advance()) {
            engine::Log::warn("level: position " + from + " names nothing to open; moved on to " +
                              position(levelProgress::row, levelProgress::column));
            continue;
        }
        if (!fellBack) {
            fellBack = true;
            guard = 0;
            // The last beaten boss is itself not open, so the next pass advances from it. With 5
            // rows, 2 beaten bosses and a stored (9, 4), the position becomes (2, 0) and then (2,
            // 1), or (3, 0) if row 2 has no steps. With no boss beaten it starts at (0, 0).
            levelProgress::row = std::clamp(levelProgress::killBossNum, 0, static_cast<int>(rows));
            levelProgress::column = 0;
            engine::Log::warn("level: position " + from + " names nothing to open and leads nowhere; the run goes on from row " +
                              std::to_string(levelProgress::row) + ", after its last beaten boss");
            continue;
        }
        engine::Log::warn("level: position " + from + " names nothing and nothing is left; the run is settled");
        settleRun();
        return;
    }

    // Has to come before anything is opened: a step may end at once, and nextLevel ignores an end
    // while this is false.
    stepShown = true;
    if (levelProgress::column != 0) {
        // Not null here, since the loop above leaves only positions that positionValid accepts.
        awardClass = stepAt(levelProgress::row, levelProgress::column);
        levelOptions.clear();
        // Names without a row in the award table are dropped, so the number of known options
        // decides: none passes the step, one opens without asking, and more bring up the chooser.
        // Of three names with one unknown, two are offered.
        for (const auto& name : textHelper::splitList(awardClass->awardList))
            if (auto a = findRow(loadJson::levelAll.allAward, name)) levelOptions.push_back(*a);
        if (levelOptions.empty()) {
            engine::Log::warn("level: step " + position(awardClass->row, awardClass->column) + " (\"" +
                              awardClass->awardList + "\") has no known option; it is passed");
            nextLevel();
            return;
        }
        if (levelOptions.size() == 1) {
            currentAwardInfo = levelOptions.front();
            createCurrentLevel();
            return;
        }
        setActive(chooseLevelPanel, true);
        if (auto* list = levelList.get()) {
            for (const auto& c : list->children()) engine::GameObject::destroy(c.get());
            for (const auto& option : levelOptions) {
                if (!levelOptionPrefab) break;
                auto* tile = levelOptionPrefab(list);
                if (!tile) continue;
                if (auto* view = tile->getComponent<game::levelOptionPrefab>()) view->show(option);
                tile->transform().setLocalScale(1.2f);
            }
        }
        fadeIn(chooseLevelPanel);
        return;
    }
    setActive(battleLevelPanel, true);
    if (auto boss = battleLevel::instance) boss->setLevel();
    fadeIn(battleLevelPanel);
}

// A tap is ignored once the step has ended or while its panel fades out. The choice is noted in
// the step's record before the step opens, so it is there when nextLevel saves. The chooser is
// hidden first because the copy step turns it on again.
void levelSceneControl::confirmCurrentAward(const awardInformation& a) {
    if (!stepShown || isDisappearing) return;
    currentAwardInfo = a;
    awardClass->selectedLevel = a.name;
    setActive(chooseLevelPanel, false);
    createCurrentLevel();
}

// Chooses the screen by the award's type text, which has to match the table exactly; an unknown
// type is logged and passed so the run can't get stuck. Money and healing have no screen and end
// at once.
void levelSceneControl::createCurrentLevel() {
    const std::string& kind = currentAwardInfo.awardType.str();
    // A step screen: shown, made the current panel, filled, and faded in unless it was passed.
    auto open = [this](const engine::Ref<engine::GameObject>& panel, const std::function<void()>& fill) {
        setActive(panel, true);
        currentLevel = panel;
        setAlpha(0.f);
        fill();
        // `fill` may have ended the step through passStep. The fade-out is then already running on
        // this panel, and a fade-in beside it would drive the same clock and alpha. For the same
        // reason currentLevel is set before `fill` is called.
        if (stepShown) isAppearing = true;
    };
    if (kind == "宝物多选一" || kind == "卡牌多选一" || kind == "附魔多选一" || kind == "职业流派多选一") {
        open(awardNChoose1Panel, [this] { stepSeams::callSetAward(awardClass, currentAwardInfo); });
    } else if (kind == "附魔商店" || kind == "属性商店" || kind == "卡牌商店" || kind == "宝物商店") {
        open(shopPanel, [this] { stepSeams::callSetItem(awardClass, currentAwardInfo); });
    } else if (kind == "金钱") {
        giveGold();
    } else if (kind == "回血") {
        giveHealth();
    } else if (kind == "复制牌") {
        setActive(chooseLevelPanel, true);
        setActive(copyCardPanel, true);
        stepSeams::callCopyOpenPanel();
    } else if (kind == "删牌") {
        setActive(deleteCardPanel, true);
        stepSeams::callDeleteOpenPanel(awardClass);
    } else if (kind == "随机事件") {
        open(randomEventPanel, [this] { stepSeams::callRandomEventShow(awardClass); });
    } else if (kind == "随从融合" || kind == "法术融合") {
        open(fuseCardPanel, [kind] { stepSeams::callFuseShow(kind); });
    } else if (kind == "附魔奖励") {
        open(getAwardPanel, [this] { stepSeams::callGetAwardShow(awardClass, currentAwardInfo); });
    } else {
        engine::Log::warn("level: step kind \"" + kind + "\" of \"" + currentAwardInfo.name + "\" is unknown; passed");
        nextLevel();
    }
}

void levelSceneControl::giveGold() {
    auto n = loadJson::paramInt("金钱奖励");
    if (!n) engine::Log::warn("level: the parameter \"金钱奖励\" is missing; the gold step gives 0");
    int gold = n.value_or(0);
    // Added before nextLevel, which saves the game; the gold would otherwise be missing from that
    // save. A missing parameter adds 0, and the step still ends.
    player::gold += gold;
    if (auto head = heroHead::instance) head->show();
    nextLevel();
    showTip("金钱+" + std::to_string(gold), stepCalls::gainTipAnchor(chooseLevelPanel.get()), 2.f);
    musicControl::voice("战斗-额外金钱");
}

void levelSceneControl::giveHealth() {
    auto n = loadJson::paramInt("回血奖励");
    if (!n) engine::Log::warn("level: the parameter \"回血奖励\" is missing; the healing step gives 0");
    int heal = n.value_or(0);
    if (auto& hero = player::playerCharacter) {
        auto& hp = hero->hp;
        // Healing stops at the basic value: 70 of 80 with a heal of 20 becomes 90 and is cut back
        // to 80. Like the gold, it is applied before nextLevel saves.
        hp.setCurrent(hp.Current() + heal);
        if (hp.Current() > hp.Basic()) hp.setCurrent(hp.Basic());
    }
    if (auto head = heroHead::instance) head->show();
    nextLevel();
    showTip("生命+" + std::to_string(heal), stepCalls::gainTipAnchor(chooseLevelPanel.get()), 2.f);
    musicControl::voice("战斗-加血");
}

// Ends the open step. The position is moved before saving, so a reloaded run starts at the next
// step and can't collect this one again. When nothing follows, settleRun does the saving and
// leaves the scene, and no fade is started.
void levelSceneControl::nextLevel() {
    if (!stepShown) {
        engine::Log::info("level: the step has already ended; a second end is ignored");
        return;
    }
    stepShown = false;
    levelProgress::finishLevelCount += 1;
    size_t at = 0;
    // A place without a step record keeps its position. For a beaten boss, showLevel then finds
    // the place done and moves on from there.
    if (!stepAt(levelProgress::row, levelProgress::column, &at)) {
        engine::Log::warn("level: no step at " + position(levelProgress::row, levelProgress::column) +
                          "; the position stays");
    } else if (!advance()) {
        engine::Log::info("nextLevel: nothing left after " + position(levelProgress::row, levelProgress::column) +
                          "; the run is settled");
        settleRun();
        return;
    }
    saveGameData::saveData();
    saveGameData::saveAchievement();
    // Blocks input during the change of steps. A fade-in still running is cancelled and the clock
    // restarted, so the fade-out begins at full alpha.
    setActive(mask, true);
    isDisappearing = true;
    isAppearing = false;
    clock = 0.f;
    if (auto map = levelMap::instance) map->setMiniMapProgress();
}

void levelSceneControl::showInitialCard() {
    setActive(initialCardPanel, true);
    if (auto* list = initialCardList.get()) {
        for (const auto& c : list->children()) engine::GameObject::destroy(c.get());
        for (const auto& card : player::initialCard) {
            if (!cardPrefab) break;
            auto* obj = cardPrefab(list);
            if (!obj) continue;
            if (auto* view = obj->getComponent<game::cardPrefab>()) view->show(card, cardSelectType::none);
            obj->transform().setLocalScale(1.2f);
        }
    }
    auto* tips = newOpeningTips.get();
    if (tips) {
        bool streak = unlockProgress::winningStreak != 0;
        tips->gameObject()->setActive(streak);
        if (streak) tips->setText("（终结" + std::to_string(unlockProgress::winningStreak) + "连胜）");
        // This hides the whole row, restart button included, not just the notice.
        if (unlockProgress::killBossNum <= 0)
            if (auto* rowObj = tips->gameObject()->parent()) rowObj->setActive(false);
        // The row centres on what it shows; placed now so a tap this frame finds the button.
        if (auto* rowObj = tips->gameObject()->parent())
            if (auto* layout = rowObj->getComponent<engine::LayoutGroup>()) layout->layout();
    }
}

void levelSceneControl::newOpening() {
    if (!player::hero) return;
    unlockProgress::winningStreak = 0;
    // Profession and difficulty are looked up before the initialize calls below replace the run's
    // state. A negative index is raised to 0, so the first row is used.
    int p = player::profession1 ? findRowIndex(loadJson::professionPassiveAll.allProfession, player::profession1->name.str()) : 0;
    int d = levelProgress::difficulty ? findRowIndex(loadJson::difficultyAll.allDifficulty, levelProgress::difficulty->name.str()) : 0;
    // A copy, so that player::initialize doesn't read its argument from the player state it is
    // setting up.
    heroInformation hero = *player::hero;
    player::initialize(hero, std::max(p, 0));
    gameParam::initialize();
    levelProgress::initialize(std::max(d, 0));
    saveGameData::saveData();
    engine::SceneManager::load("levelScene");
}

levelOptionPrefab* levelOptionPrefab::create(engine::GameObject* parent) {
    auto* root = viewBuild::node(parent, "levelOptionPrefab", 300, 360);
    root->addComponent<engine::Image>()->color = engine::Color::rgb(0x3A3026);
    auto* tile = root->addComponent<levelOptionPrefab>();
    tile->icon = viewBuild::image(root, "icon", 220, 220, 0, 40, "")->ref<engine::Image>();
    tile->name = viewBuild::label(root, "name", 280, 60, 0, -130, 36, engine::Color::rgb(0xF2D9A0))->ref<engine::Text>();
    auto ref = tile->ref<levelOptionPrefab>();
    // The click holds a Ref, as showLevel destroys old tiles whenever it fills the chooser anew.
    root->addComponent<engine::Button>()->onClick.addListener([ref] {
        if (ref) ref->beSelected();
    });
    return tile;
}

void levelOptionPrefab::show(const awardInformation& a) {
    // Kept with the tile, because the click later hands this award to confirmCurrentAward.
    aInfo = a;
    if (auto* i = icon.get()) i->setSprite(a.image);
    viewBuild::setText(name, a.name);
}

void levelOptionPrefab::beSelected() {
    if (auto level = levelSceneControl::instance) level->confirmCurrentAward(aInfo);
}

}  // namespace game
