/*
 * Writes linked values into their fields only when every one is finite, so a bad entry leaves all
 * fields as they were; numberToText formats each value.
 */
#include "dialogs/deformation/LinkedFields.h"

#include "dialogs/SheetDialog.h"
#include "platform/core/NumberText.h"

#include <algorithm>
#include <cmath>

void showLinkedValues(const std::vector<LinkedValue>& linked, const QLineEdit* only) {
    if (!std::all_of(linked.begin(), linked.end(),
                     [](const LinkedValue& l) { return std::isfinite(l.value); }))
        return;
    for (const LinkedValue& l : linked)
        if (!only || l.field == only)
            SheetDialog::setFieldText(l.field, numberToText(l.value));
}
