/*
 * Opens FFmpeg's shared libraries at run time and fills a table of function pointers from them.
 * Get does this once for the process, through Load, and remembers either the table or the error
 * text. Load is all or nothing: it hands back a table with every slot filled, or closes what it
 * opened and names the first thing missing.
 */
#include "engine/video/Ffmpeg.h"

#include <dlfcn.h>

#include <mutex>

namespace engine {
namespace {

std::string Soname(const char* library, int major) {
    // ("libx", 3) gives "libx.so.3"; the major comes from the headers compiled against, so struct
    // layouts match the library's.
    return std::string(library) + ".so." + std::to_string(major);
}

}  // namespace

const Ffmpeg* Ffmpeg::Get(std::string& error) {
    static std::once_flag once;
    static std::unique_ptr<Ffmpeg> ffmpeg;
    static std::string loadError;
    // Threads that arrive during the first load wait for it here. A failed load isn't tried again.
    std::call_once(once, [] {
        // Each after those it needs, so that a missing one is named rather than found missing underneath.
        ffmpeg = Load(
            {Soname("libavutil", LIBAVUTIL_VERSION_MAJOR), Soname("libswscale", LIBSWSCALE_VERSION_MAJOR),
             Soname("libavcodec", LIBAVCODEC_VERSION_MAJOR),
             Soname("libavformat", LIBAVFORMAT_VERSION_MAJOR)},
            loadError);
    });
    if (!ffmpeg) error = loadError;
    return ffmpeg.get();
}

std::unique_ptr<Ffmpeg> Ffmpeg::Load(const std::vector<std::string>& libraries, std::string& error) {
    std::vector<void*> handles;
    // The message is a copy by the time the handles close, which matters for dlerror's text: later
    // dl calls may overwrite it.
    const auto fail = [&](std::string message) {
        for (void* handle : handles)
            dlclose(handle);
        error = "FFmpeg cannot be loaded: " + message;
        return nullptr;
    };
    for (const std::string& library : libraries) {
        // RTLD_NOW makes an unresolved symbol fail here instead of at some later call in a
        // decoder.
        void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) return fail(dlerror());
        handles.push_back(handle);
    }
    auto t = std::make_unique<Ffmpeg>();
    std::string missing;
    const auto bind = [&]<class F>(F& slot, const char* name) {
        void* found = nullptr;
        for (auto it = handles.rbegin(); it != handles.rend() && !found; ++it)
            found = dlsym(*it, name);
        // Binding goes on after a miss, with a null slot; the check at the end keeps such a table
        // from getting out.
        if (!found && missing.empty()) missing = name;
        slot = reinterpret_cast<F>(found);
    };
    bind(t->logSetLevel, "av_log_set_level");
    bind(t->strerror, "av_strerror");
    bind(t->dictSet, "av_dict_set");
    bind(t->dictFree, "av_dict_free");
    bind(t->frameAlloc, "av_frame_alloc");
    bind(t->frameFree, "av_frame_free");
    bind(t->frameUnref, "av_frame_unref");
    bind(t->codecAllocContext, "avcodec_alloc_context3");
    bind(t->codecFreeContext, "avcodec_free_context");
    bind(t->codecParametersToContext, "avcodec_parameters_to_context");
    bind(t->codecOpen, "avcodec_open2");
    bind(t->codecSendPacket, "avcodec_send_packet");
    bind(t->codecReceiveFrame, "avcodec_receive_frame");
    bind(t->codecFlushBuffers, "avcodec_flush_buffers");
    bind(t->packetAlloc, "av_packet_alloc");
    bind(t->packetFree, "av_packet_free");
    bind(t->packetUnref, "av_packet_unref");
    bind(t->formatAllocContext, "avformat_alloc_context");
    bind(t->formatOpenInput, "avformat_open_input");
    bind(t->formatFindStreamInfo, "avformat_find_stream_info");
    bind(t->formatCloseInput, "avformat_close_input");
    bind(t->findBestStream, "av_find_best_stream");
    bind(t->readFrame, "av_read_frame");
    bind(t->seekFrame, "av_seek_frame");
    bind(t->swsGetCachedContext, "sws_getCachedContext");
    bind(t->swsScale, "sws_scale");
    bind(t->swsFreeContext, "sws_freeContext");
    if (!missing.empty()) return fail("no function " + missing);
    // The libraries stay loaded for the rest of the run: decoders on other threads may use them to the end.
    return t;
}

}  // namespace engine
