#pragma once
// The pointer and tips part of a character on the field: its position in its minion row, the
// flags that make it ignore the pointer while it slides or attacks, the current-target frame
// shown on the hero's chosen targets, and the character's tips. A press opens the tips (name,
// numbers, status line, passives with keywords in bold, a keyword column) over a dimming mask;
// the release closes them. While a spell card is dragged over the character it is tested as the
// spell's target and highlighted when valid.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/PointerHandlers.h"
#include "game/data/cardExcel.h"
#include "game/views/tipsEntryPrefab.h"

namespace engine {
class Text;
}

namespace game {

class characterClass;

class monsterExtraFunc : public engine::Component,
                         public engine::IPointerEnterHandler,
                         public engine::IPointerExitHandler,
                         public engine::IPointerClickHandler {
public:
    // Name of the scene's dimming mask under the open tips.
    static constexpr const char* maskName = "monsterTipsMask";

    int32_t index = 0;          // position in its minion row, renumbered when the row is laid out
    float xposition = 0.f;      // target of the row's slide
    float yposition = 0.f;
    float oxposition = 0.f;     // start of the row's slide
    float oyposition = 0.f;
    engine::Vec3 targetPos{};   // the position set this frame

    engine::Ref<engine::GameObject> bpdList;          // description column; child 0 holds attrDes
    engine::Ref<engine::GameObject> keywordTipsList;  // keyword column
    engine::Ref<engine::GameObject> name;             // name label; its child "Text" shows the name
    engine::Ref<engine::Text> attrDes;                // the attack and hit-point line
    tipsEntryTemplate ktPrefab;                       // one keyword entry ("key", "des")
    std::function<engine::GameObject*(engine::GameObject* column)> mbpdPrefab;  // one line (child "Text")

    bool isAdjusting = false;   // its row is sliding
    bool isAttacking = false;   // moving to or back from an attack
    engine::Ref<engine::GameObject> currentTargetKuang;  // the current-target frame
    engine::Ref<engine::GameObject> kuangEffect;         // the glow of a valid spell target
    std::string enemyTarget;    // frame pictures by side
    std::string friendTarget;

    // Clears the columns, hides the name label and starts the frame's pulse.
    void start() override;
    // The placement delay.
    void update() override;
    // Open tips live under the root canvas: they go with the character.
    void onDestroy() override;

    // Shows or hides the current-target frame.
    void showTargetFrame(bool on) {
        if (auto* frame = currentTargetKuang.get()) frame->setActive(on);
    }
    // The frame is shown.
    bool targetFrameShown() const {
        auto* frame = currentTargetKuang.get();
        return frame && frame->activeSelf();
    }
    bool highlightShown() const {
        auto* glow = kuangEffect.get();
        return glow && glow->activeSelf();
    }

    // An enemy becomes the next enemy target; without a drag the tips open; under a dragged
    // spell the character is checked as its target.
    void onPointerEnter(engine::PointerEventData& e) override;
    // Closes the tips the press opened, or forgets the character as the spell's target.
    void onPointerExit(engine::PointerEventData& e) override;
    // A tap: the character becomes the hero's target (through the tutorial gate).
    void onPointerClick(engine::PointerEventData& e) override;
    // The hero's friendly target for a player-side character, else its enemy target (refused
    // for a hidden enemy); the target frames follow.
    void setPlayerCurrentTarget();
    // The dragged spell's target check; a valid target glows.
    void checkMagicTarget();

    // Fills and opens the tips (placed 0.3 s later).
    void showKeywordTips();
    // Builds the tip texts: the numbers line, the description lines and the keyword rows.
    void setDesKeyword();
    // Keeps both columns inside the canvas, flipping them to the character's other side.
    void adjustTipsPosition();
    // Closes the tips and puts the columns and the label back beside the character.
    void hideKeywordTips();
    // Closes open tips and ignores the pointer until it comes back: the character's row or an
    // attack moves it.
    void interruptTips(bool attacking);

    bool tipsOpen() const;
    bool placementPending() const { return tipsMove; }
    const std::vector<std::string>& lines() const { return desList; }
    const std::vector<tipsInformation>& tipRows() const { return tipsList; }

    // The status line of a character: buffs with pictures and their counts, then the features
    // held in battle, then rebirth or summoned, joined by "，".
    static std::string statusLine(const characterClass& c, const std::vector<std::pair<std::string, int32_t>>& buffs);

private:
    void returnColumn(const engine::Ref<engine::GameObject>& column, engine::Vec3 origin);
    void clearEntries();
    static void setMask(bool shown);

    std::vector<std::string> desList;
    std::vector<tipsInformation> tipsList;
    std::vector<engine::Ref<engine::GameObject>> mbpdpList;
    std::vector<engine::Ref<engine::GameObject>> ktpList;
    engine::Vec3 dOrigin{};  // zero until first remembered
    engine::Vec3 kOrigin{};
    engine::Vec3 nOrigin{};
    float clock = 0.f;
    bool tipsMove = false;
    bool isDragging = false;  // the pointer came in with a card being dragged
    std::shared_ptr<characterClass> character;
    engine::TweenHandle pulse;
};

}  // namespace game
