#include "html_view.h"

#include "look.h"
#include "text/text_loader.h"

namespace velorith::win {

namespace {

// The page as the core's HTML reader lays it out. A page that is missing or
// cannot be read shows as an empty page, as a browser shows one: the
// program says nothing of it.
TextDocument ReadPage(const std::filesystem::path &path)
{
    try {
        return LoadHtmlFile(path);
    } catch (const LoadError &) {
        return {};
    }
}

} // namespace

HtmlView::HtmlView(HWND view)
    : m_view(view)
{
}

ViewLook HtmlView::PageLook()
{
    constexpr look::Font kFont = look::fonts::kPage;
    return ViewLook{kFont.wideFamily, kFont.pixels, kFont.bold, ColorRef(look::colors::kPageText)};
}

void HtmlView::Navigate(const std::filesystem::path &path)
{
    ReplaceRichEditContent(m_view, PageLook(), ReadPage(path));
}

} // namespace velorith::win
