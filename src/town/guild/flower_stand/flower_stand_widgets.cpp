/*
 * Fills the widgets shared by the flower stand screens: a stand's cell, the effect lines, one
 * level of the chart and the countdown to the reset. The stand cell looks its stand up by id,
 * keeps it in flowerStand, and the texts, gauge and taps that follow read from there, so Setup has
 * to come first. Effect lines reach the screen as models which TextOf turns into words, either
 * through a grid or through the chart cell's own pool of rows. The timer is set once and then
 * redraws itself from OnUpdate.
 */
#include "town/guild/flower_stand/flower_stand_widgets.h"

#include "base/containers/collections.h"
#include "common/menu/menu_wiring.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/notices/common_lock.h"
#include "core/system/server_date_time.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/common_setting.h"
#include "masterdata/localization_text.h"
#include "masterdata/table.h"
#include "network/entities/guild/guild_flower_stand_entity.h"
#include "town/guild/flower_stand/flower_stand_properties.h"
#include "ui/effects/color_amount.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel::FlowerStand {

void FlowerStandCell::OnWake()
{
    // The thumbnail button is optional: a cell without one still opens the level chart through its
    // detail button.
    if (thumbnailButton)
        MenuWiring::OnTap(this, thumbnailButton, [this] { OnClickThumbnail(); });
    MenuWiring::OnTap(this, detailButton, [this] { OnClickDetail(); });
}

// When the stand is not found the cell keeps what it showed before. isFadeAnimation matters only
// when the picture changes, and isEnhanced only decides whether the gauge glides or jumps.
void FlowerStandCell::Setup(int flowerStandId, bool isEnhanced, bool isFadeAnimation)
{
    flowerStand = EntityRepository::Get<GuildFlowerStandEntity>()->GetFlowerStand(flowerStandId);
    if (!flowerStand)
        return;
    // The path last loaded is remembered, so setting the same stand up again after an offering
    // does not load and fade its picture anew.
    if (flowerStand->ThumbnailPath != oldThumbnailPath) {
        thumbnail->LoadAssetBundle(flowerStand->ThumbnailPath, true, isFadeAnimation, this);
        oldThumbnailPath = flowerStand->ThumbnailPath;
    }
    commonLock->SetActive(flowerStand->is_locked);
    if (flowerStand->is_locked)
        lockColor->SetAmount();
    else
        lockColor->SetAmount(1.0f);
    SetupTexts();
    SetupSlider(isEnhanced, false, {});
}

void FlowerStandCell::SetupTexts()
{
    flowerStandNameText->SetText(flowerStand->Name);
    const Color levelColor = flowerStand->IsMaxLevel ? maxLevelColor : defaultColor;
    currentLevelText->Set(flowerStand->Level);
    currentLevelText->SetColor(levelColor);
    maxLevelText->Set(flowerStand->MaxLevel);
    maxLevelText->SetColor(levelColor);
    // The lock is tested before the top level, so a locked stand shows the locked text whatever
    // its experience says.
    if (flowerStand->is_locked)
        sufficientExpText->SetDirectText(LocalizationText::Get("FlowerStandTopThumbnail-03"));
    else if (flowerStand->IsMaxLevel)
        sufficientExpText->SetDirectText(LocalizationText::Get("FlowerStandTopThumbnail-04"));
    else
        sufficientExpText->Set(flowerStand->SufficientExp);

    lockMessageText->SetActive(flowerStand->is_locked);
    if (!flowerStand->is_locked)
        return;
    // The stand that must be raised to open this one, and to what level. Without such a row the message says nothing.
    const auto opening = Table<FlowerStandUnlockEffectData>().FirstWhere([&](const auto& row) {
        // In rows of this type Value holds the id of the stand that gets opened, not of the one
        // that owns the row. If a row on level 10 of stand 2 has Value 3, locked stand 3 names
        // stand 2 and level 10.
        return row.UnlockEffectType == FlowerStandUnlockEffectType::unlock_flower_stand &&
               row.Value == flowerStand->flower_stand_id;
    });
    const auto level = opening ? opening->FlowerStandLevel() : nullptr;
    const auto raised = level ? Table<FlowerStandData>().FirstOrDefaultWithErrorLog(level->FlowerStandId) : nullptr;
    if (raised)
        lockMessageText->Format(raised->Name, level->Level);
    else
        lockMessageText->SetDirectText("");
}

// The gauge runs from 0 to DifferenceExp. With DifferenceExp 100 and CurrentExp 30, a plain setup
// puts it at 30 at once, an enhanced one glides there over duration, and a level-up glides to 100
// instead. isLevelUp wins when both flags are set.
void FlowerStandCell::SetupSlider(bool isEnhanced, bool isLevelUp, std::function<void()> onLevelUp)
{
    expGaugeSlider->SetRange(0, flowerStand->DifferenceExp);
    if (isLevelUp) {
        Tweens::Property(this, expGaugeSlider, &Slider::Value, &Slider::SetValue, flowerStand->DifferenceExp, duration)
            .OnComplete([this, onLevelUp = std::move(onLevelUp)] {
                // The gauge is emptied before the callback, so whatever the callback sets up
                // afterwards starts from 0.
                expGaugeSlider->SetValue(0);
                if (onLevelUp)
                    onLevelUp();
            });
    } else if (isEnhanced) {
        Tweens::Property(this, expGaugeSlider, &Slider::Value, &Slider::SetValue,
                         static_cast<float>(flowerStand->CurrentExp), duration);
    } else {
        expGaugeSlider->SetValue(static_cast<float>(flowerStand->CurrentExp));
    }
}

