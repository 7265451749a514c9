// The stand-ins' settings files in content/config: one JSON object each, every value read with a default.
// A missing file, a file that is not an object and a value of the wrong kind are logged (naming the file
// and the key) and give the default, so a bad settings file never stops the game.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace sdk {

class ConfigFile {
public:
    // Reads the file; `what` names the service in the log lines.
    ConfigFile(std::string path, std::string what);
    ~ConfigFile();
    ConfigFile(const ConfigFile&) = delete;
    ConfigFile& operator=(const ConfigFile&) = delete;

    // The value under key when it is of that kind and `valid` accepts it (`shape` says what is expected);
    // else `fallback`, logged when the key is there.
    std::string String(const char* key, const std::string& fallback,
                       const std::function<bool(const std::string&)>& valid, const char* shape) const;
    double Number(const char* key, double fallback, const std::function<bool(double)>& valid,
                  const char* shape) const;
    bool Bool(const char* key, bool fallback) const;
    // An array of texts, each accepted by `valid`; else `fallback`, logged when the key is there.
    std::vector<std::string> Strings(const char* key, const std::vector<std::string>& fallback,
                                     const std::function<bool(const std::string&)>& valid,
                                     const char* shape) const;

private:
    void Refuse(const char* key, const char* shape) const;

    std::string path_;
    std::string what_;
    std::unique_ptr<nlohmann::json> doc_;  // an object, or null when the file could not be used
};

}  // namespace sdk
