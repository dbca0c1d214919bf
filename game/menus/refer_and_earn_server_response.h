#pragma once
#include <string>

namespace game {

// The referral-code answer of the second base.
struct ReferandEarnServerResponse {
    std::string referralCode;
    std::string referralBonus;  // the bonus per redemption, decimal text
    int totalRedeemCount = 0;
    int newRedeemCount = 0;
    bool alreadyRedeemCode = false;
    int userUniqueId = 0;
    std::string status;
    std::string message;
    // Missing or mistyped members keep their defaults; false when the text is not a JSON object.
    static bool Read(const std::string& json, ReferandEarnServerResponse& out);
};

// The request kinds of the landing screen's second-base requests, in their stored codes.
enum class WebRequestType { ReferralCode = 0, RedeemCode = 1, ClaimBonus = 2, FreeCash = 3, Feedback = 4 };

}  // namespace game
