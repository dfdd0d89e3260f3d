#pragma once
// The item views the step screens show: a card, stone, treasure or build view made from a
// screen's template under a container, in a selection mode, and what a picked view holds.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "game/data/battleCardClass.h"
#include "game/data/enchantmentExcel.h"
#include "game/data/professionPassiveExcel.h"
#include "game/data/treasureExcel.h"
#include "game/views/cardSelectType.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class cardPrefab;
class enchantmentPrefab;

namespace stepViews {

using viewTemplate = std::function<engine::GameObject*(engine::GameObject* parent)>;

// The card view template of the step screens: a card view with its selection part.
engine::GameObject* cardTemplate(engine::GameObject* parent);
// A card view of `card` in `mode` under `parent`, scaled; nothing without a template.
engine::GameObject* cardView(const viewTemplate& t, engine::GameObject* parent, std::shared_ptr<battleCardClass> card,
                             cardSelectType mode, float scale = 1.f);
// A stone view of `stone`.
engine::GameObject* stoneView(const viewTemplate& t, engine::GameObject* parent, const enchantmentInformation& stone,
                              cardSelectType mode, float scale = 1.f);
// A treasure view.
engine::GameObject* treasureView(const viewTemplate& t, engine::GameObject* parent,
                                 const treasureInformation& treasure, cardSelectType mode, float scale = 1.f);
// A build (profession passive) view.
engine::GameObject* buildView(const viewTemplate& t, engine::GameObject* parent,
                              const professionPassiveInformation& pp, cardSelectType mode, float scale = 1.f);

// The card a card view shows; none for an empty handle.
std::shared_ptr<battleCardClass> cardOf(const engine::Ref<cardPrefab>& view);
// The stone a stone view shows; none for an empty handle.
const enchantmentInformation* stoneOf(const engine::Ref<enchantmentPrefab>& view);
// The stone view on `obj`; empty when there is none.
engine::Ref<enchantmentPrefab> stoneViewOn(engine::GameObject* obj);

// The object a stone view stands on; none for an empty handle.
engine::GameObject* objectOf(const engine::Ref<enchantmentPrefab>& view);

// Removes every child of `container` (at the end of the frame) and takes them out of its list now;
// a scroll list's content goes back to its top.
void clear(engine::GameObject* container);

}  // namespace stepViews
}  // namespace game
