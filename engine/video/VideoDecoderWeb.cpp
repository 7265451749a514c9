// The browser's build has no FFmpeg: a video creative cannot be decoded, and the player reports it as it
// reports a damaged file, so the ad shows its still card.
#include "engine/video/VideoDecoder.h"

namespace engine {

struct VideoDecoder::Context {};

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::string& source, const std::atomic<bool>&,
                                                 std::string& error) {
    error = "video is not decoded in the browser: " + source;
    return nullptr;
}

VideoDecoder::~VideoDecoder() = default;

VideoDecoder::Result VideoDecoder::Next(VideoFrame&, std::string& error) {
    error = "video is not decoded in the browser";
    return Result::Error;
}

bool VideoDecoder::Rewind(std::string&) {
    return false;
}

}  // namespace engine
