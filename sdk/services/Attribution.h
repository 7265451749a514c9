// The attribution service stand-in: a device identifier made once per installation, kept in the data
// folder (a file "attribution_id") so that every later start answers the same one.
#pragma once

#include <filesystem>
#include <string>

namespace sdk {

class Attribution {
public:
    // The identifier kept in `dataFolder`, made and kept there on first use; with no folder (empty), one
    // made for this process. A kept file that is not an identifier is logged and replaced.
    static std::string DeviceIdentifier(const std::filesystem::path& dataFolder);
};

}  // namespace sdk
