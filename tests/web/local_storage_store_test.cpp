// The browser game's preferences in the page's storage: values come back as they went in, and
// a storage that is damaged, switched off or full costs one warning and nothing else.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "platform/backend/web/local_storage_store.h"
#include "support/engine_fixture.h"

namespace {

using engine::LocalStorageStore;
using engine::LogLevel;

// A page's storage as the tests make it behave; the same state may back several stores, as
// one page's storage backs every load of the page.
struct Storage {
    std::map<std::string, std::string, std::less<>> items;
    std::string readRefusal;   // non-empty: every read refused so
    std::string writeRefusal;  // non-empty: every write refused so
    int writes = 0;
};

class FakeArea : public engine::StorageArea {
  public:
    explicit FakeArea(Storage& s) : s_(s) {}
    engine::StorageRead Read(std::string_view key) override {
        if (!s_.readRefusal.empty()) return {std::nullopt, s_.readRefusal};
        const auto found = s_.items.find(key);
        if (found == s_.items.end()) return {};
        return {found->second, {}};
    }
    std::string Write(std::string_view key, std::string_view text) override {
        ++s_.writes;
        if (!s_.writeRefusal.empty()) return s_.writeRefusal;
        s_.items[std::string(key)] = std::string(text);
        return {};
    }

  private:
    Storage& s_;
};

class LocalStorage : public testing_support::EngineTest {
  protected:
    std::unique_ptr<LocalStorageStore> Open() {
        return std::make_unique<LocalStorageStore>(std::make_unique<FakeArea>(storage));
    }
    int Warnings() { return engine().log().Count(LogLevel::Warning); }
    Storage storage;
};

TEST_F(LocalStorage, ValuesComeBackAsTheyWentIn) {
    auto store = Open();
    EXPECT_TRUE(store->TakeWarnings().empty()) << "a first visit is no fault";
    store->SetInt("userAge", 25);
    store->SetInt("bestScore", 43843);
    store->SetFloat("wayTime0", 0.1f);
    store->SetString("name", "Gül \"B\" \\ é");
    ASSERT_TRUE(store->Save());
    ASSERT_EQ(storage.items.count(LocalStorageStore::DefaultKey), 1u);

    auto again = Open();
    EXPECT_TRUE(again->TakeWarnings().empty());
    EXPECT_EQ(again->values(), store->values());
    EXPECT_EQ(again->GetFloat("wayTime0"), 0.1f);  // bit for bit
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(LocalStorage, UnchangedValuesAreNotWrittenAgain) {
    auto store = Open();
    store->SetInt("userAge", 25);
    ASSERT_TRUE(store->Save());
    ASSERT_TRUE(store->Save());  // the page hides twice
    EXPECT_EQ(storage.writes, 1);
    store->SetInt("userAge", 26);
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(storage.writes, 2);
    // A store loaded from the storage knows what it holds.
    auto again = Open();
    ASSERT_TRUE(again->Save());
    EXPECT_EQ(storage.writes, 2);
}

TEST_F(LocalStorage, DamagedTextStartsFromDefaultsWithOneWarningAndIsReplaced) {
    storage.items[LocalStorageStore::DefaultKey] = R"({"userAge": {"int": 2)";
    auto store = Open();
    EXPECT_TRUE(store->values().empty());
    const auto warnings = store->TakeWarnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("damaged"), std::string::npos) << warnings[0];
    store->SetInt("userAge", 30);
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(Open()->GetInt("userAge"), 30);
}

TEST_F(LocalStorage, AStorageThatCannotBeReadWarnsOnceAndTheGameGoesOn) {
    storage.readRefusal = "SecurityError";
    storage.writeRefusal = "SecurityError";
    auto store = Open();
    const auto warnings = store->TakeWarnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("SecurityError"), std::string::npos) << warnings[0];
    store->SetInt("userAge", 25);
    EXPECT_FALSE(store->Save());
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(Warnings(), 0) << "the load's warning told of it already";
    EXPECT_EQ(store->GetInt("userAge"), 25);
}

TEST_F(LocalStorage, AFullStorageWarnsOnceForThePagesLife) {
    auto store = Open();
    storage.writeRefusal = "QuotaExceededError";
    store->SetInt("bestScore", 100);
    EXPECT_FALSE(store->Save());
    ASSERT_EQ(Warnings(), 1);
    EXPECT_TRUE(engine().log().Contains("QuotaExceededError", LogLevel::Warning));
    store->SetInt("bestScore", 200);
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(Warnings(), 1);
    EXPECT_EQ(store->GetInt("bestScore"), 200) << "the values stay in memory";
    // Room again: the values reach the storage with the next save.
    storage.writeRefusal.clear();
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(Open()->GetInt("bestScore"), 200);
}

TEST_F(LocalStorage, AStorageThatCouldNotBeReadIsNeverWrittenOnThatVisit) {
    storage.items[LocalStorageStore::DefaultKey] = "the player's values";
    storage.readRefusal = "SecurityError";
    auto store = Open();
    ASSERT_EQ(store->TakeWarnings().size(), 1u);
    storage.readRefusal.clear();  // readable again, but this visit started without its values
    store->SetInt("bestScore", 5);
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(storage.writes, 0);
    EXPECT_EQ(storage.items[LocalStorageStore::DefaultKey], "the player's values");
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(LocalStorage, DamagedTextIsKeptBesideBeforeItIsReplaced) {
    const std::string damaged = R"({"userAge": {"int": 2)";
    storage.items[LocalStorageStore::DefaultKey] = damaged;
    auto store = Open();
    store->TakeWarnings();
    const std::string beside = store->damagedKey();
    // While the copy cannot be made, the damaged text is not replaced.
    storage.writeRefusal = "QuotaExceededError";
    store->SetInt("userAge", 30);
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(storage.items[LocalStorageStore::DefaultKey], damaged);
    storage.writeRefusal.clear();
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(storage.items[beside], damaged);
    EXPECT_EQ(Open()->GetInt("userAge"), 30);
    store->SetInt("userAge", 31);
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(storage.items[beside], damaged) << "kept once, never overwritten";
}

}  // namespace
