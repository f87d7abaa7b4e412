#include "plaintooltip.h"

#include <QTextDocument>

QString plainToolTip(const QString& text)
{
    // Escapes the text's markup characters, so the tooltip shows them as text.
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}
