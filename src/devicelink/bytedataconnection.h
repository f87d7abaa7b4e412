#pragma once

#include "devicelink/linkconfig.h"
#include "devicelink/linkseams.h"

#include <QObject>
#include <QTcpSocket>
#include <QTimer>

// One upload: a TCP connection to the device's byte-data port, on which the
// bundle file is written once as raw bytes. The device closes it; this end
// then deletes itself, as it does after a failure.
class ByteDataConnection : public QObject {
    Q_OBJECT
public:
    ByteDataConnection(const QString& host, const QString& bundlePath, const LinkConfig& config, LinkLog log,
                       QObject* parent = nullptr);

    void connectByteDataSocket();
    const QString& host() const { return m_host; }

signals:
    void connectFailed(const QString& error);
    void bundleSent(qint64 byteCount); // every byte handed to the system
    void sendFailed(const QString& error);

private:
    void onConnected();
    void onConnectTimeout();
    void onError(QAbstractSocket::SocketError error);
    void onReadyRead();
    void onBytesWritten();
    void onByteDataClosed();
    void sendBundleBytes();
    void failConnect(const QString& error);
    void failSend(const QString& error);

    QString m_host;
    QString m_bundlePath;
    LinkConfig m_config;
    LinkLog m_log;
    QTcpSocket m_socket;
    QTimer m_connectTimer;
    bool m_connected = false;
    bool m_finished = false; // sent or failed: reported once
    qint64 m_byteCount = 0;
};
