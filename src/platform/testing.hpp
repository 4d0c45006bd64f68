// Test fakes of the platform; see platform/testing/testing.hpp.
#pragma once

#include "platform/testing/testing.hpp"
