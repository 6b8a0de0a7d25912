#pragma once
// Asking the desktop to open something, the way the shell's "open" verb does:
// a web address goes to the user's browser. The opener can be replaced, so
// tests see what would be opened without starting a browser.

#include <QString>

#include <functional>

class QWidget;

namespace velorith::qt {

inline constexpr int kShowNormal = 1;

struct ShellRequest {
    QWidget *owner = nullptr;
    QString verb;
    QString file;
    QString parameters;
    QString directory;
    int showCommand = kShowNormal;
};

using ShellOpener = std::function<void(const ShellRequest &)>;

// Hands the request to the current opener. Whether it could be opened is
// not reported: nothing the caller could do about it.
void ShellExecute(const ShellRequest &request);

// Replaces the opener; returns the one it replaces. An empty function puts
// back the desktop's own.
ShellOpener SetShellOpener(ShellOpener opener);

} // namespace velorith::qt
