/*
 * Decides which scale labels can be drawn together. One pass in scale order drops candidates that
 * clash with a pinned label and rejects the whole set when one fails the fit test or meets a kept
 * neighbour.
 */
#include "labelthinning.h"

#include <algorithm>

namespace LabelThinning {

bool clashes(const QRectF& a, const QRectF& b)
{
    // Only a is grown, by gap on every side, so boxes nearer than gap count as touching.
    return a.adjusted(-gap, -gap, gap, gap).intersects(b);
}

std::optional<std::vector<std::size_t>> place(const std::vector<QRectF>& pinned,
                                              const std::vector<QRectF>& candidates,
                                              const std::function<bool(const QRectF&)>& fits)
{
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const QRectF& box = candidates[i];
        if (std::any_of(pinned.begin(), pinned.end(), [&](const QRectF& p) { return clashes(box, p); }))
            continue;
        if (fits && !fits(box))
            return std::nullopt;
        // Along the scale only the nearest kept labels can meet.
        for (std::size_t j = kept.size() > 2 ? kept.size() - 2 : 0; j < kept.size(); ++j)
            if (clashes(box, candidates[kept[j]]))
                return std::nullopt;
        kept.push_back(i);
    }
    return kept;
}

} // namespace LabelThinning
