/*
 * Builds an achievement tile and fills it from one achievement's data. create lays out the nodes
 * and keeps references to them in the component; show then writes picture, texts and mark through
 * those references, with describe supplying the text. The caller must call show after create,
 * since the tile has no achievement data and its finished mark is not yet set before that.
 */
#include "game/meta/achievementPrefab.h"

#include "game/data/historyAchievement.h"
#include "game/meta/screenBuild.h"
#include "game/views/viewBuild.h"

namespace game {

namespace {

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// expanded again and the loop ends. The pattern must not be empty.
void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
}

}  // namespace

achievementPrefab* achievementPrefab::create(engine::GameObject* parent) {
    using engine::Color;
    auto* tile = screenBuild::panel(parent, "achievementPrefab", width, height, 0, 0, Color::rgb(0x2A3448, 0.97f));
    auto* view = tile->addComponent<achievementPrefab>();
    view->im = viewBuild::image(tile, "im", 150, 150, -210, 0, "")->ref<engine::Image>();
    auto* n = viewBuild::label(tile, "name", 400, 50, 80, 55, 36, Color::rgb(0xF2D9A0));
    n->setAlignment(engine::TextAlign::middleLeft);
    view->name = n->ref<engine::Text>();
    auto* d = viewBuild::label(tile, "des", 400, 110, 80, -25, 24);
    d->setAlignment(engine::TextAlign::middleLeft);
    d->setWrap(true);
    view->des = d->ref<engine::Text>();
    auto* mark = viewBuild::label(tile, "finish", 120, 50, 220, 70, 28, Color::rgb(0x4FC16B));
    mark->setText("已完成");
    view->finish = mark->gameObject()->ref();
    return view;
}

std::string achievementPrefab::describe(const achievementData& ad) {
    const auto& row = ad.achievementInfo;
    std::string s = row.des.str();
    // A row with one parameter fills "{0}" and turns "{1}" and "{2}" into empty text, so no marker
    // is left on the tile.
    for (size_t i = 0; i < 3; ++i)
        replaceAll(s, "{" + std::to_string(i) + "}", i < row.paramList.size() ? row.paramList[i].str() : std::string());
    // With 3 of 10 done, an empty clearType gives "3/10"; any other clearType gives "10".
    const std::string target = row.clearType.empty() ? std::to_string(ad.currentCount) + "/" + std::to_string(row.count)
                                                     : std::to_string(row.count);
    replaceAll(s, "{n}", target);
    return s;
}

void achievementPrefab::show(const achievementData& ad) {
    viewBuild::setActive(finish, ad.finish);
    if (im) im->setSprite(ad.achievementInfo.image.str());
    viewBuild::setText(name, ad.achievementInfo.name.str());
    viewBuild::setText(des, describe(ad));
}

}  // namespace game
