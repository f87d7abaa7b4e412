/*
 * Starts the application: dark theme, root, a window over the main page, then the event loop.
 */
#include "rootapp.h"
#include "theme.h"
#include "windowsetup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    applyDarkTheme(app);
    RootApp root;
    WidgetWindowControl window(&root.mainPage());
    setUpWindow(window);
    return app.exec();
}
