// What a page may cost, checked before the HTML library sees it. The library's parser and
// style pass recurse once per level of nesting and its table grid grows with the spans, so an
// advert of a few kilobytes could otherwise exhaust the stack or the memory of the whole game.
// A page past any bound is refused as a whole (the caller fails it like any failed page).
#pragma once

#include <cstddef>
#include <string>

namespace vako::platform::html {

struct PageBudget {
    /// Elements nested inside one another (the parsed tree's depth).
    static constexpr int MAX_DEPTH = 256;
    /// Tags in the source: bounds the parser's own work before any tree exists.
    static constexpr std::size_t MAX_TAGS = 8000;
    /// Formatting elements (b, i, font ...) left open at once: each may be rebuilt at every
    /// block, so many open ones multiply the tree.
    static constexpr int MAX_OPEN_FORMATTING = 24;
    /// Boxes the layout would make: elements, and the words and spaces of the text.
    static constexpr std::size_t MAX_BOXES = 15000;
    /// colspan and rowspan are cut to this.
    static constexpr int MAX_SPAN = 32;
    /// Cells of every table's grid together, counted with the spans as cut.
    static constexpr long MAX_TABLE_CELLS = 100000;
    /// Rules of the page's style sheets (each is matched against every element).
    static constexpr std::size_t MAX_CSS_RULES = 1000;
    /// Wall time of one layout on the page worker; a page slower than this is dropped.
    static constexpr int LAYOUT_MS = 2000;
    /// Pixels of all of a page's pictures together (each is also bounded on its own).
    static constexpr long MAX_PICTURE_PIXELS = 4L * 1024 * 1024;
};

/// Empty when the page may be parsed, else why not. Linear in the page's size; runs the
/// HTML5 tree construction once on its own to measure the tree that the library would build.
[[nodiscard]] std::string checkPage(const std::string& html);

/// A span attribute's value ("3", " 99999 ", "abc") as the layout may use it: 1 to MAX_SPAN.
[[nodiscard]] int clampSpan(const char* value);

} // namespace vako::platform::html
