/*
 * Runs the panels laid over the battle (top bar, pile viewer, menu, win and loss screens) and the
 * coins that fly to the gold counter. buildPanels creates the widgets and keeps references to
 * them; the buttons reach the controller through the static `instance`, so a press does nothing
 * once it is gone. The pile viewer holds the battle with a named pause reason, while the result
 * panels set the engine's time scale to 0 and their buttons set it back to 1. The gold won is
 * counted in the battlefield's tempGold; shownGold_ is a separate display count that rises as
 * coins land.
 */
#include "game/battle/panelUIControl.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/battle/actionStaticFunction.h"
#include "game/battle/battlePause.h"
#include "game/battle/battlefieldControl.h"
#include "game/battle/dealer.h"
#include "game/battle/monsterIconUI.h"
#include "game/data/gameParam.h"
#include "game/data/levelProgress.h"
#include "game/data/loadGameData.h"
#include "game/data/loadJson.h"
#include "game/data/player.h"
#include "game/data/saveGameData.h"
#include "game/data/textHelper.h"
#include "game/data/unlockProgress.h"
#include "game/views/UIVoice.h"
#include "game/views/cardPrefab.h"
#include "game/meta/storedRunKeeper.h"
#include "game/views/menuPanel.h"
#include "game/views/musicControl.h"
#include "game/views/settingPanel.h"
#include "game/views/uiStyle.h"
#include "game/views/viewBuild.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;

// The name of the viewer's pause reason. Adding and removing must use the same one, or the battle
// would stay held.
constexpr const char* kPileViewer = "pileViewer";

// The label child is named "Text", and buildTopBar looks it up by that name to turn it into the
// speed display.
GameObject* button(GameObject* parent, const char* name, const char* text, float w, float h, float x, float y,
                   uint32_t colour, std::function<void()> onClick) {
    auto* img = viewBuild::image(parent, name, w, h, x, y, "", Color::rgb(colour));
    img->raycastTarget = true;
    auto* label = viewBuild::label(img->gameObject(), "Text", w, h, 0, 0, 32);
    label->setText(text);
    auto* b = img->gameObject()->addComponent<engine::Button>();
    b->setTargetGraphic(img);
    b->onClick.addListener(std::move(onClick));
    img->gameObject()->addComponent<UIVoice>()->voiceName = "UI-选中";
    return img->gameObject();
}

// A call on the scene's panel controller, for the buttons.
std::function<void()> onPanels(void (panelUIControl::*fn)()) {
    // The controller is looked up at the moment of the click, not captured, so a button that
    // outlives it does nothing.
    return [fn] {
        if (auto* p = panelUIControl::instance.get()) (p->*fn)();
    };
}

// Falls back to the canvas when the layer does not exist, so a coin still has a parent to be drawn
// under.
GameObject* layerNamed(const char* name) {
    if (GameObject* obj = GameObject::find(name)) return obj;
    return GameObject::find("Canvas");
}

}  // namespace

void panelUIControl::awake() {
    instance = ref<panelUIControl>();
    // A quick pop outwards, slowing at the end.
    aCurve = engine::AnimationCurve({{0.f, 0.f}, {0.6f, 0.9f}, {1.f, 1.f}});
}

void panelUIControl::onDestroy() {
    // Cleared only when it still points here: a newer controller may have registered itself before
    // this one goes.
    if (instance.get() == this) instance.reset();
    // Leaving the scene with the viewer open would otherwise keep its pause reason held.
    battlePause::remove(kPileViewer);
}

void panelUIControl::start() {
    // Takes up the speed chosen in an earlier battle, forced into the range of the button: a
    // stored 0 becomes 1, a 7 becomes 4.
    gameParam::timeScale = std::clamp(gameParam::timeScaleBefore, 1, 4);
    showSpeed();
    // The label's parent is the speed button itself, which stays hidden until the combat tutorial
    // is finished.
    if (auto* label = battleSpeed.get())
        if (auto* b = label->gameObject()->parent()) b->setActive(unlockProgress::finishCombatTutorial);
}

void panelUIControl::update() {
    if (player::playerCharacter)
        viewBuild::setText(heroDrawCard, "+" + std::to_string(player::playerCharacter->boss.drawCard.Current()));
    // Shows the coins that have landed, not the battlefield's tempGold, so the number climbs with
    // the animation and lags behind the real amount.
    viewBuild::setText(tempGold, std::to_string(shownGold_));
}

