# The About dialog's stored form and picture, and the web addresses the
# program is built with.
target_sources(velorith_app PRIVATE
    ${PROJECT_SOURCE_DIR}/resources/about.ui
    ${PROJECT_SOURCE_DIR}/resources/about.qrc)
target_link_libraries(velorith_app PRIVATE velorith_config)
