# The tools an optional part of the build needs. A missing one stops the
# configure and says which Debian package brings it and which option leaves
# the part out; a part is never dropped behind the user's back.
# scripts/install-deps.sh installs them all.

# velorith_missing(WHAT PACKAGE OPTION): stops the configure.
function(velorith_missing what package option)
    message(FATAL_ERROR "${what} not found: install the Debian package ${package}, "
                        "or configure with -D${option}=OFF")
endfunction()

# velorith_require_program(VARIABLE NAME PACKAGE OPTION): VARIABLE, a cache
# entry, is the program NAME's path.
function(velorith_require_program variable name package option)
    find_program(${variable} ${name})
    if(NOT ${variable})
        velorith_missing(${name} ${package} ${option})
    endif()
endfunction()

# velorith_require_python(OPTION): Python3_EXECUTABLE is Python 3's interpreter.
macro(velorith_require_python option)
    find_package(Python3 COMPONENTS Interpreter)
    if(NOT Python3_Interpreter_FOUND)
        velorith_missing(python3 python3 ${option})
    endif()
endmacro()
