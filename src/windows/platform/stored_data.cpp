/*
 * Finds an RCDATA resource by number in the running executable's own image and returns a view of
 * its bytes, without copying.
 */
#include "stored_data.h"

#include "win_api.h"

namespace velorith::win {

std::string_view StoredData(int id)
{
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10)); // RT_RCDATA
    if (!found)
        return {};
    HGLOBAL loaded = LoadResource(module, found);
    const void *bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes)
        return {};
    // The length comes from the resource entry, so zero bytes inside the data do not end it.
    return std::string_view(static_cast<const char *>(bytes), SizeofResource(module, found));
}

} // namespace velorith::win
