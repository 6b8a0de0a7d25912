# Run by CPack after it has made the packages (CPACK_POST_BUILD_SCRIPTS):
# the .deb's members get the mode dpkg-deb gives them, whatever the umask
# (cmake/deb_member_modes.py says why).
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(package MATCHES "\\.deb$")
        execute_process(COMMAND ${CPACK_VELORITH_PYTHON} ${CPACK_VELORITH_DEB_MEMBER_MODES} ${package}
                        RESULT_VARIABLE result)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "Could not settle the modes of ${package}")
        endif()
    endif()
endforeach()
