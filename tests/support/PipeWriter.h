#pragma once

#include <QByteArray>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>

// Should the program open a named pipe and wait for a writer, this writer comes every half
// minute, opens it and goes, so the test fails rather than hangs. The pipe is named by the bytes
// the system takes, so a name in any encoding can be given.
class PipeWriter {
public:
    explicit PipeWriter(const QByteArray& localName) : path_(localName) {
        thread_ = std::thread([this] {
            std::unique_lock lock(mutex_);
            while (!done_.wait_for(lock, std::chrono::seconds(30), [this] { return finished_; })) {
                const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            }
        });
    }
    ~PipeWriter() {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_one();
        thread_.join();
    }

private:
    QByteArray path_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};
