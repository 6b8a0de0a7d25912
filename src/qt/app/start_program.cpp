#include "start_program.h"

#include "about_dialog.h"
#include "main_window.h"
#include "program_texts.h"
#include "qt/platform/application.h"

#include <QGuiApplication>

namespace velorith::qt {

void StartProgram(Application &application)
{
    application.SetTitle(QString::fromUtf8(velorith::texts::kApplicationTitle));
    // The desktop (on Wayland and X11) finds the program's desktop entry,
    // and so its icon, by this name; windows made later carry it.
    QGuiApplication::setDesktopFileName(QStringLiteral("velorith"));
    application.CreateForm<MainWindow>();
    application.CreateForm<AboutDialog>();
}

} // namespace velorith::qt
