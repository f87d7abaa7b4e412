#pragma once

#include <QString>
#include <QUrl>

// The maker's three web endpoints. They are settings of the program; the
// values here are placeholders until the real addresses are known.
struct WebLinkSettings {
    QString mainSite = QStringLiteral("https://www.tavrenix.example");
    QString secondSite = QStringLiteral("https://docs.tavrenix.example");
    QString cloudService = QStringLiteral("https://cloud.tavrenix.example");
};

// The system's web-address launcher behind a seam.
class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    virtual bool canOpen(const QUrl& url) const = 0;
    virtual void open(const QUrl& url) = 0;
};

class DesktopUrlLauncher : public UrlLauncher {
public:
    bool canOpen(const QUrl& url) const override;
    void open(const QUrl& url) override;
};

// Opens the address only when the launcher says it can; a refusal is silent.
void openWebLink(UrlLauncher& launcher, const QString& address);
