#pragma once
// The forms' controls, found by their stored names as a tool that drives
// the windows finds them: the forms keep their generated Ui to themselves.

#include "about_unit.h"
#include "main_unit.h"
#include "qt/platform/caption_label.h"
#include "qt/platform/link_label.h"
#include "qt/platform/push_button.h"
#include "qt/platform/rich_text_view.h"
#include "qt/platform/web_browser.h"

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
        : InputPanel(FindControl<QFrame>(window, "InputPanel"))
        , Label1(FindControl<QLabel>(window, "Label1"))
        , Edit1(FindControl<QLineEdit>(window, "Edit1"))
        , senameLabel(FindControl<QLabel>(window, "senameLabel"))
        , Edit2(FindControl<QLineEdit>(window, "Edit2"))
        , BitBtn1(FindControl<velorith::PushButton>(window, "BitBtn1"))
        , AboutButton(FindControl<QToolButton>(window, "AboutButton"))
        , MainPanel(FindControl<QFrame>(window, "MainPanel"))
        , WebBrowser(FindControl<velorith::WebBrowser>(window, "WebBrowser"))
        , RichEdit1(FindControl<velorith::RichTextView>(window, "RichEdit1"))
    {
    }
    QFrame *InputPanel;
    QLabel *Label1;
    QLineEdit *Edit1;
    QLabel *senameLabel;
    QLineEdit *Edit2;
    velorith::PushButton *BitBtn1;
    QToolButton *AboutButton;
    QFrame *MainPanel;
    velorith::WebBrowser *WebBrowser;
    velorith::RichTextView *RichEdit1;
};

struct AboutControls {
    explicit AboutControls(const QWidget *dialog)
        : Image1(FindControl<QLabel>(dialog, "Image1"))
        , L3(FindControl<velorith::LinkLabel>(dialog, "L3"))
        , L2(FindControl<velorith::CaptionLabel>(dialog, "L2"))
        , l4(FindControl<velorith::LinkLabel>(dialog, "l4"))
        , l5(FindControl<velorith::CaptionLabel>(dialog, "l5"))
        , Bevel1(FindControl<QFrame>(dialog, "Bevel1"))
        , L1(FindControl<velorith::CaptionLabel>(dialog, "L1"))
    {
    }
    QLabel *Image1;
    velorith::LinkLabel *L3;
    velorith::CaptionLabel *L2;
    velorith::LinkLabel *l4;
    velorith::CaptionLabel *l5;
    QFrame *Bevel1;
    velorith::CaptionLabel *L1;
};

inline MainWindowControls Controls(const TYouNameAndPlanet *window)
{
    return MainWindowControls(window);
}

inline AboutControls Controls(const TAbout *dialog)
{
    return AboutControls(dialog);
}