void panelUIControl::showSpeed() { viewBuild::setText(battleSpeed, std::to_string(gameParam::timeScale) + "倍速"); }

// --- Pile viewer ----------------------------------------------------------------------------

void panelUIControl::openHeroDeckPanel(const std::string& type) {
    // The viewer does not open before the battle or while it is starting. Without a battlefield
    // controller this check is passed over.
    auto* field = battlefieldControl::instance.get();
    if (field && (field->stage == "战前" || field->stage == "战斗开始")) return;
    GameObject* list = content.get();
    if (!list) return;
    for (const auto& ch : list->children()) {
        // Hidden as well as destroyed, so the old cards are out of sight before the new ones are
        // added.
        ch->setActive(false);
        GameObject::destroy(ch.get());
    }
    // An unknown type leaves this null, and the viewer then opens empty with a blank title.
    const std::vector<std::shared_ptr<battleCardClass>>* pile = nullptr;
    if (type == "抽牌堆") pile = &dealer::heroDrawDeck;
    else if (type == "弃牌堆") pile = &dealer::heroDropDeck;
    else if (type == "消耗牌堆") pile = &dealer::heroConsumeDeck;
    // The cards are laid out once, in pile order, when the viewer opens; later changes to the pile
    // do not reach it until it is opened again.
    if (pile)
        for (const auto& card : *pile)
            if (card) cardPrefab::create(list, "card")->show(card, cardSelectType::none);
    viewBuild::setText(title, pile ? type : "");
    // Opening another pile while the viewer is up swaps the cards without adding the pause reason
    // a second time.
    if (!pileOpen) battlePause::add(kPileViewer);
    pileOpen = true;
    if (auto* panel = cardListPanel.get()) {
        panel->setActive(true);
        panel->setAsLastSibling();
    }
}

void panelUIControl::closeHeroDeckPanel() {
    // Resumes only what the viewer held: another reason may still hold the battle.
    if (pileOpen) battlePause::remove(kPileViewer);
    // Cleared even if the viewer was already closed, so a repeated close is harmless and the next
    // opening adds its pause reason again.
    pileOpen = false;
    viewBuild::setActive(cardListPanel, false);
}

// --- Results --------------------------------------------------------------------------------

int32_t panelUIControl::battlePayout() {
    // Only adds up the payout and credits nothing. With 30 base gold, 5 for the difficulty, 20 for
    // the level and 12 collected in battle, the result is 67; during the tutorial it is 0.
    if (!unlockProgress::finishCombatTutorial) return 0;
    int32_t gold = gameParam::goldAfterBattle;
    if (levelProgress::difficulty) gold += levelProgress::difficulty->gold;
    const auto& levels = loadJson::levelAll.allLevel;
    // A row outside the level table adds nothing, which also keeps the index below valid.
    if (levelProgress::row >= 0 && levelProgress::row < static_cast<int32_t>(levels.size()))
        gold += levels[static_cast<size_t>(levelProgress::row)].gold;
    if (auto* field = battlefieldControl::instance.get()) gold += field->tempGold;
    return gold;
}

void panelUIControl::openSuccessPanel() {
    // Stops scaled time under the panel. Coins still in flight ignore the time scale and go on
    // landing.
    engine::Time::setTimeScale(0.f);
    if (auto* panel = successPanel.get()) {
        panel->setActive(true);
        panel->setAsLastSibling();
    }
    // battlePayout gives 0 during the tutorial, so the gold the player holds is shown there.
    int32_t gold = unlockProgress::finishCombatTutorial ? battlePayout() : player::gold;
    viewBuild::setText(goldAward, std::to_string(gold));
}

void panelUIControl::openFailurePanel() {
    engine::Time::setTimeScale(0.f);
    // During the tutorial a loss can only be retried.
    viewBuild::setActive(failureGiveUp, unlockProgress::finishCombatTutorial);
    if (auto* panel = failurePanel.get()) {
        panel->setActive(true);
        panel->setAsLastSibling();
    }
}

