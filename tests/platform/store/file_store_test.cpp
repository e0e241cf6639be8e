// The lasting store: values survive a reload with their types, a save of the values it last
// saved writes nothing, a kill at any step of a save leaves the old or the new values, a bad
// file falls back to the backup with one warning, and a refused save keeps the values in memory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/store/file_store.h"
#include "platform/store/prefs_json.h"
#include "support/engine_fixture.h"
#include "temp_folder.h"

namespace {

using engine::FileStore;
using engine::LogLevel;
using engine::PrefValues;
using testing_support::EngineTest;
using testing_support::TempFolder;

// Lays prefs.json, its backup and its temporary in a folder, by real saves or by hand, then
// constructs a FileStore there and checks its values, its warnings and the bytes on disk.
// Construction loads: the file first, then the backup, then empty values. Save writes the
// temporary, moves the old file to the backup and renames the temporary into place, except that a
// damaged file is kept under its own name and does not replace the backup. Warnings of a load wait
// for TakeWarnings; those of a save go to the engine's log while there is an engine.
const PrefValues Old = {{"bestScore", 40}, {"sfx", 0.25f}, {"openingMusic", std::string("a")}};
// Shares two keys with Old at other values, lacks openingMusic and adds userAge, so a mix of the
// two sets equals neither.
const PrefValues New = {{"bestScore", 95}, {"sfx", 0.75f}, {"userAge", 12}};

// The bytes a real save of these values leaves in prefs.json.
std::string SavedBytes(const PrefValues& values) {
    // A folder of its own keeps this save away from the files of the calling test. It is gone on
    // return, and only the bytes are handed back.
    TempFolder scratch;
    FileStore store(scratch.path());
    for (const auto& [key, value] : values) {
        // The stored type picks the setter, so the file records each value as what it is. What is
        // neither int nor float is taken as a string, and std::get throws if it is not one.
        if (const int* i = std::get_if<int>(&value))
            store.SetInt(key, *i);
        else if (const float* f = std::get_if<float>(&value))
            store.SetFloat(key, *f);
        else
            store.SetString(key, std::get<std::string>(value));
    }
    EXPECT_TRUE(store.Save());
    return scratch.Read("prefs.json");
}

class FileStoreTest : public EngineTest {
  protected:
    // A member outlives the stores the test bodies create, so the files stay in place as long as a
    // store may use them.
    TempFolder folder;
};

TEST_F(FileStoreTest, SavedValuesComeBackWithTheirTypes) {
    {
        // The inner scope ends this store before the next one loads, so the values below can come
        // only from disk. Neither folder of the path exists yet.
        FileStore store(folder.path() / "nested" / "beetle");
        store.SetInt("bestScore", 95);
        store.SetFloat("0_stayTime", 12.345678f);
        store.SetString("openingMusic", "on");
        store.SetFloat("whole", 2.0f);
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(std::filesystem::exists(store.temporary()));
    }
    FileStore again(folder.path() / "nested" / "beetle");
    EXPECT_TRUE(again.TakeWarnings().empty());
    EXPECT_EQ(again.GetInt("bestScore"), 95);
    // Compared exactly, so the text must carry enough digits to give back the very same float.
    EXPECT_EQ(again.GetFloat("0_stayTime"), 12.345678f);
    EXPECT_EQ(again.GetString("openingMusic"), "on");
    EXPECT_EQ(again.GetFloat("whole"), 2.0f);
    EXPECT_EQ(again.GetInt("whole", -1), -1);  // a float is not read as an int
}

TEST_F(FileStoreTest, AFirstRunStartsEmptyWithoutAWarning) {
    FileStore store(folder.path() / "never-made");
    EXPECT_TRUE(store.values().empty());
    EXPECT_TRUE(store.TakeWarnings().empty());
    // Loading alone must not create the folder.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "never-made"));
}

TEST_F(FileStoreTest, EachSaveKeepsThePreviousFileAsTheBackup) {
    FileStore store(folder.path());
    store.SetInt("bestScore", 1);
    ASSERT_TRUE(store.Save());
    // The first save has no earlier file to keep.
    EXPECT_FALSE(folder.Exists("prefs.json.bak"));
    store.SetInt("bestScore", 2);
    ASSERT_TRUE(store.Save());
    store.SetInt("bestScore", 3);
    ASSERT_TRUE(store.Save());
    // After saving 1, 2 and 3 the file holds 3 and the backup 2; the 1 is gone, as there is a
    // single backup.
    EXPECT_EQ(engine::DecodePrefs(folder.Read("prefs.json")).values.at("bestScore"),
              engine::PrefValue(3));
    EXPECT_EQ(engine::DecodePrefs(folder.Read("prefs.json.bak")).values.at("bestScore"),
              engine::PrefValue(2));
}

// A write puts a new file in prefs.json's place (a rename over it, the old file kept as the
// backup), so the file's identity tells whether a save wrote.
ino_t FileIdentity(const std::filesystem::path& path) {
    struct stat st {};
    // A missing file counts as 0, so a save that creates the file shows up as a change of identity
    // too.
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST_F(FileStoreTest, ASaveOfTheValuesItLastSavedWritesNothing) {
    FileStore store(folder.path());
    store.SetInt("bestScore", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("bestScore", 2);
    // The second save makes the backup exist, so the steps below can also tell whether it was left
    // alone.
    ASSERT_TRUE(store.Save());
    const ino_t written = FileIdentity(store.file());
    ASSERT_NE(written, 0u);
    const std::string backup = folder.Read("prefs.json.bak");

    struct Step {
        const char* what;
        std::function<void()> change;
        bool writes;
    };
    // The steps run in this order on one store, each starting from what the last one left. Going
    // back to 2 must write, because the file holds 3 by then and only the backup holds 2. Going
    // from int 0 to float 0 must write too, since a change of type alone is a change.
    const Step steps[] = {
        {"nothing changed", [] {}, false},
        {"a value set to what it was", [&] { store.SetInt("bestScore", 2); }, false},
        {"a value changed", [&] { store.SetInt("bestScore", 3); }, true},
        {"changed back to the one before", [&] { store.SetInt("bestScore", 2); }, true},
        {"the same type's value under a new key", [&] { store.SetInt("sfx", 0); }, true},
        {"a key's type changed", [&] { store.SetFloat("sfx", 0); }, true},
        {"a key deleted", [&] { store.DeleteKey("sfx"); }, true},
    };
    ino_t before = written;
    std::string backupBefore = backup;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const std::string fileBefore = folder.Read("prefs.json");
        step.change();
        ASSERT_TRUE(store.Save());
        // The old file lives on as the backup and keeps its inode number, so the new file cannot
        // be given the same one.
        EXPECT_EQ(FileIdentity(store.file()) != before, step.writes);
        // A save that writes must leave the file's previous bytes in the backup; one that does not
        // must leave the backup untouched.
        EXPECT_EQ(folder.Read("prefs.json.bak"), step.writes ? fileBefore : backupBefore);
        // A second store reads the disk afresh, which shows that a skipped save had nothing left
        // to write.
        EXPECT_EQ(FileStore(folder.path()).values(), store.values());
        before = FileIdentity(store.file());
        backupBefore = folder.Read("prefs.json.bak");
    }
}

TEST_F(FileStoreTest, AStoreAsLoadedWritesOnlyWhenTheFileDoesNotHoldItsValues) {
    const std::string good = SavedBytes(Old);
    struct Case {
        const char* what;
        std::string file;  // empty: absent
        bool writes;
    };
    const Case cases[] = {
        {"loaded from the file", good, false},
        {"loaded from the backup, the file cut short", good.substr(0, good.size() - 3), true},
        {"loaded from the backup, no file", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The damaged copy goes as well, since the case with the cut file leaves one behind.
        for (const char* name : {"prefs.json", "prefs.json.bak", "prefs.json.damaged"})
            folder.Remove(name);
        if (!c.file.empty()) folder.Write("prefs.json", c.file);
        // The backup is good in each case, so the values loaded are Old whichever file they came
        // from, and only the state of prefs.json decides whether the save writes.
        folder.Write("prefs.json.bak", good);
        FileStore store(folder.path());
        ASSERT_EQ(store.values(), Old);
        // With no file this is 0, and the file the save creates then counts as written.
        const ino_t before = FileIdentity(store.file());
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(FileIdentity(store.file()) != before, c.writes);
        // Either the file was left alone or it was written again from the values the backup gave;
        // both end in the same bytes.
        EXPECT_EQ(folder.Read("prefs.json"), good);
        EXPECT_EQ(folder.Read("prefs.json.bak"), good);
    }
}

// Each state a kill can leave on disk, laid by hand from the bytes real saves write.
TEST_F(FileStoreTest, AKillAtAnyStepOfASaveLeavesTheOldOrTheNewValues) {
    // A third set of values for the backup, so that a load which took the backup in place of a
    // good file would show.
    const std::string older = SavedBytes({{"bestScore", 1}});
    const std::string oldBytes = SavedBytes(Old);
    const std::string newBytes = SavedBytes(New);
    struct Case {
        const char* when;
        std::string file, backup, temporary;  // empty: absent
        // The last case binds this to a temporary. Aggregate initialisation keeps that temporary
        // alive as long as the array; a constructor added to Case would end that.
        const PrefValues& expect;
        int warnings;
    };
    const Case cases[] = {
        {"while writing the temporary", oldBytes, older, newBytes.substr(0, 17), Old, 0},
        {"temporary written, not yet renamed", oldBytes, older, newBytes, Old, 0},
        {"file moved to the backup, temporary not yet in place", "", oldBytes, newBytes, Old, 1},
        {"after the last rename", newBytes, oldBytes, "", New, 0},
        {"first save, temporary written", "", "", newBytes, PrefValues{}, 0},
    };
    // A leftover temporary is not read, even when it is complete: in the last case it holds all of
    // New and the store still starts empty. Only the third case warns, because there the file is
    // gone and the backup has to stand in.
    for (const Case& c : cases) {
        for (const char* name : {"prefs.json", "prefs.json.bak", "prefs.json.tmp"})
            folder.Remove(name);
        if (!c.file.empty()) folder.Write("prefs.json", c.file);
        if (!c.backup.empty()) folder.Write("prefs.json.bak", c.backup);
        if (!c.temporary.empty()) folder.Write("prefs.json.tmp", c.temporary);
        FileStore store(folder.path());
        EXPECT_EQ(store.values(), c.expect) << c.when;
        EXPECT_EQ(store.TakeWarnings().size(), static_cast<std::size_t>(c.warnings)) << c.when;
    }
}

TEST_F(FileStoreTest, ATruncatedFileAtAnyLengthNeverLosesTheBackup) {
    const std::string oldBytes = SavedBytes(Old);
    const std::string newBytes = SavedBytes(New);
    folder.Write("prefs.json.bak", oldBytes);
    // Tries each length from 0 to one byte short of the whole. New is accepted besides Old because
    // a cut that took only trailing white space would still leave complete JSON.
    for (std::size_t n = 0; n < newBytes.size(); ++n) {
        folder.Write("prefs.json", newBytes.substr(0, n));
        FileStore store(folder.path());
        const bool oldOrNew = store.values() == Old || store.values() == New;
        EXPECT_TRUE(oldOrNew) << "cut at " << n;
        // None when the shortened file still loads, one when the backup was used.
        EXPECT_LE(store.TakeWarnings().size(), 1u) << "cut at " << n;
    }
}

TEST_F(FileStoreTest, ABadFileFallsBackWithOneWarningNamingWhatWasUsed) {
    const std::string good = SavedBytes(Old);
    struct Case {
        const char* what;
        std::string file;  // "<dir>": a folder in its place; empty: absent
        std::string backup;
        bool backupLoads;
    };
    // The junk is given its length of 8 because it contains a zero byte, where a plain literal
    // would end. It is split after \x7f because E is a hex digit and would join the escape. The
    // number 1e400 is beyond the range of a double, which ends near 1.8e308.
    const Case cases[] = {
        {"truncated, good backup", good.substr(0, good.size() / 2), good, true},
        {"binary junk, good backup",
         std::string("\x7f"
                     "ELF\x02\x01\x00\xff",
                     8),
         good, true},
        {"wrong JSON types, good backup", R"({"format":1,"values":{"a":{"int":"x"}}})", good, true},
        {"huge number, good backup", R"({"format":1,"values":{"a":{"int":1e400}}})", good, true},
        {"a folder, good backup", "<dir>", good, true},
        {"too big, good backup", std::string(2 << 20, ' '), good, true},
        {"corrupt, no backup", "{{{", "", false},
        {"corrupt, corrupt backup", "{{{", "\x01\x02", false},
        {"missing, corrupt backup", "", "junk", false},
        {"a folder, backup a folder", "<dir>", "<dir>", false},
    };
    for (const Case& c : cases) {
        for (const char* name : {"prefs.json", "prefs.json.bak"})
            folder.Remove(name);
        for (const auto& [name, bytes] :
             {std::pair{"prefs.json", c.file}, std::pair{"prefs.json.bak", c.backup}}) {
            // A folder under the file's name exists but cannot be read as a file, which is a
            // different failure from a name that is absent.
            if (bytes == "<dir>")
                std::filesystem::create_directory(folder / name);
            else if (!bytes.empty())
                folder.Write(name, bytes);
        }
        FileStore store(folder.path());
        const auto warnings = store.TakeWarnings();
        ASSERT_EQ(warnings.size(), 1u) << c.what;
        // The space after the name matters: without it "prefs.json.bak" would match as well, and
        // the warning might not name the main file.
        EXPECT_NE(warnings[0].find("prefs.json "), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(c.backupLoads ? "loaded the backup" : "starting from defaults"),
                  std::string::npos)
            << warnings[0];
        EXPECT_EQ(store.values(), c.backupLoads ? Old : PrefValues{}) << c.what;
        EXPECT_TRUE(store.TakeWarnings().empty()) << "held warnings are handed over once";
    }
}

TEST_F(FileStoreTest, SavingAfterAFallbackKeepsTheGoodBackup) {
    const std::string good = SavedBytes(Old);
    folder.Write("prefs.json", "{ damaged");
    folder.Write("prefs.json.bak", good);
    FileStore store(folder.path());
    store.SetInt("bestScore", 99);
    ASSERT_TRUE(store.Save());
    // A save normally moves the file it replaces to the backup. Here that would put the damaged
    // text over the only good copy, so the backup must still hold the old bytes.
    EXPECT_EQ(folder.Read("prefs.json.bak"), good);
    EXPECT_EQ(FileStore(folder.path()).GetInt("bestScore"), 99);
}

TEST_F(FileStoreTest, ARefusedSaveWarnsOnceAndKeepsTheValues) {
    struct Case {
        const char* what;
        std::function<void()> block;
        std::filesystem::path storeFolder;
    };
    // Each block stops the save at another point: a plain file where a folder is needed, then a
    // folder under the temporary's name, then one under the file's own. The entry inside keeps a
    // folder from being removed as an empty one.
    const Case cases[] = {
        {"the folder cannot be made", [&] { folder.Write("plain-file", "x"); },
         folder / "plain-file" / "beetle"},
        {"the temporary cannot be written",
         [&] { std::filesystem::create_directories(folder / "t" / "prefs.json.tmp" / "x"); },
         folder / "t"},
        {"the file cannot be replaced",
         [&] { std::filesystem::create_directories(folder / "r" / "prefs.json" / "x"); },
         folder / "r"},
    };
    for (const Case& c : cases) {
        // Blocked after the load: a folder found in the file's place at the start is a file
        // that cannot be read, which no save of that run touches.
        FileStore store(c.storeFolder);
        c.block();
        store.TakeWarnings();
        // Gives the save something to write; a save of values already on disk succeeds without
        // touching it.
        store.SetInt("bestScore", 7);
        // Empties the log so that the count below covers this save alone.
        engine().log().Clear();
        EXPECT_FALSE(store.Save()) << c.what;
        EXPECT_EQ(engine().log().Count(LogLevel::Warning), 1) << c.what;
        EXPECT_TRUE(engine().log().Contains("could not save", LogLevel::Warning)) << c.what;
        EXPECT_EQ(store.GetInt("bestScore"), 7) << c.what;
    }
    // No half-written temporary is left where one could be written.
    EXPECT_FALSE(std::filesystem::exists(folder / "r" / "prefs.json.tmp"));
}

TEST_F(FileStoreTest, AWarningWithNoEngineIsHeldForTheLog) {
    folder.Write("plain-file", "x");
    FileStore store(folder / "plain-file");
    store.TakeWarnings();  // the load's own: the folder is not one
    // With the engine gone there is no log to write to, so the failed save has to leave its
    // warning in the store, where TakeWarnings finds it.
    engine_.reset();
    EXPECT_FALSE(store.Save());
    const auto held = store.TakeWarnings();
    ASSERT_EQ(held.size(), 1u);
    EXPECT_NE(held[0].find("could not save"), std::string::npos);
}

TEST_F(FileStoreTest, AFileThatCannotBeReadIsNeverSavedOverInThatRun) {
    const std::string good = SavedBytes(Old);
    struct Case {
        const char* what;
        const char* unreadable;  // the name a folder stands in place of
        bool backupLoads;
    };
    const Case cases[] = {
        {"the file a folder, no backup", "prefs.json", false},
        {"the file a folder, a good backup", "prefs.json", true},
        {"no file, the backup a folder", "prefs.json.bak", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"prefs.json", "prefs.json.bak", "prefs.json.tmp"})
            folder.Remove(name);
        // The inner folder is a marker: if anything removed or replaced the outer one, the check
        // for it further down would fail.
        std::filesystem::create_directories(folder / c.unreadable / "the player's");
        if (c.backupLoads) folder.Write("prefs.json.bak", good);
        FileStore store(folder.path());
        const auto warnings = store.TakeWarnings();
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("nothing is saved"), std::string::npos) << warnings[0];
        EXPECT_EQ(store.values(), c.backupLoads ? Old : PrefValues{});
        // A file that cannot be read may still hold good values, so this store refuses to save for
        // as long as it lives. A file that was read and found damaged does not have this effect.
        EXPECT_FALSE(store.maySave());
        engine().log().Clear();
        store.SetInt("bestScore", 5);
        EXPECT_FALSE(store.Save());
        // A second try is refused as quietly as the first, so a game that saves often does not
        // fill the log.
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(engine().log().Count(LogLevel::Warning), 0) << "the load told of it once";
        EXPECT_TRUE(std::filesystem::is_directory(folder / c.unreadable / "the player's"));
        if (c.backupLoads) {
            EXPECT_EQ(folder.Read("prefs.json.bak"), good);
        }
        for (const char* name : {"prefs.json.tmp", "prefs.json.damaged"})
            EXPECT_FALSE(folder.Exists(name)) << name;
        // When only the backup is unreadable there was no prefs.json to begin with, and the
        // refused saves must not have made one.
        if (std::string(c.unreadable) != "prefs.json") {
            EXPECT_FALSE(folder.Exists("prefs.json"));
        }
    }
}

TEST_F(FileStoreTest, ADamagedFileIsKeptBesideWhenTheFirstSaveReplacesIt) {
    const std::string good = SavedBytes(Old);
    struct Case {
        const char* what;
        std::string bytes;
        bool backup;
    };
    // The last text is 1,048,577 bytes, one more than 2^20. It counts as damaged for its size, and
    // its bytes must still be kept whole.
    const Case cases[] = {
        {"cut short, a good backup", good.substr(0, good.size() - 5), true},
        {"junk, no backup", "\x01\x02 not ours", false},
        {"too big to read, no backup", std::string((1 << 20) + 1, '{'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"prefs.json", "prefs.json.bak", "prefs.json.damaged"})
            folder.Remove(name);
        folder.Write("prefs.json", c.bytes);
        if (c.backup) folder.Write("prefs.json.bak", good);
        FileStore store(folder.path());
        ASSERT_EQ(store.TakeWarnings().size(), 1u);
        // Damage does not block saving, because the old bytes are set aside before the new file
        // takes their place.
        EXPECT_TRUE(store.maySave());
        EXPECT_FALSE(folder.Exists("prefs.json.damaged")) << "kept only when replaced";
        store.SetInt("bestScore", 99);
        ASSERT_TRUE(store.Save());
        // The first save moved the damaged bytes here unchanged, whether or not there was a
        // backup.
        EXPECT_EQ(folder.Read("prefs.json.damaged"), c.bytes);
        EXPECT_EQ(FileStore(folder.path()).GetInt("bestScore"), 99);
        if (c.backup) {
            // The damaged file went to its own name, so the backup was not replaced.
            EXPECT_EQ(folder.Read("prefs.json.bak"), good);
        }
        // Later saves replace a good file of ours; the damaged copy stays as it was.
        store.SetInt("bestScore", 100);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(folder.Read("prefs.json.damaged"), c.bytes);
    }
}

TEST_F(FileStoreTest, ABigStoreLoadsAfterItsOwnRewriteAndOneTooBigIsNotWritten) {
    // Thirty thousand keys: some 600 KB on one line, over 1.2 MB were it indented.
    {
        FileStore store(folder.path());
        for (int i = 0; i < 30'000; ++i)
            store.SetInt("key" + std::to_string(i), i);
        ASSERT_TRUE(store.Save());
    }
    FileStore again(folder.path());
    EXPECT_TRUE(again.TakeWarnings().empty());
    EXPECT_EQ(again.values().size(), 30'000u);
    // What a save writes must stay below what a load accepts, or the store would refuse its own
    // file at the next start.
    EXPECT_LT(folder.Read("prefs.json").size(), engine::MaxPrefsTextBytes);
    // Changing one key forces a full rewrite of loaded values, which shows that a round of load
    // and save does not make the text outgrow the limit.
    again.SetInt("key0", -1);
    ASSERT_TRUE(again.Save());
    FileStore third(folder.path());
    EXPECT_TRUE(third.TakeWarnings().empty());
    EXPECT_EQ(third.values(), again.values());

    // Past what a start reads: the save is refused and the file on disk still loads.
    const std::string before = folder.Read("prefs.json");
    // The string alone is 1,048,576 characters, on top of the thirty thousand keys already there.
    third.SetString("long", std::string(1 << 20, 'x'));
    engine().log().Clear();
    EXPECT_FALSE(third.Save());
    EXPECT_TRUE(engine().log().Contains("could not save", LogLevel::Warning));
    // The refusal comes before the file on disk is touched, so its bytes are the same and no
    // temporary remains.
    EXPECT_EQ(folder.Read("prefs.json"), before);
    EXPECT_FALSE(folder.Exists("prefs.json.tmp"));
}

}  // namespace
