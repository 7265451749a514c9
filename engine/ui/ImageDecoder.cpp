/*
 * Decodes image bytes with stb_image into RGBA textures whose colours are premultiplied by alpha.
 * Decode does the work on the calling thread; DecodeAsync runs it on a detached thread and hands
 * the result over through a Job that both sides share.
 */
#include "engine/ui/ImageDecoder.h"

#include <stb_image.h>

#include <climits>
#include <thread>

namespace engine {

std::shared_ptr<Texture> ImageDecoder::Decode(std::string_view bytes, std::string& error) {
    // stb_image takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = bytes.empty() ? "no bytes" : "the file is too large";
        return nullptr;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // The size first, so that a header asking for a huge picture allocates nothing.
    if (!stbi_info_from_memory(data, size, &width, &height, &channels)) {
        error = std::string("not a picture that can be read (") + stbi_failure_reason() + ")";
        return nullptr;
    }
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        error = "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels, more than " + std::to_string(kMaxSide) + " on a side";
        return nullptr;
    }
    // The last argument asks for four channels whatever the file has, so the buffer is width *
    // height * 4 bytes; channels still receives the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(data, size, &width, &height, &channels, 4);
    if (!pixels) {
        error = std::string("the picture is damaged (") + stbi_failure_reason() + ")";
        return nullptr;
    }
    std::vector<uint8_t> rgba(pixels, pixels + static_cast<size_t>(width) * height * 4);
    stbi_image_free(pixels);
    // Adding 127 rounds to the nearest value: 200 at alpha 128 becomes (25600 + 127) / 255 = 100.
    // Alpha 255 leaves a colour unchanged.
    for (size_t i = 0; i < rgba.size(); i += 4) {
        const unsigned alpha = rgba[i + 3];
        for (size_t c = 0; c < 3; ++c)
            rgba[i + c] = static_cast<uint8_t>((rgba[i + c] * alpha + 127) / 255);
    }
    return std::make_shared<Texture>(width, height, std::move(rgba));
}

std::shared_ptr<const ImageDecoder::Job> ImageDecoder::DecodeAsync(std::string bytes) {
    auto job = std::make_shared<Job>();
    // The thread owns a reference to the job and the bytes themselves, so the view given to Decode
    // stays valid after the caller returns.
    std::thread([job, bytes = std::move(bytes)] {
        job->texture_ = Decode(bytes, job->error_);
        // This must come last: the release store pairs with the acquire in done(), making the
        // texture and error visible to whoever sees true.
        job->done_.store(true, std::memory_order_release);
    }).detach();
    return job;
}

}  // namespace engine
