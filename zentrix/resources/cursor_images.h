/*
 * Holds each cursor as text, one character per pixel, with the hot spot beside it as a column and
 * a row counted from 0 at the top left. The drawing and its hot spot are tied only by these
 * numbers, so moving a shape within its rows means changing its hot spot too. All three images
 * share one square size.
 */
#pragma once
// The images of the manipulation cursors, shared by the module and its
// language libraries. Rows of characters as CursorResource reads them:
// '.' transparent, '#' black, 'o' white.

namespace zentrix::cursor_images {

// Serves as both width and height. The compiler rejects a 33rd row, but a missing row becomes a
// null pointer and a row of the wrong length goes unnoticed, so count both when editing.
inline constexpr int kCursorSize = 32;

// A four-way arrow; the hot spot is its centre.
inline constexpr int kPanHotX = 15;
// The arrow fills columns and rows 1 to 30, so its true centre, 15.5, falls between pixels; 15
// picks the upper left of the four middle ones.
inline constexpr int kPanHotY = 15;
// The lower half mirrors the upper: row r equals row 31 - r, as with rows 7 and 24. Change both
// together to keep the arrow even.
inline constexpr const char* kPanRows[kCursorSize] = {
    "................................",
    "...............##...............",
    "..............#oo#..............",
    ".............#oooo#.............",
    "............#oooooo#............",
    "...........#oooooooo#...........",
    "..........#oooooooooo#..........",
    ".........####oooooo####.........",
    ".............#oooo#.............",
    ".......#.....#oooo#.....#.......",
    "......##.....#oooo#.....##......",
    ".....#o#.....#oooo#.....#o#.....",
    "....#oo#.....#oooo#.....#oo#....",
    "...#oooo#####oooooo#####oooo#...",
    "..#oooooooooooooooooooooooooo#..",
    ".#oooooooooooooooooooooooooooo#.",
    ".#oooooooooooooooooooooooooooo#.",
    "..#oooooooooooooooooooooooooo#..",
    "...#oooo#####oooooo#####oooo#...",
    "....#oo#.....#oooo#.....#oo#....",
    ".....#o#.....#oooo#.....#o#.....",
    "......##.....#oooo#.....##......",
    ".......#.....#oooo#.....#.......",
    ".............#oooo#.............",
    ".........####oooooo####.........",
    "..........#oooooooooo#..........",
    "...........#oooooooo#...........",
    "............#oooooo#............",
    ".............#oooo#.............",
    "..............#oo#..............",
    "...............##...............",
    "................................",
};

// A magnifier; the hot spot is the middle of the lens.
inline constexpr int kZoomHotX = 12;
// The lens spans columns 3 to 21 and rows 3 to 21, and (3 + 21) / 2 = 12. The handle is left out
// of this reckoning.
inline constexpr int kZoomHotY = 12;
// The handle runs down to the right and touches the last column in row 28, so the image has no
// room to move right.
inline constexpr const char* kZoomRows[kCursorSize] = {
    "................................",
    "................................",
    "................................",
    "........#########...............",
    "......#############.............",
    ".....####ooooooo####............",
    "....###ooooooooooo###...........",
    "....##ooooooooooooo##...........",
    "...###ooooooooooooo###..........",
    "...##ooooooooooooooo##..........",
    "...##ooooooooooooooo##..........",
    "...##ooooooooooooooo##..........",
    "...##ooooooooooooooo##..........",
    "...##ooooooooooooooo##..........",
    "...##ooooooooooooooo##..........",
    "...##ooooooooooooooo##..........",
    "...###ooooooooooooo###..........",
    "....##ooooooooooooo##...........",
    "....###ooooooooooo####..........",
    ".....####ooooooo#######.........",
    "......##################........",
    "........#################.......",
    "...................#######......",
    "....................#######.....",
    ".....................#######....",
    "......................#######...",
    ".......................#######..",
    "........................#######.",
    ".........................#######",
    "..........................#####.",
    "...........................###..",
    "............................#...",
};

// An arrow turning clockwise round a circle; the hot spot is the circle's middle.
inline constexpr int kRotateHotX = 15;
// The ring spans columns 5 to 26 and rows 7 to 28, which puts its middle at 15.5 and 17.5, rounded
// down here. The arrowhead rises above the ring to row 2, so the ring sits lower than the middle
// of the image.
inline constexpr int kRotateHotY = 17;
// The arrowhead's upright back edge is in column 15 and its tip in column 21, pointing right at
// the top of the ring, hence clockwise. The gap between it and the right arm, which starts in row
// 18, keeps the direction readable.
inline constexpr const char* kRotateRows[kCursorSize] = {
    "................................",
    "................................",
    "...............#................",
    "...............##...............",
    "...............#o#..............",
    "...............#oo#.............",
    "...............#ooo#............",
    "...........####ooooo#...........",
    "..........#oooooooooo#..........",
    "........##ooooooooooo#..........",
    ".......#oooooooooooo#...........",
    ".......#ooooo##oooo#............",
    "......#oooo##..#oo#.............",
    ".....#oooo#....#o#..............",
    ".....#oooo#....##...............",
    ".....#ooo#.....#................",
    ".....#ooo#......................",
    ".....#ooo#......................",
    ".....#ooo#............#####.....",
    ".....#ooo#............#ooo#.....",
    ".....#ooo#............#ooo#.....",
    ".....#oooo#..........#oooo#.....",
    ".....#oooo#..........#oooo#.....",
    "......#oooo##......##oooo#......",
    ".......#ooooo######ooooo#.......",
    ".......#oooooooooooooooo#.......",
    "........##oooooooooooo##........",
    "..........#oooooooooo#..........",
    "...........##########...........",
    "................................",
    "................................",
    "................................",
};

}  // namespace zentrix::cursor_images
