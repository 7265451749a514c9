#include "engine/core/StartPhases.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace engine {

void StartPhases::End(const char* name) {
    static const char* const file = std::getenv(kVariable);
    if (!file || !*file) return;
    // Opened for each line: a handful of lines in a start, and nothing is lost if the program dies.
    std::FILE* out = std::fopen(file, "a");
    if (!out) return;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::fprintf(out, "%s %lld\n", name,
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    std::fclose(out);
}

}  // namespace engine
