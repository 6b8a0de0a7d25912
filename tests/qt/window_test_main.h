#pragma once
// Window tests run inside the program's own application object, with the
// program's title, so what they see is what the program shows.

#include "program_texts.h"
#include "qt/platform/application.h"

#include <QTest>

#define VELORITH_WINDOW_TEST_MAIN(TestObject)                                  \
    int main(int argc, char *argv[])                                           \
    {                                                                          \
        velorith::qt::Application application(argc, argv);                    \
        application.SetTitle(QString::fromUtf8(velorith::texts::kApplicationTitle)); \
        TestObject test;                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                             \
        return QTest::qExec(&test, argc, argv);                                \
    }
