#pragma once
// What the About dialog says and opens, apart from drawing it.

#include <string>

namespace velorith {

// The captions the dialog's creation sets, once. A line break inside a
// caption is a single carriage return.
struct AboutCaptions {
    std::string sourceNote; // where the texts come from, then that site's address
    std::string product;    // the title, "Velorith 1.0"
    std::string useNote;    // on what terms the program may be used
};
AboutCaptions AboutFormCaptions();

// The maker's address, which the dialog's first link shows; a click opens
// what the link shows at that moment.
std::string MakerLinkCaption();

// What the second link opens: the maker's page about new versions.
std::string NewVersionAddress();

} // namespace velorith
