#include "platform/BoxPlacement.h"

#include <algorithm>
#include <array>

namespace velin::BoxPlacement {

namespace {

// `wanted`, moved as little as a length `length` needs to lie within
// [low, high); `low` when it is longer than that.
int Clamp(int wanted, int length, int low, int high)
{
    return std::max(low, std::min(wanted, high - length));
}

} // namespace

namespace {

struct Side {
    int room; // pixels free on that side, the gap taken off
    int need;
    QPoint at;       // where the box goes when it has room
    QPoint fallback; // where it goes, kept on the screen, when it has not
};

// The four sides of `area`, in the order they are tried.
std::array<Side, 4> SidesOf(const QRect& screen, const QRect& area, const QSize& size, int gap)
{
    // QRect's right() and bottom() are the last pixels inside; these ends
    // are the first outside.
    const int screenRight = screen.left() + screen.width();
    const int screenBottom = screen.top() + screen.height();
    const int areaRight = area.left() + area.width();
    const int areaBottom = area.top() + area.height();
    const int level =
        Clamp(area.top() + (area.height() - size.height()) / 2, size.height(), screen.top(), screenBottom);
    const int middle = Clamp(area.left() + (area.width() - size.width()) / 2, size.width(), screen.left(), screenRight);
    return {{
        {screenRight - areaRight - gap, size.width(), {areaRight + gap, level}, {screenRight - size.width(), level}},
        {area.left() - gap - screen.left(),
         size.width(),
         {area.left() - gap - size.width(), level},
         {screen.left(), level}},
        {screenBottom - areaBottom - gap,
         size.height(),
         {middle, areaBottom + gap},
         {middle, screenBottom - size.height()}},
        {area.top() - gap - screen.top(),
         size.height(),
         {middle, area.top() - gap - size.height()},
         {middle, screen.top()}},
    }};
}

} // namespace

QPoint Beside(const QRect& screen, const std::vector<QRect>& areas, const QSize& size, int gap)
{
    const QRect* last = nullptr;
    for (const QRect& area : areas) {
        if (area.isEmpty())
            continue;
        last = &area;
        for (const Side& side : SidesOf(screen, area, size, gap))
            if (side.room >= side.need)
                return side.at;
    }
    if (!last)
        return screen.topLeft();
    // No side has room: the one that leaves the box over the area least.
    const std::array<Side, 4> sides = SidesOf(screen, *last, size, gap);
    const Side* best = &sides.front();
    for (const Side& side : sides)
        if (side.room - side.need > best->room - best->need)
            best = &side;
    return QPoint(std::max(screen.left(), best->fallback.x()), std::max(screen.top(), best->fallback.y()));
}

} // namespace velin::BoxPlacement
