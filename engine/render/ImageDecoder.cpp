// The decode workers: a queue of jobs and up to four threads that take them.
#include "engine/render/ImageDecoder.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/render/Image.h"

namespace engine {

namespace {

constexpr int kMaxSide = 16384;

uint32_t bigEndian32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

DecodedPixels decodeNow(const std::vector<uint8_t>& encoded) {
    DecodedPixels out;
    Image image;
    if (!image.initWithImageData(encoded.data(), encoded.size())) {
        out.error = IMG_GetError();
        return out;
    }
    out.width = image.width();
    out.height = image.height();
    out.premultiplied = std::move(image.pixels());
    premultiplyAlpha(out.premultiplied.data(), out.premultiplied.size() / 4);
    return out;
}

}  // namespace

bool readPngSize(const uint8_t* bytes, size_t len, int& width, int& height) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Signature, then the IHDR chunk: length 13, type, width, height.
    if (!bytes || len < 33 || !std::equal(kSignature, kSignature + 8, bytes)) return false;
    if (bigEndian32(bytes + 8) != 13 || !std::equal(bytes + 12, bytes + 16, reinterpret_cast<const uint8_t*>("IHDR")))
        return false;
    uint32_t w = bigEndian32(bytes + 16), h = bigEndian32(bytes + 20);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return false;
    width = int(w);
    height = int(h);
    return true;
}

void premultiplyAlpha(uint8_t* p, size_t pixelCount) {
    for (size_t i = 0; i < pixelCount * 4; i += 4) {
        unsigned a = p[i + 3];
        if (a == 255) continue;
        p[i] = uint8_t((p[i] * a + 127) / 255);
        p[i + 1] = uint8_t((p[i + 1] * a + 127) / 255);
        p[i + 2] = uint8_t((p[i + 2] * a + 127) / 255);
    }
}

struct PendingPixels::Job {
    std::atomic<bool> claimed{false};
    std::packaged_task<DecodedPixels()> task;
};

DecodedPixels PendingPixels::take() {
    DecodedPixels out;
    if (!job_) return out;
    if (!job_->claimed.exchange(true)) job_->task();
    try {
        out = result_.get();
    } catch (const std::exception& e) {
        out.error = e.what();
    }
    job_.reset();
    return out;
}

struct ImageDecoder::State {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::shared_ptr<PendingPixels::Job>> jobs;
    bool imageLibraryReady = false;
    bool started = false;

    // The image library's own start-up, once, before any decode (call with the mutex held).
    void prepareImageLibrary() {
        if (imageLibraryReady) return;
        IMG_Init(IMG_INIT_PNG);
        imageLibraryReady = true;
    }

    void work() {
        for (;;) {
            std::shared_ptr<PendingPixels::Job> job;
            {
                std::unique_lock<std::mutex> lock(mutex);
                wake.wait(lock, [this] { return !jobs.empty(); });
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            // A job the waiting thread has already taken on itself is skipped.
            if (!job->claimed.exchange(true)) job->task();
        }
    }
};

ImageDecoder& ImageDecoder::shared() {
    // Never destroyed: a worker may still be decoding a sheet nobody waits for when the process
    // ends, and the exit should not wait for it. The workers touch only their job's own bytes,
    // the image library and this state, which static destruction leaves alone.
    static ImageDecoder* decoder = new ImageDecoder();
    return *decoder;
}

ImageDecoder::ImageDecoder() : state_(new State) {}

PendingPixels ImageDecoder::decode(std::vector<uint8_t> encoded) {
    PendingPixels pending;
    pending.job_ = std::make_shared<PendingPixels::Job>();
    pending.job_->task = std::packaged_task<DecodedPixels()>([bytes = std::move(encoded)] { return decodeNow(bytes); });
    pending.result_ = pending.job_->task.get_future();
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->prepareImageLibrary();
        state_->jobs.push_back(pending.job_);
    }
    state_->wake.notify_one();
    return pending;
}

void ImageDecoder::startWorkers() {
    std::lock_guard<std::mutex> lock(state_->mutex);
    if (state_->started) return;
    // The image library starts here on the calling thread, before any worker calls into it.
    state_->prepareImageLibrary();
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const unsigned count = std::min(4u, std::max(1u, cores - 1));
    for (unsigned i = 0; i < count; ++i) std::thread([state = state_] { state->work(); }).detach();
    state_->started = true;
}

bool ImageDecoder::workersStarted() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->started;
}

}  // namespace engine
