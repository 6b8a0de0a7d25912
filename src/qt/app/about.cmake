# The About dialog's stored form and picture.
target_sources(velorith_app PRIVATE
    ${PROJECT_SOURCE_DIR}/resources/about.ui
    ${PROJECT_SOURCE_DIR}/resources/about.qrc)
