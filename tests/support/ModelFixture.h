#pragma once

#include "mainwindow/Window1.h"
#include "model/Module_Globals.h"

#include <gtest/gtest.h>

// The model as it is at program start, before and after every test.
class FreshModelTest : public ::testing::Test {
protected:
    void SetUp() override { Module_Globals::resetToCreation(); }
    void TearDown() override { Module_Globals::resetToCreation(); }
};

// Tests of the model alone: it runs without a main window, so none may be open when the test
// starts and none may be left when it ends.
class ModelTest : public FreshModelTest {
protected:
    void SetUp() override {
        FreshModelTest::SetUp();
        ASSERT_EQ(Window1::existing(), nullptr) << "an earlier test left a main window";
    }
    void TearDown() override {
        EXPECT_EQ(Window1::existing(), nullptr) << "the model made a main window";
        FreshModelTest::TearDown();
    }
};
