// Writes small MP4 videos for tests (FFmpeg's own MPEG-4 encoder): each frame one plain colour, so that
// what a player shows can be told apart frame by frame without a committed binary file.
#pragma once

#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace engine::testing {

struct Rgb {
    unsigned char r, g, b;
};

// `colours` one per frame at `fps`; false when the file cannot be written.
inline bool WriteVideo(const std::string& path, const std::vector<Rgb>& colours, int fps = 10, int width = 64,
                       int height = 48) {
    // This is the only early return, taken while nothing else is allocated. Later failures only
    // clear `ok`, so every path reaches the frees at the end.
    AVFormatContext* format = nullptr;
    if (avformat_alloc_output_context2(&format, nullptr, "mp4", path.c_str()) < 0) return false;
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    AVStream* stream = codec ? avformat_new_stream(format, nullptr) : nullptr;
    AVCodecContext* encoder = codec ? avcodec_alloc_context3(codec) : nullptr;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    // Source and target sizes are equal, so this only converts packed RGB to planar YUV. 4:2:0
    // halves the chroma planes both ways (64x48 gives 32x24), which costs a plain colour nothing.
    SwsContext* scale = sws_getContext(width, height, AV_PIX_FMT_RGB24, width, height, AV_PIX_FMT_YUV420P,
                                       SWS_POINT, nullptr, nullptr, nullptr);
    bool ok = stream && encoder && frame && packet && scale;
    if (ok) {
        encoder->width = width;
        encoder->height = height;
        encoder->pix_fmt = AV_PIX_FMT_YUV420P;
        // One tick is one frame, so a frame's index serves as its timestamp: at 10 fps, frame 3 is
        // shown at 0.3 s.
        encoder->time_base = {1, fps};
        encoder->framerate = {fps, 1};
        // Each frame is coded on its own, so no colour is predicted from the frame before; the low
        // `qmax` keeps the colours close to those asked for.
        encoder->gop_size = 1;
        encoder->qmax = 4;
        // Must be set before the encoder opens, which then puts its headers where
        // avcodec_parameters_from_context copies them to the stream.
        if (format->oformat->flags & AVFMT_GLOBALHEADER) encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        ok = avcodec_open2(encoder, codec, nullptr) >= 0 &&
             avcodec_parameters_from_context(stream->codecpar, encoder) >= 0;
        stream->time_base = encoder->time_base;
    }
    ok = ok && avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 &&
         avformat_write_header(format, nullptr) >= 0;
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = width;
    frame->height = height;
    ok = ok && av_frame_get_buffer(frame, 0) >= 0;
    // The muxer may change the stream's time base when it writes the header, hence the rescaling:
    // with 1/10240, a tick of 1/10 s becomes 1024.
    const auto drain = [&] {
        while (avcodec_receive_packet(encoder, packet) == 0) {
            // Without a duration the muxer gives the last frame none, and readers drop it.
            packet->duration = 1;
            av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            av_interleaved_write_frame(format, packet);
        }
    };
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; ok && i < colours.size(); ++i) {
        for (size_t p = 0; p < rgb.size(); p += 3) {
            rgb[p] = colours[i].r;
            rgb[p + 1] = colours[i].g;
            rgb[p + 2] = colours[i].b;
        }
        const uint8_t* in[1] = {rgb.data()};
        const int inStride[1] = {width * 3};
        // The encoder may still refer to the last frame's buffers; this gives fresh ones in that
        // case.
        ok = av_frame_make_writable(frame) >= 0;
        sws_scale(scale, in, inStride, 0, height, frame->data, frame->linesize);
        frame->pts = static_cast<int64_t>(i);
        ok = ok && avcodec_send_frame(encoder, frame) >= 0;
        drain();
    }
    if (ok) {
        // A null frame makes the encoder give up what it still holds, which must be written before
        // the trailer.
        avcodec_send_frame(encoder, nullptr);
        drain();
        ok = av_write_trailer(format) >= 0;
    }
    if (format && format->pb) avio_closep(&format->pb);
    sws_freeContext(scale);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&encoder);
    avformat_free_context(format);
    return ok;
}

}  // namespace engine::testing
