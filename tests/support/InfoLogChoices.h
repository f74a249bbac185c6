#pragma once

// The choices of an Info log sequence (InfoLogActions.h) as bytes, the fuzzer's input: each choice
// takes the input's next bytes, as many as its range needs, so that a change to a byte changes
// one choice; past the input's end each choice is the first. ChoiceRecorder writes a random
// sequence's choices so, for the fuzzer's corpus.

#include <QByteArray>
#include <QRandomGenerator>
#include <cstdint>

namespace log_differential {

// The most actions an input makes, however long it is.
inline constexpr int kMostActionsFromInput = 1000;

// How many bytes a choice among `range` numbers takes.
inline int bytesFor(int range) {
    int bytes = 0;
    for (unsigned rest = unsigned(range - 1); rest > 0; rest >>= 8)
        ++bytes;
    return bytes;
}

class InputChoices {
public:
    InputChoices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    int operator()(int from, int to) {
        unsigned value = 0;
        for (int byte = bytesFor(to - from); byte > 0 && size_ > 0; --byte) {
            value = value << 8 | *data_++;
            --size_;
        }
        return from + int(value % unsigned(to - from));
    }
    bool atEnd() const { return size_ == 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

// Draws choices from a random generator and keeps the bytes that make InputChoices choose them.
class ChoiceRecorder {
public:
    explicit ChoiceRecorder(quint32 seed) : random_(seed) {}

    int operator()(int from, int to) {
        const int value = int(random_.bounded(from, to));
        for (int byte = bytesFor(to - from) - 1; byte >= 0; --byte)
            bytes_ += char((unsigned(value - from) >> (8 * byte)) & 0xff);
        return value;
    }
    const QByteArray& bytes() const { return bytes_; }

private:
    QRandomGenerator random_;
    QByteArray bytes_;
};

} // namespace log_differential
