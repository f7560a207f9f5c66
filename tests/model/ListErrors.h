#pragma once
// Expects the list index error with the given index from a call.

#include "platform/Exceptions.h"

#include <gtest/gtest.h>
#include <string>

template <typename Call>
void ExpectListError(Call&& call, int index, const std::string& what) {
    try {
        call();
        ADD_FAILURE() << what << ": no list index error";
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message().toStdString(), "List index out of bounds (" + std::to_string(index) + ")") << what;
    }
}
