#include "web_browser.h"

#include "text/plain_text.h"
#include "text/text_loader.h"

#include <fstream>
#include <iterator>
#include <string>

namespace velorith::win {

namespace {

// The page as a document. For now its UTF-8 source is shown as it is, as
// plain text, until the core reads HTML.
TextDocument ReadPage(const std::filesystem::path &path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return {};
    const std::string bytes = "\xEF\xBB\xBF" + std::string(std::istreambuf_iterator<char>(file), {});
    TextDocument page;
    ReadPlainText(bytes, page, TextLimits{kMaxTextLines, kMaxTextUtf8Bytes});
    return page;
}

} // namespace

WebBrowser::WebBrowser(HWND view)
    : m_view(view)
{
}

ViewLook WebBrowser::PageLook()
{
    return ViewLook{L"Tahoma", 13, false, RGB(0x20, 0x20, 0x20)};
}

void WebBrowser::Navigate(const std::filesystem::path &path)
{
    ReplaceRichEditContent(m_view, PageLook(), ReadPage(path));
}

} // namespace velorith::win
