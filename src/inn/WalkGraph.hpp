// The inn's walking graph: 57 numbered points (entrance 0, desk 1, corridor foot 2, and for
// every floor k a corridor junction 3 + 3k with the room points 4 + 3k and 5 + 3k) joined as a
// tree. Positions are whole pixels of the field's own coordinates.
#pragma once

#include "data/GamePro.hpp"

#include <array>

namespace vako {

struct FieldPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const FieldPoint&, const FieldPoint&) = default;
};

class WalkGraph {
  public:
    static constexpr int POINT_NUM_MAX = 57;
    static constexpr int ROOM_MAX = GamePro::ROOM_NUM_MAX;
    static constexpr int NEXT_POINT_MAX = 4; ///< most neighbours of a point (a junction)

    struct Neighbours {
        int num = 0;
        std::array<int, NEXT_POINT_MAX> point{};
    };

    /// Lays the graph over the anchors: the entrance, the desk, the corridor foot and the
    /// centres of the 36 room views.
    void build(FieldPoint enter, FieldPoint front, FieldPoint rouka,
               const std::array<FieldPoint, ROOM_MAX>& rooms);

    [[nodiscard]] int getNextPointMax(int pointNo) const;
    [[nodiscard]] int getNextPointMin(int pointNo) const;
    [[nodiscard]] bool isNextPoint(int pointNo, int nextPoint) const;
    [[nodiscard]] int getRoomPointNo(int roomNo) const;
    [[nodiscard]] int getRoomX(int roomNo) const;
    [[nodiscard]] int getRoomY(int roomNo) const;
    /// Position of a graph point; the entrance for a number outside the graph.
    [[nodiscard]] FieldPoint pointPos(int pointNo) const;

    std::array<FieldPoint, POINT_NUM_MAX> movePointArray{};
    std::array<Neighbours, POINT_NUM_MAX> movePointTree{};
    std::array<int, ROOM_MAX> roomPointNoArray{};
};

} // namespace vako
