// Every dialog, picker and question the program shows opens whole: at least
// its minimum size, inside the window it covers, with every control in it
// given room; at two window sizes and, for those opened at a view, at two zooms.
#include "dialogtable.h"

#include <QElapsedTimer>
#include <QScreen>

namespace {

void forEachWindowSize(const std::function<void(Screens&)>& open,
                       const std::vector<QSize>& sizes = {std::begin(windowSizes), std::end(windowSizes)})
{
    setConsoleLogSink([](const QString&) {});
    for (QSize size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        Screens s(size);
        open(s);
    }
    setConsoleLogSink({});
}

TEST(DialogsWhole, MenuDialogsAndQuestionsOpenWhole)
{
    forEachWindowSize(openMenuDialogs);
}

TEST(DialogsWhole, PanelCellDialogsOpenWhole)
{
    forEachWindowSize(openPanelCellDialogs);
}

TEST(DialogsWhole, ViewDialogsOpenWholeAtEveryZoom)
{
    // With a window 768 high, as laptops have, too.
    forEachWindowSize(openViewDialogs, {windowSizes[0], QSize(1366, 768), windowSizes[1]});
}

// The colour dialog slides in: the edge the overlay draws around it follows
// it, and the places it passed are drawn again. Read from what the window
// shows, not from a fresh rendering, which never holds what was left behind.
TEST(DialogsWhole, TheColourDialogsEntranceLeavesNoLinesBehind)
{
    setConsoleLogSink([](const QString&) {});
    Screens s({800, 700});
    const int label = s.add(createWidgetRecord(WidgetType::labelWidget), 20, 20, 150, 50);
    s.run(
        [&s, label] {
            s.select(label);
            QWidget* value = s.valueCell("widgetFontColor");
            QTest::mouseClick(value, Qt::LeftButton, {}, value->rect().center());
        },
        {s.checkWhen([] { return shownDialog<ColorPickerDialog>(); }, "colour"),
         [still = std::make_shared<QElapsedTimer>(), last = std::make_shared<QPoint>()] {
             // The entrance is over and the window has drawn its last step:
             // the dialog has stood still for a while, however busy the machine.
             const QPoint now = shownDialog<ColorPickerDialog>()->pos();
             if (!still->isValid() || now != *last) {
                 *last = now;
                 still->start();
             }
             return still->elapsed() >= 500;
         },
         [&s] {
             QWidget* panel = shownDialog<ColorPickerDialog>();
             const QRect framed =
                 QRect(panel->mapTo(&s.page(), QPoint(0, 0)), panel->size()).adjusted(-1, -1, 1, 1);
             const QImage shown = s.page().screen()->grabWindow(s.page().winId()).toImage();
             const qreal ratio = shown.devicePixelRatio();
             int left = 0;
             for (int y = 0; y < s.page().height(); ++y)
                 for (int x = framed.left(); x <= framed.right(); ++x)
                     if (!framed.contains(x, y) &&
                         QColor(shown.pixel(int(x * ratio), int(y * ratio))).rgb() ==
                             QColor(0xFF9E9E9E).rgb())
                         ++left;
             EXPECT_EQ(left, 0) << "pixels of the edge left where the dialog passed";
             return true;
         }});
    setConsoleLogSink({});
}

// The columns of a picture's rows top to bottom that differ from its
// background (the colour at the start of the first row): first and last.
std::pair<int, int> drawnColumns(const QImage& picture, int top, int bottom)
{
    const QRgb background = picture.pixel(0, top);
    int first = picture.width(), last = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != background) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

// The question before a form goes offers "cancel", then "delete", the pair
// in the middle under its text, which stands in the middle too.
TEST(DialogsWhole, TheDeleteFormQuestionIsCentredWithCancelFirst)
{
    setConsoleLogSink([](const QString&) {});
    Screens s({800, 700});
    s.run(
        [&s] {
            s.page().menu()->item({"File", "Open", "Form"})->trigger();
        },
        {swipeFormEntry(), s.checkTitled("Delete form"), [] {
             QDialog* question = dialogTitled("Delete form");
             QPushButton* cancel = buttonNamed(question, "cancel");
             QPushButton* del = buttonNamed(question, "delete");
             EXPECT_TRUE(cancel && del);
             if (!cancel || !del)
                 return true;
             const QRect left(cancel->mapTo(question, QPoint(0, 0)), cancel->size());
             const QRect right(del->mapTo(question, QPoint(0, 0)), del->size());
             EXPECT_LT(left.right(), right.left()) << "cancel before delete";
             const int middle = question->width() / 2;
             EXPECT_NEAR((left.left() + right.right()) / 2.0, middle, 2.0);
             QLabel* text = nullptr;
             for (auto* label : question->findChildren<QLabel*>())
                 if (label->text() == "Delete form \"Main\"?")
                     text = label;
             EXPECT_TRUE(text);
             if (!text)
                 return true;
             const QImage shot = question->grab().toImage();
             const int top = text->mapTo(question, QPoint(0, 0)).y();
             const auto [first, last] = drawnColumns(shot, top, top + text->height());
             EXPECT_LT(first, last);
             EXPECT_NEAR((first + last) / 2.0, middle, 3.0) << first << ".." << last;
             return true;
         }});
    setConsoleLogSink({});
}

// The form list's header reads the project's name whole in the dialog's
// width: on a second line, in a smaller font for a name of one long word,
// and cut in its middle only beyond the smallest font, the whole in its tip.
TEST(DialogsWhole, TheFormListHeaderShowsTheProjectNameWhole)
{
    setConsoleLogSink([](const QString&) {});
    Screens s({800, 700});
    const QString huge = QString(80, u'W') + ".proj";
    const struct {
        QString name;
        bool shownWhole;
    } cases[] = {
        {"Plant.proj", true},
        {"District heating station north.proj", true},
        {"Districtheatingstationnumberfour.proj", true},
        {huge, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        s.root.vars().session()->project->projectName = c.name;
        s.run(
            [&s] {
                s.page().menu()->item({"File", "Open", "Form"})->trigger();
            },
            {s.check<FormListDialog>("form list"), [&c] {
                 auto* dialog = shownDialog<FormListDialog>();
                 auto* header = dialog->findChild<QLabel*>("projectName");
                 EXPECT_EQ(dialog->width(), FormListDialog::dialogWidth);
                 EXPECT_EQ(header->toolTip(), "Project name: " + c.name);
                 EXPECT_EQ(header->text() == "Project name: " + c.name, c.shownWhole)
                     << header->text().toStdString();
                 EXPECT_GE(header->font().pointSize(), 10);
                 // Every word of it fits the width, and every line its height.
                 const QFontMetrics metrics(header->font());
                 for (const QString& word : header->text().split(u' ', Qt::SkipEmptyParts))
                     EXPECT_LE(metrics.horizontalAdvance(word), header->contentsRect().width())
                         << word.toStdString();
                 EXPECT_LE(header->heightForWidth(header->width()), header->height());
                 return true;
             }});
    }
    setConsoleLogSink({});
}

} // namespace
