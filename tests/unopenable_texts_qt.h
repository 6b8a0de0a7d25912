#pragma once
// The rows of unopenable_texts.h in a QtTest table, for the Qt front end's
// tests (velorith-cli, the window).

#include "unopenable_texts.h"

#include <QTest>

namespace velorith::test {

inline void AddUnopenableRows()
{
    QTest::addColumn<int>("kind");
    for (const UnopenableRow &row : kUnopenableRows)
        QTest::newRow(row.name.c_str()) << static_cast<int>(row.kind);
}

} // namespace velorith::test

// In a test function over AddUnopenableRows: declares `what`, the row's
// kind, and skips the row where it cannot be tested.
#define VELORITH_FETCH_UNOPENABLE(what)                                                                  \
    QFETCH(int, kind);                                                                                   \
    const auto what = static_cast<velorith::test::Unopenable>(kind);                                     \
    if (const std::string why = velorith::test::CannotTest(what); !why.empty())                          \
    QSKIP(why.c_str())
