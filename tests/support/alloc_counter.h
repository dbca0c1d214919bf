#pragma once
#include <cstddef>

// Counts heap allocations made through operator new in this test binary.
namespace test_support {
size_t AllocationCount();
}
