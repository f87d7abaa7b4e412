// Shows the devices dialog over a window, as Upload bundle does, with two fake
// devices answering, for a person to look at (tests/devicelink/devicesdialog-screenshot.sh
// takes the picture under Xvfb). Like the end-to-end tests it runs only inside
// the namespace of netns-run.sh. Ends by itself after the given seconds.
// With "flood" a device answering with markup and a burst of 250 answers
// join them, and the markup row's tooltip is shown. With "list-focus" the
// device list holds the keyboard focus, as after Tab.

#include "fakedeviceprocess.h"
#include "testnamespace.h"

#include "devicelink/devicelink.h"
#include "devicelink/devicerow.h"
#include "devicelink/devicesdialog.h"
#include "devicelink/devicesstore.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QScrollArea>
#include <QStyleFactory>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>
#include <vector>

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
    const bool flood = argc > 2 && QString::fromLocal8Bit(argv[2]) == QLatin1String("flood");
    std::vector<std::unique_ptr<FakeDeviceProcess>> extra;
    if (flood) {
        const QString timeout = QString::number(seconds * 1000);
        extra.push_back(std::make_unique<FakeDeviceProcess>(
            QStringList{"--ip", "10.77.0.4", "--answer", "markup", "--text", "none", "--timeout", timeout}));
        extra.push_back(std::make_unique<FakeDeviceProcess>(QStringList{"--ip", "10.77.0.5", "--answer",
                                                                        "flood", "--count", "250", "--text",
                                                                        "none", "--timeout", timeout}));
        for (auto& device : extra)
            device->waitForEvent("ready");
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("HMI designer"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("(main window)")), 0, Qt::AlignCenter);
    window.setGeometry(40, 40, 800, 700);
    window.show();

    DevicesStore store;
    auto link = std::make_unique<DeviceLink>(store, LinkSeams{}, LinkConfig{});
    QTimer::singleShot(200, &window, [&] { link->startBundleUpload(&window); });
    if (flood) {
        // The markup device's row, with its tooltip, scrolled into view.
        QTimer::singleShot(2500, &window, [&] {
            DevicesDialog* dialog = link->devicesDialog();
            if (!dialog)
                return;
            for (DeviceRow* row : dialog->rows()) {
                if (row->texts().value(0) != QLatin1String("10.77.0.4"))
                    continue;
                if (auto* scroll = dialog->findChild<QScrollArea*>())
                    scroll->ensureWidgetVisible(row);
                QToolTip::showText(row->mapToGlobal(QPoint(40, row->height())), row->toolTip(), row);
            }
            std::printf("%lld rows\n", (long long)dialog->rows().size());
            std::fflush(stdout);
        });
    }
    if (argc > 2 && QString::fromLocal8Bit(argv[2]) == QLatin1String("list-focus")) {
        QTimer::singleShot(2500, &window, [&] {
            if (DevicesDialog* dialog = link->devicesDialog()) {
                // Xvfb has no window manager to make the window active.
                window.activateWindow();
                if (auto* scroll = dialog->findChild<QScrollArea*>())
                    scroll->setFocus(Qt::TabFocusReason);
            }
        });
    }
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    const int rc = app.exec();
    link.reset();
    return rc;
}
