// Durable writes: replacing a file, and every way a write can fail leaving the old content and no temp file.
#include "engine/platform/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "ScratchDir.h"

using namespace platform_test;

// Replaces a longer content with a shorter one holding a NUL byte, so that both a leftover tail of
// the first version and a stop at the zero byte would show up in the comparison.
TEST(AtomicFile, ReplacesContentAndLeavesNoTempFile) {
    ScratchDir dir;
    const auto target = dir / "product.sav";
    ASSERT_TRUE(engine::WriteFileAtomically(target, "first version, longer than the second"));
    // The length 7 counts the NUL between "2nd" and "bin"; without it the string would be built
    // from a C string and end after "2nd".
    ASSERT_TRUE(engine::WriteFileAtomically(target, std::string("2nd\0bin", 7)));
    EXPECT_EQ(ReadText(target), std::string("2nd\0bin", 7));
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"product.sav"});

    std::string error;
    const auto read = engine::ReadWholeFile(target, &error);
    ASSERT_TRUE(read.has_value()) << error;
    EXPECT_EQ(*read, std::string("2nd\0bin", 7));
}

TEST(AtomicFile, FailedWritesKeepTheOldContentAndCleanUp) {
    struct Case {
        const char* name;
        bool needsUnprivileged;
        // Prepares the folder; returns the path to write.
        std::function<std::filesystem::path(const ScratchDir&)> setUp;
        // The content that must be intact afterwards, at `setUp`'s path or inside it.
        std::filesystem::path keptFile;
    };
    const std::vector<Case> cases = {
        {"target is a folder", false,
         [](const ScratchDir& d) {
             // A folder that isn't empty stands where the new file should go, and its one file
             // shows whether the failed write disturbed it.
             std::filesystem::create_directory(d / "settings.json");
             WriteText(d / "settings.json" / "inside", "old");
             return d / "settings.json";
         },
         "settings.json/inside"},
        {"folder is missing", false, [](const ScratchDir& d) { return d / "missing" / "settings.json"; }, ""},
        {"folder not writable", true,
         [](const ScratchDir& d) {
             std::filesystem::create_directory(d / "locked");
             // Has to be written before the chmod, since mode 0500 takes away the right to create
             // entries. Read and search rights stay, so the content can still be compared and the
             // folder listed afterwards.
             WriteText(d / "locked" / "settings.json", "old");
             ::chmod((d / "locked").c_str(), 0500);
             return d / "locked" / "settings.json";
         },
         "locked/settings.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsUnprivileged && ::geteuid() == 0) continue;  // root writes anywhere
        ScratchDir dir;
        const auto target = c.setUp(dir);
        // Taken after `setUp`, so the folders a case makes count as expected and only what the
        // write itself leaves behind makes a difference.
        const auto prepared = dir.Entries();
        std::string error;
        EXPECT_FALSE(engine::WriteFileAtomically(target, "new", &error));
        EXPECT_NE(error.find(target.string()), std::string::npos) << error;
        // Empty for the missing folder, where there is no old content. For "locked/settings.json"
        // the folder "locked" must list exactly "settings.json", which also catches a temp file
        // left next to the target.
        if (!c.keptFile.empty()) {
            EXPECT_EQ(ReadText(dir.Path() / c.keptFile), "old");
            EXPECT_EQ(dir.Entries(dir.Path() / c.keptFile.parent_path()),
                      std::vector<std::string>{c.keptFile.filename().string()});
        }
        EXPECT_EQ(dir.Entries(), prepared);
    }
}

// A write that fails half-way (here: the file size limit, which binds even root) must not touch the target.
TEST(AtomicFile, WriteFailingHalfWayKeepsTheOldFile) {
    ScratchDir dir;
    const auto target = dir / "product.sav";
    WriteText(target, "old content");

    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ ends the process by default; when it is ignored, a write beyond the limit returns an
    // error instead, which is the failure wanted here.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit drops, so the process may raise it again without privileges. The 4096
    // bytes written below can't fit in 64.
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    // The outcome is stored and checked later, because limit and signal handler belong to the
    // whole process and must be restored before anything else writes files.
    const bool written = engine::WriteFileAtomically(target, std::string(4096, 'x'), &error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadText(target), "old content");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"product.sav"});
}

TEST(AtomicFile, ReadAndMoveAsideReportMissingFiles) {
    ScratchDir dir;
    std::string error;
    EXPECT_FALSE(engine::ReadWholeFile(dir / "none", &error).has_value());
    EXPECT_NE(error.find("none"), std::string::npos);
    EXPECT_FALSE(engine::ReadWholeFile(dir.Path(), &error).has_value()) << "a folder is not a file";

    WriteText(dir / "settings.json", "damaged");
    // An older file already has the name that `MoveAside` uses; it must be replaced by the newer
    // damage, not block the move.
    WriteText(dir / "settings.json.corrupt", "older damage");
    ASSERT_TRUE(engine::MoveAside(dir / "settings.json", &error)) << error;
    EXPECT_EQ(ReadText(dir / "settings.json.corrupt"), "damaged");
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.json"));
    // The first move took the file away, so a second one has nothing to move and must report
    // failure.
    EXPECT_FALSE(engine::MoveAside(dir / "settings.json", &error));
}
