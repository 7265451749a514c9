/*
 * Reads the window's command line options into DesktopOptions, one argument a call, and supplies
 * their usage text. ParseDesktopArgument matches the name and hands numbers to ParseSize and
 * ParseRate, whose refusal it turns into an error text. An unknown argument returns false with
 * `error` untouched, so a caller that clears it first can tell a foreign argument from a bad
 * value.
 */
#include "app/desktop/DesktopOptions.h"

#include <charconv>
#include <string_view>

namespace desktop {

namespace {

bool ParseSize(std::string_view text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    const auto number = [](std::string_view t, int& out) {
        // from_chars reports a number too large for int as an error, so overflow is refused along
        // with sizes outside the range.
        return std::from_chars(t.data(), t.data() + t.size(), out).ec == std::errc{} && out >= 64 &&
               out <= 8192;
    };
    return number(text.substr(0, x), width) && number(text.substr(x + 1), height);
}

bool ParseRate(std::string_view text, double& rate) {
    int hertz = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), hertz);
    // The whole text has to be the number: "60fps" and "59.94" start with valid digits but stop
    // short of the end. `rate` is written only on success.
    if (ec != std::errc{} || end != text.data() + text.size() || hertz < 1 || hertz > 1000) return false;
    rate = hertz;
    return true;
}

}  // namespace

const char* DesktopUsage() {
    return "[--screenshot FILE] [--fullscreen] [--font FILE] [--size WIDTHxHEIGHT] [--no-vsync]\n"
           "              [--display-rate HZ] (paces the game as a display of HZ frames a second would, "
           "whatever\n"
           "              the real time: 1 to 1000)";
}

bool ParseDesktopArgument(int argc, char** argv, int& i, DesktopOptions& options, std::string& error) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--fullscreen") {
        options.fullscreen = true;
    } else if (arg == "--no-vsync") {
        options.vsync = false;
    } else if (arg == "--screenshot" || arg == "--font" || arg == "--size" || arg == "--display-rate") {
        if (!hasValue) {
            error = std::string(arg) + " needs a value";
            return false;
        }
        // Leaves the caller's index on the value, so its own increment reaches the next option.
        // Whatever follows is taken as the value, even if it starts with dashes.
        const std::string value = argv[++i];
        if (arg == "--screenshot") options.screenshot = value;
        if (arg == "--font") options.fontPath = value;
        if (arg == "--size" && !ParseSize(value, options.width, options.height)) {
            error = "--size needs WIDTHxHEIGHT (64 to 8192 pixels each), not '" + value + "'";
            return false;
        }
        if (arg == "--display-rate" && !ParseRate(value, options.displayRate)) {
            error =
                "--display-rate needs a whole number of frames a second from 1 to 1000, not '" + value + "'";
            return false;
        }
    } else {
        return false;
    }
    return true;
}

}  // namespace desktop
