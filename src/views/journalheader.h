#pragma once

#include <QHeaderView>

// The journal grid's column headers. A header too wide for its section is
// cut at its end with an ellipsis; the style sheet's header rules drop the
// elide mode, and a centred text would lose both ends instead.
class JournalHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit JournalHeader(int padding, QWidget* parent = nullptr);

    // The text drawn in a section: whole, or its start with an ellipsis.
    QString shownText(int section) const;

    static constexpr QRgb lineColor = 0xFF616161;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    QFont sectionFont(int section) const;

    int m_padding;
};
