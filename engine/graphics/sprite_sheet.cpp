// TURTLEBMP, the sprite sheet: twelve 18 x 18 turtle images seen from above, white outlines on black,
// three per row in four rows. Image 0 points north and each next image is turned 30 degrees further
// clockwise (3 east, 6 south, 9 west). These rows are the system's own image data, used exactly as
// they stand (the images are hand-drawn: image 0 has one white pixel fewer than image 6, and images 1
// and 4 sit one pixel off their mirror images).
#include "engine/graphics/sprite.h"

const char* const kTurtleBmpRows[4 * kSpriteSize] = {
    ".......XXXX..................XXX......................",  // 0
    "......XX..XX...........XXX..X..XX...........XXX.......",  // 1
    "......X....X...........X.X..X...X...........X.X.......",  // 2
    "...X..XX..XX..X........X.X..X...X...........X.X..XXX..",  // 3
    "..XXX..X..X..XXX.......X.XXXX.XX..........XXXXX.X..XX.",  // 4
    ".XX.XXXXXXXXXX.XX......XX....XX.........XX....XXX...X.",  // 5
    "..XX.XX....XX.XX.......X......XXXXX.XXXXX......X....X.",  // 6
    "...XXX......XXX.......X........X..X.X..X........XXXX..",  // 7
    "....X........X........X........XXXX.XXXX........X.....",  // 8
    "....X........X.....XXXX........X.......X........X.....",  // 9
    "....X........X.....X..X........X.......X........XXXX..",  // 10
    "....X........X.....XXXXX......X........XX......X...X..",  // 11
    "...XXX......XXX........XX....XX.......XXXX....XXXXXX..",  // 12
    "..XX.XX....XX.XX.......XXXXXXX.......XX..XXXXX........",  // 13
    ".XX.XXXXXXXXXX.XX.....XX...X.X...........X.X..........",  // 14
    "..XXX...XX...XXX......X....X.X...........X.X..........",  // 15
    "...X....XX....X............XXX...........XXX..........",  // 16
    "......................................................",  // 17
    ".............................................XXX......",  // 18
    "...X........X...........XXX.............X....X.X......",  // 19
    "..XXX......XXX..........X.X.............XX...X.X......",  // 20
    ".XX.XX....XX.XX.........X.X..............XXXXXXX......",  // 21
    "..XX.XXXXXX.XX......XX..XXXXX............XX....XX.....",  // 22
    "...XXX....XXX........XXXX....XXXXXX..XXXXX......X.....",  // 23
    "...XX......XX.XXX.....XX......X...X..X..X........X....",  // 24
    "...X........XXX.XX....X........XXXX..XXXX........X....",  // 25
    "XXXX........X....X....X........X........X........XXXX.",  // 26
    ".XXX........X....X.XXXX........X........X........X..X.",  // 27
    "...X........XXX.XX.X..X........XXXX......X......XXXXX.",  // 28
    "...XX......XX.XXX..XXXXX......X....X.....XX....XX.....",  // 29
    "...XXX....XXX..........XX....XXX...X.....X.XXXX.XX....",  // 30
    "..XX.XXXXXX.XX...........XXXXX.X..XX.....X.X..X...X...",  // 31
    ".XX.XX....XX.XX............X.X..XXX......X.X..X...X...",  // 32
    "..XXX......XXX.............X.X...........XXX..X..XX...",  // 33
    "...X........X..............XXX.................XXX....",  // 34
    "......................................................",  // 35
    ".........X..............XXX...........................",  // 36
    "...X....XX....X.........X.X....X..............XXX.....",  // 37
    "..XXX...XX...XXX........X.X...XX..............X.X.....",  // 38
    ".XX.XXXXXXXXXX.XX.......XXXXXXX...............X.X.....",  // 39
    "..XX.XX....XX.XX.......XX....XX.............XXXXX..XX.",  // 40
    "...XXX......XXX........X......XXXXX...XXXXXX....XXXX..",  // 41
    "....X........X........X........X..X...X...X......XX...",  // 42
    "....X........X........X........XXXX...XXXX........X...",  // 43
    "....X........X.....XXXX........X.........X........X...",  // 44
    "....X........X.....X..X........X.........X........XXXX",  // 45
    "...XXX......XXX....XXXXX......X.......XXXX........X..X",  // 46
    "..XX.XX....XX.XX.......XX....XX......X....X......XXXXX",  // 47
    ".XX.XXXXXXXXXX.XX.....XX.XXXX.X......X...XXX....XX....",  // 48
    "..XXX..X..X..XXX.....X...X..X.X......XX..X.XXXXX......",  // 49
    "...X..XX..XX..X......X...X..X.X.......XXX..X.X........",  // 50
    "......X....X.........XX..X..XXX............X.X........",  // 51
    "......XX..XX..........XXX..................XXX........",  // 52
    ".......XXXX...........................................",  // 53
    "......................................................",  // 54
    ".....X........X..........XXX............XXX...........",  // 55
    "....XXX......XXX.........X.X...........XX..X..XXX.....",  // 56
    "...XX.XX....XX.XX...XXX..X.X...........X...X..X.X.....",  // 57
    "....XX.XXXXXX.XX...XX..X.XXXXX.........X...X..X.X.....",  // 58
    ".....XXX....XXX....X...XXX....XX........XX.XXXX.X.....",  // 59
    ".XXX.XX......XX....X....X......XXXXX.....XX....XX.....",  // 60
    "XX.XXX........X.....XXXX........X..X.XXXXX......X.....",  // 61
    "X....X........XXXX.....X........XXXX.X..X........X....",  // 62
    "X....X........XXX......X........X....XXXX........X....",  // 63
    "XX.XXX........X.....XXXX........X.......X........XXXX.",  // 64
    ".XXX.XX......XX.....X...X......XX.......X........X..X.",  // 65
    ".....XXX....XXX.....XXXXXX....XXXX.......X......XXXXX.",  // 66
    "....XX.XXXXXX.XX..........XXXXX..XX......XX....XX.....",  // 67
    "...XX.XX....XX.XX...........X.X...........XXXXXXX.....",  // 68
    "....XXX......XXX............X.X...........X.X...XX....",  // 69
    ".....X........X.............XXX...........X.X....X....",  // 70
    "..........................................XXX.........",  // 71
};

std::unique_ptr<platform::BackingSurface> MakeSpriteSheet() {
    auto sheet = std::make_unique<platform::BackingSurface>(kSpriteSheetWidth, kSpriteSheetHeight);
    sheet->Fill(0);
    for (int y = 0; y < 4 * kSpriteSize; ++y)
        for (int x = 0; x < 3 * kSpriteSize; ++x)
            if (kTurtleBmpRows[y][x] == 'X') sheet->SetPixel(x, y, 0xFFFFFF);
    return sheet;
}
