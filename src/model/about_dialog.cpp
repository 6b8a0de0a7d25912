/*
 * Puts together the About dialog's captions and link addresses from the constants in
 * program_texts.h, which hold the wording itself.
 */
#include "about_dialog.h"

#include "program_texts.h"

namespace velorith {

AboutCaptions AboutFormCaptions()
{
    return AboutCaptions{
        std::string(texts::kSourceNote) + '\r' + texts::kSourceSiteUrl,
        texts::kApplicationTitle,
        texts::kUseNote,
    };
}

std::string MakerLinkCaption()
{
    return texts::kMakerUrl;
}

std::string NewVersionAddress()
{
    return texts::kNewVersionUrl;
}

} // namespace velorith
