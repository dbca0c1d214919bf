#pragma once
#include <string>

namespace game {

// The feedback form's record; the header keeps a typed e-mail address candidate in `emailId`.
struct FeedBackConstants {
    std::string platform;
    std::string appVer;
    std::string feedback;
    std::string emailId;
    int os = 0;  // the Android SDK level
    std::string deviceModel;
    int deviceWidth = 0, deviceHeight = 0;
    std::string timeZone;
    std::string androidId;
    std::string networkType;
    int ram = 0;  // megabytes
};

}  // namespace game
