#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

// Arrays indexed from 0 to an upper bound in each dimension. Resizing keeps every element whose
// indices lie inside both the old and the new bounds, makes new elements zero and drops the rest.
// Element access is bounds-checked and throws, so a bad index never corrupts memory.

namespace array_detail {
// Out of line and never inlined, so the check itself stays small enough to inline into the hot
// loops (the increments, the plot builders) that index arrays by the thousand.
[[noreturn, gnu::noinline, gnu::cold]] inline void throwOutside(long long i, long long ubound) {
    throw std::out_of_range("index " + std::to_string(i) + " outside 0.." + std::to_string(ubound));
}
[[noreturn, gnu::noinline, gnu::cold]] inline void throwOutside(long long i, long long j,
                                                                long long rows, long long cols) {
    throw std::out_of_range("index (" + std::to_string(i) + ", " + std::to_string(j) +
                            ") outside (0.." + std::to_string(rows - 1) + ", 0.." +
                            std::to_string(cols - 1) + ")");
}
} // namespace array_detail

template <typename T> class Array1 {
public:
    explicit Array1(long long upperBound = -1) { resize(upperBound); }

    T& operator()(long long i) { return data_[checked(i)]; }
    const T& operator()(long long i) const { return data_[checked(i)]; }

    long long ubound() const { return static_cast<long long>(data_.size()) - 1; }

    // An upper bound of -1 leaves the array empty.
    void resize(long long upperBound) {
        if (upperBound < -1)
            throw std::out_of_range("negative array bound " + std::to_string(upperBound));
        data_.resize(static_cast<std::size_t>(upperBound + 1), T{});
    }

    void fill(const T& value) { std::fill(data_.begin(), data_.end(), value); }

private:
    std::size_t checked(long long i) const {
        if (i < 0 || i > ubound()) [[unlikely]]
            array_detail::throwOutside(i, ubound());
        return static_cast<std::size_t>(i);
    }

    std::vector<T> data_;
};

// Stored with the second index as the slow one, so growing the second bound by one (a new step
// column of a history table) appends in amortised constant time.
template <typename T> class Array2 {
public:
    Array2(long long upperBound1 = -1, long long upperBound2 = -1) {
        resize(upperBound1, upperBound2);
    }

    T& operator()(long long i, long long j) { return data_[checked(i, j)]; }
    const T& operator()(long long i, long long j) const { return data_[checked(i, j)]; }

    // dimension 1 or 2
    long long ubound(int dimension = 1) const { return dimension == 1 ? rows_ - 1 : cols_ - 1; }

    void resize(long long upperBound1, long long upperBound2) {
        if (upperBound1 < -1 || upperBound2 < -1)
            throw std::out_of_range("negative array bound");
        const long long rows = upperBound1 + 1;
        const long long cols = upperBound2 + 1;
        if (rows == rows_) {
            data_.resize(static_cast<std::size_t>(rows * cols), T{});
        } else {
            std::vector<T> next(static_cast<std::size_t>(rows * cols), T{});
            const long long keepRows = std::min(rows, rows_);
            const long long keepCols = std::min(cols, cols_);
            for (long long j = 0; j < keepCols; ++j)
                for (long long i = 0; i < keepRows; ++i)
                    next[static_cast<std::size_t>(j * rows + i)] =
                        data_[static_cast<std::size_t>(j * rows_ + i)];
            data_.swap(next);
        }
        rows_ = rows;
        cols_ = cols;
    }

    void fill(const T& value) { std::fill(data_.begin(), data_.end(), value); }

private:
    std::size_t checked(long long i, long long j) const {
        if (i < 0 || i >= rows_ || j < 0 || j >= cols_) [[unlikely]]
            array_detail::throwOutside(i, j, rows_, cols_);
        return static_cast<std::size_t>(j * rows_ + i);
    }

    std::vector<T> data_;
    long long rows_ = 0;
    long long cols_ = 0;
};