// A locked stand cannot be opened for offerings from here, so its picture leads to the level
// chart, as the detail button does.
void FlowerStandCell::OnClickThumbnail()
{
    if (flowerStand->is_locked) {
        OnClickDetail();
        return;
    }
    const auto grow = New<TownFlowerStandGrowProperties>();
    grow->SetFlowerStandId(flowerStand->flower_stand_id);
    ViewDirector::Current().Push(ViewNames::TownFlowerStandGrow, grow);
}

void FlowerStandCell::OnClickDetail()
{
    const auto detail = New<TownFlowerStandDetailDialogProperties>();
    detail->SetId(flowerStand->flower_stand_id);
    // The dialog marks the reached levels by this number.
    detail->SetLevel(flowerStand->Level);
    ViewDirector::Current().Push(ViewNames::TownFlowerStandDetailDialog, detail);
}

std::string FlowerStandEffectStatusCell::TextOf(const UnlockEffectStatusCellModel& model) const
{
    using Type = FlowerStandUnlockEffectType;
    // Tested before the type, so a line flagged as the backstage's opening gets that text whatever
    // its UnlockEffectType and amount are.
    if (model.IsBackstageRelease)
        return LocalizationText::Get(releaseBackstageLocalizationKey);
    switch (model.UnlockEffectType) {
    case Type::unlock_flower_stand:
        return LocalizationText::Format(flowerStandNameLocalizationKey, model.FlowerStandName);
    case Type::backstage_add_slot_count:
    case Type::guild_exp:
        return LocalizationText::Format(paramaterLocalizationKey, ToName(model.UnlockEffectType), model.DisplayValue);
    case Type::guild_member_add_passive_skill: return model.PassiveSkillText;
    case Type::backstage_parameter_up_percentage:
        return LocalizationText::Format(paramaterPercentLocalizationKey, ToName(model.UnlockEffectType),
                                        model.DisplayValue);
    case Type::guild_login_bonus:
        return LocalizationText::Format(guildLoginBonusLocalizationKey, model.ItemName, model.ItemQuantity);
    }
    // A type that no case names gives an empty line.
    return {};
}

void FlowerStandEffectStatusCell::Setup(const UnlockEffectStatusCellModel& model)
{
    paramaterText->SetText(TextOf(model));
}

void BindEffectLines(InfiniteGridScroll& grid, const EffectLines& lines)
{
    grid.Bind<FlowerStandEffectStatusCell>(
        lines,
        [](FlowerStandEffectStatusCell& cell, const Ref<UnlockEffectStatusCellModel>& line) { cell.Setup(*line); });
}

void FlowerStandEffectChartCell::Setup(const EffectLines& lines, int level, bool isUnlock)
{
    levelText->Set(level);
    unlockEffectObject->SetActive(isUnlock);
    unlockEffects = lines;
    // Rows are cloned from chartCell only while there are too few, and are never destroyed. After
    // 5 lines and then 3, rows 0 to 2 are refilled and rows 3 and 4 are turned off.
    while (chartCellList.size() < lines.size())
        chartCellList.push_back(Instantiate(chartCell, content->GetTransform()));
    for (size_t i = 0; i < chartCellList.size(); ++i) {
        const auto& cell = chartCellList[i];
        cell->SetIndex(static_cast<int>(i));
        cell->SetActive(i < lines.size());
        if (i < lines.size())
            cell->Setup(*lines[i]);
    }
    // chartCell is only the pattern for the clones and is not in chartCellList, so it has to be
    // hidden separately.
    chartCell->SetActive(false);
}

void FlowerStandGrowResetTimer::Setup(int remainingEnhanceCount, DateTimeOffset resetAt)
{
    remainingEnhanceCountText->Format(remainingEnhanceCount,
                                      ToValue(CommonSettingType::flower_stand_max_enhance_count));
    resetEnhanceCountAt = resetAt;
    isBegunTimer = true;
    // Draws the time at once, as the next tick may be up to a second away.
    RefreshTime();
}

void FlowerStandGrowResetTimer::OnUpdate()
{
    if (!nextTick.HasPassed())
        return;
    // Ticks go on before Setup too, but isBegunTimer keeps them from drawing a time that has not
    // been given yet.
    nextTick.Repeat(UpdateIntervalSeconds);
    if (isBegunTimer)
        RefreshTime();
}

void FlowerStandGrowResetTimer::RefreshTime()
{
    // Measured against the server's clock. Once the reset has passed the difference turns
    // negative, and it is held at zero so that the text stays at 0, 0, 0.
    TimeSpan span = resetEnhanceCountAt - ServerDateTime::Now();
    if (span < TimeSpan::Zero())
        span = TimeSpan::Zero();
    // The days are left out: a reset is never further off than one.
    resetEnhanceTimeText->Format(span.Hours(), span.Minutes(), span.Seconds());
}

REGISTER_COMPONENT(FlowerStandCell);
REGISTER_COMPONENT(FlowerStandEffectStatusCell);
REGISTER_COMPONENT(FlowerStandEffectChartCell);
REGISTER_COMPONENT(FlowerStandGrowResetTimer);

} // namespace Orvel::FlowerStand
