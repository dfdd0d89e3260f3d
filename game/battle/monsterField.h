#pragma once
// One side's minion row: its minions' tip components in row order (the same order as the
// side's roster in monsterControl), the layout and its slide, the gap opened for a minion that
// is about to land with its landing preview and slot markers, the slot of a new minion by its
// sort order, and the sacrifice of a minion when the row is full. "Full" counts the placed
// minions and the minion cards still flying to the row.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class monsterExtraFunc;
class monsterIconUI;

class monsterField : public engine::Component {
public:
    bool playerTeam = false;     // the player's row
    float yposition = 0.f;       // the minions' rest height
    bool canMove = false;        // a slide is running
    std::vector<engine::Ref<monsterExtraFunc>> monsterList;  // the row in order
    int32_t movingMonsterCardNum = 0;  // minion cards flying to this row
    int32_t tempIndex = -1;      // slot of the gap or the pending minion; -1 for none
    float cardMoveTargetX = 0.f; // local x where the pending minion card lands
    engine::Ref<monsterExtraFunc> monsterShowTips;  // the minion whose tips are open
    float width = 1100.f;        // the row's width, read at start
    float monsterSpacing = 0.f;  // spacing in use

    // Reads the row's width and the minion width; no gap.
    void start() override;
    // The slide, whether or not the battle runs.
    void update() override;

    // The slot for a new minion of `sortOrder`: before the first with a greater sort order;
    // else the end, or the last slot on a full row.
    int32_t getMonsterIndex(int32_t sortOrder) const;
    // Opens the gap at tempIndex (or aims at the minion there on a full row).
    void makeRoom();
    // On a full row the side's leader kills the minion at `index` (clamped to the row).
    void sacrificeMonster(int32_t index);
    // The side's leader kills the minion at `index` (clamped to the row) through "杀死随从".
    void killMinionAt(int32_t index);
    // Lays the row out (mirrored on the enemy's row) and starts the slide.
    void adjustPosition();
    // Moves the slide on by `g` seconds of battle time.
    void advanceSlide(float g);
    // Shows where the pending minion lands: its picture, or the replacement mark on a full row.
    void showMonsterPreview(const std::string& image);
    void hideMonsterPreview();
    void hideVacancyList();

    // Minions placed on the row.
    int32_t placedCount() const { return static_cast<int32_t>(monsterList.size()); }
    // Placed minions plus minion cards in flight.
    int32_t occupancy() const { return placedCount() + movingMonsterCardNum; }
    // No room for another minion.
    bool isFull() const;
    // The minions of the row, back to front.
    std::vector<monsterIconUI*> minions() const;
    // Natural spacing and minion width.
    float naturalSpacing() const { return spacing; }
    float minionWidth() const { return monsterWidth; }
    // Sets the minion width and natural spacing (the minion template's width + 70).
    void setMinionWidth(float w);

    // The spacing of n places of width w in a row W wide at natural spacing s.
    static float fitSpacing(int32_t n, float W, float w, float s);

private:
    float spacing = 230.f;
    float monsterWidth = 160.f;
    float duration = 0.1f;
    float time0 = 0.f;
};

}  // namespace game
