#include "runDriver.h"

#include <cstdio>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "cardWorth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/io/DataFolder.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/adventure/battleLevel.h"
#include "game/adventure/beforeBattleScene.h"
#include "game/adventure/chooseAward.h"
#include "game/adventure/copyCard.h"
#include "game/adventure/deleteCard.h"
#include "game/adventure/fuseCardLevel.h"
#include "game/adventure/getAward.h"
#include "game/adventure/levelScene.h"
#include "game/adventure/levelSceneControl.h"
#include "game/adventure/randomEvent.h"
#include "game/adventure/shopLevel.h"
#include "game/adventure/stepSeams.h"
#include "game/battle/actionRegistry.h"
#include "game/battle/actionStaticFunction.h"
#include "game/battle/battleExitScenes.h"
#include "game/battle/battlefieldControl.h"
#include "game/battle/battlefieldScene.h"
#include "game/battle/cardInHand.h"
#include "game/battle/handField.h"
#include "game/battle/heroCardPlay.h"
#include "game/battle/monsterControl.h"
#include "game/battle/monsterIconUI.h"
#include "game/battle/panelUIControl.h"
#include "game/battle/timerManage.h"
#include "game/data/battleCardClass.h"
#include "game/data/contentVocabulary.h"
#include "game/data/gameParam.h"
#include "game/data/levelProgress.h"
#include "game/data/loadGameData.h"
#include "game/data/loadJson.h"
#include "game/data/player.h"
#include "game/data/saveGameData.h"
#include "game/data/textHelper.h"
#include "game/data/unlockProgress.h"
#include "game/meta/gameOverControl.h"
#include "game/meta/gameOverScene.h"
#include "game/meta/mainMenuScene.h"
#include "game/views/cardBeSelected.h"
#include "game/views/cardPrefab.h"
#include "game/views/ppShowPrefab.h"
#include "game/views/treasureShowPrefab.h"

namespace runsim {

using namespace game;

namespace {

// The policy's own draws come from a generator of their own, seeded from the run's seed, so a
// policy never shifts the game's draws and the greedy runs of a seed meet the same content.
struct chooser {
    explicit chooser(uint64_t seed) { gen.seed(seed * 7919 + 17); }
    engine::Random gen;
    int pick(int n) { return n <= 0 ? 0 : gen.range(0, n); }
    bool chance(float p) { return gen.value() < p; }
};

bool active(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }

bool click(engine::GameObject* o) {
    auto* b = o ? o->getComponent<engine::Button>() : nullptr;
    if (!b) return false;
    b->onClick.invoke();
    return true;
}

std::vector<engine::GameObject*> activeChildren(engine::GameObject* parent) {
    std::vector<engine::GameObject*> out;
    if (!parent) return out;
    for (const auto& c : parent->children())
        if (c && c->activeSelf() && !c->isPendingDestroy()) out.push_back(c.get());
    return out;
}

int costOf(const battleCardClass& c) { return -c.cardEnergy.Current(); }

double deckMeanWorth(int row) {
    double sum = 0;
    int n = 0;
    for (const auto& c : player::deck)
        if (c) {
            sum += offerWorth(*c, row);
            ++n;
        }
    return n ? sum / n : 0.0;
}

std::string deckKey() {
    std::vector<std::string> names;
    for (const auto& c : player::deck)
        if (c) names.push_back(c->card.name.str());
    std::sort(names.begin(), names.end());
    std::string out;
    for (const auto& n : names) out += n + ",";
    return out;
}

class run {
public:
    run(const runOptions& o) : opt(o), pick(o.seed) {}

    runResult play();

private:
    const runOptions& opt;
    chooser pick;
    runResult res;
    bool greedy() const { return opt.policy != "random"; }
    void log(const std::string& line) { res.log.push_back(line); }

    int wait = 0;           // frames to let the screens settle after an action
    long idle = 0;          // frames without a decision on a screen that should offer one
    int steps = 0;
    int battleRow = -1;
    std::string deckAtBattle;
    std::string lastScene;
    std::string chosenCard;
    std::string lastStep;
    bool inBattle = false;
    int lostAt = 0;  // the row whose boss won, once the run is given up

