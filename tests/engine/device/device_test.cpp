/*
 * Checks what Device reports about the machine and which addresses it opens. Most tests pass Init
 * a temporary data directory, a scripted random source, a DeviceInfo and a mode, then read the
 * values back, so results don't depend on the host. The parsers for locale and time zone are
 * static and run on tables of input, and a few tests do read the real machine or start a process.
 * DeviceTest gives each test its own directory and deletes it afterwards.
 */
#include "engine/device/device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// mkdtemp writes the chosen name over the six X's, which is why the pattern is a mutable string
// and not a literal.
fs::path MakeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "overlane-device-XXXXXX").string();
    return mkdtemp(pattern.data());
}

// A file that can't be opened yields an empty string, so a missing file shows up as a failed
// comparison.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Returns the given words in turn, then repeats the last.
Device::RandomU32 Sequence(std::vector<uint32_t> words) {
    // Needs at least one word, since size() - 1 wraps around on an empty list. Sequence({7}) gives
    // 7 on every call, because the index is capped at the last word.
    return [words, i = size_t(0)]() mutable { return words[std::min(i++, words.size() - 1)]; };
}

class DeviceTest : public ::testing::Test {
protected:
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir = MakeTempDir();
};

}  // namespace

TEST_F(DeviceTest, NewIdIsMadeFromTheRandomSourceAndStored) {
    Device device;
    // Neither level of this path exists yet, so Init has to create both before it can store the
    // id.
    const fs::path data = dir / "nested" / "data";
    EXPECT_TRUE(device.Init(data.string(), Sequence({0x0123abcd, 0xf, 0xffffffff, 0}), {}, Device::Mode::Headless));
    // Each of the four words becomes eight lower-case hex digits with leading zeros, so 0xf turns
    // into 0000000f and the id has 32 digits.
    EXPECT_EQ(device.uniqueId(), "0123abcd0000000fffffffff00000000");
    EXPECT_EQ(ReadText(data / "device-id"), "0123abcd0000000fffffffff00000000\n");
}

