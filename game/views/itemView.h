#pragma once
// What the three item views (stone, build, treasure) share: the tile and its parts, the tap that
// picks the view into its mode's screen and the confirm button that carries the mode out. Each
// view says what it draws, which slot of its screen keeps the pick and what its confirm does.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/views/cardSelectType.h"
#include "game/views/musicControl.h"
#include "game/views/selectionModes.h"
#include "game/views/showKeywordTips.h"
#include "game/views/viewBuild.h"

namespace game {

// `View` derives from itemView<View> and has:
//   static constexpr const char* objectName;          the tile's object name
//   static constexpr selectionModes::item kind;       which button texts it takes
//   engine::Ref<View>* pickSlot();                    where its screen keeps the pick (or null)
//   bool carryOut();                                  the confirm; false leaves the tips open
template <class View>
class itemView : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> name;
    engine::Ref<engine::Text> des;
    engine::Ref<engine::GameObject> kuang;  // the selection frame
    engine::Ref<engine::Text> useBtn;       // the confirm button's text; its parent is the button
    cardSelectType type = cardSelectType::none;

    // Builds the view under `parent`.
    static View* create(engine::GameObject* parent) {
        auto parts = selectionModes::buildItemView(parent, View::objectName);
        auto* view = parts.root->template addComponent<View>();
        view->icon = parts.icon;
        view->name = parts.name;
        view->des = parts.des;
        view->kuang = parts.kuang;
        view->useBtn = parts.useBtn;
        auto r = view->template ref<View>();
        parts.tap->onClick.addListener([r] {
            if (auto* v = r.get()) v->click();
        });
        parts.confirm->onClick.addListener([r] {
            if (auto* v = r.get()) v->confirm();
        });
        return view;
    }

    // The frame and the confirm button start hidden.
    void awake() override { selectionModes::mark(kuang, useBtn, false); }

    // A tap: the screen's previous pick loses its frame and button, this view becomes the pick
    // and gains them with the mode's button text. Without a slot the view is still marked.
    void click() {
        if (type == cardSelectType::none) return;
        auto& self = static_cast<View&>(*this);
        if (auto* slot = self.pickSlot()) {
            if (auto* previous = slot->get(); previous && previous != &self)
                selectionModes::mark(previous->kuang, previous->useBtn, false);
            *slot = self.template ref<View>();
        }
        if (auto* t = useBtn.get()) t->setText(selectionModes::buttonText(type, View::kind));
        selectionModes::mark(kuang, useBtn, true);
        // A view low in a list would hide its button below the view's edge.
        if (auto* list = engine::ScrollView::enclosing(gameObject())) list->reveal(gameObject());
        musicControl::voice("UI-选中");
    }

    // The confirm button: carries the mode out, then closes the keyword tips.
    void confirm() {
        if (!static_cast<View&>(*this).carryOut()) return;
        if (auto* tips = getComponent<showKeywordTips>()) tips->hideKeywordTips();
    }

protected:
    // Draws picture, title and description in mode `t`.
    void draw(const std::string& image, const std::string& title, const std::string& description, cardSelectType t) {
        type = t;
        if (auto* i = icon.get()) i->setSprite(image);
        viewBuild::setText(name, title);
        viewBuild::setText(des, description);
    }
    // The description with its keywords marked; their rows are kept for the tip column.
    std::string markKeywords(const std::string& description) {
        auto* tips = getComponent<showKeywordTips>();
        return tips ? tips->showDes(description) : description;
    }
};

}  // namespace game
