/*
 * Builds the designer's main window: a title strip and menu bar on top, a page switcher in the
 * middle with the form-editor page and the channel-editor page, two stacked left docks, and two
 * tabbed right docks that edge tab buttons open one at a time. A message bar sits at the bottom.
 * Empty holder widgets stand where other code later places its widgets through the set…Panel and
 * set…Toolbar methods. Side panel widths and the left vertical split are taken from the user's
 * separator drags. A zero-interval single-shot timer, started on resize, show, page switch and
 * panel changes, applies them again once the layout has settled. setFormEditorCurrent decides
 * which panels show.
 */
#include "mainpage.h"

#include "messagebar.h"
#include "pageswitcher.h"
#include "projecttitlestore.h"
#include "sidetabbutton.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDockWidget>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Returns an empty, margin-free container with a vertical layout. replaceContent needs that
// layout, and every holder handed to it in this file comes from here.
QWidget* makeHolder(const QString& name)
{
    auto* holder = new QWidget;
    holder->setObjectName(name);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    return holder;
}

// The strip fills its own background, so the toolbar area keeps its colour even while the holder
// inside it is empty.
QWidget* toolbarStrip(QWidget* holder)
{
    auto* strip = new QWidget;
    strip->setAutoFillBackground(true);
    QPalette pal = strip->palette();
    pal.setColor(QPalette::Window, QColor(0xFF616161));
    strip->setPalette(pal);
    auto* layout = new QVBoxLayout(strip);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(holder);
    return strip;
}

// Shown beside the body, where its width is the window's to keep.
bool isDocked(const QDockWidget* dock)
{
    return dock->isVisible() && !dock->isFloating();
}

// The range sits on the content, which stays while the panel's own content
// comes and goes, so no switch or swap can push the panel out of it.
QDockWidget* makeDock(const QString& title, QWidget* content, const PanelWidthRange& range)
{
    // Docks are only movable and floatable here. makeRightTabs adds the close button to the right
    // docks only, so the left panels cannot be closed by the user.
    auto* dock = new QDockWidget(title);
    dock->setObjectName(title);
    dock->setAccessibleName(title);
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    content->setMinimumWidth(range.minimum);
    content->setMaximumWidth(range.maximum);
    dock->setWidget(content);
    return dock;
}

