/*
 * Lists the sounds of the master data by category, with voices narrowed further by character, and
 * plays the selected one. A click on a row travels over the broker to the layer, which marks the
 * model as selected and shows its text; the sound starts only with the play button. The mark lives
 * in the model itself, so rows are drawn again from the models after each choice. When the layer
 * is set up, a routine also downloads the raw sound files with touches blocked.
 */
#include "base/containers/collections.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "content/files/raw_asset.h"
#include "core/objects/component_locator.h"
#include "devtools/test_views/sound_models.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/graphics/text.h"
#include "sound/sound_manager.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/scroll/scroll_settings.h"
#include "view/overlays/overlay_objects.h"
#include "view/view_layer.h"

namespace Orvel::Test {

struct ClickSoundCellMessage {
    // The model itself travels with the message, so the receiver needs no lookup and can set the
    // mark on the very object that the row shows.
    Ref<ISoundModel> Model;
};

/// One row of the sound test. A click is published on the broker.
class SoundCell final : public InfiniteGridCell {
public:
    void Setup(const Ref<ISoundModel>& value)
    {
        model = value;
        text->SetText(model->Name());
        // The mark is read only here, so a changed selection becomes visible when the scroll sets
        // the cell up again.
        button->SetStateOn(model->IsSelect, true);
    }

    void OnWake() override
    {
        button->OnClickUp().Subscribe(this, [this] {
            // A cell that has not been set up has no model, and its click publishes nothing.
            if (model)
                Broker::Publish(ClickSoundCellMessage{model});
        });
    }

private:
    Handle<CommonPushButton> button;
    Handle<Text> text;
    FIELDS(button, text)

    Ref<ISoundModel> model;
};

REGISTER_COMPONENT(SoundCell);

namespace {

constexpr float StopSeconds = 0.5f;

/// Lists every music, sound effect and member's line of the master data, and plays the chosen one.
class TestSoundLayer final : public ViewLayer {
    // The order matters: the dropdown's options are made from these values, and its index is cast
    // straight back to a Category.
    NESTED_ENUM(Category, Bgm, Se, Voice);
    static constexpr std::string_view RawSoundsPath = "Sounds/";

    void InitializeOnce() override;

    void OnValueChangedCategory(int index);
    void OnValueChangedCharacterId(int index);
    void OnClickSoundCell(const Ref<ISoundModel>& model);
    void FilterVoiceModels() { selectCategoryModels = models.VoicesOf(selectCharacterId); }
    void ShowRows();
    void StopAll() { ComponentLocator::Get<SoundManager>()->StopAll(StopSeconds); }
    Routine Download();

    Handle<Dropdown> categoryDropdown;
    Handle<Dropdown> characterIdDropdown;
    Handle<InfiniteGridScroll> scroll;
    Handle<CommonPushButton> playButton;
    Handle<Text> text;
    Handle<CommonTouchCloseButton> closeButton;
    FIELDS(categoryDropdown, characterIdDropdown, scroll, playButton, text, closeButton)

    Category selectCategory = Category::Bgm;
    SoundModels models;
    std::vector<Ref<ISoundModel>> selectCategoryModels;
    Ref<ISoundModel> selectModel;
    // Kept in the order of the dropdown's options, so that an option's index finds its id here.
    std::vector<int> characterIds;
    int selectCharacterId = 0;
};

void TestSoundLayer::InitializeOnce()
{
    StopAll();
    categoryDropdown->OnValueChanged().Subscribe(this, [this](int index) { OnValueChangedCategory(index); });
    characterIdDropdown->OnValueChanged().Subscribe(this, [this](int index) { OnValueChangedCharacterId(index); });
    playButton->OnClickUp().Subscribe(this, [this] {
        if (!selectModel)
            return;
        // Whatever is still sounding is told to stop first, so that the sounds chosen one after
        // the other do not pile up.
        StopAll();
        selectModel->Play(ComponentLocator::Get<SoundManager>());
    });
    closeButton->Button()->OnClickUp().Subscribe(this, [this] {
        StopAll();
        PopView();
    });

    scroll->Initialize();
    Broker::Receive<ClickSoundCellMessage>().Subscribe(
        this, [this](const ClickSoundCellMessage& message) { OnClickSoundCell(message.Model); });

    categoryDropdown->SetOptions(Select(EnumValues<Category>(), [](Category category) { return ToString(category); }));
    // The models have to be loaded before the ids are drawn from them and before the handlers
    // below fill the rows.
    models = SoundModels::FromMasterData();
    characterIds = models.CharacterIds();
    characterIdDropdown->SetOptions(Select(characterIds, [](int id) { return std::to_string(id); }));

    // Both handlers are called by hand to build the first view. The first selects the music and
    // binds its rows; the second then only stores the first character's id, as the category is not
    // Voice.
    OnValueChangedCategory(0);
    OnValueChangedCharacterId(0);
    StartRoutine(Download());
}

void TestSoundLayer::OnValueChangedCategory(int index)
{
    selectCategory = static_cast<Category>(index);
    characterIdDropdown->SetActive(selectCategory == Category::Voice);
    // The mark has to be cleared before the reference is dropped: it stays in the model, and the
    // row would look selected when its category is shown again.
    if (selectModel) {
        selectModel->IsSelect = false;
        selectModel = nullptr;
    }
    StopAll();
    text->SetText("");
    switch (selectCategory) {
    case Category::Voice: FilterVoiceModels(); break;
    case Category::Se: selectCategoryModels = models.Se; break;
    default: selectCategoryModels = models.Bgm; break;
    }
    ShowRows();
}

void TestSoundLayer::OnValueChangedCharacterId(int index)
{
    // With no lines at all, the choice stays at 0.
    if (index >= 0 && index < Count(characterIds))
        selectCharacterId = characterIds[static_cast<size_t>(index)];
    if (selectCategory != Category::Voice)
        return;
    // The selected model is left alone here, so the play button goes on playing the line chosen
    // before the character changed.
    FilterVoiceModels();
    ShowRows();
}

void TestSoundLayer::ShowRows()
{
    // The callback reads selectCategoryModels whenever a cell is filled and holds no copy. Code
    // that replaces the vector therefore has to call this method afterwards, so that the count and
    // the rows agree.
    scroll->BindCells(Count(selectCategoryModels), [this](InfiniteGridCell& cell) {
        if (const Handle<SoundCell> sound = cell.GetComponent<SoundCell>())
            sound->Setup(At(selectCategoryModels, cell.Index()));
    });
}

void TestSoundLayer::OnClickSoundCell(const Ref<ISoundModel>& model)
{
    // The old mark is cleared before the new one is set. With the order reversed, a second click
    // on the same row would leave it unmarked.
    if (selectModel)
        selectModel->IsSelect = false;
    selectModel = model;
    selectModel->IsSelect = true;
    text->SetText(selectModel->Text());
    // Nothing else redraws the rows, so this is what shows both the cleared and the new mark.
    scroll->Refresh();
}

Routine TestSoundLayer::Download()
{
    // Touches stay blocked until the last file is done. The files are fetched one after the other,
    // as each await finishes before the next begins.
    BlockTouch();
    {
        // It goes with the routine, which ends with the layer.
        const BusyMark downloading;
        for (const FileEntry& entry : RawAsset::GetFileEntries(RawSoundsPath))
            co_await RawAsset::DownloadIfNeeded(entry.Path, this);
    }
    UnblockTouch();
}

REGISTER_COMPONENT(TestSoundLayer);

} // namespace
} // namespace Orvel::Test
