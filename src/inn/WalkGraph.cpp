/*
 * Builds the walking tree and answers which point comes next. build() must run first, as it fills
 * the positions, links and room table that the lookups only read. Numbers grow away from the
 * entrance, so a way in or out can be chosen by comparing neighbours' numbers, with no path
 * search.
 */
#include "inn/WalkGraph.hpp"

namespace vako {

namespace {
bool inGraph(int pointNo) {
    return pointNo >= 0 && pointNo < WalkGraph::POINT_NUM_MAX;
}

// Neither list is checked for room: a point may take at most NEXT_POINT_MAX links.
void link(std::array<WalkGraph::Neighbours, WalkGraph::POINT_NUM_MAX>& tree, int a, int b) {
    tree[a].point[tree[a].num++] = b;
    tree[b].point[tree[b].num++] = a;
}
} // namespace

void WalkGraph::build(FieldPoint enter, FieldPoint front, FieldPoint rouka,
                      const std::array<FieldPoint, ROOM_MAX>& rooms) {
    movePointArray[0] = enter;
    movePointArray[1] = front;
    movePointArray[2] = rouka;
    for (int k = 0; k < ROOM_MAX / 2; ++k) {
        movePointArray[3 + 3 * k] = {rouka.x, rooms[2 * k].y};
        movePointArray[4 + 3 * k] = rooms[2 * k];
        movePointArray[5 + 3 * k] = rooms[2 * k + 1];
    }

    // link() appends, so without this reset a second build would overrun the lists.
    movePointTree = {};
    link(movePointTree, 0, 1);
    link(movePointTree, 1, 2);
    for (int k = 0; k < ROOM_MAX / 2; ++k) {
        int junction = 3 + 3 * k;
        // The first junction hangs from point 2, later ones from the junction before: 6 joins 3.
        link(movePointTree, junction == 3 ? 2 : junction - 3, junction);
        link(movePointTree, junction, junction + 1);
        link(movePointTree, junction, junction + 2);
    }

    // Room 5 gives 4 + 3 * 2 + 1 = 11, off junction 9.
    for (int r = 0; r < ROOM_MAX; ++r)
        roomPointNoArray[r] = 4 + 3 * (r / 2) + r % 2;
}

// Junction 3 gives 6, the next junction; the last, 54, gives room point 56.
int WalkGraph::getNextPointMax(int pointNo) const {
    if (!inGraph(pointNo)) return pointNo;
    const Neighbours& n = movePointTree[pointNo];
    int best = n.point[0];
    for (int i = 1; i < n.num; ++i)
        if (n.point[i] > best) best = n.point[i];
    return best;
}

// Repeated calls lead to the entrance: 11, 9, 3 * 2 = 6, 3, 2, 1, 0. Point 0 itself gives 1.
int WalkGraph::getNextPointMin(int pointNo) const {
    if (!inGraph(pointNo)) return pointNo;
    const Neighbours& n = movePointTree[pointNo];
    int best = n.point[0];
    for (int i = 1; i < n.num; ++i)
        if (n.point[i] < best) best = n.point[i];
    return best;
}

bool WalkGraph::isNextPoint(int pointNo, int nextPoint) const {
    if (!inGraph(pointNo) || !inGraph(nextPoint)) return false;
    const Neighbours& n = movePointTree[pointNo];
    for (int i = 0; i < n.num; ++i)
        if (n.point[i] == nextPoint) return true;
    return false;
}

int WalkGraph::getRoomPointNo(int roomNo) const {
    if (roomNo < 0 || roomNo >= ROOM_MAX) return 0;
    return roomPointNoArray[roomNo];
}

// A bad room number gives coordinate 0, not the entrance's x.
int WalkGraph::getRoomX(int roomNo) const {
    if (roomNo < 0 || roomNo >= ROOM_MAX) return 0;
    return movePointArray[roomPointNoArray[roomNo]].x;
}

int WalkGraph::getRoomY(int roomNo) const {
    if (roomNo < 0 || roomNo >= ROOM_MAX) return 0;
    return movePointArray[roomPointNoArray[roomNo]].y;
}

FieldPoint WalkGraph::pointPos(int pointNo) const {
    return inGraph(pointNo) ? movePointArray[pointNo] : movePointArray[0];
}

} // namespace vako
