#pragma once
// The combat tutorial of a new player's first battle. Scripted mode: steps on a timeline show a
// text, a picture, a highlight mask and a hint pointer, pause the battle while the text is up and
// hold the player's input to the one action each step expects. Picture mode: a book of pages over
// a battle that runs free. Every player input of the battle asks `gate` first; once the profile's
// tutorial is finished the gate is open and the component does nothing.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/tutorialExcel.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

// The battle inputs the tutorial holds back.
enum class tutorialInput {
    endTurn,           // the end-turn button
    handPress,         // press and release of a hand card
    dragOrDoubleTap,   // begin drag or double tap of a hand card (and the play it starts)
    cardPlayed,        // a card leaves the hero's hand as played
    clickCharacter,    // a tap on a character
    minionTipsClosed,  // the tips of a held minion close
    shownCardLeft,     // the pointer leaves a card shown after play: may the battle resume?
};

struct gateResult {
    bool allow = true;     // the input goes on
    bool trigger = false;  // the current step is done (run before the input goes on)
    bool operator==(const gateResult&) const = default;
};

class combatTutorial : public engine::Component {
public:
    static inline engine::Ref<combatTutorial> instance;

    std::string tutorialState;  // "禁止操作", "限定操作", "自由操作"; empty when finished
    engine::Ref<engine::GameObject> tMask;     // the mask container
    engine::Ref<engine::GameObject> tTips;     // the hint-pointer container
    engine::Ref<engine::GameObject> tContent;  // the text panels, each with a child "Text"
    engine::Ref<engine::Image> image;          // the picture of a step or a page
    engine::Ref<engine::Text> imageText;       // the page text; its parent is the page panel
    engine::Ref<engine::GameObject> leftButton, rightButton;
    int32_t index = 0;

    // The pure gate: what `input` does in `state` when the current step's judge says `judge`.
    static gateResult gate(std::string_view state, tutorialInput input, bool judge);
    // The one gate call of the battle's inputs: whether the input goes on. Runs `trigger()` when
    // the step is done. Open when the tutorial is finished or no tutorial is on the scene.
    static bool pass(tutorialInput input, std::string_view name = {});

    // The input matches the current step.
    bool actionJudge(std::string_view action, std::string_view param) const;
    // The step's input happened: on to the next step.
    void trigger();
    // Closes the shown text (its time is up, or it was tapped).
    void click();
    // The page buttons; left = previous.
    void clickLeftRightButton(bool left);

    // "【" -> `open`, "】" -> "</color>", every letter t -> a line break.
    static std::string rewrite(const std::string& text, std::string_view open);
    // A step's text and a page's text, rewritten with their highlight colours.
    static std::string stepText(std::string_view content) { return rewrite(std::string(content), "<color=#21610B>"); }
    static std::string pageText(std::string_view content) { return rewrite(std::string(content), "<color=#00FF00>"); }
    // The step's text is shown (a tap on it closes it).
    bool textShown() const { return startTiming2; }
    // The mask container is shown.
    bool maskShown() const;
    // The current step, none after the last.
    const std::optional<combatT>& step() const { return ctInfo; }
    // Times finishTutorial was sent by this battle (at most 1).
    int32_t finishSent() const { return finished ? 1 : 0; }

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // Advances the clocks by `dt` seconds (update passes the frame time).
    void advance(float dt);

private:
    float clock = 0.f;
    float clock2 = 0.f;
    std::optional<combatT> ctInfo;
    float delay = 0.f;
    float duration = 0.f;
    bool startTiming = true;
    bool startTiming2 = false;
    std::vector<engine::Ref<engine::GameObject>> maskList, tipsList, contentList;
    std::optional<imageT> itInfo;
    bool scripted = false;
    bool finished = false;
    std::set<std::string> reported;  // indices beyond the layer, logged once each

    void loadStep(size_t i);
    void nextStep();
    void finishTutorial();
    void showPage();
    void showPicture(const std::string& path);
    // The element `i` of `list`; none for -1, logged once when beyond the layer.
    engine::GameObject* element(std::vector<engine::Ref<engine::GameObject>>& list, int32_t i, const char* what);
};

}  // namespace game
