/*
 * Carries the player's consent to the terms and the privacy policy, which are numbered separately.
 * The status answer sets the newest ids beside the player's own, so that a caller can decide
 * whether to ask. Signing sends the two accepted ids, and the pair in its answer goes to the
 * stored player.
 */
#pragma once

#include "network/api.h"

namespace Orvel {

struct MasterAgreement {
    int id = 0;
    std::string start_at;
    FIELDS(id, start_at)
};

struct AgreementStatusResponse : ApiResponse {
    int latest_agreement_id = 0;
    int latest_privacy_policy_id = 0;
    int player_agreement_id = 0;
    int player_privacy_policy_id = 0;
    FIELDS(latest_agreement_id, latest_privacy_policy_id, player_agreement_id, player_privacy_policy_id)

    bool IsNeedSignAgreement() const;
    // Narrower than `IsNeedSignAgreement`, which is also true for a player who accepted older
    // texts.
    bool IsFirstAgree() const;
};

struct AgreementStatusRequest : ApiRequest<AgreementStatusResponse> {
    static constexpr std::string_view Path = "/api/agreement/status";
};

struct AgreementSignResponse : ApiResponse {
    // These ids, and not those of the request, are what the player entity is updated from.
    int agreement_id = 0;
    int privacy_policy_id = 0;
    FIELDS(agreement_id, privacy_policy_id)

    void OnAfterDeserialize() override;
};

/// Accepts the terms and the privacy policy that were shown.
struct AgreementSignRequest : ApiRequest<AgreementSignResponse> {
    static constexpr std::string_view Path = "/api/agreement/sign";
    int agreement_id = 0;
    int privacy_policy_id = 0;
    FIELDS(agreement_id, privacy_policy_id)
};

// Has a single id and start, with no separate pair for the privacy policy as the status has.
struct AgreementLatestResponse : ApiResponse {
    int id = 0;
    std::string start_at;
    FIELDS(id, start_at)
};

struct AgreementLatestRequest : ApiRequest<AgreementLatestResponse> {
    static constexpr std::string_view Path = "/api/agreement/latest";
};

} // namespace Orvel
