/*
 * Copies the back buffer into memory as packed RGB and encodes it from there.
 */
#include "app/desktop/Screenshot.h"

#include <stb_image_write.h>

#include <cstdint>
#include <vector>

#include "app/desktop/Gl.h"

namespace desktop {

bool WriteScreenshot(const std::string& path, int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    // The default alignment of 4 would pad a row of 5 pixels from 15 to 16 bytes and overrun the
    // buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // GL returns the bottom row first.
    stbi_flip_vertically_on_write(1);
    return stbi_write_png(path.c_str(), width, height, 3, pixels.data(), width * 3) != 0;
}

}  // namespace desktop
