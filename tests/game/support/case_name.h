#pragma once
// The name generator of a table of cases whose rows carry their own `name`, so the test log
// shows the case.
#include <gtest/gtest.h>

#include <string>

template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}
