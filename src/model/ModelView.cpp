/*
 * Keeps the installed view; modelView falls back to one static do-nothing base.
 */
#include "model/ModelView.h"

namespace {

ModelView* installed = nullptr;

} // namespace

ModelView& modelView() {
    static ModelView none;
    return installed ? *installed : none;
}

void setModelView(ModelView* view) { installed = view; }
