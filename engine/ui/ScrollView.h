#pragma once
// A vertically scrolling list: a viewport (clipped by a RectMask2D) shows part of a taller
// content object, which a drag or the mouse wheel moves up and down, clamped so the content never
// leaves a gap at the top or bottom. Taps on buttons inside still work: only a drag past the
// threshold scrolls. The content can be swapped; a layout on it is run before clamping, so it can
// grow in a frame. While there is more than fits, a thin bar at the right edge shows where the
// view is, so a list cut at its edge reads as one that goes on.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class GameObject;

class ScrollView : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    // Builds the usual tree under `parent`: the scroll view of `size`, a "Viewport" child with a
    // RectMask2D filling it, a "Content" child of the viewport with its pivot at the top, and a
    // "scrollBar" (a track and its "handle") along the right edge, above the viewport.
    static ScrollView* create(const char* name, GameObject* parent, Vec2 size);

    void setViewport(GameObject* viewport);
    GameObject* viewport() const { return viewport_.get(); }
    // The object that scrolls; it should be a child of the viewport.
    void setContent(GameObject* content);
    GameObject* content() const { return content_.get(); }
    // The bar kept in step with the scroll: shown only while the content is taller than the view,
    // its "handle" child sized to the share in view and placed at the offset.
    void setScrollBar(GameObject* bar);
    GameObject* scrollBar() const { return scrollBar_.get(); }

    // Canvas units one wheel notch moves the content.
    float wheelStep = 120.f;

    // 1 shows the top of the content, 0 its bottom (1 when it all fits).
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float v);
    // How far the content is scrolled down from its top, in viewport units, and the most it can be.
    float scrollOffset() const;
    float maxScrollOffset() const;

    // Scrolls the least that brings `target` (with its active descendants) wholly into view.
    void reveal(GameObject* target);
    // The list whose content holds `obj`, or none.
    static ScrollView* enclosing(GameObject* obj);

    // A drag moves the content with the pointer; each late update keeps it clamped.
    void onBeginDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onEndDrag(PointerEventData& e) override;
    void onScroll(PointerEventData& e) override;
    void lateUpdate() override;

private:
    // The content's top and height in the viewport's local space; false without both objects.
    bool measure(float& contentTop, float& contentHeight, float& viewTop, float& viewHeight) const;
    void setOffset(float offset);
    float localY(Vec2 canvasPos) const;
    void placeScrollBar();
    Ref<GameObject> viewport_;
    Ref<GameObject> content_;
    Ref<GameObject> scrollBar_;
    float dragStartOffset_ = 0.f;
    float dragStartY_ = 0.f;
};

}  // namespace engine
