/*
 * Opens a video file or stream with FFmpeg and hands out its frames one at a time as RGBA pictures
 * with a time in seconds. Open sets up the Context, which owns the FFmpeg objects and holds the
 * decoding state. Next then alternates between taking a decoded frame and feeding the decoder
 * another packet until a frame comes out, and passes it through Convert. Rewind seeks and resets
 * that state, so Next can start over after the end.
 */
#include "engine/video/VideoDecoder.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/video/Ffmpeg.h"

namespace engine {
namespace {

std::string AvError(const Ffmpeg& av, int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av.strerror(code, text, sizeof text);
    return text;
}

// FFmpeg calls this while it blocks on input; a nonzero result aborts the call.
int Interrupted(void* stop) {
    return static_cast<const std::atomic<bool>*>(stop)->load(std::memory_order_relaxed) ? 1 : 0;
}

}  // namespace

struct VideoDecoder::Context {
    explicit Context(const Ffmpeg& ffmpeg) : av(ffmpeg) {}
    const Ffmpeg& av;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scale = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    double timeBase = 0;
    int64_t startPts = 0;
    double frameDuration = 1.0 / 30;
    double lastTime = -1;
    bool draining = false;

    // Runs on the early returns of Open too, so members may still be null; FFmpeg's free functions
    // accept that.
    ~Context() {
        av.swsFreeContext(scale);
        av.frameFree(&frame);
        av.packetFree(&packet);
        av.codecFreeContext(&codec);
        av.formatCloseInput(&format);
    }
};

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::string& source, const std::atomic<bool>& stop,
                                                 std::string& error) {
    const Ffmpeg* ffmpeg = Ffmpeg::Get(error);
    if (!ffmpeg) return nullptr;
    const Ffmpeg& av = *ffmpeg;
    // What goes wrong reaches the engine's log through `error`; FFmpeg's own lines would go to stderr.
    av.logSetLevel(AV_LOG_QUIET);
    auto c = std::make_unique<Context>(av);
    c->format = av.formatAllocContext();
    if (!c->format) {
        error = "out of memory";
        return nullptr;
    }
    // FFmpeg keeps the address of stop, so the flag must outlive the decoder. The const_cast only
    // fits the void* signature; Interrupted reads it as const.
    c->format->interrupt_callback = {&Interrupted, const_cast<std::atomic<bool>*>(&stop)};
    // Files and the web only: a stream must not reach other protocols through a playlist.
    AVDictionary* options = nullptr;
    av.dictSet(&options, "protocol_whitelist", "file,http,https,tcp,tls", 0);
    av.dictSet(&options, "rw_timeout", std::to_string(kReadTimeoutSeconds * 1000000LL).c_str(), 0);
    constexpr std::string_view kFileScheme = "file://";
    const std::string path =
        std::string_view(source).starts_with(kFileScheme) ? source.substr(kFileScheme.size()) : source;
    // On failure this frees the context and sets the pointer to null, so the destructor doesn't
    // close it twice.
    int r = av.formatOpenInput(&c->format, path.c_str(), nullptr, &options);
    av.dictFree(&options);
    if (r < 0) {
        error = "cannot be opened (" + AvError(av, r) + ")";
        return nullptr;
    }
    if ((r = av.formatFindStreamInfo(c->format, nullptr)) < 0) {
        error = "cannot be read (" + AvError(av, r) + ")";
        return nullptr;
    }
    const AVCodec* decoder = nullptr;
    c->stream = av.findBestStream(c->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (c->stream < 0 || !decoder) {
        error = "holds no video that can be decoded";
        return nullptr;
    }
    for (unsigned i = 0; i < c->format->nb_streams; ++i)
        if (static_cast<int>(i) != c->stream) c->format->streams[i]->discard = AVDISCARD_ALL;
    const AVStream* stream = c->format->streams[c->stream];
    c->codec = av.codecAllocContext(decoder);
    if (!c->codec || av.codecParametersToContext(c->codec, stream->codecpar) < 0 ||
        (r = av.codecOpen(c->codec, decoder, nullptr)) < 0) {
        error = "its video cannot be decoded";
        return nullptr;
    }
    if (c->codec->width <= 0 || c->codec->height <= 0) {
        error = "its video has no size";
        return nullptr;
    }
    c->timeBase = av_q2d(stream->time_base);
    // Subtracted from each timestamp, so a stream that starts at 90000 with a time base of 1/90000
    // shows its first frame at 0 and not at 1 second.
    c->startPts = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    const AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    // Inverts the rate: 25/1 gives 0.04 seconds per frame. Without a usable rate the default
    // stays.
    if (rate.num > 0 && rate.den > 0) c->frameDuration = av_q2d(av_inv_q(rate));
    c->packet = av.packetAlloc();
    c->frame = av.frameAlloc();
    if (!c->packet || !c->frame) {
        error = "out of memory";
        return nullptr;
    }
    return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(c)));
}

