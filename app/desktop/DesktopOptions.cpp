#include "app/desktop/DesktopOptions.h"

#include <charconv>
#include <string_view>

namespace desktop {

namespace {

bool ParseSize(std::string_view text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    const auto number = [](std::string_view t, int& out) {
        return std::from_chars(t.data(), t.data() + t.size(), out).ec == std::errc{} && out >= 64 &&
               out <= 8192;
    };
    return number(text.substr(0, x), width) && number(text.substr(x + 1), height);
}

}  // namespace

const char* DesktopUsage() {
    return "[--screenshot FILE] [--fullscreen] [--font FILE] [--size WIDTHxHEIGHT] [--no-vsync]";
}

bool ParseDesktopArgument(int argc, char** argv, int& i, DesktopOptions& options, std::string& error) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--fullscreen") {
        options.fullscreen = true;
    } else if (arg == "--no-vsync") {
        options.vsync = false;
    } else if (arg == "--screenshot" || arg == "--font" || arg == "--size") {
        if (!hasValue) {
            error = std::string(arg) + " needs a value";
            return false;
        }
        const std::string value = argv[++i];
        if (arg == "--screenshot") options.screenshot = value;
        if (arg == "--font") options.fontPath = value;
        if (arg == "--size" && !ParseSize(value, options.width, options.height)) {
            error = "--size needs WIDTHxHEIGHT (64 to 8192 pixels each), not '" + value + "'";
            return false;
        }
    } else {
        return false;
    }
    return true;
}

}  // namespace desktop
