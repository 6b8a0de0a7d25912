/*
 * Owns the program's windows and runs the event loop over them. Adopt stores each created form and
 * Run shows the first one before entering exec(). Events pass through notify, which turns an
 * escaping exception into a report, and the destructor removes whatever forms are left.
 */
#include "application.h"

#include "accessibility.h"
#include "guard.h"

#include <QLibraryInfo>

namespace velorith::qt {

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    m_title = applicationName();
    LoadQtTranslation();
    InstallAccessibility();
}

Application::~Application()
{
    DestroyForms();
}

Application *Application::Instance()
{
    // Null when the running application object is of another class, as well as when there is none;
    // ApplicationTitle() then falls back to Qt's name.
    return qobject_cast<Application *>(QCoreApplication::instance());
}

void Application::LoadQtTranslation()
{
    // The whole interface is Russian, so Qt's own words (OK, Cut, Copy,
    // Select All …) are too, whatever language the system speaks.
    const QString name = QStringLiteral("qtbase_ru");
    const QString folders[] = {
        QLibraryInfo::path(QLibraryInfo::TranslationsPath),
        applicationDirPath() + QStringLiteral("/translations"),
    };
    for (const QString &folder : folders) {
        // The first folder that loads wins. The translator is a member because Qt keeps only a
        // pointer to an installed one.
        if (m_qtTranslator.load(name, folder)) {
            m_qtTranslationLoaded = installTranslator(&m_qtTranslator);
            return;
        }
    }
}

void Application::Adopt(std::unique_ptr<QWidget> form)
{
    if (!m_mainForm)
        m_mainForm = form.get();
    m_forms.push_back(std::move(form));
}

void Application::ShowMainForm()
{
    if (m_mainForm)
        m_mainForm->show();
}

int Application::Run()
{
    ShowMainForm();
    return exec();
}

void Application::DestroyForms()
{
    // The form adopted first goes last, so m_mainForm stays valid while the later ones are
    // destroyed.
    while (!m_forms.empty())
        m_forms.pop_back();
    m_mainForm = nullptr;
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportException(std::current_exception());
        return false;
    }
}

QString ApplicationTitle()
{
    if (const Application *application = Application::Instance())
        return application->Title();
    return QCoreApplication::applicationName();
}

} // namespace velorith::qt
