/*
 * Assembles a snapshot of build, machine and display values from the compiled-in version, Linux
 * system files, uname and SDL. The device id is looked up in memory, then in the data folder, and
 * generated last; the copy in memory keeps it the same between calls even with no folder set.
 */
#include "game/account/DeviceInfo.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <random>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"

namespace game {

namespace {

std::string& heldId() {
    static std::string id;
    return id;
}

// Accepts exactly what newId produces, 32 lowercase hex digits; an upper-case letter or a cut-off
// file fails and leads to a new id.
bool isIdForm(const std::string& s) {
    return s.size() == 32 && std::all_of(s.begin(), s.end(), [](char c) {
               return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
           });
}

std::string newId() {
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    std::string id;
    // The mask keeps four random bits, one hex digit, so 32 passes give 128 bits.
    for (int i = 0; i < 32; ++i) id += hex[rd() & 15];
    return id;
}

// One line of a system description file, trimmed; empty when unreadable.
std::string readLine(const char* path) {
    auto text = engine::readFile(path);
    if (!text) return {};
    std::string s = text->substr(0, text->find('\n'));
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    return s;
}

}  // namespace

std::string DeviceInfo::deviceId() {
    std::string& id = heldId();
    if (!id.empty()) return id;
    bool haveFolder = !engine::DataFolder::path().empty();
    if (haveFolder) {
        auto stored = engine::DataFolder::readText(kIdFile);
        // Cuts off the newline written below, which would make 33 characters and fail the form
        // check.
        std::string s = stored ? stored->substr(0, stored->find('\n')) : std::string();
        if (isIdForm(s)) return id = s;
        if (stored) engine::Log::warn("device id file is malformed; a new device id is made");
    }
    id = newId();
    if (haveFolder) engine::DataFolder::writeText(kIdFile, id + "\n");
    return id;
}

DeviceInfo DeviceInfo::collect() {
    DeviceInfo d;
    d.app_version = GAME_VERSION;
    d.device_id = deviceId();
    d.device_model = readLine("/sys/devices/virtual/dmi/id/product_name");
    d.manufacturer = readLine("/sys/devices/virtual/dmi/id/sys_vendor");
    d.os = SDL_GetPlatform();
    utsname u{};
    if (uname(&u) == 0) d.os_version = u.release;
    SDL_DisplayMode mode{};
    // Without a running video subsystem the size stays 0 by 0.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetCurrentDisplayMode(0, &mode) == 0) {
        d.screen_width = mode.w;
        d.screen_height = mode.h;
    }
    return d;
}

void DeviceInfo::resetForTests() { heldId().clear(); }

}  // namespace game
