/*
 * Passes each field of a zeroed StrainEllipse, in declaration order, to EllipseFit and returns the
 * struct.
 */
#include "model/StrainEllipse.h"

#include "model/Module_Globals.h"

namespace Module_Globals {

StrainEllipse fitStrainEllipse() {
    StrainEllipse e;
    EllipseFit(e.maxAxisLength, e.minAxisLength, e.maxStretch, e.minStretch, e.maxAxisAngle,
               e.minAxisAngle, e.lnfeAngle1, e.lnfeAngle2);
    return e;
}

} // namespace Module_Globals
