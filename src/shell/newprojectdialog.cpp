/*
 * Builds the modal dialog that asks for a new project's design type and screen sizes. Each size
 * field is bound at creation to a member of the NewProjectForm, and edits are parsed by
 * parseSizeText into that member. The design buttons and the orientation box change the form's
 * flags and refresh the rows and labels. On Submit, the form checks the sizes and returns either a
 * ProjectRatio, which the dialog stores before accepting, or a refusal text. The refusal is shown
 * both in the message sink and in a label inside the dialog. Any edit, design choice or
 * orientation flip clears a shown refusal.
 */
#include "newprojectdialog.h"

#include "model/consolelog.h"
#include "model/messagesink.h"
#include "uikit/delayedtooltip.h"
#include "uikit/icons.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

std::optional<qint64> parseSizeText(const QString& text)
{
    // Input is trimmed, then accepts an optional sign followed by 0x-prefixed hex digits or
    // decimal digits. For example, " 0x1F " gives 31 and "-0x10" gives -16, while "12px" and ""
    // give nullopt.
    static const QRegularExpression pattern(QStringLiteral("^([+-]?)(?:0[xX]([0-9a-fA-F]+)|([0-9]+))$"));
    const auto m = pattern.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    const bool hex = !m.captured(2).isEmpty();
    qint64 magnitude = hex ? m.captured(2).toLongLong(&ok, 16) : m.captured(3).toLongLong(&ok, 10);
    // toLongLong fails when the digits overflow a 64-bit value, so a 20-digit number is refused
    // here.
    if (!ok)
        return std::nullopt;
    return m.captured(1) == QLatin1String("-") ? -magnitude : magnitude;
}

void NewProjectForm::toggleOrientation()
{
    portrait = !portrait;
    // After the flip, the sides are swapped if they disagree with the new orientation. For
    // example, going from portrait 1080×1920 to landscape gives w 1920 and h 1080. Equal sides
    // swap to themselves, so a square stays square and submit refuses it in either orientation.
    if (portrait ? w > h : w <= h)
        std::swap(w, h);
    consoleLog(QStringLiteral("Switch-->%1 w-->%2 h-->%3")
                   .arg(portrait ? QStringLiteral("true") : QStringLiteral("false"))
                   .arg(w)
                   .arg(h));
}

std::variant<ProjectRatio, QString> NewProjectForm::submit() const
{
    ProjectRatio ratio;
    if (!desktop) {
        // A mobile size must match its orientation strictly. For example, portrait 1080×1920
        // passes, while 1920×1080 and 1000×1000 are refused. Only the mobile fields of the ratio
        // are filled.
        if (!((portrait && w < h) || (!portrait && w > h)))
            return QStringLiteral("Wrong size or orientation!");
        ratio.isDesktop = false;
        ratio.isPortrait = portrait;
        ratio.sideA = w;
        ratio.sideB = h;
        return ratio;
    }
    // Desktop needs the portrait size taller than wide, the landscape size wider than tall, and
    // the portrait width below the landscape width. For example, portrait 768×1024 with landscape
    // 1024×768 passes, while a portrait width of 1024 with a landscape width of 1024 fails.
    if (!(portraitW < portraitH && landscapeH < landscapeW && portraitW < landscapeW))
        return QStringLiteral("Wrong size settings!");
    ratio.desktopPortraitW = portraitW;
    ratio.desktopPortraitH = portraitH;
    ratio.desktopLandscapeW = landscapeW;
    ratio.desktopLandscapeH = landscapeH;
    return ratio;
}

// The white outline that shows the mobile screen's orientation; a click flips it.
class OrientationBox : public QWidget {
public:
    explicit OrientationBox(std::function<void()> onTap) : m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("orientationBox"));
        setFixedSize(56, 56);
        setCursor(Qt::PointingHandCursor);
        setToolTip(QStringLiteral("choose screen orientation"));
        setAccessibleName(toolTip());
        DelayedToolTip::install(this, NewProjectDialog::toolTipDelayMs);
        setFocusPolicy(Qt::StrongFocus);
        // The 200 ms animation drives m_size, and each step repaints the box.
        m_anim.setDuration(200);
        connect(&m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            m_size = v.toSizeF();
            update();
        });
    }
    void setPortrait(bool portrait)
    {
        const QSizeF target = portrait ? QSizeF(25, 50) : QSizeF(50, 25);
        // The animation starts from the current size, so a flip made mid-animation turns back
        // smoothly from wherever the outline is.
        m_anim.stop();
        m_anim.setStartValue(m_size);
        m_anim.setEndValue(target);
        m_anim.start();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QPen(Qt::white, 2));
        // The outline is centred in the fixed box. For example, a 25×50 outline in 56×56 starts at
        // x 15.5, y 3.
        p.drawRect(QRectF(QPointF((width() - m_size.width()) / 2, (height() - m_size.height()) / 2), m_size));
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (rect().contains(e->position().toPoint()))
            m_onTap();
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        // Return is taken here and not passed on, so it flips the box instead of pressing the
        // default Submit button. Other keys go to the base class, so Tab still moves focus.
        if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return)
            m_onTap();
        else
            QWidget::keyPressEvent(e);
    }

