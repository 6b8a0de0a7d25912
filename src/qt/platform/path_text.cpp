/*
 * Carries paths across in the platform's native form: wide strings on Windows, elsewhere raw bytes
 * that QFile decodes and encodes as it does file names.
 */
#include "path_text.h"

#include <QFile>

namespace velorith::qt {

QString PathToQString(const std::filesystem::path &path)
{
#ifdef _WIN32
    return QString::fromStdWString(path.native());
#else
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

std::filesystem::path QStringToPath(const QString &path)
{
#ifdef _WIN32
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

} // namespace velorith::qt
