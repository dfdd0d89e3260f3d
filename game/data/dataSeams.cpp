/*
 * Forwards two calls to handlers that other subsystems install, so callers need not test whether a
 * handler is present.
 */
#include "game/data/dataSeams.h"

#include "engine/core/Log.h"

namespace game {

void dataSeams::callChangeAttr(characterClass& character, const std::string& attrName, const std::string& attrType,
                               int value) {
    if (changeAttr) {
        changeAttr(character, attrName, attrType, value);
        return;
    }
    engine::Log::warnOnce("seam.changeAttr", "no attribute rule installed: \"" + attrName + "\" " + attrType + " " +
                                                 std::to_string(value) + " not applied");
}

// Unlike callChangeAttr, a missing handler is passed over without a log line.
void dataSeams::callFreshShopPrice() {
    if (freshShopPrice) freshShopPrice();
}

}  // namespace game
