#pragma once

#include "model/Module_Globals.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>
#include <memory>

// Reading the plot's shape tree in tests.
template <typename T> const T& as(const std::shared_ptr<const scene::Shape>& shape) {
    EXPECT_NE(dynamic_cast<const T*>(shape.get()), nullptr);
    return static_cast<const T&>(*shape);
}

// Puts every end, point and corner of the model through a pure shear that makes the model
// fx times as wide and fy times as high about its centre, as one recorded step.
inline void pureShearStep(double fx, double fy) {
    using namespace Module_Globals;
    ++nstep;
    ex = fx - 1;
    ey = fy - 1;
    PureT();
}