    bool checkSeams();
    void levelFrame();
    void battleFrame();
    void stepChoose();
    void stepShop();
    void heroStatus(const std::string& when);
    bool playCard();
    void turnLine(int turn);
    int loggedTurn = -1;
    int heroPoolAtEnd = 0;  // the hero's hit points and armour as it ended its turn
    void end(const std::string& how, const std::string& why) {
        if (!res.end.empty()) return;
        res.end = how;
        res.why = why;
    }
};

void run::heroStatus(const std::string& when) {
    const int hp = player::playerCharacter ? player::playerCharacter->hp.Current() : -1;
    log("status " + when + " row " + std::to_string(levelProgress::row) + " gold " + std::to_string(player::gold) +
        " hp " + std::to_string(hp) + " deck " + std::to_string(player::deck.size()));
}

bool run::checkSeams() {
    std::vector<std::string> missing;
    if (!stepSeams::setAward) missing.push_back("setAward");
    if (!stepSeams::setItem) missing.push_back("setItem");
    if (!stepSeams::copyOpenPanel) missing.push_back("copyOpenPanel");
    if (!stepSeams::deleteOpenPanel) missing.push_back("deleteOpenPanel");
    if (!stepSeams::randomEventShow) missing.push_back("randomEventShow");
    if (!stepSeams::fuseShow) missing.push_back("fuseShow");
    if (!stepSeams::getAwardShow) missing.push_back("getAwardShow");
    if (!stepSeams::passStep) missing.push_back("passStep");
    for (const auto& word : contentVocabulary::actions().words)
        if (const auto* e = actionRegistry::find(word); !e || !e->op) missing.push_back("operation " + word);
    for (const auto& m : missing) log("missing " + m);
    return missing.empty();
}

// The choose-one step: cards, treasures and builds are taken, stones kept for the bag.
void run::stepChoose() {
    auto* s = chooseAward::instance.get();
    if (active(s->exchangeCardConfirm)) {
        s->addNewCard();
        log("take card " + chosenCard);
        return;
    }
    std::vector<engine::GameObject*> views = activeChildren(s->awardList.get());
    std::vector<std::pair<double, engine::GameObject*>> offers;
    const int row = std::max(1, levelProgress::row + 1);
    for (engine::GameObject* v : views) {
        if (auto* card = v->getComponent<cardPrefab>(); card && card->bCardInfo) {
            const double w = offerWorth(*card->bCardInfo, row) + deckWants(*card->bCardInfo, row);
            offers.push_back({w, v});
            log("offer card " + card->bCardInfo->card.name.str());
        } else if (v->getComponent<treasureShowPrefab>() || v->getComponent<ppShowPrefab>()) {
            offers.push_back({10, v});
        }
    }
    // A card no better than what the deck already plays is thinner than the skip's gold.
    if (greedy() && !offers.empty() && views.front()->getComponent<cardPrefab>()) {
        double best = 0;
        for (const auto& o : offers) best = std::max(best, o.first);
        if (best < deckMeanWorth(row) * 0.8) {
            log("skip reward (nothing the deck wants)");
            s->notChoose();
            return;
        }
    }
    if (offers.empty() || (!greedy() && pick.chance(0.15f))) {
        log("skip reward (" + std::to_string(views.size()) + " offers of " + std::to_string(s->awardList ? s->awardList->childCount() : -1) + " " + (s->title ? s->title->text() : std::string()) + ")");
        s->notChoose();
        return;
    }
    size_t at = 0;
    if (greedy()) {
        for (size_t i = 1; i < offers.size(); ++i)
            if (offers[i].first > offers[at].first) at = i;
    } else {
        at = static_cast<size_t>(pick.pick(static_cast<int>(offers.size())));
    }
    engine::GameObject* v = offers[at].second;
    if (auto* card = v->getComponent<cardPrefab>()) {
        auto* sel = v->getComponent<cardBeSelected>();
        if (!sel) {
            s->notChoose();
            return;
        }
        chosenCard = card->bCardInfo->card.name.str();
        sel->beSelected();
        sel->confirm();
        return;
    }
    if (auto* t = v->getComponent<treasureShowPrefab>()) {
        log("take treasure " + t->tInfo.name.str());
        t->click();
        t->confirm();
        return;
    }
    if (auto* pp = v->getComponent<ppShowPrefab>()) {
        if (pp->ppInfo.level >= 4) {
            s->notChoose();
            return;
        }
        log("take build " + pp->ppInfo.name.str());
        pp->click();
        pp->confirm();
    }
}

// Shops: the greedy policy buys the dearest goods it can pay for, the random one a random slot.
void run::stepShop() {
    auto* s = shopLevel::instance.get();
    std::vector<int> can;
    for (int i = 0; i < 4; ++i) {
        const int price = s->priceOfSlot(i);
        if (!s->sold[static_cast<size_t>(i)] && s->hasGoods(i) && price != shopLevel::noPrice && price <= player::gold &&
            s->kind() != shopLevel::shopKind::stone)
            can.push_back(i);
    }
    if (can.empty() || (!greedy() && pick.chance(0.3f))) {
        log("leave shop");
        s->endShopping();
        return;
    }
    int slot = greedy() ? can.front() : can[static_cast<size_t>(pick.pick(static_cast<int>(can.size())))];
    if (greedy())
        for (int i : can)
            if (s->priceOfSlot(i) > s->priceOfSlot(slot)) slot = i;
    log("buy slot " + std::to_string(slot) + " for " + std::to_string(s->priceOfSlot(slot)));
    s->buyItem(slot);
}

void run::levelFrame() {
    auto* level = levelSceneControl::instance.get();
    if (!level) return;
    if (inBattle) {
        inBattle = false;
        const std::string now = deckKey();
        if (now != deckAtBattle) {
            log("fault: the run deck changed in a battle: " + deckAtBattle + " -> " + now);
            end("fault", "run deck card lost in a battle");
            return;
        }
    }
    if (levelProgress::row > opt.lastRow || levelProgress::killBossNum >= 10) {
        end("cut", "after row " + std::to_string(opt.lastRow));
        return;
    }
    if (active(level->initialCardPanel)) {
        if (!click(engine::GameObject::find("Canvas/initialCardPanel/closeInitialCard")))
            level->initialCardPanel->setActive(false);
        log("opening cards kept");
        return;
    }
    if (!levelSceneControl::stepOpen()) return;
    if (++steps > opt.stepCap * 4) {
        end("fault", "step cap");
        return;
    }
    const std::string at = std::to_string(levelProgress::row) + "," + std::to_string(levelProgress::column);
    auto met = [&](const std::string& kind) {
        if (at == lastStep) return;
        lastStep = at;
        log("step " + at + " " + kind);
    };
    if (auto* s = chooseAward::instance.get(); s && s->isOpen && active(level->awardNChoose1Panel)) {
        met(s->aInfo.awardType.str());
        return stepChoose();
    }
    if (auto* s = shopLevel::instance.get(); s && s->isOpen && active(level->shopPanel)) {
        met(s->aInfo.awardType.str());
        return stepShop();
    }
    if (auto* s = randomEvent::instance.get(); s && s->isOpen && active(level->randomEventPanel)) {
        met("随机事件");
        log("event passed");
        return s->jump();
    }
    if (auto* s = getAward::instance.get(); s && s->isOpen) {
        met("附魔奖励");
        log("stones to the bag");
        return s->finish(false);
    }
    if (auto* s = fuseCardLevel::instance.get(); s && s->isOpen) {
        met(s->fuseMonster ? "随从融合" : "法术融合");
        log("fusion passed");
        return s->jump();
    }
    if (auto* s = copyCard::instance.get(); s && s->isOpen) {
        met("复制牌");
        log("copy passed");
        return s->leave();
    }
    if (auto* s = deleteCard::instance.get(); s && s->isOpen) {
        met("删牌");
        log("deletion passed");
        return s->closePanel();
    }
    if (active(level->chooseLevelPanel)) {
        std::vector<levelOptionPrefab*> tiles;
        for (engine::GameObject* t : activeChildren(level->levelList.get()))
            if (auto* o = t->getComponent<levelOptionPrefab>()) tiles.push_back(o);
        if (!tiles.empty()) {
            size_t pickAt = 0;
            const int hp = player::playerCharacter->hp.Current(), top = player::playerCharacter->hp.Basic();
            if (greedy()) {
                for (size_t i = 0; i < tiles.size(); ++i)
                    if ((tiles[i]->aInfo.awardType == "回血") == (hp * 2 < top)) pickAt = i;
            } else {
                pickAt = static_cast<size_t>(pick.pick(static_cast<int>(tiles.size())));
            }
            log("choose " + at + " " + tiles[pickAt]->aInfo.awardType.str() + " " + tiles[pickAt]->aInfo.name.str());
            if (tiles[pickAt]->aInfo.awardType == "金钱" || tiles[pickAt]->aInfo.awardType == "回血") {
                lastStep = at;
                log("step " + at + " " + tiles[pickAt]->aInfo.awardType.str());
            }
            tiles[pickAt]->beSelected();
            return;
        }
    }
    if (active(level->battleLevelPanel) && battleLevel::instance) {
        heroStatus("before boss");
        log("boss " + std::to_string(levelProgress::row) + " " +
            (levelProgress::bossCharacter ? levelProgress::bossCharacter->name.str() : std::string("?")));
        deckAtBattle = deckKey();
        battleRow = levelProgress::row;
        battleLevel::instance->beginBattle();
        return;
    }
    --steps;
    if (++idle > 3000) end("fault", "the level screen offers nothing to do");
}

namespace {

bool heroBusy() {
    monsterIconUI* hero = battlefieldControl::hero();
    timerManage* steps = hero ? hero->timers() : nullptr;
    return !steps || !steps->idle();
}

}  // namespace

// One hand card played by the policy: the greedy one plays the card (and target) of the best
// worth per energy, cards that bring energy or draw first; the random one any card on any
// character it may take.
bool run::playCard() {
    handField* hand = handField::of(true);
    monsterControl* rows = monsterControl::instance.get();
    if (!hand || !rows) return false;
    std::vector<cardInHand*> views;
    for (cardInHand* v : hand->views())
        if (v->bCardInfo) views.push_back(v);
    std::vector<monsterIconUI*> everyone = monsterControl::minions(false);
    if (monsterIconUI* b = battlefieldControl::boss()) everyone.insert(everyone.begin(), b);
    for (monsterIconUI* m : monsterControl::minions(true)) everyone.push_back(m);
    if (monsterIconUI* h = battlefieldControl::hero()) everyone.push_back(h);
    std::erase_if(everyone, [](monsterIconUI* m) { return m->isDying; });
    if (!greedy()) {
        for (size_t i = views.size(); i > 1; --i) std::swap(views[i - 1], views[static_cast<size_t>(pick.pick(static_cast<int>(i)))]);
        for (cardInHand* view : views) {
            const std::string name = view->bCardInfo->card.name.str();
            if (view->bCardInfo->card.type == "法术" && view->bCardInfo->magic.needTarget) {
                std::vector<monsterIconUI*> all = everyone;
                if (all.empty()) continue;
                std::swap(all[0], all[static_cast<size_t>(pick.pick(static_cast<int>(all.size())))]);
                for (monsterIconUI* m : all)
                    if (heroCardPlay::play(view, -1, m).empty()) {
                        log("play " + name + " on " + m->character->name.str());
                        return true;
                    }
                continue;
            }
            if (heroCardPlay::play(view).empty()) {
                log("play " + name);
                return true;
            }
        }
        return false;
    }
    const fieldGlance field = fieldGlance::live();
    if (field.hero.view == nullptr) return false;
    struct option {
        cardInHand* view;
        monsterIconUI* target;
        double worth, score;
    };
    std::vector<option> options;
    for (cardInHand* view : views) {
        const battleCardClass& c = *view->bCardInfo;
        const int cost = costOf(c);
        if (cost > field.energy) continue;
        bool engineCard = false;
        if (c.card.type == "法术")
            for (const auto& n : textHelper::splitList(c.magic.actionList.str()))
                for (const auto& r : loadJson::actionAll.allAction)
                    if (r.name == n) {
                        if ((r.actionType == "抽牌" || r.actionType == "改变能量") && r.conType.empty()) engineCard = true;
                        break;
                    }
        auto consider = [&](monsterIconUI* target, const fieldGlance::body* b) {
            const double w = cardWorth(c, field, b);
            if (w <= 0.2) return;
            options.push_back({view, target, w, w / std::max(0.5, static_cast<double>(cost)) + (engineCard ? 30.0 : 0.0)});
        };
        if (c.card.type == "法术" && c.magic.needTarget) {
            const std::string type = c.magic.targetType.str();
            for (monsterIconUI* m : everyone) {
                if (!rows->checkMagicTarget(m, type).empty()) continue;
                const fieldGlance::body* b = nullptr;
                for (const auto* list : {&field.foes, &field.friends})
                    for (const auto& x : *list)
                        if (x.view == m) b = &x;
                if (m == field.hero.view) b = &field.hero;
                if (m == field.boss.view) b = &field.boss;
                if (b) consider(m, b);
            }
        } else {
            consider(nullptr, nullptr);
        }
    }
    std::stable_sort(options.begin(), options.end(), [](const option& a, const option& b) { return a.score > b.score; });
    for (const option& o : options) {
        const std::string name = o.view->bCardInfo->card.name.str();
        char worth[32];
        std::snprintf(worth, sizeof worth, " (%.1f)", o.worth);
        if (o.target) {
            if (heroCardPlay::play(o.view, -1, o.target).empty()) {
                log("play " + name + " on " + o.target->character->name.str() + worth);
                return true;
            }
        } else if (heroCardPlay::play(o.view).empty()) {
            log("play " + name + worth);
            return true;
        }
    }
    return false;
}

// One line per hero turn: what the policy saw, for reading a battle back.
void run::turnLine(int turn) {
    if (turn == loggedTurn) return;
    loggedTurn = turn;
    fieldGlance f = fieldGlance::live();
    const int pool = f.hero.hp + f.hero.armour;
    fieldGlance::lastTaken = turn > 1 && heroPoolAtEnd > pool ? heroPoolAtEnd - pool : 0;
    std::string l = "turn " + std::to_string(turn) + " hero " + std::to_string(f.hero.hp) + "+" + std::to_string(f.hero.armour) +
                    " energy " + std::to_string(f.energy) + " boss " + std::to_string(f.boss.hp) + "+" +
                    std::to_string(f.boss.armour) + " awake " + std::to_string(f.awakeLeft) + " took " + std::to_string(fieldGlance::lastTaken) + " foes";
    for (const auto& b : f.foes) l += " " + std::to_string(b.atk) + "/" + std::to_string(b.hp);
    l += " friends";
    for (const auto& b : f.friends) l += " " + std::to_string(b.atk) + "/" + std::to_string(b.hp);
    log(l);
}

void run::battleFrame() {
    auto* field = battlefieldControl::instance.get();
    if (!field) return;
    inBattle = true;
    gameParam::timeScale = opt.speed;
    if (field->result() == "战斗结束") {
        auto* panels = panelUIControl::instance.get();
        const bool won = active(panels ? panels->successPanel : engine::Ref<engine::GameObject>());
        log(std::string("battle ") + std::to_string(battleRow) + (won ? " won" : " lost") + " turns " +
            std::to_string(field->turnNum));
        heroStatus("after boss");
        loggedTurn = -1;
        fieldGlance::lastTaken = 0;
        if (!panels) {
            end("fault", "the battle has no result panels");
            return;
        }
        if (won) {
            panels->closeSuccessPanel();
        } else {
            lostAt = battleRow;
            panels->giveUp();
        }
        wait = 2;
        return;
    }
    if (field->turnNum > opt.turnCap) {
        end("fault", "turn cap in the battle of row " + std::to_string(battleRow) + " (turn " + std::to_string(field->turnNum) + ")");
        return;
    }
    if (!field->heroMayAct || battlefieldControl::heroCardInFlight() || heroBusy()) return;
    if (!greedy() && pick.chance(0.1f)) {
        log("end turn " + std::to_string(field->turnNum));
        field->turnEndButton();
        return;
    }
    turnLine(field->turnNum);
    if (playCard()) return;
    log("end turn " + std::to_string(field->turnNum));
    if (monsterIconUI* h = battlefieldControl::hero())
        heroPoolAtEnd = h->character->hp.Current() + h->character->shield.Current();
    field->turnEndButton();
}

runResult run::play() {
    namespace fs = std::filesystem;
    engine::Log::setStderrLevel(engine::Log::Level::error);
    actionStaticFunction::installSeams();
    engine::Resources::setRoot(opt.assets);
    if (!engine::DataFolder::init(opt.dataDir)) {
        res.end = "fault";
        res.why = "data folder " + opt.dataDir + " cannot be written";
        return res;
    }
    engine::KeyValueStore::instance().open("prefs.json");
    engine::Random::game().seed(opt.seed);
    engine::Random::cosmetic().seed(opt.seed + 1);
    engine::AppConfig cfg;
    cfg.headless = true;
    auto& app = engine::Application::get();
    if (!app.init(cfg)) {
        res.end = "fault";
        res.why = "the headless platform did not start";
        return res;
    }
    registerMainMenuScene();
    registerBeforeBattleScene();
    registerLevelScene();
    registerBattlefieldScene();
    registerGameOverScene();
    registerBattleExitPlaceholders();
    std::vector<std::string> problems;
    loadJson::loadjson(&problems);
    loadGameData::loadData();
    // A fresh profile as the main menu makes it, with every hero and profession open (their
    // unlock only gates the before-run choice) and the combat tutorial behind it.
    unlockProgress::initialize();
    for (auto& u : unlockProgress::professionUsageList) u.unlock = true;
    for (auto& u : unlockProgress::heroUsageList) u.unlock = true;
    unlockProgress::finishCombatTutorial = true;
    const auto& heroes = loadJson::heroAll.allHero;
    const auto& professions = loadJson::professionPassiveAll.allProfession;
    const auto& difficulties = loadJson::difficultyAll.allDifficulty;
    if (opt.hero < 0 || opt.hero >= static_cast<int>(heroes.size()) || opt.profession < 0 ||
        opt.profession >= static_cast<int>(professions.size()) || opt.difficulty < 0 ||
        opt.difficulty >= static_cast<int>(difficulties.size())) {
        res.end = "fault";
        res.why = "hero, profession or difficulty out of the tables";
        app.shutdown();
        return res;
    }
    log("run seed " + std::to_string(opt.seed) + " hero " + heroes[static_cast<size_t>(opt.hero)].name.str() +
        " profession " + professions[static_cast<size_t>(opt.profession)].name.str() + " difficulty " +
        difficulties[static_cast<size_t>(opt.difficulty)].name.str() + " policy " + opt.policy);
    // As the before-run screen's start does.
    player::initialize(heroInformation(heroes[static_cast<size_t>(opt.hero)]), opt.profession);
    gameParam::initialize();
    levelProgress::initialize(opt.difficulty);
    saveGameData::saveData();
    if (!checkSeams()) {
        // The level screen installs the step seams as it is built: checked again there.
    }
    engine::SceneManager::loadNow("levelScene");
    bool seamsChecked = false;
    long frame = 0;
    for (; frame < opt.frameCap && res.end.empty(); ++frame) {
        app.frame();
        const std::string& scene = engine::SceneManager::activeSceneName();
        if (scene != lastScene) {
            log("scene " + scene);
            lastScene = scene;
            wait = 2;
        }
        if (scene == "levelScene" && !seamsChecked) {
            seamsChecked = true;
            res.log.erase(std::remove_if(res.log.begin(), res.log.end(),
                                         [](const std::string& l) { return l.rfind("missing ", 0) == 0; }),
                          res.log.end());
            if (!checkSeams()) end("fault", "a seam or operation is missing");
        }
        if (engine::SceneManager::hasPendingLoad()) continue;
        if (wait > 0) {
            --wait;
            continue;
        }
        if (scene == "levelScene") {
            levelFrame();
            if (res.end.empty() && levelProgress::row > opt.lastRow) end("cut", "after row " + std::to_string(opt.lastRow));
        } else if (scene == "battlefield") {
            battleFrame();
        } else if (scene == "gameOver") {
            // The settlement is decided and saved as its screen starts.
            auto* over = gameOverControl::instance.get();
            if (!over) {
                if (++idle > 60) end("fault", "the settlement screen has no controller");
                continue;
            }
            log(std::string("settlement ") + (over->result.cleared ? "cleared" : "not cleared") + " kills " +
                std::to_string(over->result.kills) + " level " + std::to_string(over->result.startLevel) + "->" +
                std::to_string(over->result.endLevel));
            heroStatus("end");
            if (levelProgress::killBossNum >= 10) end("cleared", "the tenth boss fell");
            else if (lostAt > 0) end("lost", "boss of row " + std::to_string(lostAt));
            else end("lost", "settlement reached");
        } else {
            end("no screen", "the run reached \"" + scene + "\", which the simulator does not walk");
        }
    }
    if (res.end.empty()) end("fault", "frame cap");
    heroStatus("final");
    log("deck " + deckKey());
    log("frames " + std::to_string(frame));
    log("end " + res.end + ": " + res.why);
    app.shutdown();
    return res;
}

}  // namespace

runResult playRun(const runOptions& o) {
    run r(o);
    return r.play();
}

}  // namespace runsim
