/*
 * Describes the program's widgets to screen readers through Qt's accessibility factory. Qt calls
 * Describe with an object and a class name, and the interface it returns reads the live widget on
 * each query instead of keeping a copy. The text view classes share one offset scheme, caret
 * positions from 0 to characterCount(), and bring most incoming offsets into that range before a
 * cursor uses them. InstallAccessibility has to run before these descriptions can be used.
 */
#include "accessibility.h"

#include "html_view.h"
#include "link_label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFrame>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace velorith::qt {

namespace {

// --- A link ------------------------------------------------------------------

class AccessibleLink : public QAccessibleWidget {
public:
    explicit AccessibleLink(LinkLabel *label)
        : QAccessibleWidget(label, QAccessible::Link)
    {
    }

    // A name set on the widget wins; the label's visible text stands in only while that name is
    // empty.
    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Name && Label()->accessibleName().isEmpty())
            return Label()->text();
        return QAccessibleWidget::text(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = true;
        return state;
    }

    // Pressing is listed first, ahead of what the base class offers. doAction and
    // keyBindingsForAction compare against this same name, so the three must change together.
    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (action == pressAction())
            Label()->click();
        else
            QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString &action) const override
    {
        // These names are only reported to the reader; nothing here binds the keys.
        if (action == pressAction())
            return {QStringLiteral("Return"), QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    // The cast holds because the constructor takes nothing but a LinkLabel.
    LinkLabel *Label() const { return static_cast<LinkLabel *>(widget()); }
};

// --- A read-only text view read with a caret ----------------------------------

// The text interface of a QTextEdit, written against its public API: Qt's
// own is private to Qt and tied to the class's own role. Offsets are
// positions in the document, one per character, as the view's caret has.
class AccessibleTextView : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    AccessibleTextView(QTextEdit *view, QAccessible::Role role)
        : QAccessibleWidget(view, role)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The caller gets a bare void pointer and treats it as the text interface. With two base
        // classes that part lies at its own address inside the object, so the cast must come
        // before the conversion; returning plain this would hand out the wrong address.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.multiLine = true;
        state.selectableText = true;
        // Exactly one of the two flags is added, following the widget's present setting.
        if (View()->isReadOnly())
            state.readOnly = true;
        else
            state.editable = true;
        return state;
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Value)
            return View()->toPlainText();
        return QAccessibleWidget::text(type);
    }

    // Selection and caret.

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // textCursor() returns a copy. Without a selection, or for an index other than 0, both
        // offsets stay 0, in line with selectionCount() never exceeding 1.
        const QTextCursor cursor = View()->textCursor();
        if (selectionIndex != 0 || !cursor.hasSelection())
            return;
        *startOffset = cursor.selectionStart();
        *endOffset = cursor.selectionEnd();
    }

    int selectionCount() const override { return View()->textCursor().hasSelection() ? 1 : 0; }

    // The view has a single selection, so adding one replaces whatever was selected.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }

    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor cursor = View()->textCursor();
        cursor.clearSelection();
        // Clearing the copied cursor changes nothing on screen until it is given back to the view.
        // The caret stays where it was.
        View()->setTextCursor(cursor);
    }

    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor cursor = View()->textCursor();
        // The first call puts anchor and caret together, the second moves the caret alone. With
        // start 8 and end 3 the caret ends at 3, and selection() then reports 3 and 8.
        cursor.setPosition(Clamped(startOffset));
        cursor.setPosition(Clamped(endOffset), QTextCursor::KeepAnchor);
        View()->setTextCursor(cursor);
    }

    int cursorPosition() const override { return View()->textCursor().position(); }

    void setCursorPosition(int position) override
    {
        QTextCursor cursor = View()->textCursor();
        cursor.setPosition(Clamped(position));
        View()->setTextCursor(cursor);
    }

    // The text.

    int characterCount() const override
    {
        // The end position leaves out the closing paragraph mark that
        // QTextDocument::characterCount() includes: "abc" gives 3 here and 4 there, an empty
        // document 0 and 1.
        QTextCursor cursor(View()->document());
        cursor.movePosition(QTextCursor::End);
        return cursor.position();
    }

    QString text(int startOffset, int endOffset) const override
    {
        // A cursor made on the document is separate from the view's own, so reading moves neither
        // the caret nor the selection.
        QTextCursor cursor(View()->document());
        cursor.setPosition(Clamped(startOffset));
        cursor.setPosition(Clamped(endOffset), QTextCursor::KeepAnchor);
        // One character for one: paragraph and line breaks become line feeds.
        QString text = cursor.selectedText();
        text.replace(QChar::ParagraphSeparator, u'\n');
        text.replace(QChar::LineSeparator, u'\n');
        return text;
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                         int *endOffset) const override
    {
        return Piece(Boundaries(Clamped(offset), boundary), startOffset, endOffset);
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                             int *endOffset) const override
    {
        // Finds the piece around the offset, then the one holding the character just before it. By
        // character in "abc", offset 2 gives 2 to 3, so position 1 is looked up and "b" is
        // returned. A piece starting at 0 has nothing before it, which also keeps the subtraction
        // from going below 0.
        const QPair<int, int> at = Boundaries(Clamped(offset), boundary);
        if (at.first <= 0)
            return Piece({0, 0}, startOffset, endOffset);
        return Piece(Boundaries(at.first - 1, boundary), startOffset, endOffset);
    }

    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                            int *endOffset) const override
    {
        const QPair<int, int> at = Boundaries(Clamped(offset), boundary);
        const int count = characterCount();
        // The end of one piece is where the next is looked up: by character in "abc", offset 1
        // ends at 2 and yields "c". Once the end reaches the count, the answer is an empty range
        // there.
        if (at.second >= count)
            return Piece({count, count}, startOffset, endOffset);
        return Piece(Boundaries(at.second, boundary), startOffset, endOffset);
    }

    // Where the text is on the screen.

    QRect characterRect(int offset) const override
    {
        // The count itself is a valid caret position but has no character, so it gets an empty
        // rectangle. This also keeps offset + 1 within the document.
        if (offset < 0 || offset >= characterCount())
            return {};
        QTextCursor cursor(View()->document());
        cursor.setPosition(offset);
        const QRect here = View()->cursorRect(cursor);
        cursor.setPosition(offset + 1);
        const QRect next = View()->cursorRect(cursor);
        QRect box = here;
        // A character's width is the distance between the carets on either side of it. In
        // right-to-left text the next caret lies to the left: with carets at 40 and 33 the box
        // starts at 33 and is 7 wide. setLeft alters the width too, so setWidth must follow it.
        if (next.top() == here.top() && next.left() != here.left()) {
            box.setLeft(std::min(here.left(), next.left()));
            box.setWidth(std::abs(next.left() - here.left()));
        } else {
            // The last character of a line: as wide as an average one.
            box.setWidth(View()->fontMetrics().averageCharWidth());
        }
        // cursorRect works in viewport coordinates, while screen readers expect screen ones.
        box.moveTopLeft(View()->viewport()->mapToGlobal(box.topLeft()));
        return box;
    }

    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint inside = View()->viewport()->mapFromGlobal(point);
        // Without this test a point outside would still be matched to the nearest caret position.
        if (!View()->viewport()->rect().contains(inside))
            return -1;
        return View()->cursorForPosition(inside).position();
    }

    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // Both rectangles are measured before the bar moves, since they are relative to the
        // viewport and scrolling shifts them.
        QTextCursor cursor(View()->document());
        cursor.setPosition(Clamped(startIndex));
        const QRect start = View()->cursorRect(cursor);
        cursor.setPosition(Clamped(endIndex));
        const QRect end = View()->cursorRect(cursor);
        const QRect shown = View()->viewport()->rect();
        QScrollBar *bar = View()->verticalScrollBar();
        if (start.top() < shown.top())
            bar->setValue(bar->value() + start.top() - shown.top());
        else if (end.bottom() > shown.bottom())
            bar->setValue(bar->value() + std::min(end.bottom() - shown.bottom(), start.top() - shown.top()));
    }

    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        // No attributes are told; the whole text is one run without any.
        const int count = characterCount();
        // With 10 characters, offsets from -2 to 10 are answered with 0 and 10, and 11 with -1 and
        // -1.
        if (offset < -2 || offset > count) {
            *startOffset = *endOffset = -1;
            return {};
        }
        *startOffset = 0;
        *endOffset = count;
        return {};
    }

