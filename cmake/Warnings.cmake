# Warnings for our own targets only; Qt's generated sources stay quiet.
add_library(velorith_warnings INTERFACE)
if(MSVC)
    target_compile_options(velorith_warnings INTERFACE /W4 /permissive- /utf-8)
    if(VELORITH_WERROR)
        target_compile_options(velorith_warnings INTERFACE /WX)
    endif()
else()
    target_compile_options(velorith_warnings INTERFACE
        -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
        -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual
        -Wcast-align -Wnull-dereference -Wdouble-promotion -Wformat=2
        -Wimplicit-fallthrough -Wcast-function-type)
    if(VELORITH_WERROR)
        target_compile_options(velorith_warnings INTERFACE -Werror)
    endif()
endif()
target_compile_definitions(velorith_warnings INTERFACE
    QT_NO_KEYWORDS QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)

if(VELORITH_SANITIZE)
    add_compile_options(-fsanitize=${VELORITH_SANITIZE} -fno-omit-frame-pointer
                        -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${VELORITH_SANITIZE})
endif()
