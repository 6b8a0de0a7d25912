/*
 * Takes over measuring and painting from QLabel only when DrawsItself() holds, and leaves every
 * other case to the base class. Both size hints and the painting work on ShownText(), so the room
 * asked for matches the lines drawn.
 */
#include "caption_label.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace velorith::qt {

CaptionLabel::CaptionLabel(QWidget *parent)
    : CaptionLabel(QString(), parent)
{
}

CaptionLabel::CaptionLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
}

QString CaptionLabel::ShownText(const QString &caption)
{
    QString shown = caption;
    // Pairs go first: with the lone returns replaced first, "a\r\nb" would turn into two breaks
    // and show a blank line.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(u'\r', u'\n');
    return shown;
}

bool CaptionLabel::DrawsItself() const
{
    return textFormat() == Qt::PlainText && pixmap().isNull() && text().contains(u'\r');
}

int CaptionLabel::TextFlags() const
{
    // Resolves leading and trailing alignment for the layout direction, so a right-to-left label
    // puts its text on the proper side.
    int flags = static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment()).toInt());
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    return flags;
}

QSize CaptionLabel::sizeHint() const
{
    if (!DrawsItself())
        return QLabel::sizeHint();
    // QLabel's own measure, on the caption as shown: one line a line, or
    // when wrapping about 80 characters wide, narrower while that still
    // leaves few lines.
    const QSize chrome = size() - contentsRect().size() + QSize(2 * margin(), 2 * margin());
    const QFontMetrics metrics = fontMetrics();
    const QString shown = ShownText(text());
    if (!wordWrap())
        return metrics.boundingRect(0, 0, 2000, 2000, Qt::AlignLeft | Qt::AlignTop, shown).size() + chrome;

    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    // The narrowing goes by line count. Say the width comes to 560 and the line spacing is 15: a
    // one-line caption 200 wide skips the first step, as 200 is not above 280, but passes the
    // second, being under 30 high and over 140 wide, and is measured again at 140, where it wraps.
    const int width = std::min(metrics.averageCharWidth() * 80, maximumWidth()) - chrome.width();
    QRect box = metrics.boundingRect(0, 0, width, 2000, flags, shown);
    if (box.height() < 4 * metrics.lineSpacing() && box.width() > width / 2)
        box = metrics.boundingRect(0, 0, width / 2, 2000, flags, shown);
    if (box.height() < 2 * metrics.lineSpacing() && box.width() > width / 4)
        box = metrics.boundingRect(0, 0, width / 4, 2000, flags, shown);
    return box.size() + chrome;
}

QSize CaptionLabel::minimumSizeHint() const
{
    if (!DrawsItself())
        return QLabel::minimumSizeHint();
    if (!wordWrap())
        return sizeHint();
    // Wrapped: as narrow as the longest word.
    const QSize chrome = size() - contentsRect().size() + QSize(2 * margin(), 2 * margin());
    // A width of 1 forces a break at every chance, and a word that cannot break still widens the
    // returned rectangle.
    return fontMetrics()
               .boundingRect(0, 0, 1, 2000, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, ShownText(text()))
               .size()
           + chrome;
}

void CaptionLabel::paintEvent(QPaintEvent *event)
{
    if (!DrawsItself()) {
        QLabel::paintEvent(event);
        return;
    }
    // What QLabel does for plain text, with the caption's line breaks made
    // ones that Qt's text drawing understands.
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, area, TextFlags(), palette(), isEnabled(), ShownText(text()),
                          foregroundRole());
}

} // namespace velorith::qt
