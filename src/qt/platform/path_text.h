#pragma once
// File paths between std::filesystem and Qt, in the file system's own
// encoding.

#include <QString>

#include <filesystem>

namespace velorith::qt {

QString PathToQString(const std::filesystem::path &path);
std::filesystem::path QStringToPath(const QString &path);

} // namespace velorith::qt
