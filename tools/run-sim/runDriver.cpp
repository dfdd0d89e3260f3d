/*
 * Plays one whole run of the game without a display and records it as a list of log lines. playRun
 * builds a run object whose play() prepares the platform once, makes a fresh profile, loads the
 * level scene and then advances the game frame by frame. Once a scene has settled, each frame goes
 * to levelFrame, battleFrame or the settlement branch, which take a small decision and return, so
 * the game can react before the next one. Plans that need several frames (a fusion, the bag, an
 * event) are kept in the run's fields between calls. The first call of end() fixes the outcome and
 * stops the loop. The greedy policy scores its choices with the functions of cardWorth.h, the
 * random one draws them from its own generator.
 */
#include "runDriver.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>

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
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/io/DataFolder.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/FontManager.h"
#include "engine/ui/Text.h"
#include "game/adventure/battleLevel.h"
#include "game/adventure/beforeBattleScene.h"
#include "game/adventure/chooseAward.h"
#include "game/adventure/copyCard.h"
#include "game/adventure/deleteCard.h"
#include "game/adventure/enchantmentControl.h"
#include "game/adventure/fuseCardLevel.h"
#include "game/adventure/getAward.h"
#include "game/adventure/levelScene.h"
#include "game/adventure/levelSceneControl.h"
#include "game/adventure/randomEvent.h"
#include "game/adventure/shopLevel.h"
#include "game/adventure/stepSeams.h"
#include "game/battle/actionControl.h"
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
#include "game/views/enchantmentPrefab.h"
#include "game/views/ppShowPrefab.h"
#include "game/views/treasureShowPrefab.h"
#include "rowTrace.h"

namespace runsim {

using namespace game;

namespace {

// The policy's own draws come from a generator of their own, seeded from the run's seed, so a
// policy never shifts the game's draws and the greedy runs of a seed meet the same content.
struct chooser {
    // Seed 1 gives 1 * 7919 + 17 = 7936, a different start from the game's own generator, which
    // takes the seed itself.
    explicit chooser(uint64_t seed) { gen.seed(seed * 7919 + 17); }
    engine::Random gen;
    // The result is used as an index. An n of 0 gives 0 as well, so callers check for an empty
    // list first.
    int pick(int n) { return n <= 0 ? 0 : gen.range(0, n); }
    bool chance(float p) { return gen.value() < p; }
};

// An unset reference counts as not active, so callers need no null check of their own.
bool active(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }

// False when the object or its button is missing, which lets the caller fall back on another way.
bool click(engine::GameObject* o) {
    auto* b = o ? o->getComponent<engine::Button>() : nullptr;
    if (!b) return false;
    b->onClick.invoke();
    return true;
}

// Objects marked for destruction still hang under their parent for a while; they are left out so
// that no decision falls on a view about to go.
std::vector<engine::GameObject*> activeChildren(engine::GameObject* parent) {
    std::vector<engine::GameObject*> out;
    if (!parent) return out;
    for (const auto& c : parent->children())
        if (c && c->activeSelf() && !c->isPendingDestroy()) out.push_back(c.get());
    return out;
}

// Energy is stored as the change it makes, so a card with -2 costs 2. A card that gives energy has
// a negative cost.
int costOf(const battleCardClass& c) { return -c.cardEnergy.Current(); }

// The yardstick for offers, purchases and deletions. An empty deck gives 0, so any offer then
// passes the comparison.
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

// The names are sorted, so two decks compare equal when they hold the same cards in the same
// numbers, whatever their order.
std::string deckKey() {
    std::vector<std::string> names;
    for (const auto& c : player::deck)
        if (c) names.push_back(c->card.name.str());
    std::sort(names.begin(), names.end());
    std::string out;
    for (const auto& n : names) out += n + ",";
    return out;
}

// Holds everything one run remembers between frames, since no decision function may wait for the
// game itself.
class run {
public:
    run(const runOptions& o) : opt(o), pick(o.seed) {}

    runResult play();

private:
    // A reference, so the options must outlive the object; playRun keeps them alive until play()
    // returns.
    const runOptions& opt;
    chooser pick;
    runResult res;
    bool greedy() const { return opt.policy != "random"; }
    void log(const std::string& line) { res.log.push_back(line); }

    int wait = 0;           // frames to let the screens settle after an action
    // Added up over the whole run: no decision sets it back to 0.
    long idle = 0;          // frames without a decision on a screen that should offer one
    // Frames on which the level screen offered a decision, held against the step cap.
    int steps = 0;
    // Kept from the start of the battle for the result line, the fault messages and lostAt.
    int battleRow = -1;
    std::string deckAtBattle;
    std::string lastScene;
    // The name of the picked card, kept for the log until the confirm panel is answered on a later
    // frame.
    std::string chosenCard;
    // Row and column of the step logged last, so a step handled over many frames gets one line.
    std::string lastStep;
    bool inBattle = false;
    int lostAt = 0;  // the row whose boss won, once the run is given up

