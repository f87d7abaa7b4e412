#include <QApplication>
#include <QLabel>
#include <QTextStream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel placeholder(QStringLiteral("No opened project"));
    placeholder.resize(800, 700);
    placeholder.show();
    return app.exec();
}
