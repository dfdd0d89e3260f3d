/*
 * Builds the card view and keeps it in step with one shared battle card. create lays out the
 * objects, show takes a card and sets frame, numbers and slots, and from then on update redraws
 * description and cost each frame. showDes also gathers the keyword rows, enchantment and fusion
 * texts and feature entries from which showKeywordTips fills the tip columns, so it has to run
 * first. Opened columns move to the root canvas, stay invisible until adjustTipsPosition has
 * placed them, and go back under the card in hideKeywordTips.
 */
#include "game/views/cardPrefab.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/data/loadJson.h"
#include "game/data/textHelper.h"
#include "game/data/unlockProgress.h"
#include "game/views/cardBeSelected.h"
#include "game/views/viewBuild.h"
#include "game/views/uiStyle.h"

namespace game {

namespace {

// setDesDamage writes this tag and onDarkBacking searches for the same text, so both must use this
// constant. It contains none of the letters A, M and N, which keeps later placeholder passes from
// matching inside a tag already inserted.
constexpr const char* dark_green = "<color=#0B3B0B>";
constexpr const char* end_color = "</color>";

// Replaces from left to right and resumes behind the inserted text, so a replacement that contains
// `from`, such as a keyword inside its bold tags, is not matched again.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty search string is found at every position, so the loop would never end.
    if (from.empty()) return;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string coloured(int32_t number, int32_t bonus) {
    std::string s = std::to_string(number);
    return bonus > 0 ? dark_green + s + end_color : s;
}

// basic + passive, wrapped green for a bonus and red for a loss.
std::string bonusNumber(const attrClass& a) {
    std::string s = std::to_string(a.Basic() + a.Passive());
    if (a.Passive() > 0) return "<color=#00FF19>" + s + "</color>";
    if (a.Passive() < 0) return "<color=#FF3E4D>" + s + "</color>";
    return s;
}

// The result indexes qualityBG, so the order must match the list filled in create. For an unknown
// quality, -1 makes show leave the background as it is.
int qualityIndex(std::string_view quality) {
    if (quality == "普通") return 0;
    if (quality == "稀有") return 1;
    if (quality == "传说") return 2;
    return -1;
}

void setAlpha(const engine::Ref<engine::GameObject>& column, float alpha) {
    if (auto* obj = column.get())
        if (auto* cg = obj->getComponent<engine::CanvasGroup>()) cg->alpha = alpha;
}

engine::GameObject* parentOf(const engine::Ref<engine::Text>& t) {
    auto* text = t.get();
    return text && text->gameObject() ? text->gameObject()->parent() : nullptr;
}

void showParent(const engine::Ref<engine::Text>& t, bool on) {
    if (auto* p = parentOf(t); p && p->activeSelf() != on) p->setActive(on);
}

void setParentSprite(const engine::Ref<engine::Text>& t, const std::string& sprite) {
    if (auto* p = parentOf(t))
        if (auto* img = p->getComponent<engine::Image>(); img && img->sprite() != sprite) img->setSprite(sprite);
}

void setSprite(const engine::Ref<engine::Image>& img, const std::string& sprite) {
    if (auto* i = img.get(); i && i->sprite() != sprite) i->setSprite(sprite);
}

void showImage(const engine::Ref<engine::Image>& img, bool on) {
    if (auto* i = img.get()) {
        auto* obj = i->gameObject();
        if (obj->activeSelf() != on) obj->setActive(on);
    }
}

// The frame picture by kind, "精通" appended for a mastered card.
std::string framePicture(const cardInformation& c) {
    // A card with no usage entry counts as not mastered, and the first entry with its name
    // decides. A mastered minion gives "profession/随从精通".
    bool mastered = false;
    for (const auto& u : unlockProgress::cardUsageList)
        if (u.name == c.name.str()) {
            mastered = u.master;
            break;
        }
    return "profession/" + c.type.str() + (mastered ? "精通" : "");
}

}  // namespace

// Each piece of `desParam` is a base number, and its index is the digit in the placeholder. A adds
// the owner's attack, M the boss's magic attack, and both, like N, the card's own damage bonus.
// With a first piece of 3, a card bonus of 1 and an owner attack of 2, a is 3: "A0" becomes a
// green 6, "An" a green "(+3)" and "N0" a green 4.
std::string cardPrefab::setDesDamage(std::string_view text, std::string_view desParam, const battleCardClass& card) {
    std::string out(text);
    if (desParam.empty()) return out;
    std::vector<std::string> pieces = textHelper::splitList(desParam);
    int32_t n = card.magic.cardDamage.Current();
    // Without an owner both stay 0, so the A and M placeholders show the bare base number; N keeps
    // the card's bonus.
    int32_t a = 0, m = 0;
    if (card.owner) {
        a = n + card.owner->atk.Current();
        m = n + card.owner->boss.magicATK.Current();
    }
    const char letters[3] = {'A', 'M', 'N'};
    const int32_t bonus[3] = {a, m, n};
    for (size_t i = 0; i < pieces.size() && i < 3; ++i) {
        int32_t p = textHelper::toInt(pieces[i]);
        for (int k = 0; k < 3; ++k)
            replaceAll(out, std::string(1, letters[k]) + static_cast<char>('0' + i), coloured(p + bonus[k], bonus[k]));
        // The "n" forms stand for the bonus alone and do not depend on a piece, so one pass is
        // enough. Without a bonus they vanish from the text.
        if (i == 0)
            for (int k = 0; k < 3; ++k)
                replaceAll(out, std::string(1, letters[k]) + "n",
                           bonus[k] > 0 ? dark_green + ("(+" + std::to_string(bonus[k]) + ")") + end_color : "");
    }
    return out;
}

std::string cardPrefab::onDarkBacking(std::string text) {
    replaceAll(text, dark_green, "<color=#00FF19>");
    return text;
}

// Keys are searched in table order in the text as marked so far, so a key that lies inside an
// earlier marked one gets its own marks within it. The row is collected even when the marking is
// skipped, so a text that is already marked still yields its tips.
std::string cardPrefab::findKeyword(std::string_view text, std::vector<tipsInformation>& rows, const keywordMarking& how) {
    std::string out(text);
    for (const tipsInformation& row : loadJson::cardAll.allTips) {
        const std::string& key = row.key.str();
        if (key.empty() || out.find(key) == std::string::npos) continue;
        std::string marked = how.open + key + how.close;
        if (!how.skipMarked || out.find(marked) == std::string::npos) replaceAll(out, key, marked);
        bool listed = how.listOnce && std::any_of(rows.begin(), rows.end(), [&](const tipsInformation& r) {
                          return r.key == row.key;
                      });
        if (!listed) rows.push_back(row);
    }
    return out;
}

cardPrefab* cardPrefab::create(engine::GameObject* parent, const std::string& objectName) {
    using namespace viewBuild;
    using engine::Color;
    engine::World::BuildScope scope;
    auto* root = engine::GameObject::create(objectName, parent);
    root->transform().setSize(width, height);
    // A clear surface so the whole card takes the pointer.
    root->addComponent<engine::Image>()->color = Color::clear();
    auto* view = root->addComponent<cardPrefab>();

    auto* magicFrame = image(root, "magicBG", width, height, 0, 0, "");
    auto* monsterFrame = image(root, "monsterBG", width, height, 0, 0, "");
    view->magicBG = magicFrame->gameObject()->ref();
    view->monsterBG = monsterFrame->gameObject()->ref();

    // The picture sits between the name band and the text, touching neither.
    auto* mImage = image(root, "monsterImage", 210, 130, 0, 63, "");
    view->monsterImage = mImage->ref<engine::Image>();
    view->monsterHead = image(mImage->gameObject(), "monsterHead", 150, 124, 0, 0, "")->ref<engine::Image>();
    view->magicImage = image(root, "magicImage", 210, 130, 0, 63, "")->ref<engine::Image>();

    view->qualityBG = {"card/品质-普通", "card/品质-稀有", "card/品质-传说"};
    // The band starts right of the cost gem so a long name never runs under it.
    auto* nameBG = image(root, "nameBG", 168, 40, 16, 150, view->qualityBG[0]);
    auto* nameText = label(nameBG->gameObject(), "name", 160, 40, 0, 0, 24);
    nameText->setBold(true);
    nameText->setWrap(false);
    view->name = nameText->ref<engine::Text>();
    auto* fuseBG = image(root, "fuseNameBG", 170, 30, 0, 115, view->qualityBG[0]);
    view->fuseCardName = label(fuseBG->gameObject(), "fuseCardName", 166, 30, 0, 0, 18)->ref<engine::Text>();
    fuseBG->gameObject()->setActive(false);

    auto* energyBG = image(root, "energyBG", 56, 56, -104, 160, "", Color::rgb(0x2A6FD6));
    auto* energyText = label(energyBG->gameObject(), "energy", 56, 56, 0, 0, 30);
    energyText->setBold(true);
    view->energy = energyText->ref<engine::Text>();

    // The flavour line lies across the picture's foot.
    auto* wordBG = image(root, "wordBG", 150, 24, 0, 10, "", Color::rgb(0x3B2F1E, 0.85f));
    view->word = label(wordBG->gameObject(), "word", 146, 24, 0, 0, 16, Color::rgb(0xF2D9A0))->ref<engine::Text>();
    wordBG->gameObject()->setActive(false);

    // The rules in the descriptions' size, so a card resting in the hand still reads on a small
    // window; four slightly tight lines hold the longest texts, between the picture and the
    // minion's numbers.
    auto* desText = label(root, "des", 230, 130, 0, -67, uiStyle::size::small, Color::rgb(0x202020));
    // The box runs from -67 + 65 = -2 down to -132, which is where the attack and health plates
    // begin (-158 + 26). Wrapping keeps the lines within its width of 230.
    desText->setWrap(true);
    desText->setLineSpacing(0.9f);
    view->des = desText->ref<engine::Text>();

    auto* atkBG = image(root, "atkBG", 52, 52, -100, -158, "", Color::rgb(0x6B4510));
    view->atk = label(atkBG->gameObject(), "atk", 52, 52, 0, 0, 28)->ref<engine::Text>();
    view->atkTimes = label(atkBG->gameObject(), "atkTimes", 40, 24, 30, 28, 18, Color::rgb(0xFFE08A))->ref<engine::Text>();
    auto* hpBG = image(root, "hpBG", 52, 52, 100, -158, "", Color::rgb(0x6B1218));
    view->hp = label(hpBG->gameObject(), "hp", 52, 52, 0, 0, 28)->ref<engine::Text>();
    view->turnHP = label(hpBG->gameObject(), "turnHP", 40, 24, -30, 28, 18, Color::rgb(0x9BFF9B))->ref<engine::Text>();
    auto* thornyBG = image(root, "thornyBG", 40, 40, -50, -162, "", Color::rgb(0x7D3C98));
    view->thorny = label(thornyBG->gameObject(), "thorny", 40, 40, 0, 0, 22)->ref<engine::Text>();
    auto* shieldBG = image(root, "shieldBG", 40, 40, 50, -162, "", Color::rgb(0x7F8C8D));
    view->shield = label(shieldBG->gameObject(), "shield", 40, 40, 0, 0, 22)->ref<engine::Text>();
    thornyBG->gameObject()->setActive(false);
    shieldBG->gameObject()->setActive(false);

    for (int i = 0; i < 4; ++i) {
        std::string slotName = "enchantment" + std::to_string(i);
        auto* slot = image(root, slotName.c_str(), 30, 30, 108, 112 - 32.f * i, uiStyle::slotSprite);
        view->enchantmentList[i] = image(slot->gameObject(), "icon", 26, 26, 0, 0, "")->ref<engine::Image>();
        slot->gameObject()->setActive(false);
    }

    auto* tips = node(root, "tipsParent", 0, 0);
    view->tipsParent = tips->ref();
    auto column = [&](const char* columnName, engine::Vec3 at) {
        auto* col = node(tips, columnName, tipsEntryPrefab::width, 0, at.x, at.y);
        col->transform().setPivot({0, 1});  // placement works on the top-left corner
        auto* layout = col->addComponent<engine::VerticalLayoutGroup>();
        layout->spacing = 4.f;
        layout->fitHeight = true;
        // The columns let the pointer through, so one that opens over a card does not take the
        // pointer from it.
        col->addComponent<engine::CanvasGroup>()->blocksRaycasts = false;
        return col->ref();
    };
    // The near column starts at x 126.8, just past the card's half width of 125, and level with
    // its top edge at 366 / 2 = 183.
    view->enchantmentTipsList = column("enchantmentTipsList", view->eOrigin);
    view->keywordTipsList = column("keywordTipsList", view->kOrigin);
    view->keywordTipsPrefab = tipsEntryPrefab::create;
    return view;
}

void cardPrefab::awake() {
    for (const auto& column : {enchantmentTipsList, keywordTipsList})
        if (auto* col = column.get()) {
            for (const auto& ch : col->children()) engine::GameObject::destroy(ch.get());
            col->setActive(false);
        }
    etpList.clear();
    ktpList.clear();
    clock = 0.f;
    tipsMove = false;
    tipsShown = false;
    // The same values as the field defaults that create places the columns by, so a change has to
    // be made in both.
    eOrigin = {126.8f, 183.f, 0.f};
    kOrigin = {328.8f, 183.f, 0.f};
}

void cardPrefab::update() {
    if (tipsMove) {
        // The clock is tested before it is advanced: at 0.03 s a frame, four updates bring it to
        // 0.12 and the fifth places the columns. Until then they are open at alpha 0.
        if (clock > 0.1f) {
            clock = 0.f;
            tipsMove = false;
            adjustTipsPosition();
        } else {
            clock += engine::Time::deltaTime();
        }
    }
    if (bCardInfo) {
        showDes();
        showEnergy();
    }
}

void cardPrefab::onDestroy() {
    // Open columns live under the root canvas, outside the view's own tree.
    auto* parent = tipsParent.get();
    // A column still under tipsParent is left to go with the view's tree; one that has moved out
    // has to be destroyed by hand.
    for (const auto& column : {enchantmentTipsList, keywordTipsList})
        if (auto* col = column.get(); col && col->parent() != parent) engine::GameObject::destroy(col);
}

void cardPrefab::show(std::shared_ptr<battleCardClass> bCard, cardSelectType type) {
    // A null card leaves the previous one on display.
    if (!bCard) {
        engine::Log::warnOnce("cardPrefab.show.null", "cardPrefab: asked to show no card");
        return;
    }
    bCardInfo = std::move(bCard);
    const cardInformation& c = bCardInfo->card;
    unlockProgress::findNew(c.name.str(), "卡牌");
    if (auto* sel = getComponent<cardBeSelected>()) sel->type = type;

    std::string frame = framePicture(c);
    // A kind other than "随从" is drawn as a spell.
    bool minion = c.type == "随从";
    viewBuild::setActive(magicBG, !minion);
    viewBuild::setActive(monsterBG, minion);
    if (auto* obj = (minion ? monsterBG : magicBG).get())
        if (auto* img = obj->getComponent<engine::Image>()) img->setSprite(frame);
    showImage(magicImage, !minion);
    showImage(monsterImage, minion);
    showParent(atk, minion);
    showParent(hp, minion);
    // Hidden first because the view may have shown another card before; showMinionNumbers brings
    // each back only for a positive value.
    showParent(thorny, false);
    showParent(shield, false);
    if (minion) {
        setSprite(monsterImage, "monster/背景-" + c.quality.str());
        setSprite(monsterHead, c.image.str());
        if (bCardInfo->monster) showMinionNumbers(*bCardInfo->monster);
    } else {
        setSprite(magicImage, c.image.str());
    }

    showDes();

    viewBuild::setText(name, c.name.str());
    if (int q = qualityIndex(c.quality.str()); q >= 0) setParentSprite(name, qualityBG[q]);
    if (bCardInfo->fuseCard) {
        showParent(fuseCardName, true);
        viewBuild::setText(fuseCardName, "+" + bCardInfo->fuseCard->name.str());
        if (int q = qualityIndex(bCardInfo->fuseCard->quality.str()); q >= 0) setParentSprite(fuseCardName, qualityBG[q]);
    } else {
        showParent(fuseCardName, false);
    }

    showEnergy();

    bool hasWord = !c.word.empty();
    showParent(word, hasWord);
    if (hasWord) viewBuild::setText(word, c.word.str());

    showEnchantment(type == cardSelectType::enchantment);
}

// Expects show to have hidden the thorny and shield plates, as it only turns them on. The attack
// count appears from 2 upwards ("x2") and turnHP from 1 ("+1"); below that their texts are
// emptied, which clears a previous card's value.
void cardPrefab::showMinionNumbers(const characterClass& m) {
    viewBuild::setText(atk, bonusNumber(m.atk));
    viewBuild::setText(hp, bonusNumber(m.hp));
    int32_t times = m.atkTimes.Basic() + m.atkTimes.Passive();
    viewBuild::setText(atkTimes, times > 1 ? "x" + std::to_string(times) : "");
    int32_t regen = m.turnHP.Basic() + m.turnHP.Passive();
    viewBuild::setText(turnHP, regen > 0 ? "+" + std::to_string(regen) : "");
    int32_t returned = m.thorny.Basic() + m.thorny.Passive();
    if (returned > 0) {
        showParent(thorny, true);
        viewBuild::setText(thorny, std::to_string(returned));
    }
    if (m.shield.Basic() > 0) {
        showParent(shield, true);
        viewBuild::setText(shield, std::to_string(m.shield.Basic()));
    }
}

// Starts each time from the card's own unmarked rows, so running every frame does not stack marks.
// The texts share one tipsList, where a keyword found in several of them is listed once.
void cardPrefab::showDes() {
    if (!bCardInfo) return;
    const battleCardClass& card = *bCardInfo;
    tipsList.clear();
    viewBuild::setText(des, findKeyword(setDesDamage(card.card.des.str(), card.card.desParam.str(), card), tipsList));

    // The enchantments' marked texts are the view's own: the card's saved rows stay as written.
    eDesList.clear();
    // Pushed in the order of eInfoList, because showKeywordTips pairs the two by index.
    for (const auto& e : card.eInfoList) eDesList.push_back(findKeyword(e.des.str(), tipsList));

    fuseCardDes.clear();
    if (card.fuseCard)
        fuseCardDes = findKeyword(setDesDamage(card.fuseCard->des.str(), card.fuseCard->desParam.str(), card), tipsList);

    if (card.card.type == "随从" && card.monster) {
        rebuildFeatures(*card.monster);
        for (auto& entry : attrFeatureList) entry = findKeyword(entry, tipsList);
    }
}

// Lists only what battle has added: the passive share of thorny and turnHP, and features present
// in battle but not outside it. A minion that has "嘲讽" outside battle therefore gets no entry for
// it. The words are left unmarked here; showDes marks them afterwards.
void cardPrefab::rebuildFeatures(const characterClass& m) {
    attrFeatureList.clear();
    if (m.thorny.Passive() > 0) attrFeatureList.push_back("反伤+" + std::to_string(m.thorny.Passive()));
    if (m.turnHP.Passive() > 0) attrFeatureList.push_back("回血+" + std::to_string(m.turnHP.Passive()));
    const std::pair<const featureClass*, const char*> features[] = {
        {&m.taunt, "嘲讽"}, {&m.immune, "魔免"}, {&m.huntBoss, "猎头"},
        {&m.charge, "冲锋"}, {&m.crush, "碾压"}, {&m.swipe, "横扫"},
    };
    for (const auto& [f, word] : features)
        if (f->InBattle() && !f->OutBattle()) attrFeatureList.push_back(word);
    if (m.dieState.InBattle() == "重生" && !(m.dieState.OutBattle() == "重生")) attrFeatureList.push_back("重生");
    if (std::any_of(m.tempPassiveList.begin(), m.tempPassiveList.end(), [](const passiveInformation& p) {
            return p.name == "反击";
        }))
        attrFeatureList.push_back("反击");
}

void cardPrefab::showEnergy() {
    if (!bCardInfo) return;
    // The clamp is written into the shared record, so other holders of the card see it too. Costs
    // are held as negative numbers: -3 is shown as "3", while a positive 2 becomes 0 and shows
    // "0".
    if (bCardInfo->cardEnergy.Current() > 0) bCardInfo->cardEnergy.setCurrent(0);
    std::string cost = std::to_string(bCardInfo->cardEnergy.Current());
    cost.erase(std::remove(cost.begin(), cost.end(), '-'), cost.end());
    viewBuild::setText(energy, cost);
}

void cardPrefab::showEnchantment(bool showEmpty) {
    if (!bCardInfo) return;
    for (size_t i = 0; i < enchantmentList.size(); ++i) {
        auto* icon = enchantmentList[i].get();
        if (!icon) continue;
        engine::GameObject* slot = icon->gameObject()->parent();
        const std::string& text = i < bCardInfo->enchantmentList.size() ? bCardInfo->enchantmentList[i].str() : "";
        // There are three outcomes: "空" shows at most the frame, an enchantment with a row in
        // eInfoList shows frame and icon, and "未解锁", an empty text or a missing row shows neither.
        bool slotOn = false, iconOn = false;
        if (text == "空") {
            slotOn = showEmpty;
        } else if (!text.empty() && text != "未解锁" && i < bCardInfo->eInfoList.size()) {
            slotOn = iconOn = true;
            icon->setSprite(bCardInfo->eInfoList[i].image.str());
        }
        if (slot) slot->setActive(slotOn);
        icon->gameObject()->setActive(iconOn);
    }
}

// Climbs to the topmost ancestor and takes it if it carries a Canvas; otherwise the object named
// "Canvas" is looked up. The caller checks the result for null.
engine::GameObject* cardPrefab::rootCanvas() const {
    for (engine::GameObject* o = gameObject(); o; o = o->parent())
        if (!o->parent() && o->getComponent<engine::Canvas>()) return o;
    return engine::GameObject::find("Canvas");
}

void cardPrefab::returnColumn(const engine::Ref<engine::GameObject>& column, engine::Vec3 origin) {
    auto* col = column.get();
    auto* parent = tipsParent.get();
    if (!col || !parent) return;
    if (col->parent() != parent) col->setParent(parent, false);
    col->transform().setLocalScale(1.f);
    col->transform().setLocalRotation(0.f);
    col->transform().setLocalPosition(origin);
}

void cardPrefab::clearEntries() {
    for (auto* list : {&etpList, &ktpList}) {
        for (const auto& e : *list)
            if (auto* obj = e.get()) {
                obj->setActive(false);  // out of the layout at once; destroyed at the frame's end
                engine::GameObject::destroy(obj);
            }
        list->clear();
    }
}

void cardPrefab::showKeywordTips() {
    if (!bCardInfo) return;
    // Reopening while open starts again from beside the card.
    returnColumn(enchantmentTipsList, eOrigin);
    returnColumn(keywordTipsList, kOrigin);
    clearEntries();
    viewBuild::setActive(enchantmentTipsList, true);
    viewBuild::setActive(keywordTipsList, true);

    auto addEntry = [this](const engine::Ref<engine::GameObject>& column, std::vector<engine::Ref<engine::GameObject>>& list,
                           const std::string& key, const std::string& text) {
        auto* col = column.get();
        if (!col || !keywordTipsPrefab) return;
        if (auto* entry = keywordTipsPrefab(col)) {
            tipsEntryPrefab::fill(entry, key, text);
            list.push_back(entry->ref());
        }
    };

    const battleCardClass& card = *bCardInfo;
    // The near place belongs to the enchantment column when it has something to show; otherwise
    // that column is hidden and the keyword column moves in from x 328.8 to 126.8.
    if (!card.eInfoList.empty() || !attrFeatureList.empty() || !fuseCardDes.empty()) {
        if (auto* col = keywordTipsList.get()) col->transform().setLocalPosition(kOrigin);
        for (size_t i = 0; i < card.eInfoList.size(); ++i)
            addEntry(enchantmentTipsList, etpList, card.eInfoList[i].name.str(), i < eDesList.size() ? eDesList[i] : "");
        if (!fuseCardDes.empty() && card.fuseCard) addEntry(enchantmentTipsList, etpList, "融合：" + card.fuseCard->name.str(), fuseCardDes);
        for (const auto& f : attrFeatureList) addEntry(enchantmentTipsList, etpList, f, "战斗中赋予");
    } else {
        viewBuild::setActive(enchantmentTipsList, false);
        if (auto* col = keywordTipsList.get()) col->transform().setLocalPosition(eOrigin);
    }

    if (tipsList.empty()) viewBuild::setActive(keywordTipsList, false);
    for (const auto& row : tipsList) addEntry(keywordTipsList, ktpList, row.key.str(), row.des.str());

    for (const auto& column : {enchantmentTipsList, keywordTipsList})
        if (auto* col = column.get())
            if (auto* layout = col->getComponent<engine::VerticalLayoutGroup>()) layout->layout();

    // Arms the delay in update. The alpha of 0 set below hides the columns until
    // adjustTipsPosition makes them visible, so their jump into place is not seen.
    tipsMove = true;
    clock = 0.f;
    tipsShown = true;
    engine::GameObject* canvas = rootCanvas();
    for (const auto& column : {enchantmentTipsList, keywordTipsList}) {
        setAlpha(column, 0.f);
        if (auto* col = column.get(); col && canvas) {
            col->setParent(canvas, true);
            col->setAsLastSibling();  // above everything else on the canvas
        }
    }
}

// Works in canvas coordinates, which is why sizes are multiplied by the view's overall scale: a
// card shown at half scale counts as 125 wide. The pivot is the top-left corner, so a column
// covers x to x + width and y down to y - height.
void cardPrefab::adjustTipsPosition() {
    auto* kCol = keywordTipsList.get();
    auto* eCol = enchantmentTipsList.get();
    if (!kCol || !eCol) return;
    // Edges are the canvas's own extents, whatever the window size.
    const float halfW = engine::Canvas::kWidth / 2.f, halfH = engine::Canvas::kHeight / 2.f;
    engine::Vec2 scale = gameObject()->transform().lossyScale();
    float kw = kCol->transform().size().x * scale.x;
    float cw = gameObject()->transform().size().x * scale.x;
    float eh = eCol->transform().size().y * scale.y;
    float kh = kCol->transform().size().y * scale.y;

    auto fitVertically = [halfH](engine::GameObject* col, float h) {
        engine::Vec3 p = col->transform().localPosition();
        // The bottom is checked first and the top last, so a column taller than the canvas keeps
        // its top in view. If halfH were 540, a top at -400 with a height of 200 would reach -600,
        // and the top would move to -540 + 5 + 200 = -335.
        if (p.y - h < -halfH) p.y = -halfH + 5.f + h;
        if (p.y > halfH) p.y = halfH - 5.f;
        col->transform().setLocalPosition(p);
    };
    auto moveLeft = [](engine::GameObject* col, float by) {
        engine::Vec3 p = col->transform().localPosition();
        p.x -= by;
        col->transform().setLocalPosition(p);
    };

    if (eCol->activeSelf()) {
        fitVertically(eCol, eh);
        // The keyword column stands outermost, so it is the one that would leave the canvas.
        if (kCol->transform().localPosition().x + kw > halfW) {
            // Both columns flip to the card's left side, and the two extra widths carry the
            // keyword column past the other one, so it stays outermost. At scale 1 and with a
            // column width of 200, say, they move by 460 and 860, and the keyword column goes from
            // 202 right of the other to 198 left of it.
            moveLeft(eCol, kw + cw + 10.f);
            moveLeft(kCol, 3.f * kw + cw + 10.f);
        }
    } else if (kCol->transform().localPosition().x + kw > halfW) {
        moveLeft(kCol, kw + cw + 10.f);
    }
    fitVertically(kCol, kh);
    setAlpha(enchantmentTipsList, 1.f);
    setAlpha(keywordTipsList, 1.f);
}

void cardPrefab::hideKeywordTips() {
    returnColumn(enchantmentTipsList, eOrigin);
    returnColumn(keywordTipsList, kOrigin);
    // Cancels a placement still pending, which would otherwise shift columns that are back under
    // tipsParent. The alpha is restored below as well, since closing within the delay finds it at
    // 0.
    tipsMove = false;
    clock = 0.f;
    tipsShown = false;
    setAlpha(enchantmentTipsList, 1.f);
    setAlpha(keywordTipsList, 1.f);
    // The entries stay in the hidden columns until the next opening clears them.
    viewBuild::setActive(enchantmentTipsList, false);
    viewBuild::setActive(keywordTipsList, false);
}

}  // namespace game
