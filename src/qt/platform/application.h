#pragma once
// The application object: the program's title, its windows from creation to
// exit, and the message loop. It is also the guard's last line of defence:
// an exception that slipped past a handler's own guard is caught here, on
// its way out of the event that raised it, and reported like any other.

#include <QApplication>
#include <QString>
#include <QTranslator>
#include <QWidget>

#include <memory>
#include <vector>

namespace velorith::qt {

class Application : public QApplication {
    Q_OBJECT

public:
    Application(int &argc, char **argv);
    ~Application() override;

    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

    static Application *Instance();

    // The title names the program in its error boxes. It is deliberately not
    // Qt's application display name: Qt would append that to every window's
    // caption.
    QString Title() const { return m_title; }
    void SetTitle(const QString &title) { m_title = title; }

    // Creates a window of class Form, owned by the application until exit;
    // the first one created is the main window.
    template <typename Form>
    void CreateForm()
    {
        Adopt(std::make_unique<Form>());
    }

    QWidget *MainForm() const { return m_mainForm; }

    // The window of class Form the application owns (the first created, if
    // there are more); null while it owns none.
    template <typename Form>
    Form *FindForm() const
    {
        for (const std::unique_ptr<QWidget> &form : m_forms) {
            if (auto *found = dynamic_cast<Form *>(form.get()))
                return found;
        }
        return nullptr;
    }

    // Shows the main window, as the message loop does when it starts.
    void ShowMainForm();

    // Shows the main window and dispatches events until it is closed.
    int Run();

    // Destroys the windows, the last created first (done at exit anyway).
    void DestroyForms();

    bool notify(QObject *receiver, QEvent *event) override;

    // Whether Qt's Russian texts (buttons, context menus) were found.
    bool HasQtTranslation() const { return m_qtTranslationLoaded; }

private:
    void Adopt(std::unique_ptr<QWidget> form);
    void LoadQtTranslation();

    QString m_title;
    QTranslator m_qtTranslator;
    bool m_qtTranslationLoaded = false;
    std::vector<std::unique_ptr<QWidget>> m_forms;
    QWidget *m_mainForm = nullptr;
};

// The title of the running application object; the program's file name
// while there is none.
QString ApplicationTitle();

} // namespace velorith::qt
