#pragma once
// The bytes of a QByteArray as the readers take them.

#include <QByteArray>

#include <string_view>

namespace velorith::test {

inline std::string_view View(const QByteArray &bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

} // namespace velorith::test