protected:
    QTextEdit *View() const { return static_cast<QTextEdit *>(widget()); }

private:
    // QTextCursor::setPosition refuses a position outside the document and stays put, so offsets
    // are limited first. The upper limit is the caret position after the last character.
    int Clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }

    QPair<int, int> Boundaries(int offset, QAccessible::TextBoundaryType boundary) const
    {
        // The whole text is one piece here, so asking for the piece before or after it gives an
        // empty one.
        if (boundary == QAccessible::NoBoundary)
            return {0, characterCount()};
        QTextCursor cursor(View()->document());
        // The offset must already be in range; callers clamp it or derive it from an earlier
        // piece.
        cursor.setPosition(offset);
        return QAccessible::qAccessibleTextBoundaryHelper(cursor, boundary);
    }

    QString Piece(QPair<int, int> range, int *startOffset, int *endOffset) const
    {
        *startOffset = range.first;
        *endOffset = range.second;
        return text(range.first, range.second);
    }
};

// The HTML view: invisible to the reader while its Visible property is false,
// as it is to the eye.
class AccessibleHtmlView : public AccessibleTextView {
public:
    explicit AccessibleHtmlView(HtmlView *view)
        : AccessibleTextView(view, QAccessible::Document)
    {
    }

    QAccessible::State state() const override
    {
        // The flag is only ever added, so an invisible state found by the base class stays.
        QAccessible::State state = AccessibleTextView::state();
        if (!static_cast<const HtmlView *>(View())->Visible())
            state.invisible = true;
        return state;
    }
};

// --- The factory ---------------------------------------------------------------

QAccessibleInterface *Describe(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    // The name is compared with the one in the meta-object, which includes the namespace, and a
    // match is what makes the cast valid. Qt takes over the returned interface and deletes it.
    if (className == QLatin1String(LinkLabel::staticMetaObject.className()))
        return new AccessibleLink(static_cast<LinkLabel *>(widget));
    if (className == QLatin1String(HtmlView::staticMetaObject.className()))
        return new AccessibleHtmlView(static_cast<HtmlView *>(widget));
    // Asked by class, most derived first: a class that got this far is a
    // plain QFrame or QWidget as far as Qt knows.
    if (className == QLatin1String("QFrame") && !widget->isWindow()) {
        const auto shape = static_cast<QFrame *>(widget)->frameShape();
        const bool line = shape == QFrame::HLine || shape == QFrame::VLine;
        return new QAccessibleWidget(widget, line ? QAccessible::Separator : QAccessible::Pane);
    }
    // A form; popups, tool tips and the like keep what Qt says of them.
    if (className == QLatin1String("QWidget") && widget->windowType() == Qt::Window)
        return new QAccessibleWidget(widget, QAccessible::Window);
    // Null leaves the object to Qt, which goes on to the base class name or its own description.
    return nullptr;
}

} // namespace

void InstallAccessibility()
{
    // The static's initializer runs once, so repeated calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(Describe);
        return true;
    }();
    (void)installed;
}

} // namespace velorith::qt
