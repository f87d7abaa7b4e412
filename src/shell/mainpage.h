#pragma once

#include "mainmenubar.h"

#include <QMainWindow>

#include <algorithm>

class QAction;
class QDockWidget;
class QLabel;
class QStackedWidget;
class QTabWidget;
class MessageBar;
class PageSwitcher;
class QTimer;
class QToolBar;
class SideTabButton;

// A side panel's width: the least and most it may take, and where it starts.
struct PanelWidthRange {
    int minimum;
    int maximum;
    int start;
    int clamp(int width) const { return std::clamp(width, minimum, maximum); }
};

// The one screen: title strip over the menu bar, the side panels, the
// two-page body (form editor, channel editor) and the message bar.
class MainPage : public QMainWindow {
    Q_OBJECT
public:
    // The logo tab's images open the two given pages.
    MainPage(MenuActions actions, std::function<void()> openLogoHome, std::function<void()> openLogoCloud,
             QWidget* parent = nullptr);
    ~MainPage() override;

    static constexpr PanelWidthRange leftPanelRange{200, 500, 300};
    static constexpr PanelWidthRange rightPanelRange{150, 200, 180};

    MessageBar* messageBar() const { return m_messages; }
    MainMenuBar* menu() const { return m_menu; }
    PageSwitcher* body() const { return m_body; }
    QTabWidget* formTabs() const { return m_formTabs; }
    QString titleText() const;
    QDockWidget* formContentDock() const { return m_formContentDock; }
    QDockWidget* propertiesDock() const { return m_propertiesDock; }
    QDockWidget* paletteDock() const { return m_paletteDock; }
    QDockWidget* logoDock() const { return m_logoDock; }
    // The right edge's tabs that open and close "Palette" and "Tavrenix".
    SideTabButton* paletteTab() const { return m_paletteTab; }
    SideTabButton* logoTabButton() const { return m_logoTabButton; }
    // The widths the side panels keep: the user's last drag, else the start.
    int leftPanelWidth() const { return m_leftWidth; }
    int rightPanelWidth() const { return m_rightWidth; }

    void setTitle(const QString& title);
    // The left panel and the palette show only while the form editor is current.
    void setFormEditorCurrent(bool current);
    // Without a project the form page says how to start.
    void setProjectOpen(bool open);
    // Asked when the window is to close; false keeps it open.
    void setCloseGuard(std::function<bool()> mayClose) { m_mayClose = std::move(mayClose); }

    // Panels that later parts of the designer fill.
    void setFormContentPanel(QWidget* panel);
    void setPropertiesPanel(QWidget* panel);
    void setPalettePanel(QWidget* panel);
    void setFormToolbar(QWidget* toolbar);
    void setChannelToolbar(QWidget* toolbar);
    void setChannelEditor(QWidget* editor);

protected:
    bool event(QEvent* event) override;
    // Tab passes over stops out of sight.
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void makeRightTabs();
    // Shows the one right panel, or none; the other closes.
    void openRightPanel(QDockWidget* dock);
    void followRightPanels();
    // Shows the palette and its tab, as they were, or hides both.
    void offerPalette(bool offered);
    // Gives the shown panels their kept widths once the layout has settled.
    void keepPanelWidthsLater();
    void keepPanelWidths();
    // After a drag of a separator, the panels' widths and the left split are the user's.
    void takeUserWidths();
    // "Form content" takes its share of the left panel's height (0.6 at
    // first, then what the user left it), "Properties" the rest.
    void sizeLeftPanel();
    // The share the user left "Form content", taken while both panels show.
    void takeLeftSplit();
    QWidget* makeLogoTab(std::function<void()> openHome, std::function<void()> openCloud);
    static void replaceContent(QWidget* holder, QWidget* content);

    QLabel* m_title;
    MainMenuBar* m_menu;
    MessageBar* m_messages;
    PageSwitcher* m_body;
    QTabWidget* m_formTabs;
    QStackedWidget* m_formArea;
    QWidget* m_formToolbarHolder;
    QWidget* m_channelToolbarHolder;
    QWidget* m_channelEditorHolder;
    QDockWidget* m_formContentDock;
    QDockWidget* m_propertiesDock;
    QDockWidget* m_paletteDock;
    QDockWidget* m_logoDock;
    QWidget* m_paletteHolder;
    QToolBar* m_rightTabs;
    SideTabButton* m_paletteTab;
    QAction* m_paletteTabAction;
    SideTabButton* m_logoTabButton;
    QTimer* m_keepWidths;
    int m_leftWidth = leftPanelRange.start;
    int m_rightWidth = rightPanelRange.start;
    double m_leftSplit = 0.6;
    bool m_separatorPressed = false;
    bool m_formEditorCurrent = false;
    bool m_paletteOffered = true;
    bool m_paletteWasOpen = false;
    std::function<bool()> m_mayClose;
};
