/*
 * Tests the dialog that shows a channel check report: which of the four lists appear and in what
 * order, each list's caption and text labels, the Ok button that accepts and closes, a long report
 * staying on screen, and the accessible names of its labels. Parts are found by object names
 * prefixed part:, label: and text:.
 */
#include "channeleditor/channelcheckdialog.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// Collects the names of the frames called part:<list>, dropping the five-character prefix, in the
// order findChildren returns them.
QStringList partNames(const QDialog& dialog)
{
    QStringList names;
    for (auto* frame : dialog.findChildren<QFrame*>())
        if (frame->objectName().startsWith("part:"))
            names.append(frame->objectName().mid(5));
    return names;
}

TEST(ChannelCheckDialog, ShowsOnlyTheListsWithEntriesInOrder)
{
    ChannelCheckReport report;
    // Only two lists are filled and the other two stay empty, so only two parts may appear.
    report.duplicatedChannelNames = "A+x ";
    report.notDefinedTypes = "Cm aln ";
    ChannelCheckDialog dialog(report);
    EXPECT_EQ(dialog.windowTitle(), "mdb check errors:");
    EXPECT_EQ(dialog.accessibleName(), "mdb check errors:");
    EXPECT_EQ(partNames(dialog), (QStringList{"duplicatedChannelNames", "notDefinedTypes"}));

    auto* label = dialog.findChild<QLabel*>("label:notDefinedTypes");
    auto* text = dialog.findChild<QLabel*>("text:notDefinedTypes");
    ASSERT_TRUE(label && text);
    EXPECT_EQ(label->text(), "notDefinedTypes: ");
    EXPECT_EQ(text->text(), "Cm aln ");
    // The text column is 200 pixels wide and wraps, so a long list grows downward instead of
    // across.
    EXPECT_EQ(text->width(), 200);
    EXPECT_TRUE(text->wordWrap());
    EXPECT_EQ(dialog.findChild<QLabel*>("label:duplicatedChannelNames")->text(), "duplicatedChannelNames: ");
    // An empty list gets no text label at all, not an empty one.
    EXPECT_EQ(dialog.findChild<QLabel*>("text:emptyPeriods"), nullptr);
}

TEST(ChannelCheckDialog, AllFourLabelsAndOkCloses)
{
    // Brace initialisation fills the report's lists in declaration order, one entry each, so every
    // part must appear.
    ChannelCheckReport report{"a ", "b ", "c ", "d "};
    ChannelCheckDialog dialog(report);
    EXPECT_EQ(partNames(dialog), (QStringList{"duplicatedChannelNames", "duplicatedChannelNamesInAlias",
                                              "emptyPeriods", "notDefinedTypes"}));
    EXPECT_EQ(dialog.findChild<QLabel*>("label:duplicatedChannelNamesInAlias")->text(),
              "duplicatedChannelNamesInAlias: ");
    EXPECT_EQ(dialog.findChild<QLabel*>("label:emptyPeriods")->text(), "emptyPeriods: ");

    auto* ok = dialog.findChild<QPushButton*>("ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "Ok");
    EXPECT_EQ(ok->accessibleName(), "Ok");
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.open();
    EXPECT_TRUE(dialog.isVisible());
    ok->click();
    EXPECT_FALSE(dialog.isVisible());
    // The spy shows that finished was emitted exactly once, carrying the Accepted code.
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), QDialog::Accepted);
}

TEST(ChannelCheckDialog, LongReportStaysOnScreen)
{
    ChannelCheckReport report;
    // 2000 entries of about twenty characters each make a text far taller than a screen; the
    // dialog must still be less than 2000 pixels high and grab to a real image.
    for (int i = 0; i < 2000; ++i)
        report.emptyPeriods += QStringLiteral("connection%1channel ").arg(i);
    ChannelCheckDialog dialog(report);
    dialog.show();
    EXPECT_LT(dialog.height(), 2000);
    const QImage image = dialog.grab().toImage();
    EXPECT_FALSE(image.isNull());
}

} // namespace

namespace {

TEST(ChannelCheckDialog, AssistiveToolsReadTheShownTexts)
{
    ChannelCheckReport report;
    report.duplicatedChannelNames = "A+x ";
    report.emptyPeriods = "B+y ";
    ChannelCheckDialog dialog(report);
    int labels = 0;
    for (auto* label : dialog.findChildren<QLabel*>()) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(label);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->text(QAccessible::Name), label->text()) << label->objectName().toStdString();
        ++labels;
    }
    // Two filled lists give two captions and two texts, four labels in all, and each one was
    // checked above.
    EXPECT_EQ(labels, 4);
}

} // namespace
