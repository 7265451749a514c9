#include "engine/video/VideoDecoder.h"

#include <algorithm>
#include <cmath>
#include <string_view>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace engine {
namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

int Interrupted(void* stop) {
    return static_cast<const std::atomic<bool>*>(stop)->load(std::memory_order_relaxed) ? 1 : 0;
}

}  // namespace

struct VideoDecoder::Context {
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

    ~Context() {
        sws_freeContext(scale);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::string& source, const std::atomic<bool>& stop,
                                                 std::string& error) {
    // What goes wrong reaches the engine's log through `error`; FFmpeg's own lines would go to stderr.
    av_log_set_level(AV_LOG_QUIET);
    auto c = std::make_unique<Context>();
    c->format = avformat_alloc_context();
    if (!c->format) {
        error = "out of memory";
        return nullptr;
    }
    c->format->interrupt_callback = {&Interrupted, const_cast<std::atomic<bool>*>(&stop)};
    // Files and the web only: a stream must not reach other protocols through a playlist.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file,http,https,tcp,tls", 0);
    av_dict_set(&options, "rw_timeout", std::to_string(kReadTimeoutSeconds * 1000000LL).c_str(), 0);
    constexpr std::string_view kFileScheme = "file://";
    const std::string path =
        std::string_view(source).starts_with(kFileScheme) ? source.substr(kFileScheme.size()) : source;
    int r = avformat_open_input(&c->format, path.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (r < 0) {
        error = "cannot be opened (" + AvError(r) + ")";
        return nullptr;
    }
    if ((r = avformat_find_stream_info(c->format, nullptr)) < 0) {
        error = "cannot be read (" + AvError(r) + ")";
        return nullptr;
    }
    const AVCodec* decoder = nullptr;
    c->stream = av_find_best_stream(c->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (c->stream < 0 || !decoder) {
        error = "holds no video that can be decoded";
        return nullptr;
    }
    for (unsigned i = 0; i < c->format->nb_streams; ++i)
        if (static_cast<int>(i) != c->stream) c->format->streams[i]->discard = AVDISCARD_ALL;
    const AVStream* stream = c->format->streams[c->stream];
    c->codec = avcodec_alloc_context3(decoder);
    if (!c->codec || avcodec_parameters_to_context(c->codec, stream->codecpar) < 0 ||
        (r = avcodec_open2(c->codec, decoder, nullptr)) < 0) {
        error = "its video cannot be decoded";
        return nullptr;
    }
    if (c->codec->width <= 0 || c->codec->height <= 0) {
        error = "its video has no size";
        return nullptr;
    }
    c->timeBase = av_q2d(stream->time_base);
    c->startPts = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    const AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    if (rate.num > 0 && rate.den > 0) c->frameDuration = av_q2d(av_inv_q(rate));
    c->packet = av_packet_alloc();
    c->frame = av_frame_alloc();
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
        int r = avcodec_receive_frame(c.codec, c.frame);
        if (r == 0) {
            const int64_t pts = c.frame->best_effort_timestamp;
            const double time = pts == AV_NOPTS_VALUE ? c.lastTime + c.frameDuration
                                                      : static_cast<double>(pts - c.startPts) * c.timeBase;
            // A time that goes back (a damaged timestamp) would hold the frame until the next pass.
            c.lastTime = std::max(time, c.lastTime + 1e-6);
            frame.time = c.lastTime;
            endTime_ = c.lastTime + c.frameDuration;
            const bool converted = Convert(frame);
            av_frame_unref(c.frame);
            if (!converted) {
                error = "a frame cannot be converted";
                return Result::Error;
            }
            return Result::Frame;
        }
        if (r == AVERROR_EOF) return Result::End;
        if (r != AVERROR(EAGAIN)) {
            error = "a frame cannot be decoded (" + AvError(r) + ")";
            return Result::Error;
        }
        if (c.draining) return Result::End;
        r = av_read_frame(c.format, c.packet);
        if (r == AVERROR_EOF) {
            c.draining = true;
            avcodec_send_packet(c.codec, nullptr);
            continue;
        }
        if (r < 0) {
            error = "the stream cannot be read (" + AvError(r) + ")";
            return Result::Error;
        }
        if (c.packet->stream_index == c.stream) r = avcodec_send_packet(c.codec, c.packet);
        av_packet_unref(c.packet);
        if (r < 0) {
            error = "the stream is damaged (" + AvError(r) + ")";
            return Result::Error;
        }
    }
}

bool VideoDecoder::Rewind(std::string& error) {
    Context& c = *context_;
    const int r = av_seek_frame(c.format, c.stream, c.startPts, AVSEEK_FLAG_BACKWARD);
    if (r < 0) {
        error = "cannot go back to the start (" + AvError(r) + ")";
        return false;
    }
    avcodec_flush_buffers(c.codec);
    c.draining = false;
    c.lastTime = -1;
    return true;
}

bool VideoDecoder::Convert(VideoFrame& frame) {
    Context& c = *context_;
    const AVFrame& in = *c.frame;
    if (in.width <= 0 || in.height <= 0) return false;
    const double fit = std::min(1.0, static_cast<double>(kMaxSide) / std::max(in.width, in.height));
    const int width = std::max(1, static_cast<int>(std::lround(in.width * fit)));
    const int height = std::max(1, static_cast<int>(std::lround(in.height * fit)));
    c.scale = sws_getCachedContext(c.scale, in.width, in.height, static_cast<AVPixelFormat>(in.format), width,
                                   height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!c.scale) return false;
    frame.width = width;
    frame.height = height;
    frame.rgba.resize(static_cast<size_t>(width) * height * 4);
    uint8_t* planes[4] = {frame.rgba.data(), nullptr, nullptr, nullptr};
    const int strides[4] = {width * 4, 0, 0, 0};
    return sws_scale(c.scale, in.data, in.linesize, 0, in.height, planes, strides) == height;
}

}  // namespace engine