VideoDecoder::VideoDecoder(std::unique_ptr<Context> context) : context_(std::move(context)) {}

VideoDecoder::~VideoDecoder() = default;

VideoDecoder::Result VideoDecoder::Next(VideoFrame& frame, std::string& error) {
    Context& c = *context_;
    while (true) {
        int r = c.av.codecReceiveFrame(c.codec, c.frame);
        if (r == 0) {
            const int64_t pts = c.frame->best_effort_timestamp;
            // A frame without a timestamp is placed one frame after the last: 2.00 + 0.04 gives
            // 2.04. One that would go back, say to 1.50 after 2.00, is moved to 2.000001 below.
            const double time = pts == AV_NOPTS_VALUE ? c.lastTime + c.frameDuration
                                                      : static_cast<double>(pts - c.startPts) * c.timeBase;
            // A time that goes back (a damaged timestamp) would hold the frame until the next pass.
            c.lastTime = std::max(time, c.lastTime + 1e-6);
            frame.time = c.lastTime;
            endTime_ = c.lastTime + c.frameDuration;
            const bool converted = Convert(frame);
            c.av.frameUnref(c.frame);
            if (!converted) {
                error = "a frame cannot be converted";
                return Result::Error;
            }
            return Result::Frame;
        }
        if (r == AVERROR_EOF) return Result::End;
        if (r != AVERROR(EAGAIN)) {
            error = "a frame cannot be decoded (" + AvError(c.av, r) + ")";
            return Result::Error;
        }
        if (c.draining) return Result::End;
        r = c.av.readFrame(c.format, c.packet);
        if (r == AVERROR_EOF) {
            // The decoder may still hold frames back. A null packet asks for them, and the loop
            // keeps receiving until AVERROR_EOF.
            c.draining = true;
            c.av.codecSendPacket(c.codec, nullptr);
            continue;
        }
        if (r < 0) {
            error = "the stream cannot be read (" + AvError(c.av, r) + ")";
            return Result::Error;
        }
        // Receiving just asked for more input, so the decoder has room for this packet. For other
        // streams r keeps readFrame's success.
        if (c.packet->stream_index == c.stream) r = c.av.codecSendPacket(c.codec, c.packet);
        c.av.packetUnref(c.packet);
        if (r < 0) {
            error = "the stream is damaged (" + AvError(c.av, r) + ")";
            return Result::Error;
        }
    }
}

bool VideoDecoder::Rewind(std::string& error) {
    Context& c = *context_;
    const int r = c.av.seekFrame(c.format, c.stream, c.startPts, AVSEEK_FLAG_BACKWARD);
    if (r < 0) {
        error = "cannot go back to the start (" + AvError(c.av, r) + ")";
        return false;
    }
    // Drops frames from before the seek and leaves the drained state, in which the decoder takes
    // no more packets.
    c.av.codecFlushBuffers(c.codec);
    c.draining = false;
    c.lastTime = -1;
    return true;
}

bool VideoDecoder::Convert(VideoFrame& frame) {
    Context& c = *context_;
    const AVFrame& in = *c.frame;
    if (in.width <= 0 || in.height <= 0) return false;
    // Shrinks only, keeping the shape. Were kMaxSide 1000, a 2000 x 500 frame would get fit 0.5
    // and become 1000 x 250; the max with 1 below keeps a very thin frame from rounding to 0.
    const double fit = std::min(1.0, static_cast<double>(kMaxSide) / std::max(in.width, in.height));
    const int width = std::max(1, static_cast<int>(std::lround(in.width * fit)));
    const int height = std::max(1, static_cast<int>(std::lround(in.height * fit)));
    // Reuses the scaler while sizes and format stay the same and replaces it when the stream
    // changes them midway, so the result must be stored back.
    c.scale =
        c.av.swsGetCachedContext(c.scale, in.width, in.height, static_cast<AVPixelFormat>(in.format), width,
                                 height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!c.scale) return false;
    frame.width = width;
    frame.height = height;
    frame.rgba.resize(static_cast<size_t>(width) * height * 4);
    uint8_t* planes[4] = {frame.rgba.data(), nullptr, nullptr, nullptr};
    const int strides[4] = {width * 4, 0, 0, 0};
    // RGBA is packed in one plane; sws_scale returns the rows written, and fewer than height is a
    // failure.
    return c.av.swsScale(c.scale, in.data, in.linesize, 0, in.height, planes, strides) == height;
}

}  // namespace engine
