// The desktop program's screenshot: the frame in the back buffer, before it is presented, as a PNG.
#pragma once

#include <string>

namespace desktop {

// Reads the back buffer's `width` x `height` pixels of the current GL context and writes them to `path`
// as an RGB PNG, rows from the top; false when the file could not be written.
bool WriteScreenshot(const std::string& path, int width, int height);

}  // namespace desktop
