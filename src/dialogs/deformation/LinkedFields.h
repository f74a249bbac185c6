#pragma once

#include <vector>

class QLineEdit;

// A field linked to an entry, and the value the entry gives it.
struct LinkedValue {
    QLineEdit* field;
    double value;
};

// Shows in the fields linked to an entry the values the entry gives them, all or none: where one
// of them is no finite number (a number beyond a double, a reciprocal of 0, a root of a
// negative), every field keeps what it shows rather than show "Inf" or "NaN". `only`, where
// given, is the one field written (a linked field typed into takes back its value), though all
// the values count.
void showLinkedValues(const std::vector<LinkedValue>& linked, const QLineEdit* only = nullptr);
