/*
 * Draws simple coloured pictures in memory and encodes them as PNG or MP4 bytes returned in a
 * string. Both kinds take their two colours from one hue at different lightnesses. The PNG goes
 * straight from a pixel buffer to the string. The video is painted frame by frame in YUV, passed
 * through the encoder and muxer into a temporary file, and read back once the trailer is written.
 */
#include "tools/services/Creatives.h"

#include <stb_image_write.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
}

namespace services {
namespace {

using Rgb = std::array<float, 3>;

// Full saturation, at the lightness given (0 to 1).
Rgb HueToRgb(float hue, float lightness) {
    // The hue circle is cut into six sectors of 60 degrees. Hue 90 gives h = 1.5 and x = 0.5, so
    // sector 1 yields {0.5, 1, 0}. The hue must not be negative, as fmod keeps the sign.
    const float h = std::fmod(hue, 360.0f) / 60.0f;
    const float x = 1 - std::fabs(std::fmod(h, 2.0f) - 1);
    Rgb rgb{};
    const int sector = static_cast<int>(h);
    const Rgb sectors[] = {{1, x, 0}, {x, 1, 0}, {0, 1, x}, {0, x, 1}, {x, 0, 1}, {1, 0, x}};
    rgb = sectors[sector % 6];
    // Below one half the colour is scaled towards black, above it blended towards white: 0.5
    // becomes 0.25 at lightness 0.25 and 0.7 at lightness 0.7.
    for (float& c : rgb)
        c = lightness < 0.5f ? c * lightness * 2 : c + (1 - c) * (lightness - 0.5f) * 2;
    return rgb;
}

std::array<uint8_t, 3> ToBytes(const Rgb& rgb) {
    return {static_cast<uint8_t>(rgb[0] * 255), static_cast<uint8_t>(rgb[1] * 255),
            static_cast<uint8_t>(rgb[2] * 255)};
}

// BT.601 studio range, as the encoder's YUV 4:2:0 expects.
std::array<uint8_t, 3> ToYuv(const Rgb& rgb) {
    // The weights already hold the studio scaling: black gives a luma of 16 and white about 235,
    // while greys keep both chroma values around 128.
    const float r = rgb[0] * 255, g = rgb[1] * 255, b = rgb[2] * 255;
    return {static_cast<uint8_t>(16 + (65.481f * r + 128.553f * g + 24.966f * b) / 255),
            static_cast<uint8_t>(128 + (-37.797f * r - 74.203f * g + 112.0f * b) / 255),
            static_cast<uint8_t>(128 + (112.0f * r - 93.786f * g - 18.214f * b) / 255)};
}

void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

std::string AvError(const char* what, int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return std::string(what) + ": " + text;
}

// Owns what one encoding made, whatever way it ends.
struct Encoding {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    ~Encoding() {
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        // avformat_free_context does not close the output file, so that comes first. avio_closep
        // also nulls the pointer, so a file already closed by MakeMp4 is not closed twice.
        if (format && format->pb) avio_closep(&format->pb);
        avformat_free_context(format);
    }
};

// Sends one frame (or the flush, for nullptr) and writes every packet it gives.
int Encode(Encoding& e, AVStream* stream, AVFrame* frame) {
    // One frame may yield no packet or several, so the encoder is drained after each send.
    int status = avcodec_send_frame(e.codec, frame);
    while (status >= 0) {
        status = avcodec_receive_packet(e.codec, e.packet);
        // Neither code is a failure here: EAGAIN means the encoder wants another frame, and EOF
        // that the flush is complete.
        if (status == AVERROR(EAGAIN) || status == AVERROR_EOF) return 0;
        if (status < 0) return status;
        // The muxer may replace the stream's time base when the header is written, so timestamps
        // in codec ticks must be converted.
        av_packet_rescale_ts(e.packet, e.codec->time_base, stream->time_base);
        e.packet->stream_index = stream->index;
        // This call takes over the packet's reference and leaves the packet blank, ready for the
        // next receive.
        status = av_interleaved_write_frame(e.format, e.packet);
    }
    return status;
}

void Paint(AVFrame* frame, int index, int frames, float hue) {
    const auto ground = ToYuv(HueToRgb(hue, 0.25f));
    const auto bar = ToYuv(HueToRgb(hue, 0.7f));
    const int barWidth = frame->width / 4;
    // The bar travels its own width beyond the picture, so the loop has no jump. At width 160 with
    // 24 frames, the left edge is -40 at index 0, 60 at index 12, and would be 160 at index 24:
    // out of sight at both ends.
    const int barLeft = (frame->width + barWidth) * index / frames - barWidth;
    // Rows are stepped by linesize, not width, because the frame's buffer may pad each row for
    // alignment.
    for (int y = 0; y < frame->height; ++y)
        for (int x = 0; x < frame->width; ++x)
            frame->data[0][y * frame->linesize[0] + x] =
                (x >= barLeft && x < barLeft + barWidth) ? bar[0] : ground[0];
    for (int y = 0; y < frame->height / 2; ++y)
        for (int x = 0; x < frame->width / 2; ++x) {
            // A chroma sample covers two by two pixels, so its column is doubled before it is
            // compared with the bar's edges.
            const bool onBar = 2 * x >= barLeft && 2 * x < barLeft + barWidth;
            frame->data[1][y * frame->linesize[1] + x] = onBar ? bar[1] : ground[1];
            frame->data[2][y * frame->linesize[2] + x] = onBar ? bar[2] : ground[2];
        }
}

}  // namespace

std::string MakePng(int width, int height, float hue) {
    const auto ground = ToBytes(HueToRgb(hue, 0.85f));
    const auto stripe = ToBytes(HueToRgb(hue, 0.45f));
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 3));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // x + y is constant along a diagonal, so sums 0 to 11 take the ground, 12 to 23 the
            // stripe, and 24 starts the ground again.
            const auto& c = ((x + y) / 12) % 2 ? stripe : ground;
            std::copy(c.begin(), c.end(), pixels.begin() + (y * width + x) * 3);
        }
    std::string png;
    stbi_write_png_to_func(Append, &png, width, height, 3, pixels.data(), width * 3);
    return png;
}

