// Decodes image files on a few worker threads, so that big sprite sheets are decoded while the main
// thread goes on building and drawing what needs no sheet (the first frame does not wait for them,
// and the workers start after it so that they take no processor time from it).
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// What a decode gives: premultiplied RGBA rows, top row first; empty pixels when it failed.
struct DecodedPixels {
    int width = 0, height = 0;
    std::vector<uint8_t> premultiplied;
    std::string error;  // why it failed, for the log line of the thread that waits for it
};

// The width and height from a PNG file's header, without decoding it; false when the bytes do
// not start with a PNG signature and a sane header chunk.
bool readPngSize(const uint8_t* bytes, size_t len, int& width, int& height);

// Multiplies the colour of straight RGBA pixels by their alpha, in place.
void premultiplyAlpha(uint8_t* rgba, size_t pixelCount);

// A decode asked for and not yet taken.
class PendingPixels {
public:
    PendingPixels() = default;
    bool valid() const { return job_ != nullptr; }
    // The decoded pixels, once: decodes them on the calling thread when no worker has started on
    // them yet (so a picture needed now never queues behind big sheets), else waits for the worker.
    DecodedPixels take();

    struct Job;

private:
    friend class ImageDecoder;
    std::shared_ptr<Job> job_;
    std::future<DecodedPixels> result_;
};

class ImageDecoder {
public:
    // The process's decoder. Its threads live as long as the process once started.
    static ImageDecoder& shared();

    // Queues the encoded bytes (any format the synchronous image decoder reads) for a worker.
    PendingPixels decode(std::vector<uint8_t> encoded);

    // Starts the worker threads, once; until then decodes wait in the queue, and one that is taken
    // meanwhile is decoded by the thread that takes it. The director starts them as its second
    // frame begins.
    void startWorkers();
    // Whether startWorkers has run.
    bool workersStarted() const;

    struct State;

private:
    ImageDecoder();
    State* state_;
};

}  // namespace engine
