// Where a box stands that must leave part of the screen visible.
#include "platform/BoxPlacement.h"

#include <gtest/gtest.h>

using namespace velin;

TEST(BoxPlacement, BesideTheAreaOnTheFirstSideWithRoomElseCoveringTheLeast)
{
    const QRect screen(0, 0, 640, 480);
    const QSize box(200, 100);
    struct Case {
        const char* name;
        QRect area;
        QPoint corner;
        bool clear; // the box leaves the area whole
    };
    const Case cases[] = {
        // Room on the right: level with the area's middle.
        {"right", QRect(20, 100, 300, 200), QPoint(328, 150), true},
        // Level with the middle as far as the screen allows.
        {"right, near the top", QRect(20, 0, 300, 40), QPoint(328, 0), true},
        {"left", QRect(300, 100, 300, 200), QPoint(92, 150), true},
        {"below", QRect(100, 20, 500, 300), QPoint(250, 328), true},
        {"above", QRect(100, 150, 500, 320), QPoint(250, 42), true},
        // A maximised board's picture: no side has room; the box keeps to
        // the side with the most (right, 116 of 200) and to the screen.
        {"no room", QRect(20, 10, 496, 460), QPoint(440, 190), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint corner = BoxPlacement::Beside(screen, {c.area}, box, 8);
        EXPECT_EQ(corner, c.corner);
        const QRect placed(corner, box);
        EXPECT_TRUE(screen.contains(placed));
        EXPECT_EQ(placed.intersects(c.area), !c.clear);
    }
    // A screen that does not start at 0 (a second monitor).
    EXPECT_EQ(BoxPlacement::Beside(QRect(1920, 0, 1280, 1024), {QRect(2000, 100, 400, 400)}, box, 8),
              QPoint(2408, 250));
}

TEST(BoxPlacement, BesideTheWholeWindowWhereThereIsRoomElseBesideThePicture)
{
    const QRect screen(0, 0, 640, 480);
    const QSize box(313, 110);
    const QRect picture(169, 152, 120, 120);
    // A small board in the middle of the screen: below it.
    const QRect board(164, 132, 313, 217);
    EXPECT_EQ(BoxPlacement::Beside(screen, {board, picture}, box, 8), QPoint(164, 357));
    // A board filling the screen: beside its picture.
    const QRect full(0, 0, 640, 480);
    EXPECT_EQ(BoxPlacement::Beside(screen, {full, picture}, box, 8), QPoint(297, 157));
    // No window given: beside the picture; nothing at all: the corner.
    EXPECT_EQ(BoxPlacement::Beside(screen, {QRect(), picture}, box, 8), QPoint(297, 157));
    EXPECT_EQ(BoxPlacement::Beside(screen, {}, box, 8), QPoint(0, 0));
}
