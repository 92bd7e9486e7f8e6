// The desktop front end end to end: under a virtual display it draws a level's road and saves a screenshot
// that shows it (sky at the top, road grey in the lower middle, many colours); a wrong option gets the usage
// text and exit code 2.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace {

namespace fs = std::filesystem;

struct ProcessRun {
    int exitCode = -1;
    std::string output;
};

ProcessRun RunShell(const std::string& command, const fs::path& log) {
    const int status = std::system((command + " > '" + log.string() + "' 2>&1").c_str());
    ProcessRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
}

fs::path ScratchDir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("tolvane-desktop-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

Image Load(const fs::path& file) {
    Image image;
    int channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &image.width, &image.height, &channels, 3);
    if (data) {
        image.rgb.assign(data, data + static_cast<size_t>(image.width) * image.height * 3);
        stbi_image_free(data);
    }
    return image;
}

bool RoadGrey(const unsigned char* p) {
    const int r = p[0], g = p[1], b = p[2];
    return r > 80 && r < 210 && std::abs(r - g) < 20 && std::abs(g - b) < 30;
}

bool SkyBlue(const unsigned char* p) { return p[2] > 150 && p[2] > p[0] + 20; }

}  // namespace

TEST(DesktopScreenshotTest, ARoadLevelShowsSkyAndRoad) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed: the desktop window cannot be tested without a virtual display";
    const fs::path dir = ScratchDir("shot");
    const fs::path shot = dir / "road.png";
    // The system's GL driver keeps allocations until exit that the leak checker cannot trace (the driver
    // has no frame pointers), so the window binary runs without it; the sanitizers' other checks stay on.
    const std::string command = std::string("SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 ") +
                                "xvfb-run -a -s '-screen 0 540x960x24' '" + TOLVANE_DESKTOP_BINARY +
                                "' --view-level 0 --screenshot 0.5:'" + shot.string() + "' --quit-after 0.75 --data-dir '" +
                                (dir / "data").string() + "'";
    const ProcessRun run = RunShell(command, dir / "log.txt");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Image image = Load(shot);
    ASSERT_EQ(image.width, 540) << run.output;
    ASSERT_EQ(image.height, 960);

    std::set<int> colours;
    for (int y = 0; y < image.height; y += 4)
        for (int x = 0; x < image.width; x += 4) {
            const unsigned char* p = image.At(x, y);
            colours.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
        }
    EXPECT_GE(colours.size(), 12u) << "the picture is (nearly) uniform";

    int sky = 0, road = 0, skyProbes = 0, roadProbes = 0;
    for (int x = 20; x < image.width - 20; x += 10) {
        for (int y = 70; y < 150; y += 10, ++skyProbes) sky += SkyBlue(image.At(x, y));
    }
    for (int x = image.width * 3 / 10; x < image.width * 7 / 10; x += 6)
        for (int y = image.height * 3 / 4; y < image.height - 60; y += 6, ++roadProbes) road += RoadGrey(image.At(x, y));
    EXPECT_GT(sky, skyProbes * 9 / 10) << "the top of the picture is not sky";
    EXPECT_GT(road, roadProbes / 2) << "the lower middle of the picture is not road";
    fs::remove_all(dir);
}

TEST(DesktopScreenshotTest, AWrongOptionGetsTheUsageAndExitCode2) {
    const fs::path dir = ScratchDir("usage");
    for (const char* args : {"--bogus", "--view-level", "--screenshot 2", "--width 10", "--ads sometimes"}) {
        SCOPED_TRACE(args);
        const ProcessRun run = RunShell(std::string("'") + TOLVANE_DESKTOP_BINARY + "' " + args, dir / "log.txt");
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.output.find("usage: tolvane"), std::string::npos) << run.output;
    }
    const ProcessRun bogus = RunShell(std::string("'") + TOLVANE_DESKTOP_BINARY + "' --bogus", dir / "log.txt");
    EXPECT_NE(bogus.output.find("\"--bogus\""), std::string::npos) << "names the argument";
    fs::remove_all(dir);
}

// A second into the first level's run the built-in player has the first colour gate ahead, lit: between its
// posts, across the road, the picture takes the gate's colour, which the grey road and the blue sky never do.
TEST(DesktopScreenshotTest, ALitGateShowsItsColourBetweenItsPosts) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed: the desktop window cannot be tested without a virtual display";
    const fs::path dir = ScratchDir("gate");
    const fs::path shot = dir / "gate.png";
    const std::string command = std::string("SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 ") +
                                "xvfb-run -a -s '-screen 0 540x960x24' '" + TOLVANE_DESKTOP_BINARY +
                                "' --autoplay --screenshot 1:'" + shot.string() + "' --quit-after 1.2 --data-dir '" +
                                (dir / "data").string() + "'";
    const ProcessRun run = RunShell(command, dir / "log.txt");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Image image = Load(shot);
    ASSERT_EQ(image.width, 540) << run.output;

    // Tinted: far from grey, and not the sky's blue.
    const auto tinted = [](const unsigned char* p) {
        const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
        return hi - lo > 45 && !SkyBlue(p);
    };
    int hits = 0, probes = 0;
    for (int y = image.height * 33 / 100; y < image.height * 50 / 100; y += 6)
        for (int x = image.width * 30 / 100; x < image.width * 70 / 100; x += 6, ++probes) hits += tinted(image.At(x, y));
    EXPECT_GT(hits, probes / 2) << "between the gate's posts the picture is not coloured (" << hits << " of " << probes << ")";
    fs::remove_all(dir);
}
