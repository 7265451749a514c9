// How the open-link stand-in hands links on, from content/config/links.json:
//     {"opener": "xdg-open", "storePage": "https://play.google.com/store/apps/details?id={id}"}
// `opener` is the desktop's program that opens a link (found on PATH; empty: none, links are only
// logged); `storePage` is the web page a market://details?id=X link opens, with X in place of {id}. A bad
// value is logged and keeps its default.
#pragma once

#include <string>

namespace sdk {

struct LinkSettings {
    std::string opener = "xdg-open";
    std::string storePage = "https://play.google.com/store/apps/details?id={id}";

    // Reads the file; a missing or bad file gives the defaults (logged).
    static LinkSettings Load(const std::string& path);
};

}  // namespace sdk