void panelUIControl::closeSuccessPanel() {
    // The time scale must be back at 1 before the next scene loads, or that scene would start
    // frozen.
    engine::Time::setTimeScale(1.f);
    viewBuild::setActive(successPanel, false);
    if (unlockProgress::finishCombatTutorial) {
        // After 9 bosses the run goes on to the level scene; from the 10th on it ends at the
        // game-over scene.
        engine::SceneManager::load(levelProgress::killBossNum < 10 ? "levelScene" : "gameOver");
        return;
    }
    // Set only after the test above, which needs the old value to tell a tutorial win from a
    // normal one, and before the saves below.
    unlockProgress::finishCombatTutorial = true;
    if (storedRunKeeper::holding()) {
        // The tutorial borrowed the run state from a stored run: it comes back, and continue resumes it.
        actionStaticFunction::clearBattleData(true);
        // The battle data is cleared before this call so that the clearing cannot touch the
        // restored run, and saving comes after it so that the restored run is what gets written.
        storedRunKeeper::restore();
        saveGameData::saveData();
        saveGameData::saveAchievement();
        engine::SceneManager::load("mainMenu");
        return;
    }
    // With no stored run, a fresh one starts with the first hero of the table; an empty table
    // skips the hero. Hero, parameters and level progress are all reset before the save, so the
    // saved data describes the new run.
    if (!loadJson::heroAll.allHero.empty()) player::initialize(heroInformation(loadJson::heroAll.allHero.front()), 0);
    gameParam::initialize();
    levelProgress::initialize(0);
    saveGameData::saveData();
    saveGameData::saveAchievement();
    engine::SceneManager::load("levelScene");
}

void panelUIControl::restartBattle() {
    engine::Time::setTimeScale(1.f);
    viewBuild::setActive(failurePanel, false);
    // Clears the lost battle first; the state loaded below must not be wiped by it.
    actionStaticFunction::clearBattleData(false);
    // While a stored run is held the run files are that run's, not the tutorial's.
    if (storedRunKeeper::holding() && !unlockProgress::finishCombatTutorial && game::menuPanel::setUpTutorialBattle)
        game::menuPanel::setUpTutorialBattle();
    else
        loadGameData::loadData();
    // The scene is loaded last, once the run state it starts from has been put back.
    engine::SceneManager::load("battlefield");
    if (auto* music = musicControl::instance.get()) music->playMusic();
}

void panelUIControl::giveUp() {
    engine::Time::setTimeScale(1.f);
    viewBuild::setActive(failurePanel, false);
    // Both panels are closed, so it does not matter which of them was open.
    viewBuild::setActive(menuPanel, false);
    // Giving up clears the battle but restores nothing: the run goes straight to the game-over
    // scene.
    actionStaticFunction::clearBattleData(false);
    engine::SceneManager::load("gameOver");
}

void panelUIControl::openMenuPanel() {
    // Inside this class `menuPanel` is the member holding the panel's object, so the component
    // type needs its namespace. An empty reference makes the call do nothing.
    if (auto* m = menuPanel ? menuPanel->getComponent<game::menuPanel>() : nullptr) m->open();
}

void panelUIControl::closeMenuPanel() {
    if (auto* m = menuPanel ? menuPanel->getComponent<game::menuPanel>() : nullptr) m->close();
}

void panelUIControl::changeBattleSpeed() {
    // Steps 1, 2, 3, 4 and back to 1. This is the battle's own speed value, separate from the
    // engine time scale that the result panels stop.
    gameParam::timeScale = gameParam::timeScale >= 4 ? 1 : gameParam::timeScale + 1;
    // Remembered so that start can take up the same speed in the next battle.
    gameParam::timeScaleBefore = gameParam::timeScale;
    showSpeed();
}

// --- Coins ----------------------------------------------------------------------------------

int32_t panelUIControl::goldMonsterCoins() {
    // The first row with this name decides: "12" gives 12, while "-3" or a text that is no integer
    // gives 0. The default of 50 applies only when the row is missing.
    for (const auto& r : loadJson::paramAll.allParam)
        if (r.name == "金怪奖励") {
            if (!textHelper::isInt(r.value.str())) return 0;
            int32_t n = textHelper::toInt(r.value.str());
            return n > 0 ? n : 0;
        }
    return 50;
}

