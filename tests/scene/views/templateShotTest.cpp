// Not a check: draws the shared templates (settings panel, tooltip, keyword column, icons) into
// one picture for a person to look at. Runs only with SHOT_DIR set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/data/loadJson.h"
#include "game/views/professionPassivePrefab.h"
#include "game/views/settingPanel.h"
#include "game/views/showKeywordTips.h"
#include "game/views/tipsUI.h"
#include "game/views/treasurePrefab.h"
#include "support/HeadlessApp.h"

using namespace game;

namespace {

// Puts a keyword column, two icons, a tooltip and the settings panel on one canvas, fills them
// with made-up rows and saves the result as shared_templates.png. Nothing is compared; the sole
// check is that the picture was written, and without SHOT_DIR the test skips before it touches the
// tables.
class TemplateShot : public testsupport::HeadlessTest {};

TEST_F(TemplateShot, SharedTemplates) {
    const char* dir = std::getenv("SHOT_DIR");
    if (!dir) GTEST_SKIP() << "set SHOT_DIR to write shared_templates.png";
    // The fixture has no SetUp or TearDown of its own, so the static tables are emptied here and
    // again at the end.
    loadJson::clear();
    for (auto [k, d] : {std::pair{"嘲讽", "敌人必须先攻击它"}, {"护甲", "先于生命承受伤害"}}) {
        tipsInformation t;
        t.key = k;
        t.des = d;
        loadJson::cardAll.allTips.push_back(t);
    }
    auto* canvas = engine::Canvas::createRoot("Canvas");
    canvas->addComponent<engine::Image>()->color = engine::Color::rgb(0x26303F);

    auto* item = engine::GameObject::create("treasureShow", canvas);
    item->transform().setSize(300, 400);
    item->transform().setLocalPosition(-700, 100);
    item->addComponent<engine::Image>()->color = engine::Color::rgb(0x4A3B2A);
    auto* k = showKeywordTips::attach(item, {160, 200});
    // Both keys listed above occur in this text, so the column has two tips to show.
    k->showDes("获得护甲与嘲讽");
    k->showTips();

    treasurePrefab* t = treasurePrefab::create(canvas);
    t->gameObject()->transform().setLocalPosition(-300, -300);
    treasureInformation ti;
    ti.name = "钱袋";
    ti.des = "每场战斗后额外获得10金钱";
    ti.image = "treasure/钱袋";
    t->show(ti);
    professionPassivePrefab* pp = professionPassivePrefab::create(canvas);
    pp->gameObject()->transform().setLocalPosition(-150, -300);
    professionPassiveInformation pi;
    pi.build = "铁壁";
    pi.level = 2;
    pi.image = "pp/铁壁";
    pp->show(pi);

    tipsUI* tips = tipsUI::create(canvas);
    settingPanel* panel = settingPanel::create(canvas);
    panel->gameObject()->transform().setLocalPosition(450, 150);
    panel->gameObject()->transform().setLocalScale(0.7f);
    frames(1);
    panel->gameObject()->setActive(true);
    tips->showTips("<b>钱袋</b>\n每场战斗后额外获得10金钱", t->gameObject(), 3.f);
    // Lets opening effects, where a part has them, run on before the one frame that is saved.
    runFor(0.3f);
    engine::Application::get().draw();
    EXPECT_TRUE(engine::Application::get().renderer()->savePng(std::string(dir) + "/shared_templates.png"));
    // Reached even when savePng fails, because EXPECT_TRUE does not leave the test.
    loadJson::clear();
}

}  // namespace