private:
    std::function<void()> m_onTap;
    // The outline starts as the portrait shape, which matches the initial "Portrait" text.
    QSizeF m_size{25, 50};
    QVariantAnimation m_anim;
};

// The dialog keeps a reference to the message sink, so the sink must outlive it.
NewProjectDialog::NewProjectDialog(MessageSink& messages, QWidget* parent)
    : QDialog(parent), m_messages(messages)
{
    setWindowTitle(QStringLiteral("Choose your preferred design and sizes"));
    setAccessibleName(windowTitle());
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(windowTitle());
    QFont big = font();
    big.setPointSize(20);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    auto* icons = new QHBoxLayout;
    icons->setSpacing(20);
    icons->addStretch(1);
    // Each design button calls chooseDesktop with its own flag and sits between the row's
    // stretches.
    auto makeDesign = [&](char16_t glyph, const QString& name, bool desktop) {
        auto* b = new QToolButton;
        b->setObjectName(name);
        b->setIcon(glyphIcon(glyph, Qt::white, 70));
        b->setIconSize(QSize(70, 70));
        b->setFixedSize(80, 80);
        b->setToolTip(QStringLiteral("choose a design type"));
        DelayedToolTip::install(b, toolTipDelayMs);
        b->setAccessibleName(name);
        connect(b, &QToolButton::clicked, this, [this, desktop] { chooseDesktop(desktop); });
        icons->addWidget(b);
        return b;
    };
    m_desktopButton = makeDesign(IconGlyph::desktop, QStringLiteral("Desktop"), true);
    m_mobileButton = makeDesign(IconGlyph::smartphone, QStringLiteral("Mobile"), false);
    icons->addStretch(1);
    layout->addLayout(icons);

    m_designLabel = new QLabel(QStringLiteral("Desktop"));
    m_designLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_designLabel);

    m_rows = new QStackedWidget;
    auto* mobile = new QWidget;
    auto* mobileLayout = new QFormLayout(mobile);
    m_orientationBox = new OrientationBox([this] { toggleOrientation(); });
    mobileLayout->addRow(m_orientationBox);
    m_orientationText = new QLabel(QStringLiteral("Portrait"));
    mobileLayout->addRow(QStringLiteral("Orientation: "), m_orientationText);
    // Each field writes through a pointer into m_form. The fields can rely on that pointer because
    // m_form is a member that lives as long as the dialog.
    addSizeRow(mobile, QStringLiteral("W:"), QStringLiteral("W"), &m_form.w);
    addSizeRow(mobile, QStringLiteral("H:"), QStringLiteral("H"), &m_form.h);
    auto* desktop = new QWidget;
    // The form layout installs itself on the page, and addSizeRow reaches it through
    // page->layout().
    new QFormLayout(desktop);
    addSizeRow(desktop, QStringLiteral("Landscape W:"), QStringLiteral("landscapeW"), &m_form.landscapeW);
    addSizeRow(desktop, QStringLiteral("Landscape H:"), QStringLiteral("landscapeH"), &m_form.landscapeH);
    addSizeRow(desktop, QStringLiteral("   Portrait W:"), QStringLiteral("portraitW"), &m_form.portraitW);
    addSizeRow(desktop, QStringLiteral("   Portrait H:"), QStringLiteral("portraitH"), &m_form.portraitH);
    // Desktop is index 0 and mobile index 1; updateDesignFrames relies on this order.
    m_rows->addWidget(desktop);
    m_rows->addWidget(mobile);
    layout->addWidget(m_rows);

    // A refusal is read where the user looks, not in the bar under the scrim.
    m_refusal = new QLabel;
    m_refusal->setObjectName(QStringLiteral("refusal"));
    m_refusal->setAlignment(Qt::AlignCenter);
    m_refusal->setTextFormat(Qt::PlainText);
    m_refusal->setStyleSheet(QStringLiteral("QLabel { color: #FF8A80; }"));
    m_refusal->hide();
    layout->addWidget(m_refusal);

    auto* submitButton = new QPushButton(QStringLiteral("Submit"));
    submitButton->setObjectName(QStringLiteral("submit"));
    submitButton->setAccessibleName(submitButton->text());
    // As the default button, Submit is pressed by Enter from any size field.
    submitButton->setDefault(true);
    connect(submitButton, &QPushButton::clicked, this, &NewProjectDialog::submit);
    layout->addWidget(submitButton, 0, Qt::AlignHCenter);
    // Sets the initial frames and the visible rows from m_form.desktop.
    updateDesignFrames();
}

