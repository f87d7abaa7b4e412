#pragma once

#include "devicelink/linkconfig.h"
#include "devicelink/linkseams.h"

#include <QObject>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

class QFile;

// One upload: a TCP connection to the device's byte-data port, on which the
// bundle is written once as raw bytes. It streams from the file opened when
// the notice was written and sends exactly the announced number of bytes, so
// the notice and the bytes always agree. The device closes the connection;
// this end then deletes itself, as it does after a failure. An upload that
// cannot hand over every announced byte ends with a reset, never a clean close.
// Bytes handed to this computer's system are not yet the device's: the
// bundle counts as sent only when the device closes its end in order after
// its system acknowledged the last byte.
class ByteDataConnection : public QObject {
    Q_OBJECT
public:
    // Takes the open bundle file over; byteCount is what the notice announced.
    ByteDataConnection(const QString& host, std::unique_ptr<QFile> bundle, qint64 byteCount,
                       const LinkConfig& config, LinkLog log, QObject* parent = nullptr);
    ~ByteDataConnection() override;

    void connectByteDataSocket();
    const QString& host() const { return m_host; }

signals:
    void connectFailed(const QString& error);
    void bundleHandedOver(qint64 byteCount); // every byte handed to the system, none confirmed yet
    void bundleSent(qint64 byteCount);       // acknowledged whole, then an orderly close by the device
    void sendFailed(const QString& error);

private:
    void onConnected();
    void onConnectTimeout();
    void onError(QAbstractSocket::SocketError error);
    void onReadyRead();
    void onBytesWritten(qint64 bytes);
    void onByteDataClosed();
    // The device ended the connection: sent, or cut short.
    void judgeDeviceEnd();
    // Whether the device closed its end in order (a reset ends it otherwise).
    bool closedInOrder() const;
    void sendBundleBytes();
    void finishIfAllHandedOver();
    void makeCloseAReset();
    void resetConnection();                   // a reset, never a clean end: the bundle was not sent whole
    void abandonUpload(const QString& error); // reported, reset and deleted
    void noteAcknowledged();
    void releaseCountHandle();
    // What the device's system acknowledged: what the device itself read may
    // be far less (its buffers take the rest).
    QString acknowledgedText() const;
    void failConnect(const QString& error);
    void failSend(const QString& error);

    QString m_host;
    std::unique_ptr<QFile> m_bundle;
    qint64 m_byteCount;
    qint64 m_queued = 0;       // read from the file and given to the socket
    qint64 m_handedOver = 0;   // written by the socket to the system
    qint64 m_acknowledged = 0; // of those, taken by the device's system when last asked
    // A second handle on the connection: the system's count of what the device
    // acknowledged outlives the close that Qt makes at once after a reset.
    int m_countHandle = -1;
    LinkConfig m_config;
    LinkLog m_log;
    QTcpSocket m_socket;
    QTimer m_connectTimer;
    bool m_connected = false;
    bool m_finished = false;      // sent or failed: reported once
    bool m_allHandedOver = false; // every announced byte handed to the system
};
