/*
 * Shows the set list of each mode and lets a tap on a place open the music select for it. The
 * layer fills the places from the player's set list entity, and each place keeps the mode, index
 * and song that it hands to the music select. When the answer reports an update, the place
 * publishes a change and the layer fills all the places again. The playing icons are drawn last,
 * from the index that the entity gives for produce.
 */
#include "base/containers/collections.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/stream.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/tables/media/music.h"
#include "messages/player_messages.h"
#include "messages/produce_messages.h"
#include "network/entities/player/player_set_list_entity.h"
#include "network/entities/player/player_standing.h"
#include "town/member/set_list/set_list_properties.h"
#include "view/view_director.h"
#include "view/view_layer.h"

namespace Orvel {
namespace SetListDialog {

/// One place of a mode's set list. A tap opens the music select for it.
class MusicList final : public Component {
public:
    void Setup(GameMode mode, int slotIndex, int musicId, bool isFromProduce);
    void ShowPlayingIcon(bool isShow) { playingIcon->SetActive(isShow); }
    /// The music select that this place opened has changed its song.
    Stream<> OnChanged() const { return changed; }

    void OnWake() override;

private:
    Handle<CommonPushButton> musicButton;
    Handle<Text> musicTitle;
    Handle<EngineObject> onVocalIcon;
    Handle<EngineObject> offVocalIcon;
    Handle<EngineObject> playingIcon;
    FIELDS(musicButton, musicTitle, onVocalIcon, offVocalIcon, playingIcon)

    GameMode gameMode = GameMode::stage;
    // Position in the mode's set list, from 0, handed on as the select index.
    int index = 0;
    int id = 0;
    bool isPushFromProduce = false;
    Subject<> changed;
};

/// The places of one mode, in the order shown.
class GameModeSetList final : public Component {
public:
    // The method has the name of its type, which hides the type within the class, so the type is
    // written with its namespace.
    Orvel::GameMode GameMode() const { return gameMode; }
    const std::vector<Handle<SetListDialog::MusicList>>& MusicList() const { return musicList; }

private:
    Orvel::GameMode gameMode = Orvel::GameMode::stage;
    std::vector<Handle<SetListDialog::MusicList>> musicList;
    FIELDS(gameMode, musicList)
};

void MusicList::OnWake()
{
    // The arguments are built at the tap, not at the subscription, so they carry what the latest
    // `Setup` stored.
    musicButton->OnClickUp().Subscribe(this, [this] {
        const auto arguments = New<TownMemberMusicSelectProperties>();
        arguments->SetGameMode(gameMode);
        arguments->SetSelectIndex(index);
        arguments->SetSelectMusicId(id);
        arguments->SetIsPushFromProduce(isPushFromProduce);
        ViewDirector::Current()
            .Push(ViewNames::TownMemberMusicSelect, arguments)
            .OnResult(this, [this](const PopTownMemberSetListDialogProperties& answer) {
                // Only an answer that reports an update is passed on, so other returns refill
                // nothing.
                if (answer.IsUpdateCell())
                    changed.Publish();
            });
    });
}

void MusicList::Setup(GameMode mode, int slotIndex, int musicId, bool isFromProduce)
{
    // These are stored before the lookup, so a tap passes the new id even when no music row is
    // found. In that case the title and icons are left as they were.
    gameMode = mode;
    index = slotIndex;
    id = musicId;
    isPushFromProduce = isFromProduce;
    const auto music = Table<BattleMusicData>().FirstOrDefault(id);
    if (!music)
        return;
    musicTitle->SetText(music->Title);
    onVocalIcon->SetActive(music->IsVocal);
    offVocalIcon->SetActive(!music->IsVocal);
    // Off until the layer decides which place is playing, so the layer must update the playing
    // icons after this.
    playingIcon->SetActive(false);
}

REGISTER_COMPONENT_AS(MusicList, "MusicList");
REGISTER_COMPONENT_AS(GameModeSetList, "GameModeSetList");

} // namespace SetListDialog

namespace {

using SetListDialog::GameModeSetList;

/// The songs of every mode's set list, the one that produce plays now, and whether produce shuffles them.
class TownMemberSetListDialogLayer final : public ViewLayerOf<TownMemberSetListDialogProperties> {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override { dialog->Open(); }
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;

