#pragma once
// What the analytics service knows about the device: sent with the analytics events and, under
// "common_params", with the sign-in requests. The device id is a random number made on the first
// start and kept in the data folder; nothing is derived from the hardware.
#include <string>

namespace game {

struct DeviceInfo {
    std::string app_version;
    std::string carrier;        // no mobile carrier on a desktop: empty
    std::string device_id;
    std::string device_model;
    std::string manufacturer;
    std::string network_type;   // not known to the game: empty
    std::string os;
    std::string os_version;
    int screen_height = 0;
    int screen_width = 0;

    // The file in the data folder that keeps the device id.
    static constexpr const char* kIdFile = "device_id.txt";

    // Reads the device values now (the id is made and stored on first use).
    static DeviceInfo collect();
    // The device id alone.
    static std::string deviceId();
    // Tests: forget the id held in memory.
    static void resetForTests();
};

}  // namespace game
