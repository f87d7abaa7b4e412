#pragma once

#include <QString>

// A tooltip that shows a text from a file or a device as the plain text it
// is: a tooltip takes anything with a "<" for markup, which would also load
// the files an <img> names.
QString plainToolTip(const QString& text);
