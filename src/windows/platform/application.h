#pragma once
// The application object: it prepares the thread for OLE and the common
// controls, owns the forms from their creation to exit (the first created
// is the main form), and runs the message loop, in which each form gets the
// first look at its keys.

#include "form.h"
#include "win_api.h"

#include <functional>
#include <memory>
#include <vector>

namespace velorith::win {

class Application {
public:
    Application();
    ~Application();
    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

    // The one application object, while it exists.
    static Application *Instance();

    // Creates a form of class FormClass, owned by the application until
    // exit. The first form created is the main form.
    template <typename FormClass>
    void CreateForm()
    {
        Adopt(std::make_unique<FormClass>());
    }

    // The same, once the main form has been shown and drawn, before the
    // message loop takes any input: a form that starts hidden need not hold
    // up the first sight of the window.
    template <typename FormClass>
    void CreateFormWhenShown()
    {
        WhenShown([this] { Adopt(std::make_unique<FormClass>()); });
    }

    // Work that nothing on screen waits for, done at that same moment, in
    // the order asked; at once when the main form is already shown.
    void WhenShown(std::function<void()> work);

    Form *MainForm() const { return m_mainForm; }

    // The form of class FormClass the application owns (the first created,
    // if there are more); null while it owns none.
    template <typename FormClass>
    FormClass *FindForm() const
    {
        for (const std::unique_ptr<Form> &form : m_forms) {
            if (auto *found = dynamic_cast<FormClass *>(form.get()))
                return found;
        }
        return nullptr;
    }

    // Shows the main form and runs the message loop until it is closed.
    int Run(int show);

    // Runs the message loop while `window` is shown: a modal showing.
    // A request to quit meanwhile ends it and is passed on.
    void RunWhileShown(HWND window);

private:
    void Adopt(std::unique_ptr<Form> form);
    void ProcessMessage(MSG &message);
    bool PreTranslateMessage(MSG &message);

    std::vector<std::unique_ptr<Form>> m_forms;
    std::vector<std::function<void()>> m_whenShown;
    bool m_shown = false;
    Form *m_mainForm = nullptr;
    HMODULE m_richEdit = nullptr;
    bool m_oleInitialized = false;
};

} // namespace velorith::win
