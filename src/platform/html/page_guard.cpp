/*
 * Decides whether a page may go on to the HTML library, answering with an empty string for yes and
 * a reason for no. A cheap pass over the raw text comes first, since it limits how much the tree
 * construction after it can be made to do. The parsed tree is then walked once to add up boxes,
 * style rules, depth and table cells, and freed again. Both passes stop at the first bound
 * exceeded, so the reason names one bound even if the page breaks several.
 */
#include "platform/html/page_guard.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <gumbo.h>
#include <string_view>
#include <vector>

namespace vako::platform::html {

namespace {

constexpr std::array<std::string_view, 14> FORMATTING{"a",    "b", "big",   "code",   "em",     "font", "i",
                                                      "nobr", "s", "small", "strike", "strong", "tt",   "u"};

int formattingIndex(std::string_view name) {
    for (std::size_t i = 0; i < FORMATTING.size(); ++i)
        if (FORMATTING[i] == name) return static_cast<int>(i);
    return -1;
}

// Counts tags and open formatting elements from the text alone, so that the tree construction
// run next has bounded work whatever the page.
std::string scanTags(std::string_view html) {
    std::size_t tags = 0;
    std::array<int, FORMATTING.size()> open{};
    int openTotal = 0;
    for (std::size_t i = 0; i < html.size(); ++i) {
        if (html[i] != '<') continue;
        std::size_t j = i + 1;
        const bool end = j < html.size() && html[j] == '/';
        if (end) ++j;
        // A '<' that no letter follows, as in "a < b" or "<!--", starts no tag and is not counted.
        if (j >= html.size() || !std::isalpha(static_cast<unsigned char>(html[j]))) continue;
        std::string name;
        // The cut at 16 characters keeps a long name from growing the string; the listed names are
        // all shorter, so a cut name cannot match one.
        while (j < html.size() && std::isalnum(static_cast<unsigned char>(html[j])) && name.size() < 16)
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(html[j++])));
        // Only start tags count here: the 8000th still passes, the 8001st refuses the page.
        if (!end && ++tags > PageBudget::MAX_TAGS) return "too many tags";
        const int f = formattingIndex(name);
        if (f < 0) continue;
        if (end) {
            // A stray end tag must not push a count below zero, or "</b></b>" up front would make
            // room for two more open elements later.
            if (open[f] > 0) --open[f], --openTotal;
        } else if (++open[f], ++openTotal > PageBudget::MAX_OPEN_FORMATTING) {
            return "too many open formatting elements";
        }
    }
    return {};
}

// Boxes the layout makes of a text: one per word or run of spaces, one per CJK character.
std::size_t textBoxes(const char* text) {
    std::size_t boxes = 0;
    int state = 0; // 0 start, 1 in a word, 2 in spaces
    for (const auto* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        const unsigned char c = *p;
        // Skipped without touching the state, so a two-byte letter such as é stays inside its
        // word.
        if ((c & 0xC0) == 0x80) continue; // continuation byte
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
            if (state != 2) ++boxes;
            state = 2;
        } else if (c >= 0xE0) { // three bytes and more: CJK and friends break anywhere
            // Counted whatever the state, so "ab" followed by a space and two such characters
            // makes 1 + 1 + 2 = 4 boxes.
            ++boxes;
            state = 1;
        } else {
            if (state != 1) ++boxes;
            state = 1;
        }
    }
    return boxes;
}

int spanOf(const GumboElement& e, const char* name) {
    const GumboAttribute* a = gumbo_get_attribute(&e.attributes, name);
    return a ? clampSpan(a->value) : 1;
}

struct TableSize {
    long rows = 0;
    long cols = 0;
    long extraRows = 0;
};

