#pragma once

#include "engine/reactive/stream.h"
#include "engine/scene/component.h"

namespace Orvel {

class ChatStamp;
class ColorAmount;
class CommonPushButton;
class InfiniteGridScroll;
class Text;
class TweenAnimation;

namespace Chat {

/// The category of the stamps that the player has posted lately.
constexpr int RecentPostCategory = 0;

struct StampModel {
    int Id = 0;
    std::string Name;
    int StampResourceId = 0;
    std::string Description;
    bool HasStampItem = false;
};

struct StampCategoryModel {
    int CategoryId = RecentPostCategory;
    int StampResourceId = 0;

    bool IsHistoryCategory() const { return CategoryId == RecentPostCategory; }
};

/// The stamps that a category offers, those that the player owns first.
std::vector<StampModel> StampsOf(int categoryId);

struct OpenChatStampPreview {
    Chat::StampModel StampModel;
};

struct SubmitChatStamp {
    int StampId = 0;
    /// It is meant for the guild war's chat.
    bool IsRequestToZem = false;
};

/// The chosen stamp, large. Choosing it again posts it.
class ChatStampPreview final : public Component {
public:
    void Close() { Show(std::nullopt); }

    void OnWake() override;

private:
    void Show(std::optional<StampModel> model);
    void OnSubmit();

    Handle<ChatStamp> previewStamp;
    Handle<ColorAmount> stampColorAmount;
    Handle<CommonPushButton> submitButton;
    Handle<EngineObject> firstSelectMessage;
    Handle<EngineObject> notGetMessage;
    Handle<EngineObject> stampNameBase;
    Handle<Text> stampName;
    Handle<Text> description;
    bool isRequestToZem = false;
    FIELDS(previewStamp, stampColorAmount, submitButton, firstSelectMessage, notGetMessage, stampNameBase, stampName,
           description, isRequestToZem)

    std::optional<StampModel> currentStampModel;
};

class StampCategorySelector final : public Component {
public:
    /// Also selects again the category that was chosen last.
    void Setup();
    /// The category chosen by a tap on its cell, or again by `Setup`.
    Stream<int> OnCategorySelected() const { return selected; }

    void OnWake() override;

private:
    Handle<InfiniteGridScroll> scroll;
    FIELDS(scroll)

    std::vector<StampCategoryModel> currentModels;
    int selectedCategoryId = RecentPostCategory;
    Subject<int> selected;
};

class ChatStampWindow final : public Component {
public:
    void Open(bool isOpen);
    /// The input bar's stamp button.
    void OnClickOpen();
    /// A stamp has been posted: it heads the recent ones. One that was refused, or not sent, is not among them.
    void OnRefreshRecentList(int stampId);

    void OnWake() override;

private:
    void OnSetup(int categoryId);
    void OnClosed();

    Handle<TweenAnimation> fader;
    Handle<TweenAnimation> mover;
    Handle<ChatStampPreview> previewStamp;
    Handle<StampCategorySelector> categorySelector;
    Handle<InfiniteGridScroll> scroll;
    Handle<EngineObject> emptyMessage;
    FIELDS(fader, mover, previewStamp, categorySelector, scroll, emptyMessage)

    bool isCurrentOpen = true;
    int currentCategoryId = RecentPostCategory;
    std::vector<StampModel> currentModels;
};

} // namespace Chat
} // namespace Orvel