    bool checkSeams();
    void levelFrame();
    void battleFrame();
    void stepChoose();
    void stepShop();
    bool applyStone(enchantmentControl* ec);
    bool confirmView(engine::GameObject* parent, const std::shared_ptr<battleCardClass>& card);
    std::shared_ptr<battleCardClass> cardToDelete();
    std::shared_ptr<battleCardClass> cardToCopy();
    void stepDelete(deleteCard* d);
    void stepEvent(randomEvent* e);
    void stepFuse(fuseCardLevel* s);
    void abandonFuse(fuseCardLevel* s);
    bool useBag();
    double tileWorth(const std::string& kind, int hp, int top);
    // Set when a bought stone fitted no card; no more stones are bought until the shop is left.
    bool shopStoneRefused = false;
    int eventUses = 99;  // uses of a chance event left to the policy; 99 before the first look
    size_t bagTried = 0, bagSize = 0;  // bag stones looked at since the bag last changed
    std::pair<std::shared_ptr<battleCardClass>, std::shared_ptr<battleCardClass>> fusePlan;  // material, target
    void heroStatus(const std::string& when);
    void logWorths();
    bool playCard();
    void turnLine(int turn);
    bool fieldBusy();
    std::vector<engine::Ref<monsterIconUI>> watched;  // minions met in this battle whose objects remain
    int loggedTurn = -1;
    int playsThisTurn = 0;
    int heroPoolAtEnd = 0;  // the hero's hit points and armour as it ended its turn
    // The first outcome stands and later calls do nothing, so a fault found early is not covered
    // by what follows from it. A filled res.end also stops the loop in play().
    void end(const std::string& how, const std::string& why) {
        if (!res.end.empty()) return;
        res.end = how;
        res.why = why;
    }
};

void run::heroStatus(const std::string& when) {
    // -1 marks a status line written while there is no player character.
    const int hp = player::playerCharacter ? player::playerCharacter->hp.Current() : -1;
    log("status " + when + " row " + std::to_string(levelProgress::row) + " gold " + std::to_string(player::gold) +
        " hp " + std::to_string(hp) + " deck " + std::to_string(player::deck.size()));
}

bool run::checkSeams() {
    // Collects everything that is missing instead of stopping at the first, so one run shows the
    // whole list.
    std::vector<std::string> missing;
    if (!stepSeams::setAward) missing.push_back("setAward");
    if (!stepSeams::setItem) missing.push_back("setItem");
    if (!stepSeams::copyOpenPanel) missing.push_back("copyOpenPanel");
    if (!stepSeams::deleteOpenPanel) missing.push_back("deleteOpenPanel");
    if (!stepSeams::randomEventShow) missing.push_back("randomEventShow");
    if (!stepSeams::fuseShow) missing.push_back("fuseShow");
    if (!stepSeams::getAwardShow) missing.push_back("getAwardShow");
    if (!stepSeams::passStep) missing.push_back("passStep");
    // A word fails both when the registry does not know it and when its entry has no operation.
    for (const auto& word : contentVocabulary::actions().words)
        if (const auto* e = actionRegistry::find(word); !e || !e->op) missing.push_back("operation " + word);
    for (const auto& m : missing) log("missing " + m);
    return missing.empty();
}

// The choose-one step: cards, treasures and builds are taken, stones kept for the bag.
void run::stepChoose() {
    auto* s = chooseAward::instance.get();
    // Second half of taking a card: the pick further down opens this panel, and a later call
    // answers it here.
    if (active(s->exchangeCardConfirm)) {
        s->addNewCard();
        log("take card " + chosenCard);
        return;
    }
    std::vector<engine::GameObject*> views = activeChildren(s->awardList.get());
    std::vector<std::pair<double, engine::GameObject*>> offers;
    // Offers are judged on the field of the row after the current one, where the new card will be
    // played.
    const int row = std::max(1, levelProgress::row + 1);
    for (engine::GameObject* v : views) {
        if (auto* card = v->getComponent<cardPrefab>(); card && card->bCardInfo) {
            const double w = offerWorth(*card->bCardInfo, row) + deckWants(*card->bCardInfo, row);
            offers.push_back({w, v});
            log("offer card " + card->bCardInfo->card.name.str());
        } else if (auto* t = v->getComponent<treasureShowPrefab>()) {
            // The run's own profession's treasures build on its cards; the others are general.
            const bool own = player::profession1 && t->tInfo.profession == player::profession1->name;
            // Fixed scores put the kinds on one scale: own treasures 12, other treasures and
            // stones 10, builds 10 plus their level. A level 3 build scores 13, while one at level
            // 4 or above scores 0 and is the last choice.
            offers.push_back({own ? 12.0 : 10.0, v});
        } else if (auto* pp = v->getComponent<ppShowPrefab>()) {
            // A build already begun is worth raising: a full build doubles its keywords.
            offers.push_back({pp->ppInfo.level >= 4 ? 0.0 : 10.0 + pp->ppInfo.level, v});
        } else if (v->getComponent<enchantmentPrefab>()) {
            offers.push_back({10, v});
        }
    }
    // A card no better than what the deck already plays is thinner than the skip's gold.
    if (greedy() && !offers.empty() && views.front()->getComponent<cardPrefab>()) {
        // Starting from 0, an offer of negative worth counts as 0. With a deck mean of 5, the best
        // card must reach 5 * 0.8 = 4 or the reward is skipped.
        double best = 0;
        for (const auto& o : offers) best = std::max(best, o.first);
        if (best < deckMeanWorth(row) * 0.8) {
            log("skip reward (nothing the deck wants)");
            s->notChoose();
            return;
        }
    }
    // Also the way out when no view was recognised; without it the step would stay open for ever.
    if (offers.empty() || (!greedy() && pick.chance(0.15f))) {
        log("skip reward (" + std::to_string(views.size()) + " offers of " + std::to_string(s->awardList ? s->awardList->childCount() : -1) + " " + (s->title ? s->title->text() : std::string()) + ")");
        s->notChoose();
        return;
    }
    size_t at = 0;
    if (greedy()) {
        // The comparison is strict, so the first of equal offers wins.
        for (size_t i = 1; i < offers.size(); ++i)
            if (offers[i].first > offers[at].first) at = i;
    } else {
        at = static_cast<size_t>(pick.pick(static_cast<int>(offers.size())));
    }
    engine::GameObject* v = offers[at].second;
    if (auto* card = v->getComponent<cardPrefab>()) {
        auto* sel = v->getComponent<cardBeSelected>();
        // A card view without a selector cannot be confirmed, so the step is given up instead of
        // being tried again on each frame.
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
    if (auto* stone = v->getComponent<enchantmentPrefab>()) {
        log("take stone " + stone->eInfo.name.str());
        stone->click();
        stone->confirm();
        return;
    }
    if (auto* pp = v->getComponent<ppShowPrefab>()) {
        // Comes up when a full build was the best on offer or was drawn by the random policy.
        if (pp->ppInfo.level >= 4) {
            s->notChoose();
            return;
        }
        log("take build " + pp->ppInfo.name.str());
        pp->click();
        pp->confirm();
    }
}

// Shops: the greedy policy buys what is worth its gold (a card its deck wants, a treasure, an
// attribute, a stone some card can take), the dearest first; the random one a random slot.
void run::stepShop() {
    auto* s = shopLevel::instance.get();
    auto* ec = enchantmentControl::instance.get();
    // Handled before any purchase: after buying a stone the card list is open, and the stone must
    // find its card first.
    if (ec && ec->listOpen) {
        // A stone bought: onto the deck card it helps most.
        if (!applyStone(ec)) {
            log("stone fits no card");
            ec->closeCardPanel();
            shopStoneRefused = true;
        }
        return;
    }
    const int row = std::max(1, levelProgress::row + 1);
    std::vector<std::pair<double, int>> can;
    for (int i = 0; i < 4; ++i) {
        const int price = s->priceOfSlot(i);
        // A slot is passed over when it is sold, empty, has no price or costs more than the gold
        // in hand.
        if (s->sold[static_cast<size_t>(i)] || !s->hasGoods(i) || price == shopLevel::noPrice || price > player::gold) continue;
        // Goods other than cards are wanted by their price, so the greedy policy takes the dearest
        // one it can pay.
        double want = price;
        if (greedy()) {
            // The four slots show a window of the goods list that begins at firstGoods, so slot 2
            // is entry firstGoods + 2.
            const size_t at = static_cast<size_t>(s->firstGoods() + i);
            if (s->kind() == shopLevel::shopKind::card && at < s->aClass->cardInShopList.size()) {
                const auto& c = *s->aClass->cardInShopList[at];
                const double w = offerWorth(c, row) + deckWants(c, row);
                // Stricter than a reward: a card that costs gold must reach the full deck mean,
                // not 0.8 of it.
                if (w < deckMeanWorth(row)) continue;
                want = w * 10.0;
            } else if (s->kind() == shopLevel::shopKind::stone) {
                if (shopStoneRefused) continue;
            }
        }
        can.push_back({want, i});
    }
    // The random policy tosses again before each purchase, with 3 chances in 10 to leave.
    if (can.empty() || (!greedy() && pick.chance(0.3f))) {
        log("leave shop");
        // Cleared on the way out, so that the next shop may sell stones again.
        shopStoneRefused = false;
        s->endShopping();
        return;
    }
    int slot = can.front().second;
    if (greedy()) {
        double best = can.front().first;
        for (const auto& [w, i] : can)
            if (w > best) best = w, slot = i;
    } else {
        slot = can[static_cast<size_t>(pick.pick(static_cast<int>(can.size())))].second;
    }
    log("buy slot " + std::to_string(slot) + " for " + std::to_string(s->priceOfSlot(slot)));
    // One purchase per call; the next call sees the new gold and the sold slots and decides
    // afresh.
    s->buyItem(slot);
}

// The open card list of the enchanting screen: the stone goes on the eligible card the policy
// values most (the random one: any). False when no card can take it.
bool run::applyStone(enchantmentControl* ec) {
    const int row = std::max(1, levelProgress::row + 1);
    std::shared_ptr<battleCardClass> best;
    double bestWorth = -1e9;
    for (const auto& c : ec->canEnchantmentCardList) {
        if (!c) continue;
        // The random policy gives each card a draw and takes the highest, which needs no second
        // code path.
        const double w = greedy() ? offerWorth(*c, row) : pick.pick(100);
        // The first card is taken whatever its worth, so a list with at least one card always
        // yields a choice.
        if (!best || w > bestWorth) best = c, bestWorth = w;
    }
    if (!best) return false;
    // The view is found by the card object and not by its name, since a deck may hold several
    // cards of one name.
    for (engine::GameObject* v : activeChildren(ec->ceContent.get())) {
        auto* card = v->getComponent<cardPrefab>();
        auto* sel = v->getComponent<cardBeSelected>();
        if (card && sel && card->bCardInfo == best) {
            log("stone " + (ec->stone ? ec->stone->name.str() : std::string("?")) + " on " + best->card.name.str());
            sel->beSelected();
            sel->confirm();
            return true;
        }
    }
    // No view shows the chosen card, so the stone is put on it through the controller, whose
    // answer tells whether that worked.
    return ec->applyToCard(best);
}

// Picks the view of `card` under `parent` and confirms it, as a tap and the confirm button do.
bool run::confirmView(engine::GameObject* parent, const std::shared_ptr<battleCardClass>& card) {
    // Cards are compared as objects, so the planned one of two equal copies is taken. When none
    // matches nothing is selected, and the caller must close or leave the panel.
    for (engine::GameObject* v : activeChildren(parent)) {
        auto* view = v->getComponent<cardPrefab>();
        auto* sel = v->getComponent<cardBeSelected>();
        if (view && sel && view->bCardInfo == card) {
            sel->beSelected();
            sel->confirm();
            return true;
        }
    }
    return false;
}

// The deck card the policy would miss least: an interference card first, then the weakest by
// worth per energy, while the deck keeps ten cards; none when every card pulls its weight.
std::shared_ptr<battleCardClass> run::cardToDelete() {
    const int row = std::max(1, levelProgress::row + 1);
    // Eleven cards are the least from which one may go, for both policies.
    if (player::deck.size() <= 10) return nullptr;
    if (!greedy()) return pick.chance(0.5f) ? player::deck[static_cast<size_t>(pick.pick(static_cast<int>(player::deck.size())))] : nullptr;
    const double mean = deckMeanWorth(row);
    std::shared_ptr<battleCardClass> worst;
    double low = 1e9;
    for (const auto& c : player::deck) {
        if (!c) continue;
        // -100 puts an interference card below the usual worths, so it goes first.
        const double w = c->card.word == "干扰" ? -100.0 : offerWorth(*c, row);
        if (w < low) low = w, worst = c;
    }
    // With a deck mean of 8 the weakest card goes only when it is worth less than 6; otherwise the
    // caller gets null and stops deleting.
    return low < mean * 0.75 ? worst : nullptr;
}

// The deck card worth a second copy: the best by worth per energy and what the deck lacks.
std::shared_ptr<battleCardClass> run::cardToCopy() {
    const int row = std::max(1, levelProgress::row + 1);
    // Any card may be drawn here, interference cards included; only the greedy choice below leaves
    // them out.
    if (!greedy()) return player::deck.empty() ? nullptr : player::deck[static_cast<size_t>(pick.pick(static_cast<int>(player::deck.size())))];
    std::shared_ptr<battleCardClass> best;
    double high = -1e9;
    for (const auto& c : player::deck) {
        if (!c || c->card.word == "干扰") continue;
        const double w = offerWorth(*c, row) + deckWants(*c, row);
        if (w > high) high = w, best = c;
    }
    return best;
}

void run::stepDelete(deleteCard* d) {
    // Read anew on each call, because this function runs once per frame and may delete several
    // cards while the panel stays open.
    const int price = deleteCard::priceOf(*d->aClass);
    // cardToDelete is asked only when the price can be paid, so the random policy spends no draw
    // on a deletion it cannot afford.
    auto gone = price <= player::gold ? cardToDelete() : nullptr;
    // No gold, no weak card or no matching view all end the same way: the panel is closed and the
    // step goes on.
    if (!gone || !confirmView(d->content.get(), gone)) {
        log("deletion done");
        d->closePanel();
        return;
    }
    log("delete " + gone->card.name.str() + " for " + std::to_string(price));
}

// Random events: what they give against the hit points they cost, used while the hero stays
// above two thirds of its hit points (the random policy: a coin for each use).
void run::stepEvent(randomEvent* e) {
    const auto& ev = e->aClass->randomEvent;
    const std::string type = ev ? ev->type.str() : std::string();
    const characterClass* hero = player::playerCharacter.get();
    const int hp = hero ? hero->hp.Current() : 0, top = hero ? std::max(1, hero->hp.full()) : 1;
    auto healthy = [&](const std::string& cost) {
        const int c = std::atoi(cost.c_str());
        // The greedy policy wants four fifths of the full hit points left after paying. With 50
        // full and a cost of 5, a hero at 45 pays (40 * 5 = 200, 50 * 4 = 200) and one at 44 does
        // not (195). The random one needs only to survive, then tosses a coin.
        return greedy() ? (hp - c) * 5 >= top * 4 : (hp > c && pick.chance(0.5f));
    };
    auto* ec = enchantmentControl::instance.get();
    // An open card list comes first: the event gave a stone, and nothing else can go on until it
    // is placed or given up.
    if (ec && ec->listOpen) {
        if (!applyStone(ec)) {
            log("stone fits no card");
            ec->closeCardPanel();
            e->giveUp();
        }
        return;
    }
    // deleteOpened tells that the event itself opened the deletion panel, so stepDelete may work
    // on it.
    if (auto* d = deleteCard::instance.get(); d && d->isOpen && e->deleteOpened) return stepDelete(d);
    if (e->awardShown) {
        log("event takes its award");
        e->confirm();
        // When confirming the award opened no card list there is no stone to place, and the event
        // is given up so that it can close.
        if (type == "特殊附魔" && !(ec && ec->listOpen)) e->giveUp();
        return;
    }
    // Tried on each call, so the option is repeated while the event has uses left (num) and the
    // hero can bear the cost.
    if (eventUses > 0 && (type == "特殊宝物" || type == "特殊附魔" || type == "加钱") && e->num > 0 && ev &&
        healthy(ev->param1.str())) {
        --eventUses;
        log("event option " + type);
        return e->clickOption1();
    }
    // 99 marks the first look at this event, set by levelFrame when a new step begins. The
    // one-time kinds are handled in this block, so they are tried once and the next call leaves
    // the event.
    if (eventUses == 99) {
        eventUses = 3;
        if (type == "加属性") {
            log("event option " + type);
            return e->clickOption1();
        }
        // Taken only when there is a card to give away; stepDelete picks that card once the panel
        // is open.
        if (type == "换牌" && cardToDelete()) {
            log("event option " + type);
            return e->clickOption1();
        }
        if (type == "通用牌") {
            const int row = std::max(1, levelProgress::row + 1);
            std::shared_ptr<battleCardClass> best;
            double high = -1e9;
            for (const auto& c : e->aClass->cardInRE) {
                if (!c) continue;
                // Offers like a reward's, so that the report judges the shared cards too.
                log("offer card " + c->card.name.str());
                const double w = greedy() ? offerWorth(*c, row) + deckWants(*c, row) : pick.pick(100);
                if (w > high) high = w, best = c;
            }
            // The same bar as for a reward card, 0.8 of the deck mean; the random policy takes its
            // highest draw without a bar.
            if (best && (!greedy() || high >= deckMeanWorth(row) * 0.8)) {
                log("event option " + type);
                // The option is clicked first and the card then picked in the event's list. When
                // its view is not there, the code runs on and leaves the event.
                e->clickOption1();
                if (confirmView(e->cardList.get(), best)) {
                    log("take card " + best->card.name.str());
                    return;
                }
            }
        }
        // Stays for one more call after a refused first look: the check above then decides again,
        // for the random policy with a new coin, and a second refusal leaves the event.
        if (type == "特殊宝物" || type == "特殊附魔" || type == "加钱") return;  // the uses above decide
    }
    log("event left");
    e->jump();
}

// Fusion: the pair whose fused card is worth at least what the two were, the best such pair.
void run::stepFuse(fuseCardLevel* s) {
    const int row = std::max(1, levelProgress::row + 1);
    // The fusion runs over several calls: make the plan, pick the material, pick the target, ask
    // for the result, confirm. The fields of the fusion screen tell which part is done, the plan
    // keeps the pair.
    if (!fusePlan.first) {
        // The greedy search starts low so that it finds the best pair even at a loss, which is
        // sorted out after the loops. The random one must draw a gain above 0.
        double bestGain = greedy() ? -1e9 : 0;
        // Materials are listed on their own, then the targets that go with each, so every pair the
        // screen allows is tried.
        for (const auto& m : fuseCardLevel::candidates(player::deck, s->fuseMonster, true, nullptr))
            for (const auto& t : fuseCardLevel::candidates(player::deck, s->fuseMonster, false, m)) {
                if (!m || !t || m == t) continue;
                auto fused = fuseCardLevel::fuse(*t, *m, s->fuseMonster);
                // A pair that gives no fused card is skipped.
                if (!fused) continue;
                auto total = [&](const battleCardClass& c) {
                    // offerWorth is per energy, so it is multiplied back by the cost to compare
                    // whole cards: 4 per energy at cost 3 makes 12.
                    return offerWorth(c, row) * offerCost(c);
                };
                // A small loss is accepted, as the deck also gets thinner by a card. Two cards
                // worth 10 each need a fused one of at least 0.95 * 20 = 19.
                const double gain = greedy() ? total(*fused) - 0.95 * (total(*t) + total(*m)) : pick.pick(100) - 50.0;
                if (gain > bestGain) bestGain = gain, fusePlan = {m, t};
            }
        if (!fusePlan.first || bestGain < 0) {
            // The search stores its best pair even when that pair loses, so it is cleared here;
            // otherwise the next fusion would begin with it.
            fusePlan = {};
            log("fusion passed");
            return s->jump();
        }
        log("fuse " + fusePlan.second->card.name.str() + " with " + fusePlan.first->card.name.str());
    }
    if (!s->currentMaterial) {
        s->selectCard(true);
        // A planned card the screen does not offer would be looked for again on each frame, so the
        // step is left instead.
        if (!confirmView(s->content.get(), fusePlan.first)) return abandonFuse(s);
        return;
    }
    if (!s->currentTarget) {
        s->selectCard(false);
        if (!confirmView(s->content.get(), fusePlan.second)) return abandonFuse(s);
        return;
    }
    // Asks for the fused card and returns; a later call confirms it once finalCard is set.
    if (!s->finalCard) return s->fuseButton();
    // Cleared before confirming, so that the next fusion step makes a new plan.
    fusePlan = {};
    s->confirmFuse();
}

void run::abandonFuse(fuseCardLevel* s) {
    log("fusion passed (the planned pair is not offered)");
    fusePlan = {};
    // The candidate list is still open at this point, so it is closed before the step is left.
    s->closeCandidates();
    s->jump();
}

// Stones in the bag go onto cards between steps, as a player opens the bag on the map.
bool run::useBag() {
    // True means that the bag used this frame and the map must wait; false means that no stone is
    // left to try and a tile may be chosen.
    auto* ec = enchantmentControl::instance.get();
    if (!ec) return false;
    // A changed number of stones means one was used or gained, so the search starts again from the
    // first.
    if (player::enchantmentList.size() != bagSize) bagSize = player::enchantmentList.size(), bagTried = 0;
    if (player::enchantmentList.empty() || bagTried >= player::enchantmentList.size()) return false;
    // A stone clicked on an earlier call waits for its card. When it fits none the cursor moves
    // on, so the same stone is not tried for ever.
    if (ec->listOpen) {
        if (!applyStone(ec)) {
            log("stone fits no card");
            ec->closeCardPanel();
            ++bagTried;
        }
        return true;
    }
    ec->openEnchantmentPanel();
    auto views = activeChildren(ec->content.get());
    // The cursor is also the index of the stone's view in the bag panel.
    if (bagTried < views.size())
        if (auto* stone = views[bagTried]->getComponent<enchantmentPrefab>()) {
            stone->click();
            stone->confirm();
            // The panel stays open here, and the next call puts the stone on a card.
            if (ec->listOpen) return true;
        }
    // A stone that opened no card list is passed over, so the search ends after one pass through
    // the bag.
    ++bagTried;
    ec->closeEnchantmentPanel();
    return true;
}

// How much the greedy player wants a map step of kind `kind`: the camp fire when hurt, then
// treasures, builds and cards, shops it can pay in, the rest after.
double run::tileWorth(const std::string& kind, int hp, int top) {
    const int gold = player::gold;
    // Compared in whole numbers. Of 50 full hit points, 29 gives 100 (290 is below 300) and beats
    // every other tile, 39 gives 30, and 40 or more gives 1.
    if (kind == "回血") return hp * 10 < top * 6 ? 100 : hp * 10 < top * 8 ? 30 : 1;
    if (kind == "宝物多选一") return 60;
    if (kind == "职业流派多选一") return 55;
    if (kind == "卡牌多选一") return 45;
    // Below the gold limit a shop falls to 5, under the 10 of a kind not listed here, since a
    // visit would buy little or nothing.
    if (kind == "宝物商店") return gold >= 95 ? 50 : 5;
    if (kind == "卡牌商店") return gold >= 55 ? 40 : 5;
    if (kind == "属性商店") return gold >= 40 ? 38 : 5;
    if (kind == "附魔商店") return gold >= 45 ? 25 : 5;
    if (kind == "附魔多选一" || kind == "附魔奖励") return 32;
    // Asks for a real candidate, so a deck of ten cards or one without a weak card makes this tile
    // nearly worthless.
    if (kind == "删牌") return cardToDelete() ? 35 : 3;
    if (kind == "复制牌") return 30;
    if (kind == "随从融合" || kind == "法术融合") return 20;
    if (kind == "随机事件") return 26;
    if (kind == "金钱") return gold < 60 ? 42 : 22;
    return 10;
}

void run::levelFrame() {
    auto* level = levelSceneControl::instance.get();
    if (!level) return;
    // The first level frame after a battle compares the run deck with the one noted before it; a
    // battle must neither add nor lose a card.
    if (inBattle) {
        inBattle = false;
        const std::string now = deckKey();
        if (now != deckAtBattle) {
            log("fault: the run deck changed in a battle: " + deckAtBattle + " -> " + now);
            end("fault", "run deck card lost in a battle");
            return;
        }
    }
    // Tested before any step is handled, so nothing of the row after the last wanted one is
    // played.
    if (levelProgress::row > opt.lastRow || levelProgress::killBossNum >= 10) {
        end("cut", "after row " + std::to_string(opt.lastRow));
        return;
    }
    if (active(level->initialCardPanel)) {
        // When the close button cannot be found the panel is hidden directly, as the run would
        // otherwise stay on it.
        if (!click(engine::GameObject::find("Canvas/initialCardPanel/closeInitialCard")))
            level->initialCardPanel->setActive(false);
        log("opening cards kept");
        return;
    }
    // The screen is between steps. Such frames count neither as a step nor as idle.
    if (!levelSceneControl::stepOpen()) return;
    // One step takes several calls (pick, confirm, leave), so the cap is four times the number of
    // steps allowed.
    if (++steps > opt.stepCap * 4) {
        end("fault", "step cap");
        return;
    }
    const std::string at = std::to_string(levelProgress::row) + "," + std::to_string(levelProgress::column);
    // Writes the step line once per map position, however many frames the step takes.
    auto met = [&](const std::string& kind) {
        if (at == lastStep) return;
        lastStep = at;
        log("step " + at + " " + kind);
    };
    // Each step is recognised by two signs, its controller being open and its panel being shown;
    // one alone could be a step that is just opening or closing.
    if (auto* s = chooseAward::instance.get(); s && s->isOpen && active(level->awardNChoose1Panel)) {
        met(s->aInfo.awardType.str());
        return stepChoose();
    }
    if (auto* s = shopLevel::instance.get(); s && s->isOpen && active(level->shopPanel)) {
        met(s->aInfo.awardType.str());
        return stepShop();
    }
    if (auto* s = randomEvent::instance.get(); s && s->isOpen && active(level->randomEventPanel)) {
        // Must come before met(), which sets lastStep and would hide that the event is new.
        if (at != lastStep) eventUses = 99;
        met("随机事件");
        return stepEvent(s);
    }
    if (auto* s = getAward::instance.get(); s && s->isOpen && active(level->getAwardPanel)) {
        met("附魔奖励");
        auto* ec = enchantmentControl::instance.get();
        if (ec && ec->listOpen) {
            // One stone is placed per call. When no card can take it, the stones go to the bag,
            // where useBag tries them later.
            if (applyStone(ec)) return;
            log("stones to the bag");
            return ec->putInBag();
        }
        if (!greedy() && pick.chance(0.5f)) {
            log("stones to the bag");
            return s->finish(false);
        }
        s->confirm();
        // Confirming opened no card list and left the step open, so it is finished here and the
        // run does not stay on it.
        if (!(ec && ec->listOpen) && s->isOpen) {
            log("stones to the bag");
            s->finish(false);
        }
        return;
    }
    if (auto* s = fuseCardLevel::instance.get(); s && s->isOpen && active(level->fuseCardPanel)) {
        met(s->fuseMonster ? "随从融合" : "法术融合");
        return stepFuse(s);
    }
    if (auto* s = copyCard::instance.get(); s && s->isOpen && active(level->copyCardPanel)) {
        met("复制牌");
        auto best = cardToCopy();
        if (best && confirmView(s->content.get(), best)) {
            log("copy " + best->card.name.str());
            return;
        }
        log("copy passed");
        // Also reached when the deck has nothing to copy or the chosen card has no view in the
        // panel.
        return s->leave();
    }
    if (auto* s = deleteCard::instance.get(); s && s->isOpen && active(level->deleteCardPanel)) {
        met("删牌");
        return stepDelete(s);
    }
    if (active(level->chooseLevelPanel)) {
        // The bag comes before the choice of a tile, so that its stones already help in the step
        // that follows.
        if (greedy() && useBag()) return;
        std::vector<levelOptionPrefab*> tiles;
        for (engine::GameObject* t : activeChildren(level->levelList.get()))
            if (auto* o = t->getComponent<levelOptionPrefab>()) tiles.push_back(o);
        if (!tiles.empty()) {
            size_t pickAt = 0;
            const int hp = player::playerCharacter->hp.Current(), top = std::max(1, player::playerCharacter->hp.full());
            if (greedy()) {
                // tileWorth is never below 1, so starting from -1 always picks a tile; the first
                // of equal ones wins.
                double best = -1;
                for (size_t i = 0; i < tiles.size(); ++i) {
                    const double w = tileWorth(tiles[i]->aInfo.awardType.str(), hp, top);
                    if (w > best) best = w, pickAt = i;
                }
            } else {
                pickAt = static_cast<size_t>(pick.pick(static_cast<int>(tiles.size())));
            }
            log("choose " + at + " " + tiles[pickAt]->aInfo.awardType.str() + " " + tiles[pickAt]->aInfo.name.str());
            // These two kinds have no panel branch above that would log them, so their step line
            // is written here, and lastStep keeps it from being written twice.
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
        // Deck and row are noted before the battle starts: the deck for the comparison on return,
        // the row for the log.
        deckAtBattle = deckKey();
        battleRow = levelProgress::row;
        battleLevel::instance->beginBattle();
        return;
    }
    // Nothing was decided on this frame, so its step is taken back and it counts as idle instead.
    --steps;
    if (++idle > 3000) end("fault", "the level screen offers nothing to do");
}


// The policy looks at the field only once every character's queued steps have run, so what
// it sees does not depend on how long a frame is. A minion that died has left its row but still
// runs its last words until its object goes, so minions once seen are watched until then.
bool run::fieldBusy() {
    // True while anything on the field still moves or waits. battleFrame then does nothing and
    // asks again on the next frame.
    monsterIconUI* hero = battlefieldControl::hero();
    timerManage* steps = hero ? hero->timers() : nullptr;
    // Without a hero or its timers there is no field to judge yet, which counts as busy. From here
    // on the hero is not null.
    if (!steps || !steps->idle()) return true;
    // A card of either side still flying has not done its work yet.
    if (engine::GameObject* canvas = engine::GameObject::find("Canvas"))
        for (const auto& child : canvas->children())
            if (auto* view = child->getComponent<cardInHand>(); view && view->flying()) return true;
    // Minions are noted while they still stand in a row, because a dead one can no longer be found
    // there.
    for (bool side : {true, false})
        for (monsterIconUI* m : monsterControl::minions(side))
            if (std::none_of(watched.begin(), watched.end(), [m](const engine::Ref<monsterIconUI>& r) { return r.get() == m; }))
                watched.push_back(m->handle());
    // Dropped before the list is walked below, so each handle used there still leads to a living
    // object.
    std::erase_if(watched, [](const engine::Ref<monsterIconUI>& r) { return !r.get(); });
    std::vector<monsterIconUI*> all{hero};
    if (monsterIconUI* b = battlefieldControl::boss()) all.push_back(b);
    for (const auto& r : watched) all.push_back(r.get());
    for (monsterIconUI* m : all) {
        // A dying character or a projectile under way will still change hit points, so a choice
        // made now would rest on old numbers.
        if (m->isDying || m->projectilesInFlight > 0) return true;
        if (timerManage* t = m->timers(); t && !t->idle()) return true;
        if (actionControl* a = m->actions(); a && a->moving()) return true;
    }
    return false;
}

// One hand card played by the policy: the greedy one plays the card (and target) of the best
// worth per energy, cards that bring energy or draw first; the random one any card on any
// character it may take.
bool run::playCard() {
    // Returns true after one card was played, so that the field settles before the next choice.
    // False means that no card is worth playing or allowed, and the caller ends the turn.
    handField* hand = handField::of(true);
    monsterControl* rows = monsterControl::instance.get();
    if (!hand || !rows) return false;
    std::vector<cardInHand*> views;
    for (cardInHand* v : hand->views())
        if (v->bCardInfo) views.push_back(v);
    // The order (boss, enemy minions, own minions, hero) decides between targets of equal score,
    // since the sort below keeps it.
    std::vector<monsterIconUI*> everyone = monsterControl::minions(false);
    if (monsterIconUI* b = battlefieldControl::boss()) everyone.insert(everyone.begin(), b);
    for (monsterIconUI* m : monsterControl::minions(true)) everyone.push_back(m);
    if (monsterIconUI* h = battlefieldControl::hero()) everyone.push_back(h);
    // Dying characters are removed so that no card is aimed at them.
    std::erase_if(everyone, [](monsterIconUI* m) { return m->isDying; });
    if (!greedy()) {
        // Shuffles the hand: from the back, each place swaps with a random one at or before it.
        for (size_t i = views.size(); i > 1; --i) std::swap(views[i - 1], views[static_cast<size_t>(pick.pick(static_cast<int>(i)))]);
        for (cardInHand* view : views) {
            const std::string name = view->bCardInfo->card.name.str();
            if (view->bCardInfo->card.type == "法术" && view->bCardInfo->magic.needTarget) {
                std::vector<monsterIconUI*> all = everyone;
                if (all.empty()) continue;
                // Brings one random target to the front. The others follow as a fallback when the
                // game refuses it.
                std::swap(all[0], all[static_cast<size_t>(pick.pick(static_cast<int>(all.size())))]);
                for (monsterIconUI* m : all)
                    if (heroCardPlay::play(view, -1, m).empty()) {
                        log("play " + name + " on " + m->character->name.str());
                        return true;
                    }
                continue;
            }
            // play() answers with an empty text when the card was played; any other text is a
            // refusal, and the next card is tried.
            if (heroCardPlay::play(view).empty()) {
                log("play " + name);
                return true;
            }
        }
        return false;
    }
    const fieldGlance field = fieldGlance::live();
    if (field.hero.view == nullptr) return false;
    // One way to play a card: the view, its target or null, its plain worth for the log, and the
    // score that orders the list.
    struct option {
        cardInHand* view;
        monsterIconUI* target;
        double worth, score;
        bool first;
    };
    std::vector<option> options;
    for (cardInHand* view : views) {
        const battleCardClass& c = *view->bCardInfo;
        const int cost = costOf(c);
        // A card that gives energy has a negative cost and passes even at 0 energy.
        if (cost > field.energy) continue;
        auto consider = [&](monsterIconUI* target, const fieldGlance::body* b) {
            const double w = cardWorth(c, field, b);
            // Cards worth next to nothing stay in hand even when they are free; otherwise the turn
            // would go on until the hand is empty.
            if (w <= 0.2) return;
            const bool first = c.card.type == "法术" && playFirst(c, field, b);
            // The cost counts as at least 0.5, which avoids a division by 0 and favours free
            // cards: worth 3 scores 6 at cost 0, 3 at cost 1 and 1.5 at cost 2.
            options.push_back({view, target, w, w / std::max(0.5, static_cast<double>(cost)), first});
        };
        if (c.card.type == "法术" && c.magic.needTarget) {
            const std::string type = c.magic.targetType.str();
            for (monsterIconUI* m : everyone) {
                // An empty answer means that the game allows this target for the card's target
                // type.
                if (!rows->checkMagicTarget(m, type).empty()) continue;
                const fieldGlance::body* b = nullptr;
                for (const auto* list : {&field.foes, &field.friends})
                    for (const auto& x : *list)
                        if (x.view == m) b = &x;
                if (m == field.hero.view) b = &field.hero;
                if (m == field.boss.view) b = &field.boss;
                // A character that the glance does not list has no numbers to judge by and is not
                // considered.
                if (b) consider(m, b);
            }
        } else {
            consider(nullptr, nullptr);
        }
    }
    // Drawing first pays only when the hand cannot spend this turn's energy without it.
    for (auto& o : options) {
        if (!o.first) continue;
        const int cost = costOf(*o.view->bCardInfo);
        // Keyed by the view, so a card with several possible targets counts its cost once.
        std::map<cardInHand*, int> other;
        for (const auto& x : options)
            if (x.view != o.view) other[x.view] = costOf(*x.view->bCardInfo);
        int spend = 0;
        for (const auto& [v, c] : other) spend += std::max(0, c);
        // With 3 energy and a drawing card of cost 1, 2 energy remain. Other cards that cost 1 in
        // all cannot use them, so it gains 30 and goes first; others that cost 2 can, so it keeps
        // its plain score. A free one always gains.
        if (cost <= 0 || spend < field.energy - cost) o.score += 30.0;
    }
    // Lethal: when the cards this energy pays for take the boss's last hit points (and armour),
    // or the boss wakes next turn (no cards after that), the boss's hit points are all that count.
    {
        struct hit {
            double perEnergy;
            int dealt, cost;
        };
        std::vector<hit> hits;
        // Damage to the boss for each option, in the same order as options, so both lists share an
        // index. The options must not be sorted before the scores are raised below.
        std::vector<int> dealt(options.size(), 0);
        std::map<cardInHand*, int> best;
        for (size_t i = 0; i < options.size(); ++i) {
            const option& o = options[i];
            const fieldGlance::body* b = nullptr;
            if (o.target == field.boss.view) b = &field.boss;
            for (const auto& x : field.foes)
                if (x.view == o.target) b = &x;
            if (o.target == field.hero.view) b = &field.hero;
            for (const auto& x : field.friends)
                if (x.view == o.target) b = &x;
            dealt[i] = dealtToBoss(*o.view->bCardInfo, field, b);
            // A card is played once, so only its best target counts towards the total.
            best[o.view] = std::max(best[o.view], dealt[i]);
        }
        for (const auto& [view, d] : best)
            if (d > 0) {
                const int cost = costOf(*view->bCardInfo);
                hits.push_back({d / std::max(0.5, static_cast<double>(cost)), d, cost});
            }
        // An estimate that takes the best damage per energy first. With 3 energy and hits of 3 for
        // 1, 5 for 2 and 6 for 3, it pays for the first two and reaches 8.
        std::sort(hits.begin(), hits.end(), [](const hit& a, const hit& b) { return a.perEnergy > b.perEnergy; });
        int energy = field.energy, total = 0;
        for (const hit& h : hits)
            if (h.cost <= energy) energy -= h.cost, total += h.dealt;
        // The second condition keeps a field with no boss hit points from counting as lethal, as a
        // total of 0 would reach 0.
        const bool lethal = total >= field.boss.hp + field.boss.armour && field.boss.hp > 0;
        const bool lastTurn = field.awakeLeft == 0;
        // 1000 lifts every card that hurts the boss above the rest, the bonus of 30 included;
        // among themselves they go by damage per energy.
        if (lethal || lastTurn)
            for (size_t i = 0; i < options.size(); ++i)
                if (dealt[i] > 0) options[i].score += 1000.0 + dealt[i] / std::max(0.5, static_cast<double>(costOf(*options[i].view->bCardInfo)));
    }
    // A stable sort keeps equal scores in the order of hand and targets, so a seed gives the same
    // play each time.
    std::stable_sort(options.begin(), options.end(), [](const option& a, const option& b) { return a.score > b.score; });
    // Goes down the list until the game accepts a card, since play() may still refuse one that the
    // glance thought possible.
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
    // battleFrame calls this before each card; only the first call of a turn goes further, so the
    // counter below covers the whole turn.
    if (turn == loggedTurn) return;
    loggedTurn = turn;
    playsThisTurn = 0;
    fieldGlance f = fieldGlance::live();
    const int pool = f.hero.hp + f.hero.armour;
    // Hit points and armour are taken as one pool. Ending a turn at 30+10 and starting the next at
    // 28+0 gives 40 - 28 = 12. A pool that grew gives 0, as does turn 1, which has no earlier turn
    // in this battle.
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
    // Tells levelFrame that a battle lies behind it when the level screen returns.
    inBattle = true;
    gameParam::timeScale = opt.speed;
    if (field->result() == "战斗结束") {
        auto* panels = panelUIControl::instance.get();
        // The result text is the same for both outcomes, so the winner is read from whether the
        // success panel is shown.
        const bool won = active(panels ? panels->successPanel : engine::Ref<engine::GameObject>());
        log(std::string("battle ") + std::to_string(battleRow) + (won ? " won" : " lost") + " turns " +
            std::to_string(field->turnNum));
        heroStatus("after boss");
        // Turn numbers start again in the next battle, whose first turn could otherwise equal the
        // last one logged and be skipped.
        loggedTurn = -1;
        fieldGlance::lastTaken = 0;
        if (!panels) {
            end("fault", "the battle has no result panels");
            return;
        }
        if (won) {
            panels->closeSuccessPanel();
        } else {
            // Remembered for the settlement screen, which ends the run as lost at this row.
            lostAt = battleRow;
            panels->giveUp();
        }
        // Gives the closing panel and the scene change two frames before anything is decided
        // again.
        wait = 2;
        return;
    }
    // Ends a battle that neither side can finish, long before the frame cap would.
    if (field->turnNum > opt.turnCap) {
        end("fault", "turn cap in the battle of row " + std::to_string(battleRow) + " (turn " + std::to_string(field->turnNum) + ")");
        return;
    }
    // All three must be clear: it is the hero's turn, no hero card is on its way, and nothing on
    // the field still runs.
    if (!field->heroMayAct || battlefieldControl::heroCardInFlight() || fieldBusy()) return;
    // The random policy may stop before any card, with 1 chance in 10, so it also meets turns that
    // end with cards in hand.
    if (!greedy() && pick.chance(0.1f)) {
        log("end turn " + std::to_string(field->turnNum));
        field->turnEndButton();
        return;
    }
    turnLine(field->turnNum);
    // A 0-cost card that draws its like can be played for ever; a player would stop, the run is a fault.
    if (playsThisTurn >= opt.playCap) {
        end("fault", "play cap in the battle of row " + std::to_string(battleRow) + " (turn " + std::to_string(field->turnNum) +
                         ", " + std::to_string(playsThisTurn) + " cards played)");
        return;
    }
    // At most one card per frame, and the next only when the field has come to rest, so each
    // choice sees the effect of the one before.
    if (playCard()) {
        ++playsThisTurn;
        return;
    }
    log("end turn " + std::to_string(field->turnNum));
    // Noted before the button is pressed, because the enemy acts after it; turnLine takes the
    // difference at the next turn.
    if (monsterIconUI* h = battlefieldControl::hero())
        heroPoolAtEnd = h->character->hp.Current() + h->character->shield.Current();
    field->turnEndButton();
}

// Belongs to the process, so a run forked after prepare() finds it set and skips the start-up.
bool prepared = false;

// What every run shares and nothing of a run changes: the headless platform, the scenes and the
// tables. A batch does it once and forks each run from the prepared process.
bool prepareOnce(const runOptions& o, std::string& why) {
    if (prepared) return true;
    engine::Log::setStderrLevel(engine::Log::Level::error);
    actionStaticFunction::installSeams();
    // Must come before the tables are loaded further down, as they are read from this folder.
    engine::Resources::setRoot(o.assets);
    engine::AppConfig cfg;
    cfg.headless = true;
    // Each frame lasts the same game time on any machine, so a run does not depend on how fast it
    // is computed.
    cfg.fixedFrameTime = o.frameTime;
    if (!engine::Application::get().init(cfg)) {
        why = "the headless platform did not start";
        return false;
    }
    // The platform turns SIGTERM and SIGINT into a quit event that no headless run reads: a run
    // stops on them as any command does.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    registerMainMenuScene();
    registerBeforeBattleScene();
    registerLevelScene();
    registerBattlefieldScene();
    registerGameOverScene();
    registerBattleExitPlaceholders();
    std::vector<std::string> problems;
    loadJson::loadjson(&problems);
    // Set only after every part has succeeded, so a failed start is not taken for a finished one.
    prepared = true;
    return true;
}

runResult run::play() {
    namespace fs = std::filesystem;
    if (std::string why; !prepareOnce(opt, why)) {
        res.end = "fault";
        res.why = why;
        return res;
    }
    auto& app = engine::Application::get();
    // The data folder belongs to the single run, so it is set here and not in the shared
    // preparation.
    if (!engine::DataFolder::init(opt.dataDir)) {
        res.end = "fault";
        res.why = "data folder " + opt.dataDir + " cannot be written";
        return res;
    }
    engine::KeyValueStore::instance().open("prefs.json");
    if (!opt.trace.empty()) startRowTrace();
    // Seeded after the preparation, so that draws made during start-up cannot shift the run. The
    // cosmetic generator has its own seed, which keeps effects on the screen apart from the draws
    // of the game.
    engine::Random::game().seed(opt.seed);
    engine::Random::cosmetic().seed(opt.seed + 1);
    loadGameData::loadData();
    // A fresh profile as the main menu makes it, with every hero and profession open (their
    // unlock only gates the before-run choice) and the combat tutorial behind it.
    unlockProgress::initialize();
    for (auto& u : unlockProgress::professionUsageList) {
        u.unlock = true;
        u.level = opt.level;
    }
    for (auto& u : unlockProgress::heroUsageList) u.unlock = true;
    unlockProgress::levelU = opt.level;
    unlockProgress::finishCombatTutorial = true;
    const auto& heroes = loadJson::heroAll.allHero;
    const auto& professions = loadJson::professionPassiveAll.allProfession;
    const auto& difficulties = loadJson::difficultyAll.allDifficulty;
    // The indices are used on the tables right below, so a wrong one must end the run here.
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
        difficulties[static_cast<size_t>(opt.difficulty)].name.str() + " policy " + opt.policy +
        (opt.level != 1 ? " level " + std::to_string(opt.level) : std::string()));
    // As the before-run screen's start does.
    player::initialize(heroInformation(heroes[static_cast<size_t>(opt.hero)]), opt.profession);
    gameParam::initialize();
    levelProgress::initialize(opt.difficulty);
    // Ends before the first save and before any scene is loaded; only the player and the level
    // values are needed.
    if (opt.worths) {
        logWorths();
        end("cut", "worths listed");
        app.shutdown();
        return res;
    }
    saveGameData::saveData();
    if (!checkSeams()) {
        // The level screen installs the step seams as it is built: checked again there.
    }
    engine::SceneManager::loadNow("levelScene");
    bool seamsChecked = false;
    long frame = 0;
    // Stops at the first outcome or at the frame cap, whichever comes first.
    for (; frame < opt.frameCap && res.end.empty(); ++frame) {
        // The game moves first and the policy then looks at the result, so a decision always takes
        // effect on the next frame.
        app.frame();
        const std::string& scene = engine::SceneManager::activeSceneName();
        if (scene != lastScene) {
            log("scene " + scene);
            lastScene = scene;
            // A new scene gets two frames to build its objects before it is read.
            wait = 2;
        }
        if (scene == "levelScene" && !seamsChecked) {
            seamsChecked = true;
            // The check before the level scene may have listed seams that this scene installs.
            // Those lines are removed, and the second check reports what is really missing.
            res.log.erase(std::remove_if(res.log.begin(), res.log.end(),
                                         [](const std::string& l) { return l.rfind("missing ", 0) == 0; }),
                          res.log.end());
            if (!checkSeams()) end("fault", "a seam or operation is missing");
        }
        // While a load is pending the current scene is about to go, so nothing is decided on it.
        if (engine::SceneManager::hasPendingLoad()) continue;
        if (wait > 0) {
            --wait;
            continue;
        }
        if (scene == "levelScene") {
            levelFrame();
            // A decision may have moved the run past its last row; it then ends on this frame and
            // not on the next.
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
            // The tenth boss is tested first, so a run that reached it counts as cleared. After
            // that a remembered defeat names its row.
            if (levelProgress::killBossNum >= 10) end("cleared", "the tenth boss fell");
            else if (lostAt > 0) end("lost", "boss of row " + std::to_string(lostAt));
            else end("lost", "settlement reached");
        } else {
            end("no screen", "the run reached \"" + scene + "\", which the simulator does not walk");
        }
    }
    // The loop can end without an outcome only by running out of frames.
    if (res.end.empty()) end("fault", "frame cap");
    heroStatus("final");
    log("deck " + deckKey());
    log("frames " + std::to_string(frame));
    // runOne in main.cpp looks for a last line that begins with "end " and adds one of its own
    // when another line follows.
    log("end " + res.end + ": " + res.why);
    if (!opt.trace.empty()) {
        std::ofstream out(opt.trace, std::ios::binary);
        out << rowTraceText();
        if (!out) log("the row trace could not be written to " + opt.trace);
    }
    app.shutdown();
    return res;
}

// What each card of the run's profession (and the shared ones) is worth as a reward on the
// typical field of a few rows: for tuning the tables. The typical field values poison as fading
// whatever the run's build, so one listing serves both.
void run::logWorths() {
    // Without a profession this stays empty, and only the shared cards and cards with an empty
    // profession are listed.
    const std::string own = player::profession1 ? player::profession1->name.str() : std::string();
    // Indexed by the number of the cardRole value, so the order must follow that enum.
    static const char* roles[] = {"damage", "defence", "engine", "minion", "none"};
    std::string head = "worths deck mean";
    for (int row : {1, 3, 5, 8}) head += " " + std::to_string(deckMeanWorth(row));
    log(head);
    for (const auto& row : loadJson::cardAll.allCard) {
        if (row.profession != own && row.profession != "通用") continue;
        auto card = std::make_shared<battleCardClass>();
        // Builds the card from its table row alone, so it is valued without stones or other
        // changes of the run.
        card->initialize(row, nullptr);
        std::string line = "worth " + row.name.str() + " unlock " + std::to_string(row.unlock) + " " +
                           roles[static_cast<int>(roleOf(*card))];
        for (int r : {1, 3, 5, 8}) {
            char buf[32];
            std::snprintf(buf, sizeof buf, " %.1f", offerWorth(*card, r));
            line += buf;
        }
        log(line);
    }
}

}  // namespace

bool prepare(const runOptions& o, std::string& why) { return prepareOnce(o, why); }

void warmFonts(const std::string& assets) {
    namespace fs = std::filesystem;
    // Gathers the printable ASCII characters and every character in the JSON tables, so that the
    // texts of the game find their measures ready. A set keeps each character once, which matters
    // because each is measured in 14 sizes and two weights.
    std::set<char32_t> points;
    for (char32_t c = 0x20; c < 0x7F; ++c) points.insert(c);
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty loop and no exception.
    for (const auto& f : fs::directory_iterator(fs::path(assets) / "json", ec)) {
        if (f.path().extension() != ".json") continue;
        std::ifstream in(f.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (char32_t c : engine::utf8::decode(text))
            if (c >= 0x20) points.insert(c);
    }
    // The sizes the step and battle screens lay their texts out in.
    for (int px : {20, 22, 24, 26, 28, 30, 32, 34, 36, 40, 44, 48, 50, 56})
        for (bool bold : {false, true})
            for (char32_t c : points) engine::FontManager::advance(bold, px, static_cast<uint32_t>(c));
    // Asked once per character, as this call takes neither size nor weight.
    for (char32_t c : points) engine::FontManager::hasGlyph(static_cast<uint32_t>(c));
}

runResult playRun(const runOptions& o) {
    // A new object for each call, but the state of the game itself belongs to the process and the
    // preparation is not repeated after shutdown. main.cpp therefore plays one run per process.
    run r(o);
    return r.play();
}

}  // namespace runsim
