/*
 * Declares the component for the guild war's entry: Setup refreshes it from the battle list's
 * data, and the private methods split that work between the entry and the deck button, which share
 * one set of timers.
 */
#pragma once

#include "base/ref.h"
#include "base/time/date_time.h"
#include "engine/scene/component.h"

namespace Orvel {

class CommonPushButton;
class UILocalizationText;
enum class GvgTourStatusType : int32_t;
struct BattleListResponseGvg;
struct GvgSchedule;

/// The way into the guild war, with today's hours and the button that edits the war's deck.
class BattleButtonGvg final : public Component {
public:
    // May be called repeatedly; each call replaces the timers of the one before. The war's
    // schedule must not be null.
    void Setup(const BattleListResponseGvg& war);

    void OnWake() override;
    // The timer callbacks capture this object, so none may outlive it.
    void OnDestroy() override { timers.DropAll(); }

private:
    void SetupState(GvgTourStatusType status, const GvgSchedule& schedule);
    void Refuse(std::string toast);
    void RefuseUntil(DateTimeOffset endAt, std::string_view toastKey);
    void SetOpen(bool isOpen);
    void ShowNotOpen(std::string_view key);
    void SetEditButton(bool isActiveDay, const Ref<GvgSchedule>& schedule);
    void FixDeck(const GvgSchedule& schedule);
    void UpdateBadges();

    void OnClickMode();
    void OnClickEdit();

    Handle<CommonPushButton> gvgButton;
    Handle<EngineObject> information;
    Handle<EngineObject> informationTime;
    Handle<EngineObject> notOpen;
    Handle<UILocalizationText> notOpenText;
    Handle<EngineObject> lockInformation;
    Handle<EngineObject> commonBadge;
    Handle<UILocalizationText> seasonPeriodText;
    Handle<UILocalizationText> declareWarPeriodText;
    Handle<UILocalizationText> conquerPeriodText;
    Handle<CommonPushButton> editButton;
    Handle<EngineObject> goEditBadge;
    FIELDS(gvgButton, information, informationTime, notOpen, notOpenText, lockInformation, commonBadge,
           seasonPeriodText, declareWarPeriodText, conquerPeriodText, editButton, goEditBadge)

    bool isEnabled = false;
    /// Why a tap is refused, for each of the two buttons.
    std::string toastText;
    // Empty means that the deck is not fixed and a guild member's tap opens the editor.
    std::string editToastText;
    // Holds the timers of both buttons, so dropping it cancels the two together.
    Lifetime timers;
};

} // namespace Orvel
