/*
 * Tests embedForm, which takes a view context and a form name and returns the form's view, a
 * NestedFormPlaceholder or null. Nesting supplies a context whose findForm knows every name except
 * "Missing" and whose makeFormView counts the views it makes. A placeholder is expected for a form
 * already on the chain and for a chain that is already four forms deep. A placeholder is also
 * expected once maxEmbeddedForms views share the context's embeddedFormsShown count, and that
 * count drops again as views are deleted.
 */
#include "views/embeddedform.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A chain of forms where each nested view gets the chain grown by one, as the
// canvas builds it.
struct Nesting {
    ViewContext context;
    int made = 0;
    Nesting()
    {
        // findForm returns null only for "Missing", which gives the tests exactly one unknown
        // name.
        context.findForm = [](const QString& name) {
            return name == "Missing" ? nullptr : std::make_shared<FormRecord>(name);
        };
        // Returns a bare QWidget and counts each call, so a test can tell a real view from a
        // placeholder without building any form.
        context.makeFormView = [this](const FormRecordPtr&, const QString&, const QStringList&, bool,
                                      QWidget* parent) {
            ++made;
            return new QWidget(parent);
        };
    }
};

TEST(EmbeddedForm, RefusesSelfChainsAndDepthButShowsOthers)
{
    struct Case {
        QStringList chain;
        QString name;
        bool placeholder;
    };
    // The depth cases show that a chain of three still takes a fourth form, while a chain of four
    // refuses a fifth.
    const Case cases[] = {
        {{"A"}, "B", false},           {{"A"}, "A", true},                // a form listing itself
        {{"A", "B"}, "A", true},                                          // A lists B lists A
        {{"A", "B", "C"}, "D", false}, {{"A", "B", "C", "D"}, "E", true}, // too deep
    };
    for (const Case& c : cases) {
        Nesting n;
        n.context.formChain = c.chain;
        std::unique_ptr<QWidget> w(embedForm(n.context, c.name, nullptr));
        ASSERT_NE(w, nullptr) << c.chain.join('>').toStdString() << " " << c.name.toStdString();
        EXPECT_EQ(qobject_cast<NestedFormPlaceholder*>(w.get()) != nullptr, c.placeholder)
            << c.chain.join('>').toStdString() << " " << c.name.toStdString();
        // A placeholder must be returned without calling makeFormView, so made stays at zero.
        EXPECT_EQ(n.made, c.placeholder ? 0 : 1);
    }
}

// The forms shown below one tab's form share one count: past the bound the
// placeholder stands in, and a form view deleted gives its place back.
TEST(EmbeddedForm, FormsShownBelowOneFormAreBounded)
{
    Nesting n;
    n.context.formChain = {"Main"};
    std::vector<std::unique_ptr<QWidget>> shown;
    // Every view made here shares the one count that embeddedFormsShown points to.
    for (int i = 0; i < maxEmbeddedForms; ++i) {
        shown.emplace_back(embedForm(n.context, "A", nullptr));
        ASSERT_FALSE(qobject_cast<NestedFormPlaceholder*>(shown.back().get())) << i;
    }
    EXPECT_EQ(*n.context.embeddedFormsShown, maxEmbeddedForms);
    std::unique_ptr<QWidget> past(embedForm(n.context, "A", nullptr));
    auto* placeholder = qobject_cast<NestedFormPlaceholder*>(past.get());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->reason(), NestedFormPlaceholder::Reason::tooMany);
    EXPECT_EQ(placeholder->accessibleName(), "Form \"A\" is not drawn here: too many nested forms");
    EXPECT_EQ(n.made, maxEmbeddedForms);

    // Deleting the last view lowers the shared count by one, which lets the next embed show a real
    // view again.
    shown.pop_back();
    EXPECT_EQ(*n.context.embeddedFormsShown, maxEmbeddedForms - 1);
    std::unique_ptr<QWidget> again(embedForm(n.context, "A", nullptr));
    EXPECT_FALSE(qobject_cast<NestedFormPlaceholder*>(again.get()));
    shown.clear();
    again.reset();
    EXPECT_EQ(*n.context.embeddedFormsShown, 0);
}

TEST(EmbeddedForm, NothingForAnUnknownFormOrWithoutAMaker)
{
    Nesting n;
    n.context.formChain = {"A"};
    EXPECT_EQ(embedForm(n.context, "Missing", nullptr), nullptr);
    // With makeFormView cleared, even a known form gives null rather than a placeholder.
    n.context.makeFormView = nullptr;
    EXPECT_EQ(embedForm(n.context, "B", nullptr), nullptr);
    NestedFormPlaceholder placeholder("A");
    EXPECT_EQ(placeholder.accessibleName(), NestedFormPlaceholder::textFor("A"));
    EXPECT_EQ(placeholder.accessibleName(), "Form \"A\" is already shown here");
}

} // namespace
