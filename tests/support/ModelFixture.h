#pragma once

#include "model/Module_Globals.h"

#include <gtest/gtest.h>

// Every model test starts from, and leaves behind, the model as it is at program start.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override { Module_Globals::ResetToCreation(); }
    void TearDown() override { Module_Globals::ResetToCreation(); }
};
