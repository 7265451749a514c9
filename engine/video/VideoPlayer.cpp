/*
 * Decodes a video on a worker thread into a short queue and moves the frame that is due into a
 * texture on the thread that calls Update. Prepare starts the worker, Run fills the queue and
 * waits while it is full, Update drains it against the clock, and Stop ends and joins the thread.
 * The queue and the error text are shared under the worker's mutex; the clock, the texture and the
 * prepared and playing flags are never touched by the worker.
 */
#include "engine/video/VideoPlayer.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/data/ComponentRegistration.h"
#include "engine/time/Time.h"
#include "engine/video/VideoDecoder.h"

namespace engine {

struct VideoPlayer::Worker {
    // Frames decoded ahead of the picture: enough to ride out a slow frame, few enough to stay small.
    static constexpr size_t kAhead = 4;

    // Atomic because Run's loop and the decoder read it without the mutex.
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable room;
    // Guarded by mutex.
    std::deque<VideoFrame> frames;
    // Empty while nothing has failed. Update takes the text and clears it, so one failure is
    // logged once.
    std::string error;
    std::thread thread;

    void Run(const std::string& source, bool loop);
    void Fail(std::string message) {
        const std::lock_guard lock(mutex);
        error = std::move(message);
    }
};

void VideoPlayer::Worker::Run(const std::string& source, bool loop) {
    std::string message;
    const std::unique_ptr<VideoDecoder> decoder = VideoDecoder::Open(source, stop, message);
    if (!decoder) return Fail(message);
    double passStart = 0;
    int framesThisPass = 0;
    while (!stop) {
        VideoFrame frame;
        switch (decoder->Next(frame, message)) {
            case VideoDecoder::Result::Frame: {
                // The decoder's times start again with each pass, so the length of the finished
                // passes is added: after a first pass of 10 s, a frame at 0.5 s is queued as 10.5.
                frame.time += passStart;
                ++framesThisPass;
                std::unique_lock lock(mutex);
                room.wait(lock, [&] { return stop || frames.size() < kAhead; });
                if (stop) return;
                frames.push_back(std::move(frame));
                break;
            }
            case VideoDecoder::Result::End:
                // A pass without frames ends the run even when looping, since rewinding would spin
                // without ever filling the queue.
                if (framesThisPass == 0 && passStart == 0) return Fail("it holds no frames");
                if (!loop || framesThisPass == 0) return;
                passStart += decoder->endTime();
                framesThisPass = 0;
                if (!decoder->Rewind(message)) return Fail(message);
                break;
            case VideoDecoder::Result::Error:
                // A stop also ends a waiting read, and that is no failure to report.
                if (!stop) Fail(message);
                return;
        }
    }
}

VideoPlayer::VideoPlayer() = default;

VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Component(other), url(other.url), playOnAwake(other.playOnAwake), isLooping(other.isLooping) {}

VideoPlayer::~VideoPlayer() {
    Stop();
}

void VideoPlayer::Prepare() {
    // A worker that has failed or reached the end still counts here; Stop must clear it before the
    // source can be opened again.
    if (worker_) return;
    if (url.empty()) {
        Log::Error("VideoPlayer '" + name() + "': no url to prepare");
        return;
    }
    worker_ = std::make_unique<Worker>();
    // The thread gets its own copies of url and isLooping, so changing either has no effect until
    // the next Prepare after a Stop.
    worker_->thread = std::thread(&Worker::Run, worker_.get(), url, isLooping);
}

void VideoPlayer::Play() {
    Prepare();
    playing_ = worker_ != nullptr;
}

void VideoPlayer::Stop() {
    if (worker_) {
        {
            // Without the lock the worker could test its wait condition, miss the flag and then
            // sleep through the notification, and join would never return.
            const std::lock_guard lock(worker_->mutex);
            worker_->stop = true;
        }
        worker_->room.notify_all();
        worker_->thread.join();
        worker_.reset();
    }
    prepared_ = false;
    playing_ = false;
    clock_ = 0;
}

void VideoPlayer::OnEnable() {
    if (playOnAwake && !url.empty()) Play();
}

void VideoPlayer::Update() {
    if (!worker_) return;
    std::optional<VideoFrame> shown;
    std::string error;
    {
        const std::lock_guard lock(worker_->mutex);
        error = std::move(worker_->error);
        worker_->error.clear();
        // The first frame is taken whatever its time, and the clock then starts from that time.
        if (!prepared_) {
            if (!worker_->frames.empty()) {
                shown = std::move(worker_->frames.front());
                worker_->frames.pop_front();
            }
        } else if (playing_) {
            // With the clock at 0.10 and frames at 0.03, 0.07 and 0.11 queued, 0.07 is shown and
            // 0.11 waits.
            clock_ += Time::unscaledDeltaTime();
            // Frames whose time has passed unseen (a slow source catching up) are skipped.
            while (!worker_->frames.empty() && worker_->frames.front().time <= clock_) {
                shown = std::move(worker_->frames.front());
                worker_->frames.pop_front();
            }
        }
    }
    worker_->room.notify_one();
    if (!error.empty()) Log::Error("VideoPlayer '" + name() + "': '" + url + "' cannot be played: " + error);
    if (!shown) return;
    if (!texture_) texture_ = std::make_shared<Texture>();
    texture_->Set(shown->width, shown->height, std::move(shown->rgba));
    if (prepared_) return;
    prepared_ = true;
    clock_ = shown->time;
    // Comes last, with the mutex released and the state complete, so a listener may call Play or
    // Stop from here.
    prepareCompleted.Invoke(*this);
}

void VideoPlayer::BindFields(Fields<VideoPlayer>& f) {
    f.Field("url", &VideoPlayer::url)
        .Field("playOnAwake", &VideoPlayer::playOnAwake)
        .Field("isLooping", &VideoPlayer::isLooping);
}

void RegisterVideoComponents() {
    ComponentType::Register<VideoPlayer>("VideoPlayer");
}

}  // namespace engine
