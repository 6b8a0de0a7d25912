#include "application.h"

#include "system_library.h"

#include <commctrl.h>
#include <utility>
#include <ole2.h>

namespace velorith::win {

namespace {
Application *g_instance = nullptr;
}

Application::Application()
{
    g_instance = this;
    // Before any library is loaded at run time, by the program or by
    // Windows on its behalf.
    SearchSystemFolderOnly();
    // The picture of the About dialog is decoded by a COM component.
    m_oleInitialized = SUCCEEDED(OleInitialize(nullptr));
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_LINK_CLASS};
    InitCommonControlsEx(&controls);
    // RICHEDIT50W, the Rich Edit every Windows since XP SP1 has, from the
    // system folder only.
    m_richEdit = LoadSystemLibrary(L"msftedit.dll");
}

Application::~Application()
{
    // What was copied from a view stays on the clipboard as the view's data
    // object, whose code is the Rich Edit library's: it is turned into plain
    // clipboard data now, while that code is loaded, so that pasting still
    // works once the program has ended and OLE does not call into a library
    // that is gone.
    if (m_oleInitialized)
        OleFlushClipboard();
    // Owned windows before the main window that owns them.
    while (!m_forms.empty())
        m_forms.pop_back();
    m_mainForm = nullptr;
    // OLE ends before the library its objects may come from.
    if (m_oleInitialized)
        OleUninitialize();
    if (m_richEdit)
        FreeLibrary(m_richEdit);
    g_instance = nullptr;
}

Application *Application::Instance()
{
    return g_instance;
}

void Application::Adopt(std::unique_ptr<Form> form)
{
    if (!m_mainForm)
        m_mainForm = form.get();
    m_forms.push_back(std::move(form));
}

void Application::WhenShown(std::function<void()> work)
{
    if (m_shown)
        work();
    else
        m_whenShown.push_back(std::move(work));
}

int Application::Run(int show)
{
    if (m_mainForm && m_mainForm->Handle()) {
        ShowWindow(m_mainForm->Handle(), show);
        UpdateWindow(m_mainForm->Handle());
    }
    // Before the loop below, so before any input is taken.
    m_shown = true;
    for (std::function<void()> &work : std::exchange(m_whenShown, {}))
        work();
    MSG message{};
    for (;;) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1)
            break;
        ProcessMessage(message);
    }
    return static_cast<int>(message.wParam);
}

void Application::RunWhileShown(HWND window)
{
    while (IsWindow(window) && IsWindowVisible(window)) {
        MSG message{};
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == -1)
            return;
        if (got == 0) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        ProcessMessage(message);
    }
}

void Application::ProcessMessage(MSG &message)
{
    if (PreTranslateMessage(message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

bool Application::PreTranslateMessage(MSG &message)
{
    if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST || !message.hwnd)
        return false;
    HWND root = GetAncestor(message.hwnd, GA_ROOT);
    for (const std::unique_ptr<Form> &form : m_forms) {
        if (form->Handle() == root)
            return form->PreTranslateMessage(message);
    }
    return false;
}

} // namespace velorith::win
