/*
 * Fills the entities with a tutorial player read from prepared files. The constructor queues a
 * single sentinel; when its turn comes, StartTask finds the file name for the return point and
 * queues three loading tasks. The answer to the last one calls OnResponse, which sets what depends
 * on her own choices and on the initial tables, then rebuilds the equipment and announces the
 * change.
 */
#include "tutorial/tasks/tutorial_initialize_task.h"

#include "base/containers/collections.h"
#include "base/json/json_value.h"
#include "base/log.h"
#include "common/tutorial/starting_members.h"
#include "common/tutorial/tutorial_entity.h"
#include "common/tutorial/tutorial_manager.h"
#include "engine/reactive/broker.h"
#include "masterdata/cards/equipment.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/guides/tutorials.h"
#include "masterdata/units/unit.h"
#include "messages/unit_messages.h"
#include "network/apis/cards/equipment_records.h"
#include "network/apis/player/initialize.h"
#include "network/apis/player/sign_in.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/player/player_collections.h"
#include "network/entities/units/deck_entity.h"
#include "tutorial/tasks/tutorial_request_task.h"

namespace Orvel {
namespace {

/// Equipment put on at the equipment step is worn again by a tutorial resumed after it.
constexpr TutorialStepType EquipmentWornFrom = TutorialStepType::EquipmentEnhanceAdv;

} // namespace

Ref<EquipmentEquipment> ToEquipmentEquipment(const InitialEquipmentsData& row)
{
    if (!Table<EquipmentData>().FirstOrDefault(row.EquipmentId)) {
        LogError("A null equipment is not allowed");
        return nullptr;
    }
    const auto level = Table<EquipmentLevelData>().FirstWhere(&EquipmentLevelData::EquipmentId, row.EquipmentId);
    if (!level) {
        LogError("A null equipmentLevel is not allowed");
        return nullptr;
    }

    const auto piece = New<EquipmentEquipment>();
    // The id of the table row stands in for the player's own id of the piece, so two rows with the
    // same equipment still give two separate pieces.
    piece->player_equipment_id = row.Id;
    piece->equipment_id = level->EquipmentId;
    piece->equipment_level_id = level->Id;
    piece->grade_type = ToInt(EquipmentGradeType::d_grade);
    piece->IsCalcAdditionalStatusFromMaster = true;
    piece->status_max = piece->GetMaxStatus(0);
    // Worked out from status_max, which therefore has to be set first.
    piece->status_min = EquipmentData::GetMinStatus(piece->status_max);
    return piece;
}

TutorialInitializeTask::TutorialInitializeTask()
{
    // The return point is read when the queue comes to it, after whatever was queued before has run.
    Enqueue(New<SentinelTask>([this] { StartTask(); }));
}

void TutorialInitializeTask::StartTask()
{
    const TutorialStepType returnPoint = TutorialManager::Instance()->GetReturnPointStep();
    const Row<TutorialStepData> row = Table<TutorialStepData>().FirstWhere(&TutorialStepData::StepType, returnPoint);
    // A missing row is logged but does not stop the task: the requests below are still queued,
    // with an empty file name.
    if (!row)
        LogError("TutorialStepType[{}] has no row in the step table", returnPoint);
    const std::string fileName = row ? row->PlayerInitializeFileName : std::string();

    // The canned sign-in is no account of hers: it names none, so that the device keeps the short id of each world
    // where she has one and shows none where she has not yet signed up.
    Enqueue(TutorialRequestTask::ToTutorialTask(PlayerSigninRequest(), fileName))->Adjusting([](JsonValue& signIn) {
        signIn["player_short_id"] = JsonValue(0);
    });
    Enqueue(New<TutorialCommonTask<TutorialMainUnits>>(ResourcePaths::Get(PathType::TutorialMainUnit)));
    // The canned player holds every member who may be among her first; she has those that her centre leaves her.
    Enqueue(TutorialRequestTask::ToTutorialTask(PlayerInitializeRequest(), fileName))
        ->Adjusting([](JsonValue& player) {
            TutorialStartingMembers::FitCannedPlayer(player, TutorialManager::Instance()->CurrentTutorialMainUnitId());
        })
        ->OnResponse(this, [](const Ref<PlayerInitializeResponse>&) { OnResponse(); });
}

void TutorialInitializeTask::OnResponse()
{
    const Handle<TutorialManager> tutorial = TutorialManager::Instance();
    if (tutorial->IsCurrentTutorialSelectMainUnit())
        EntityRepository::Get<TutorialEntity>()->SetMainUnitId(tutorial->CurrentTutorialMainUnitId());

    // Rows with SetNumber 2, 0 and 1 give two photos, that of 1 and then that of 2; a SetNumber of
    // 0 leaves a still out.
    const auto stills = Table<InitialItemsData>().Where(
        [](const InitialItemsData& row) { return row.ItemType == ItemType::still && row.SetNumber > 0; });
    EntityRepository::Get<PlayerHomePhotoEntity>()->TutorialUpdate(
        Select(OrderBy(stills, [](const Row<InitialItemsData>& row) { return row->SetNumber; }),
               [](const Row<InitialItemsData>& row) { return row->ItemId; }));

    // InitializeEquipments adds pieces and clears nothing itself, so without this the earlier
    // equipment would stay beside the new.
    EntityRepository::Get<PlayerEquipmentEntity>()->Clear();
    InitializeEquipments();
    // Sent last, so that a listener who reads the entities finds the photos and equipment already
    // in place.
    Broker::Publish(UpdatedUnitMessage{});
}

void TutorialInitializeTask::InitializeEquipments()
{
    EquipmentList equipments;
    for (const InitialEquipmentsData& row : Table<InitialEquipmentsData>()) {
        // A row that cannot be turned into a piece is skipped, its error already logged, and the
        // others go on.
        if (const Ref<EquipmentEquipment> equipment = ToEquipmentEquipment(row))
            equipments.push_back(equipment);
    }

    const Handle<TutorialManager> tutorial = TutorialManager::Instance();
    // The comparison relies on the step values rising in the order of play. A return point of
    // exactly EquipmentEnhanceAdv already counts as worn.
    if (tutorial->GetReturnPointStep() >= EquipmentWornFrom) {
        const int mainUnitId = tutorial->CurrentTutorialMainUnitId();
        if (const Row<MainUnitData> unit = Table<MainUnitData>().FirstOrDefaultWithErrorLog(mainUnitId)) {
            // The first fit in table order wins: if the second and third of three pieces suit the
            // unit, the second is worn and the third stays unworn. When the unit itself is not
            // found, no piece is worn but all are still added.
            const auto worn = FirstOrDefault(equipments, [&](const Ref<EquipmentEquipment>& equipment) {
                return equipment->EquipmentData()->IsEquipable(unit->UnitType);
            });
            if (worn) {
                // `worn` refers to the same piece as the list does, so these marks go along when
                // the list is added below.
                worn->unit_id = mainUnitId;
                worn->is_main_unit = true;
            } else {
                LogWarning("No initial equipment fits the main unit {}, which goes on unequipped", mainUnitId);
            }
        }
    }

    EntityRepository::Get<PlayerEquipmentEntity>()->AddEquipments(equipments);
    // Comes after AddEquipments so that the decks can find the new pieces. There may be no deck
    // entity yet, and then there is nothing to update.
    if (const auto decks = EntityRepository::GetOrNull<DeckEntity>())
        decks->UpdateEquipments();
}

} // namespace Orvel
