// Ctrl+V on a form that has no widget, in the running window: the copy made
// on a form lands on the form in front, and Save UI writes it.
#include "programfixture.h"

#include "designer/formtabbody.h"
#include "designer/formview.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

struct PasteCase {
    const char* name;
    // Left empty: the widget copied is deleted from its own form instead.
    QString pasteOn;
};

const PasteCase cases[] = {
    {"a new form", "B"},
    {"the form it was copied from, emptied by Delete", {}},
};

class FormPaste : public testing::TestWithParam<PasteCase> {
protected:
    FormTabBody* front() { return qobject_cast<FormTabBody*>(p.tabs()->currentWidget()); }
    // A click of the pointer at a point of the form in front.
    void clickForm(QPointF formPoint)
    {
        FormTabBody* body = front();
        ASSERT_TRUE(body);
        QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->viewportPointOf(formPoint).toPoint());
        p.settle();
    }
    void keys(Qt::Key key, Qt::KeyboardModifiers mods = Qt::ControlModifier)
    {
        QTest::keyClick(p.page().windowHandle(), key, mods);
        p.settle();
    }

    Program p;
};

TEST_P(FormPaste, TheCopyLandsOnTheFormInFront)
{
    const PasteCase& c = GetParam();
    p.newForm("A");
    p.add(WidgetType::labelWidget);
    auto label = p.designer().form("A")->findLayer(1);
    ASSERT_TRUE(label);
    clickForm({label->left() + label->width() / 2, label->top() + label->height() / 2});
    keys(Qt::Key_C);
    const QString target = c.pasteOn.isEmpty() ? QStringLiteral("A") : c.pasteOn;
    if (c.pasteOn.isEmpty())
        keys(Qt::Key_Delete, Qt::NoModifier);
    else
        p.newForm(c.pasteOn);
    ASSERT_EQ(p.front(), target);
    // A tap on the empty canvas gives it the keys.
    clickForm({20, 20});
    keys(Qt::Key_V);

    const ProjectRecord saved = p.saved();
    auto form = saved.forms.find(target);
    ASSERT_TRUE(form);
    const auto layers = form->layers();
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0]->id(), 1);
    EXPECT_EQ(layers[0]->child()->property("widgetName"), PropertyValue("Label copy_Widget1"));
    EXPECT_EQ(layers[0]->left(), label->left() + 10);
}

INSTANTIATE_TEST_SUITE_P(Cases, FormPaste, testing::ValuesIn(cases),
                         [](const auto& info) { return std::to_string(info.index); });

} // namespace
