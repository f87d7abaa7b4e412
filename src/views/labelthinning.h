#pragma once

#include <QRectF>

#include <functional>
#include <optional>
#include <vector>

// Scale labels that must not touch: the gauge's and the slider's alike.
namespace LabelThinning {

// Free space kept between two labels.
inline constexpr double gap = 2.0;

bool clashes(const QRectF& a, const QRectF& b);

// Puts candidate labels, given in their order along the scale, beside the
// pinned ones (the first, or the first and the last), which always stay. A
// candidate touching a pinned label is left out. None when two candidates
// would touch or one does not fit: the caller then spaces them wider.
// Gives the indexes of the candidates kept.
std::optional<std::vector<std::size_t>> place(const std::vector<QRectF>& pinned,
                                              const std::vector<QRectF>& candidates,
                                              const std::function<bool(const QRectF&)>& fits = {});

} // namespace LabelThinning
