#pragma once

#include <string_view>

namespace curvista {

// The three devices a figure is drawn on. Any other device name draws nothing.
enum class Device { Screen, Printer, Hpgl, None };

// "SCREEN", "PRINTER" and "HPGL", compared exactly.
inline Device DeviceFromName(std::string_view name) {
    if (name == "SCREEN") return Device::Screen;
    if (name == "PRINTER") return Device::Printer;
    if (name == "HPGL") return Device::Hpgl;
    return Device::None;
}

} // namespace curvista
