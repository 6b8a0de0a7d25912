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
    auto *control = form ? form->findChild<Control *>(QString::fromLatin1(name)) : nullptr;
    if (!control)
        qFatal("no control %s on the form", name);
    return control;
}

struct MainWindowControls {
    explicit MainWindowControls(const QWidget *window)
        : inputPanel(FindControl<QFrame>(window, "inputPanel"))
        , firstNameLabel(FindControl<QLabel>(window, "firstNameLabel"))
        , firstNameEdit(FindControl<QLineEdit>(window, "firstNameEdit"))
        , surnameLabel(FindControl<QLabel>(window, "surnameLabel"))
        , surnameEdit(FindControl<QLineEdit>(window, "surnameEdit"))
        , calculateButton(FindControl<velorith::PushButton>(window, "calculateButton"))
        , aboutButton(FindControl<QToolButton>(window, "aboutButton"))
        , contentPanel(FindControl<QFrame>(window, "contentPanel"))
        , instructionView(FindControl<velorith::HtmlView>(window, "instructionView"))
        , numberTextView(FindControl<velorith::RichTextView>(window, "numberTextView"))
    {
    }
    QFrame *inputPanel;
    QLabel *firstNameLabel;
    QLineEdit *firstNameEdit;
    QLabel *surnameLabel;
    QLineEdit *surnameEdit;
    velorith::PushButton *calculateButton;
    QToolButton *aboutButton;
    QFrame *contentPanel;
    velorith::HtmlView *instructionView;
    velorith::RichTextView *numberTextView;
};

struct AboutDialogControls {
    explicit AboutDialogControls(const QWidget *dialog)
        : picture(FindControl<QLabel>(dialog, "picture"))
        , makerLink(FindControl<velorith::LinkLabel>(dialog, "makerLink"))
        , productLabel(FindControl<velorith::CaptionLabel>(dialog, "productLabel"))
        , newVersionLink(FindControl<velorith::LinkLabel>(dialog, "newVersionLink"))
        , useNoteLabel(FindControl<velorith::CaptionLabel>(dialog, "useNoteLabel"))
        , bevel(FindControl<QFrame>(dialog, "bevel"))
        , sourceNoteLabel(FindControl<velorith::CaptionLabel>(dialog, "sourceNoteLabel"))
    {
    }
    QLabel *picture;
    velorith::LinkLabel *makerLink;
    velorith::CaptionLabel *productLabel;
    velorith::LinkLabel *newVersionLink;
    velorith::CaptionLabel *useNoteLabel;
    QFrame *bevel;
    velorith::CaptionLabel *sourceNoteLabel;
};

inline MainWindowControls Controls(const MainWindow *window)
{
    return MainWindowControls(window);
}

inline AboutDialogControls Controls(const AboutDialog *dialog)
{
    return AboutDialogControls(dialog);
}