std::string MakeMp4(int width, int height, int frames, int fps, float hue, std::string& error) {
    // The MP4 muxer seeks back to write its index, so it writes a file, which is then read and removed.
    static std::atomic<int> made{0};
    // The process id keeps two running servers apart, and the atomic counter keeps calls within
    // one process apart.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("services_creative_" + std::to_string(::getpid()) + "_" + std::to_string(made++) + ".mp4");
    Encoding e;
    int status = avformat_alloc_output_context2(&e.format, nullptr, "mp4", path.c_str());
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (status < 0 || !codec) {
        error = status < 0 ? AvError("mp4 muxer", status) : "no MPEG-4 encoder";
        return {};
    }
    AVStream* stream = avformat_new_stream(e.format, nullptr);
    e.codec = avcodec_alloc_context3(codec);
    e.codec->width = width;
    e.codec->height = height;
    // One tick lasts one frame, which lets the loop below use the frame index as the timestamp.
    e.codec->time_base = AVRational{1, fps};
    e.codec->framerate = AVRational{fps, 1};
    e.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    e.codec->gop_size = fps;
    e.codec->bit_rate = 400000;
    // MP4 stores the codec's setup data in its header rather than in the packets, so the flag must
    // be set before the encoder is opened.
    if (e.format->oformat->flags & AVFMT_GLOBALHEADER) e.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if ((status = avcodec_open2(e.codec, codec, nullptr)) < 0) return error = AvError("encoder", status), "";
    // This must follow avcodec_open2, which fills in the setup data being copied to the stream.
    avcodec_parameters_from_context(stream->codecpar, e.codec);
    stream->time_base = e.codec->time_base;
    if ((status = avio_open(&e.format->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0)
        return error = AvError(path.c_str(), status), "";
    if ((status = avformat_write_header(e.format, nullptr)) < 0) return error = AvError("header", status), "";
    e.frame = av_frame_alloc();
    e.frame->format = e.codec->pix_fmt;
    e.frame->width = width;
    e.frame->height = height;
    av_frame_get_buffer(e.frame, 0);
    e.packet = av_packet_alloc();
    for (int i = 0; i < frames && status >= 0; ++i) {
        // The encoder may still hold a reference to the last frame's buffer; this gives the frame
        // a buffer of its own before it is painted over.
        av_frame_make_writable(e.frame);
        Paint(e.frame, i, frames, hue);
        e.frame->pts = i;
        status = Encode(e, stream, e.frame);
    }
    // The flush brings out packets the encoder still holds, and must come before the trailer,
    // which writes the index of them all.
    if (status >= 0) status = Encode(e, stream, nullptr);
    if (status >= 0) status = av_write_trailer(e.format);
    // Closing writes out buffered bytes, so the file is complete before it is read back.
    avio_closep(&e.format->pb);
    std::string bytes;
    if (status < 0) {
        error = AvError("encoding", status);
    } else {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::remove(path);
    return bytes;
}

}  // namespace services
