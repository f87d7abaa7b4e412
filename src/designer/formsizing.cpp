/*
 * Picks the starting size of a new form: the ratio's stored desktop sizes for a desktop project,
 * else the ratio's two sides turned upright or sideways.
 */
#include "formsizing.h"

#include <algorithm>

QSizeF newFormSize(const ProjectRatio& ratio, FormType type)
{
    if (ratio.isDesktop) {
        if (type == FormType::portrait)
            return QSizeF(double(ratio.desktopPortraitW), double(ratio.desktopPortraitH));
        return QSizeF(double(ratio.desktopLandscapeW), double(ratio.desktopLandscapeH));
    }
    // The sides are sorted first, so which of sideA and sideB is larger does not matter.
    const double shortSide = double(std::min(ratio.sideA, ratio.sideB));
    const double longSide = double(std::max(ratio.sideA, ratio.sideB));
    // A type that is neither portrait nor landscape follows the project's orientation; for
    // example, sides 1920 and 1080 in a non-portrait project give 1920 by 1080.
    const bool upright = type == FormType::portrait || (ratio.isPortrait && type != FormType::landscape);
    return upright ? QSizeF(shortSide, longSide) : QSizeF(longSide, shortSide);
}
