#pragma once

#include <QStringList>

class QFontMetricsF;

// A text broken into lines at word boundaries only. A word wider than the
// line, and whatever does not fit in the last line, is cut with an ellipsis.
namespace WrappedText {

QStringList lines(const QString& text, const QFontMetricsF& metrics, double width, int maxLines);

} // namespace WrappedText