void panelUIControl::enemyMonsterGoldAward(monsterIconUI& minion) {
    musicControl::voice("战斗-额外金钱");
    int32_t n = goldMonsterCoins();
    // The gold is the battle's when the award fires; the coins only show it arriving.
    if (auto* field = battlefieldControl::instance.get()) field->tempGold += n;
    auto* panels = instance.get();
    if (!panels || n <= 0) return;
    // At most 100 coins: a larger award shares its value among them.
    int32_t coins = std::min(n, 100);
    engine::Vec3 start = minion.transform().worldPosition();
    // The remainder goes to the first coins, one each, so nothing is lost: 250 gold makes 100
    // coins, 50 worth 3 and 50 worth 2. An award of 7 is 7 coins worth 1.
    for (int32_t i = 0; i < coins; ++i) panels->createSingleCoin(start, n / coins + (i < n % coins ? 1 : 0));
}

void panelUIControl::createSingleCoin(engine::Vec3 startPosition, int32_t num) {
    // The coins fly to the box round the gold number; without a counter they head for the world
    // origin.
    engine::GameObject* counter = tempGold ? tempGold->gameObject()->parent() : nullptr;
    engine::Vec3 d = counter ? counter->transform().worldPosition() : engine::Vec3{};
    GameObject* coin = viewBuild::image(layerNamed("allCharacterIcon"), "coin", 40, 40, 0, 0, "ui/金币",
                                        Color::rgb(0xFFD75E))
                           ->gameObject();
    // Created at the layer's centre and then moved in world space, because the minion and the
    // layer need not share a parent.
    coin->transform().setWorldPosition(startPosition);
    auto* chime = coin->addComponent<engine::AudioSource>();
    // Loaded onto the coin now but played in coinLanded.
    chime->setClip("voice/其他-金币");

    float rx = 0, ry = 0;
    engine::Random::cosmetic().insideUnitCircle(rx, ry);
    engine::Vec3 r{rx * 300.f, ry * 300.f, 0};
    float len = std::sqrt(r.x * r.x + r.y * r.y);
    // A random offset of almost no length has no direction; the zero vector avoids the division
    // and leaves the first hop at the start point.
    engine::Vec3 u = len > 0.00001f ? r * (1.f / len) : engine::Vec3{};
    // The burst goes 100 further than the random offset. An offset of (180, 240) has length 300
    // and direction (0.6, 0.8), so the coin first flies to (240, 320) from the minion, 400 away.
    engine::Vec3 p1 = startPosition + u * (len + 100.f);
    float mx = 0, my = 0;
    engine::Random::cosmetic().insideUnitCircle(mx, my);
    // The way point is halfway to the counter, shifted by up to 50, so that the coins of one award
    // do not share a single path.
    engine::Vec3 m = (startPosition + d) * 0.5f + engine::Vec3{mx * 50.f, my * 50.f, 0};
    auto dist = [](engine::Vec3 a, engine::Vec3 b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y)); };
    // Durations follow the distance, at 1000 units a second for the burst and 2000 for the flight
    // home: a burst of 400 takes 0.4 s. The second leg is measured along straight lines through
    // the way point.
    float hop = dist(p1, startPosition) / 1000.f;
    float leg = (dist(m, p1) + dist(d, m)) / 2000.f;

    // Matched by the decrement in coinLanded, so it must go up once for every sequence started
    // here.
    ++coinsInFlight_;
    // Weak references, because the controller or the coin may be gone before the callback runs.
    engine::Ref<panelUIControl> self = ref<panelUIControl>();
    engine::Ref<GameObject> coinRef = coin->ref();
    // Burst first, then the flight through the way point to the counter, then the landing. The
    // sequence ignores the time scale so that coins keep flying while a result panel has stopped
    // time.
    engine::Tweens::sequence()
        .append(engine::Tweens::move(coin, p1, hop).setEase(aCurve))
        .append(engine::Tweens::path(coin, {m, d}, leg, 10).setEase(engine::Ease::inSine))
        .appendCallback([self, coinRef, num] {
            if (auto* p = self.get()) p->coinLanded(coinRef.get(), num);
        })
        .setIgnoreTimeScale(true)
        .setTarget(coin);
}

