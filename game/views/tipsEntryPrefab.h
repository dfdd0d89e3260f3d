#pragma once
// The template of one entry of a keyword or enchantment tip column: a dark box with a bold
// "key" line above a wrapped "des" text; the box grows with the text. Card views, item views
// and character tips all make their entries from it.
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

// Builds one entry under a column; views keep one in a field so a screen can swap it.
using tipsEntryTemplate = std::function<engine::GameObject*(engine::GameObject* column)>;

class tipsEntryPrefab {
public:
    static constexpr float width = 200.f;

    // A new entry under `column`, top-left pivot, with empty "key" and "des".
    static engine::GameObject* create(engine::GameObject* column);
    // Sets both texts and fits the entry's height to them.
    static void fill(engine::GameObject* entry, const std::string& key, const std::string& des);
};

}  // namespace game
