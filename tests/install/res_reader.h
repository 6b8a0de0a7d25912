#pragma once
// Reads what a Windows resource compiler wrote: the entries of a .res file
// and the tree of a version block (VS_VERSIONINFO). Every length is checked
// against the bytes that are there; damage gives an empty result.

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace res {

inline constexpr std::uint16_t kIcon = 3;       // RT_ICON
inline constexpr std::uint16_t kGroupIcon = 14; // RT_GROUP_ICON
inline constexpr std::uint16_t kVersion = 16;   // RT_VERSION

struct Entry {
    // A type or name is a number or a string; the number is 0 for a string.
    std::uint16_t typeId = 0;
    QString typeName;
    std::uint16_t nameId = 0;
    QString nameName;
    std::uint16_t language = 0;
    QByteArray data;
};

struct VersionNode {
    QString key;
    std::uint16_t type = 0; // 1: text, 0: binary
    std::uint16_t valueLength = 0;
    QByteArray value;       // the value's bytes as stored
    QList<VersionNode> children;

    QString text() const;   // a text value without its terminating NULs
    const VersionNode *child(const QString &childKey) const;
};

std::optional<QList<Entry>> ReadResFile(const QByteArray &bytes);
std::optional<VersionNode> ReadVersionInfo(const QByteArray &data);

std::uint16_t Word(const QByteArray &bytes, qsizetype at);
std::uint32_t Dword(const QByteArray &bytes, qsizetype at);

} // namespace res
