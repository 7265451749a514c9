// Pictures from the bytes of an image file (PNG, JPEG, GIF's first frame, BMP: what stb_image reads),
// as textures for a RawImage. Decoding a large picture takes longer than a frame, so the game decodes on
// a worker thread and looks for the result in a later frame.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Texture.h"

namespace engine {

class ImageDecoder {
public:
    // Pictures larger than this on either side are refused: a creative is a few hundred pixels, and a
    // bad file could otherwise ask for gigabytes.
    static constexpr int kMaxSide = 4096;

    // The picture, or nullptr with a reason in `error` (not an image, damaged, too large).
    static std::shared_ptr<Texture> Decode(std::string_view bytes, std::string& error);

    // A decoding on a worker thread. `done` turns true once `texture` or `error` is set; neither changes
    // after that. Dropping the job before it is done is safe: the worker finishes on its own.
    class Job {
    public:
        bool done() const { return done_.load(std::memory_order_acquire); }
        // Read only once done.
        const std::shared_ptr<Texture>& texture() const { return texture_; }
        const std::string& error() const { return error_; }

    private:
        friend class ImageDecoder;
        std::atomic<bool> done_{false};
        std::shared_ptr<Texture> texture_;
        std::string error_;
    };
    static std::shared_ptr<const Job> DecodeAsync(std::string bytes);
};

}  // namespace engine
