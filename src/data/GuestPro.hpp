// The 150 conversations overheard at guests' doors, and the constants that divide them into
// question conversations, one-line remarks and couple scenes. Static only.
// The texts are written in data/guest_serif.txt and compiled in at build time.
#pragma once

#include <array>
#include <string>

namespace vako {

class GuestPro {
  public:
    GuestPro() = delete;

    static constexpr int GUEST_TYPE_MAX = 24;   ///< guest types 0 to 23; 23 is the VIP
    static constexpr int VIP_TYPE = GUEST_TYPE_MAX - 1;
    static constexpr int SERIF_NUM_MAX = 150;   ///< conversations 0 to 149
    static constexpr int SERIF_COUNT_MAX = 200; ///< two replies per question + one per other conversation

    static constexpr int SERIF_YN_START = 0;        ///< first question conversation
    static constexpr int SERIF_HITOKOTO_START = 50; ///< first one-line conversation
    static constexpr int SERIF_ICHA_START = 100;    ///< first couple scene

    // Field indexes. A couple scene uses fields 0 to 3 as its pages.
    static constexpr int SERIF_FIRST = 0;      ///< opening line
    static constexpr int SERIF_QUESTION = 1;   ///< question to the player, no speaker
    static constexpr int SERIF_YES = 2;        ///< reply to yes
    static constexpr int SERIF_NO = 3;         ///< reply to no
    static constexpr int HOUSHU_TYPE = 4;      ///< reward code as decimal text
    static constexpr int HOUSHU_SIZE = 5;      ///< reward size in twentieths of the room rate, as text
    static constexpr int SERIF_LENGTH_MAX = 6; ///< fields per conversation

    /// The six texts of one conversation; unused fields are "".
    using Serif = std::array<std::string, SERIF_LENGTH_MAX>;

    /// The whole table, in conversation-number order.
    [[nodiscard]] static const std::array<Serif, SERIF_NUM_MAX>& guestSerifArray();

    /// Conversation serifNo; conversation 0 for a number outside 0 to SERIF_NUM_MAX - 1.
    [[nodiscard]] static const Serif& getGuestSerif(int serifNo);
};

} // namespace vako
