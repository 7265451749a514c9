/*
 * Checks the decoding of pictures from bytes in memory, both directly and on a worker thread.
 * SmallPng writes a valid picture, and two of the refused inputs are made by cutting or altering
 * it.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <chrono>
#include <thread>

#include "engine/ui/ImageDecoder.h"

namespace engine {
namespace {

// A PNG of 2 x 2 pixels: opaque red, half-transparent white / opaque green, transparent.
std::string SmallPng() {
    // Four bytes a pixel, red, green, blue and alpha, top row first. The transparent pixel has
    // colour 9 to show that premultiplying clears it.
    const unsigned char pixels[] = {255, 0, 0, 255, 255, 255, 255, 128, 0, 255, 0, 255, 9, 9, 9, 0};
    std::string bytes;
    // Appends to the string passed as context, so the data may come in one piece or several. The 8
    // is the length of a row: 2 pixels of 4 bytes.
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            static_cast<std::string*>(out)->append(static_cast<char*>(data), static_cast<size_t>(size));
        },
        &bytes, 2, 2, 4, pixels, 8);
    return bytes;
}

TEST(ImageDecoderTest, DecodesRowsFromTheTopWithPremultipliedAlpha) {
    std::string error;
    const auto texture = ImageDecoder::Decode(SmallPng(), error);
    ASSERT_NE(texture, nullptr) << error;
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->height(), 2);
    // White at alpha 128 becomes 255 * 128 / 255 = 128 in each colour.
    const std::vector<uint8_t> expected = {255, 0, 0, 255, 128, 128, 128, 128, 0, 255, 0, 255, 0, 0, 0, 0};
    EXPECT_EQ(texture->rgba(), expected);
}

TEST(ImageDecoderTest, RefusesWhatIsNotAPictureItCanHold) {
    std::string huge = SmallPng();
    // The width in the header (bytes 16..19, big-endian) made 100000: refused before anything is
    // allocated for it.
    huge[16] = 0, huge[17] = 0x01, huge[18] = static_cast<char>(0x86), huge[19] = static_cast<char>(0xA0);
    // Cut at 40 bytes, the PNG keeps its signature and header, 33 bytes together, and breaks off
    // in the next chunk.
    const struct {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"nothing", "", "no bytes"},
        {"text", "<html>not found</html>", "not a picture"},
        {"cut short", SmallPng().substr(0, 40), "damaged"},
        {"too large", huge, "more than 4096"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_EQ(ImageDecoder::Decode(c.bytes, error), nullptr);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(ImageDecoderTest, DecodesOnAWorkerAndTellsWhenDone) {
    const auto good = ImageDecoder::DecodeAsync(SmallPng());
    const auto bad = ImageDecoder::DecodeAsync("junk");
    // The limit makes a decode that never finishes fail the test instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!(good->done() && bad->done()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The results are read only after done, when the worker has finished with them.
    ASSERT_TRUE(good->done() && bad->done());
    ASSERT_NE(good->texture(), nullptr);
    EXPECT_EQ(good->texture()->width(), 2);
    EXPECT_EQ(bad->texture(), nullptr);
    EXPECT_FALSE(bad->error().empty());
}

}  // namespace
}  // namespace engine
