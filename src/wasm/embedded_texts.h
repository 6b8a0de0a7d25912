#pragma once
// The number texts as the build found them in data/gstxt, built into the
// module: a page opened from a file can load nothing beside it.

#include <string_view>

namespace velorith::web {

// The bytes of gs<number>, as in the file; empty for a number without one.
std::string_view EmbeddedNumberText(int number);

} // namespace velorith::web
