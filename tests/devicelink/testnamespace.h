#pragma once

#include <QNetworkInterface>
#include <QString>

// True only inside the namespace that netns-run.sh makes: its marker is set
// and no interface but the loopback (or a veth of a test) is up. Programs
// that send broadcast and multicast on the fixed ports refuse to run elsewhere.
inline bool insideTestNamespace(QString* why)
{
    if (qEnvironmentVariable("HMI_NETNS") != QLatin1String("1")) {
        *why = QStringLiteral("HMI_NETNS is not set");
        return false;
    }
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& iface : interfaces) {
        const bool loopback = iface.flags().testFlag(QNetworkInterface::IsLoopBack);
        const bool down = !iface.flags().testFlag(QNetworkInterface::IsUp);
        if (!loopback && !down && !iface.name().startsWith(QLatin1String("veth"))) {
            *why = QStringLiteral("interface %1 is up").arg(iface.name());
            return false;
        }
    }
    return true;
}
