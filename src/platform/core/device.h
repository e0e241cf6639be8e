// Facts about the device that game code reads: screen, density, safe area, language and
// network. Backends fill them; headless runs and tests set them as they like.
#pragma once

#include <string>

#include "platform/core/math.h"

namespace engine {

enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

struct DeviceInfo {
    int screenWidth = 1080;
    int screenHeight = 1920;
    float dpi = 420;  // 0 where the platform cannot tell
    Rect safeArea{0, 0, 1080, 1920};
    std::string systemLanguage = "English";
    NetworkReachability reachability = NetworkReachability::ViaLocalAreaNetwork;
    std::string platform = "headless";  // "headless", "desktop", "web"
    bool touchScreen = false;           // the page: navigator.maxTouchPoints; the desktop: none
};

// Facades.
struct Screen {
    static int width();
    static int height();
    static float dpi();
    static Rect safeArea();
};

struct Application {
    static const std::string& systemLanguage();
    static NetworkReachability internetReachability();
    static const std::string& platform();
    static bool hasTouchScreen();
    // False while the app is in the background (window unfocused or minimised, page hidden).
    static bool isFocused();
};

}  // namespace engine
