/*
 * Builds the panel of a cleared run's record and fills it from a passRecord. `create` makes the
 * whole tree once and leaves its two panels hidden; `show` then fills the texts, replaces the
 * contents of the three lists and has placeLists stack them by what they hold. Deck rows and the
 * hero head have no pointer to the view, so they reach it through the static `instance`, which
 * awake sets. Tapping a deck row goes from click to showCardInfo, which opens the full card over
 * the record.
 */
#include "game/meta/showPassRecord.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/ScrollView.h"
#include "game/data/loadJson.h"
#include "game/data/passRecordData.h"
#include "game/meta/screenBuild.h"
#include "game/views/cardPrefab.h"
#include "game/views/professionPassivePrefab.h"
#include "game/views/tipsUI.h"
#include "game/views/treasurePrefab.h"
#include "game/views/viewBuild.h"
#include "game/views/uiStyle.h"

namespace game {

namespace {

using engine::Color;
using viewBuild::label;

void clearChildren(const engine::Ref<engine::GameObject>& parent) {
    if (!parent) return;
    while (parent->childCount() > 0) {
        auto* c = parent->child(0);
        // Detaching is what makes childCount fall and the loop end, whenever destroy takes effect.
        // It also keeps old icons out of the count in iconRows.
        c->setParent(nullptr, false);
        engine::GameObject::destroy(c);
    }
}

// The band under the attributes that the builds, treasures and deck share, and its width: eight
// deck rows of 190 with 6 between, and room on the right for the deck's scroll bar.
constexpr float kListsTop = 195.f, kListsBottom = -460.f, kListWidth = 1600.f;
// iconRows and placeLists reckon with this size and spacing instead of measuring the icons, so
// they must agree with the rows built in create.
constexpr float kIconSize = 80.f, kIconSpacing = 10.f;
// A build's level caption hangs under its icon and is wider than it.
constexpr float kCaptionRoom = 40.f, kCaptionSpacing = 50.f;
// Added once after each list that holds something, on top of the room under its last row.
constexpr float kListGap = 10.f;

// The rows of icons a list wraps into (the row layout's own rule, for icons of one size).
int iconRows(const engine::GameObject* list, float spacing) {
    int n = list ? static_cast<int>(list->childCount()) : 0;
    if (n == 0) return 0;
    // The last icon needs no gap after it, so one spacing is added to the width first. Builds give
    // 1650 / 130, so 12 per row, and treasures 1610 / 90, so 17.
    int perRow = std::max(1, static_cast<int>((kListWidth + spacing) / (kIconSize + spacing)));
    // Rounds up: with 12 per row, 12 builds take one row and 13 take two.
    return (n + perRow - 1) / perRow;
}

// The caption covers x - 160 to x - 20 and the value x - 20 to x + 140, so they meet without
// overlapping. A cell is 300 wide, which leaves 50 between the columns at -150, 200 and 550.
engine::Ref<engine::Text> stat(engine::GameObject* panel, const char* name, const char* caption, float x, float y) {
    label(panel, (std::string(name) + "Caption").c_str(), 140, 40, x - 90, y, 24, Color::rgb(0xBBBBBB))->setText(caption);
    return label(panel, name, 160, 40, x + 60, y, 28)->ref<engine::Text>();
}

// Holding the hero head shows its description; letting go hides it.
class heroHeadHold : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    void onPointerDown(engine::PointerEventData&) override {
        if (auto* v = showPassRecord::instance.get()) v->showHeroDes();
    }
    void onPointerUp(engine::PointerEventData&) override {
        if (auto* v = showPassRecord::instance.get()) v->hideHeroDes();
    }
};

}  // namespace

void showPassRecord::awake() { instance = ref<showPassRecord>(); }

void showPassRecord::onDestroy() {
    // A newer view may have registered itself before this one is destroyed; its entry must not be
    // wiped.
    if (instance.get() == this) instance = {};
}

