/*
 * Fills a ReferandEarnServerResponse from the server's JSON text, field by field.
 */
#include "game/menus/refer_and_earn_server_response.h"

#include "engine/json/json_fields.h"
#include "engine/json/json_text.h"

namespace game {

bool ReferandEarnServerResponse::Read(const std::string& json, ReferandEarnServerResponse& out) {
    nlohmann::json doc = engine::ParseOrNull(json);
    // Text that does not parse and JSON such as [] both end here, with out untouched.
    if (!doc.is_object()) return false;
    engine::ReadField(doc, "referralCode", out.referralCode);
    engine::ReadField(doc, "referralBonus", out.referralBonus);
    engine::ReadField(doc, "totalRedeemCount", out.totalRedeemCount);
    engine::ReadField(doc, "newRedeemCount", out.newRedeemCount);
    engine::ReadField(doc, "alreadyRedeemCode", out.alreadyRedeemCode);
    engine::ReadField(doc, "userUniqueId", out.userUniqueId);
    engine::ReadField(doc, "status", out.status);
    engine::ReadField(doc, "message", out.message);
    // An empty object also gives true, and a reused out keeps its earlier values for absent
    // members.
    return true;
}

}  // namespace game
