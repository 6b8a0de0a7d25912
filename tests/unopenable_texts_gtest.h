#pragma once
// The rows of unopenable_texts.h as GoogleTest's parameters, and the check
// the core's tests make of each: loading what stands where the file should
// be raises the row's message, at once.
//
//   class CannotLoad : public UnopenableTest {};
//   TEST_P(CannotLoad, SaysWhy) { ExpectRefused(Folder() / "gs7", [](const auto &file) { LoadTextFile(file); }); }
//   INSTANTIATE_TEST_SUITE_P(Texts, CannotLoad, testing::ValuesIn(kUnopenableRows), RowName());

#include "unopenable_texts.h"

#include "model/messages.h"
#include "text/text_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace velorith::test {

class UnopenableTest : public testing::TestWithParam<UnopenableRow> {
protected:
    void SetUp() override
    {
        if (const std::string why = CannotTest(GetParam().kind); !why.empty())
            GTEST_SKIP() << why;
        ASSERT_TRUE(m_folder.Valid());
    }

    // The test's own folder, empty.
    const std::filesystem::path &Folder() const { return m_folder.Path(); }

    // Puts the row's kind of thing at `file`, whose folder exists, and
    // expects `load(file)` to raise its message without waiting.
    template <class Load>
    void ExpectRefused(const std::filesystem::path &file, Load load)
    {
        const std::string expected = MakeUnopenable(GetParam().kind, file);
        ASSERT_FALSE(expected.empty()) << "could not make a " << GetParam().name << " at " << Utf8(file);
#ifdef _WIN32
        std::optional<HeldOpen> held;
        if (GetParam().kind == Unopenable::HeldForWriting) {
            held.emplace(file);
            ASSERT_TRUE(held->Held());
        }
#else
        const FifoWatchdog watchdog(file);
#endif
        try {
            load(file);
            ADD_FAILURE() << "no error";
        } catch (const LoadError &error) {
            EXPECT_EQ(LoadErrorMessage(error), expected);
        }
#ifndef _WIN32
        EXPECT_FALSE(watchdog.Fired()) << "waited for a writer";
#endif
    }

private:
    TempFolder m_folder;
};

} // namespace velorith::test
