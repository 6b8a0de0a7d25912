#pragma once
// What the window tests share: a record of the error boxes that would have
// been shown, a small data folder of our own in a temporary folder, and
// keys, focus and what screen readers are told.

#include "data_folder_fixture.h"
#include "qt/platform/error_box.h"
#include "text/cp1251.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

// Types text key by key, as QTest::keyClicks does for ASCII; keyClicks
// itself stops at the first Cyrillic letter. Each key carries the
// character's own key code and text, with Shift for capitals.
inline void TypeText(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        const bool capital = ch.isUpper();
        const QChar upper = ch.toUpper();
        const auto key = ch == u' ' ? Qt::Key_Space : static_cast<Qt::Key>(upper.unicode());
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(ch), capital ? Qt::ShiftModifier : Qt::NoModifier);
    }
}

// Collects the error boxes instead of showing them, while it lives.
class ShownBoxes {
public:
    ShownBoxes()
        : m_previous(
              velorith::qt::SetErrorPresenter([this](const velorith::qt::ErrorBox &box) { m_boxes.append(box); }))
    {
    }
    ~ShownBoxes() { velorith::qt::SetErrorPresenter(m_previous); }
    ShownBoxes(const ShownBoxes &) = delete;
    ShownBoxes &operator=(const ShownBoxes &) = delete;

    const QList<velorith::qt::ErrorBox> &Boxes() const { return m_boxes; }
    QStringList Texts() const
    {
        QStringList texts;
        for (const auto &box : m_boxes)
            texts << box.text;
        return texts;
    }
    void Clear() { m_boxes.clear(); }

private:
    QList<velorith::qt::ErrorBox> m_boxes;
    velorith::qt::ErrorPresenter m_previous;
};

// A program folder holding new_goroskop/instruct.html and gstxt/gs1 … gs11,
// the texts in Windows-1251 like the real ones: the tests' shared data
// folder (data_folder_fixture.h), in Qt's strings.
class DataFolderFixture {
public:
    static QString PageText() { return QString::fromStdString(velorith::test::DataFolderFixture::PageText()); }
    static QString NumberText(int number)
    {
        return QString::fromStdString(velorith::test::DataFolderFixture::NumberText(number));
    }

    bool IsValid() const { return m_folder.Valid(); }
    QString Path() const { return QString::fromStdU16String(m_folder.Path().u16string()); }
    QString NumberTextPath(int number) const
    {
        return QString::fromStdU16String(m_folder.NumberTextPath(number).u16string());
    }

    void WritePage(const QString &html) const { m_folder.WritePage(html.toStdString()); }
    void WriteNumberText(int number, const QString &text) const
    {
        m_folder.WriteNumberText(number, velorith::EncodeCp1251(text.toStdU32String()));
    }
    void RemoveNumberText(int number) const { m_folder.RemoveNumberText(number); }

private:
    velorith::test::DataFolderFixture m_folder;
};

// Presses keys, each as a person would, on whatever has the focus at the
// time: "Tab Shift+Tab Ctrl+End" and the like (QKeySequence's names).
inline void PressKeys(const QString &keys)
{
    for (const QString &name : keys.split(u' ', Qt::SkipEmptyParts)) {
        const QKeyCombination combination = QKeySequence::fromString(name)[0];
        QWidget *target = QApplication::focusWidget();
        QVERIFY2(target, qPrintable(QStringLiteral("nothing has the focus for ") + name));
        QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
    }
}

// The states a screen reader is told of that matter for the keyboard:
// "focusable", "focused", "invisible", in that order, those that hold.
inline QString AccessibleStates(QObject *object)
{
    const QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(object);
    if (!accessible)
        return QStringLiteral("<not accessible>");
    const QAccessible::State state = accessible->state();
    QStringList states;
    if (state.focusable)
        states << QStringLiteral("focusable");
    if (state.focused)
        states << QStringLiteral("focused");
    if (state.invisible)
        states << QStringLiteral("invisible");
    return states.join(u' ');
}

// Whether a widget can be seen where it is: shown, and not lying under
// another widget of its window at its middle.
inline bool IsSeen(QWidget *widget)
{
    if (!widget->isVisible())
        return false;
    QWidget *window = widget->window();
    const QWidget *top = window->childAt(widget->mapTo(window, widget->rect().center()));
    return top == widget || widget->isAncestorOf(top);
}
