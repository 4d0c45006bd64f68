/*
 * Turns the writers' conversation text into records, then into C++ source for a table of string
 * literals. The parser makes one pass over the lines, carrying the open record, the field being
 * written and the fields already seen; each text goes through the UTF-8 check before it is stored.
 * The first fault empties the records and fills the error, so a caller must look at the error
 * before generating source. The generator does no checking of its own.
 */
#include "SerifFile.hpp"

#include <cstdint>
#include <optional>
#include <utility>

namespace vako::datagen {

namespace {

// Both the question-conversation names and the couple-scene page names are accepted,
// so each record reads naturally for its kind.
constexpr std::pair<std::string_view, int> kKeys[] = {
    {"first", 0}, {"question", 1}, {"yes", 2},   {"no", 3},    {"houshu_type", 4}, {"houshu_size", 5},
    {"line", 0},  {"page1", 0},    {"page2", 1}, {"page3", 2}, {"page4", 3},
};

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Returns a view into the caller's characters, so it lives only as long as they do. A string of
// blanks alone gives an empty view.
std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Checks well-formed UTF-8 (no overlongs, no surrogates) and that no control character
// other than the line break slips into a text.
std::optional<std::string> checkText(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        // Without the cast, a byte above 0x7F could be negative where char is signed and pass for
        // a control character.
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            if (b < 0x20 || b == 0x7f) return "control character in text (use an indented line for a break)";
            ++i;
            continue;
        }
        int extra = 0;
        std::uint32_t cp = 0;
        // The lead byte's high bits tell how many continuation bytes follow, and its low bits
        // start the code point.
        if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            return "invalid UTF-8";
        }
        // The last continuation byte sits at i + extra, so this keeps the loop below inside the
        // view.
        if (i + extra >= s.size()) return "invalid UTF-8 (cut short)";
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return "invalid UTF-8";
            // Each continuation byte adds six bits: E3 81 82 goes 0x3, 0xC1, 0x3042.
            cp = (cp << 6) | (c & 0x3F);
        }
        // The smallest code point that needs this length. C0 80 decodes to 0, below 0x80, and is
        // refused as overlong.
        const std::uint32_t minimum = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return "invalid UTF-8";
        i += extra + 1;
    }
    return std::nullopt;
}

} // namespace

// Several names share an index, so "first", "line" and "page1" all give 0 and count as the same
// field when repeats are checked.
int fieldIndex(std::string_view key) {
    for (const auto& [name, index] : kKeys)
        if (name == key) return index;
    return -1;
}

ParseResult parseSerifFile(std::string_view text, std::string_view name, int expectedCount) {
    ParseResult result;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    int lineNo = 0;
    int current = -1; // field being written, for continuation lines
    std::array<bool, kFields> seen{};
    // Uses the current lineNo, so it must run while the faulty line is still the current one.
    auto fail = [&](const std::string& what) {
        result.records.clear();
        result.error = std::string(name) + ":" + std::to_string(lineNo) + ": " + what;
        return result;
    };

    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // For a last line without a line break this lands past the end, which ends the loop.
        pos = end + 1;
        ++lineNo;
        // Must come before the blank test and the text check, since trim keeps '\r' and checkText
        // refuses it.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        if (trim(line).empty()) {
            // A blank line closes the text, so an indented line after it is an error.
            current = -1;
            continue;
        }
        // Only a '#' in the first column counts; an indented one is text. The open field stays
        // open across a comment line.
        if (line.front() == '#') continue;

        if (isBlank(line.front())) {
            if (current < 0) return fail("indented line continues no text");
            const std::string_view more = trim(line);
            if (auto bad = checkText(more)) return fail(*bad);
            // After a key with an empty value, the text therefore begins with a line break.
            result.records.back()[current] += "\n";
            result.records.back()[current] += more;
            continue;
        }

        if (line.front() == '[') {
            const std::string_view head = trim(line);
            // Also stops a lone "[", whose size minus 2 would wrap around below.
            if (head.back() != ']') return fail("record header must look like [12]");
            const std::string_view digits = head.substr(1, head.size() - 2);
            // Six digits at most keep std::stoi within int range.
            if (digits.empty() || digits.size() > 6 ||
                digits.find_first_not_of("0123456789") != std::string_view::npos)
                return fail("record header must look like [12]");
            const int number = std::stoi(std::string(digits));
            const int expected = static_cast<int>(result.records.size());
            if (number != expected)
                return fail("record [" + std::to_string(number) + "] where [" + std::to_string(expected) +
                            "] was expected (records run 0, 1, 2, ... without gaps)");
            if (expectedCount > 0 && number >= expectedCount)
                return fail("record [" + std::to_string(number) + "] is beyond the last, [" +
                            std::to_string(expectedCount - 1) + "]");
            // All fields start empty, and keys the record leaves out stay so.
            result.records.emplace_back();
            seen = {};
            current = -1;
            continue;
        }

        // Only the first colon splits the line; later ones belong to the text.
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) return fail("expected \"key: text\", an indented line or [n]");
        const std::string_view key = trim(line.substr(0, colon));
        const int field = fieldIndex(key);
        if (field < 0) return fail("unknown key \"" + std::string(key) + "\"");
        // Must precede the store below, which needs a last record to write to.
        if (result.records.empty()) return fail("text before the first record header [0]");
        if (seen[field]) return fail("field \"" + std::string(key) + "\" given twice in this record");
        const std::string_view value = trim(line.substr(colon + 1));
        if (auto bad = checkText(value)) return fail(*bad);
        seen[field] = true;
        current = field;
        result.records.back()[field] = std::string(value);
    }

    // Only too few records can get here, as a header beyond the count has already failed.
    if (expectedCount > 0 && static_cast<int>(result.records.size()) != expectedCount)
        return fail("the file ends after " + std::to_string(result.records.size()) + " records; " +
                    std::to_string(expectedCount) + " are needed");
    return result;
}

std::string generateSource(const std::vector<Record>& records) {
    std::string out =
        "// Generated from data/guest_serif.txt by vako_datagen. Edit the data file, not this.\n"
        "#include \"data/GuestSerifData.hpp\"\n\n"
        "namespace vako::serifdata {\n\n"
        "const std::array<std::array<std::string_view, kFields>, kCount> table = {{\n";
    static constexpr char kOctal[] = "01234567";
    for (std::size_t n = 0; n < records.size(); ++n) {
        out += "    {{ // " + std::to_string(n) + "\n";
        for (const std::string& field : records[n]) {
            out += "        \"";
            for (const char ch : field) {
                const auto c = static_cast<unsigned char>(ch);
                if (c == '\n') {
                    out += "\\n";
                } else if (c == '"' || c == '\\') {
                    out += '\\';
                    out += ch;
                } else if (c < 0x20 || c >= 0x7f) {
                    // Octal escapes stop after three digits, so the next character is never swallowed.
                    out += '\\';
                    // Three octal digits, highest first: byte 0xE3 becomes \343.
                    out += kOctal[(c >> 6) & 7];
                    out += kOctal[(c >> 3) & 7];
                    out += kOctal[c & 7];
                } else {
                    out += ch;
                }
            }
            out += "\",\n";
        }
        out += "    }},\n";
    }
    out += "}};\n\n} // namespace vako::serifdata\n";
    return out;
}

} // namespace vako::datagen
