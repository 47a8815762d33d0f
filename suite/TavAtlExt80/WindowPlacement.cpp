// The one rule for where our top-level windows open.
#include "TavAtlWindows.h"

#include <algorithm>
#include <climits>

namespace {

// Far enough to uncover a title bar.
constexpr LONG kCascadeStep = 32;

POINT CentreOf(const RECT& rect) {
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

long long DistanceSquared(const RECT& rect, POINT point) {
    const long long dx = point.x < rect.left     ? rect.left - point.x
                         : point.x >= rect.right ? point.x - (rect.right - 1)
                                                 : 0;
    const long long dy = point.y < rect.top       ? rect.top - point.y
                         : point.y >= rect.bottom ? point.y - (rect.bottom - 1)
                                                  : 0;
    return dx * dx + dy * dy;
}

// The screen holding the point, else the nearest one.
const RECT& ScreenAt(POINT point, const std::vector<RECT>& screens) {
    const RECT* nearest = &screens.front();
    long long nearestDistance = LLONG_MAX;
    for (const RECT& screen : screens) {
        const long long distance = DistanceSquared(screen, point);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = &screen;
        }
    }
    return *nearest;
}

// The least move that puts [start, start + length) inside [low, high); the start wins when
// it cannot fit.
LONG KeptInside(LONG start, LONG length, LONG low, LONG high) {
    return std::max(low, std::min(start, high - length));
}

// Moves `wanted` by `step` in both directions while a corner of `taken` is there.
POINT StepPast(POINT wanted, const std::vector<POINT>& taken, LONG step) {
    // Each step leaves one corner behind, so the search ends.
    for (size_t steps = 0; steps <= taken.size(); ++steps) {
        const bool occupied = std::any_of(taken.begin(), taken.end(), [&](POINT corner) {
            return corner.x == wanted.x && corner.y == wanted.y;
        });
        if (!occupied) {
            break;
        }
        wanted.x += step;
        wanted.y += step;
    }
    return wanted;
}

} // namespace

POINT TavAtlCascadePast(POINT wanted, const std::vector<POINT>& taken) {
    return StepPast(wanted, taken, kCascadeStep);
}

POINT TavAtlPlaceWindow(const RECT& window, const RECT* owner, POINT cursor,
                        const std::vector<RECT>& screens, const std::vector<POINT>& taken) {
    const LONG width = window.right - window.left;
    const LONG height = window.bottom - window.top;
    if (screens.empty() && !owner) {
        return POINT{window.left, window.top};
    }
    const RECT* screen =
        screens.empty() ? nullptr : &ScreenAt(owner ? CentreOf(*owner) : cursor, screens);
    const POINT centre = CentreOf(owner ? *owner : *screen);
    POINT place{centre.x - width / 2, centre.y - height / 2};
    if (!screen) {
        return StepPast(place, taken, kCascadeStep);
    }
    const auto keptOnScreen = [&](POINT point) {
        return POINT{KeptInside(point.x, width, screen->left, screen->right),
                     KeptInside(point.y, height, screen->top, screen->bottom)};
    };
    place = keptOnScreen(place);
    POINT stepped = StepPast(place, taken, kCascadeStep);
    // At the screen's lower right edge the cascade goes up and left instead.
    if (keptOnScreen(stepped).x != stepped.x || keptOnScreen(stepped).y != stepped.y) {
        stepped = StepPast(place, taken, -kCascadeStep);
    }
    return keptOnScreen(stepped);
}