showPassRecord* showPassRecord::create(engine::GameObject* canvas) {
    auto* root = viewBuild::node(canvas, "showPassRecord", 0, 0);
    auto* v = root->addComponent<showPassRecord>();
    auto* panel = screenBuild::dialog(root, "passRecordPanel", 1700, 960, 0, 0);
    v->passRecordPanel = panel->ref();
    auto* headImage = viewBuild::image(panel, "head", 180, 180, -700, 340, "");
    // Without this the head would get no pointer events and heroHeadHold would never be called.
    headImage->raycastTarget = true;
    headImage->gameObject()->addComponent<heroHeadHold>();
    v->head = headImage->ref<engine::Image>();
    v->heroName = label(panel, "heroName", 300, 50, -460, 390, 36, Color::rgb(0xF2D9A0))->ref<engine::Text>();
    v->difficulty = label(panel, "difficulty", 300, 50, -460, 330, 28)->ref<engine::Text>();
    auto* p1Image = viewBuild::image(panel, "p1", 90, 90, -520, 260, "");
    // show() looks the label up by the path "name/Text", so both names must stay as they are.
    auto* p1Name = viewBuild::node(p1Image->gameObject(), "name", 200, 40, 150, 0);
    label(p1Name, "Text", 200, 40, 0, 0, 28);
    v->p1 = p1Image->ref<engine::Image>();
    v->hp = stat(panel, "hp", "生命", -150, 390);
    v->atk = stat(panel, "atk", "攻击", -150, 340);
    // The same words as the map's info panel and the attribute shop.
    v->shield = stat(panel, "shield", "初始护甲", -150, 290);
    v->turnHP = stat(panel, "turnHP", "回血", -150, 240);
    v->thorny = stat(panel, "thorny", "反伤", 200, 390);
    v->mp = stat(panel, "mp", "初始能量", 200, 340);
    v->turnMP = stat(panel, "turnMP", "回能", 200, 290);
    v->startCard = stat(panel, "startCard", "初始手牌", 200, 240);
    v->drawCard = stat(panel, "drawCard", "抽牌", 550, 390);
    v->magicATK = stat(panel, "magicATK", "法强", 550, 340);
    // Builds, treasures and the deck stack under the attributes from the left edge of the deck;
    // show() places them by what the run holds, so an empty list leaves no band.
    auto* builds = screenBuild::row(panel, "professionPassiveList", kListWidth, kIconSize, 0, kListsTop - kIconSize / 2,
                                    kCaptionSpacing);
    // Wrapped rows need this extra room because each build's caption hangs below its icon.
    builds->getComponent<screenBuild::rowLayout>()->rowSpacing = kCaptionRoom;
    v->professionPassiveList = builds->ref();
    v->treasureList =
        screenBuild::row(panel, "treasureList", kListWidth, kIconSize, 0, kListsTop - kIconSize / 2, kIconSpacing)->ref();
    // A long deck scrolls inside the panel instead of running off its bottom.
    auto* cards = engine::ScrollView::create("cardList", panel, {kListWidth, kListsTop - kListsBottom});
    cards->gameObject()->transform().setLocalPosition(0.f, (kListsTop + kListsBottom) / 2);
    // Eight cells of 190 and seven gaps of 6 take 1562 of the 1600, leaving 38 at the right. The
    // cell size equals the size cardSimplePrefab::create gives its row.
    auto* grid = cards->content()->addComponent<engine::GridLayoutGroup>();
    grid->cellSize = {190.f, 96.f};
    grid->spacing = {6.f, 6.f};
    grid->columnCount = 8;
    // This is the scrolled content, not the scroll view; placeLists climbs from it to the view and
    // the scroll view.
    v->cardList = cards->content()->ref();
    // The handler holds a Ref rather than the raw pointer, so a click after the view is gone does
    // nothing.
    screenBuild::button(panel, "closePassRecord", 200, 70, 720, 420, "关闭", [r = v->ref<showPassRecord>()] {
        if (r) r->close();
    }, Color::rgb(0x555555), 32);

    // Added to the root after the record panel so that it lies over it. Being canvas-sized with
    // alpha 0.7, it gets the cover dressing from screenBuild::panel.
    auto* info = screenBuild::panel(root, "cardInfoPanel", engine::Canvas::kWidth, engine::Canvas::kHeight, 0, 0,
                                    Color::rgb(0x000000, 0.7f));
    // An empty slot that showCardInfo finds by this name and fills with the tapped card.
    viewBuild::node(info, "card", 250, 366, 0, 0);
    // The whole cover closes it; say so, since it shows no button.
    label(info, "closeHint", 600, 40, 0, -300, 28, Color::rgb(0xBBBBBB))->setText("点击任意处关闭");
    auto* closeInfo = info->addComponent<engine::Button>();
    closeInfo->onClick.addListener([i = info->ref()] { viewBuild::setActive(i, false); });
    v->cardInfoPanel = info->ref();
    // Only the two panels are hidden. The root stays active, and show() and showCardInfo() switch
    // on the panel they need.
    info->setActive(false);
    panel->setActive(false);
    return v;
}

