#include "platform/HelpWindowPlace.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>

namespace platform {

namespace {

// The gap between the window and the one it explains, or its buttons: room
// for their frames.
constexpr int kGap = 12;
// Narrower or lower than this the pages do not read.
constexpr int kNarrowest = 360;
constexpr int kLowest = 240;

long long CoveredArea(const QRect& place, const QRect& explained)
{
    const QRect covered = place.intersected(explained);
    return covered.isEmpty() ? 0 : static_cast<long long>(covered.width()) * covered.height();
}

// Where a window of the width may stand: beside the explained window, against
// the screen's edges and beside each button; the right side first.
std::vector<int> CandidateLefts(const QRect& explained, const std::vector<QRect>& buttons, int width,
                                const QRect& screen)
{
    std::vector<int> lefts{explained.right() + 1 + kGap, explained.left() - kGap - width, screen.right() + 1 - width,
                           screen.left()};
    for (const QRect& button : buttons) {
        lefts.push_back(button.right() + 1 + kGap);
        lefts.push_back(button.left() - kGap - width);
    }
    for (int& left : lefts) left = std::clamp(left, screen.left(), screen.right() + 1 - width);
    return lefts;
}

std::vector<int> CandidateTops(const QRect& explained, const std::vector<QRect>& buttons, int height,
                               const QRect& screen)
{
    std::vector<int> tops{explained.top(), screen.top(), screen.bottom() + 1 - height};
    for (const QRect& button : buttons) {
        tops.push_back(button.bottom() + 1 + kGap);
        tops.push_back(button.top() - kGap - height);
    }
    for (int& top : tops) top = std::clamp(top, screen.top(), screen.bottom() + 1 - height);
    return tops;
}

// The place of the size that covers none of the buttons and the least of the
// explained window; among equals the one whose top is nearest to the
// explained window's, and then the first candidate.
std::optional<QRect> LeastCovering(const QRect& explained, const std::vector<QRect>& buttons, const QSize& size,
                                   const QRect& screen)
{
    const int wantedTop = std::clamp(explained.top(), screen.top(), screen.bottom() + 1 - size.height());
    const std::vector<int> tops = CandidateTops(explained, buttons, size.height(), screen);
    std::optional<QRect> best;
    long long bestCovered = 0;
    int bestDistance = 0;
    for (int left : CandidateLefts(explained, buttons, size.width(), screen))
        for (int top : tops) {
            const QRect place(QPoint(left, top), size);
            if (CoversButtons(place, buttons)) continue;
            const long long covered = CoveredArea(place, explained);
            const int distance = std::abs(top - wantedTop);
            if (!best || covered < bestCovered || (covered == bestCovered && distance < bestDistance)) {
                best = place;
                bestCovered = covered;
                bestDistance = distance;
            }
        }
    return best;
}

// The heights of the bands between the buttons (and their gaps) in each
// column where a window of the width may stand, highest first.
std::vector<int> HeightsBetweenButtons(const QRect& explained, const std::vector<QRect>& buttons, int width,
                                       const QRect& screen)
{
    std::vector<int> heights;
    for (int left : CandidateLefts(explained, buttons, width, screen)) {
        std::vector<QRect> inColumn;
        for (const QRect& button : buttons)
            if (button.right() >= left && button.left() < left + width) inColumn.push_back(button);
        std::sort(inColumn.begin(), inColumn.end(), [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
        int free = screen.top();
        for (const QRect& button : inColumn) {
            heights.push_back(button.top() - kGap - free);
            free = std::max(free, button.bottom() + 1 + kGap);
        }
        heights.push_back(screen.bottom() + 1 - free);
    }
    std::sort(heights.begin(), heights.end(), std::greater<>());
    heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
    return heights;
}

} // namespace

bool CoversButtons(const QRect& place, const std::vector<QRect>& buttons)
{
    return std::any_of(buttons.begin(), buttons.end(), [&](const QRect& button) { return place.intersects(button); });
}

std::optional<QRect> PlaceCoveringLeast(const QRect& explained, const std::vector<QRect>& buttons, const QSize& size,
                                        const QRect& screen)
{
    return LeastCovering(explained, buttons, size, screen);
}

QRect HelpPlaceBeside(const QRect& explained, const std::vector<QRect>& buttons, const QSize& wanted,
                      const QRect& screen)
{
    const int height = std::min(wanted.height(), screen.height());
    int width = std::min(wanted.width(), screen.width());
    const int rightRoom = screen.right() - explained.right() - kGap;
    const int leftRoom = explained.left() - kGap - screen.left();
    // Narrowed to the wider side where it does not fit beside as it is.
    if (rightRoom < width && leftRoom < width) width = std::min(width, std::max({rightRoom, leftRoom, kNarrowest}));
    if (const auto place = LeastCovering(explained, buttons, {width, height}, screen)) return *place;
    // Every place of that height covers a button: lowered to fit between them.
    for (int lower : HeightsBetweenButtons(explained, buttons, width, screen)) {
        if (lower >= height) continue;
        if (lower < std::min(kLowest, height)) break;
        if (const auto place = LeastCovering(explained, buttons, {width, lower}, screen)) return *place;
    }
    // A screen too small for both: against its edge on the wider side.
    const int left = rightRoom >= leftRoom ? screen.right() + 1 - width : screen.left();
    return {left, std::clamp(explained.top(), screen.top(), screen.bottom() + 1 - height), width, height};
}

std::vector<QRect> ButtonsOnScreen(const QWidget& window)
{
    std::vector<QRect> buttons;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        // Check boxes and radio buttons are fields, which the window may cover.
        const bool field = qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button);
        if (!field && button->isVisible() && button->window() == &window)
            buttons.emplace_back(button->mapToGlobal(QPoint(0, 0)), button->size());
    }
    return buttons;
}

} // namespace platform
