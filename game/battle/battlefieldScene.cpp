#include "game/battle/battlefieldScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Text.h"
#include "game/battle/battleParticleControl.h"
#include "game/battle/battlefieldControl.h"
#include "game/battle/bossIconUI.h"
#include "game/battle/combatTutorial.h"
#include "game/battle/damageTextUI.h"
#include "game/battle/dealer.h"
#include "game/battle/enemyBossControl.h"
#include "game/battle/handField.h"
#include "game/battle/monsterControl.h"
#include "game/battle/combatTutorial.h"
#include "game/battle/monsterExtraFunc.h"
#include "game/battle/monsterField.h"
#include "game/battle/monsterIconPrefab.h"
#include "game/battle/monsterIconUI.h"
#include "game/battle/panelUIControl.h"
#include "game/battle/tutorialLayer.h"
#include "game/data/gameParam.h"
#include "game/data/levelProgress.h"
#include "game/data/player.h"
#include "game/views/musicControl.h"
#include "game/views/tipsUI.h"

namespace game {

namespace {

using engine::GameObject;

GameObject* node(const char* name, GameObject* parent, float w, float h, float x, float y) {
    auto* obj = GameObject::create(name, parent);
    obj->transform().setSize(w, h);
    obj->transform().setLocalPosition(x, y);
    return obj;
}

engine::Image* picture(GameObject* obj, const std::string& sprite, engine::Color color = engine::Color::white(),
                       bool takesPointer = false) {
    auto* img = obj->addComponent<engine::Image>();
    if (!sprite.empty()) img->setSprite(sprite);
    img->color = color;
    img->raycastTarget = takesPointer;
    return img;
}

engine::Text* label(GameObject* obj, const std::string& text, int size, engine::Color color = engine::Color::white()) {
    auto* t = obj->addComponent<engine::Text>();
    t->setText(text);
    t->setFontSize(size);
    t->color = color;
    t->raycastTarget = false;
    return t;
}

void buildRows(GameObject* shake, monsterControl* rows) {
    // The rows are placed by their characters' feet (see monsterIconPrefab::feet).
    const float feet = monsterIconPrefab::feet;
    auto* eRow = node("eMonsterField", shake, 1100, 220, 0, 200 - feet);
    auto* enemyRow = eRow->addComponent<monsterField>();
    enemyRow->playerTeam = false;
    auto* pRow = node("pMonsterField", shake, 1100, 220, 0, -60 - feet);
    auto* playerRow = pRow->addComponent<monsterField>();
    playerRow->playerTeam = true;
    rows->pMonsterField = playerRow->ref<monsterField>();
    rows->eMonsterField = enemyRow->ref<monsterField>();

    auto* vacancy = node("monsterVacancy", pRow, 1100, 220, 0, feet);
    for (int i = 0; i < 4; ++i) {
        auto* marker = node(("vacancy" + std::to_string(i)).c_str(), vacancy, 160, 200, 0, 0);
        picture(marker, "", engine::Color::rgb(0xFFFFFF, 0.15f));
        picture(node("arrow", marker, 60, 60, 0, 140), "ui/下箭头", engine::Color::rgb(0xFFE08A));
        rows->monsterVacancyList.push_back(marker->ref());
    }
    auto* preview = node("monsterPreview", shake, 160, 200, 0, -60 - feet);
    auto* previewPicture = node("picture", preview, 160, 200, 0, feet);
    picture(previewPicture, "", engine::Color::rgb(0xFFFFFF, 0.6f));
    previewPicture->transform().setLocalScale(0.f);
    auto* replace = node("replace", preview, 120, 120, 0, feet);
    picture(replace, "ui/替换", engine::Color::rgb(0xFF5050, 0.8f));
    replace->transform().setLocalScale(0.f);
    rows->monsterPreview = preview->ref();
}

// A pile's count on the pile's inner lower corner, rimmed so it reads over the picture, and
// whole on the screen.
engine::Text* pileCount(GameObject* pile, float x) {
    const char* name = x > 0 ? "drawCardNum" : "dropCardNum";
    engine::Text* count = label(node(name, pile, 80, 50, x, -30), "0", 36);
    count->setBold(true);
    count->setOutline(3.f);
    return count;
}

void buildHands(GameObject* canvas, dealer* cards) {
    // The pile bar first: the hand's cards are drawn over it.
    auto* bottom = node("bottomBG", canvas, engine::Canvas::kWidth, 120, 0, -480);
    picture(bottom, "ui/底栏", engine::Color::rgb(0x2A2F3A, 0.9f));
    auto* draw = node("drawCard", bottom, 120, 120, -860, 0);
    picture(draw, "ui/抽牌堆", engine::Color::rgb(0x5A7FBF), true);
    draw->addComponent<engine::Button>()->onClick.addListener([] {
        if (auto* p = panelUIControl::instance.get()) p->openHeroDeckPanel("抽牌堆");
    });
    cards->drawCardNum = pileCount(draw, 40)->ref<engine::Text>();
    auto* drop = node("dropCard", bottom, 120, 120, 860, 0);
    picture(drop, "ui/弃牌堆", engine::Color::rgb(0xBF5A5A), true);
    drop->addComponent<engine::Button>()->onClick.addListener([] {
        if (auto* p = panelUIControl::instance.get()) p->openHeroDeckPanel("弃牌堆");
    });
    cards->dropCardNum = pileCount(drop, -40)->ref<engine::Text>();

    auto* heroHand = node("heroHandField", canvas, 1100, 350, -60, -360);
    auto* hero = heroHand->addComponent<handField>();
    hero->playerTeam = true;
    hero->yposition = 0.2f;
    // The boss's hand lies face down between the top bar and the enemy row.
    auto* bossHand = node("bossHandField", canvas, 700, 350, -200, 405);
    bossHand->transform().setLocalScale(0.35f);
    auto* boss = bossHand->addComponent<handField>();
    boss->playerTeam = false;
    boss->yposition = 0.f;
    cards->heroHandField = hero->ref<handField>();
    cards->bossHandField = boss->ref<handField>();
    cards->cardShowPosition = node("cardShowPosition", canvas, 250, 350, 0, 120)->ref();
    // The targeting arrow: its head at the pointer, its body reaching back to the card.
    auto* arrow = node("magicArrow", canvas, 70, 70, 0, 0);
    picture(arrow, "ui/箭头", engine::Color::rgb(0xFFD75E));
    auto* body = node("body", arrow, 18, 100, 0, 0);
    body->transform().setPivot({0.5f, 1.f});
    picture(body, "", engine::Color::rgb(0xFFD75E, 0.8f));
    arrow->setActive(false);
    cards->magicArrow = arrow->ref();
}

void buildTurnButton(GameObject* canvas, battlefieldControl* field) {
    auto* button = node("turnEndButton", canvas, 240, 100, 820, -260);
    picture(button, "ui/结束回合", engine::Color::rgb(0xC9A25A), true);
    button->addComponent<engine::Button>()->onClick.addListener([] {
        if (auto* f = battlefieldControl::instance.get()) f->turnEndButton();
    });
    label(node("label", button, 220, 80, 0, 0), "结束回合", 40, engine::Color::rgb(0x2B1B0A))->setBold(true);
    auto* available = node("turnEndAvailable", button, 270, 130, 0, 0);
    picture(available, "ui/结束回合高亮", engine::Color::rgb(0xFFF08A, 0.5f));
    available->setSiblingIndex(0);
    available->setActive(false);
    auto* forbidden = node("turnEndForbidden", button, 240, 100, 0, 0);
    // Over the button and taking the pointer: while shown the button cannot be tapped.
    picture(forbidden, "", engine::Color::rgb(0x202020, 0.6f), true);
    field->turnEndAvailable = available->ref();
    field->turnEndForbidden = forbidden->ref();
}

// The boss's shown card explains itself while the pointer is on it (on touch: while held).
class bossCardPointer : public engine::Component, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
public:
    void onPointerEnter(engine::PointerEventData&) override {
        if (auto* boss = enemyBossControl::instance.get()) boss->showCardDes();
    }
    void onPointerExit(engine::PointerEventData&) override {
        if (auto* boss = enemyBossControl::instance.get()) boss->hideCardDes();
    }
};

void buildBossCard(GameObject* canvas, enemyBossControl* boss) {
    auto* awake = node("awakeText", canvas, 120, 80, 880, 420);
    boss->awakeText = label(awake, "0", 56, engine::Color::rgb(0xFFFFFF))->ref<engine::Text>();
    // What the number counts: summons left before the boss awakens. Goes with the number.
    auto* title = label(node("awakeTitle", canvas, 90, 30, 770, 420), "距觉醒", 20, engine::Color::rgb(0xD8D8D8));
    title->setAlignment(engine::TextAlign::middleRight);
    // Left of the boss's passive row and whole under the top bar (its edge at 460).
    auto* card = node("bossCard", canvas, 110, 154, 585, 372);
    auto* image = picture(card, "", engine::Color::white(), true);
    image->color.a = 0.f;
    boss->bossCard = image->ref<engine::Image>();
    card->addComponent<bossCardPointer>();
    auto* value = label(node("cardValue", card, 110, 56, 0, -52), "", 40, engine::Color::rgb(0xFFE08A));
    value->color.a = 0.f;
    boss->cardValue = value->ref<engine::Text>();
    // Left of the card, its top level with the card's, so the bar never covers it.
    auto* panel = node("cardDesPanel", card, 420, 200, -280, -23);
    picture(panel, "", engine::Color::rgb(0x101010, 0.85f));
    auto* des = label(node("cardDes", panel, 400, 180, 0, 0), "", 28);
    des->setWrap(true);
    boss->cardDes = des->ref<engine::Text>();
    panel->setActive(false);
}

}  // namespace