void showPassRecord::show(const passRecord& pr) {
    viewBuild::setActive(passRecordPanel, true);
    if (pr.hero) {
        if (head) head->setSprite(pr.hero->head.str());
        viewBuild::setText(heroName, pr.hero->name.str());
        // Kept for showHeroDes, which runs later, when the head is held.
        heroDes = pr.hero->des.str();
    }
    if (pr.profession1 && p1) {
        p1->setSprite(pr.profession1->image.str());
        if (auto* t = p1->gameObject()->findChild("name/Text"))
            if (auto* text = t->getComponent<engine::Text>()) text->setText(pr.profession1->name.str());
    }
    viewBuild::setText(difficulty, pr.difficulty ? pr.difficulty->name.str() : std::string());
    if (const auto& c = pr.playerCharacter) {
        viewBuild::setText(hp, std::to_string(c->hp.Current()) + "/" + std::to_string(c->hp.Basic()));
        // An attack of 6 made twice reads "6 x2".
        viewBuild::setText(atk, std::to_string(c->atk.Current()) + " x" + std::to_string(c->atkTimes.Current()));
        viewBuild::setText(mp, std::to_string(c->boss.mp.Current()));
        viewBuild::setText(turnMP, std::to_string(c->boss.turnMP.Current()));
        viewBuild::setText(startCard, std::to_string(c->boss.startCard.Current()));
        viewBuild::setText(drawCard, std::to_string(c->boss.drawCard.Current()));
        viewBuild::setText(magicATK, std::to_string(c->boss.magicATK.Current()));
        viewBuild::setText(shield, std::to_string(c->shield.Current()));
        viewBuild::setText(turnHP, std::to_string(c->turnHP.Current()));
        viewBuild::setText(thorny, std::to_string(c->thorny.Current()));
    }
    // The view is reused between records, so the icons and rows of the last one have to go before
    // new ones are added.
    clearChildren(professionPassiveList);
    clearChildren(treasureList);
    clearChildren(cardList);
    for (const auto& pp : pr.professionPassiveList)
        if (auto* icon = professionPassivePrefab::create(professionPassiveList.get())) icon->show(pp);
    for (const auto& t : pr.treasureList)
        if (auto* icon = treasurePrefab::create(treasureList.get())) icon->show(t);
    // A null entry in the deck is skipped and leaves no gap in the grid.
    for (const auto& card : pr.deck)
        if (card)
            if (auto* row = cardSimplePrefab::create(cardList.get())) row->show(card);
    // Has to come last, since it counts the icons just created.
    placeLists();
}

