/*
 * Describes a Linux desktop from system files, uname and the environment. The model, system and
 * language are read afresh on each call, with fallbacks for what is missing. The install id comes
 * from the preferences, or from MakeUuid when none is stored, and is then kept in the object.
 */
#include "engine/services/DesktopDeviceInfo.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <fstream>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/Preferences.h"

namespace engine {
namespace {

// A file that cannot be opened gives empty text, which DeviceModel treats as a missing part.
std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
        line.pop_back();
    return line;
}

std::string OsReleaseName() {
    std::ifstream in("/etc/os-release");
    std::string line;
    while (std::getline(in, line)) {
        if (!line.starts_with("PRETTY_NAME=")) continue;
        // 12 is the length of "PRETTY_NAME=".
        std::string value = line.substr(12);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

}  // namespace

DesktopDeviceInfo::DesktopDeviceInfo(Preferences* preferences) : preferences_(preferences) {}

std::string DesktopDeviceInfo::MakeUuid() {
    uint64_t hi = 0, lo = 0;
    if (Random::seeded()) {
        // A seeded run replays: its ids come from the seeded sequence.
        hi = Random::IdBits();
        lo = Random::IdBits();
    } else {
        std::random_device device;
        // The device yields 32 bits at a time, so two draws fill the 64-bit seed.
        std::mt19937_64 engine((uint64_t(device()) << 32) ^ device());
        hi = engine();
        lo = engine();
    }
    // These bits print as the first digit of the third group, always 4; the two set in `lo` make
    // the fourth group start with 8, 9, a or b.
    hi = (hi & ~0xF000ull) | 0x4000ull;                         // version 4
    lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // variant 1
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 32; ++i) {
        uint64_t word = i < 16 ? hi : lo;
        // Takes the highest digit first: i = 0 shifts by 60, i = 15 by 0, and i = 16 starts again
        // at 60 in `lo`. The dashes give groups of 8-4-4-4-12.
        int shift = 60 - 4 * (i % 16);
        out += digits[(word >> shift) & 0xF];
        if (i == 7 || i == 11 || i == 15 || i == 19) out += '-';
    }
    return out;
}

std::string DesktopDeviceInfo::InstallId() {
    if (!installId_.empty()) return installId_;
    Preferences& prefs = preferences_ ? *preferences_ : Preferences::Instance();
    std::string id;
    // A stored but empty id counts as missing and is replaced.
    if (!prefs.TryGetString(kInstallIdKey, id) || id.empty()) {
        id = MakeUuid();
        prefs.SetString(kInstallIdKey, id);
        if (!prefs.Save()) Log::Warning("Device: the install id could not be saved yet");
    }
    // Cached even if the save failed, so this object keeps giving the same id.
    installId_ = id;
    return installId_;
}

std::string DesktopDeviceInfo::DeviceModel() {
    std::string vendor = FirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
    std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    std::string model = vendor.empty() ? product : (product.empty() ? vendor : vendor + " " + product);
    if (!model.empty()) return model;
    utsname u{};
    // Without vendor and product the hardware name stands in, as in "Desktop x86_64".
    if (uname(&u) == 0) return std::string("Desktop ") + u.machine;
    return "Desktop";
}

std::string DesktopDeviceInfo::OperatingSystem() {
    std::string text = OsReleaseName();
    utsname u{};
    if (uname(&u) == 0) {
        std::string kernel = std::string(u.sysname) + " " + u.release;
        // Without a release name the kernel text stands alone, not in brackets.
        text = text.empty() ? kernel : text + " (" + kernel + ")";
    }
    return text.empty() ? "Unknown" : text;
}

SystemLanguage DesktopDeviceInfo::Language() {
    const char* lang = std::getenv("LANG");
    return LanguageFromLocale(lang ? lang : "");
}

}  // namespace engine