void buildBattlefield() {
    engine::World::BuildScope scope;
    gameParam::timeScale = gameParam::timeScaleBefore;
    GameObject* canvas = engine::Canvas::createRoot("Canvas");
    auto* background = node("background", canvas, engine::Canvas::kWidth, engine::Canvas::kHeight, 0, 0);
    // A landscape behind the board, cropped to the screen and dark enough for cards and numbers.
    picture(background, "ui/战斗背景", engine::Color::rgb(0x4A4E5E))->cropToFill = true;

    auto* controllers = GameObject::create("battlefield");
    auto* field = controllers->addComponent<battlefieldControl>();
    auto* rows = controllers->addComponent<monsterControl>();
    auto* cards = controllers->addComponent<dealer>();
    controllers->addComponent<damageTextUI>();
    auto* panels = controllers->addComponent<panelUIControl>();
    controllers->addComponent<battleParticleControl>();
    musicControl::create();

    auto* shake = node("shakeCamera", canvas, engine::Canvas::kWidth, engine::Canvas::kHeight, 0, 0);
    buildRows(shake, rows);
    // The hero's panel enters at local x -880 of this seat, which keeps it, its frame and its
    // energy inside the 1920-wide canvas.
    auto* heroSeat = node("heroSeat", shake, 0, 0, 100, 0);
    bossIconUI* heroPanel = monsterIconPrefab::createLeader(heroSeat, player::playerCharacter);
    heroPanel->gameObject()->setName("heroHead");
    heroPanel->transform().setLocalPosition(-1200, -60 - monsterIconPrefab::feet);
    bossIconUI* bossPanel = monsterIconPrefab::createLeader(shake, levelProgress::bossCharacter);
    bossPanel->gameObject()->setName("bossHead");
    bossPanel->transform().setLocalPosition(760, 200 - monsterIconPrefab::feet);
    field->heroHead = heroPanel->ref<bossIconUI>();
    field->bossHead = bossPanel->ref<bossIconUI>();
    node("attackMonsterPanel", shake, engine::Canvas::kWidth, engine::Canvas::kHeight, 0, 0);

    buildHands(canvas, cards);
    buildTurnButton(canvas, field);
    // The boss controller reads its boss's rows at creation: after the panels exist.
    auto* boss = controllers->addComponent<enemyBossControl>();
    buildBossCard(canvas, boss);
    // Dims the field under a character's open tips; it never takes the pointer.
    auto* tipsMask = node(monsterExtraFunc::maskName, canvas, engine::Canvas::kWidth, engine::Canvas::kHeight, 0, 0);
    picture(tipsMask, "", engine::Color::rgb(0x000000, 0.55f));
    auto* maskGroup = tipsMask->addComponent<engine::CanvasGroup>();
    maskGroup->alpha = 0.f;
    maskGroup->blocksRaycasts = false;
    panels->buildPanels(canvas);
    tutorialLayer::build(canvas, controllers->addComponent<combatTutorial>());
    tipsUI::create(canvas);  // last: drawn over everything
    battlefieldControl::installSeams();
}

void registerBattlefieldScene() {
    engine::SceneManager::registerScene("battlefield", [] {
        if (!levelProgress::bossCharacter || levelProgress::bossCharacter->name.str().empty()) {
            engine::Log::warn("battlefield: the run has no boss to fight; back to the main menu");
            engine::Canvas::createRoot("Canvas");
            engine::SceneManager::load("mainMenu");
            return;
        }
        buildBattlefield();
    });
}

}  // namespace game