void panelUIControl::coinLanded(GameObject* coin, int32_t num) {
    --coinsInFlight_;
    // Counted even when the coin object no longer exists, so the display still reaches the full
    // award.
    shownGold_ += num;
    if (coin) {
        // Shrunk to nothing instead of destroyed at once, because the chime plays from the coin
        // itself; the object is removed 1.2 s later.
        coin->transform().setLocalScale(0.f);
        if (auto* chime = coin->getComponent<engine::AudioSource>()) {
            auto* music = musicControl::instance.get();
            // The volume is read at landing, so a change made during the flight applies; without a
            // music controller it is full.
            chime->setVolume(music ? music->voiceVolume : 1.f);
            chime->play();
        }
        engine::Ref<GameObject> c = coin->ref();
        engine::Tweens::delayedCall(1.2f, [c] {
            if (auto* obj = c.get()) GameObject::destroy(obj);
        }, true);
    }
    if (GameObject* counter = tempGold ? tempGold->gameObject()->parent() : nullptr)
        if (GameObject* icon = counter->child(0)) {
            // Coins often land while the icon still pulses. Stopping that pulse and resetting the
            // scale makes each one start from 1, so the icon cannot stay enlarged.
            engine::Tweens::kill(icon);
            icon->transform().setLocalScale(1.f);
            engine::Tweens::scale(icon, 1.5f, 0.1f).setLoops(2, engine::LoopType::yoyo).setIgnoreTimeScale(true);
        }
}

// --- Building -------------------------------------------------------------------------------

void panelUIControl::buildTopBar(GameObject* canvas) {
    auto* top = viewBuild::image(canvas, "topBG", engine::Canvas::kWidth, 80, 0, 500, "", Color::rgb(0x1A1F29, 0.9f));
    GameObject* bar = top->gameObject();
    auto* goldBox = viewBuild::node(bar, "goldCounter", 200, 70, -800, 0);
    // Must remain the first child of the box: coinLanded pulses child 0.
    viewBuild::image(goldBox, "coinIcon", 50, 50, -60, 0, "ui/金币", Color::rgb(0xFFD75E));
    tempGold = viewBuild::label(goldBox, "tempGold", 120, 60, 30, 0, 36, Color::rgb(0xFFD75E))->ref<engine::Text>();
    auto* drawBox = viewBuild::node(bar, "drawCount", 200, 70, -560, 0);
    viewBuild::label(drawBox, "drawTitle", 100, 60, -40, 0, 28)->setText("抽牌");
    heroDrawCard = viewBuild::label(drawBox, "heroDrawCard", 80, 60, 50, 0, 32)->ref<engine::Text>();
    button(bar, "consumeCard", "消耗牌堆", 180, 60, 300, 0, 0x5A4A7A, [] {
        if (auto* p = instance.get()) p->openHeroDeckPanel("消耗牌堆");
    });
    // Built with an empty label, which showSpeed fills in from start.
    GameObject* speed = button(bar, "battleSpeedButton", "", 180, 60, 520, 0, 0x3C6E47, onPanels(&panelUIControl::changeBattleSpeed));
    // Renamed first, since the next line finds the label by its new name.
    speed->findChild("Text")->setName("battleSpeed");
    battleSpeed = speed->findChild("battleSpeed")->getComponent<engine::Text>()->ref<engine::Text>();
    button(bar, "menuButton", "菜单", 140, 60, 820, 0, 0x4A5568, onPanels(&panelUIControl::openMenuPanel));
}

