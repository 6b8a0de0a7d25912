/*
 * Looks up a form's controls once, by object name, and hands them to a test as a struct of typed
 * pointers. Controls() picks the struct by the static type of the form it is given, and the
 * struct's constructor fills each field through FindControl, so a finished struct holds no null
 * pointer. The form still owns its controls: a struct has to be made after the form has built its
 * children and must not be used once the form is gone.
 */
#pragma once
// The forms' controls, found by their object names as a tool that drives
// the windows finds them: the forms keep their generated Ui to themselves.

#include "qt/app/about_dialog.h"
#include "qt/app/main_window.h"
#include "qt/platform/caption_label.h"
#include "qt/platform/html_view.h"
#include "qt/platform/link_label.h"
#include "qt/platform/push_button.h"
#include "qt/platform/rich_text_view.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtGlobal>

// The control called `name` on `form`; a missing one stops the test run,
// since no check could go on without it.
template <typename Control>
Control *FindControl(const QWidget *form, const char *name)
{
    // findChild searches the whole tree below the form and matches type as well as name. A control
    // of the right name but another class therefore counts as missing, as does any control of a
    // null form, while a subclass of Control is accepted.
    auto *control = form ? form->findChild<Control *>(QString::fromLatin1(name)) : nullptr;
    if (!control)
        qFatal("no control %s on the form", name);
    return control;
}

// The strings are the object names set on the form, so renaming a control there compiles here and
// fails only when a test runs.
struct MainWindowControls {
    explicit MainWindowControls(const QWidget *window)
        : inputPanel(FindControl<QFrame>(window, "inputPanel"))
        , firstNameLabel(FindControl<QLabel>(window, "firstNameLabel"))
        , firstNameEdit(FindControl<QLineEdit>(window, "firstNameEdit"))
        , surnameLabel(FindControl<QLabel>(window, "surnameLabel"))
        , surnameEdit(FindControl<QLineEdit>(window, "surnameEdit"))
        , calculateButton(FindControl<velorith::qt::PushButton>(window, "calculateButton"))
        , aboutButton(FindControl<QToolButton>(window, "aboutButton"))
        , contentPanel(FindControl<QFrame>(window, "contentPanel"))
        , instructionView(FindControl<velorith::qt::HtmlView>(window, "instructionView"))
        , numberTextView(FindControl<velorith::qt::RichTextView>(window, "numberTextView"))
    {
    }
    QFrame *inputPanel;
    QLabel *firstNameLabel;
    QLineEdit *firstNameEdit;
    QLabel *surnameLabel;
    QLineEdit *surnameEdit;
    velorith::qt::PushButton *calculateButton;
    QToolButton *aboutButton;
    QFrame *contentPanel;
    velorith::qt::HtmlView *instructionView;
    velorith::qt::RichTextView *numberTextView;
};

struct AboutDialogControls {
    explicit AboutDialogControls(const QWidget *dialog)
        : picture(FindControl<QLabel>(dialog, "picture"))
        , makerLink(FindControl<velorith::qt::LinkLabel>(dialog, "makerLink"))
        , productLabel(FindControl<velorith::qt::CaptionLabel>(dialog, "productLabel"))
        , newVersionLink(FindControl<velorith::qt::LinkLabel>(dialog, "newVersionLink"))
        , useNoteLabel(FindControl<velorith::qt::CaptionLabel>(dialog, "useNoteLabel"))
        , bevel(FindControl<QFrame>(dialog, "bevel"))
        , sourceNoteLabel(FindControl<velorith::qt::CaptionLabel>(dialog, "sourceNoteLabel"))
    {
    }
    QLabel *picture;
    velorith::qt::LinkLabel *makerLink;
    velorith::qt::CaptionLabel *productLabel;
    velorith::qt::LinkLabel *newVersionLink;
    velorith::qt::CaptionLabel *useNoteLabel;
    QFrame *bevel;
    velorith::qt::CaptionLabel *sourceNoteLabel;
};

// The pointer converts to const QWidget, yet the fields are not const, so a test can type into the
// edits and click the buttons.
inline MainWindowControls Controls(const velorith::qt::MainWindow *window)
{
    return MainWindowControls(window);
}

inline AboutDialogControls Controls(const velorith::qt::AboutDialog *dialog)
{
    return AboutDialogControls(dialog);
}
