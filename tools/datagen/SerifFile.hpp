// Reader for the conversation file that writers edit (data/guest_serif.txt).
// One record per conversation: a "[n]" line, then "key: text" lines; an indented line
// continues the text above it on a new line. Records run 0, 1, 2, ... without gaps.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vako::datagen {

constexpr int kFields = 6;
using Record = std::array<std::string, kFields>;

struct ParseResult {
    std::vector<Record> records;
    std::string error; ///< "name:line: what is wrong"; empty when the file is good
};

/// Reads the whole file text; `name` only labels error messages. Stops at the first fault.
/// `expectedCount` records must be present (0: any number).
ParseResult parseSerifFile(std::string_view text, std::string_view name, int expectedCount);

/// The key's field index, or -1 for an unknown key.
int fieldIndex(std::string_view key);

/// A C++ source defining vako::serifdata::table from the records.
std::string generateSource(const std::vector<Record>& records);

} // namespace vako::datagen
