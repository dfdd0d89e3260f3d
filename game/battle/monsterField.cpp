/*
 * Lays out one side's minion row and slides the minions to their places. adjustPosition and
 * makeRoom only write start and target positions into each minion's monsterExtraFunc and set
 * canMove; advanceSlide, driven by update, does the moving and clears the flag. makeRoom also sets
 * cardMoveTargetX, which showMonsterPreview reads, so it has to run first. The preview and the
 * slot markers belong to monsterControl and are shared by the rows.
 */
#include "game/battle/monsterField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/battle/actionControl.h"
#include "game/battle/actionRegistry.h"
#include "game/battle/battleDataRecord.h"
#include "game/battle/battlefieldControl.h"
#include "game/battle/monsterControl.h"
#include "game/battle/monsterExtraFunc.h"
#include "game/battle/monsterIconUI.h"
#include "game/data/gameParam.h"

namespace game {

namespace {

// Only x changes; the marker keeps its own height. An index beyond the marker list is ignored, so
// a row with more places than markers simply shows fewer.
void setMarker(int32_t i, float x) {
    auto* rows = monsterControl::instance.get();
    if (!rows || i < 0 || i >= static_cast<int32_t>(rows->monsterVacancyList.size())) return;
    if (auto* marker = rows->monsterVacancyList[static_cast<size_t>(i)].get()) {
        engine::Vec3 at = marker->transform().localPosition();
        marker->transform().setLocalPosition({x, at.y, at.z});
        marker->setActive(true);
    }
}

// Takes the parent of the first live marker, which counts on the markers sharing one parent.
engine::GameObject* markerContainer() {
    auto* rows = monsterControl::instance.get();
    if (!rows) return nullptr;
    for (const auto& m : rows->monsterVacancyList)
        if (auto* marker = m.get()) return marker->parent();
    return nullptr;
}

}  // namespace

void monsterField::start() {
    yposition = 0.f;
    width = transform().size().x;
    movingMonsterCardNum = 0;
    tempIndex = -1;
}

// A width of 160 gives a spacing of 230, the same as the defaults.
void monsterField::setMinionWidth(float w) {
    monsterWidth = w;
    spacing = w + 70.f;
}

// The slide follows the battle speed: at a timeScale of 2 it takes half the real time.
void monsterField::update() {
    advanceSlide(engine::Time::deltaTime() * static_cast<float>(gameParam::timeScale));
}

// Dead references and tips without a monsterIconUI are skipped, so the result can be shorter than
// monsterList. Its indices then differ from those of the list, and placedCount, which counts the
// raw list, can be larger.
std::vector<monsterIconUI*> monsterField::minions() const {
    std::vector<monsterIconUI*> out;
    out.reserve(monsterList.size());
    for (const auto& r : monsterList)
        if (auto* tips = r.get())
            if (auto* m = tips->getComponent<monsterIconUI>()) out.push_back(m);
    return out;
}

bool monsterField::isFull() const { return occupancy() >= monsterControl::maxMinions(); }

// Equal sort orders keep arrival order: in a row of 1, 3, 3, 5 a new 3 gets slot 3, just before
// the 5.
int32_t monsterField::getMonsterIndex(int32_t sortOrder) const {
    std::vector<monsterIconUI*> row = minions();
    for (size_t i = 0; i < row.size(); ++i)
        if (row[i]->character && row[i]->character->sortOrder > sortOrder) return static_cast<int32_t>(i);
    const int32_t n = static_cast<int32_t>(row.size());
    return n >= monsterControl::maxMinions() ? n - 1 : n;
}

float monsterField::fitSpacing(int32_t n, float W, float w, float s) {
    // A single place never divides by zero: the natural spacing stays.
    if (n > 1 && w + s * static_cast<float>(n - 1) >= W) return (W - w) / static_cast<float>(n - 1);
    return s;
}

void monsterField::adjustPosition() {
    std::vector<monsterIconUI*> row = minions();
    const int32_t n = static_cast<int32_t>(row.size());
    const float s = fitSpacing(n, width, monsterWidth, spacing);
    monsterSpacing = s;
    const float d = playerTeam ? 1.f : -1.f;
    // Centres the row on x = 0. At spacing 230, three minions stand at -230, 0, 230 and four at
    // -345, -115, 115, 345; the enemy's row runs through the same places from right to left.
    const float o = (n % 2 == 1) ? 0.f : (playerTeam ? s / 2.f : -s / 2.f);
    for (int32_t i = 0; i < n; ++i) {
        monsterIconUI* m = row[static_cast<size_t>(i)];
        monsterExtraFunc* tips = m->extra();
        if (!tips) continue;
        tips->index = i;
        engine::Vec3 at = m->transform().localPosition();
        tips->oxposition = at.x;
        tips->oyposition = at.y;
        tips->xposition = o + d * s * static_cast<float>(i - n / 2);
        tips->yposition = yposition;
        // A minion parented elsewhere at the moment is not reordered.
        if (m->gameObject()->parent() == gameObject()) m->gameObject()->setSiblingIndex(i);
    }
    // Open tips belong to a position the minion is about to leave. The start points were just read
    // from the current positions, so restarting the clock in mid-slide causes no jump.
    if (auto* open = monsterShowTips.get()) open->interruptTips(false);
    monsterShowTips.reset();
    time0 = 0.f;
    canMove = true;
    hideVacancyList();
}

void monsterField::advanceSlide(float g) {
    if (!canMove) return;
    std::vector<monsterIconUI*> row = minions();
    // A minion that its own actionControl is moving is left out, since both would write the same
    // local position.
    auto still = [](monsterIconUI* m) {
        actionControl* ac = m->actions();
        return !(ac && ac->moving());
    };
    // The position is set before time is added, so the first step draws the start point. With a
    // duration of 0.1 and steps of 0.04, t runs 0, 0.4, 0.8; the next call finds 0.12, sets the
    // exact targets and ends the slide.
    if (time0 <= duration) {
        const float t = time0 / duration;
        for (monsterIconUI* m : row) {
            monsterExtraFunc* tips = m->extra();
            if (!tips || !still(m)) continue;
            tips->targetPos = {tips->oxposition + (tips->xposition - tips->oxposition) * t,
                               tips->oyposition + (tips->yposition - tips->oyposition) * t, 0.f};
            m->transform().setLocalPosition(tips->targetPos);
        }
        time0 += g;
        return;
    }
    for (monsterIconUI* m : row) {
        monsterExtraFunc* tips = m->extra();
        if (!tips || !still(m)) continue;
        m->transform().setLocalPosition({tips->xposition, tips->yposition, 0.f});
        tips->isAdjusting = false;
    }
    time0 = 0.f;
    canMove = false;
}

void monsterField::makeRoom() {
    std::vector<monsterIconUI*> row = minions();
    const int32_t n = static_cast<int32_t>(row.size());
    // A tempIndex of -1 opens the gap at the first slot, one past the end after the last minion.
    const int32_t g = std::clamp(tempIndex, 0, n);
    // A full row opens no gap: the card aims at the minion it would replace.
    if (n >= monsterControl::maxMinions()) {
        if (n > 0) cardMoveTargetX = row[static_cast<size_t>(std::min(g, n - 1))]->transform().localPosition().x;
        return;
    }
    float s = spacing;
    // The fitSpacing rule for n + 1 places; the n > 0 test keeps an empty row from dividing by
    // zero.
    if (n > 0 && monsterWidth + s * static_cast<float>(n) >= width) s = (width - monsterWidth) / static_cast<float>(n);
    monsterSpacing = s;
    const float d = playerTeam ? 1.f : -1.f;
    // Parity is the reverse of adjustPosition because the gap counts as a place. Three minions
    // with the gap at slot 1 and spacing 230 use places -345, 115 and 345, and the card lands at
    // -115.
    const float o = (n % 2 == 0) ? 0.f : (playerTeam ? s / 2.f : -s / 2.f);
    const int32_t b = -((n + 1) / 2);
    for (int32_t i = 0; i < n; ++i) {
        monsterIconUI* m = row[static_cast<size_t>(i)];
        monsterExtraFunc* tips = m->extra();
        if (!tips) continue;
        const int32_t place = i + (i >= g ? 1 : 0);
        engine::Vec3 at = m->transform().localPosition();
        tips->oxposition = at.x;
        tips->oyposition = at.y;
        tips->xposition = o + d * s * static_cast<float>(b + place);
        tips->yposition = yposition;
        setMarker(place, tips->xposition);
    }
    cardMoveTargetX = o + d * s * static_cast<float>(b + g);
    setMarker(g, cardMoveTargetX);
    time0 = 0.f;
    canMove = true;
}

// Cards in flight count towards a full row, so a minion can be killed while fewer than the maximum
// are placed.
void monsterField::sacrificeMonster(int32_t index) {
    if (occupancy() < monsterControl::maxMinions()) return;
    killMinionAt(index);
}

void monsterField::killMinionAt(int32_t index) {
    std::vector<monsterIconUI*> row = minions();
    if (row.empty()) return;  // every place is taken by a card in flight: it gives way at landing
    monsterIconUI* victim = row[static_cast<size_t>(std::clamp(index, 0, static_cast<int32_t>(row.size()) - 1))];
    monsterIconUI* leader = battlefieldControl::leaderOf(playerTeam);
    actionControl* killer = leader ? leader->actions() : nullptr;
    const actionRegistry::entry* kill = actionRegistry::find("杀死随从");
    // If the leader, its actions or the registered operation is missing, nobody dies and the row
    // stays full.
    if (!killer || !kill || !kill->op) {
        engine::Log::warn("battle: no 杀死随从 to make room on a full row");
        return;
    }
    const actionControl::paramList none{};
    kill->op(*killer, actionRegistry::actionCall{battleDataRecord::add(), victim, none});
}

void monsterField::showMonsterPreview(const std::string& image) {
    auto* rows = monsterControl::instance.get();
    engine::GameObject* preview = rows ? rows->monsterPreview.get() : nullptr;
    if (!preview) return;
    engine::Vec3 at = transform().localPosition();
    // cardMoveTargetX is local to the row, so the row's own x is added; this relies on the preview
    // sharing the row's parent.
    preview->transform().setLocalPosition({at.x + cardMoveTargetX, at.y, 0.f});
    std::vector<monsterIconUI*> row = minions();
    if (static_cast<int32_t>(row.size()) < monsterControl::maxMinions()) {
        if (auto* picture = preview->child(0)) {
            picture->transform().setLocalScale(1.f);
            if (auto* img = picture->getComponent<engine::Image>()) img->setSprite(image);
        }
    } else {
        if (auto* mark = preview->child(1)) mark->transform().setLocalScale(1.f);
        // Resets every icon first, so when the aim moves to another minion the previous one loses
        // its tint.
        for (monsterIconUI* m : row)
            if (auto* icon = m->icon.get()) icon->color = engine::Color::white();
        const int32_t at2 = std::clamp(tempIndex, 0, static_cast<int32_t>(row.size()) - 1);
        if (auto* icon = row[static_cast<size_t>(at2)]->icon.get())
            icon->color = engine::Color{1.f, 62.f / 255.f, 62.f / 255.f, 150.f / 255.f};
    }
    // setMarker switches on single markers only; they show once their container is active too.
    if (auto* box = markerContainer()) box->setActive(true);
}

// Hides both children by scale, the way showMonsterPreview reveals them, and leaves the slot
// markers to hideVacancyList.
void monsterField::hideMonsterPreview() {
    auto* rows = monsterControl::instance.get();
    if (engine::GameObject* preview = rows ? rows->monsterPreview.get() : nullptr) {
        if (auto* c = preview->child(0)) c->transform().setLocalScale(0.f);
        if (auto* c = preview->child(1)) c->transform().setLocalScale(0.f);
    }
    for (monsterIconUI* m : minions())
        if (auto* icon = m->icon.get()) icon->color = engine::Color::white();
}

void monsterField::hideVacancyList() {
    auto* rows = monsterControl::instance.get();
    if (!rows) return;
    for (const auto& m : rows->monsterVacancyList)
        if (auto* marker = m.get()) marker->setActive(false);
    if (auto* box = markerContainer()) box->setActive(false);
}

}  // namespace game
