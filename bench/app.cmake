# The main window: building and showing it, and the switch to a number text,
# beside a bare window holding one QTextBrowser with the same page.
velorith_add_benchmark(bench_app SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_app.cpp LIBS velorith_app)
