// Shows the devices dialog over a window, as Upload bundle does, with two fake
// devices answering, for a person to look at (tests/devicelink/devicesdialog-screenshot.sh
// takes the picture under Xvfb). Like the end-to-end tests it runs only inside
// the namespace of netns-run.sh. Ends by itself after the given seconds.

#include "fakedeviceprocess.h"
#include "testnamespace.h"

#include "devicelink/devicelink.h"
#include "devicelink/devicesstore.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QStyleFactory>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>

namespace {

void darkLook(QApplication& app)
{
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette p;
    p.setColor(QPalette::Window, QColor(0xFF121212));
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, QColor(0xFF121212));
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, QColor(0xFF2A2A2A));
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Highlight, QColor(0xFF03DAC6));
    p.setColor(QPalette::HighlightedText, Qt::black);
    app.setPalette(p);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QString why;
    if (!insideTestNamespace(&why)) {
        std::fprintf(stderr, "refusing to run outside the test namespace (%s)\n", qPrintable(why));
        return 1;
    }
    darkLook(app);
    const int seconds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 8;

    FakeDeviceProcess boiler({"--ip", "10.77.0.2", "--fields", "Boiler room panel,HMI-7,2.4.1", "--timeout",
                              QString::number(seconds * 1000)});
    FakeDeviceProcess pump({"--ip", "10.77.0.3", "--fields", "Pump station,HMI-10,2.5.0", "--timeout",
                            QString::number(seconds * 1000)});
    boiler.waitForEvent("ready");
    pump.waitForEvent("ready");

    QWidget window;
    window.setWindowTitle(QStringLiteral("HMI designer"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("(main window)")), 0, Qt::AlignCenter);
    window.setGeometry(40, 40, 800, 700);
    window.show();

    DevicesStore store;
    auto link = std::make_unique<DeviceLink>(store, LinkSeams{}, LinkConfig{});
    QTimer::singleShot(200, &window, [&] { link->startBundleUpload(&window); });
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    const int rc = app.exec();
    link.reset();
    return rc;
}