void panelUIControl::buildPileViewer(GameObject* canvas) {
    auto* panel = viewBuild::image(canvas, "cardListPanel", engine::Canvas::kWidth, engine::Canvas::kHeight, 0, 0, "",
                                   Color::rgb(0x000000, 0.8f));
    // Covers the whole canvas and takes the clicks, so the board and hand below cannot be used
    // while the viewer is open.
    panel->raycastTarget = true;
    uiStyle::dressCover(panel, Color::rgb(0x000000, 0.8f));
    GameObject* p = panel->gameObject();
    // The pile's cards stand on a dialog of their own, so the hand and the board under the dimming
    // do not read as part of the list.
    auto* box = viewBuild::image(p, "box", 1720, 1040, 0, -5, "");
    uiStyle::dressDialog(box);
    // Set after dressing, so the box is opaque whatever alpha the style gives it.
    box->color.a = 1.f;
    auto* heading = viewBuild::label(p, "title", 600, 80, 0, 450, 48, Color::rgb(0xF2D9A0));
    heading->setBold(true);
    title = heading->ref<engine::Text>();
    engine::ScrollView* scroll = engine::ScrollView::create("cardList", p, {1600, 800});
    scroll->gameObject()->transform().setLocalPosition(0, -20);
    // openHeroDeckPanel destroys every child of this object, so nothing but the cards may be put
    // in it.
    GameObject* list = scroll->content();
    auto* grid = list->addComponent<engine::GridLayoutGroup>();
    grid->cellSize = {cardPrefab::width, cardPrefab::height};
    grid->spacing = {20, 20};
    // A row takes six card widths plus five gaps of 20, which has to fit the 1600 of the scroll
    // view.
    grid->columnCount = 6;
    content = list->ref();
    GameObject* close = button(p, "closeButton", "关闭", 200, 70, 0, -470, 0x4A5568, onPanels(&panelUIControl::closeHeroDeckPanel));
    uiStyle::dressButton(close->getComponent<engine::Image>(), uiStyle::quiet);
    // Hidden until a pile is opened; the reference kept below is what brings it back.
    p->setActive(false);
    cardListPanel = p->ref();
}

void panelUIControl::buildMenu(GameObject* canvas) {
    auto* menu = game::menuPanel::create(canvas, true);
    // The object is kept, not the component, so opening and closing look the component up each
    // time.
    menuPanel = menu->gameObject()->ref();
    giveUpBtn = menu->giveUpBtn;
}

// Returns the inner box for the caller to fill, not the full-screen panel. Callers store its
// parent, which is the object to show and hide.
GameObject* panelUIControl::buildResultPanel(GameObject* canvas, const char* name, const char* titleText, uint32_t tint) {
    auto* panel = viewBuild::image(canvas, name, engine::Canvas::kWidth, engine::Canvas::kHeight, 0, 0, "",
                                   Color::rgb(0x000000, 0.7f));
    // The dimmed cover catches clicks meant for the battle underneath.
    panel->raycastTarget = true;
    auto* box = viewBuild::image(panel->gameObject(), "box", 900, 520, 0, 40, "ui/结算面板", Color::rgb(tint));
    auto* heading = viewBuild::label(box->gameObject(), "title", 800, 120, 0, 150, 80, Color::rgb(0xF2D9A0));
    heading->setText(titleText);
    heading->setBold(true);
    panel->gameObject()->setActive(false);
    return box->gameObject();
}

void panelUIControl::buildPanels(GameObject* canvas) {
    engine::World::BuildScope scope;
    // createSingleCoin finds this layer by name. It is made first, so the bar and the panels built
    // after it are drawn over the coins.
    viewBuild::node(canvas, "allCharacterIcon", engine::Canvas::kWidth, engine::Canvas::kHeight);
    buildTopBar(canvas);
    buildPileViewer(canvas);

    GameObject* win = buildResultPanel(canvas, "successPanel", "战斗胜利", 0x3A5A3A);
    viewBuild::label(win, "goldTitle", 300, 60, -120, 0, 40)->setText("获得金币");
    goldAward = viewBuild::label(win, "goldAward", 200, 60, 120, 0, 44, Color::rgb(0xFFD75E))->ref<engine::Text>();
    button(win, "continueButton", "继续", 260, 80, 0, -170, 0x3C6E47, onPanels(&panelUIControl::closeSuccessPanel));
    successPanel = win->parent()->ref();

    GameObject* loss = buildResultPanel(canvas, "failurePanel", "战斗失败", 0x5A3A3A);
    button(loss, "retryButton", "重新挑战", 260, 80, -160, -170, 0x3C6E47, onPanels(&panelUIControl::restartBattle));
    // Kept by reference because openFailurePanel shows or hides it depending on the tutorial.
    failureGiveUp = button(loss, "giveUpButton", "放弃", 260, 80, 160, -170, 0x7A3C3C, onPanels(&panelUIControl::giveUp))->ref();
    failurePanel = loss->parent()->ref();

    // Built last, which places the menu in front of the other panels until one of them is moved to
    // the end on opening.
    buildMenu(canvas);
}

}  // namespace game
