#pragma once

#include <QLineEdit>

#include <functional>

// One text of the channel property sheet: commits on Enter only, never on
// focus loss. Made anew on every rebuild, so it always starts from the
// stored value.
class ChannelPropertyField : public QLineEdit {
    Q_OBJECT
public:
    using Commit = std::function<void(const QString& key, const QString& text)>;
    ChannelPropertyField(const QString& key, const QString& startText, Commit commit,
                         QWidget* parent = nullptr);

    const QString& key() const { return m_key; }
    // What Enter does.
    void submit();

private:
    QString m_key;
    Commit m_commit;
};
