// The Win32 program's field path: a typed name composed by Windows'
// NormalizeString and counted by the core's name rule, through the rows
// every front end's field path is tested with (tests/calc/typed_names.h,
// as GoogleTest cases in typed_names_gtest.h): the same name gives the same
// number in every front end.

#include "calc/typed_names_gtest.h"

#include "windows/platform/field_text.h"

#include <string>

std::string velorith::test::FieldPathBytes(const std::u16string &typed)
{
    return win::NameToCp1251(std::wstring(typed.begin(), typed.end()));
}

bool velorith::test::FieldPathComposes()
{
    return true;
}
