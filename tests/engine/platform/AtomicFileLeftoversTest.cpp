// Temp files left beside a file by writers that died mid-write: the next write of that file removes those of
// dead processes and leaves the rest (a live writer's, other files', anything not named like a temp file).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/ScratchDir.h"

namespace {

using platform_test::ReadText;
using platform_test::ScratchDir;
using platform_test::WriteText;

// The id of a process that has finished and been reaped.
pid_t DeadProcessId() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

TEST(AtomicFileLeftovers, AWriteRemovesTheTempFilesOfDeadWritersOnly) {
    ScratchDir dir;
    const std::string dead = std::to_string(DeadProcessId());
    const std::string live = std::to_string(::getppid());
    const std::vector<std::string> stale = {"product.sav.tmp-" + dead + "-0123456789ab",
                                            "product.sav.tmp-" + dead + "-ffffffffffff"};
    const std::vector<std::string> kept = {
        "product.sav.tmp-" + live + "-0123456789ab",  // a writer still running
        "settings.json.tmp-" + dead + "-0123456789ab",  // another file's: its own next write sees to it
        "product.sav.tmp-" + dead + "-0123",            // not a name the writer makes
        "product.sav.tmp-x-0123456789ab",
        "product.sav.corrupt",
    };
    for (const auto& name : stale) WriteText(dir / name, "half a file");
    for (const auto& name : kept) WriteText(dir / name, "keep");

    ASSERT_TRUE(engine::WriteFileAtomically(dir / "product.sav", "new"));

    std::vector<std::string> expected = kept;
    expected.push_back("product.sav");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dir.Entries(), expected);
    EXPECT_EQ(ReadText(dir / "product.sav"), "new");
}

}  // namespace
