/*
 * Shows how far the run has come, as a small bar with boss heads and as a full map panel. start
 * fills the small view; showLevelMap rebuilds the panel from levelProgress at each opening, with
 * one block per boss and the reward steps as nodes in the block's row. Each node is a levelInMap:
 * create builds its parts with the marks and paths hidden, and initialize then switches on what
 * the step needs. Nodes are replaced, not reused, when the map opens again.
 */
#include "game/adventure/levelMap.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "game/data/levelProgress.h"
#include "game/data/loadJson.h"
#include "game/data/rowLookup.h"
#include "game/data/textHelper.h"
#include "game/meta/runProgress.h"
#include "game/meta/screenBuild.h"
#include "game/views/viewBuild.h"
#include "game/views/uiStyle.h"

namespace game {

using viewBuild::setActive;

namespace {

// A null object is ignored, so a findChild result can be passed in directly.
void setChildText(engine::GameObject* obj, const std::string& s) {
    if (!obj) return;
    if (auto* t = obj->getComponentInChildren<engine::Text>(true)) t->setText(s);
}

void showObject(engine::GameObject* obj, bool on) {
    if (obj) obj->setActive(on);
}

}  // namespace

void levelMap::awake() { instance = ref<levelMap>(); }

void levelMap::onDestroy() {
    if (instance.get() == this) instance.reset();
}

float levelMap::miniMapValue() { return runProgress::fraction(1); }

void levelMap::start() {
    setMiniMapProgress();
    auto* heads = bossLevel.get();
    if (!heads) return;
    const auto& bosses = levelProgress::bossList;
    // The heads are slots already placed under bossLevel, so the loop stops at the shorter of
    // bosses and slots.
    for (size_t i = 0; i < bosses.size() && static_cast<int>(i) < heads->childCount(); ++i) {
        auto* slot = heads->child(static_cast<int>(i));
        if (auto* img = slot->getComponent<engine::Image>(); img && bosses[i]) img->setSprite(bosses[i]->head);
        if (slot->childCount() > 0) {
            bool beaten = static_cast<int>(i) < levelProgress::killBossNum;
            // The beaten mark, the slot's first child, is shown or hidden by scale. With
            // killBossNum 2, slots 0 and 1 show it.
            slot->child(0)->transform().setLocalScale(beaten ? engine::Vec3{1, 1, 1} : engine::Vec3{0, 0, 1});
        }
    }
}

void levelMap::setMiniMapProgress() {
    if (auto* bar = progressBar.get()) bar->setValue(miniMapValue());
}

void levelMap::showLevelMap() {
    setActive(levelMapPanel, true);
    float value = runProgress::fraction();
    if (auto* bar = progress.get()) bar->setValue(value);
    viewBuild::setText(progressText, runProgress::percentText(value));

    auto* blocks = bossList.get();
    // The panel and its progress bar are already up to date here; without the list or a template
    // only the blocks are left out.
    if (!blocks || !bossInMap || !levelInMap) return;
    // Blocks of the last opening go first, or each opening would add another set.
    for (const auto& c : blocks->children()) engine::GameObject::destroy(c.get());
    std::vector<engine::GameObject*> rows;
    const auto& bosses = levelProgress::bossList;
    for (size_t i = 0; i < bosses.size(); ++i) {
        auto* block = bossInMap(blocks);
        if (!block) continue;
        int bossRow = static_cast<int>(i) + 1;
        // The boss at index i counts as beaten once the run has moved past column 0 of row i + 1.
        // For the first boss, row 1 column 0 is not yet beaten, while row 1 column 1 or row 2 is.
        bool beaten = levelProgress::row > bossRow || (levelProgress::row == bossRow && levelProgress::column > 0);
        showObject(block->findChild("finish"), beaten);
        setChildText(block->findChild("name"), bosses[i] ? bosses[i]->name.str() : std::string());
        if (auto* head = block->findChild("head"))
            if (auto* img = head->getComponent<engine::Image>(); img && bosses[i]) img->setSprite(bosses[i]->head);
        // The last block has nothing after it, so its onward route is hidden.
        if (i + 1 == bosses.size()) showObject(block->findChild("route"), false);
        rows.push_back(block->findChild("levelRow"));
    }
    for (const auto& step : levelProgress::awardAfterBattleList) {
        // A negative row must be skipped before the cast below, which would turn it into a huge
        // index.
        if (!step || step->row < 0) continue;
        // The loop ends at the first step beyond the last block, so awardAfterBattleList has to be
        // in ascending row order; a lower row listed later would not be drawn.
        if (static_cast<size_t>(step->row) >= rows.size()) break;
        auto* nodeObj = levelInMap(rows[static_cast<size_t>(step->row)]);
        if (auto* n = nodeObj ? nodeObj->getComponent<game::levelInMap>() : nullptr) n->initialize(step);
    }
    for (auto* rowObj : rows) {
        if (!rowObj) continue;
        // Short rows are filled up to minNodes with plain path nodes. The child count is read once
        // and then counted up, so the loop ends even if the template returns nothing.
        for (int count = rowObj->childCount(); count < minNodes; ++count) {
            auto* nodeObj = levelInMap(rowObj);
            if (auto* n = nodeObj ? nodeObj->getComponent<game::levelInMap>() : nullptr) n->initialize(nullptr);
        }
    }
    if (auto* scroll = content.get()) {
        const float height = static_cast<float>(rows.size()) * rowPitch;
        scroll->transform().setSize(scroll->transform().size().x, height);
        // Scrolls towards the current row; the clamp below corrects positions near both ends.
        float y = static_cast<float>(levelProgress::row) * rowPitch - rowOffset;
        // Held like a scroll list: no empty band above the first block or below the last.
        if (auto* view = scroll->parent()) {
            const float viewHeight = view->transform().size().y;
            // With a view 800 high and content 2000 high, y stays between 400 and 1600. Content of
            // 600 gives 400 for both limits, so it does not move. The max also keeps the upper
            // limit from falling below the lower one, which std::clamp requires.
            y = std::clamp(y, viewHeight / 2.f, viewHeight / 2.f + std::max(0.f, height - viewHeight));
        }
        scroll->transform().setLocalPosition({0.f, y, 0.f});
    }
}

levelInMap* levelInMap::create(engine::GameObject* parent) {
    auto* root = viewBuild::node(parent, "levelInMap", 200, 300);
    auto* n = root->addComponent<levelInMap>();
    // The text sits in a child of the name object because initialize looks up name and writes to
    // the text found under it.
    auto option = [&](const char* name, float y) {
        auto* img = viewBuild::image(root, name, 100, 100, 0, y, "");
        auto* label = viewBuild::node(img->gameObject(), "name", 200, 40, 0, -70);
        viewBuild::label(label, "Text", 200, 40, 0, 0, 20);
        return img->gameObject();
    };
    const engine::Color routeColour = engine::Color::rgb(0x8A7A5A);
    // The path runs through the middle of the (first) option's picture, node to node.
    n->route1 = viewBuild::image(root, "route1", 60, 8, 100, 80, uiStyle::pathSprite, uiStyle::parchment)->gameObject()->ref();
    // A two-option step: one framed column holding both options, so the second, under the path,
    // reads as the other choice of the same step; the path leaves it from the frame's side.
    auto* fork = viewBuild::node(root, "route2", 200, 350);
    // Centred at -32 with height 350, the column reaches from 143 down to -207. That encloses both
    // options: the first picture's top is at 130 and the second label's bottom at -175.
    fork->transform().setLocalPosition(0.f, -32.f);
    auto* rim = viewBuild::image(fork, "frame", 196, 346, 0, 0, "");
    uiStyle::dressPanel(rim, routeColour);
    rim->raycastTarget = false;
    // 188 by 338 inside 196 by 346 leaves a visible rim of 4 on each side.
    auto* inside = viewBuild::image(fork, "inside", 188, 338, 0, 0, "");
    uiStyle::dressPanel(inside, engine::Color::rgb(0x1A2230));
    inside->raycastTarget = false;
    // 112 within the fork, which is shifted by -32, equals 80 in the node: the height of route1
    // and of the first option, so the path continues level from node to node.
    auto* link = viewBuild::image(fork, "link", 60, 8, 100, 112, uiStyle::pathSprite, uiStyle::parchment);
    link->raycastTarget = false;
    n->route2 = fork->ref();
    auto* l1 = option("level1", 80);
    auto* l2 = option("level2", -85);
    n->level1 = l1->ref();
    n->level2 = l2->ref();
    // The step pictures are round, so the mask over the step not taken is round too.
    n->mask1 = viewBuild::image(l1, "mask1", 100, 100, 0, 0, uiStyle::tileSprite, engine::Color::rgb(0x000000, 0.65f))->gameObject()->ref();
    n->mask2 = viewBuild::image(l2, "mask2", 100, 100, 0, 0, uiStyle::tileSprite, engine::Color::rgb(0x000000, 0.65f))->gameObject()->ref();
    n->finish1 = viewBuild::image(l1, "finish1", 44, 44, 36, 36, "ui/完成", uiStyle::good)->gameObject()->ref();
    n->finish2 = viewBuild::image(l2, "finish2", 44, 44, 36, 36, "ui/完成", uiStyle::good)->gameObject()->ref();
    // Everything optional starts hidden. initialize switches the masks and routes on but not off
    // again, so it expects a freshly created node.
    for (auto* o : {n->mask1.get(), n->mask2.get(), n->finish1.get(), n->finish2.get(), n->route1.get(), n->route2.get()})
        o->setActive(false);
    return n;
}

void levelInMap::initialize(const std::shared_ptr<awardAfterBattleClass>& step) {
    // Null makes a filler node: no options, only the path running on.
    if (!step) {
        setActive(level1, false);
        setActive(level2, false);
        setActive(route1, true);
        return;
    }
    // Steps before the run's position are passed. At row 1, column 2, the steps (0,5) and (1,1)
    // are passed and (2,0) is not; a step in the current row from column 2 on matches neither
    // branch and leaves pass as it was.
    if (step->row < levelProgress::row || (step->row == levelProgress::row && step->column < levelProgress::column))
        pass = true;
    else if (step->row > levelProgress::row)
        pass = false;

    awardList.clear();
    for (const auto& name : textHelper::splitList(step->awardList))
        if (auto a = findRow(loadJson::levelAll.allAward, name)) awardList.push_back(*a);

    auto fill = [](const engine::Ref<engine::GameObject>& level, const awardInformation& a) {
        if (auto* obj = level.get()) {
            obj->setActive(true);
            if (auto* img = obj->getComponent<engine::Image>()) img->setSprite(a.image);
            setChildText(obj->findChild("name"), a.des);
        }
    };
    if (awardList.size() == 1) {
        fill(level1, awardList[0]);
        setActive(level2, false);
        setActive(finish1, pass);
        setActive(route1, true);
    } else if (awardList.size() == 2) {
        fill(level1, awardList[0]);
        fill(level2, awardList[1]);
        if (pass) {
            // selectedLevel holds the name of the award taken. That option gets the finish mark
            // and the other the mask; if it matches neither name, both stay unmarked.
            bool firstChosen = step->selectedLevel == awardList[0].name;
            bool secondChosen = step->selectedLevel == awardList[1].name;
            if (firstChosen) {
                setActive(finish1, true);
                setActive(mask2, true);
            } else if (secondChosen) {
                setActive(finish2, true);
                setActive(mask1, true);
            }
        }
        // A fork shows route2 instead of route1, since its frame brings its own link to the next
        // node.
        setActive(route2, true);
    }
}

}  // namespace game
