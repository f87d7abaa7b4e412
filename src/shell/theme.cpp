/*
 * Sets the program-wide locale and the Fusion style, then builds one palette from a few named
 * colour roles and installs it on the whole application.
 */
#include "theme.h"

#include <QApplication>
#include <QLocale>
#include <QPalette>
#include <QStyleFactory>

void applyDarkTheme(QApplication& app)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Each fill colour is paired with the colour drawn on it, all fully opaque, so the role
    // assignments below read as pairs.
    const QColor background(0xFF121212), onBackground(0xFFFFFFFF), primary(0xFFFFFFFF), onPrimary(0xFF000000),
        secondary(0xFF03DAC6), onSecondary(0xFF000000), error(0xFFCF6679);
    QPalette p;
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, onBackground);
    p.setColor(QPalette::Base, background);
    p.setColor(QPalette::AlternateBase, QColor(0xFF1E1E1E));
    p.setColor(QPalette::Text, onBackground);
    p.setColor(QPalette::PlaceholderText, QColor(0xFF9E9E9E));
    p.setColor(QPalette::Button, QColor(0xFF2A2A2A));
    p.setColor(QPalette::ButtonText, primary);
    // Bright text and the tooltip pair reuse the named roles, so the tooltip shows as black on
    // white over the dark window.
    p.setColor(QPalette::BrightText, error);
    p.setColor(QPalette::Highlight, secondary);
    p.setColor(QPalette::HighlightedText, onSecondary);
    p.setColor(QPalette::ToolTipBase, primary);
    p.setColor(QPalette::ToolTipText, onPrimary);
    p.setColor(QPalette::Link, secondary);
    // Disabled text of every kind shares one grey, darker than the placeholder grey, so a disabled
    // control reads dimmer than an empty field's hint.
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0xFF6E6E6E));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0xFF6E6E6E));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0xFF6E6E6E));
    // The style etches disabled text with the light colour, one pixel off; the
    // light theme's white would draw a disabled item as bright as an enabled one.
    p.setColor(QPalette::Disabled, QPalette::Light, Qt::transparent);
    // The application palette reaches every widget that sets none of its own.
    app.setPalette(p);
}
