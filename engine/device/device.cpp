/*
 * Gathers facts about the machine, keeps a persistent device id and opens web pages through a
 * child process. ReadMachineInfo builds a DeviceInfo from system calls, environment variables and
 * files; Init takes such a record, whatever its source, and then loads or creates the id.
 * RefreshReachability later updates one field of that record. A launched page leaves a process id
 * in launched_, which is polled at the next launch and in the destructor.
 */
#include "engine/device/device.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/runtime.h"

extern char** environ;

namespace engine {

Device& Device::Get() { return Runtime::Current().Get<Device>(); }
namespace {

namespace fs = std::filesystem;

constexpr int kIdWords = 4;  // 128 bits, 32 hex digits

std::string Trimmed(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return "";
    size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    return text.str();
}

// Checks the digits but not the length, so a stored id need not have 32 of them.
bool IsId(const std::string& text) {
    if (text.empty()) return false;
    for (unsigned char c : text) {
        if (!std::isxdigit(c)) return false;
    }
    return true;
}

std::string NewId(const Device::RandomU32& random) {
    std::string id;
    char word[9];
    for (int i = 0; i < kIdWords; ++i) {
        // Padding with zeros keeps the id at a fixed length: 0x2a becomes "0000002a". The buffer
        // holds eight digits and the terminator.
        std::snprintf(word, sizeof word, "%08x", unsigned(random()));
        id += word;
    }
    return id;
}

// Written beside and renamed, so a crash never leaves half an id behind.
bool StoreId(const fs::path& dir, const std::string& id) {
    // A folder that cannot be created shows up as a failed write below, so ec is read only after
    // the rename.
    std::error_code ec;
    fs::create_directories(dir, ec);
    const fs::path temp = dir / "device-id.tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << id << '\n';
        // The flush brings write errors to light before the rename replaces the previous file.
        if (!out.flush()) return false;
    }
    fs::rename(temp, dir / "device-id", ec);
    return !ec;
}

bool IsWebAddress(const std::string& url) {
    std::string scheme;
    size_t colon = url.find("://");
    if (colon == std::string::npos || colon + 3 == url.size()) return false;
    for (char c : url.substr(0, colon)) scheme += char(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https") return false;
    for (unsigned char c : url) {
        // Spaces and control characters are refused; bytes from 0x80 up pass, so UTF-8 text is
        // accepted.
        if (c <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

int MachineMemoryMb() {
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before multiplying, since long can be 32 bits: 2097152 pages of 4096 bytes give 8192
    // MB.
    return int((long long)pages * pageSize / (1024 * 1024));
}

std::string MachineModel() {
    std::string product = Trimmed(ReadText("/sys/class/dmi/id/product_name"));
    if (!product.empty()) return product;
    utsname names{};
    if (uname(&names) != 0) return "Linux";
    return std::string("Linux ") + names.machine;
}

// Any running interface besides loopback with an address counts as the local network.
Reachability MachineReachability() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return Reachability::NotReachable;
    Reachability result = Reachability::NotReachable;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        bool up = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) && !(a->ifa_flags & IFF_LOOPBACK);
        // ifa_addr is null for an interface without an address, so it is tested before the family
        // is read.
        bool ip = a->ifa_addr && (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6);
        if (up && ip) result = Reachability::ViaLocalNetwork;
    }
    freeifaddrs(list);
    return result;
}

}  // namespace

// Collects children that have ended, without waiting for those still running.
Device::~Device() { ReapLaunched(); }

bool Device::Init(const std::string& dataDir, const RandomU32& random, DeviceInfo info, Mode mode) {
    info_ = std::move(info);
    mode_ = mode;
    const fs::path dir(dataDir);
    std::string stored = Trimmed(ReadText(dir / "device-id"));
    if (IsId(stored)) {
        uniqueId_ = stored;
        return true;
    }
    uniqueId_ = NewId(random);
    // The new id is already in uniqueId_, so this run can use it even if storing fails.
    return StoreId(dir, uniqueId_);
}

DeviceInfo Device::ReadMachineInfo() {
    DeviceInfo info;
    info.memoryMb = MachineMemoryMb();
    info.model = MachineModel();
    info.language = LanguageFromLocale(std::getenv("LANG"));
    std::error_code ec;
    fs::path localtime = fs::read_symlink("/etc/localtime", ec);
    info.timeZone = TimeZoneFrom(std::getenv("TZ"), ReadText("/etc/timezone"), ec ? "" : localtime.string());
    info.reachability = MachineReachability();
    return info;
}

std::string Device::LanguageFromLocale(const char* locale) {
    std::string code;
    // Stops at the first character that is not a letter, so "C.UTF-8" yields "c" and then "en".
    // Null reads as an empty locale.
    for (const char* c = locale ? locale : ""; std::isalpha(static_cast<unsigned char>(*c)); ++c) {
        code += char(std::tolower(static_cast<unsigned char>(*c)));
    }
    if (code.empty() || code == "c" || code == "posix") return "en";
    return code;
}

std::string Device::TimeZoneFrom(const char* tz, const std::string& timezoneFile,
                                 const std::string& localtimeTarget) {
    std::string fromTz = Trimmed(tz ? tz : "");
    if (!fromTz.empty() && fromTz[0] == ':') fromTz.erase(0, 1);
    if (!fromTz.empty()) return fromTz;
    std::string fromFile = Trimmed(timezoneFile);
    // Only the first line counts. Without a newline, find returns npos and substr keeps the whole
    // text.
    fromFile = Trimmed(fromFile.substr(0, fromFile.find('\n')));
    if (!fromFile.empty()) return fromFile;
    const std::string marker = "zoneinfo/";
    size_t at = localtimeTarget.find(marker);
    // "/usr/share/zoneinfo/Europe/Paris" gives "Europe/Paris"; a target that ends right after the
    // marker names no zone.
    if (at != std::string::npos && at + marker.size() < localtimeTarget.size()) {
        return localtimeTarget.substr(at + marker.size());
    }
    return "UTC";
}

void Device::SetScreen(int width, int height, float dpi) {
    info_.screenWidth = width;
    info_.screenHeight = height;
    info_.dpi = dpi;
}

Reachability Device::RefreshReachability() {
    // A probe takes precedence in both modes.
    if (probe_) info_.reachability = probe_();
    else if (mode_ == Mode::Desktop) info_.reachability = MachineReachability();
    return info_.reachability;
}

bool Device::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) return false;
    // Recorded before the launch and whether or not it succeeds: the result means the address was
    // accepted, not that a page opened.
    openedUrls_.push_back(url);
    if (mode_ == Mode::Desktop) Launch(url);
    return true;
}

// An argument vector, never a shell: the address reaches xdg-open as one argument.
void Device::Launch(const std::string& url) {
    ReapLaunched();
    std::string program = "xdg-open";
    std::string argument = url;
    // The argument vector needs writable characters, hence the local string copies, which live
    // until the spawn returns.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) == 0) launched_.push_back(pid);
}

void Device::ReapLaunched() {
    // With WNOHANG, waitpid returns 0 while the child runs, so that entry stays. Its pid means it
    // was collected just now and -1 that there is nothing to wait for; both drop the entry.
    std::erase_if(launched_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace engine
