// Data directory resolution from --data-dir, XDG_DATA_HOME and HOME, and refusal of non-folders.
#include "engine/platform/DataDirectory.h"

#include <gtest/gtest.h>

#include "ScratchDir.h"

using namespace platform_test;

// Each row names its source paths relative to a scratch folder that only exists at run time, so
// the values are turned into real paths inside the loop.
TEST(DataDirectory, ResolvesFromOverrideThenXdgThenHome) {
    struct Case {
        const char* name;
        bool useOverride;
        std::optional<std::string> xdg;  // relative to the scratch folder unless it starts with '!'
        std::optional<std::string> home;
        const char* expected;  // relative to the scratch folder; "" for a failure
    };
    using std::nullopt;
    const Case cases[] = {
        {"override wins", true, "xdg", "home", "custom"},
        {"xdg", false, "xdg", "home", "xdg/tolvane"},
        {"empty xdg", false, "!", "home", "home/.local/share/tolvane"},
        {"relative xdg is ignored", false, "!relative/xdg", "home", "home/.local/share/tolvane"},
        {"no xdg", false, nullopt, "home", "home/.local/share/tolvane"},
        {"nothing set", false, nullopt, nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so that a directory created by an earlier one can't hide a
        // failure to create it.
        ScratchDir dir;
        // Turns a table value into a variable's value: "xdg" becomes a path below the scratch
        // folder, "!relative/xdg" becomes "relative/xdg" as it stands, "!" becomes an empty
        // string, and nullopt stays nullopt.
        auto resolve = [&](const std::optional<std::string>& v) -> std::optional<std::string> {
            if (!v) return nullopt;
            if ((*v)[0] == '!') return v->substr(1);
            return (dir / *v).string();
        };
        EnvironmentGuard env;
        env.Set("XDG_DATA_HOME", resolve(c.xdg));
        env.Set("HOME", resolve(c.home));
        std::optional<std::filesystem::path> override;
        if (c.useOverride) override = dir / "custom";
        std::string error;
        const auto result = engine::ResolveDataDirectory(override, &error);
        // An empty expectation marks the failing case; its message must mention the option with
        // which the user can name a folder.
        if (*c.expected == '\0') {
            EXPECT_TRUE(result.empty());
            EXPECT_NE(error.find("--data-dir"), std::string::npos) << error;
        } else {
            EXPECT_EQ(result, dir / c.expected) << error;
            EXPECT_TRUE(std::filesystem::is_directory(result)) << "created when missing";
            // The first call has created the folder, so this one takes the path where it already
            // exists and must give the same answer.
            EXPECT_EQ(engine::ResolveDataDirectory(override), result) << "an existing folder is accepted";
        }
    }
}

TEST(DataDirectory, RefusesAPathThatIsNotAFolder) {
    ScratchDir dir;
    WriteText(dir / "file", "keep me");
    // The second path runs through the file as if it were a folder. Both messages must contain the
    // path of "file", which is also the start of the longer path.
    for (const auto& path : {dir / "file", dir / "file" / "below"}) {
        SCOPED_TRACE(path.string());
        std::string error;
        EXPECT_TRUE(engine::ResolveDataDirectory(path, &error).empty());
        EXPECT_NE(error.find((dir / "file").string()), std::string::npos) << error;
    }
    std::string error;
    // Called again for the message alone: the loop above only asks that the path is named, here
    // the reason must be given too.
    engine::ResolveDataDirectory(dir / "file", &error);
    EXPECT_NE(error.find("not a directory"), std::string::npos) << error;
    // The refusals must not have replaced or emptied the file.
    EXPECT_EQ(ReadText(dir / "file"), "keep me");
}
