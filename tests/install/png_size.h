#pragma once
// The width and height a PNG's header gives, as any reader of the file
// sees them first; nothing for bytes that are not a PNG.

#include <QByteArray>
#include <QSize>

#include <cstdint>
#include <optional>

inline std::optional<QSize> PngSize(const QByteArray &bytes)
{
    if (bytes.size() < 24 || !bytes.startsWith("\x89PNG\r\n\x1a\n") || bytes.mid(12, 4) != "IHDR")
        return std::nullopt;
    const auto big = [&bytes](int at) {
        return int(static_cast<std::uint8_t>(bytes[at])) << 24 | int(static_cast<std::uint8_t>(bytes[at + 1])) << 16
               | int(static_cast<std::uint8_t>(bytes[at + 2])) << 8 | int(static_cast<std::uint8_t>(bytes[at + 3]));
    };
    return QSize(big(16), big(20));
}
