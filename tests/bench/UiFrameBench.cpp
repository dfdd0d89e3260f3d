// A screen of 500 widgets (200 texts that do not change, 300 images): the cost of one headless
// frame of the loop, and of drawing it at 1920 x 1080 with the software renderer.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRenderCache.h"
#include "support/HeadlessApp.h"

using namespace engine;

namespace {

// Two of the eight entries carry markup, so 24 of the 100 descriptions include rich text. The card
// loop indexes with i % 8, which has to match the length of this array.
const char* const kWords[] = {"攻击", "防御", "生命值", "抽一张牌", "回合结束", "<b>暴击</b>", "<color=#FFCC00>金币</color>", "能量 3"};

// Rows of cards: a picture, a frame and a cost gem per card, and two texts on it.
void buildScreen(bool everyFrameSameText) {
    // The library may call a benchmark function several times, and each call builds the screen
    // anew, hence the reset first.
    testsupport::resetEngine();
    GameObject* canvas = Canvas::createRoot();
    for (int i = 0; i < 100; ++i) {
        GameObject* card = GameObject::create("card" + std::to_string(i), canvas);
        card->transform().setSize(160, 220);
        // Twelve cards to a row, side by side at their own width of 160. Rows are 110 apart while
        // cards are 220 tall, so neighbouring rows overlap by half. Card 13 lands at x = -720, y =
        // 310.
        card->transform().setLocalPosition(static_cast<float>(-880 + (i % 12) * 160), static_cast<float>(420 - (i / 12) * 110));
        auto* frame = card->addComponent<Image>();
        frame->color = Color::rgb(0x303848);
        GameObject* art = GameObject::create("art", card);
        art->transform().setSize(140, 100);
        art->transform().setLocalPosition(0, 40);
        // Twenty different paths, each used by five cards.
        art->addComponent<Image>()->setSprite("card/art" + std::to_string(i % 20));
        GameObject* gem = GameObject::create("gem", card);
        gem->transform().setSize(36, 36);
        gem->transform().setLocalPosition(-62, 92);
        gem->addComponent<Image>()->color = Color::rgb(0x2060E0);
        GameObject* name = GameObject::create("name", card);
        name->transform().setSize(150, 30);
        name->transform().setLocalPosition(0, -30);
        auto* nameText = name->addComponent<Text>();
        nameText->setFontSize(22);
        nameText->setText(std::string("卡牌") + std::to_string(i));
        GameObject* desc = GameObject::create("desc", card);
        desc->transform().setSize(150, 70);
        desc->transform().setLocalPosition(0, -80);
        auto* descText = desc->addComponent<Text>();
        descText->setFontSize(18);
        // The word repeats every 8 cards and the number every 9, so the first 72 descriptions all
        // differ and card 72 repeats card 0. Card 10 reads "生命值，造成2点伤害".
        descText->setText(std::string(kWords[i % 8]) + "，造成" + std::to_string(i % 9 + 1) + "点伤害");
        if (everyFrameSameText) {
            // A view that writes its texts every frame, as game views do.
            struct Rewrite : Component {
                Text* t = nullptr;
                std::string s;
                void update() override { t->setText(s); }
            };
            // It sits on the same object as the text it points to and writes back the text's own
            // current string, so the content never changes.
            auto* r = desc->addComponent<Rewrite>();
            r->t = descText;
            r->s = descText->text();
        }
    }
    // One untimed frame and draw, so the cost of rendering the texts for the first time stays out
    // of the measured loops.
    Application::get().frame();
    Application::get().draw();  // first draw renders every text once
}

void BM_HeadlessFrame500Widgets(benchmark::State& state) {
    testsupport::ensureHeadlessApp();
    buildScreen(false);
    for (auto _ : state) Application::get().frame();
    // 100 cards with three images and two texts each.
    state.counters["widgets"] = 500;
}
BENCHMARK(BM_HeadlessFrame500Widgets)->Unit(benchmark::kMicrosecond);

// Differs from the benchmark above only in the 100 components that set an unchanged text, so the
// gap between the two results is the price of those updates and calls.
void BM_HeadlessFrameTextsRewrittenEachFrame(benchmark::State& state) {
    testsupport::ensureHeadlessApp();
    buildScreen(true);
    for (auto _ : state) Application::get().frame();
}
BENCHMARK(BM_HeadlessFrameTextsRewrittenEachFrame)->Unit(benchmark::kMicrosecond);

void BM_Draw500Widgets1080pSoftware(benchmark::State& state) {
    testsupport::ensureHeadlessApp();
    buildScreen(true);
    // Read after the screen is built, so the warm-up draw is not counted. The counter below is the
    // total over all passes, not per frame; above zero, it means texts were rendered again during
    // the loop.
    long renders = TextRenderCache::renderCount();
    for (auto _ : state) {
        Application::get().frame();
        Application::get().draw();
    }
    state.counters["textRenders"] = static_cast<double>(TextRenderCache::renderCount() - renders);
}
BENCHMARK(BM_Draw500Widgets1080pSoftware)->Unit(benchmark::kMillisecond);

}  // namespace
