#pragma once

#include <QString>

// The tooltip of a property row's key; the empty text for keys without help.
QString channelPropertyHelp(const QString& key);