    void FillSlots();
    void UpdatePlayingIcons();

    Handle<CommonUniqueDialog> dialog;
    std::vector<Handle<GameModeSetList>> gameModeSetList;
    Handle<CommonPushButton> shuffleButton;
    FIELDS(dialog, gameModeSetList, shuffleButton)

    std::vector<Handle<SetListDialog::MusicList>> produceMusicList;
};

// The entity is looked up at each use, and the layer keeps no reference to it.
Ref<PlayerSetListEntity> OwnSetLists()
{
    return EntityRepository::Get<PlayerSetListEntity>();
}

void TownMemberSetListDialogLayer::InitializeOnce()
{
    Broker::Receive<UpdatePlayerSetListEntityMessage>().Subscribe(this, [this] { UpdatePlayingIcons(); });
    // Only the places of the stage mode can show the playing icon. They are collected before the
    // first `FillSlots`, which already goes through them. Without a stage entry the list stays
    // empty and no icon is lit.
    const auto stage = FirstOrDefault(
        gameModeSetList, [](const Handle<GameModeSetList>& entry) { return entry->GameMode() == GameMode::stage; });
    if (stage)
        produceMusicList = stage->MusicList();
    // A change in one place refills every mode, not just its own.
    for (const auto& entry : gameModeSetList)
        for (const auto& slot : entry->MusicList())
            slot->OnChanged().Subscribe(this, [this] { FillSlots(); });
    FillSlots();
    shuffleButton->OnClickUp().Subscribe(this, [this] { OwnSetLists()->SetShuffle(shuffleButton->IsOn()); });
    shuffleButton->SetStateOn(OwnSetLists()->IsEnableShuffle(), true);
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
}

void TownMemberSetListDialogLayer::FillSlots()
{
    const bool isFromProduce = GetProperties()->IsPushFromProduce();
    for (const auto& entry : gameModeSetList) {
        const auto list = OwnSetLists()->GetSetList(entry->GameMode());
        // A mode for which the entity has no list is passed over, and its places are not touched.
        if (!list)
            continue;
        const bool isLocked = IsLocked(entry->GameMode());
        for (int i = 0; i < Count(entry->MusicList()); ++i) {
            const auto& slot = At(entry->MusicList(), i);
            // Places beyond the end of the list are hidden, and a locked mode hides all of its
            // places. With 5 places and 3 songs, places 0 to 2 are shown and 3 and 4 hidden. The
            // range check also guards the `At` below.
            const bool isShown = i < Count(*list) && !isLocked;
            slot->SetActive(isShown);
            if (isShown)
                slot->Setup(entry->GameMode(), i, At(*list, i)->music_id, isFromProduce);
        }
    }
    // Must follow the loop, as each `Setup` turns its playing icon off.
    UpdatePlayingIcons();
}

void TownMemberSetListDialogLayer::UpdatePlayingIcons()
{
    const int playing = OwnSetLists()->CurrentIndexProduceMusic();
    // Every place is set, so the icon of the previous song goes out in the same pass. An index
    // outside the list lights none.
    for (int i = 0; i < Count(produceMusicList); ++i)
        At(produceMusicList, i)->ShowPlayingIcon(i == playing);
}

void TownMemberSetListDialogLayer::OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>&)
{
    // Both conditions are needed: a return from another view, or a dialog that produce did not
    // open, publishes nothing.
    if (viewName == ViewNames::TownMemberMusicSelect && GetProperties()->IsPushFromProduce())
        Broker::Publish(ShowResidentProduceView{false});
}

REGISTER_COMPONENT(TownMemberSetListDialogLayer);

} // namespace
} // namespace Orvel
