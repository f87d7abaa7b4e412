#pragma once

#include "devicelink/linkseams.h"

#include <QObject>
#include <QStringDecoder>

class QTcpSocket;

// One device's connection to the text-data server. What the device sends is
// only traced; one stateful decoder keeps a character split across segments whole.
class TextDataConnection : public QObject {
    Q_OBJECT
public:
    // Takes the socket over.
    TextDataConnection(QTcpSocket* socket, LinkLog log, QObject* parent = nullptr);

    bool isConnected() const;
    // Written and flushed at once, so it leaves before anything opened after it.
    // False, with the reason, when the text could not be handed over whole.
    bool sendText(const QString& text, QString* error = nullptr);
    QTcpSocket* socket() const { return m_socket; }

signals:
    void closed(); // the device ended the connection, or it broke

private:
    void onReadyRead();

    QTcpSocket* m_socket;
    LinkLog m_log;
    QStringDecoder m_decoder{QStringDecoder::Utf8};
    bool m_malformed = false;
};