// An image that opens a web page when clicked.
class LinkImage : public QLabel {
public:
    // The image is loaded from the assets folder beside the executable. If the file is missing,
    // the pixmap is null and the label stays an empty 100×100 square that still has its tooltip
    // and click.
    LinkImage(const QString& file, const QString& name, std::function<void()> onClick)
        : m_onClick(std::move(onClick))
    {
        setObjectName(name);
        setAccessibleName(name);
        setToolTip(name);
        setFixedSize(100, 100);
        setAlignment(Qt::AlignCenter);
        setCursor(Qt::PointingHandCursor);
        const QPixmap pixmap(QCoreApplication::applicationDirPath() + QStringLiteral("/assets/") + file);
        if (!pixmap.isNull())
            setPixmap(pixmap.scaled(100, 100, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // The callback fires only when the release lands inside the label, so pressing and then
        // dragging off cancels. An empty callback is skipped.
        if (rect().contains(e->position().toPoint()) && m_onClick)
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

} // namespace

// The order of steps matters. The docks exist before makeRightTabs wires tabs to them. The width
// timer exists before setFormEditorCurrent(false), which starts it. m_paletteOffered starts true,
// so that final call really runs offerPalette(false) and hides the palette tab.
MainPage::MainPage(MenuActions actions, std::function<void()> openLogoHome,
                   std::function<void()> openLogoCloud, QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mainPage"));
    setWindowTitle(QStringLiteral("Tavrenix HMI Designer"));
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);

    // Title strip above the menu bar.
    auto* top = new QWidget;
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    m_title = new QLabel(titleStripText(QString()));
    m_title->setObjectName(QStringLiteral("titleStrip"));
    m_title->setFixedHeight(25);
    m_title->setAlignment(Qt::AlignCenter);
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(13);
    m_title->setFont(titleFont);
    m_title->setStyleSheet(QStringLiteral("color: rgba(255,255,255,153)"));
    topLayout->addWidget(m_title);
    // The menu bar goes inside the custom menu widget, below the title strip, instead of being set
    // as the window's own menu bar.
    m_menu = new MainMenuBar(std::move(actions));
    topLayout->addWidget(m_menu);
    setMenuWidget(top);

    // Page 0: form toolbar strip over the tabs of open forms.
    m_body = new PageSwitcher;
    // Page 0 must be the form page and page 1 the channel page, because setFormEditorCurrent asks
    // the switcher to expect index 0.
    m_body->setObjectName(QStringLiteral("body"));
    auto* formPage = new QWidget;
    formPage->setObjectName(QStringLiteral("formEditorPage"));
    auto* formLayout = new QVBoxLayout(formPage);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->setSpacing(0);
    m_formToolbarHolder = makeHolder(QStringLiteral("formToolbarHolder"));
    formLayout->addWidget(toolbarStrip(m_formToolbarHolder));
    m_formArea = new QStackedWidget;
    auto* noProject = new QLabel(QStringLiteral("Create new or open an existing project"));
    noProject->setObjectName(QStringLiteral("noProjectText"));
    noProject->setAlignment(Qt::AlignCenter);
    // Wraps rather than widening the body past what the side panels leave it.
    noProject->setWordWrap(true);
    QFont big = noProject->font();
    big.setPixelSize(18);
    noProject->setFont(big);
    m_formTabs = new QTabWidget;
    m_formTabs->setObjectName(QStringLiteral("formTabs"));
    m_formTabs->setTabsClosable(true);
    m_formTabs->setMovable(true);
    m_formTabs->setDocumentMode(true);
    // Index 0 is the no-project text and index 1 the form tabs; setProjectOpen chooses between
    // them by these indices.
    m_formArea->addWidget(noProject);
    m_formArea->addWidget(m_formTabs);
    formLayout->addWidget(m_formArea, 1);

    // Page 1: channel toolbar strip (1/19) over the channel editor (18/19).
    auto* channelPage = new QWidget;
    channelPage->setObjectName(QStringLiteral("channelEditorPage"));
    auto* channelLayout = new QVBoxLayout(channelPage);
    channelLayout->setContentsMargins(0, 0, 0, 0);
    channelLayout->setSpacing(0);
    m_channelToolbarHolder = makeHolder(QStringLiteral("channelToolbarHolder"));
    m_channelEditorHolder = makeHolder(QStringLiteral("channelEditorHolder"));
    channelLayout->addWidget(toolbarStrip(m_channelToolbarHolder), 1);
    channelLayout->addWidget(m_channelEditorHolder, 18);
    m_body->addWidget(formPage);
    m_body->addWidget(channelPage);
    setCentralWidget(m_body);

    // Left: "Form content" over "Properties"; right: "Palette" and the logo tab.
    m_formContentDock = makeDock(QStringLiteral("Form content"),
                                 makeHolder(QStringLiteral("formContentHolder")), leftPanelRange);
    m_propertiesDock = makeDock(QStringLiteral("Properties"), makeHolder(QStringLiteral("propertiesHolder")),
                                leftPanelRange);
    addDockWidget(Qt::LeftDockWidgetArea, m_formContentDock);
    addDockWidget(Qt::LeftDockWidgetArea, m_propertiesDock);
    // The split is made after both docks are added, which puts "Properties" under "Form content"
    // in one column. sizeLeftPanel later divides the column's height between them.
    splitDockWidget(m_formContentDock, m_propertiesDock, Qt::Vertical);
    m_paletteHolder = makeHolder(QStringLiteral("paletteHolder"));
    m_paletteDock = makeDock(QStringLiteral("Palette"), m_paletteHolder, rightPanelRange);
    m_logoDock = makeDock(QStringLiteral("Tavrenix"),
                          makeLogoTab(std::move(openLogoHome), std::move(openLogoCloud)), rightPanelRange);
    addDockWidget(Qt::RightDockWidgetArea, m_paletteDock);
    // The two right docks share one spot. makeRightTabs then hides both and drives them from its
    // own edge tabs.
    tabifyDockWidget(m_paletteDock, m_logoDock);
    makeRightTabs();

    // The interval is zero and the timer fires once. Restarting it before it fires collapses
    // several requests in one event-loop pass into a single keepPanelWidths call, which runs after
    // the pending layout work.
    m_keepWidths = new QTimer(this);
    m_keepWidths->setSingleShot(true);
    m_keepWidths->setInterval(0);
    connect(m_keepWidths, &QTimer::timeout, this, &MainPage::keepPanelWidths);
    // The page switch changes what the body needs; the panels keep theirs.
    connect(m_body, &PageSwitcher::finished, this, &MainPage::keepPanelWidthsLater);

    m_messages = new MessageBar;
    setStatusBar(m_messages);
    setFormEditorCurrent(false);
}

void MainPage::makeRightTabs()
{
    // Both right panels start closed; a tab on the edge opens one at a time.
    m_rightTabs = new QToolBar(QStringLiteral("Right panel tabs"));
    m_rightTabs->setObjectName(QStringLiteral("rightPanelTabs"));
    m_rightTabs->setAccessibleName(m_rightTabs->windowTitle());
    m_rightTabs->setMovable(false);
    m_rightTabs->setFloatable(false);
    // Hiding the view action keeps the edge tabs out of the window's panel menu, so the user
    // cannot hide them.
    m_rightTabs->toggleViewAction()->setVisible(false);
    m_paletteTab = new SideTabButton(QStringLiteral("Palette"));
    m_logoTabButton = new SideTabButton(QStringLiteral("Tavrenix"));
    // The palette tab's action is kept because a widget in a toolbar is shown and hidden through
    // its action; offerPalette uses it.
    m_paletteTabAction = m_rightTabs->addWidget(m_paletteTab);
    m_rightTabs->addWidget(m_logoTabButton);
    addToolBar(Qt::RightToolBarArea, m_rightTabs);
    for (auto [tab, dock] :
         {std::pair{m_paletteTab, m_paletteDock}, std::pair{m_logoTabButton, m_logoDock}}) {
        dock->setFeatures(dock->features() | QDockWidget::DockWidgetClosable);
        dock->hide();
        // Toggled, not clicked: Space and the accessible toggle action change
        // the tab without a click. The tabs set to follow their panels are
        // already where they should be.
        connect(tab, &QToolButton::toggled, this, [this, dock = dock](bool open) {
            // Only a real change is acted on. For example, a tab checked while its dock is hidden
            // opens that dock, and a tab unchecked while its dock shows closes both. When
            // followRightPanels sets a tab to match its dock, the condition is false, so the two
            // connections do not feed each other.
            if (open == dock->isHidden())
                openRightPanel(open ? dock : nullptr);
        });
        // Its own close button closes it too.
        connect(dock, &QDockWidget::visibilityChanged, this, &MainPage::followRightPanels);
    }
    // Both docks are hidden at this point, so both tabs start unchecked.
    followRightPanels();
}

MainPage::~MainPage()
{
    // The docks hide as the window's children go, when this page is no longer whole.
    for (auto* dock : {m_paletteDock, m_logoDock})
        disconnect(dock, nullptr, this, nullptr);
}

void MainPage::openRightPanel(QDockWidget* dock)
{
    // Every other right dock is hidden before the chosen one shows, so at most one is open. A null
    // dock closes both.
    for (auto* d : {m_paletteDock, m_logoDock})
        if (d != dock)
            d->hide();
    if (dock)
        dock->show();
    followRightPanels();
    // The dock just shown may take whatever width the layout offers it, so the kept right width is
    // applied again.
    keepPanelWidthsLater();
}

void MainPage::followRightPanels()
{
    // isHidden is used rather than isVisible, so a panel counts as open even while the window
    // itself is not shown yet.
    m_paletteTab->setChecked(!m_paletteDock->isHidden());
    m_logoTabButton->setChecked(!m_logoDock->isHidden());
}

namespace {
// Stops that Qt's chain keeps although nothing of them is seen: a tab bar
// without tabs, and what the window's own layout parks outside the window
// (the tab bar that hidden tabbed docks leave behind). A field scrolled out
// of its panel is not one of them: its panel scrolls to it.
bool outOfSight(const QWidget* window, const QWidget* stop)
{
    // The first stop is a tab bar that has no tabs.
    if (const auto* bar = qobject_cast<const QTabBar*>(stop); bar && bar->count() == 0)
        return true;
    // The second stop is a direct child of the window whose geometry lies wholly outside the
    // window's rectangle.
    return stop->parentWidget() == window && !window->rect().intersects(stop->geometry());
}
} // namespace

// Repeats the base focus step while the newly focused widget is out of sight. It stops at a
// visible widget, at no focus, or on coming back to the starting widget after a full cycle. The
// 200-step cap bounds the loop. False is returned only when the base step itself refuses.
bool MainPage::focusNextPrevChild(bool next)
{
    QWidget* const start = focusWidget();
    for (int step = 0; step < 200; ++step) {
        if (!QMainWindow::focusNextPrevChild(next))
            return false;
        QWidget* now = focusWidget();
        if (!now || now == start || !outOfSight(this, now))
            return true;
    }
    return true;
}

bool MainPage::event(QEvent* event)
{
    // Only the separators between panels and body take presses on the window itself.
    if (event->type() == QEvent::MouseButtonPress)
        m_separatorPressed = true;
    // The base handler runs between the press and the release, so the drag has already resized the
    // docks when takeUserWidths reads them.
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::MouseButtonRelease && m_separatorPressed) {
        m_separatorPressed = false;
        takeUserWidths();
    }
    return handled;
}

void MainPage::takeUserWidths()
{
    // The split is read first, while both left docks still have their dragged heights.
    takeLeftSplit();
    if (isDocked(m_formContentDock))
        m_leftWidth = leftPanelRange.clamp(m_formContentDock->width());
    for (auto* dock : {m_paletteDock, m_logoDock})
        if (isDocked(dock))
            m_rightWidth = rightPanelRange.clamp(dock->width());
}

void MainPage::keepPanelWidthsLater()
{
    m_keepWidths->start();
}

void MainPage::keepPanelWidths()
{
    // Docks cannot be sized before the window shows. showEvent applies the widths then.
    if (!isVisible())
        return;
    if (isDocked(m_formContentDock))
        resizeDocks({m_formContentDock}, {m_leftWidth}, Qt::Horizontal);
    for (auto* dock : {m_paletteDock, m_logoDock})
        if (isDocked(dock))
            resizeDocks({dock}, {m_rightWidth}, Qt::Horizontal);
}

void MainPage::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The kept widths are applied again afterwards, so the body rather than the side panels
    // absorbs the change in window size.
    keepPanelWidthsLater();
}

