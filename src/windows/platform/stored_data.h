#pragma once
// Data stored in the program file as resources (resource_ids.h).

#include <string_view>

namespace velorith::win {

// The bytes of an RCDATA resource of the program, which live as long as the
// program; empty when there is none.
std::string_view StoredData(int id);

} // namespace velorith::win
