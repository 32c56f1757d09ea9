/*
 * Lets a developer type battle music ids into the stage's set list and pick the place that plays
 * next. The player's set list entity holds the data: edits and selections are written to it, and
 * its update message makes the rows read it again.
 */
#include "devtools/debug/custom_set_list.h"

#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/common_text_field.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/tables/media/music.h"
#include "messages/player_messages.h"
#include "network/entities/player/player_set_list_entity.h"

#include <charconv>

namespace Orvel::Development {

REGISTER_COMPONENT(CustomMusicContent);
REGISTER_COMPONENT(CustomSetList);
REGISTER_METHOD(CustomSetList, Open);

void CustomMusicContent::OnWake()
{
    inputIdField->GetInputField()->OnEndEdit().Subscribe(this, [this] { OnEndEdit(inputIdField->InputText()); });
}

void CustomMusicContent::Setup(int battleMusicId, bool isSelected)
{
    currentBattleMusicId = battleMusicId;
    button->SetStateOn(isSelected, false);
    const std::string text = std::to_string(battleMusicId);
    inputIdField->GetInputField()->SetTextWithoutNotify(text);
    // The field was filled without notifying, so the edit handler is called by hand to look up the
    // title. This also writes the id back to the entity.
    OnEndEdit(text);
}

void CustomMusicContent::OnEndEdit(const std::string& text)
{
    // An emptied field changes nothing: the former id and title stay.
    if (text.empty())
        return;
    int id = 0;
    // What does not read as a whole number counts as 0.
    if (const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
        error != std::errc() || end != text.data() + text.size())
        id = 0;
    // The id is stored before it is looked up, so one that the master data lacks still goes into
    // the set list and only the title tells. Typing "12a" stores 0, since the number must take up
    // the whole text.
    currentBattleMusicId = id;
    if (const auto entity = EntityRepository::GetOrNull<PlayerSetListEntity>())
        entity->UpdateIdForProduceMusic(button->Index, id);
    const auto music = Table<BattleMusicData>().FirstOrDefault(id);
    musicTitle->SetText(music ? music->Title : std::string(UnknownIdText));
}

void CustomSetList::OnWake()
{
    closeButton->OnClickUp().Subscribe(this, [this] { Close(); });
    produceButtonGroup->OnUpdateSelectButton().Subscribe(this, [](const Handle<CommonPushButton>& selected) {
        // The selection may be empty, and then the place to play stays as it was.
        if (const auto entity = EntityRepository::GetOrNull<PlayerSetListEntity>(); entity && selected)
            entity->UpdateIndexForProduceMusic(selected->Index);
    });
    Broker::Receive<UpdatePlayerSetListEntityMessage>().Subscribe(this, [this] { UpdateUI(); });
}

void CustomSetList::Open()
{
    SetActive(true);
    UpdateUI();
}

void CustomSetList::Close()
{
    SetActive(false);
}

void CustomSetList::UpdateUI()
{
    const auto entity = EntityRepository::GetOrNull<PlayerSetListEntity>();
    if (!entity)
        return;
    const auto setList = entity->GetSetList(GameMode::stage);
    if (!setList)
        return;
    // Stops at the shorter of the two: with four rows and three songs, the fourth row keeps what
    // it showed.
    for (size_t i = 0; i < produceMusicContent.size() && i < setList->size(); ++i)
        produceMusicContent[i]->Setup((*setList)[i]->music_id,
                                      entity->CurrentIndexProduceMusic() == static_cast<int>(i));
}

} // namespace Orvel::Development
