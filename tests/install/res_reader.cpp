/*
 * Walks little-endian bytes by the lengths stored in them: ReadResFile goes from entry to entry in
 * a loop, while ReadVersionInfo hands one block to ReadNode, which calls itself for nested nodes.
 * The string readers move a shared offset forward, and AlignUp rounds it to four bytes between
 * parts. Word and Dword check no bounds, so a caller must do that first. Damage discards what was
 * already read.
 */
#include "res_reader.h"

namespace res {

namespace {

// Counts from the start of the buffer, not of a node or entry: 5 becomes 8, and 8 stays 8.
qsizetype AlignUp(qsizetype offset)
{
    return (offset + 3) & ~qsizetype(3);
}

// A NUL-terminated UTF-16 string at `at`; `at` moves past its NUL.
std::optional<QString> ReadString(const QByteArray &bytes, qsizetype &at, qsizetype end)
{
    QString text;
    while (true) {
        if (at + 2 > end)
            return std::nullopt;
        const std::uint16_t unit = Word(bytes, at);
        at += 2;
        if (unit == 0)
            return text;
        text.append(QChar(unit));
    }
}

// A type or a name: 0xFFFF and a number, or a string.
bool ReadIdOrName(const QByteArray &bytes, qsizetype &at, qsizetype end, std::uint16_t &id,
                  QString &name)
{
    // A string leaves id untouched, so the caller's 0 remains.
    if (at + 4 <= end && Word(bytes, at) == 0xFFFF) {
        id = Word(bytes, at + 2);
        at += 4;
        return true;
    }
    const auto text = ReadString(bytes, at, end);
    if (!text)
        return false;
    name = *text;
    return true;
}

// The stored length covers header, key, value and children, so it is the limit for everything
// nested inside.
std::optional<VersionNode> ReadNode(const QByteArray &bytes, qsizetype start, qsizetype limit)
{
    if (start + 6 > limit)
        return std::nullopt;
    const qsizetype length = Word(bytes, start);
    const qsizetype end = start + length;
    // The minimum of 6 also keeps the child loop moving: a length of 0 would leave it at the same
    // offset.
    if (length < 6 || end > limit)
        return std::nullopt;
    VersionNode node;
    node.valueLength = Word(bytes, start + 2);
    node.type = Word(bytes, start + 4);
    qsizetype at = start + 6;
    const auto key = ReadString(bytes, at, end);
    if (!key)
        return std::nullopt;
    node.key = *key;
    at = AlignUp(at);
    // A text value's length counts UTF-16 units, a binary one's bytes.
    const qsizetype valueBytes = node.type == 1 ? 2 * qsizetype(node.valueLength) : node.valueLength;
    if (at + valueBytes > end)
        return std::nullopt;
    node.value = bytes.mid(at, valueBytes);
    at = AlignUp(at + valueBytes);
    while (at < end) {
        auto child = ReadNode(bytes, at, end);
        if (!child)
            return std::nullopt;
        // A child's length leaves out the padding after it; the last child's padding may pass end,
        // which simply stops the loop.
        at = AlignUp(at + Word(bytes, at));
        node.children.append(std::move(*child));
    }
    return node;
}

} // namespace

// The casts to unsigned keep a byte such as 0x80 from sign-extending into the high half; bytes 34
// 12 give 0x1234.
std::uint16_t Word(const QByteArray &bytes, qsizetype at)
{
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at])
                                      | static_cast<std::uint8_t>(bytes[at + 1]) << 8);
}

std::uint32_t Dword(const QByteArray &bytes, qsizetype at)
{
    return Word(bytes, at) | std::uint32_t(Word(bytes, at + 2)) << 16;
}

QString VersionNode::text() const
{
    QString result;
    for (qsizetype i = 0; i + 1 < value.size(); i += 2) {
        const std::uint16_t unit = Word(value, i);
        if (unit == 0)
            break;
        result.append(QChar(unit));
    }
    return result;
}

// Looks at direct children only; the pointer is into this node's list and lasts no longer than it.
const VersionNode *VersionNode::child(const QString &childKey) const
{
    for (const VersionNode &node : children) {
        if (node.key == childKey)
            return &node;
    }
    return nullptr;
}

// Empty input gives an empty list, not nullopt.
std::optional<QList<Entry>> ReadResFile(const QByteArray &bytes)
{
    QList<Entry> entries;
    qsizetype at = 0;
    while (at < bytes.size()) {
        if (at + 8 > bytes.size())
            return std::nullopt;
        const qsizetype start = at;
        const qsizetype dataSize = Dword(bytes, at);
        const qsizetype headerSize = Dword(bytes, at + 4);
        const qsizetype headerEnd = start + headerSize;
        // 16 is the two sizes plus the shortest type and name, 8 + 4 + 4; the fixed fields are
        // checked below.
        if (headerSize < 16 || headerEnd > bytes.size() || headerEnd + dataSize > bytes.size())
            return std::nullopt;
        Entry entry;
        at += 8;
        if (!ReadIdOrName(bytes, at, headerEnd, entry.typeId, entry.typeName)
            || !ReadIdOrName(bytes, at, headerEnd, entry.nameId, entry.nameName))
            return std::nullopt;
        at = AlignUp(at);
        // DataVersion (4), MemoryFlags (2), LanguageId (2), Version (4), Characteristics (4).
        if (at + 16 > headerEnd)
            return std::nullopt;
        entry.language = Word(bytes, at + 6);
        // Data starts where the header's size says, even if the fields read end sooner.
        entry.data = bytes.mid(headerEnd, dataSize);
        at = AlignUp(headerEnd + dataSize);
        // The file opens with an empty entry that only marks it as 32-bit.
        if (!(entry.typeId == 0 && entry.typeName.isEmpty() && dataSize == 0))
            entries.append(std::move(entry));
    }
    return entries;
}

std::optional<VersionNode> ReadVersionInfo(const QByteArray &data)
{
    return ReadNode(data, 0, data.size());
}

} // namespace res
