// The conversation texts as the data generator writes them from data/guest_serif.txt.
#pragma once

#include <array>
#include <string_view>

namespace vako::serifdata {

inline constexpr int kCount = 150;
inline constexpr int kFields = 6;

/// Defined in the generated source; UTF-8 texts, "\n" between lines.
extern const std::array<std::array<std::string_view, kFields>, kCount> table;

} // namespace vako::serifdata
