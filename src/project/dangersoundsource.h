#pragma once

#include <QStringList>

// The danger sound paths of a channel tree, in its depth-first order; the
// bundle takes them from here so that it need not walk the tree itself.
class DangerSoundSource {
public:
    virtual ~DangerSoundSource() = default;
    virtual QStringList dangerSounds() const = 0;
};
