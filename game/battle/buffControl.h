#pragma once
// The buffs of one character on the field: named, stackable states (divine shield, lifesteal,
// stun, stealth, poison ...) with their counts. A buff row may carry an attribute bonus per
// stack, applied to the temporary layer, and a passive lent to the holder while it lasts; each
// buff shows one icon with its count (when its row has a picture) and one visual effect.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/battle/buffClass.h"

namespace engine {
class GameObject;
}

namespace game {

class passiveBuffIcon;
class monsterIconUI;

class buffControl : public engine::Component {
public:
    std::vector<buffClass> buffList;                  // in the order first added; one per name
    engine::Ref<engine::GameObject> buffParticle;     // where buff effects are placed
    std::vector<engine::Ref<passiveBuffIcon>> buffIconList;  // the icons shown, in the order made
    engine::Ref<engine::GameObject> content;          // the icon row
    std::function<engine::GameObject*(engine::GameObject* parent)> passiveBuffIconPrefab;  // icon template

    // A buff of that name is held (any count).
    bool haveBuff(std::string_view buffName) const;
    // The stack count of a held buff, 0 when not held.
    int32_t buffNum(std::string_view buffName) const;
    // Adds `num` stacks of the buff row named `buffName`; a name without a row adds nothing.
    void addBuff(std::string_view buffName, int32_t num);
    // Removes stacks: `endValue` is "减少层数" (the row's own per-use amount) or a decimal count.
    // Never more than are held; at exactly 0 the buff goes.
    void reduceNum(std::string_view buffName, std::string_view endValue);
    // Removes the buff, its attribute bonus, its lent passive, its icon and its effect.
    void removeBuff(std::string_view buffName);
    // Adds `num` to the buff's icon, or makes the icon when the row has a picture.
    void showBuffIcon(const buffInformation& bInfo, int32_t num, bool showTips);
    // Creates ("particle/" + name under buffParticle) or removes the buff's effect.
    void setBuffParticle(std::string_view particleName, bool create);

private:
    monsterIconUI* holder() const;
    buffClass* held(std::string_view buffName);
    passiveBuffIcon* icon(std::string_view buffName) const;
};

}  // namespace game
