#pragma once

#include <QAccessibleWidget>
#include <utility>

class InfoLogAnnounce;
class InfoLogArea;
class QPlainTextEdit;

// What assistive technology (a screen reader, a dictation tool, an on-screen keyboard) meets in
// the Info log's editor: one text in the log's positions, each line whole, where Qt's own
// interface for a plain text editor would read the document, and so count every break between the
// pieces of a long line as a line break. It answers as that interface answers for a plain editor
// holding each line whole (QAccessibleTextWidget and QAccessiblePlainTextEdit, Qt 6.4): a line of
// text by offset is a row of the view, a paragraph a line of the log. Its edits are the user's
// own, made by the log as a plain editor makes them: an insertion joins typing beside it, a
// removal is a step of its own, a replacement and a new value are one step each (Qt's editor
// takes two Undos for a replacement and forgets its history for a new value). The caret and the
// selection's other end move with the text as a text cursor moves.
class InfoLogAccessible final : public QAccessibleWidget,
                                public QAccessibleTextInterface,
                                public QAccessibleEditableTextInterface {
public:
    // Gives the log's editor this interface in place of Qt's, once the editor is built.
    static void claim(QPlainTextEdit* editor);

    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    explicit InfoLogAccessible(QWidget* editor);
    static QAccessibleInterface* create(const QString& className, QObject* object);

    InfoLogArea& log() const;
    InfoLogAnnounce& announce() const;
    QPlainTextEdit& editor() const;
    bool inText(int offset) const { return offset >= 0 && offset <= characterCount(); }
    // The stretch of text of a kind that holds an offset, as Qt's
    // QAccessible::qAccessibleTextBoundaryHelper finds it in a plain editor.
    std::pair<int, int> stretchAt(int offset, QAccessible::TextBoundaryType type) const;
    QString textOf(std::pair<int, int> stretch, int* startOffset, int* endOffset) const;
    // Replaces the text between two offsets, in either order, by text as the user's edit; the
    // removal alone is a step of its own, the insertion alone joins typing beside it.
    void change(int startOffset, int endOffset, const QString& text);
    // The same, with what an input method composes meanwhile kept in view at the caret, where it
    // will be committed.
    void edit(int startOffset, int endOffset, const QString& text);
};
