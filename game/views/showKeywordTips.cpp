/*
 * Runs a view's keyword tips from marked text to a placed column. showDes() collects the rows and
 * must come before showTips(), which turns them into entries and moves the column, still
 * transparent, to the root canvas. update() waits a moment, then place() fits the column to the
 * canvas edges and reveals it. hideKeywordTips() takes it back under the view, ready for the next
 * opening.
 */
#include "game/views/showKeywordTips.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/views/cardPrefab.h"
#include "game/views/viewBuild.h"

namespace game {

namespace {

void setAlpha(engine::GameObject* col, float a) {
    if (auto* cg = col ? col->getComponent<engine::CanvasGroup>() : nullptr) cg->alpha = a;
}

// Climbs to the topmost ancestor and accepts it only if it carries a Canvas; otherwise the object
// named "Canvas" is used.
engine::GameObject* rootCanvasOf(engine::GameObject* obj) {
    for (engine::GameObject* o = obj; o; o = o->parent())
        if (!o->parent() && o->getComponent<engine::Canvas>()) return o;
    return engine::GameObject::find("Canvas");
}

}  // namespace

showKeywordTips* showKeywordTips::attach(engine::GameObject* view, engine::Vec2 columnAt) {
    engine::World::BuildScope scope;
    auto* parent = viewBuild::node(view, "tipsParent", 0, 0);
    auto* col = viewBuild::node(parent, "keywordTipsList", tipsEntryPrefab::width, 0, columnAt.x, columnAt.y);
    // With the pivot at the top left, the column's position is its upper corner, and the column
    // extends right and down from it. place() counts on this.
    col->transform().setPivot({0, 1});
    auto* layout = col->addComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 4.f;
    layout->fitHeight = true;
    // The column lets the pointer through, so it does not cover the controls beneath it.
    col->addComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    auto* tips = view->addComponent<showKeywordTips>();
    tips->keywordTipsList = col->ref();
    tips->tipsParent = parent->ref();
    tips->keywordTipsPrefab = tipsEntryPrefab::create;
    return tips;
}

void showKeywordTips::awake() {
    if (auto* col = keywordTipsList.get()) {
        for (const auto& ch : col->children()) engine::GameObject::destroy(ch.get());
        col->setActive(false);
    }
    ktpList.clear();
    clock = 0.f;
    tipsMove = false;
    kOrigin = {};
}

void showKeywordTips::onDestroy() {
    // An open column hangs on the canvas and would outlive the view, so it is destroyed here. One
    // still under tipsParent goes with the view's own children.
    if (auto* col = keywordTipsList.get(); col && col->parent() != tipsParent.get()) engine::GameObject::destroy(col);
}

bool showKeywordTips::isOpen() const {
    auto* col = keywordTipsList.get();
    return col && col->activeSelf();
}

std::string showKeywordTips::showDes(const std::string& des) {
    // Rows of the previous description are dropped, so showTips() offers just the keywords of the
    // latest one.
    tipsList.clear();
    keywordMarking markAgain;
    markAgain.skipMarked = false;
    return cardPrefab::findKeyword(des, tipsList, markAgain);
}

void showKeywordTips::showTips() {
    for (const auto& e : ktpList)
        if (auto* obj = e.get()) {
            obj->setActive(false);
            engine::GameObject::destroy(obj);
        }
    ktpList.clear();
    auto* col = keywordTipsList.get();
    if (tipsList.empty() || !col) return;
    // Reopening while open starts again from beside the view.
    if (auto* parent = tipsParent.get(); parent && col->parent() != parent) {
        col->setParent(parent, false);
        col->transform().setLocalScale(1.f);
        col->transform().setLocalPosition(kOrigin);
    }
    col->setActive(true);
    // Remembered before the move to the canvas, while the position is still relative to
    // tipsParent; hiding and reopening restore it there.
    if (kOrigin == engine::Vec3{}) kOrigin = col->transform().localPosition();
    for (const auto& row : tipsList)
        if (auto* entry = keywordTipsPrefab ? keywordTipsPrefab(col) : nullptr) {
            tipsEntryPrefab::fill(entry, row.key.str(), row.des.str());
            ktpList.push_back(entry->ref());
        }
    if (auto* layout = col->getComponent<engine::VerticalLayoutGroup>()) layout->layout();
    tipsMove = true;
    clock = 0.f;
    setAlpha(col, 0.f);
    // place() compares the column's local position with the canvas's extents, which works once the
    // column is a direct child of the canvas.
    if (auto* canvas = rootCanvasOf(gameObject())) {
        col->setParent(canvas, true);
        col->setAsLastSibling();
    }
}

void showKeywordTips::update() {
    if (!tipsMove) return;
    // With frames of 0.04 s the clock reads 0.04, 0.08 and 0.12, and the fourth update places the
    // column.
    if (clock > 0.1f) {
        clock = 0.f;
        tipsMove = false;
        place();
    } else {
        clock += engine::Time::deltaTime();
    }
}

void showKeywordTips::place() {
    auto* col = keywordTipsList.get();
    if (!col) return;
    // Edges are the canvas's own extents, whatever the window size.
    const float halfW = engine::Canvas::kWidth / 2.f, halfH = engine::Canvas::kHeight / 2.f;
    float w = col->transform().size().x, h = col->transform().size().y;
    float vw = gameObject()->transform().size().x;
    engine::Vec3 p = col->transform().localPosition();
    // The column spans from p.y down to p.y - h. The bottom is corrected first and the top second,
    // so a column taller than the canvas keeps its top in view.
    if (p.y - h < -halfH) p.y = -halfH + 5.f + h;
    if (p.y > halfH) p.y = halfH - 5.f;
    // Past the right edge, the column flips to the view's other side. For a 260 wide tile and a
    // 200 wide column it moves by 470: from 140 to -330, so it ends at -130, the tile's left edge.
    if (p.x + w > halfW) p.x -= w + vw + 10.f;
    col->transform().setLocalPosition(p);
    setAlpha(col, 1.f);
}

void showKeywordTips::hideKeywordTips() {
    auto* col = keywordTipsList.get();
    if (!col) return;
    // The parent is restored before the position, because kOrigin is relative to tipsParent.
    if (auto* parent = tipsParent.get(); parent && col->parent() != parent) col->setParent(parent, false);
    col->transform().setLocalScale(1.f);
    // Closed before it ever opened, the column keeps the place the template gave it.
    if (kOrigin != engine::Vec3{}) col->transform().setLocalPosition(kOrigin);
    tipsMove = false;
    clock = 0.f;
    setAlpha(col, 1.f);
    col->setActive(false);
}

}  // namespace game
