#pragma once

#include <fstream>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// A figure in kB from /proc/self/status, such as the resident memory VmRSS or its peak VmHWM.
inline long long statusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::stoll(line.substr(field.size() + 1));
    return -1;
}

struct PeakRise {
    bool ran = false;       // the child ran work and reported back
    long long reported = 0; // what work returned: a flag or a figure of its own
    long long bytes = -1;   // how far the peak resident memory rose while work ran
};

// Runs work in a child process and measures how far its peak resident memory rises, from the
// memory it holds just before, so the peak is the work's own and not whatever ran before it.
inline PeakRise peakRiseInChild(const std::function<long long()>& work) {
    PeakRise rise;
    int result[2];
    if (pipe(result) != 0)
        return rise;
    const pid_t child = fork();
    if (child < 0)
        return rise;
    if (child == 0) {
        std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts at the memory held now
        const long long before = statusKb("VmHWM");
        const long long reported = work();
        const long long report[2] = {(statusKb("VmHWM") - before) * 1024, reported};
        const bool written = write(result[1], report, sizeof report) == sizeof report;
        _exit(written ? 0 : 1);
    }
    close(result[1]);
    long long report[2] = {-1, 0};
    const bool read = ::read(result[0], report, sizeof report) == sizeof report;
    close(result[0]);
    int status = 0;
    waitpid(child, &status, 0);
    rise.ran = read && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    rise.reported = report[1];
    rise.bytes = report[0];
    return rise;
}
