#include "textdataconnection.h"

#include "devicelink/linkconfig.h"
#include "devicelink/linktexts.h"

#include <QTcpSocket>

TextDataConnection::TextDataConnection(QTcpSocket* socket, LinkLog log, QObject* parent)
    : QObject(parent), m_socket(socket), m_log(std::move(log))
{
    m_socket->setParent(this);
    connect(m_socket, &QTcpSocket::readyRead, this, &TextDataConnection::onReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, &TextDataConnection::closed);
}

bool TextDataConnection::isConnected() const
{
    return m_socket->state() == QAbstractSocket::ConnectedState;
}

bool TextDataConnection::sendText(const QString& text, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (!isConnected())
        return fail(QStringLiteral("the connection is closed"));
    // Anything still queued means the device stopped reading: a new text would
    // not be out before what follows it.
    if (m_socket->bytesToWrite() > 0)
        return fail(QStringLiteral("the device is not reading its text-data connection"));
    const QByteArray bytes = text.toUtf8();
    if (m_socket->write(bytes) != bytes.size())
        return fail(m_socket->errorString());
    m_socket->flush();
    if (m_socket->bytesToWrite() > 0) {
        // Half a notice must not be followed by an upload: drop the link instead.
        m_socket->abort();
        return fail(QStringLiteral("the device is not reading its text-data connection"));
    }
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
        m_log(QStringLiteral("textDataEvent--> ") + printableForLog(cutForLog(piece, logPieceLimit)));
}
