// The compression streams of one backup or restore run, each used by one thread at a time and
// handed on to the next part that thread or another takes.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

template <class Stream>
class StreamPool
{
public:
    std::unique_ptr<Stream> take()
    {
        {
            const std::lock_guard lock(mutex);
            if (!free.empty()) {
                std::unique_ptr<Stream> s = std::move(free.back());
                free.pop_back();
                return s;
            }
        }
        return std::make_unique<Stream>();
    }
    void give(std::unique_ptr<Stream> s)
    {
        const std::lock_guard lock(mutex);
        free.push_back(std::move(s));
    }

private:
    std::mutex mutex;
    std::vector<std::unique_ptr<Stream>> free;
};
