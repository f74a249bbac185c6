/*
 * Builds the About window: a fixed-size tool window over the main window, holding the name,
 * version and by-line labels, the logo and a read-only text of references. The one window is kept
 * in a file-level holder; instance() hands that holder a factory and the show member, and
 * existing() reads it back. The window deletes itself on close, and presses on the labels and logo
 * fall through to it, so a click on them closes and destroys it.
 */
#include "app/About_Window.h"
#include "platform/widgets/SingleInstance.h"

#include "app/App.h"
#include "app/Resources.h"
#include "mainwindow/Window1.h"
#include "platform/widgets/TextFit.h"

#include <QLabel>
#include <QScreen>
#include <QTextEdit>

namespace {

// Holds the one About window that instance() and existing() hand out.
SingleInstance<About_Window> single;

// The two works are named by subject only: the program ships no bibliography to point to.
const char* const kReferenceText =
    "The first version of Quorvalin was built on the ideas of a journal article on the graphical "
    "analysis of finite strain.\n"
    "\n"
    "Journal article: finite strain, strain markers and the Mohr circle.\n"
    "\n"
    "This rewritten version follows more closely a textbook on strain analysis in structural "
    "geology.\n"
    "\n"
    "Textbook: structural geology and strain analysis.\n"
    "\n"
    "If you use Quorvalin in publications or in teaching, please refer to both references.";

// Makes a centred label at a fixed place; a size of zero or less keeps the label's own font, any
// other goes through layoutFont, and bold is set either way.
QLabel* label(QWidget* parent, const char* name, const QString& text, QRect rect, int points,
              bool bold) {
    auto* control = new QLabel(text, parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(rect);
    control->setAlignment(Qt::AlignCenter);
    QFont font = points > 0 ? layoutFont(control->font(), points) : control->font();
    font.setBold(bold);
    control->setFont(font);
    // Presses on a label reach the window, so a click anywhere closes it.
    control->setAttribute(Qt::WA_TransparentForMouseEvents);
    return control;
}

} // namespace

About_Window* About_Window::instance() {
    return single.instance([] { return new About_Window(); }, &About_Window::show);
}

About_Window* About_Window::existing() { return single.existing(); }

// As a Qt::Tool child of the main window it floats above it. Centring subtracts the window's
// centre from the screen's: on a 1920×1080 screen at the origin, (959, 539) minus (147, 211) moves
// it to (812, 328).
About_Window::About_Window() : QWidget(Window1::existing(), Qt::Tool) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About Quorvalin"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setFixedSize(296, 423);
    if (const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen())
        move(screen->geometry().center() - rect().center());

    label1_ = label(this, "Label1", QStringLiteral("Quorvalin"), QRect(95, 226, 100, 20), 18, true);
    label2_ = label(this, "Label2", QString(), QRect(12, 258, 264, 20), 11, false);
    Label2_Open();
    label3_ = label(this, "Label3", QStringLiteral("Written by the Quorvalin developers"),
                    QRect(20, 282, 256, 20), 0, false);

    imageWell1_ = new QLabel(this);
    imageWell1_->setObjectName(QStringLiteral("ImageWell1"));
    imageWell1_->setGeometry(20, 36, 256, 151);
    imageWell1_->setAlignment(Qt::AlignCenter);
    imageWell1_->setPixmap(QuorvalinLogo());
    imageWell1_->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Unlike the labels and logo, the text area keeps its own mouse presses, so its always-shown
    // scroll bar works.
    textArea1_ = new QTextEdit(this);
    textArea1_->setObjectName(QStringLiteral("TextArea1"));
    textArea1_->setGeometry(0, 314, 296, 89);
    textArea1_->setFont(layoutFont(textArea1_->font(), 11));
    textArea1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textArea1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textArea1_->setTabChangesFocus(true);
    textArea1_->setPlainText(QString::fromUtf8(kReferenceText));
    TextArea1_Open();
    // Runs last, once every text, the version and the references included, is in place.
    fitTexts(*this);
}

void About_Window::Label2_Open() {
    label2_->setText(QStringLiteral("v. ") + App::shortVersion() + QStringLiteral(" (64 bit)"));
}

void About_Window::TextArea1_Open() { textArea1_->setReadOnly(true); }

// close() also deletes the window, as WA_DeleteOnClose is set.
void About_Window::mousePressEvent(QMouseEvent*) { close(); }