TEST_F(DeviceTest, StoredIdIsReusedAndUnusableFileIsReplaced) {
    struct Case { const char* stored; const char* expected; };
    // A usable id is trimmed of surrounding blanks and line ends but keeps its length and letter
    // case. An empty file or text that is no id gives way to a new one, here 7 written four times.
    const Case cases[] = {
        {"00aa11bb\n", "00aa11bb"},
        {"  deadBEEF  \r\n", "deadBEEF"},
        {"", "00000007000000070000000700000007"},
        {"not an id\n", "00000007000000070000000700000007"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // Init reads it, and each case overwrites the file of the one before.
        std::ofstream(dir / "device-id") << c.stored;
        Device device;
        device.Init(dir.string(), Sequence({7}), {}, Device::Mode::Headless);
        EXPECT_EQ(device.uniqueId(), c.expected);
        // A second start with another source must still give the first id. If the replacement had
        // not been written back, the id would be built from 9.
        Device again;
        again.Init(dir.string(), Sequence({9}), {}, Device::Mode::Headless);
        EXPECT_EQ(again.uniqueId(), c.expected);
    }
}

TEST_F(DeviceTest, InstalledInfoIsReported) {
    DeviceInfo info;
    info.memoryMb = 3000;
    info.model = "Test Phone";
    info.language = "fr";
    info.timeZone = "Asia/Kolkata";
    info.reachability = Reachability::ViaCarrier;
    Device device;
    device.Init(dir.string(), Sequence({1}), info, Device::Mode::Headless);
    EXPECT_EQ(device.memoryMb(), 3000);
    EXPECT_EQ(device.model(), "Test Phone");
    EXPECT_EQ(device.language(), "fr");
    EXPECT_EQ(device.timeZone(), "Asia/Kolkata");
    EXPECT_EQ(device.reachability(), Reachability::ViaCarrier);
    device.SetScreen(2400, 1080, 420);
    EXPECT_EQ(device.screenWidth(), 2400);
    EXPECT_EQ(device.screenHeight(), 1080);
    EXPECT_EQ(device.dpi(), 420);
}

TEST(DeviceMachine, LanguageFromLocale) {
    struct Case { const char* locale; const char* language; };
    // The language ends at the first underscore, dot or at sign and is put in lower case. C,
    // POSIX, an empty string and an unset locale all fall back to en.
    const Case cases[] = {
        {"de_DE.UTF-8", "de"}, {"pt_BR", "pt"}, {"FR_fr", "fr"}, {"sr@latin", "sr"},
        {"C.UTF-8", "en"},     {"POSIX", "en"}, {"", "en"},      {nullptr, "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale ? c.locale : "(unset)");
        EXPECT_EQ(Device::LanguageFromLocale(c.locale), c.language);
    }
}

TEST(DeviceMachine, TimeZoneFromTzThenFileThenLink) {
    struct Case { const char* tz; const char* file; const char* link; const char* zone; };
    // The variable wins over the file, and the file over the link. A leading colon is dropped, the
    // file counts by its first line without blanks, and the link by what follows zoneinfo/. When
    // all three give nothing, as with a bare line end and a link that stops at zoneinfo/, the
    // result is UTC.
    const Case cases[] = {
        {"Europe/Berlin", "Etc/UTC\n", "", "Europe/Berlin"},
        {":America/New_York", "", "", "America/New_York"},
        {"", "Asia/Tokyo\n", "/usr/share/zoneinfo/Etc/UTC", "Asia/Tokyo"},
        {nullptr, "  Europe/Paris  \nextra\n", "", "Europe/Paris"},
        {nullptr, "", "/usr/share/zoneinfo/Australia/Sydney", "Australia/Sydney"},
        {nullptr, "\n", "../usr/share/zoneinfo/", "UTC"},
        {nullptr, "", "", "UTC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        EXPECT_EQ(Device::TimeZoneFrom(c.tz, c.file, c.link), c.zone);
    }
}

TEST(DeviceMachine, ReadsThisMachine) {
    DeviceInfo info = Device::ReadMachineInfo();
    // The actual values differ from host to host, so only their presence is checked.
    EXPECT_GT(info.memoryMb, 0);
    EXPECT_FALSE(info.model.empty());
    EXPECT_FALSE(info.language.empty());
    EXPECT_FALSE(info.timeZone.empty());
}

TEST_F(DeviceTest, OpenUrlAcceptsWebAddressesOnly) {
    struct Case { const char* url; bool accepted; };
    // The scheme is matched without regard to case, something must follow the slashes, and a blank
    // or line break anywhere rejects the address.
    const Case cases[] = {
        {"https://example.test/page?a=1&b=2", true},
        {"http://example.test", true},
        {"HTTPS://Example.test/", true},
        {"ftp://example.test/file", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.test", false},
        {"https://", false},
        {"https://example.test/a b", false},
        {"https://example.test/\nrm", false},
        {"example.test", false},
        {"", false},
    };
    Device device;
    device.Init(dir.string(), Sequence({1}), {}, Device::Mode::Headless);
    std::vector<std::string> accepted;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(device.OpenURL(c.url), c.accepted);
        if (c.accepted) accepted.push_back(c.url);
    }
    // The record holds the accepted addresses in call order and exactly as given, upper case
    // included, with no trace of the refused ones.
    EXPECT_EQ(device.openedUrls(), accepted);
}

// A stand-in xdg-open on PATH writes the arguments it got; shell characters must arrive as text.
TEST_F(DeviceTest, DesktopHandsTheAddressToXdgOpenAsOneArgument) {
    const fs::path out = dir / "args.txt";
    {
        // The inner scope closes the script before it is run, as Linux refuses to execute a file
        // still open for writing. The script writes to a .part file and renames it, so the wait
        // below can't catch half the output.
        std::ofstream script(dir / "xdg-open");
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << out.string() << ".part\"\nmv \""
               << out.string() << ".part\" \"" << out.string() << "\"\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The test's directory goes first so that its xdg-open is found before an installed one; the
    // old entries stay because the script itself needs mv.
    setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

    // Quotes, a pipe, a semicolon and two forms of command substitution would each be altered or
    // acted on if a shell parsed the address.
    const std::string url = "https://example.test/a?b=1&c=$(touch%20x);'q'\"|`id`";
    Device device;
    device.Init(dir.string(), Sequence({1}), {}, Device::Mode::Desktop);
    EXPECT_TRUE(device.OpenURL(url));
    // The environment belongs to the whole process, so later tests would otherwise search a
    // deleted directory.
    setenv("PATH", oldPath.c_str(), 1);

    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The script runs in another process and may finish after OpenURL has returned, so its file is
    // awaited for up to 20 seconds.
    while (!fs::exists(out) && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The leading 1 is the script's argument count; an address split into pieces would raise it.
    EXPECT_EQ(ReadText(out), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(fs::current_path() / "x"));
}

TEST(DeviceQuit, QuitOnlyRaisesTheFlag) {
    Device device;
    EXPECT_FALSE(device.quitRequested());
    // The calls after this one only work because Quit() returns; ending the program is left to
    // whoever reads the flag.
    device.Quit();
    EXPECT_TRUE(device.quitRequested());
}

TEST_F(DeviceTest, ApiLevelIsZeroOnTheDesktopAndReportedWhenGiven) {
    EXPECT_EQ(Device::ReadMachineInfo().apiLevel, 0);
    DeviceInfo phone;
    phone.apiLevel = 33;
    Device device;
    device.Init(dir.string(), Sequence({1}), phone, Device::Mode::Headless);
    EXPECT_EQ(device.apiLevel(), 33);
}

TEST_F(DeviceTest, ReachabilityIsReadAgainOnRequest) {
    Device device;
    device.Init(dir.string(), Sequence({1}), {}, Device::Mode::Headless);
    // Headless without a probe: what was set stays.
    device.SetReachability(Reachability::ViaCarrier);
    EXPECT_EQ(device.RefreshReachability(), Reachability::ViaCarrier);
    // The network drops and comes back between two reads.
    std::vector<Reachability> seen = {Reachability::NotReachable, Reachability::ViaLocalNetwork};
    size_t next = 0;
    // The probe reads seen and next by reference and has just two answers, so it may run only
    // twice; each RefreshReachability() takes one.
    device.SetReachabilityProbe([&] { return seen[next++]; });
    EXPECT_EQ(device.reachability(), Reachability::ViaCarrier);  // nothing read until asked
    EXPECT_EQ(device.RefreshReachability(), Reachability::NotReachable);
    EXPECT_EQ(device.reachability(), Reachability::NotReachable);
    EXPECT_EQ(device.RefreshReachability(), Reachability::ViaLocalNetwork);
    // The desktop reads the machine's interfaces each time.
    Device desktop;
    DeviceInfo offline;
    // Starting from a value the desktop never finds shows that the refresh really replaced it,
    // whatever the state of the host's network.
    offline.reachability = Reachability::ViaCarrier;  // no desktop reports carrier data
    desktop.Init(dir.string(), Sequence({1}), offline, Device::Mode::Desktop);
    EXPECT_NE(desktop.RefreshReachability(), Reachability::ViaCarrier);
}