// Works down from kListsTop, with `top` as the upper edge of what is still free. Three builds take
// one row centred at 155 and move `top` from 195 to 65. Twenty treasures then take two rows, the
// first centred at 25, and move it to -125. The deck gets the remaining 335 down to -460.
void showPassRecord::placeLists() {
    float top = kListsTop;
    // Each row of icons takes its height and the room under it (its gap, or a build's caption).
    auto place = [&top](engine::GameObject* list, float spacing, float under) {
        int rows = iconRows(list, spacing);
        // An empty list is not moved and takes no room, so the next one slides up into its place.
        if (!list || rows == 0) return;
        // rowLayout puts its first row at the container's centre and the others below, so the
        // container is placed where the first row's centre belongs, however many rows follow.
        list->transform().setLocalPosition(0.f, top - kIconSize / 2);
        top -= rows * (kIconSize + under) + kListGap;
    };
    place(professionPassiveList.get(), kCaptionSpacing, kCaptionRoom);
    place(treasureList.get(), kIconSpacing, kIconSpacing);
    auto* content = cardList.get();
    // Relies on the scroll view's nesting: the content's parent is the view, and that one's parent
    // is the scroll view itself.
    auto* view = content ? content->parent() : nullptr;
    auto* scroll = view ? view->parent() : nullptr;
    if (!scroll) return;
    // The lower edge stays at kListsBottom. The deck keeps at least one icon's height even when
    // the lists above fill the band.
    float h = std::max(kIconSize, top - kListsBottom);
    scroll->transform().setSize(kListWidth, h);
    scroll->transform().setLocalPosition(0.f, kListsBottom + h / 2);
    view->transform().setSize(kListWidth, h);
    content->transform().setLocalPosition(0.f, h / 2);  // back at the top of the deck
}

void showPassRecord::showCardInfo(std::shared_ptr<battleCardClass> bCard) {
    if (!cardInfoPanel || !bCard) return;
    cardInfoPanel->setActive(true);
    auto* slot = cardInfoPanel->findChild("card");
    if (!slot) return;
    // The slot may still hold the card shown last time, which would otherwise lie under the new
    // one.
    clearChildren(slot->ref());
    if (auto* view = cardPrefab::create(slot)) view->show(std::move(bCard), cardSelectType::none);
}

void showPassRecord::showHeroDes() {
    if (auto* t = tipsUI::get(); t && head) t->showTips(heroDes, head->gameObject(), 99.f);
}

void showPassRecord::hideHeroDes() {
    if (auto* t = tipsUI::get()) t->hideTips();
}

// Only hides, so the same view can show another record. The description is hidden too, because the
// record can close while the head is still held.
void showPassRecord::close() {
    viewBuild::setActive(cardInfoPanel, false);
    viewBuild::setActive(passRecordPanel, false);
    hideHeroDes();
}

// Qualities other than these two, an empty one included, get the blue plate.
engine::Color cardSimplePrefab::plateOf(const std::string& quality) {
    if (quality == "稀有") return Color::rgb(0x7B3FB5);
    if (quality == "传说") return Color::rgb(0xD9822B);
    return Color::rgb(0x2F6FB5);
}

// Builds both looks of a row, the minion's two images and the single image of other cards, on the
// same spot; show() switches on the one that fits. The row takes the pointer itself, since a tap
// anywhere on it opens the card.
cardSimplePrefab* cardSimplePrefab::create(engine::GameObject* parent) {
    auto* rowImage = viewBuild::image(parent, "cardSimplePrefab", 190, 96, 0, 0, "");
    uiStyle::dressPanel(rowImage, Color::rgb(0x222A38));
    rowImage->raycastTarget = true;
    auto* v = rowImage->gameObject()->addComponent<cardSimplePrefab>();
    auto* o = rowImage->gameObject();
    v->monsterBG = viewBuild::image(o, "monsterBG", 60, 60, -60, 10, "")->ref<engine::Image>();
    v->monster = viewBuild::image(o, "monster", 52, 52, -60, 10, "")->ref<engine::Image>();
    v->magic = viewBuild::image(o, "magic", 60, 60, -60, 10, "")->ref<engine::Image>();
    auto* plate = viewBuild::image(o, "name", 120, 36, 30, 18, "");
    uiStyle::dressButton(plate, Color::white());  // tinted by the card's quality when shown
    label(plate->gameObject(), "Text", 120, 36, 0, 0, 20);
    v->name = plate->ref<engine::Image>();
    auto* fusePlate = viewBuild::image(o, "fuseNameBG", 120, 30, 30, -18, "");
    uiStyle::dressButton(fusePlate, Color::white());
    v->fuseCardName = label(fusePlate->gameObject(), "fuseCardName", 120, 30, 0, 0, 20)->ref<engine::Text>();
    for (int i = 0; i < 4; ++i) {
        // The slots sit at x -85, -61, -37 and -13 along the row's bottom edge, starting flush
        // with its left side. Each icon has its own slot node, so hiding the slot hides the icon
        // with it.
        auto* slot = viewBuild::node(o, ("enchantment" + std::to_string(i)).c_str(), 20, 20, -85 + 24.f * i, -38);
        v->eList.push_back(viewBuild::image(slot, "icon", 20, 20, 0, 0, "")->ref<engine::Image>());
    }
    auto* b = o->addComponent<engine::Button>();
    b->onClick.addListener([r = v->ref<cardSimplePrefab>()] {
        if (r) r->click();
    });
    return v;
}

