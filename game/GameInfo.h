#pragma once
// Names shown by the program about itself.
namespace game {

// The working title, shown on the main menu and the window.
const char* workingTitle();

}  // namespace game
