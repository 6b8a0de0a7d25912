# The Windows version block and program icon, as a resource script generated
# from resources/velorith.rc.in (CompanyName comes from VELORITH_MAKER_URL).
# Only Windows builds link it into the program (its test reads it back from
# velorith.exe under Wine: tests/windows/test_version_block.cpp).

set(VELORITH_ICON_FILE ${PROJECT_SOURCE_DIR}/resources/velorith.ico)
set(VELORITH_RC_FILE ${VELORITH_GENERATED_DIR}/velorith.rc)
configure_file(${PROJECT_SOURCE_DIR}/resources/velorith.rc.in ${VELORITH_RC_FILE} @ONLY)

if(WIN32)
    enable_language(RC)
endif()

# velorith_add_windows_resources(target): on Windows, links the version
# block and the icon into the target; elsewhere does nothing.
function(velorith_add_windows_resources target)
    if(WIN32)
        target_sources(${target} PRIVATE ${VELORITH_RC_FILE})
        set_property(SOURCE ${VELORITH_RC_FILE} APPEND PROPERTY OBJECT_DEPENDS ${VELORITH_ICON_FILE})
    endif()
endfunction()
