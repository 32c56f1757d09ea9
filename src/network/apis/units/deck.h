/*
 * Declares the requests that read and edit decks, and the responses they bring. Each request names
 * its path and its response type, and FIELDS lists the members that are serialized; those left
 * out, such as IsUpdated and the stored differences, exist on the client alone. Responses that
 * override OnAfterDeserialize pass their contents on to entities, and the two edit responses share
 * IDeckEditResponse, so that one caller can handle either kind of deck.
 */
#pragma once

#include "network/api.h"
#include "network/apis/rewards/achieved_mission.h"
#include "network/apis/units/all_unit_deck_records.h"

namespace Orvel {

// Feeds two entities in turn: PlayerUnitEntity takes the default sub units first, then DeckEntity
// takes the whole response.
struct DeckListResponse : ApiResponse {
    /// The members as they are with no sub-unit memoria.
    std::vector<Ref<UnitPlayerSubUnit>> default_sub_units;
    std::vector<Ref<DeckDeckSubUnits>> memoria_equipped_sub_units;
    std::vector<Ref<DeckPlayerDeck>> player_decks;
    FIELDS(default_sub_units, memoria_equipped_sub_units, player_decks)

    void OnAfterDeserialize() override;
};

struct DeckListRequest : ApiRequest<DeckListResponse> {
    static constexpr std::string_view Path = "/api/deck/list";
};

/// How an edit of a deck of either kind has ended.
class IDeckEditResponse {
public:
    virtual ~IDeckEditResponse() = default;
    // Empty for an all-unit deck, whose response carries no names, so callers must cope with none.
    virtual std::vector<Ref<DeckUpdatedDeckName>> UpdatedDeckNames() const = 0;

    /// The edited deck is in the cache. False when there was nothing to send.
    bool IsUpdated = false;
};

struct DeckEditResponse : ApiResponse, IDeckEditResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    std::vector<Ref<DeckUpdatedDeckName>> updated_deck_names;
    // DeckEntity is updated from these, and that update yields subUnitDiffs.
    std::vector<Ref<DeckDeckSubUnits>> updated_deck_sub_units;
    std::vector<Ref<UnitPlayerMainUnit>> updated_main_units;
    FIELDS(achieved_missions, updated_deck_names, updated_deck_sub_units, updated_main_units)

    void OnAfterDeserialize() override;
    std::vector<Ref<DeckUpdatedDeckName>> UpdatedDeckNames() const override { return updated_deck_names; }

    /// Shows what the edit has done to that unit, if anything.
    void ShowParameterBox(bool isMainUnit, int unitId) const;

private:
    // Filled by OnAfterDeserialize and read by ShowParameterBox, which shows nothing while it is
    // null.
    Ref<UnitUpdateDifference> mainUnitDiff;
    UnitUpdateDifferences subUnitDiffs;
};

struct DeckEditRequest : ApiRequest<DeckEditResponse> {
    static constexpr std::string_view Path = "/api/deck/edit";
    /// Each with its number and name, and only the slots that have changed.
    std::vector<Ref<DeckPlayerDeck>> update_decks;
    FIELDS(update_decks)
};

// Brings back missions only. Unlike DeckEditResponse, its handler updates no deck or unit and
// publishes no UpdatedUnitMessage.
struct DeckAllUnitDeckEditResponse : ApiResponse, IDeckEditResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    FIELDS(achieved_missions)

    void OnAfterDeserialize() override;
    std::vector<Ref<DeckUpdatedDeckName>> UpdatedDeckNames() const override { return {}; }
};

struct DeckAllUnitDeckEditRequest : ApiRequest<DeckAllUnitDeckEditResponse> {
    static constexpr std::string_view Path = "/api/deck/all_unit_deck/edit";
    /// With only what has changed.
    Ref<DeckAllUnitDeckPlayerDeckInfo> update_deck;
    FIELDS(update_deck)
};

struct DeckAllUnitDeckDefaultUnitsResponse : ApiResponse {
    Ref<UnitPlayerMainUnit> default_main_unit;
    std::vector<Ref<UnitPlayerSubUnit>> default_sub_units;
    FIELDS(default_main_unit, default_sub_units)

    void OnAfterDeserialize() override;
};

struct DeckAllUnitDeckDefaultUnitsRequest : ApiRequest<DeckAllUnitDeckDefaultUnitsResponse> {
    static constexpr std::string_view Path = "/api/deck/all_unit_deck/default_units";
};

// Its handler installs a newly built DeckAssignmentEntity instead of updating the present one, so
// fetch the entity again after a reload.
struct DeckAssignmentListResponse : ApiResponse {
    std::vector<Ref<DeckAssignmentDeck>> assignment_decks;
    FIELDS(assignment_decks)

    void OnAfterDeserialize() override;
};

struct DeckAssignmentListRequest : ApiRequest<DeckAssignmentListResponse> {
    static constexpr std::string_view Path = "/api/deck/assignment/list";
};

// Has no fields or handler of its own: the edited assignments are not sent back, and nothing here
// touches DeckAssignmentEntity.
struct DeckAssignmentEditResponse : ApiResponse {};

struct DeckAssignmentEditRequest : ApiRequest<DeckAssignmentEditResponse> {
    static constexpr std::string_view Path = "/api/deck/assignment/edit";
    std::vector<Ref<DeckAssignmentDeck>> update_assignment_decks;
    FIELDS(update_assignment_decks)
};

// Has no handler that would store the total in an entity; read it from the response.
struct DeckTotalBattlePointResponse : ApiResponse {
    int64_t deck_total_battle_point = 0;
    FIELDS(deck_total_battle_point)
};

struct DeckTotalBattlePointRequest : ApiRequest<DeckTotalBattlePointResponse> {
    static constexpr std::string_view Path = "/api/deck/total_battle_point";
    int deck_number = 0;
    FIELDS(deck_number)
};

} // namespace Orvel
