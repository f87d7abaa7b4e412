#include "textdataconnection.h"

#include "devicelink/linktexts.h"

#include <QTcpSocket>

TextDataConnection::TextDataConnection(QTcpSocket* socket, LinkLog log, QObject* parent)
    : QObject(parent), m_socket(socket), m_log(std::move(log))
{
    m_socket->setParent(this);
    connect(m_socket, &QTcpSocket::readyRead, this, &TextDataConnection::onReadyRead);
}

bool TextDataConnection::sendText(const QString& text)
{
    if (m_socket->state() != QAbstractSocket::ConnectedState)
        return false;
    const QByteArray bytes = text.toUtf8();
    if (m_socket->write(bytes) != bytes.size())
        return false;
    m_socket->flush();
    return true;
}

void TextDataConnection::onReadyRead()
{
    const QByteArray bytes = m_socket->readAll();
    if (m_malformed)
        return;
    const QString piece = m_decoder.decode(bytes);
    if (m_decoder.hasError()) {
        // The rest of the stream cannot be trusted to line up with characters.
        m_malformed = true;
        m_log(QStringLiteral("textDataEvent error--> malformed UTF-8 from ") +
              m_socket->peerAddress().toString());
        return;
    }
    if (!piece.isEmpty())
        m_log(QStringLiteral("textDataEvent--> ") + printableForLog(piece));
}
