// One video stream read and decoded with FFmpeg into RGBA frames, for the video player's worker thread.
// One thread uses a decoder at a time; `stop`, set by another, ends a read that waits on the network.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct VideoFrame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // opaque, rows from the top
    double time = 0;            // seconds from the start of the file
};

class VideoDecoder {
public:
    // Frames larger than this on either side are scaled down: a creative is drawn small.
    static constexpr int kMaxSide = 1024;
    // A network read that gets nothing for this long fails.
    static constexpr int kReadTimeoutSeconds = 15;

    enum class Result { Frame, End, Error };

    // Opens a file path, a file:// address or an http(s) address; nullptr with `error` set when the
    // source cannot be read or holds no video stream that can be decoded. Audio is never read: the
    // player is muted.
    static std::unique_ptr<VideoDecoder> Open(const std::string& source, const std::atomic<bool>& stop,
                                              std::string& error);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // The next frame; End after the last one; Error with `error` set for a damaged stream.
    Result Next(VideoFrame& frame, std::string& error);
    // Back to the first frame, for looping.
    bool Rewind(std::string& error);
    // Where the last frame read ends: the length of one pass when the stream has ended.
    double endTime() const { return endTime_; }

private:
    struct Context;
    explicit VideoDecoder(std::unique_ptr<Context> context);
    bool Convert(VideoFrame& frame);

    std::unique_ptr<Context> context_;
    double endTime_ = 0;
};

}  // namespace engine
