// The written rules of the 150 conversations, checked entry by entry: what each kind fills,
// the form of every line, lengths, the couple scenes' pages and the question rewards.
#include "Utf8.hpp"
#include "data/GuestPro.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <set>
#include <string>

namespace vako {
namespace {

using testutf8::decode;
using testutf8::encode;
using testutf8::lines;

// Names parsed from the table are compared with this code point by code point, so the spelling has
// to match exactly.
constexpr char32_t kHero[] = U"ユウ";
// The limit covers a whole field: names, brackets and line breaks count as well as the spoken
// words.
constexpr int kMaxChars = 87;
constexpr int kMaxBreaks = 3;

// Reward code and size of questions 0 to 49, ten to a row as the game design fixes them.
// clang-format off
constexpr const char* kRewards[50][2] = {
    {"1","10"}, {"1","10"}, {"1","10"}, {"2","10"}, {"1","30"}, {"2","10"}, {"1","50"},  {"1","30"}, {"1","10"}, {"1","10"},
    {"1","30"}, {"1","10"}, {"1","50"}, {"1","50"}, {"1","10"}, {"2","10"}, {"2","50"},  {"2","50"}, {"2","100"},{"1","20"},
    {"2","10"}, {"0","0"},  {"1","10"}, {"1","10"}, {"0","0"},  {"0","0"},  {"0","0"},   {"0","0"},  {"0","0"},  {"0","0"},
    {"2","10"}, {"0","0"},  {"0","0"},  {"2","10"}, {"0","0"},  {"1","100"},{"0","0"},   {"1","30"}, {"1","10"}, {"0","0"},
    {"1","20"}, {"0","0"},  {"0","0"},  {"0","0"},  {"0","0"},  {"2","20"}, {"0","0"},   {"2","20"}, {"1","10"}, {"2","20"},
};
// clang-format on

int expectedPages(int serifNo) {
    // Used for the couple scenes, numbers 100 to 149. Seven of them have two pages and thirteen
    // have four; a number in neither set falls through to three.
    static const std::set<int> two = {105, 106, 119, 123, 125, 130, 145};
    static const std::set<int> four = {102, 103, 112, 118, 120, 133, 136, 139, 140, 141, 142, 143, 148};
    if (two.count(serifNo)) return 2;
    if (four.count(serifNo)) return 4;
    return 3;
}

// Hiragana, katakana and the long-vowel mark U+30FC. The middle dot U+30FB just before that mark
// is refused, as are kanji, Latin letters and spaces.
bool isKana(char32_t c) {
    return (c >= 0x3041 && c <= 0x3096) || (c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC;
}

struct Line {
    std::u32string speaker;
    std::string error; // empty when the line has the right form
};

// name「words」: the name in kana, the words in corner brackets, thoughts in one level of （）.
Line parseLine(const std::u32string& line) {
    Line out;
    // An empty line ends here too, since find gives npos, so back() further down has a character
    // to read.
    const std::size_t open = line.find(U'「');
    if (open == std::u32string::npos || open == 0) {
        out.error = "no speaker name directly before 「";
        return out;
    }
    out.speaker = line.substr(0, open);
    if (!std::all_of(out.speaker.begin(), out.speaker.end(), isKana)) {
        out.error = "speaker name is not kana";
        return out;
    }
    if (line.back() != U'」') {
        out.error = "does not end with 」";
        return out;
    }
    // The 2 stands for the two brackets: ユウ「はい」 has 6 characters with open at 2, so substr(3, 2)
    // gives はい. Opening and closing bracket are different characters, so the length cannot drop
    // below zero.
    const std::u32string words = line.substr(open + 1, line.size() - open - 2);
    if (words.empty()) out.error = "nothing said";
    // Depth may be 0 or 1. The check inside the loop catches ）（, which would end at 0 again; the
    // one after it catches a thought left open. A later error replaces an earlier one, so a line
    // reports the last found.
    int depth = 0;
    for (const char32_t c : words) {
        if (c == U'「' || c == U'」') out.error = "more than one pair of 「」 (quote inside with 『』)";
        if (c == U'(' || c == U')') out.error = "half-width parenthesis (thoughts go in （）)";
        if (c == U'（') ++depth;
        if (c == U'）') --depth;
        if (depth < 0 || depth > 1) out.error = "unbalanced or nested （）";
    }
    if (depth != 0) out.error = "unbalanced （）";
    return out;
}

// Every line of a spoken field, with the speakers in order.
std::vector<std::u32string> speakersOf(int n, int field) {
    // A badly formed line still adds its speaker, possibly an empty string, so positions in the
    // result match the lines. An empty field counts as one empty line and fails here, so call this
    // on fields that must be filled.
    std::vector<std::u32string> speakers;
    for (const auto& line : lines(decode(GuestPro::getGuestSerif(n)[field]))) {
        const Line parsed = parseLine(line);
        EXPECT_EQ(parsed.error, "") << "conversation " << n << " field " << field << ": " << encode(line);
        speakers.push_back(parsed.speaker);
    }
    return speakers;
}

void expectHeroOnly(int n, int field) {
    for (const auto& s : speakersOf(n, field))
        EXPECT_TRUE(s == kHero) << "conversation " << n << " field " << field << ": " << encode(s)
                                << " speaks where only the hero does";
}

// Both ends are included, so callers pass 5, the last field, as the upper end.
void expectEmpty(int n, int from, int to) {
    for (int f = from; f <= to; ++f)
        EXPECT_EQ(GuestPro::getGuestSerif(n)[f], "") << "conversation " << n << " field " << f;
}

void expectLengthsAndBreaks(int n) {
    for (int f = 0; f < GuestPro::SERIF_LENGTH_MAX; ++f) {
        // Decoding comes first because the size of UTF-8 text is in bytes, and one kana takes
        // three.
        const std::u32string text = decode(GuestPro::getGuestSerif(n)[f]);
        // Counted as the player sees characters: one per code point, line breaks included.
        EXPECT_LE(static_cast<int>(text.size()), kMaxChars) << "conversation " << n << " field " << f;
        EXPECT_LE(std::count(text.begin(), text.end(), U'\n'), kMaxBreaks)
            << "conversation " << n << " field " << f;
        // lines() gives one empty line for an empty text, so an unused field would fail without
        // this condition. In a filled field, a break at the end or two in a row give an empty
        // line.
        if (!text.empty()) {
            for (const auto& line : lines(text))
                EXPECT_FALSE(line.empty()) << "conversation " << n << " field " << f << ": empty line";
        }
        // decode() puts U+FFFD in place of a malformed byte, so this catches broken UTF-8 in the
        // table.
        EXPECT_EQ(text.find(U'\uFFFD'), std::u32string::npos) << "conversation " << n << " field " << f;
    }
}

void expectQuestionConversation(int n) {
    // The number also indexes kRewards, so it must lie in 0 to 49.
    const GuestPro::Serif& serif = GuestPro::getGuestSerif(n);
    for (const int f : {GuestPro::SERIF_FIRST, GuestPro::SERIF_YES, GuestPro::SERIF_NO}) {
        EXPECT_NE(serif[f], "") << "conversation " << n << " field " << f;
        expectHeroOnly(n, f);
    }
    const std::u32string question = decode(serif[GuestPro::SERIF_QUESTION]);
    EXPECT_FALSE(question.empty()) << "conversation " << n;
    EXPECT_EQ(question.find_first_of(U"「」"), std::u32string::npos)
        << "conversation " << n << ": the question is a plain sentence without speaker";
    EXPECT_EQ(serif[GuestPro::HOUSHU_TYPE], kRewards[n][0]) << "conversation " << n << " reward code";
    EXPECT_EQ(serif[GuestPro::HOUSHU_SIZE], kRewards[n][1]) << "conversation " << n << " reward size";
}

void expectOneLineConversation(int n) {
    // Field 0 may hold several lines, as long as the hero speaks each of them.
    EXPECT_NE(GuestPro::getGuestSerif(n)[GuestPro::SERIF_FIRST], "") << "conversation " << n;
    expectHeroOnly(n, GuestPro::SERIF_FIRST);
    expectEmpty(n, 1, 5);
}

void expectCoupleScene(int n) {
    // Page p sits in field p, so a scene of three pages fills fields 0 to 2 and leaves 3 to 5
    // empty.
    const int pages = expectedPages(n);
    std::set<std::u32string> cast;
    for (int p = 0; p < pages; ++p) {
        EXPECT_NE(GuestPro::getGuestSerif(n)[p], "")
            << "conversation " << n << " page " << p << " of " << pages;
        const auto speakers = speakersOf(n, p);
        EXPECT_GE(speakers.size(), 2u) << "conversation " << n << " page " << p << ": both speak on a page";
        // The comparison stays inside one page, so a page may open with the speaker who closed the
        // page before.
        for (std::size_t i = 1; i < speakers.size(); ++i)
            EXPECT_TRUE(speakers[i] != speakers[i - 1])
                << "conversation " << n << " page " << p << ": " << encode(speakers[i])
                << " speaks twice in a row; lines alternate between the two";
        // Names are gathered over the pages, so a third speaker on a later page, or a misspelt
        // name, raises the count to 3.
        cast.insert(speakers.begin(), speakers.end());
    }
    EXPECT_EQ(cast.size(), 2u) << "conversation " << n << ": a couple scene has two speakers";
    expectEmpty(n, pages, 5);
}

// One pass over the whole table; each failure names its conversation and field.
TEST(GuestPro, EveryConversationFollowsTheRulesOfItsKind) {
    for (int n = 0; n < GuestPro::SERIF_NUM_MAX; ++n) {
        expectLengthsAndBreaks(n);
        // The number alone decides the kind: 0 to 49 are questions, 50 to 99 single lines, 100 to
        // 149 couple scenes.
        if (n < GuestPro::SERIF_HITOKOTO_START)
            expectQuestionConversation(n);
        else if (n < GuestPro::SERIF_ICHA_START)
            expectOneLineConversation(n);
        else
            expectCoupleScene(n);
    }
}

TEST(GuestPro, EveryQuestionButOneEndsWithAQuestionMark) {
    std::vector<int> without;
    for (int n = GuestPro::SERIF_YN_START; n < GuestPro::SERIF_HITOKOTO_START; ++n) {
        const std::u32string q = decode(GuestPro::getGuestSerif(n)[GuestPro::SERIF_QUESTION]);
        // empty() is tested first because back() on an empty string is undefined. An empty
        // question is listed as one without the mark.
        if (q.empty() || q.back() != U'？') without.push_back(n);
    }
    EXPECT_EQ(without.size(), 1u) << "questions not ending with ？: " << ::testing::PrintToString(without);
}

TEST(GuestPro, RewardsSplitIntoYesNoAndNeither) {
    int yes = 0, no = 0, neither = 0;
    // Counted from the table itself, not from kRewards. A code other than "1" or "2" lands in
    // neither, and the three totals add up to the 50 questions.
    for (int n = 0; n < GuestPro::SERIF_HITOKOTO_START; ++n) {
        const std::string& code = GuestPro::getGuestSerif(n)[GuestPro::HOUSHU_TYPE];
        (code == "1" ? yes : code == "2" ? no : neither) += 1;
    }
    EXPECT_EQ(yes, 21);
    EXPECT_EQ(no, 12);
    EXPECT_EQ(neither, 17);
}

TEST(GuestPro, NoTwoConversationsOpenAlike) {
    std::set<std::string> openings;
    // insert().second is false when the text is already in the set, so a failure names the later
    // of two equal openings.
    for (int n = 0; n < GuestPro::SERIF_NUM_MAX; ++n)
        EXPECT_TRUE(openings.insert(GuestPro::getGuestSerif(n)[0]).second) << "conversation " << n;
}

class GuestProOutOfRangeTest : public ::testing::TestWithParam<int> {};

TEST_P(GuestProOutOfRangeTest, GivesConversationZero) {
    // Comparing addresses shows that the very same object comes back, not an equal copy.
    EXPECT_EQ(&GuestPro::getGuestSerif(GetParam()), &GuestPro::getGuestSerif(0));
    EXPECT_EQ(GuestPro::getGuestSerif(GetParam()), GuestPro::guestSerifArray()[0]);
}

// -1 and 150 are the nearest numbers outside 0 to 149; the two limits of int cover the far ends.
INSTANTIATE_TEST_SUITE_P(Table, GuestProOutOfRangeTest, ::testing::Values(-1, 150, INT_MIN, INT_MAX));

TEST(GuestPro, InRangeGivesItsOwnConversation) {
    // These numbers stand on both sides of each border between kinds. 0 is left out because
    // out-of-range numbers give it too, so it could not tell the two cases apart.
    for (const int n : {1, 49, 50, 99, 100, 149})
        EXPECT_EQ(&GuestPro::getGuestSerif(n), &GuestPro::guestSerifArray()[n]) << n;
}

TEST(GuestPro, Constants) {
    EXPECT_EQ(GuestPro::GUEST_TYPE_MAX, 24);
    EXPECT_EQ(GuestPro::SERIF_NUM_MAX, 150);
    EXPECT_EQ(GuestPro::SERIF_COUNT_MAX, 200);
    EXPECT_EQ(GuestPro::SERIF_YN_START, 0);
    EXPECT_EQ(GuestPro::SERIF_HITOKOTO_START, 50);
    EXPECT_EQ(GuestPro::SERIF_ICHA_START, 100);
    EXPECT_EQ(GuestPro::SERIF_FIRST, 0);
    EXPECT_EQ(GuestPro::SERIF_QUESTION, 1);
    EXPECT_EQ(GuestPro::SERIF_YES, 2);
    EXPECT_EQ(GuestPro::SERIF_NO, 3);
    EXPECT_EQ(GuestPro::HOUSHU_TYPE, 4);
    EXPECT_EQ(GuestPro::HOUSHU_SIZE, 5);
    EXPECT_EQ(GuestPro::SERIF_LENGTH_MAX, 6);
}

} // namespace
} // namespace vako