QWidget* MainPage::makeLogoTab(std::function<void()> openHome, std::function<void()> openCloud)
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("logoTab"));
    auto* layout = new QVBoxLayout(tab);
    // The stretches above and below the content keep it centred vertically in the tab.
    layout->addStretch(1);
    auto* name = new QLabel(QStringLiteral("Tavrenix"));
    name->setAlignment(Qt::AlignCenter);
    layout->addWidget(name);
    layout->addSpacing(15);
    auto* line = new QLabel(QStringLiteral("HMI designer for SCADA screens"));
    line->setAlignment(Qt::AlignCenter);
    line->setWordWrap(true);
    layout->addWidget(line);
    layout->addSpacing(50);
    layout->addWidget(
        new LinkImage(QStringLiteral("logo2.png"), QStringLiteral("Tavrenix Homepage"), std::move(openHome)),
        0, Qt::AlignHCenter);
    layout->addSpacing(15);
    layout->addWidget(new LinkImage(QStringLiteral("logo_cloud_502-s.png"), QStringLiteral("Tavrenix Cloud"),
                                    std::move(openCloud)),
                      0, Qt::AlignHCenter);
    layout->addStretch(1);
    return tab;
}

void MainPage::closeEvent(QCloseEvent* event)
{
    // With no guard set the window closes. A guard returning false ignores the event, and the
    // window stays open.
    if (m_mayClose && !m_mayClose()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void MainPage::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The sizes are applied right away so the first frame has them. keepPanelWidthsLater applies
    // them again once the first layout pass has settled.
    sizeLeftPanel();
    keepPanelWidths();
    keepPanelWidthsLater();
}

void MainPage::sizeLeftPanel()
{
    // The body's height is used, never less than 100. For example, a body 700 high with a split of
    // 0.6 gives "Form content" 420 and "Properties" 280.
    const int h = std::max(100, m_body->height());
    const int top = qRound(h * m_leftSplit);
    resizeDocks({m_formContentDock, m_propertiesDock}, {top, h - top}, Qt::Vertical);
}

void MainPage::takeLeftSplit()
{
    // The share is read only when the window shows and both left docks are docked. Otherwise their
    // heights say nothing about the user's choice, and the old share stays.
    if (!isVisible() || !isDocked(m_formContentDock) || !isDocked(m_propertiesDock))
        return;
    const int top = m_formContentDock->height(), bottom = m_propertiesDock->height();
    // A zero height would store a share of 0 or 1, or divide by zero, so the value is kept
    // unchanged. For example, heights 300 and 200 give 0.6.
    if (top > 0 && bottom > 0)
        m_leftSplit = double(top) / (top + bottom);
}

QString MainPage::titleText() const
{
    return m_title->text();
}

void MainPage::setTitle(const QString& title)
{
    m_title->setText(titleStripText(title));
}

void MainPage::setFormEditorCurrent(bool current)
{
    // The flag is kept so that setPalettePanel can apply the current page's visibility again to
    // new palette content.
    m_formEditorCurrent = current;
    // The form page (the body's first) slides in a little later; the window
    // must not widen for the channel editor's needs meanwhile.
    if (current)
        m_body->expect(0);
    const bool wasHidden = m_formContentDock->isHidden();
    // The split is taken before hiding, while both left panels still show their heights.
    if (!current)
        takeLeftSplit();
    m_formContentDock->setVisible(current);
    m_propertiesDock->setVisible(current);
    // Sizing happens only when the panels newly appear in a shown window. In every other case,
    // showEvent does the sizing.
    if (current && wasHidden && isVisible())
        sizeLeftPanel();
    keepPanelWidthsLater();
    // The palette's own content widgets follow the page too, in addition to the dock, which
    // offerPalette handles.
    for (int i = 0; i < m_paletteHolder->layout()->count(); ++i)
        if (auto* w = m_paletteHolder->layout()->itemAt(i)->widget())
            w->setVisible(current);
    offerPalette(current);
}

void MainPage::offerPalette(bool offered)
{
    // A repeated call does nothing. Because of this, a second "not offered" cannot overwrite
    // m_paletteWasOpen with the already-hidden state.
    if (offered == m_paletteOffered)
        return;
    m_paletteOffered = offered;
    // Empty beside any other page, the palette only takes room from it there.
    if (!offered) {
        // Remembers whether the palette was open, so that offering it again reopens it only if it
        // was open.
        m_paletteWasOpen = !m_paletteDock->isHidden();
        m_paletteDock->hide();
    }
    m_paletteTabAction->setVisible(offered);
    if (offered && m_paletteWasOpen)
        openRightPanel(m_paletteDock);
}

void MainPage::setProjectOpen(bool open)
{
    m_formArea->setCurrentIndex(open ? 1 : 0);
    keepPanelWidthsLater();
}

void MainPage::replaceContent(QWidget* holder, QWidget* content)
{
    auto* layout = holder->layout();
    // Takes every item out of the holder's layout. Old widgets go through deleteLater, so they are
    // destroyed on return to the event loop rather than during this call.
    while (auto* item = layout->takeAt(0)) {
        if (auto* w = item->widget())
            w->deleteLater();
        delete item;
    }
    // A null content leaves the holder empty.
    if (content)
        layout->addWidget(content);
}

void MainPage::setFormContentPanel(QWidget* panel)
{
    replaceContent(m_formContentDock->widget(), panel);
}
void MainPage::setPropertiesPanel(QWidget* panel)
{
    replaceContent(m_propertiesDock->widget(), panel);
}
void MainPage::setPalettePanel(QWidget* panel)
{
    replaceContent(m_paletteHolder, panel);
    // The new palette widgets get the visibility that matches the current page, and the palette
    // tab and widths are updated with them.
    setFormEditorCurrent(m_formEditorCurrent);
}
void MainPage::setFormToolbar(QWidget* toolbar)
{
    replaceContent(m_formToolbarHolder, toolbar);
}
void MainPage::setChannelToolbar(QWidget* toolbar)
{
    replaceContent(m_channelToolbarHolder, toolbar);
}
void MainPage::setChannelEditor(QWidget* editor)
{
    replaceContent(m_channelEditorHolder, editor);
}
