// FFmpeg's libraries, loaded when the first video is opened rather than with the program: they and what
// they pull in are most of the libraries the program would otherwise load before main, and most runs play
// no video. The decoder calls them through this table of the functions it uses.
#pragma once

#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace engine {

struct Ffmpeg {
    decltype(&av_log_set_level) logSetLevel;
    decltype(&av_strerror) strerror;
    decltype(&av_dict_set) dictSet;
    decltype(&av_dict_free) dictFree;
    decltype(&av_frame_alloc) frameAlloc;
    decltype(&av_frame_free) frameFree;
    decltype(&av_frame_unref) frameUnref;

    decltype(&avcodec_alloc_context3) codecAllocContext;
    decltype(&avcodec_free_context) codecFreeContext;
    decltype(&avcodec_parameters_to_context) codecParametersToContext;
    decltype(&avcodec_open2) codecOpen;
    decltype(&avcodec_send_packet) codecSendPacket;
    decltype(&avcodec_receive_frame) codecReceiveFrame;
    decltype(&avcodec_flush_buffers) codecFlushBuffers;
    decltype(&av_packet_alloc) packetAlloc;
    decltype(&av_packet_free) packetFree;
    decltype(&av_packet_unref) packetUnref;

    decltype(&avformat_alloc_context) formatAllocContext;
    decltype(&avformat_open_input) formatOpenInput;
    decltype(&avformat_find_stream_info) formatFindStreamInfo;
    decltype(&avformat_close_input) formatCloseInput;
    decltype(&av_find_best_stream) findBestStream;
    decltype(&av_read_frame) readFrame;
    decltype(&av_seek_frame) seekFrame;

    decltype(&sws_getCachedContext) swsGetCachedContext;
    decltype(&sws_scale) swsScale;
    decltype(&sws_freeContext) swsFreeContext;

    // The libraries of the FFmpeg the program was built with, loaded once for the whole run; nullptr with
    // `error` set (every time it is asked) when one of them or one of its functions is missing.
    static const Ffmpeg* Get(std::string& error);
    // The table from these libraries (sonames, each loaded after the ones before it), for the error path.
    static std::unique_ptr<Ffmpeg> Load(const std::vector<std::string>& libraries, std::string& error);
};

}  // namespace engine
