#pragma once
// The look the menu and run screens share: one palette, one type scale and the pictures of
// panels, buttons, bars, tooltips and the map, so every screen reads as the same game.
// assets/art/README.md gives the reasons for each colour and size.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Image;
}

namespace game::uiStyle {

// The palette.
inline const engine::Color ink = engine::Color::rgb(0x1B1F2A);
inline const engine::Color panel = engine::Color::rgb(0x262C3A);
inline const engine::Color panelEdge = engine::Color::rgb(0x4A5570);
inline const engine::Color parchment = engine::Color::rgb(0xE9DFC4);
inline const engine::Color gold = engine::Color::rgb(0xD9B45A);
inline const engine::Color goldLight = engine::Color::rgb(0xF3DE9A);
inline const engine::Color bronze = engine::Color::rgb(0x9A6A3A);  // the ordinary button
inline const engine::Color quiet = engine::Color::rgb(0x5A6072);   // back, cancel, close
inline const engine::Color danger = engine::Color::rgb(0x8A3434);  // a button that throws something away
inline const engine::Color good = engine::Color::rgb(0x4FC16B);    // done, gained
inline const engine::Color caption = engine::Color::rgb(0xFFF4DC);  // text on a button
// A highlighted word inside a description on a dark tile: the green of `good`, which reads on
// navy where a dark green sinks into it.
inline const char* const keywordMarkup = "<color=#4FC16B>";

// The type scale: every text of the screens takes one of these sizes.
namespace size {
constexpr int display = 120;  // the game's name on the main menu
constexpr int banner = 80;    // a result's title (the settlement's)
constexpr int title = 56;     // screen titles
constexpr int heading = 44;   // panel titles, big numbers
constexpr int large = 36;     // main buttons, names
constexpr int body = 28;      // texts, list rows, small buttons
constexpr int small = 24;     // descriptions, tips
constexpr int card = 20;      // card texts, captions under icons
constexpr int tiny = 16;      // keywords and the smallest captions
}  // namespace size
// The step of the scale nearest to `requested` (the smaller one on a tie, so nothing outgrows its box).
int textSize(int requested);

// The pictures (logical paths the art catalogue serves with our drawings).
inline const char* const panelSprite = "ui/面板";          // a panel in the colour it is given
inline const char* const dialogSprite = "ui/对话框";       // a confirm panel or dialog: gold edge
inline const char* const buttonSprite = "ui/按钮";         // a button in the colour it is given
inline const char* const coverSprite = "ui/遮罩";          // a full-screen dimming, darker at the edges
inline const char* const screenSprite = "ui/幕布";         // an opaque panel that fills the screen
inline const char* const mapSprite = "ui/地图底";          // the map's own ground
inline const char* const trackSprite = "ui/进度条底";      // a bar's or slider's track
inline const char* const fillSprite = "ui/进度条";         // a bar's fill in the colour it is given
inline const char* const handleSprite = "ui/滑块";         // a slider's knob
inline const char* const tooltipSprite = "ui/提示框";      // a tooltip's frame
inline const char* const pathSprite = "ui/路径";           // a path between two steps of the map
inline const char* const tileSprite = "ui/关卡底";         // a step's round tile on the map
inline const char* const slotSprite = "ui/格子";           // an empty place for an item
inline const char* const selectSprite = "ui/选中框";       // the glowing ring round what is picked
inline const char* const bubbleSprite = "ui/对话气泡";     // a villager's speech bubble
// The villagers who see the hero off.
inline const char* const villagerSprites[3] = {"ui/村民1", "ui/村民2", "ui/村民3"};
// The full-screen backgrounds of the screens.
inline const char* const menuBackground = "ui/主界面背景";
inline const char* const choiceBackground = "ui/选择背景";
inline const char* const levelBackground = "ui/关卡背景";
inline const char* const resultBackground = "ui/结算背景";
inline const char* const bookBackground = "ui/图鉴背景";
// How dark a painted background is drawn, so texts and panels over it stay readable.
inline const engine::Color backgroundTint = engine::Color::rgb(0x6A6A78);

// Every picture path above (the art check wants each served).
const std::vector<std::string>& spritePaths();

// Dresses an image as a panel, a button plate or a full-screen cover in `color`; a screen-wide
// panel that hides what is below (alpha 0.95 and up) is the opaque screen ground instead.
void dressPanel(engine::Image* image, engine::Color color);
void dressDialog(engine::Image* image);
void dressButton(engine::Image* image, engine::Color color);
void dressCover(engine::Image* image, engine::Color color);
void dressScreen(engine::Image* image, const char* sprite = screenSprite);
// A bar's or slider's track, and its fill in `color`.
void dressTrack(engine::Image* image);
void dressFill(engine::Image* image, engine::Color color);
// A full-screen painted background: cropped to fill, darkened.
void dressBackground(engine::Image* image, const char* sprite);
// The ring round a picked item, in `color`.
void dressSelection(engine::Image* image, engine::Color color);

}  // namespace game::uiStyle
