/*
 * Reads bytes back through FileBytes from both of its sources, a file opened by path and a vector
 * handed to the constructor. Open gives an optional, so its failures show as an empty result and
 * the bytes are reached only after that check.
 */
#include "platform/core/file_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace {

// The stream is a temporary, so it is flushed and closed at the end of its own statement and the
// file is complete when the path is returned.
std::string Write(const std::string& name, const std::string& content) {
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

TEST(FileBytes, HoldsTheFileAsItIsAndKeepsItThroughMoves) {
    // The length is passed because the content starts with a zero byte, where a plain C string
    // would end.
    const std::string content("\x00\x01font bytes\xff", 13);
    const std::string path = Write("beetle_file_bytes_a", content);
    std::optional<engine::FileBytes> bytes = engine::FileBytes::Open(path);
    std::filesystem::remove(path);  // a mapping outlives the file's name
    ASSERT_TRUE(bytes);
    engine::FileBytes moved = std::move(*bytes);
    // The target already holds three bytes, so the assignment below must replace old content, not
    // just fill an empty object.
    engine::FileBytes assigned(std::vector<unsigned char>{1, 2, 3});
    assigned = std::move(moved);
    ASSERT_EQ(assigned.size(), content.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(assigned.data()), assigned.size()),
              content);
}

TEST(FileBytes, NothingForAMissingEmptyOrUnreadablePath) {
    const std::string empty = Write("beetle_file_bytes_empty", "");
    EXPECT_FALSE(engine::FileBytes::Open(empty));
    std::filesystem::remove(empty);
    EXPECT_FALSE(engine::FileBytes::Open(::testing::TempDir() + "beetle_no_such_file"));
    EXPECT_FALSE(engine::FileBytes::Open(::testing::TempDir()));  // a folder
}

TEST(FileBytes, BytesInMemoryAreKept) {
    const engine::FileBytes bytes(std::vector<unsigned char>{7, 8, 9});
    ASSERT_EQ(bytes.size(), 3u);
    EXPECT_EQ(bytes.data()[2], 9);
}

}  // namespace