void cardSimplePrefab::show(std::shared_ptr<battleCardClass> bCard) {
    // Kept so that click() can hand the same card on to the detail panel.
    bCardInfo = std::move(bCard);
    if (!bCardInfo) return;
    const auto& c = bCardInfo->card;
    const bool minion = c.type == "随从";
    // Each part is switched on or off explicitly, so a row that showed one kind of card can be
    // given another.
    viewBuild::setActive(monsterBG ? monsterBG->gameObject()->ref() : engine::Ref<engine::GameObject>{}, minion);
    viewBuild::setActive(monster ? monster->gameObject()->ref() : engine::Ref<engine::GameObject>{}, minion);
    viewBuild::setActive(magic ? magic->gameObject()->ref() : engine::Ref<engine::GameObject>{}, !minion);
    if (minion) {
        if (monsterBG) monsterBG->setSprite("monster/背景-" + c.quality.str());
        if (monster) monster->setSprite(c.image.str());
    } else if (magic) {
        magic->setSprite(c.image.str());
    }
    if (name) {
        name->color = plateOf(c.quality.str());
        if (auto* t = name->gameObject()->findChild("Text"))
            if (auto* text = t->getComponent<engine::Text>()) text->setText(c.name.str());
    }
    if (fuseCardName && fuseCardName->gameObject()->parent()) {
        // The text sits on its plate, so the plate is reached as its parent and carries the text
        // along when hidden.
        auto* plate = fuseCardName->gameObject()->parent();
        plate->setActive(bCardInfo->fuseCard.has_value());
        if (bCardInfo->fuseCard) {
            fuseCardName->setText("+" + bCardInfo->fuseCard->name.str());
            if (auto* img = plate->getComponent<engine::Image>()) img->color = plateOf(bCardInfo->fuseCard->quality.str());
        }
    }
    const auto& enchantments = loadJson::enchantmentAll.allEnchantment;
    for (size_t i = 0; i < eList.size(); ++i) {
        auto& icon = eList[i];
        if (!icon) continue;
        auto* slot = icon->gameObject()->parent();
        // The list may be shorter than the four slots; a slot past its end counts as "空" and is
        // hidden. With two real enchantments the last two slots disappear, and entries beyond the
        // fourth are not shown.
        const std::string e = i < bCardInfo->enchantmentList.size() ? bCardInfo->enchantmentList[i].str() : "空";
        const bool shown = !(e == "空" || e == "未解锁" || e.empty());
        if (slot) slot->setActive(shown);
        if (!shown) continue;
        for (const auto& row : enchantments)
            if (row.name == e) {
                icon->setSprite(row.image.str());
                break;
            }
    }
}

void cardSimplePrefab::click() {
    // Does nothing when no record view exists; a row without a card is turned away by
    // showCardInfo.
    if (auto* v = showPassRecord::instance.get()) v->showCardInfo(bCardInfo);
}

}  // namespace game