QLineEdit* NewProjectDialog::addSizeRow(QWidget* page, const QString& label, const QString& name,
                                        qint64* target)
{
    auto* field = new QLineEdit(QString::number(*target));
    field->setObjectName(name);
    field->setAccessibleName(label.trimmed());
    field->setFixedWidth(100);
    connect(field, &QLineEdit::textEdited, this, [this, target](const QString& text) {
        // Unparsable text leaves the target at its last parsed value, so submit uses that value
        // even though the field shows other text.
        if (auto v = parseSizeText(text))
            *target = *v;
        showRefusal(QString());
    });
    // The page must have a QFormLayout; both pages built in the constructor do.
    static_cast<QFormLayout*>(page->layout())->addRow(label, field);
    return field;
}

QLineEdit* NewProjectDialog::field(const QString& name) const
{
    // Looks a field up by object name among the dialog's descendants; the field names given in the
    // constructor are all distinct.
    return findChild<QLineEdit*>(name);
}

QString NewProjectDialog::designLabel() const
{
    return m_designLabel->text();
}

QString NewProjectDialog::orientationText() const
{
    return m_orientationText->text();
}

void NewProjectDialog::updateDesignFrames()
{
    const auto frame = [](bool chosen) {
        return chosen ? QStringLiteral("QToolButton{border:2px solid white}")
                      : QStringLiteral("QToolButton{border:2px solid transparent}");
    };
    m_desktopButton->setStyleSheet(frame(m_form.desktop));
    m_mobileButton->setStyleSheet(frame(!m_form.desktop));
    m_rows->setCurrentIndex(m_form.desktop ? 0 : 1);
    showRefusal(QString());
}

void NewProjectDialog::showRefusal(const QString& text)
{
    m_refusal->setText(text);
    m_refusal->setAccessibleName(text);
    m_refusal->setVisible(!text.isEmpty());
}

QString NewProjectDialog::refusal() const
{
    // A hidden refusal reads as empty, even if old text is still stored in the label.
    return m_refusal->isVisible() ? m_refusal->text() : QString();
}

void NewProjectDialog::chooseDesktop(bool desktop)
{
    m_form.desktop = desktop;
    m_designTapped = true;
    m_designLabel->setText(desktop ? QStringLiteral("\"Desktop\"") : QStringLiteral("\"Mobile\""));
    updateDesignFrames();
    // The keys go on from the design chosen, however it was chosen.
    (desktop ? m_desktopButton : m_mobileButton)->setFocus(Qt::OtherFocusReason);
}

void NewProjectDialog::syncFieldsFromForm()
{
    // setText does not emit textEdited, so writing the swapped sides back does not parse them
    // again.
    field(QStringLiteral("W"))->setText(QString::number(m_form.w));
    field(QStringLiteral("H"))->setText(QString::number(m_form.h));
}

void NewProjectDialog::toggleOrientation()
{
    m_form.toggleOrientation();
    m_orientationText->setText(m_form.portrait ? QStringLiteral("Portrait") : QStringLiteral("Landscape"));
    m_orientationBox->setPortrait(m_form.portrait);
    syncFieldsFromForm();
    showRefusal(QString());
}

void NewProjectDialog::submit()
{
    auto result = m_form.submit();
    if (auto* message = std::get_if<QString>(&result)) {
        m_messages.showMessage(*message);
        // A refusal goes both to the message sink and to the label inside the dialog, and the
        // dialog stays open.
        showRefusal(*message);
        return;
    }
    // The ratio is stored before accept, so the caller can read it once the dialog has closed.
    m_ratio = std::get<ProjectRatio>(result);
    accept();
}
