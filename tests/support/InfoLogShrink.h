#pragma once

// A sequence that tells the Info log from the plain editor (InfoLogDifferential.h), cut as short
// as it goes while it still does, and written as a row of the test's Found table.

#include "support/InfoLogDifferential.h"

#include <sstream>
#include <string>
#include <vector>

namespace log_differential {

// A text as it stands inside a C++ string literal.
inline std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

// Whether a sequence tells the two apart, on editors of its own.
inline bool differs(const std::string& initial, qsizetype capacity,
                    const std::vector<Action>& actions) {
    LogBesidePlainEditor editors;
    return !editors.run(initial, capacity, actions).empty();
}

// Drops one action at a time, the last first, wherever the sequence still tells the two apart
// without it, until none can go; returns what is left as a row of the Found table.
inline std::string shortestRow(const std::string& initial, qsizetype capacity,
                               std::vector<Action> actions) {
    for (bool shortened = true; shortened;) {
        shortened = false;
        for (std::size_t i = actions.size(); i-- > 0;) {
            std::vector<Action> without = actions;
            without.erase(without.begin() + std::ptrdiff_t(i));
            if (differs(initial, capacity, without)) {
                actions = std::move(without);
                shortened = true;
            }
        }
    }
    std::ostringstream row;
    row << "{\"Name\", \"" << escaped(initial) << "\", ";
    if (capacity == kLogCapacity)
        row << "kLogCapacity";
    else
        row << capacity;
    row << ", \"";
    for (std::size_t i = 0; i < actions.size(); ++i)
        row << (i > 0 ? " " : "") << escaped(label(actions[i]));
    row << "\"},";
    return row.str();
}

} // namespace log_differential