// Walks with a stack of its own rather than by recursion, so a deep page costs heap here and not
// call stack.
std::string measureTree(const GumboNode* root) {
    struct Entry {
        const GumboNode* node;
        int depth;
        // Index in tables of the innermost table around the node, -1 outside one. An index stays
        // good when the vector grows; a pointer would not.
        int table;
    };
    std::vector<Entry> stack{{root, 1, -1}};
    std::vector<TableSize> tables;
    std::size_t boxes = 0, cssRules = 0;
    while (!stack.empty()) {
        const Entry e = stack.back();
        stack.pop_back();
        const GumboNode* n = e.node;
        if (n->type == GUMBO_NODE_TEXT || n->type == GUMBO_NODE_WHITESPACE || n->type == GUMBO_NODE_CDATA) {
            boxes += textBoxes(n->v.text.text);
            // Each '{' in a style element is taken as one rule, so a rule wrapped in an @media
            // block counts as two.
            if (n->parent && n->parent->type == GUMBO_NODE_ELEMENT &&
                n->parent->v.element.tag == GUMBO_TAG_STYLE)
                for (const char* p = n->v.text.text; *p; ++p)
                    cssRules += *p == '{';
        } else if (n->type == GUMBO_NODE_COMMENT) {
            ++boxes;
        }
        if (boxes > PageBudget::MAX_BOXES) return "too many boxes";
        if (cssRules > PageBudget::MAX_CSS_RULES) return "too many style rules";
        if (n->type != GUMBO_NODE_ELEMENT && n->type != GUMBO_NODE_TEMPLATE && n->type != GUMBO_NODE_DOCUMENT)
            continue;
        // The document node itself is depth 1, so the html element is already at 2.
        if (e.depth > PageBudget::MAX_DEPTH) return "nested too deeply";
        ++boxes;
        int table = e.table;
        const GumboVector& children =
            n->type == GUMBO_NODE_DOCUMENT ? n->v.document.children : n->v.element.children;
        if (n->type != GUMBO_NODE_DOCUMENT) {
            const GumboElement& el = n->v.element;
            if (el.tag == GUMBO_TAG_TABLE) {
                table = static_cast<int>(tables.size());
                tables.emplace_back();
            } else if (el.tag == GUMBO_TAG_TR && table >= 0) {
                long cols = 0;
                TableSize& t = tables[static_cast<std::size_t>(table)];
                for (unsigned i = 0; i < children.length; ++i) {
                    const auto* c = static_cast<const GumboNode*>(children.data[i]);
                    if (c->type != GUMBO_NODE_ELEMENT ||
                        (c->v.element.tag != GUMBO_TAG_TD && c->v.element.tag != GUMBO_TAG_TH))
                        continue;
                    // Cells with colspan 2, 1 and 99 make a row 2 + 1 + 32 = 35 columns wide.
                    cols += spanOf(c->v.element, "colspan");
                    t.extraRows = std::max<long>(t.extraRows, spanOf(c->v.element, "rowspan"));
                }
                ++t.rows;
                t.cols = std::max(t.cols, cols);
            }
        }
        // Pushed last to first, so that the first child is popped next and the walk follows
        // document order.
        for (unsigned i = children.length; i-- > 0;)
            stack.push_back({static_cast<const GumboNode*>(children.data[i]), e.depth + 1, table});
    }
    long cells = 0;
    for (const TableSize& t : tables) {
        // The largest rowspan is added because a cell may reach below the last row. A plain cell
        // already spans 1, so a table of 2 rows by 3 cells counts as (2 + 1) * 3 = 9.
        cells += (t.rows + t.extraRows) * t.cols;
        if (cells > PageBudget::MAX_TABLE_CELLS) return "tables too large";
    }
    return {};
}

} // namespace

// Null, "abc" and "-5" all come to 1, and text after the digits is ignored, so "3px" gives 3.
int clampSpan(const char* value) {
    if (!value) return 1;
    while (std::isspace(static_cast<unsigned char>(*value)))
        ++value;
    long v = 0;
    // Stops once the value passes MAX_SPAN, so a long run of digits cannot overflow: "99999" is
    // read as 9, then 99, and is cut to 32.
    while (std::isdigit(static_cast<unsigned char>(*value)) && v <= PageBudget::MAX_SPAN)
        v = v * 10 + (*value++ - '0');
    return static_cast<int>(std::clamp<long>(v, 1, PageBudget::MAX_SPAN));
}

std::string checkPage(const std::string& html) {
    // The library reads up to the first NUL: so do we.
    const std::string_view text(html.c_str(), std::strlen(html.c_str()));
    if (std::string why = scanTags(text); !why.empty()) return why;
    GumboOutput* out = gumbo_parse_with_options(&kGumboDefaultOptions, text.data(), text.size());
    if (!out) return "page could not be parsed";
    std::string why = measureTree(out->document);
    // The reason is a string of its own, so the tree can go before it is returned.
    gumbo_destroy_output(&kGumboDefaultOptions, out);
    return why;
}

} // namespace vako::platform::html
