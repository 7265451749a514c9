/*
 * Logs the exception now being handled as one error line, adding its text when it derives from
 * std::exception.
 */
#include "engine/time/AdvanceList.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine::detail {

void LogAdvanceException(const char* noun, const char* ending) {
    const std::string fate = std::string("; the ") + noun + " is " + ending;
    try {
        // Rethrows the exception in flight to learn its type; with none being handled, this would
        // terminate the program.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in a ") + noun + fate + ": " + e.what());
    } catch (...) {
        Log::Error(std::string("Unknown exception in a ") + noun + fate);
    }
}

}  // namespace engine::detail
