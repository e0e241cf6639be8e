// The log book's routes: every line in memory and in the run's log file (those written before
// the file was given too), plain lines on standard error only when asked, warnings and errors
// always; the file starts anew, is held to its size, and one that cannot be written is let go
// with a single warning.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "platform/store/temp_folder.h"

namespace {

using engine::LogBook;
using engine::LogFile;
using engine::LogLevel;

int Occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(LogBook, PlainLinesGoToTheFileAndToTheTerminalOnlyWhenAsked) {
    testing_support::TempFolder folder;
    folder.Write("beetle.log", "a line of the last run\n");
    for (const bool plainOnTerminal : {false, true}) {
        SCOPED_TRACE(plainOnTerminal);
        LogBook book;
        book.echoPlainLines = plainOnTerminal;
        testing::internal::CaptureStderr();
        book.Write(LogLevel::Info, "before the file");
        book.KeepInFile(folder / "beetle.log");
        book.Write(LogLevel::Info, "OnAdLoaded");
        book.Write(LogLevel::Warning, "a warning");
        book.Write(LogLevel::Error, "an error");
        const std::string err = testing::internal::GetCapturedStderr();

        EXPECT_EQ(folder.Read("beetle.log"),
                  "before the file\nOnAdLoaded\nwarning: a warning\nerror: an error\n");
        EXPECT_EQ(err, plainOnTerminal
                           ? "before the file\nOnAdLoaded\nwarning: a warning\nerror: an error\n"
                           : "warning: a warning\nerror: an error\n");
        EXPECT_EQ(book.lines().size(), 4u) << "tests read every line, wherever it went";
        EXPECT_TRUE(book.Contains("OnAdLoaded"));
    }
}

TEST(LogBook, TheFileIsHeldToItsSizeAndSaysSo) {
    testing_support::TempFolder folder;
    LogBook book;
    book.echo = false;
    book.KeepInFile(folder / "beetle.log");
    const std::string line(1000, 'x');
    for (int i = 0; i < 2000; ++i)
        book.Write(LogLevel::Info, line);
    const std::string text = folder.Read("beetle.log");
    EXPECT_LE(text.size(), LogFile::MaxBytes + 100);
    EXPECT_GT(text.size(), LogFile::MaxBytes - 2000);
    EXPECT_EQ(Occurrences(text, "the log file is full"), 1);
    const std::string last = "this run's later lines are not kept\n";
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
    EXPECT_EQ(book.Count(LogLevel::Warning), 0);
}

TEST(LogBook, AFileThatCannotBeWrittenWarnsOnceAndTheLogGoesOn) {
    testing_support::TempFolder folder;
    folder.Write("taken", "");
    // A file where the folder should be: the log file can never be made.
    const auto path = folder / "taken" / "beetle.log";
    LogBook book;
    book.echo = false;
    book.Write(LogLevel::Info, "early");
    book.KeepInFile(path);
    book.Write(LogLevel::Info, "later");
    book.Write(LogLevel::Warning, "a warning");
    EXPECT_EQ(book.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(book.Contains("cannot be written", LogLevel::Warning));
    EXPECT_TRUE(book.Contains("later"));
    EXPECT_FALSE(folder.Exists("taken/beetle.log"));
}

}  // namespace
