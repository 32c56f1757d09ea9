/*
 * Defines the requests of the backstage and the replies they bring back. Each request names its
 * reply type as a template argument and holds its own path and parameters. Visits and slot changes
 * return the full state, while using a lunch, buying one or extending the gauge returns only the
 * parts concerned. Each reply's OnAfterDeserialize then passes its contents on to the entities.
 */
#pragma once

#include "network/api.h"
#include "network/apis/player/item_records.h"
#include "network/apis/rewards/achieved_mission.h"
#include "network/apis/units/backstage_records.h"

namespace Orvel {

/// The whole backstage, as a visit or a change of a slot leaves it.
struct BackstageStateResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    std::vector<Ref<BackstageBoxLunch>> box_lunches;
    Ref<BackstageGauge> gauge;
    std::vector<Ref<BackstageSlot>> slots;
    std::vector<Ref<BackstageUpdatedSubUnit>> updated_sub_units;
    FIELDS(achieved_missions, box_lunches, gauge, slots, updated_sub_units)

    void OnAfterDeserialize() override;
};

// Adds the flower stand rate to the full state. It needs its own handler, since the inherited one
// passes on four separate fields and would leave the rate behind.
struct BackstageResponse : BackstageStateResponse {
    float parameter_up_rate_by_flower_stand = 0;
    FIELDS_WITH_BASE(BackstageStateResponse, parameter_up_rate_by_flower_stand)

    void OnAfterDeserialize() override;
};

// Has no parameters, since it asks for the state as it stands.
struct BackstageRequest : ApiRequest<BackstageResponse> {
    static constexpr std::string_view Path = "/api/backstage/";
};

// Adds no fields and inherits the handler, so a change of member refreshes the gauge, lunches,
// slots and members together.
struct BackstageUnitChangeResponse : BackstageStateResponse {};

struct BackstageUnitChangeRequest : ApiRequest<BackstageUnitChangeResponse> {
    static constexpr std::string_view Path = "/api/backstage/unit/change";
    int slot_index = 0;
    int sub_unit_id = 0;
    FIELDS(slot_index, sub_unit_id)
};

struct BackstageUnitParameterChangeResponse : BackstageStateResponse {};

struct BackstageUnitParameterChangeRequest : ApiRequest<BackstageUnitParameterChangeResponse> {
    static constexpr std::string_view Path = "/api/backstage/unit/parameter/change";
    // Sent as a plain int, the form in which BackstageSlot also holds it before casting it to
    // UnitParameterType.
    int parameter_type = 0;
    int slot_index = 0;
    FIELDS(parameter_type, slot_index)
};

// A read-only view of the backstage parts of a use reply, leaving out its items and missions. Both
// lists are returned by reference into the reply, so it must outlive any use of them; the gauge
// comes back as a Ref of its own.
class IBackstageBoxLunchUseResponse {
public:
    // Lets a reply be destroyed correctly through a pointer to this interface.
    virtual ~IBackstageBoxLunchUseResponse() = default;
    virtual const std::vector<Ref<BackstageBoxLunch>>& BoxLunches() const = 0;
    virtual Ref<BackstageGauge> Gauge() const = 0;
    virtual const std::vector<Ref<BackstageUpdatedSubUnit>>& UpdatedSubUnits() const = 0;
};

// Unlike the full state it brings no slots, and it adds the items that the use has changed.
struct BackstageBoxLunchUseResponse : ApiResponse, IBackstageBoxLunchUseResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    std::vector<Ref<BackstageBoxLunch>> box_lunches;
    Ref<BackstageGauge> gauge;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    std::vector<Ref<BackstageUpdatedSubUnit>> updated_sub_units;
    FIELDS(achieved_missions, box_lunches, gauge, updated_items, updated_sub_units)

    void OnAfterDeserialize() override;
    const std::vector<Ref<BackstageBoxLunch>>& BoxLunches() const override { return box_lunches; }
    Ref<BackstageGauge> Gauge() const override { return gauge; }
    const std::vector<Ref<BackstageUpdatedSubUnit>>& UpdatedSubUnits() const override { return updated_sub_units; }
};

struct BackstageBoxLunchUseRequest : ApiRequest<BackstageBoxLunchUseResponse> {
    static constexpr std::string_view Path = "/api/backstage/box_lunch/use";
    int box_lunch_id = 0;
    FIELDS(box_lunch_id)
};

// Inherits fields and handler from the single use, so several lunches are taken in as one reply
// with one entity update.
struct BackstageBoxLunchBulkUseResponse : BackstageBoxLunchUseResponse {};

struct BackstageBoxLunchBulkUseRequest : ApiRequest<BackstageBoxLunchBulkUseResponse> {
    static constexpr std::string_view Path = "/api/backstage/box_lunch/bulk_use";
    // A list of items, where the single use sends just one lunch id.
    std::vector<Ref<ItemEntity>> box_lunch_list;
    FIELDS(box_lunch_list)
};

// Carries no gauge and no running lunches, so its handler leaves BackstageEntity alone.
struct BackstageBoxLunchBuyResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    std::vector<Ref<ItemConvertedItem>> converted_items;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, converted_items, updated_items)

    void OnAfterDeserialize() override;
};

struct BackstageBoxLunchBuyRequest : ApiRequest<BackstageBoxLunchBuyResponse> {
    static constexpr std::string_view Path = "/api/backstage/box_lunch/buy";
    int box_lunch_id = 0;
    int quantity = 0;
    FIELDS(box_lunch_id, quantity)
};

// The gauge is the one backstage part in it, and the handler updates the entity with that alone.
struct BackstageGaugeExtendResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    Ref<BackstageGauge> gauge;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, gauge, updated_items)

    void OnAfterDeserialize() override;
};

struct BackstageGaugeExtendRequest : ApiRequest<BackstageGaugeExtendResponse> {
    static constexpr std::string_view Path = "/api/backstage/gauge/extend";
    int extend_gauge_count = 0;
    /// The price that the player was shown.
    int needs_coin_quantity_for_check = 0;
    FIELDS(extend_gauge_count, needs_coin_quantity_for_check)
};

} // namespace Orvel
